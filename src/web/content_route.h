#pragma once
#include <optional>
#include <string>
#include <variant>

namespace tervala {

// A request for a stored file: folder ("raspisanie/" ... or empty), name
// (year already shortened) and extension (".ini" or ".ini2").
struct FileRoute {
  std::string folder;
  std::string name;
  std::string extension;

  std::string relativePath() const { return folder + name + extension; }
  friend bool operator==(const FileRoute&, const FileRoute&) = default;
};

// The change-record request with the account it names.
struct ChangeRecordRoute {
  std::string login;
  std::string password;
  std::string role;
  friend bool operator==(const ChangeRecordRoute&, const ChangeRecordRoute&) = default;
};

// Nothing is handed over: a bad extension or a place outside the allowed ones.
struct RefusedRoute {
  friend bool operator==(const RefusedRoute&, const RefusedRoute&) = default;
};

using ContentRoute = std::variant<RefusedRoute, ChangeRecordRoute, FileRoute>;

// `path` is the decoded request path without its first character
// (windows-1251 bytes).
ContentRoute routeContent(std::string path);

// The view log flags of the settings that concern file requests.
struct ViewLogFlags {
  bool announcements = false;
  bool notes = false;
  bool timetables = false;
  bool menus = false;
  bool bellList = false;
};

// The view log message (": ...") a file request writes, if any.
std::optional<std::string> viewLogMessage(const FileRoute& route, const ViewLogFlags& flags);

// The message a change-record request writes when its flag is on.
std::string changeRecordLogMessage(const ChangeRecordRoute& route);

}  // namespace tervala
