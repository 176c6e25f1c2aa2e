/*
 * Builds the texts of the bell editor's message boxes, each from a `_cp` literal of
 * common/cp1251.h, in the windows-1251 form the editor's dialogs take. Every function returns a
 * fresh string. `deleteQuestion` and `renameFailed` add the caller's text on a line of its own.
 */
#include "bells/bell_messages.h"

#include "common/cp1251.h"

namespace tervala::bellmsg {

using namespace tervala::literals;

std::string listFull() { return "Количество расписаний не должно быть более  10"_cp; }
std::string nameMissing() { return "А название за Вас я писать буду?"_cp; }
std::string schemeExists() { return "Такое расписание уже существует"_cp; }
std::string renameEmpty() { return "Название не может быть пустым"_cp; }
std::string renameExists() { return "Такое название схемы расписания уже существует"_cp; }
std::string deleteQuestion(const std::string& name) {
  // The name is appended on its own line exactly as given.
  return "Вы действительно хотите удалить расписание"_cp + "\n" + name;
}

std::string badCharacters() {
  return "Название расписания не может содержать символы \\ / :, две точки подряд и непечатаемые символы"_cp;
}
std::string tooLong() { return "Слишком длинное название расписания"_cp; }
std::string reservedName() { return "Это название занято списком расписаний, выберите другое"_cp; }
std::string caseCollision() {
  return "Расписание с таким названием уже существует (названия отличаются только регистром букв)"_cp;
}
std::string renameFileExists() { return "Файл расписания с таким названием уже существует"_cp; }
std::string renameFailed(const std::string& reason) {
  // The caller's reason follows on its own line, unchanged.
  return "Не удалось переименовать файл расписания"_cp + "\n" + reason;
}
std::string renamedSchemeGone() { return "Этого расписания больше нет в списке"_cp; }

}  // namespace tervala::bellmsg
