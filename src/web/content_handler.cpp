#include "web/content_handler.h"

#include <mutex>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "web/percent_decode.h"

namespace tervala {
namespace {

// Clients send the credentials and the path as UTF-8; compare them in that form
// so that no byte is lost to a conversion.
bool authenticated(const std::optional<BasicCredentials>& credentials, const TSettings& settings) {
  return credentials && credentials->user == cp1251ToUtf8(settings.content_login) &&
         credentials->password == cp1251ToUtf8(settings.content_password);
}

ViewLogFlags viewFlags(const TSettings& settings) {
  return {settings.log_announcement_views, settings.log_note_views, settings.log_timetable_views,
          settings.log_menu_views, settings.log_bell_list_requests};
}

ContentReply nothing(bool noCache) { return {ContentReply::Kind::Nothing, noCache, {}}; }

}  // namespace

ContentHandler::ContentHandler(ServerState& state) : state_(state) {}

ContentReply ContentHandler::handle(const std::optional<BasicCredentials>& credentials,
                                    std::string_view target) const {
  // The settings are a snapshot: the lock is needed only from the account on.
  const auto settings = state_.settings.get();
  if (!authenticated(credentials, *settings)) return nothing(false);

  std::string path = utf8ToCp1251(targetPath(target));
  if (!path.empty()) path.erase(0, 1);
  const ContentRoute route = routeContent(std::move(path));
  std::unique_lock lock(state_.mutex);

  if (const auto* record = std::get_if<ChangeRecordRoute>(&route)) {
    if (state_.users.PoiskUser(record->login, record->password, record->role, &lock) == -1)
      return nothing(true);
    if (settings->log_info_checks) state_.log.activity(changeRecordLogMessage(*record));
    return serve("raspisanie/", "raspisanie/info.ini");
  }
  if (const auto* file = std::get_if<FileRoute>(&route)) {
    if (auto message = viewLogMessage(*file, viewFlags(*settings))) state_.log.activity(*message);
    return serve(file->folder, file->relativePath());
  }
  return nothing(true);
}

// Writers replace files atomically, so one read gives a whole file.
ContentReply ContentHandler::serve(const std::string& folder, const std::string& relative) const {
  try {
    return {ContentReply::Kind::File, true, readFile(state_.adr / cp1251ToUtf8(relative))};
  } catch (const FileError&) {
  }
  try {
    return {ContentReply::Kind::File, true,
            readFile(state_.adr / cp1251ToUtf8(folder + "error.ini"))};
  } catch (const FileError& error) {
    return {ContentReply::Kind::Failure, true, error.what()};
  }
}

}  // namespace tervala
