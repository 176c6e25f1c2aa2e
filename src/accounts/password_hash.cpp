/*
 * Wraps libsodium for two kinds of password check. One is the slow, salted Argon2id hash in its
 * stored form, where each "$" of the library's text is written as "*" and turned back before
 * verifying. The other is a fast BLAKE2b digest under a per-process random key, compared in
 * constant time.
 */
#include "accounts/password_hash.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace tervala {
namespace {

void ensureSodium() {
  // A function-local static, so sodium_init runs once per process even with several threads; a
  // failure is kept, and every later call throws again.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

// The key lives only in memory, so digests from one run never match those of the next, and a
// restart empties any cache built from them.
const std::array<unsigned char, crypto_generichash_KEYBYTES>& digestKey() {
  static const auto key = [] {
    ensureSodium();
    std::array<unsigned char, crypto_generichash_KEYBYTES> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
  }();
  return key;
}

}  // namespace

std::string hashPassword(const std::string& password) {
  ensureSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("Not enough memory to hash a password");
  }
  std::string stored = out;
  std::replace(stored.begin(), stored.end(), '$', '*');
  return stored;
}

bool isHashedPassword(const std::string& field) { return field.starts_with(kHashedPrefix); }

bool verifyHashedPassword(const std::string& stored, const std::string& password) {
  ensureSodium();
  // crypto_pwhash_STRBYTES counts the closing NUL, so a field of that length or more cannot be a
  // hash text libsodium wrote and is refused before verifying.
  if (!isHashedPassword(stored) || stored.size() >= crypto_pwhash_STRBYTES) return false;
  std::string hash = stored;
  std::replace(hash.begin(), hash.end(), '*', '$');
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

PasswordDigest passwordDigest(const std::string& password) {
  const auto& key = digestKey();
  PasswordDigest digest{};
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(password.data()),
                     password.size(), key.data(), key.size());
  return digest;
}

bool sameDigest(const PasswordDigest& a, const PasswordDigest& b) {
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace tervala
