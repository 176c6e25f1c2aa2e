#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "accounts/password_hash.h"

namespace tervala {

// One account: nine text columns, windows-1251.
// 0 active ("1"/"0"), 1 full name, 2 class, 3 role name, 4 login,
// 5 password (stored form, see password_hash.h, or plaintext from an old file),
// 6 may view announcements, 7 may add announcements, 8 may add notes ("Да"/"Нет").
struct TMassLogIn {
  std::array<std::string, 9> MLlogIn;
};

struct TMasLogIn {
  std::vector<TMassLogIn> MLlogIn;
  int32_t Count() const { return static_cast<int32_t>(MLlogIn.size()); }
};

// The user table with its file users.ini. Everything here runs under the
// server-wide lock (ServerState::mutex); a row index is valid only while the
// lock is held.
class UserTable {
 public:
  static constexpr const char* kFileName = "users.ini";

  TMasLogIn MasLogIn;

  // Only "MasLogIn" is recognised: the table loses all rows.
  void masClear(const std::string& tip);
  // Appends the rows of `adr`/users.ini. Throws FileError.
  void LoadUser(const std::filesystem::path& adr);
  // Rewrites `adr`/users.ini from the table. Throws FileError. A plaintext
  // password in column 5 is written as it is and hashed moments later by the
  // PasswordUpgrader; to keep a newly typed password out of the file entirely,
  // put hashPassword(typed) into column 5 (computed without the lock).
  void SaveUser(const std::filesystem::path& adr) const;

  // The index of the first active row with this login, password and the role
  // of `rol0`, or -1. A hashed password is checked with Argon2id once; a
  // success is remembered as a keyed digest, so the next lookup is fast.
  // When `held` (the caller's hold on the server-wide lock) is given, the lock
  // is released while Argon2id runs and the table is scanned again afterwards;
  // the caller must not keep row references across the call.
  int32_t PoiskUser(const std::string& login, const std::string& pas, const std::string& rol0,
                    std::unique_lock<std::mutex>* held = nullptr);

  // Records that `password` verifies against the stored hash `stored`.
  void rememberVerified(const std::string& stored, const std::string& password);
  bool hasPlaintextPasswords() const;
  // Called (under the lock) when a load or save leaves plaintext passwords,
  // so the converter can pick them up. Must not take the server-wide lock.
  void setPlaintextListener(std::function<void()> listener) { plaintextListener_ = std::move(listener); }

 private:
  bool remembered(const std::string& stored, const PasswordDigest& digest) const;
  void announcePlaintext() const;

  std::unordered_map<std::string, PasswordDigest> verified_;
  std::function<void()> plaintextListener_;
};

}  // namespace tervala
