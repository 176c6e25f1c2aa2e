#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tervala {

// Single characters between Unicode and windows-1251, for the calendar, which
// keeps Unicode characters and writes windows-1251 files.

// The windows-1251 byte of the character, if it has one.
std::optional<char> cp1251Byte(char32_t code);
char32_t fromCp1251Byte(unsigned char byte);
// Every character converted, "?" for one without a windows-1251 form.
std::string toCp1251(const std::u32string& text);

}  // namespace tervala
