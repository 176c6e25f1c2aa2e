#pragma once
#include <string>

namespace tervala {

// The date of a publication as files and replies name it: day and month as
// sent, a four-digit year shortened to its last two digits ("05.09.2024" ->
// "05.09.24"). Anything after a third "." is dropped with that ".".
std::string normalisePublicationDate(std::string sent);

// A date or menu number that could name a file outside its folder, or a file
// under another name: it holds "\", "/", ":", ".." or a control character.
bool isRefusedFileName(const std::string& name);

// The timetable text as the dispatcher sends it: the class list ("$"-ended
// names), "||", the lesson rows ("|"-ended rows of "$"-ended fields).
struct Timetable {
  std::string classList;
  std::string lessonRows;
  int kol_klass = 0;  // classes
  int max_ur = 0;     // lesson rows, empty ones included
};

// Splits at the first "||" (without one, all of it is the class list) and
// counts. A last item without its terminator counts as one item.
Timetable parseTimetable(const std::string& text);

// The one line of the timetable file, without its CR LF.
std::string timetableLine(const std::string& uchregden, const Timetable& timetable);

}  // namespace tervala
