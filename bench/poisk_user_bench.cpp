// PoiskUser over a table of 2000 accounts. All rows share one Argon2id hash
// (hashing 2000 distinct ones would take minutes); a lookup compares logins
// first, so only the matching row's password is ever checked.
#include <benchmark/benchmark.h>

#include "accounts/password_hash.h"
#include "accounts/user_table.h"
#include "common/cp1251.h"

namespace {

using namespace tervala;
using namespace tervala::literals;

constexpr int kRows = 2000;

UserTable makeTable(bool hashed) {
  static const std::string stored = hashPassword("pass");
  UserTable users;
  const std::string pupil = "Ученик"_cp;
  for (int i = 0; i < kRows; ++i) {
    users.MasLogIn.MLlogIn.push_back(
        {{"1", "Pupil", "5A", pupil, "user" + std::to_string(i), hashed ? stored : "pass", "", "", ""}});
  }
  return users;
}

void lookup(benchmark::State& state, bool hashed, const std::string& login, const std::string& pas,
            int32_t expected) {
  UserTable users = makeTable(hashed);
  users.PoiskUser(login, "pass", "Uche");  // the first check runs Argon2id once
  for (auto _ : state) {
    const int32_t row = users.PoiskUser(login, pas, "Uche");
    if (row != expected) state.SkipWithError("unexpected lookup result");
    benchmark::DoNotOptimize(row);
  }
}

void BM_PoiskUser_HashedRememberedFirstRow(benchmark::State& state) { lookup(state, true, "user0", "pass", 0); }
void BM_PoiskUser_HashedRememberedLastRow(benchmark::State& state) {
  lookup(state, true, "user1999", "pass", kRows - 1);
}
void BM_PoiskUser_UnknownLogin(benchmark::State& state) { lookup(state, true, "nobody", "pass", -1); }
void BM_PoiskUser_PlaintextLastRow(benchmark::State& state) {
  lookup(state, false, "user1999", "pass", kRows - 1);
}
// A wrong password is never remembered: every attempt pays for Argon2id.
void BM_PoiskUser_HashedWrongPassword(benchmark::State& state) {
  lookup(state, true, "user1999", "wrong", -1);
}

}  // namespace

BENCHMARK(BM_PoiskUser_HashedRememberedFirstRow);
BENCHMARK(BM_PoiskUser_HashedRememberedLastRow);
BENCHMARK(BM_PoiskUser_UnknownLogin);
BENCHMARK(BM_PoiskUser_PlaintextLastRow);
BENCHMARK(BM_PoiskUser_HashedWrongPassword)->Iterations(5)->Unit(benchmark::kMillisecond);
