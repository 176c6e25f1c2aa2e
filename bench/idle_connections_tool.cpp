// Opens COUNT connections to 127.0.0.1:PORT and holds them, idle, for SECONDS.
//   idle_connections_tool PORT COUNT SECONDS
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: idle_connections_tool PORT COUNT SECONDS\n");
    return 2;
  }
  const auto port = static_cast<uint16_t>(std::atoi(argv[1]));
  const int count = std::atoi(argv[2]);
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  // Raises the soft open-file limit to the hard limit, so COUNT can exceed the default soft cap.
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);

  std::vector<int> sockets;
  for (int i = 0; i < count; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The first failure stops opening; the connections made so far are still held for SECONDS.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      std::fprintf(stderr, "connection %d failed\n", i);
      break;
    }
    sockets.push_back(fd);
  }
  std::printf("open %zu\n", sockets.size());
  // Flushed so a process reading a pipe learns the count as soon as holding starts.
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::seconds(std::atoi(argv[3])));
  // Idle until the sleep ends, then all closed together.
  for (int fd : sockets) ::close(fd);
  return 0;
}
