// Load for a line protocol: N connections, each sending M request lines one
// after another and waiting for each reply. Replies carry no terminator, so the
// reply length is learnt from one probe request first.
//   line_load_tool PORT CONNECTIONS REQUESTS LINE
// Prints requests per second and the p50 / p99 latency.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

int connectTo(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("cannot connect to port " + std::to_string(port));
  }
  // Turns off Nagle so each request line is sent at once instead of waiting behind the previous
  // one.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

void sendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) throw std::runtime_error("send failed");
    done += static_cast<size_t>(n);
  }
}

// The bytes are discarded; only their count matters, and a close before count bytes throws.
void readExactly(int fd, size_t count) {
  char buffer[4096];
  while (count > 0) {
    const ssize_t n = ::recv(fd, buffer, std::min(count, sizeof buffer), 0);
    if (n <= 0) throw std::runtime_error("connection closed by the server");
    count -= static_cast<size_t>(n);
  }
}

// Everything that arrives until the line has been quiet for `quiet`.
std::string readQuiet(int fd, std::chrono::milliseconds quiet) {
  // Stops when poll waits quiet milliseconds with nothing arriving, or the peer closes; each
  // arrival restarts the wait, so the reply is taken as whole after 2 s of silence.
  std::string received;
  char buffer[4096];
  pollfd waiting{fd, POLLIN, 0};
  while (::poll(&waiting, 1, static_cast<int>(quiet.count())) > 0) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
  }
  return received;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: line_load_tool PORT CONNECTIONS REQUESTS LINE\n");
    return 2;
  }
  const auto port = static_cast<uint16_t>(std::atoi(argv[1]));
  const int connections = std::atoi(argv[2]);
  const int requests = std::atoi(argv[3]);
  // The newline is added here, so LINE is given without it.
  const std::string line = std::string(argv[4]) + "\n";

  const int probe = connectTo(port);
  sendAll(probe, line);
  // Every later reply is taken to be exactly as long as this one, since each client reads just
  // reply.size() bytes per request.
  const std::string reply = readQuiet(probe, std::chrono::milliseconds(2000));
  ::close(probe);
  if (reply.empty()) {
    std::fprintf(stderr, "no reply to the probe request\n");
    return 1;
  }

  std::vector<std::vector<double>> latencies(connections);
  std::vector<int> sockets;
  // All connections are open before any thread starts, so connect time stays outside the timing.
  for (int i = 0; i < connections; ++i) sockets.push_back(connectTo(port));
  // Counts every client thread plus main; main's arrival releases all at once and starts the
  // clock.
  std::barrier ready(connections + 1);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int c = 0; c < connections; ++c) {
    threads.emplace_back([&, c] {
      // Reserved before the barrier so growing the vector is not timed.
      latencies[c].reserve(requests);
      ready.arrive_and_wait();
      try {
        for (int r = 0; r < requests; ++r) {
          const auto start = Steady::now();
          sendAll(sockets[c], line);
          readExactly(sockets[c], reply.size());
          latencies[c].push_back(std::chrono::duration<double, std::micro>(Steady::now() - start).count());
        }
      } catch (const std::exception&) {
        ++failures;
      }
    });
  }
  ready.arrive_and_wait();
  const auto start = Steady::now();
  for (auto& thread : threads) thread.join();
  const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
  for (int fd : sockets) ::close(fd);

  std::vector<double> all;
  for (auto& each : latencies) all.insert(all.end(), each.begin(), each.end());
  std::sort(all.begin(), all.end());
  // Index floor(q*(n-1)) of the sorted latencies, so n=1000, q=0.99 gives index 989.
  const auto at = [&](double q) { return all.empty() ? 0.0 : all[static_cast<size_t>(q * (all.size() - 1))]; };
  // The rate counts completed requests over the wall time from the barrier to the last join.
  std::printf("connections %d, requests %zu, reply %zu bytes: %.0f requests/s, p50 %.1f us, p99 %.1f us%s\n",
              connections, all.size(), reply.size(), all.size() / seconds, at(0.5), at(0.99),
              failures ? " (some connections failed)" : "");
  return failures ? 1 : 0;
}
