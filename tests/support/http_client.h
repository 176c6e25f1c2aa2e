#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tervala::testing {

struct HttpReply {
  int status = 0;
  std::map<std::string, std::string> headers;  // field names in lower case
  std::string body;
  bool keepAlive = false;

  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

// A blocking HTTP/1.1 client on loopback that keeps its connection open
// between requests.
class HttpClient {
 public:
  explicit HttpClient(std::uint16_t port);
  ~HttpClient();

  // GET `target` as sent (no encoding added), with Basic authentication when
  // a user name is given. Throws on connection errors.
  HttpReply get(const std::string& target, const std::optional<std::string>& user = std::nullopt,
                const std::string& password = {});
  // The same as a HEAD request: headers only.
  HttpReply head(const std::string& target, const std::optional<std::string>& user = std::nullopt,
                 const std::string& password = {});

 private:
  HttpReply send(bool headOnly, const std::string& target, const std::optional<std::string>& user,
                 const std::string& password);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One request on a fresh connection.
HttpReply httpGet(std::uint16_t port, const std::string& target,
                  const std::optional<std::string>& user = std::nullopt,
                  const std::string& password = {});

}  // namespace tervala::testing
