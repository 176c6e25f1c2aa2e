#include "bells/bell_list.h"

#include "common/cp1251.h"
#include "common/file_io.h"

namespace tervala {

using namespace tervala::literals;

std::string defaultZakonch(size_t i) {
  // Texts 0 and 1 share one default, texts 2 and 3 another.
  return i < 2 ? "Уроки закончились."_cp : "Уроки еще не начались. Ожидайте."_cp;
}

void fillDefaults(BellList& list) {
  for (size_t i = 0; i < list.zakonch.size(); ++i) {
    if (list.zakonch[i].empty()) list.zakonch[i] = defaultZakonch(i);
  }
}

std::optional<BellList> readBellList(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return std::nullopt;
  const auto lines = readLines(file);
  // Line numbers count from 1; a line past the end of the file reads as empty, so a short file
  // still gives four texts.
  const auto line = [&](size_t number) { return number <= lines.size() ? lines[number - 1] : std::string(); };
  BellList list;
  list.zakonch = {line(1), line(2), line(4), line(5)};
  fillDefaults(list);
  for (size_t number = 7; number < 7 + BellList::kMaxSchemes; ++number) {
    if (!line(number).empty()) list.schemes.push_back(line(number));
  }
  return list;
}

std::vector<std::string> bellListLines(const BellList& list) {
  BellList filled = list;
  // The defaults are filled on a copy; the caller's list is unchanged.
  fillDefaults(filled);
  std::vector<std::string> lines{filled.zakonch[0], filled.zakonch[1], "---",
                                 filled.zakonch[2], filled.zakonch[3], "---"};
  // Every name is written with no cap; `readBellList` reads back only the first ten lines of
  // names.
  lines.insert(lines.end(), filled.schemes.begin(), filled.schemes.end());
  return lines;
}

}  // namespace tervala
