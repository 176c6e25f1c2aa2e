/*
 * Converts between UTF-8 and windows-1251 by hand. toUnicode maps a byte to its code point,
 * reverseTable inverts that mapping once, and decodeOne and appendUtf8 handle the UTF-8 side.
 * utf8ToCp1251 walks the input one sequence at a time and emits one byte per decoded character,
 * while cp1251ToUtf8 expands each byte into its UTF-8 form.
 */
#include "common/cp1251.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace tervala {
namespace {

// Unicode code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
// 0x98 is unassigned and kept as U+0098 so that every byte round-trips.
constexpr std::array<char32_t, 64> kHighTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char32_t toUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xC0) return kHighTable[byte - 0x80];
  // The bytes 0xC0..0xFF map linearly; for example, 0xC1 gives U+0411.
  return 0x0410 + (byte - 0xC0);
}

const std::unordered_map<char32_t, char>& reverseTable() {
  // Built once on first use, through the thread-safe static initialization; emplace keeps the
  // first byte if two bytes ever share a code point.
  static const auto table = [] {
    std::unordered_map<char32_t, char> map;
    for (int byte = 0x80; byte <= 0xFF; ++byte) map.emplace(toUnicode(byte), static_cast<char>(byte));
    return map;
  }();
  return table;
}

char fromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  const auto& table = reverseTable();
  auto it = table.find(cp);
  return it == table.end() ? '?' : it->second;
}

// Decodes one UTF-8 sequence at `pos`; returns false (and consumes one byte)
// when the bytes there are not a well-formed sequence.
bool decodeOne(std::string_view in, size_t& pos, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(in[pos]);
  int extra = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    ++pos;
    return false;
  }
  // pos + extra is the index of the last continuation byte, so a sequence cut off by the end of
  // the input is rejected.
  if (pos + extra >= in.size()) {
    ++pos;
    return false;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(in[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return false;
    }
    // For D0 90, the lead 0xD0 gives extra 1 and cp 0x10; the continuation byte 0x90 then adds
    // 0x10, giving 0x410.
    cp = (cp << 6) | (next & 0x3F);
  }
  pos += extra + 1;
  // Overlong forms (below min), values past U+10FFFF and surrogates all fail here, even though the
  // whole sequence has been consumed.
  return cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    // Each well-formed sequence yields one output byte, so the output never exceeds the reserved
    // input size.
    out += decodeOne(utf8, pos, cp) ? fromUnicode(cp) : '?';
  }
  return out;
}

std::string cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  // Each byte expands to at most three UTF-8 bytes, so this reserve is only a size hint.
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) appendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace tervala
