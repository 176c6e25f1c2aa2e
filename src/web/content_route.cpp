/*
 * Sorts a decoded request path into one of three routes and builds the view log lines. A path
 * containing "/raspisanie/info.ini" anywhere is a change-record request carrying an account in
 * &-separated fields. Any other path becomes a FileRoute only if it ends in .ini or .ini2 and lies
 * in one of five folders, or is kalendgraf.ini at the top level. Everything else is refused.
 */
#include "web/content_route.h"

#include <array>

#include "common/cp1251.h"
#include "common/fields.h"

namespace tervala {
namespace {

using namespace literals;

constexpr std::string_view kChangeRecordMark = "/raspisanie/info.ini";
constexpr std::array<std::string_view, 5> kFolders = {"raspisanie/", "menu/", "news/", "zametki/",
                                                      "zvonok/"};

// The character `back` places from the end, or 0 when the text is shorter.
char fromEnd(const std::string& text, size_t back) {
  return text.size() >= back ? text[text.size() - back] : '\0';
}

std::string extensionOf(const std::string& path) {
  // The 4-character check comes first: "a.ini" gives ".ini", while "a.ini2" fails it and gives
  // ".ini2".
  if (fromEnd(path, 4) == '.') return path.substr(path.size() - 4);
  if (fromEnd(path, 5) == '.') return path.substr(path.size() - 5);
  return {};
}

// 01.09.2025 names the file 01.09.25.
std::string shortenYear(std::string name) {
  // The dot must be fifth from the end and the third-from-last character must not be a dot; the
  // two characters after that dot are then erased.
  if (name.size() >= 5 && fromEnd(name, 5) == '.' && fromEnd(name, 3) != '.')
    name.erase(name.size() - 4, 2);
  return name;
}

bool allowedPlace(const FileRoute& route, const std::string& path) {
  // A NUL would cut the file name short when the file is opened.
  if (path.find("..") != std::string::npos || path.find_first_of(std::string("\\:\0", 3)) !=
                                                  std::string::npos)
    return false;
  // At the top level only this one file is served.
  if (route.folder.empty()) return route.name + route.extension == "kalendgraf.ini";
  for (auto folder : kFolders)
    if (route.folder == folder) return true;
  return false;
}

ChangeRecordRoute changeRecord(std::string path) {
  // Drops the first character, then cuts login, password and role in that order at '&'.
  path.erase(0, 1);
  ChangeRecordRoute route;
  route.login = cutField(path, '&');
  route.password = cutField(path, '&');
  route.role = cutField(path, '&');
  return route;
}

}  // namespace

ContentRoute routeContent(std::string path) {
  // Tested before the extension, since the mark is searched anywhere in the path.
  if (path.find(kChangeRecordMark) != std::string::npos) return changeRecord(std::move(path));

  FileRoute route;
  const size_t slash = path.find('/');
  // The folder is the text up to and including the first slash only.
  if (slash != std::string::npos) route.folder = path.substr(0, slash + 1);
  route.extension = extensionOf(path);
  if (route.extension != ".ini" && route.extension != ".ini2") return RefusedRoute{};
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The name excludes the folder and the extension, and is then shortened.
  route.name = shortenYear(path.substr(nameStart, path.size() - route.extension.size() - nameStart));
  if (!allowedPlace(route, path)) return RefusedRoute{};
  return route;
}

std::optional<std::string> viewLogMessage(const FileRoute& route, const ViewLogFlags& flags) {
  const std::string file = route.name + route.extension;
  // error.ini is never logged, in any folder.
  if (file == "error.ini") return std::nullopt;
  const std::string whole = route.folder + file;
  if (flags.announcements && whole == "news/data.ini") return ": просмотр новостей"_cp;
  if (flags.notes && whole == "zametki/data.ini") return ": просмотр заметок"_cp;
  // The checks run in order and the first match wins; any timetable file other than kab.ini logs
  // its name.
  if (flags.timetables && route.folder == "raspisanie/" && file != "kab.ini")
    return ": просмотр расписания на "_cp + route.name;
  if (flags.menus && route.folder == "menu/") return ": просмотр меню на "_cp + route.name;
  if (flags.bellList && whole == "zvonok/spisok.ini") return ": просмотр списка звонков"_cp;
  return std::nullopt;
}

std::string changeRecordLogMessage(const ChangeRecordRoute& route) {
  return ": "_cp + route.login + " " + route.role + " просмотр новой информации"_cp;
}

}  // namespace tervala
