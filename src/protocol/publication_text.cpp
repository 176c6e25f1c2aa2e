#include "protocol/publication_text.h"

#include <algorithm>

#include "common/fields.h"

namespace tervala {
namespace {

// Counts the items of `list`, each ended by `terminator`. Cutting with the
// usual rule would never empty a list whose last item lacks its terminator,
// so such an item is counted once and ends the count.
int countItems(std::string_view list, char terminator) {
  int count = 0;
  while (!list.empty()) {
    ++count;
    const auto end = list.find(terminator);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return count;
}

}  // namespace

std::string normalisePublicationDate(std::string sent) {
  const std::string dd = cutField(sent, '.');
  const std::string mm = cutField(sent, '.');
  cutField(sent, '.');
  const std::string& gg = sent;
  return dd + "." + mm + "." + (gg.size() == 4 ? gg.substr(2) : gg);
}

bool isRefusedFileName(const std::string& name) {
  const bool control = std::any_of(name.begin(), name.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7F;
  });
  return control || name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos;
}

Timetable parseTimetable(const std::string& text) {
  Timetable timetable;
  const auto split = text.find("||");
  timetable.classList = text.substr(0, split);
  if (split != std::string::npos) timetable.lessonRows = text.substr(split + 2);
  timetable.kol_klass = countItems(timetable.classList, '$');
  timetable.max_ur = countItems(timetable.lessonRows, '|');
  return timetable;
}

std::string timetableLine(const std::string& uchregden, const Timetable& timetable) {
  return "rasp||" + uchregden + "||" + std::to_string(timetable.max_ur) + "||" +
         std::to_string(timetable.kol_klass) + "||" + timetable.classList + "||" + timetable.lessonRows;
}

}  // namespace tervala
