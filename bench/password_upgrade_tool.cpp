// Measures the background conversion of a users.ini full of plaintext
// passwords: how long loading takes, how long the whole conversion takes, and
// how long a request waits for the server-wide lock meanwhile.
//   password_upgrade_tool [ROWS=2000] [PLAINTEXT=ROWS]
// With PLAINTEXT < ROWS the other rows start hashed (one shared hash), so a
// short run still saves a full-size users.ini after every batch.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "accounts/password_hash.h"
#include "accounts/password_upgrader.h"
#include "common/clock.h"
#include "common/cp1251.h"
#include "common/server_state.h"

using namespace tervala;
using namespace tervala::literals;
using Steady = std::chrono::steady_clock;

static double ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int plaintext = argc > 2 ? std::atoi(argv[2]) : rows;
  const std::string shared = hashPassword("pass");
  const auto folder = std::filesystem::temp_directory_path() / ("tervala-upgrade-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(folder / "users.ini", std::ios::binary);
    for (int i = 0; i < rows; ++i) {
      out << "Pupil " << i << "$1$5A$" << "Ученик"_cp << "$user" << i << "$" << (i >= rows - plaintext ? "pass" + std::to_string(i) : shared) << "$"
          << "Да"_cp << "$" << "Нет"_cp << "$" << "Да"_cp << "$\r\n";
    }
  }
  SystemClock clock;
  Log log(clock);
  ServerState state(folder, clock, log);
  PasswordUpgrader upgrader(state);

  const auto loadStart = Steady::now();
  {
    std::lock_guard guard(state.mutex);
    state.users.LoadUser(folder);
  }
  upgrader.start();
  const auto started = Steady::now();
  std::printf("rows %d: LoadUser + converter start %.2f ms\n", rows, ms(started - loadStart));

  // A stand-in for requests: take the lock, look the last account up, let go.
  std::atomic<bool> done{false};
  std::vector<double> waits;
  std::thread prober([&] {
    const std::string login = "user" + std::to_string(rows - 1);
    const std::string pas = plaintext > 0 ? "pass" + std::to_string(rows - 1) : "pass";
    while (!done) {
      const auto before = Steady::now();
      std::unique_lock lock(state.mutex);
      waits.push_back(ms(Steady::now() - before));
      if (state.users.PoiskUser(login, pas, "Uche", &lock) < 0) std::puts("lookup failed!");
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  upgrader.waitIdle();
  const auto finished = Steady::now();
  done = true;
  prober.join();
  upgrader.stop();

  std::sort(waits.begin(), waits.end());
  const auto at = [&](double q) { return waits.empty() ? 0.0 : waits[static_cast<size_t>(q * (waits.size() - 1))]; };
  std::printf("conversion of %d plaintext rows among %d: %.1f s (%.1f ms per row)\n", plaintext, rows,
              ms(finished - started) / 1000, ms(finished - started) / std::max(plaintext, 1));
  std::printf("lock waits during conversion (%zu lookups): p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
              waits.size(), at(0.5), at(0.99), waits.empty() ? 0.0 : waits.back());
  std::filesystem::remove_all(folder);
  return 0;
}
