#pragma once
#include <array>
#include <string>

namespace tervala {

// Passwords in users.ini are stored as Argon2id hashes. libsodium's hash text
// uses "$", the file's field terminator, so the stored form writes "*" in its
// place; it starts with "*argon2id*", which a typed password (A-Z, a-z, 0-9,
// "_", "-") can never do.
inline constexpr char kHashedPrefix[] = "*argon2id*";

// A fresh salted hash of `password` in the stored form. Slow (tens of
// milliseconds and 64 MiB): never call it while holding the server-wide lock.
std::string hashPassword(const std::string& password);
bool isHashedPassword(const std::string& field);
// Checks `password` against a stored hash; slow like hashPassword.
bool verifyHashedPassword(const std::string& stored, const std::string& password);

// A keyed fast digest under a key drawn at random once per process, for
// remembering verified passwords and comparing in constant time.
using PasswordDigest = std::array<unsigned char, 32>;
PasswordDigest passwordDigest(const std::string& password);
bool sameDigest(const PasswordDigest& a, const PasswordDigest& b);

}  // namespace tervala
