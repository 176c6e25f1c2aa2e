/*
 * Checks the password hashing helpers: the stored form must fit a '$'-separated, CRLF-ended
 * users.ini field, verify only the exact password, and never be mistaken for something an
 * administrator typed.
 */
#include "accounts/password_hash.h"

#include <gtest/gtest.h>

namespace tervala {
namespace {

TEST(PasswordHashTest, StoredFormFitsTheFileAndVerifies) {
  const std::string stored = hashPassword("Secret_1-x");
  EXPECT_TRUE(stored.starts_with(kHashedPrefix));
  // '$' separates users.ini fields and CR/LF end its lines, so either character inside the hash
  // would split the row.
  EXPECT_EQ(stored.find('$'), std::string::npos);
  EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
  EXPECT_TRUE(verifyHashedPassword(stored, "Secret_1-x"));
  EXPECT_FALSE(verifyHashedPassword(stored, "secret_1-x"));
  EXPECT_NE(hashPassword("Secret_1-x"), stored) << "each hash has its own salt";
}

TEST(PasswordHashTest, TypedPasswordsAreNeverTakenForHashes) {
  for (const std::string typed : {"", "argon2id", "Argon2id_v19", "-argon2id-", "A-Z_09"}) {
    EXPECT_FALSE(isHashedPassword(typed)) << typed;
  }
}

TEST(PasswordHashTest, MalformedHashNeverVerifies) {
  EXPECT_FALSE(verifyHashedPassword("*argon2id*broken", ""));
  EXPECT_FALSE(verifyHashedPassword("plain", "plain"));
}

TEST(PasswordHashTest, DigestsCompareByContent) {
  EXPECT_TRUE(sameDigest(passwordDigest("abc"), passwordDigest("abc")));
  EXPECT_FALSE(sameDigest(passwordDigest("abc"), passwordDigest("abd")));
  // An empty string and a single NUL byte give different digests, so embedded NULs count.
  EXPECT_FALSE(sameDigest(passwordDigest(""), passwordDigest(std::string(1, '\0'))));
}

}  // namespace
}  // namespace tervala
