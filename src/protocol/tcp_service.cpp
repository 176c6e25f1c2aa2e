/*
 * Serves the line protocol over TCP. An acceptor on its own strand makes a Session for each
 * connection. Each session reads only when its socket is readable, frames the bytes into lines and
 * runs the matching handler under state.mutex. It writes a reply before it serves the next
 * buffered line. A shared Registry tracks live sessions and whether the accept loop runs, so stop
 * can close everything and wait until each session object is gone and the loop has ended.
 */
#include "protocol/tcp_service.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "common/cp1251.h"
#include "common/server_state.h"
#include "protocol/command_table.h"
#include "protocol/line_framer.h"
#include "protocol/request_line.h"

namespace tervala {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// This caps one read; a larger backlog is read over several readiness events.
constexpr size_t kMaxRead = 65536;
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

class Session;

// Live sessions and the accept loop; stopping waits until both have ended.
struct Registry {
  std::mutex mutex;
  std::condition_variable ended;
  std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
  bool acceptLoop = false;
  bool stopping = false;

  // While stopping, new sessions are refused, so stop's wait cannot be outrun by fresh
  // connections.
  bool add(const std::shared_ptr<Session>& session) {
    std::lock_guard guard(mutex);
    if (stopping) return false;
    // The entry is keyed by raw pointer because the destructor has only `this`. A weak_ptr keeps
    // the registry from holding sessions alive.
    sessions.emplace(session.get(), session);
    return true;
  }
  void remove(Session* session) {
    std::lock_guard guard(mutex);
    sessions.erase(session);
    ended.notify_all();
  }
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, ServerState& state, const CommandTable& commands,
          std::shared_ptr<Registry> registry)
      : socket_(std::move(socket)), state_(state), commands_(commands), registry_(std::move(registry)) {}
  // This runs when the last shared_ptr goes, that is, when no handler of this session is pending
  // any more.
  ~Session() { registry_->remove(this); }

  void start() {
    error_code ignored;
    // no_delay sends each reply at once. Non-blocking mode lets read_some return would_block
    // instead of holding a pool thread.
    socket_.set_option(tcp::no_delay(true), ignored);
    socket_.non_blocking(true, ignored);
    waitForData();
  }

  void close() {
    // Posting to the socket's strand keeps the close from racing the session's own handlers. The
    // captured pointer keeps the session alive until it runs.
    asio::post(socket_.get_executor(), [self = shared_from_this()] {
      error_code ignored;
      self->socket_.close(ignored);
    });
  }

 private:
  // Waiting costs no buffer: bytes are read only once they are there.
  void waitForData() {
    socket_.async_wait(tcp::socket::wait_read,
                       [self = shared_from_this()](const error_code& error) { self->onReadable(error); });
  }

  void onReadable(const error_code& waitError) {
    if (waitError) return disconnect();
    error_code error;
    const size_t available = socket_.available(error);
    if (error) return disconnect();
    // At least one byte is read, so a readable socket with nothing available (the peer closed)
    // reports an error and disconnects. For example, 100000 available reads 65536 now.
    std::string chunk(std::clamp<size_t>(available, 1, kMaxRead), '\0');
    const size_t got = socket_.read_some(asio::buffer(chunk), error);
    // Readiness without data just waits again.
    if (error == asio::error::would_block || error == asio::error::try_again) return waitForData();
    if (error) return disconnect();
    chunk.resize(got);
    framer_.feed(chunk);
    serveBuffered();
  }

  void serveBuffered() {
    // Once the socket is closed, lines still buffered are dropped.
    if (!socket_.is_open()) return;
    std::string line;
    for (;;) {
      switch (framer_.next(line)) {
        case LineFramer::Result::NeedMore:
          framer_.compact();
          return waitForData();
        case LineFramer::Result::TooLong:
          // An overlong line closes the connection without a reply.
          return disconnect();
        case LineFramer::Result::Line:
        {
          const bool served = serve(line);
          // Serving resumes only when the write completes, so replies keep request order and
          // `reply_` is not touched during the write.
          if (!reply_.empty()) return writeReply(served);
          // A failed handler with nothing to send closes at once.
          if (!served) return disconnect();
          break;
        }
      }
    }
  }

  // Serves one request under the server-wide lock; false when it failed and
  // the connection must close. A reply given before the failure still goes out.
  bool serve(const std::string& utf8Line) {
    // The line is converted to windows-1251 before it is split, so the fixed positions count
    // windows-1251 bytes.
    RequestLine parts = splitRequestLine(utf8ToCp1251(utf8Line));
    std::unique_lock lock(state_.mutex);
    state_.log.trimCheck();
    const CommandHandler* handler = commands_.find(parts.command, parts.role);
    // An unknown command or an empty row leaves the connection open with no reply.
    if (!handler) return true;
    // The lock is passed on so that PoiskUser can release and retake it.
    RequestContext request(state_, lock, std::move(parts.command), std::move(parts.role),
                           std::move(parts.payload), reply_);
    try {
      (*handler)(request);
    } catch (...) {
      // Any exception is swallowed here. Whatever the handler queued before throwing stays in
      // `reply_`.
      return false;
    }
    return true;
  }

  void writeReply(bool keepServing) {
    asio::async_write(socket_, asio::buffer(reply_),
                      [self = shared_from_this(), keepServing](const error_code&, size_t) {
                        // A failed write is not reported; the next read finds the end.
                        std::string().swap(self->reply_);
                        if (!keepServing) return self->disconnect();
                        self->serveBuffered();
                      });
  }

  // The connection has ended. While the services run, close our side
  // explicitly; while they stop, their shutdown does it.
  void disconnect() {
    if (state_.cl.load() != 0) return;
    error_code ignored;
    // Shutdown comes before close, so the peer sees both directions end.
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  tcp::socket socket_;
  ServerState& state_;
  const CommandTable& commands_;
  std::shared_ptr<Registry> registry_;
  LineFramer framer_;
  std::string reply_;
};

}  // namespace

class TcpService::Impl : public std::enable_shared_from_this<Impl> {
 public:
  Impl(ServerState& state, const CommandTable& commands, asio::io_context& context)
      : state_(state), commands_(commands), context_(context), registry_(std::make_shared<Registry>()) {}

  uint16_t start(uint16_t port) {
    // A second start returns the current port without binding again.
    if (acceptor_) return port_;
    // The acceptor and the retry timer share one strand, so onAccept, the retry and stop's posted
    // close never run at the same time.
    auto strand = asio::make_strand(context_);
    auto acceptor = std::make_unique<tcp::acceptor>(strand);
    acceptor->open(tcp::v4());
    acceptor->set_option(tcp::acceptor::reuse_address(true));
    // Port 0 lets the system pick one, and the real port is read back below.
    acceptor->bind({tcp::v4(), port});
    acceptor->listen(asio::socket_base::max_listen_connections);
    port_ = acceptor->local_endpoint().port();
    retry_ = std::make_unique<asio::steady_timer>(strand);
    {
      std::lock_guard guard(registry_->mutex);
      // Resetting `stopping` lets a restart after stop accept connections again.
      registry_->stopping = false;
      registry_->acceptLoop = true;
    }
    acceptor_ = std::move(acceptor);
    asio::post(acceptor_->get_executor(), [self = shared_from_this()] { self->accept(); });
    return port_;
  }

  void stop() {
    if (!acceptor_) return;
    std::vector<std::shared_ptr<Session>> live;
    {
      std::lock_guard guard(registry_->mutex);
      // This is set before collecting, so sessions accepted from now on are refused by add and
      // dropped.
      registry_->stopping = true;
      for (auto& [raw, weak] : registry_->sessions) {
        // lock() fails for a session already being destroyed, and its destructor still removes it.
        if (auto session = weak.lock()) live.push_back(std::move(session));
      }
    }
    asio::post(acceptor_->get_executor(), [self = shared_from_this()] {
      error_code ignored;
      self->acceptor_->close(ignored);
      self->retry_->cancel();
    });
    for (auto& session : live) session->close();
    // These shared_ptrs must be dropped before waiting. Otherwise the sessions' destructors could
    // never run and the wait would not end.
    live.clear();
    {
      std::unique_lock guard(registry_->mutex);
      registry_->ended.wait(guard, [this] { return registry_->sessions.empty() && !registry_->acceptLoop; });
    }
    // The acceptor and timer are released only after the wait, since strand handlers use them
    // until the loop ends.
    acceptor_.reset();
    retry_.reset();
    port_ = 0;
  }

  bool listening() const { return acceptor_ != nullptr; }
  uint16_t port() const { return port_; }

 private:
  void accept() {
    // Each accepted socket gets its own strand.
    acceptor_->async_accept(asio::make_strand(context_),
                            [self = shared_from_this()](const error_code& error, tcp::socket socket) {
                              self->onAccept(error, std::move(socket));
                            });
  }

  void onAccept(const error_code& error, tcp::socket socket) {
    // After stop closes the acceptor, any socket handed in is discarded and the loop ends.
    if (!acceptor_->is_open()) return endAcceptLoop();
    if (error) {
      // Out of descriptors, for example: try again shortly instead of spinning.
      retry_->expires_after(kAcceptRetry);
      retry_->async_wait([self = shared_from_this()](const error_code& waitError) {
        if (waitError || !self->acceptor_->is_open()) return self->endAcceptLoop();
        self->accept();
      });
      return;
    }
    auto session = std::make_shared<Session>(std::move(socket), state_, commands_, registry_);
    // A refused session is destroyed when `session` leaves scope, and its socket goes with it.
    if (registry_->add(session)) session->start();
    accept();
  }

  void endAcceptLoop() {
    std::lock_guard guard(registry_->mutex);
    registry_->acceptLoop = false;
    // Wakes stop's wait to recheck both conditions.
    registry_->ended.notify_all();
  }

  ServerState& state_;
  const CommandTable& commands_;
  asio::io_context& context_;
  std::shared_ptr<Registry> registry_;
  std::unique_ptr<tcp::acceptor> acceptor_;
  std::unique_ptr<asio::steady_timer> retry_;
  uint16_t port_ = 0;
};

TcpService::TcpService(ServerState& state, const CommandTable& commands, asio::io_context& context)
    : impl_(std::make_shared<Impl>(state, commands, context)) {}

// Destruction waits, through stop, until every session and the accept loop have ended.
TcpService::~TcpService() { stop(); }

uint16_t TcpService::start(uint16_t port) { return impl_->start(port); }
void TcpService::stop() { impl_->stop(); }
bool TcpService::listening() const { return impl_->listening(); }
uint16_t TcpService::port() const { return impl_->port(); }

}  // namespace tervala
