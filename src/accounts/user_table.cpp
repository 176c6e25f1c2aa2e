/*
 * Reads and writes users.ini as lines of nine "$"-terminated fields, whose file order differs from
 * the column order only in the first two, and looks up logins. Plaintext passwords are compared by
 * keyed digest. Hashed ones are checked with Argon2id and, on success, cached in verified_ by hash
 * text; masClear empties this cache along with the rows. Each load or save tells the plaintext
 * listener when unconverted passwords remain.
 */
#include "accounts/user_table.h"

#include <algorithm>

#include "accounts/roles.h"
#include "common/file_io.h"

namespace tervala {
namespace {

constexpr char kTerminator = '$';
constexpr size_t kColumns = 9;
// File field k (1-based) goes to column kFieldColumn[k - 1].
constexpr std::array<size_t, kColumns> kFieldColumn = {1, 0, 2, 3, 4, 5, 6, 7, 8};

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  // Only text followed by a "$" becomes a field: "a$b$c" gives "a" and "b", and a line without "$"
  // gives none, so appendRow skips it.
  for (size_t pos = line.find(kTerminator); pos != std::string::npos;
       pos = line.find(kTerminator, start)) {
    fields.push_back(line.substr(start, pos - start));
    start = pos + 1;
  }
  return fields;
}

bool appendRow(TMasLogIn& table, const std::string& line) {
  auto fields = splitFields(line);
  if (fields.empty()) return false;
  // Extra fields exist only in hand-edited files; they are dropped.
  fields.resize(std::min(fields.size(), kColumns));
  TMassLogIn row;
  for (size_t k = 0; k < fields.size(); ++k) row.MLlogIn[kFieldColumn[k]] = std::move(fields[k]);
  // Column 0 comes from file field 2, so it exists only with two or more fields; any value but "1"
  // becomes "0".
  if (fields.size() >= 2) {
    const char active = row.MLlogIn[0] == "1" ? '1' : '0';
    row.MLlogIn[0].assign(1, active);
  }
  table.MLlogIn.push_back(std::move(row));
  return true;
}

}  // namespace

void UserTable::masClear(const std::string& tip) {
  if (tip != "MasLogIn") return;
  MasLogIn.MLlogIn.clear();
  verified_.clear();
}

void UserTable::LoadUser(const std::filesystem::path& adr) {
  for (const auto& line : untilEmptyLine(readLines(adr / kFileName))) appendRow(MasLogIn, line);
  announcePlaintext();
}

void UserTable::SaveUser(const std::filesystem::path& adr) const {
  std::string bytes;
  for (const auto& row : MasLogIn.MLlogIn) {
    // Walking kFieldColumn writes column 1 first and column 0 second, the same mapping the load
    // uses, so a load followed by a save keeps the file layout.
    for (size_t column : kFieldColumn) {
      bytes += row.MLlogIn[column];
      bytes += kTerminator;
    }
    bytes += "\r\n";
  }
  writeFileAtomic(adr / kFileName, bytes);
  announcePlaintext();
}

int32_t UserTable::PoiskUser(const std::string& login, const std::string& pas,
                             const std::string& rol0, std::unique_lock<std::mutex>* held) {
  const std::string role = roleName(rol0);
  const PasswordDigest digest = passwordDigest(pas);
  std::vector<std::string> refused;  // hashes this password failed against
  for (;;) {
    std::string pending;
    for (int32_t i = 0; i < MasLogIn.Count(); ++i) {
      const auto& columns = MasLogIn.MLlogIn[i].MLlogIn;
      if (columns[4] != login || columns[3] != role || columns[0] != "1") continue;
      const std::string& stored = columns[5];
      if (!isHashedPassword(stored)) {
        if (sameDigest(passwordDigest(stored), digest)) return i;
        continue;
      }
      if (remembered(stored, digest)) return i;
      // A hash already refused for this password is skipped, so each distinct hash costs at most
      // one Argon2id run per call.
      if (std::find(refused.begin(), refused.end(), stored) != refused.end()) continue;
      pending = stored;
      break;
    }
    if (pending.empty()) return -1;
    // With held given, other threads may change the table here; pending is a copy, so no row
    // reference is used across the unlock.
    if (held) held->unlock();
    const bool verified = verifyHashedPassword(pending, pas);
    if (held) held->lock();
    // The table may have changed meanwhile: record the outcome and scan again.
    if (verified) {
      // On the next scan, remembered finds this entry, so the matching row returns without another
      // Argon2id run.
      verified_[pending] = digest;
    } else {
      refused.push_back(std::move(pending));
    }
  }
}

void UserTable::rememberVerified(const std::string& stored, const std::string& password) {
  verified_[stored] = passwordDigest(password);
}

bool UserTable::remembered(const std::string& stored, const PasswordDigest& digest) const {
  const auto it = verified_.find(stored);
  return it != verified_.end() && sameDigest(it->second, digest);
}

bool UserTable::hasPlaintextPasswords() const {
  return std::any_of(MasLogIn.MLlogIn.begin(), MasLogIn.MLlogIn.end(),
                     [](const TMassLogIn& row) { return !isHashedPassword(row.MLlogIn[5]); });
}

void UserTable::announcePlaintext() const {
  if (plaintextListener_ && hasPlaintextPasswords()) plaintextListener_();
}

}  // namespace tervala
