/*
 * Turns a calendar document into RTF text. It writes a fixed header that declares windows-1251 and
 * a single Arial font, then escapes each character. Bold, italic and underline control words go
 * out only where a character's style differs from the one before it. Each paragraph opens with its
 * own \pard carrying its alignment, and the paragraph index advances on every break, so
 * doc.alignment is asked once per paragraph, including the one after the last break.
 */
#include <cstdio>

#include "shell/calendar_rtf.h"
#include "shell/code_points.h"

namespace tervala {
namespace {

constexpr const char* kHeader =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\\uc1\r\n";

// Five bytes hold the backslash, the quote, two hex digits and the terminator; for example, byte
// 0xC0 becomes \'c0.
std::string hexByte(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\'%02x", byte);
  return text;
}

// \uN takes a signed 16-bit number; "?" is the one-character fallback.
std::string unicodeEscape(char32_t unit) {
  return "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(unit))) + "?";
}

std::string escapeChar(char32_t code) {
  switch (code) {
    case U'\\': return "\\\\";
    case U'{': return "\\{";
    case U'}': return "\\}";
    case U'\t': return "\\tab ";
  }
  // Printable ASCII passes through unchanged; the switch above has already escaped the RTF
  // specials and the tab.
  if (code >= 0x20 && code < 0x7F) return std::string(1, static_cast<char>(code));
  if (auto byte = cp1251Byte(code)) return hexByte(static_cast<unsigned char>(*byte));
  if (code > 0xFFFF) {
    const char32_t rest = code - 0x10000;
    return unicodeEscape(0xD800 + (rest >> 10)) + unicodeEscape(0xDC00 + (rest & 0x3FF));
  }
  return unicodeEscape(code);
}

// The control words that take the current style to `next`.
std::string styleChange(const CharStyle& current, const CharStyle& next) {
  std::string words;
  if (current.bold != next.bold) words += next.bold ? "\\b" : "\\b0";
  if (current.italic != next.italic) words += next.italic ? "\\i" : "\\i0";
  if (current.underline != next.underline) words += next.underline ? "\\ul" : "\\ulnone";
  // The trailing space ends the last control word, so a following letter is not read as part of
  // it.
  return words.empty() ? words : words + ' ';
}

std::string paragraphStart(Alignment alignment) {
  return alignment == Alignment::Centre ? "\\pard\\qc " : "\\pard ";
}

}  // namespace

std::string writeCalendarRtf(const CalendarDocument& doc) {
  std::string out = kHeader;
  std::size_t paragraph = 0;
  CharStyle current;
  out += paragraphStart(doc.alignment(paragraph));
  for (const auto& c : doc.chars()) {
    // The style is tracked across paragraph breaks, so a change that falls on a break character is
    // still written before the \par.
    out += styleChange(current, c.style);
    current = c.style;
    if (isParagraphBreak(c.code)) {
      out += "\\par\r\n" + paragraphStart(doc.alignment(++paragraph));
    } else {
      out += escapeChar(c.code);
    }
  }
  // Closes the last paragraph, which has no break character of its own, and then the RTF group.
  return out + "\\par\r\n}\r\n";
}

}  // namespace tervala
