/*
 * Drives the conversion as a small state machine. wake() sets pending_ and clears idle_, and run()
 * sleeps until pending_ or stopping_. convertAll then takes the first plaintext row under the
 * server lock, hashes it with no lock held, and writes it back under the lock only if that row
 * still matches. idle_ is set only when a pass ends with nothing pending, which is what waitIdle
 * waits for.
 */
#include "accounts/password_upgrader.h"

#include <string>

#include "accounts/password_hash.h"
#include "common/file_io.h"
#include "common/server_state.h"

namespace tervala {

PasswordUpgrader::PasswordUpgrader(ServerState& state) : state_(state) {}

PasswordUpgrader::~PasswordUpgrader() { stop(); }

void PasswordUpgrader::start() {
  {
    std::lock_guard guard(state_.mutex);
    state_.users.setPlaintextListener([this] { wake(); });
  }
  // Set before the thread exists, so the first pass scans the table loaded before start without
  // waiting for a listener call.
  pending_ = true;
  thread_ = std::thread([this] { run(); });
}

void PasswordUpgrader::stop() {
  {
    std::lock_guard guard(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
    std::lock_guard guard(state_.mutex);
    // Cleared only after the join, so once stop returns the table no longer calls into this
    // object.
    state_.users.setPlaintextListener(nullptr);
  }
}

void PasswordUpgrader::waitIdle() {
  std::unique_lock guard(mutex_);
  changed_.wait(guard, [this] { return stopping_ || (idle_ && !pending_); });
}

void PasswordUpgrader::wake() {
  {
    std::lock_guard guard(mutex_);
    pending_ = true;
    idle_ = false;
  }
  changed_.notify_all();
}

void PasswordUpgrader::run() {
  size_t unsaved = 0;
  for (;;) {
    {
      std::unique_lock guard(mutex_);
      if (!pending_) {
        idle_ = true;
        changed_.notify_all();
      }
      changed_.wait(guard, [this] { return stopping_ || pending_; });
      if (stopping_) break;
      pending_ = false;
    }
    try {
      convertAll(unsaved);
    } catch (const std::exception& error) {
      // Out of memory for Argon2id: the rest waits for the next wake-up.
      state_.log.activity(std::string(": ") + error.what());
    }
    // Rows converted before an exception are still written out here.
    if (unsaved > 0) save(), unsaved = 0;
  }
}

void PasswordUpgrader::convertAll(size_t& unsaved) {
  Plain next;
  while (takeNext(next)) {
    // No lock is held here; the copy in next is what gets hashed.
    const std::string stored = hashPassword(next.password);
    apply(next, stored, unsaved);
    // A save announces the remaining plaintext through the listener, which calls wake; run
    // therefore makes one more pass after convertAll, finds nothing and goes idle.
    if (unsaved >= kRowsPerSave) save(), unsaved = 0;
    std::lock_guard guard(mutex_);
    if (stopping_) return;
  }
}

bool PasswordUpgrader::takeNext(Plain& next) {
  std::lock_guard guard(state_.mutex);
  for (const auto& row : state_.users.MasLogIn.MLlogIn) {
    if (!isHashedPassword(row.MLlogIn[5])) {
      next = {row.MLlogIn[4], row.MLlogIn[5]};
      return true;
    }
  }
  return false;
}

void PasswordUpgrader::apply(const Plain& plain, const std::string& stored, size_t& unsaved) {
  std::lock_guard guard(state_.mutex);
  // The row may have moved or changed while the hash was computed.
  for (auto& row : state_.users.MasLogIn.MLlogIn) {
    auto& columns = row.MLlogIn;
    if (columns[4] == plain.login && columns[5] == plain.password) {
      columns[5] = stored;
      // Remembers the old plaintext as verified against the new hash, so the next login with it
      // matches by digest instead of running Argon2id.
      state_.users.rememberVerified(stored, plain.password);
      ++unsaved;
      return;
    }
  }
}

void PasswordUpgrader::save() {
  std::lock_guard guard(state_.mutex);
  try {
    state_.users.SaveUser(state_.adr);
  } catch (const FileError& error) {
    state_.log.activity(std::string(": ") + error.what());
  }
}

}  // namespace tervala
