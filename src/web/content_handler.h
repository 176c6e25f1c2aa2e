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

// Decides and reads what one HTTP request gets, under the server-wide lock,
// from the current settings and the user table. Called on network threads.
class ContentHandler {
 public:
  explicit ContentHandler(ServerState& state);

  // `target` is the request target as sent (percent-encoded, maybe with a query).
  ContentReply handle(const std::optional<BasicCredentials>& credentials,
                      std::string_view target) const;

 private:
  ContentReply serve(const std::string& folder, const std::string& relative) const;

  ServerState& state_;
};

}  // namespace tervala
