#include "common/cp1251.h"

#include <gtest/gtest.h>

namespace tervala {
namespace {

using namespace literals;

TEST(Cp1251, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(all)), all);
}

TEST(Cp1251, ConvertsKnownCharacters) {
  struct Case {
    std::string utf8;
    std::string cp1251;
  };
  const Case cases[] = {
      {"abc", "abc"},
      {"А", "\xC0"},
      {"я", "\xFF"},
      {"Ё", "\xA8"},
      {"ё", "\xB8"},
      {"№", "\xB9"},
      {"€", "\x88"},
      {"—", "\x97"},
      {"中", "?"},         // no windows-1251 form
      {"é", "?"},          // Latin-1 letter missing from the Cyrillic page
      {"😀", "?"},         // four-byte sequence
      {"\xFF", "?"},       // malformed byte
      {"\xD0", "?"},       // truncated sequence
      {"\xD0x", "?x"},     // bad continuation keeps the next byte
      {"\xC0\x80", "?"},   // overlong form of NUL
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
  }
}

TEST(Cp1251, LiteralGivesCodePageBytes) {
  EXPECT_EQ("Пуск"_cp, "\xCF\xF3\xF1\xEA");
  EXPECT_EQ(cp1251ToUtf8("\xCF\xF3\xF1\xEA"), "Пуск");
}

}  // namespace
}  // namespace tervala
