/*
 * Runs a program as a child process for end-to-end tests. Arguments and environment are built
 * before `fork`, and the child redirects stdout and stderr into files, then calls `execve`. `reap`
 * collects the exit status once and stores it in `status_`. `waitFor` polls an output file every
 * 20 ms until it holds the text, the child exits, or time runs out. `signal`, `waitExit` and the
 * destructor all check `status_`, so nothing is sent to a process that was already reaped. The
 * destructor kills and reaps a child that is still running.
 */
#include "support/program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "support/temp_dir.h"

extern char** environ;

namespace tervala::testing {

Program::Program(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                 const std::filesystem::path& outputFolder, const std::filesystem::path& binary)
    : out_(outputFolder / "stdout.txt"), err_(outputFolder / "stderr.txt") {
  // The binary path doubles as argv[0]; the test's arguments follow it.
  std::vector<std::string> argStrings = {binary.string()};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::map<std::string, std::string> merged;
  // The inherited environment goes into a map so `env` entries can replace keys; entries without
  // '=' are dropped.
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [key, value] : env) merged[key] = value;
  std::vector<std::string> envStrings;
  for (const auto& [key, value] : merged) envStrings.push_back(key + "=" + value);

  // The pointer arrays point into `argStrings` and `envStrings`, which stay alive until `execve`
  // in the child.
  std::vector<char*> argv, envp;
  for (auto& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // In the child, outputs are truncated so text from an earlier run in the same folder cannot
  // satisfy a wait. A failed `execve` ends with `_exit(127)`, which `reap` reports as status 127.
  if (pid_ == 0) {
    const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
}

Program::~Program() {
  // A set `status_` means the pid was already reaped and may belong to another process, so it is
  // not killed.
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    reap(true);
  }
}

bool Program::reap(bool block) {
  if (status_) return true;
  int raw = 0;
  // With WNOHANG, `waitpid` returns 0 while the child runs, which differs from `pid_` and yields
  // false.
  const pid_t done = ::waitpid(pid_, &raw, block ? 0 : WNOHANG);
  if (done != pid_) return false;
  // A death by signal shows as the negative signal number.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
  return true;
}

bool Program::waitFor(const std::filesystem::path& file, const std::string& text,
                      std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (std::filesystem::exists(file) && readBytes(file).find(text) != std::string::npos) return true;
    // After exit or timeout the file is checked once more, so text written just before the child
    // exited still counts.
    if (reap(false) || std::chrono::steady_clock::now() > deadline) {
      return std::filesystem::exists(file) && readBytes(file).find(text) != std::string::npos;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool Program::waitForStderr(const std::string& text, std::chrono::milliseconds timeout) {
  return waitFor(err_, text, timeout);
}

bool Program::waitForStdout(const std::string& text, std::chrono::milliseconds timeout) {
  return waitFor(out_, text, timeout);
}

void Program::signal(int number) {
  // No signal is sent after the status was collected.
  if (!status_) ::kill(pid_, number);
}

std::optional<int> Program::waitExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!reap(false)) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_;
}

// A missing output file gives an empty string instead of the exception `readBytes` would throw.
std::string Program::stdoutText() const { return std::filesystem::exists(out_) ? readBytes(out_) : ""; }
std::string Program::stderrText() const { return std::filesystem::exists(err_) ? readBytes(err_) : ""; }

}  // namespace tervala::testing
