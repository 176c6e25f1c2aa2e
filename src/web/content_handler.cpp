#include "web/content_handler.h"

#include <mutex>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "web/percent_decode.h"

namespace tervala {
namespace {

// Clients send the credentials and the path as UTF-8; compare them in that form
// so that no byte is lost to a conversion.
bool authenticated(const std::optional<BasicCredentials>& credentials,
                   const ContentSettings& settings) {
  return credentials && credentials->user == cp1251ToUtf8(settings.login) &&
         credentials->password == cp1251ToUtf8(settings.password);
}

ContentReply nothing(bool noCache) { return {ContentReply::Kind::Nothing, noCache, {}}; }

}  // namespace

ContentHandler::ContentHandler(ServerState& state, const ContentAccess& access)
    : state_(state), access_(access) {}

ContentReply ContentHandler::handle(const std::optional<BasicCredentials>& credentials,
                                    std::string_view target) const {
  std::lock_guard lock(state_.mutex);
  const ContentSettings settings = access_.settings();
  if (!authenticated(credentials, settings)) return nothing(false);

  std::string path = utf8ToCp1251(targetPath(target));
  if (!path.empty()) path.erase(0, 1);
  const ContentRoute route = routeContent(std::move(path));

  if (const auto* record = std::get_if<ChangeRecordRoute>(&route)) {
    if (!access_.accountExists(record->login, record->password, record->role)) return nothing(true);
    if (settings.logInfoChecks) state_.log.activity(changeRecordLogMessage(*record));
    return serve("raspisanie/", "raspisanie/info.ini");
  }
  if (const auto* file = std::get_if<FileRoute>(&route)) {
    if (auto message = viewLogMessage(*file, settings.views)) state_.log.activity(*message);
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
