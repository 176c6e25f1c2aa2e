/*
 * Converts single characters between Unicode code points and windows-1251 bytes by way of UTF-8
 * and the shared utf8ToCp1251 and cp1251ToUtf8 string converters. utf8Of encodes one code point so
 * those converters can be reused for a single character.
 */
#include "shell/code_points.h"

#include "common/cp1251.h"

namespace tervala {
namespace {

std::string utf8Of(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace

std::optional<char> cp1251Byte(char32_t code) {
  if (code < 0x80) return static_cast<char>(code);
  // Values above 0x10FFFF and surrogates have no UTF-8 form, so they are refused before encoding.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  const std::string byte = utf8ToCp1251(utf8Of(code));
  // A "?" result means the converter found no mapping; an ASCII "?" itself was already returned by
  // the first test.
  if (byte.size() != 1 || byte == "?") return std::nullopt;
  return byte[0];
}

char32_t fromCp1251Byte(unsigned char byte) {
  const std::string utf8 = cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return lead;
  // The lead byte keeps 4 bits for a three-byte sequence and 5 for a two-byte one: UTF-8 D0 90
  // gives (0x10<<6)|0x10 = 0x410.
  char32_t code = lead & (lead >= 0xE0 ? 0x0F : 0x1F);
  for (std::size_t i = 1; i < utf8.size(); ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  return code;
}

std::string toCp1251(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  // Each unmappable character becomes "?", so the output has exactly one byte per input character.
  for (char32_t code : text) out += cp1251Byte(code).value_or('?');
  return out;
}

}  // namespace tervala
