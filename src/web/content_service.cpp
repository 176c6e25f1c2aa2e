/*
 * Serves HTTP with Boost.Beast over Asio. A Listener accepts on its own strand, and each
 * connection becomes a Session on its own strand that reads a request, asks ContentHandler for the
 * reply, writes it and loops while keep-alive holds. One Registry per activation is shared by the
 * listener and its sessions: each object enters in its constructor and leaves in its destructor,
 * and the Registry keeps weak references so stop() can close them all and block until every one is
 * destroyed. start() always stops the previous activation first. The wait in stop() ends only
 * after pending handlers run on the io_context and release their shared pointers, so the context
 * must keep running meanwhile.
 */
#include "web/content_service.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <vector>

#include "web/basic_auth.h"

namespace tervala {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// The body of every Nothing reply.
constexpr std::string_view kDefaultBody = "<HTML><BODY><B>200 OK</B></BODY></HTML>";

// Common base, so that one Registry list holds both the listener and the sessions.
class Closable {
 public:
  virtual ~Closable() = default;
  // Closes the socket on its own strand; safe from any thread.
  virtual void close() = 0;
};

}  // namespace

// Counts the listener and the sessions of one activation, so stop() can wait
// until every one of them has ended.
struct ContentService::Registry {
  std::mutex mutex;
  std::condition_variable ended;
  // Set once by closeAllAndWait and never cleared; an activation is not reused.
  bool stopping = false;
  // Counts constructed objects not yet destroyed, including sessions that were never run.
  int alive = 0;
  // Weak, so the Registry never keeps a finished session alive.
  std::vector<std::weak_ptr<Closable>> members;

  void enter() {
    std::lock_guard lock(mutex);
    ++alive;
  }
  void leave() {
    std::lock_guard lock(mutex);
    if (--alive == 0) ended.notify_all();
  }
  // False once stopping: the newcomer must not start.
  bool track(std::weak_ptr<Closable> member) {
    std::lock_guard lock(mutex);
    if (stopping) return false;
    // Pruning on each insert keeps finished sessions from piling up.
    std::erase_if(members, [](const auto& m) { return m.expired(); });
    members.push_back(std::move(member));
    return true;
  }
  void closeAllAndWait() {
    std::vector<std::weak_ptr<Closable>> toClose;
    {
      std::lock_guard lock(mutex);
      stopping = true;
      // Swapped under the lock but closed outside it; close() only posts work and returns at once.
      toClose.swap(members);
    }
    for (auto& weak : toClose)
      if (auto member = weak.lock()) member->close();
    std::unique_lock lock(mutex);
    // Wakes when the last object's destructor calls leave().
    ended.wait(lock, [this] { return alive == 0; });
  }
};

namespace {

using Registry = ContentService::Registry;

http::response<http::string_body> makeResponse(const http::request<http::string_body>& request,
                                               ContentReply reply) {
  http::response<http::string_body> response;
  response.version(request.version());
  response.keep_alive(request.keep_alive());
  switch (reply.kind) {
    case ContentReply::Kind::Nothing:
      response.result(http::status::ok);
      response.set(http::field::content_type, "text/html; charset=utf-8");
      response.body() = kDefaultBody;
      break;
    case ContentReply::Kind::File:
      response.result(http::status::ok);
      response.set(http::field::content_type, "text/html; charset=windows-1251");
      response.body() = std::move(reply.body);
      break;
    case ContentReply::Kind::Failure:
      response.result(http::status::internal_server_error);
      response.set(http::field::content_type, "text/plain; charset=utf-8");
      response.body() = std::move(reply.body);
      break;
  }
  if (reply.noCache) response.set(http::field::cache_control, "no-cache");
  response.prepare_payload();
  // For HEAD the body is dropped but Content-Length keeps the full size, e.g. 120 for a 120-byte
  // file.
  if (request.method() == http::verb::head) {
    const auto length = response.body().size();
    response.body().clear();
    response.content_length(length);
  }
  return response;
}

class Session final : public Closable, public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const ContentHandler& handler, std::shared_ptr<Registry> registry)
      : stream_(std::move(socket)), handler_(handler), registry_(std::move(registry)) {
    // Paired with leave() in the destructor, so the count covers the object's whole lifetime.
    registry_->enter();
  }
  ~Session() override { registry_->leave(); }

  void run() {
    // The socket's executor is the strand made in accept(), so every handler of this session runs
    // in sequence.
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read(); });
  }

  void close() override {
    // Posting onto the strand keeps the close from running alongside a read or write handler. The
    // pending operation then fails, its handler returns without re-arming, and the last pointer
    // drops.
    net::post(stream_.get_executor(), [self = shared_from_this()] {
      beast::error_code ignored;
      self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
      self->stream_.socket().close(ignored);
    });
  }

 private:
  void read() {
    // Clears the previous request's fields; buffer_ is kept because it may already hold bytes of a
    // pipelined next request.
    request_ = {};
    http::async_read(stream_, buffer_, request_,
                     beast::bind_front_handler(&Session::onRead, shared_from_this()));
  }

  void onRead(beast::error_code error, std::size_t) {
    // Any read error, including the peer closing, ends the session.
    if (error) return;
    std::optional<BasicCredentials> credentials;
    if (auto field = request_.find(http::field::authorization); field != request_.end())
      credentials = parseBasicAuthorization({field->value().data(), field->value().size()});
    const std::string_view target(request_.target().data(), request_.target().size());
    // handle runs on this network thread and takes the server-wide lock itself.
    response_ = makeResponse(request_, handler_.handle(credentials, target));
    // response_ is a member because async_write needs it to live until completion.
    http::async_write(stream_, response_,
                      beast::bind_front_handler(&Session::onWrite, shared_from_this()));
  }

  void onWrite(beast::error_code error, std::size_t) {
    if (error) return;
    if (!response_.keep_alive()) {
      beast::error_code ignored;
      // Half-closes the send side, then returns; the session ends once its last handler releases
      // it.
      stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
      return;
    }
    read();
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  http::response<http::string_body> response_;
  // Must outlive every session; stop() waits for them all to end.
  const ContentHandler& handler_;
  std::shared_ptr<Registry> registry_;
};

class Listener final : public Closable, public std::enable_shared_from_this<Listener> {
 public:
  Listener(net::io_context& context, const ContentHandler& handler,
           std::shared_ptr<Registry> registry)
      : context_(context), acceptor_(net::make_strand(context)), handler_(handler),
        registry_(std::move(registry)) {
    registry_->enter();
  }
  ~Listener() override { registry_->leave(); }

  // Throws on failure.
  void open(std::uint16_t port) {
    const tcp::endpoint endpoint(tcp::v4(), port);
    acceptor_.open(endpoint.protocol());
    // Lets a restart bind the port again while old connections linger in TIME_WAIT.
    acceptor_.set_option(net::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(net::socket_base::max_listen_connections);
  }
  // The port actually bound; with 0 the system picks one.
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

  void run() {
    net::dispatch(acceptor_.get_executor(), [self = shared_from_this()] { self->accept(); });
  }

  void close() override {
    net::post(acceptor_.get_executor(), [self = shared_from_this()] {
      beast::error_code ignored;
      self->acceptor_.close(ignored);
    });
  }

 private:
  void accept() {
    // Each accepted socket gets a fresh strand, so sessions run independently of each other.
    acceptor_.async_accept(net::make_strand(context_),
                           beast::bind_front_handler(&Listener::onAccept, shared_from_this()));
  }

  void onAccept(beast::error_code error, tcp::socket socket) {
    // After close(), the pending accept completes with an error; stopping here lets the listener's
    // last pointer drop.
    if (!acceptor_.is_open()) return;
    if (!error) {
      auto session = std::make_shared<Session>(std::move(socket), handler_, registry_);
      // When the Registry is stopping, the session is never run and is destroyed at once, which
      // calls leave().
      if (registry_->track(session)) session->run();
    }
    // Other accept errors skip that connection but keep accepting.
    accept();
  }

  net::io_context& context_;
  tcp::acceptor acceptor_;
  const ContentHandler& handler_;
  std::shared_ptr<Registry> registry_;
};

}  // namespace

ContentService::ContentService(net::io_context& context, const ContentHandler& handler)
    : context_(context), handler_(handler) {}

ContentService::~ContentService() { stop(); }

void ContentService::start(std::uint16_t port) {
  // Only one activation exists at a time.
  stop();
  auto registry = std::make_shared<Registry>();
  auto listener = std::make_shared<Listener>(context_, handler_, registry);
  // If this throws, the new registry and listener are discarded and the service stays inactive
  // with port 0.
  listener->open(port);
  port_ = listener->port();
  registry->track(listener);
  listener->run();
  // Stored only after the listener is open and running, so active() reports a working listener.
  registry_ = std::move(registry);
}

void ContentService::stop() {
  if (!registry_) return;
  // Blocks until the listener and every session of this activation are destroyed.
  registry_->closeAllAndWait();
  // Calling stop() again, as the destructor does, returns at once.
  registry_.reset();
  port_ = 0;
}

bool ContentService::active() const { return registry_ != nullptr; }

std::uint16_t ContentService::port() const { return port_; }

}  // namespace tervala
