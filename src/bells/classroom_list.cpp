/*
 * Keeps the classroom names as lines of a multi-line text field and stores them in the first line
 * of "raspisanie/kab.ini", each followed by '/'. `setText` and `text` convert between the field
 * and `lines_`. `KabSave` and `KabLoad` convert between `lines_` and the file under
 * `state_.mutex`. `startUp` writes an empty file if none exists, then loads it.
 */
#include "bells/classroom_list.h"

#include "common/file_io.h"

namespace tervala {

std::string kabLine(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    // Trailing spaces are trimmed and empty or all-space lines dropped; e.g. {"101  ", "", "12a"}
    // gives "101/12a/".
    const size_t end = line.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    out += line.substr(0, end + 1) + "/";
  }
  return out;
}

std::vector<std::string> kabNames(const std::string& line) {
  std::vector<std::string> names;
  size_t start = 0;
  // Splits at '/'; a trailing slash adds no empty name, e.g. "101/12a/" gives {"101", "12a"}, but
  // "a//b" keeps an empty name between.
  while (start < line.size()) {
    size_t slash = line.find('/', start);
    if (slash == std::string::npos) slash = line.size();
    names.push_back(line.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

ClassroomList::ClassroomList(ServerState& state, Dialogs& dialogs) : state_(state), dialogs_(dialogs) {}

std::filesystem::path ClassroomList::file() const { return state_.adr / "raspisanie" / "kab.ini"; }

std::string ClassroomList::text() const {
  std::string out;
  // Names are joined with "\n", with no newline after the last.
  for (size_t i = 0; i < lines_.size(); ++i) out += (i ? "\n" : "") + lines_[i];
  return out;
}

void ClassroomList::setText(const std::string& text) {
  lines_.clear();
  // Empty text gives no lines; otherwise lines split at '\n' lose a trailing '\r', and a final
  // '\n' leaves an empty last line, which `kabLine` drops on save.
  if (text.empty()) return;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void ClassroomList::startUp() {
  lines_.clear();
  bool missing = false;
  {
    std::lock_guard lock(state_.mutex);
    std::error_code ignored;
    // An existence check that fails counts as missing, and `KabSave` then writes an empty file,
    // since `lines_` was just cleared.
    missing = !std::filesystem::exists(file(), ignored);
  }
  if (missing) KabSave();
  // `KabLoad` appends to `lines_`, which only `startUp` clears first.
  KabLoad();
}

void ClassroomList::KabLoad() {
  std::vector<std::string> fileLines;
  {
    std::lock_guard lock(state_.mutex);
    fileLines = readLines(file());
  }
  // Only the first file line is used; an empty file leaves `lines_` as it is.
  if (fileLines.empty()) return;
  for (auto& name : kabNames(fileLines.front())) lines_.push_back(std::move(name));
}

void ClassroomList::KabSave() {
  const std::string line = kabLine(lines_);
  std::lock_guard lock(state_.mutex);
  // No names gives an empty file; otherwise the one line ends in "\r\n".
  writeFileAtomic(file(), line.empty() ? std::string() : line + "\r\n");
}

void ClassroomList::SpeedButton1Click() {
  try {
    // Write failures are shown in an error dialog rather than propagated.
    KabSave();
  } catch (const std::runtime_error& e) {
    dialogs_.error(e.what());
  }
}

}  // namespace tervala
