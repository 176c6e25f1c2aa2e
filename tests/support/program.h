#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tervala::testing {

// The built tervala-server (TERVALA_SERVER_BINARY) started as a child process
// with its stdout and stderr captured in files. The timeouts only keep a
// broken test from hanging.
class Program {
 public:
  static constexpr std::chrono::milliseconds kPatience{20000};

  // `env` entries are added to (or replace) the inherited environment.
  Program(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
          const std::filesystem::path& outputFolder,
          const std::filesystem::path& binary = TERVALA_SERVER_BINARY);
  ~Program();  // kills the child if it still runs
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Waits until stderr (or stdout) contains `text`; false on timeout or exit.
  bool waitForStderr(const std::string& text, std::chrono::milliseconds timeout = kPatience);
  bool waitForStdout(const std::string& text, std::chrono::milliseconds timeout = kPatience);
  void signal(int number);
  // The exit status (minus the signal number after a crash), or nullopt
  // when the program is still running at the end of the time.
  std::optional<int> waitExit(std::chrono::milliseconds timeout = kPatience);
  std::string stdoutText() const;
  std::string stderrText() const;

 private:
  bool waitFor(const std::filesystem::path& file, const std::string& text,
               std::chrono::milliseconds timeout);
  bool reap(bool block);

  pid_t pid_ = -1;
  std::optional<int> status_;
  std::filesystem::path out_;
  std::filesystem::path err_;
};

}  // namespace tervala::testing
