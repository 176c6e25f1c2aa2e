#pragma once
#include <string>
#include <string_view>

namespace tervala {

// The core keeps every text as windows-1251 bytes; these convert at the edges.
// A character with no windows-1251 form, or a malformed UTF-8 byte, becomes "?".
std::string utf8ToCp1251(std::string_view utf8);
std::string cp1251ToUtf8(std::string_view cp1251);

}  // namespace tervala

namespace tervala::literals {

// Source files are UTF-8; `"Пуск"_cp` gives the windows-1251 bytes the core works with.
inline std::string operator""_cp(const char* text, std::size_t size) {
  return utf8ToCp1251(std::string_view(text, size));
}

}  // namespace tervala::literals
