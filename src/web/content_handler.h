#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/server_state.h"
#include "web/content_route.h"

namespace tervala {

// The user name and password of a request's Basic authentication, as sent.
struct BasicCredentials {
  std::string user;
  std::string password;
};

// What the service answers to one request.
struct ContentReply {
  enum class Kind {
    Nothing,  // status 200 with the default body
    File,     // the file's bytes
    Failure,  // status 500 with the error text
  };
  Kind kind = Kind::Nothing;
  bool noCache = false;  // Cache-Control "no-cache"
  std::string body;      // file bytes or error text
};

// What a content request reads from the settings.
struct ContentSettings {
  std::string login;     // windows-1251
  std::string password;  // windows-1251
  bool logInfoChecks = false;
  ViewLogFlags views;
};

// The parts of the server a content request consults; called under the lock.
class ContentAccess {
 public:
  virtual ~ContentAccess() = default;
  virtual ContentSettings settings() const = 0;
  virtual bool accountExists(const std::string& login, const std::string& password,
                             const std::string& role) const = 0;
};

// Decides and reads what one HTTP request gets. Called on network threads.
class ContentHandler {
 public:
  ContentHandler(ServerState& state, const ContentAccess& access);

  // `target` is the request target as sent (percent-encoded, maybe with a query).
  ContentReply handle(const std::optional<BasicCredentials>& credentials,
                      std::string_view target) const;

 private:
  ContentReply serve(const std::string& folder, const std::string& relative) const;

  ServerState& state_;
  const ContentAccess& access_;
};

}  // namespace tervala
