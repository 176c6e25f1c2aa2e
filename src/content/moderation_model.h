#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/server_state.h"

namespace tervala {

// One listed record. The row keeps its line exactly as read, so deleting it
// never has to rebuild the line, and the password is never unscrambled.
struct ModerationRow {
  static constexpr size_t kColumns = 8;
  std::string line;
  // Date, time, login (unscrambled), password (always empty), first and
  // second author field, message, colour.
  std::array<std::string, kColumns> cells;
  bool ticked = false;
};

struct ModerationColumn {
  const char* heading;  // UTF-8
  int width;            // 0: hidden, and it stays hidden
};
inline constexpr std::array<ModerationColumn, ModerationRow::kColumns> kModerationColumns{{
    {"Дата", 90}, {"Время", 0}, {"Логин", 160}, {"Пароль", 0},
    {"ФИО", 120}, {"Роль", 150}, {"Сообщение", 430}, {"Цвет", 0},
}};

enum class ModeratedStore { kNews, kNotes };

// The moderation window of the announcement and note stores, without widgets.
// Runs on the main loop; every file change happens under ServerState::mutex.
class ModerationModel {
 public:
  ModerationModel(ServerState& state, Dialogs& dialogs);

  // "... объявлений" / "... заметок": the caption, then the list.
  void open(ModeratedStore store);
  // Fills the list from the store in adr/<folder>/data.ini.
  void UpravenZametObjav(const std::string& folder);

  // "Удаление объявлений" or "Удаление заметок" (windows-1251); it also
  // chooses the store the actions write. Empty until the window is opened.
  const std::string& caption() const { return caption_; }
  const std::vector<ModerationRow>& rows() const { return rows_; }
  void setTicked(size_t row, bool ticked);

  // "Удалить отмеченные": one current line removed per ticked row.
  void deleteTicked();
  // "Удалить всё", after the question.
  void deleteAll();

 private:
  std::string captionFolder() const;
  void fillLocked(const std::string& folder);

  ServerState& state_;
  Dialogs& dialogs_;
  std::string caption_;
  std::vector<ModerationRow> rows_;
};

}  // namespace tervala
