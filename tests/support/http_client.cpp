#include "http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/core/detail/base64.hpp>
#include <boost/beast/http.hpp>
#include <cctype>

namespace tervala::testing {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// Kept behind a pointer so the header needs no Boost includes; `buffer` must outlive single reads
// because the parser may pull in more than one response.
struct HttpClient::Impl {
  net::io_context context;
  beast::tcp_stream stream{context};
  beast::flat_buffer buffer;
};

HttpClient::HttpClient(std::uint16_t port) : impl_(std::make_unique<Impl>()) {
  impl_->stream.connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
}

HttpClient::~HttpClient() {
  // Shutdown errors are dropped so the destructor never throws, even when the server already
  // closed the connection.
  beast::error_code ignored;
  impl_->stream.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
}

HttpReply HttpClient::get(const std::string& target, const std::optional<std::string>& user,
                          const std::string& password) {
  return send(false, target, user, password);
}

HttpReply HttpClient::head(const std::string& target, const std::optional<std::string>& user,
                           const std::string& password) {
  return send(true, target, user, password);
}

HttpReply HttpClient::send(bool headOnly, const std::string& target,
                           const std::optional<std::string>& user, const std::string& password) {
  // The version argument 11 means HTTP/1.1, where connections stay open by default.
  http::request<http::empty_body> request(headOnly ? http::verb::head : http::verb::get, target, 11);
  request.set(http::field::host, "127.0.0.1");
  request.keep_alive(true);
  if (user) {
    const std::string plain = *user + ":" + password;
    // `encoded_size` gives the output length, and the resize keeps what `encode` wrote; "web:pass"
    // is 8 bytes and becomes 12 characters.
    std::string encoded(beast::detail::base64::encoded_size(plain.size()), '\0');
    encoded.resize(beast::detail::base64::encode(encoded.data(), plain.data(), plain.size()));
    request.set(http::field::authorization, "Basic " + encoded);
  }
  http::write(impl_->stream, request);

  http::response_parser<http::string_body> parser;
  // Raises the parser's body cap to 64 MiB so large served files still parse.
  parser.body_limit(64 * 1024 * 1024);
  // A HEAD reply has a Content-Length but no body, so the parser must be told not to wait for
  // those bytes or the read would block.
  parser.skip(headOnly);
  http::read(impl_->stream, impl_->buffer, parser);
  auto& response = parser.get();
  HttpReply reply;
  reply.status = static_cast<int>(response.result_int());
  for (const auto& field : response) {
    std::string name(field.name_string());
    // Names are lower-cased so `header("content-type")` finds them whatever case the server used;
    // a repeated field keeps its last value.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    reply.headers[name] = std::string(field.value());
  }
  reply.body = response.body();
  reply.keepAlive = response.keep_alive();
  return reply;
}

HttpReply httpGet(std::uint16_t port, const std::string& target,
                  const std::optional<std::string>& user, const std::string& password) {
  HttpClient client(port);
  return client.get(target, user, password);
}

}  // namespace tervala::testing
