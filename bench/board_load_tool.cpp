// "newsS" under load: an in-process server on a loopback port and N client
// connections, each sending "newsS" followed by "newsV" on the same
// connection; the "newsV1" reply marks both done. Prints pairs per second,
// latency percentiles and the share of wall time spent inside fsync (this
// program interposes fsync to time it; --no-fsync skips the real call).
//
//   board_load_tool [--connections 16] [--pairs 50] [--seed 0] [--data-dir DIR] [--no-fsync]
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/fields.h"
#include "common/file_io.h"
#include "common/log.h"
#include "common/server_state.h"
#include "content/board_store.h"
#include "protocol/command_table.h"
#include "protocol/network_pool.h"
#include "protocol/tcp_service.h"

namespace {

using Steady = std::chrono::steady_clock;
// Total nanoseconds spent inside the real fsync, summed over every thread that called it; atomic
// because server threads and client threads can call fsync at the same time.
std::atomic<int64_t> fsyncNanos{0};
std::atomic<int64_t> fsyncCalls{0};
// Set by --no-fsync during parsing, before the server starts; when true the interposer neither
// calls the real fsync nor counts anything.
std::atomic<bool> skipFsync{false};

}  // namespace

// Every fsync of the program comes here: timed, and skipped on request.
extern "C" int fsync(int fd) {
  using Real = int (*)(int);
  // RTLD_NEXT finds the next fsync in symbol lookup order, the C library's, which this definition
  // hides; the function-local static does the lookup once, on the first call that reaches it.
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
  // A skipped call reports success and adds nothing, so the report then shows zero calls and zero
  // seconds.
  if (skipFsync) return 0;
  const auto start = Steady::now();
  const int result = real(fd);
  // Time is added whether or not the real call failed; its result is passed back unchanged.
  fsyncNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - start).count();
  ++fsyncCalls;
  return result;
}

namespace {

using namespace tervala;

// Defaults: 16 connections, 50 pairs each, no seeded records; an empty dataDir means the system
// temporary directory.
struct Options {
  int connections = 16;
  int pairs = 50;
  int seed = 0;
  std::filesystem::path dataDir;
};

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances i so the loop skips the value; a flag given last gets an empty string, which
    // std::stoi rejects by throwing.
    const auto value = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (arg == "--connections") options.connections = std::stoi(value());
    else if (arg == "--pairs") options.pairs = std::stoi(value());
    else if (arg == "--seed") options.seed = std::stoi(value());
    else if (arg == "--data-dir") options.dataDir = value();
    else if (arg == "--no-fsync") skipFsync = true;
    else {
      std::fprintf(stderr, "unknown option %s\n", arg.c_str());
      std::exit(2);
    }
  }
  return options;
}

// A failed connect ends the whole process with status 1 instead of counting as a failed
// connection.
int connectTo(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::perror("connect");
    std::exit(1);
  }
  return fd;
}

// send may take only part of the bytes, so it loops; MSG_NOSIGNAL turns a closed peer into an
// error return instead of SIGPIPE.
bool sendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads exactly count bytes and succeeds only if they are "newsV1"; a close or error before count
// bytes arrive returns false.
bool readExactly(int fd, size_t count) {
  std::string buffer(count, '\0');
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::recv(fd, buffer.data() + done, count - done, 0);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return buffer == "newsV1";
}

// Writes records lines, each of eight fields every one followed by simv and ended by CRLF; with
// records 0 the file is created empty.
void seedStore(const std::filesystem::path& adr, int records) {
  std::string content;
  for (int i = 0; i < records; ++i) {
    for (const std::string& field : {std::string("01.12.2026"), std::string("8:00:00"), StrToHex("seed"), StrToHex("pw"),
                                     std::string("Seed Author"), std::string("Teacher"),
                                     "Seeded announcement " + std::to_string(i), std::string("#ff008000")}) {
      content += field + simv;
    }
    content += "\r\n";
  }
  // Replaces any existing file; the temporary stream is flushed and closed at the end of this
  // statement.
  std::ofstream(adr / "news" / "data.ini", std::ios::binary) << content;
}

// Takes the values by copy so that sorting leaves the caller's vector alone; the index is
// floor(p*n) capped at n-1, so with n=800, p=0.9 gives index 720 and p=1.0 gives 799, the maximum.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  const auto base = options.dataDir.empty() ? std::filesystem::temp_directory_path() : options.dataDir;
  // Named by process id so concurrent runs get separate folders; it is removed before the report
  // is printed.
  const auto adr = base / ("tervala-load-" + std::to_string(::getpid()));
  for (const char* folder : {"news", "zametki", "raspisanie", "menu"}) std::filesystem::create_directories(adr / folder);
  // One account whose login tom and password pw3 are the ones the request lines below send.
  std::ofstream(adr / "users.ini", std::ios::binary)
      << utf8ToCp1251("Петрова Анна$1$$Учитель$tom$pw3$Да$Да$Да$\r\n");
  seedStore(adr, options.seed);

  SystemClock clock;
  Log log(clock);
  ServerState state(adr, clock, log);
  state.users.LoadUser(adr);
  state.cl = 0;
  const CommandTable commands = makeCommandTable();
  NetworkPool pool;
  TcpService service(state, commands, pool.context());
  pool.start();
  // Port 0 asks for any free port; the returned port is the one every client connects to.
  const uint16_t port = service.start(0);

  // Each send carries both request lines; the client then waits for the six-byte reply before
  // timing the pair.
  const std::string pair = "newsSUhittom" + std::string(1, simv) + "pw3" + simv + simv +
                           "Load test announcement with a line of text" + simv + "\nnewsVUhittom;pw3;\n";
  // One latency vector per client, so threads push without a lock; they are merged only after
  // every thread is joined.
  std::vector<std::vector<double>> latencies(options.connections);
  std::atomic<int> failures{0};
  const auto start = Steady::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < options.connections; ++c) {
    clients.emplace_back([&, c] {
      const int fd = connectTo(port);
      for (int i = 0; i < options.pairs; ++i) {
        const auto sent = Steady::now();
        // On the first failure the connection gives up its remaining pairs and counts once.
        if (!sendAll(fd, pair) || !readExactly(fd, 6)) {
          ++failures;
          break;
        }
        latencies[c].push_back(std::chrono::duration<double, std::milli>(Steady::now() - sent).count());
      }
      ::close(fd);
    });
  }
  for (auto& t : clients) t.join();
  // Wall time covers connecting and all pairs of all clients, measured after the last join.
  const double seconds = std::chrono::duration<double>(Steady::now() - start).count();

  service.stop();
  pool.stop();
  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  // Counted before the folder is removed; the report prints the seed count next to it.
  const auto records = tervala::untilEmptyLine(tervala::readLines(adr / "news" / "data.ini")).size();
  std::filesystem::remove_all(adr);

  // fsync time is a sum over threads, so with concurrent calls the share of wall time can exceed
  // 100 %.
  const double fsyncSeconds = static_cast<double>(fsyncNanos.load()) / 1e9;
  std::printf("data folder        %s%s\n", base.c_str(), skipFsync ? " (fsync skipped)" : "");
  std::printf("connections        %d, %d pairs each, store %d -> %zu records\n", options.connections, options.pairs,
              options.seed, records);
  std::printf("pairs done         %zu in %.2f s (%d failed connections)\n", all.size(), seconds, failures.load());
  // Only completed pairs count; pairs lost to a failed connection are left out.
  std::printf("pairs per second   %.1f\n", static_cast<double>(all.size()) / seconds);
  std::printf("latency ms         p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", percentile(all, 0.5), percentile(all, 0.9),
              percentile(all, 0.99), percentile(all, 1.0));
  std::printf("fsync              %lld calls, %.2f s, %.1f %% of wall time\n", static_cast<long long>(fsyncCalls.load()),
              fsyncSeconds, 100.0 * fsyncSeconds / seconds);
  // Status 1 if any connection failed.
  return failures.load() == 0 ? 0 : 1;
}
