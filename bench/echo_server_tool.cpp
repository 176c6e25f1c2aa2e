// A minimal Boost.Asio line echo server to compare the line service with: the
// same io_context-with-a-thread-pool shape, no lock, no work per request.
//   echo_server_tool [PORT=0] [THREADS=4]   (prints the bound port; SIGINT/SIGTERM end it)
#include <utility>  // before asio: its awaitable header needs std::exchange

#include <boost/asio.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Each pending handler holds a shared_ptr to the session; when a handler returns without starting
// another operation the last reference goes and the socket is closed.
class Session : public std::enable_shared_from_this<Session> {
 public:
  explicit Session(tcp::socket socket) : socket_(std::move(socket)) {
    // Turns off Nagle so each short echo is sent at once instead of waiting to be merged.
    socket_.set_option(tcp::no_delay(true));
  }
  void read() {
    // The read may pull bytes past the newline into buffer_; size counts up to and including the
    // first '\n'.
    asio::async_read_until(socket_, buffer_, '\n',
                           [self = shared_from_this()](boost::system::error_code error, size_t size) {
                             if (error) return;
                             // Copies just one line and consumes it, leaving any extra bytes for
                             // the next read_until, which returns at once if they already hold a
                             // newline.
                             self->line_.assign(asio::buffers_begin(self->buffer_.data()),
                                                asio::buffers_begin(self->buffer_.data()) + size);
                             self->buffer_.consume(size);
                             self->write();
                           });
  }

 private:
  void write() {
    // line_ must stay unchanged until the write completes; the next read starts only in this
    // handler, so it does.
    asio::async_write(socket_, asio::buffer(line_),
                      [self = shared_from_this()](boost::system::error_code error, size_t) {
                        if (!error) self->read();
                      });
  }
  tcp::socket socket_;
  asio::streambuf buffer_;
  std::string line_;
};

void accept(tcp::acceptor& acceptor, asio::io_context& context) {
  // Each accepted socket gets its own strand, so one session's handlers never run at the same time
  // though several threads run the context.
  acceptor.async_accept(asio::make_strand(context), [&](boost::system::error_code error, tcp::socket socket) {
    if (!error) std::make_shared<Session>(std::move(socket))->read();
    // Accepting is re-armed even after an accept error, as long as the acceptor is open.
    if (acceptor.is_open()) accept(acceptor, context);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const auto port = static_cast<uint16_t>(argc > 1 ? std::atoi(argv[1]) : 0);
  const int threads = argc > 2 ? std::atoi(argv[2]) : 4;
  asio::io_context context;
  tcp::acceptor acceptor(asio::make_strand(context), {tcp::v4(), port});
  std::printf("echo port %u\n", acceptor.local_endpoint().port());
  // Flushed so a process reading stdout through a pipe sees the port at once.
  std::fflush(stdout);
  accept(acceptor, context);
  asio::signal_set signals(context, SIGINT, SIGTERM);
  // stop makes run return in every pool thread, which ends the joins below.
  signals.async_wait([&](auto, int) { context.stop(); });
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) pool.emplace_back([&] { context.run(); });
  for (auto& thread : pool) thread.join();
  return 0;
}
