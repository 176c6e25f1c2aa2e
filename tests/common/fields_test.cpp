/*
 * Checks cutField, which returns the text before the first separator and leaves only what follows
 * it in the work string; with no separator it returns empty and leaves the string as it was.
 */
#include "common/fields.h"

#include <gtest/gtest.h>

namespace tervala {
namespace {

TEST(CutField, FollowsTheOneRule) {
  struct Case {
    std::string work;
    char separator;
    std::string field;
    std::string rest;
  };
  const Case cases[] = {
      {"log;pas;", ';', "log", "pas;"},
      {";pas;", ';', "", "pas;"},
      {"nosep", ';', "", "nosep"},
      {"", ';', "", ""},
      {"a\x0b" "b", simv, "a", "b"},
      {"a;", ';', "a", ""},
  };
  for (const auto& c : cases) {
    std::string work = c.work;
    EXPECT_EQ(cutField(work, c.separator), c.field) << c.work;
    EXPECT_EQ(work, c.rest) << c.work;
  }
}

TEST(CutField, RepeatedCutsWalkThePayload) {
  std::string work = "login;password;";
  EXPECT_EQ(cutField(work, ';'), "login");
  EXPECT_EQ(cutField(work, ';'), "password");
  // With no separator left, the last cut returns empty.
  EXPECT_EQ(cutField(work, ';'), "");
  EXPECT_EQ(work, "");
}

}  // namespace
}  // namespace tervala
