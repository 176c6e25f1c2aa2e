#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/server_state.h"

namespace tervala {

// The file line of "raspisanie\kab.ini" for the editor's lines: blank lines
// skipped, trailing spaces trimmed, every name followed by "/".
std::string kabLine(const std::vector<std::string>& lines);
// The names of a file line, one per "/"; a last name without "/" is taken too.
std::vector<std::string> kabNames(const std::string& line);

// The classroom editor of the group "Кабинеты": the text field `Memo3`, one
// name per line, and its "Сохранить". Texts are windows-1251.
class ClassroomList {
 public:
  ClassroomList(ServerState& state, Dialogs& dialogs);

  std::filesystem::path file() const;

  // The text field, as lines and as one text with "\n" between the lines.
  const std::vector<std::string>& lines() const { return lines_; }
  void setLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
  std::string text() const;
  void setText(const std::string& text);

  // Start-up: empties the field, writes an empty list when the file is
  // missing, then loads it. Throws FileError.
  void startUp();
  // Appends the file's names to the field. Throws FileError.
  void KabLoad();
  // Rewrites the file from the field. Throws FileError.
  void KabSave();
  // "Сохранить": KabSave, with a failure shown to the administrator.
  void SpeedButton1Click();

 private:
  ServerState& state_;
  Dialogs& dialogs_;
  std::vector<std::string> lines_;
};

}  // namespace tervala
