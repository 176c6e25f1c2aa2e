// Drives an HTTP server with N keep-alive connections for a while and prints
// requests per second and latency percentiles.
//   http_load_tool PORT TARGET [USER PASSWORD] [--connections N] [--seconds S] [--threads T]
// Every reply must be status 200; anything else is counted as an error.
#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/core/detail/base64.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Steady = std::chrono::steady_clock;

namespace {

// Shared by all connections: errors and bytes are atomic because handlers run on several threads;
// latencies are merged under the mutex once per connection.
struct Totals {
  std::mutex mutex;
  std::vector<double> latenciesUs;
  std::atomic<long> errors{0};
  std::atomic<long> bytes{0};
};

// One keep-alive connection sending the same request again after each reply until the deadline;
// handlers keep it alive, and once it stops on the deadline or an error the last reference goes
// and the destructor merges its latencies.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(net::io_context& context, const tcp::endpoint& endpoint,
             const http::request<http::empty_body>& request, Steady::time_point until,
             Totals& totals)
      : stream_(context), endpoint_(endpoint), request_(request), until_(until), totals_(totals) {}

  void start() {
    stream_.async_connect(endpoint_, [self = shared_from_this()](beast::error_code error) {
      if (error) {
        ++self->totals_.errors;
        return;
      }
      self->send();
    });
  }

  // Merging here keeps the request loop lock-free; every connection is gone before run returns, so
  // main sees all latencies after the joins.
  ~Connection() {
    std::lock_guard lock(totals_.mutex);
    totals_.latenciesUs.insert(totals_.latenciesUs.end(), latencies_.begin(), latencies_.end());
  }

 private:
  void send() {
    // The deadline is checked only before sending, so a request in flight at the deadline still
    // completes and is counted.
    if (Steady::now() >= until_) return;
    sent_ = Steady::now();
    http::async_write(stream_, request_, [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) {
        ++self->totals_.errors;
        return;
      }
      self->receive();
    });
  }

  void receive() {
    // A fresh message for each reply so nothing from the previous response is kept.
    response_ = {};
    // buffer_ lives across reads because it can hold bytes received after the previous response.
    http::async_read(stream_, buffer_, response_,
                     [self = shared_from_this()](beast::error_code error, size_t) {
                       if (error) {
                         ++self->totals_.errors;
                         return;
                       }
                       // Latency is recorded for every reply, including non-200 ones that are also
                       // counted as errors just below.
                       self->latencies_.push_back(
                           std::chrono::duration<double, std::micro>(Steady::now() - self->sent_).count());
                       if (self->response_.result() != http::status::ok) ++self->totals_.errors;
                       // Only body bytes are counted, not headers.
                       self->totals_.bytes += static_cast<long>(self->response_.body().size());
                       self->send();
                     });
  }

  beast::tcp_stream stream_;
  tcp::endpoint endpoint_;
  // A reference to the single request in main, shared by every connection; main outlives them all
  // because it joins the pool first.
  const http::request<http::empty_body>& request_;
  Steady::time_point until_;
  Totals& totals_;
  beast::flat_buffer buffer_;
  http::response<http::string_body> response_;
  Steady::time_point sent_;
  std::vector<double> latencies_;
};

// Expects sorted input and p in percent; index floor(p/100*n) capped at n-1, so n=1000, p=99 gives
// index 990.
double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p / 100.0 * sorted.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  int connections = 64, seconds = 10, threads = 2;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Flags may appear anywhere; a flag given last without a value falls through to positional.
    if (arg == "--connections" && i + 1 < argc) connections = std::atoi(argv[++i]);
    else if (arg == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
    else if (arg == "--threads" && i + 1 < argc) threads = std::atoi(argv[++i]);
    else positional.push_back(arg);
  }
  // Either PORT TARGET, or PORT TARGET USER PASSWORD.
  if (positional.size() != 2 && positional.size() != 4) {
    std::fprintf(stderr,
                 "usage: http_load_tool PORT TARGET [USER PASSWORD] [--connections N] "
                 "[--seconds S] [--threads T]\n");
    return 2;
  }
  const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"),
                               static_cast<unsigned short>(std::atoi(positional[0].c_str())));
  // 11 is HTTP/1.1.
  http::request<http::empty_body> request(http::verb::get, positional[1], 11);
  request.set(http::field::host, "127.0.0.1");
  request.keep_alive(true);
  if (positional.size() == 4) {
    const std::string plain = positional[2] + ":" + positional[3];
    std::string encoded(beast::detail::base64::encoded_size(plain.size()), '\0');
    // The buffer is sized by encoded_size, then cut to the length encode reports.
    encoded.resize(beast::detail::base64::encode(encoded.data(), plain.data(), plain.size()));
    request.set(http::field::authorization, "Basic " + encoded);
  }
  // Sets the length header for the empty body, so keep-alive replies and requests stay framed.
  request.prepare_payload();

  Totals totals;
  net::io_context context;
  const auto begin = Steady::now();
  const auto until = begin + std::chrono::seconds(seconds);
  for (int i = 0; i < connections; ++i)
    std::make_shared<Connection>(context, endpoint, request, until, totals)->start();
  std::vector<std::thread> pool;
  // run returns once no work is left, that is when every connection has stopped on the deadline or
  // an error.
  for (int i = 0; i < threads; ++i) pool.emplace_back([&] { context.run(); });
  for (auto& t : pool) t.join();
  const double elapsed = std::chrono::duration<double>(Steady::now() - begin).count();

  auto& lat = totals.latenciesUs;
  std::sort(lat.begin(), lat.end());
  // Requests per second counts every completed reply, including non-200 ones.
  std::printf("requests %zu in %.2f s: %.0f requests/s, %.1f MB/s, errors %ld\n", lat.size(), elapsed,
              lat.size() / elapsed, totals.bytes / elapsed / 1e6, totals.errors.load());
  std::printf("latency us: p50 %.0f  p90 %.0f  p99 %.0f  max %.0f\n", percentile(lat, 50),
              percentile(lat, 90), percentile(lat, 99), lat.empty() ? 0.0 : lat.back());
  // Status 1 if any connect, write, read or non-200 reply failed.
  return totals.errors > 0 ? 1 : 0;
}
