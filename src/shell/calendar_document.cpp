/*
 * Keeps the editor's calendar as two parallel lists: one styled entry per character and one
 * alignment per paragraph, the second growing only when a break is appended. The free functions
 * apply the style and alignment buttons to a selection through the document's bounds-checked
 * accessors.
 */
#include "shell/calendar_document.h"

#include <algorithm>
#include <stdexcept>

namespace tervala {

bool CharStyle::has(StyleFlag flag) const {
  switch (flag) {
    case StyleFlag::Bold: return bold;
    case StyleFlag::Italic: return italic;
    case StyleFlag::Underline: return underline;
  }
  // Reached only for a value outside the three flags.
  return false;
}

void CharStyle::set(StyleFlag flag, bool on) {
  switch (flag) {
    case StyleFlag::Bold: bold = on; break;
    case StyleFlag::Italic: italic = on; break;
    case StyleFlag::Underline: underline = on; break;
  }
}

bool isParagraphBreak(char32_t code) { return code == U'\r' || code == U'\n'; }

void CalendarDocument::append(char32_t code, CharStyle style, Alignment newParagraph) {
  chars_.push_back({code, style});
  if (isParagraphBreak(code)) alignments_.push_back(newParagraph);
}

void CalendarDocument::appendText(const std::u32string& text, CharStyle style) {
  // alignments_.back() is read for each character, so every paragraph the text opens copies the
  // alignment of the one it was appended to.
  for (char32_t code : text) append(code, style, alignments_.back());
}

std::u32string CalendarDocument::text() const {
  std::u32string out;
  out.reserve(chars_.size());
  for (const auto& c : chars_) out += c.code;
  return out;
}

// Counts the breaks before the position: in "ab\rc", position 2 (the break itself) gives 0 and
// position 3 gives 1.
std::size_t CalendarDocument::paragraphOf(std::size_t position) const {
  if (position > chars_.size()) throw std::out_of_range("position beyond the calendar document");
  const auto end = chars_.begin() + static_cast<std::ptrdiff_t>(position);
  return static_cast<std::size_t>(
      std::count_if(chars_.begin(), end, [](const CalendarChar& c) { return isParagraphBreak(c.code); }));
}

void CalendarDocument::setAlignment(std::size_t paragraph, Alignment alignment) {
  alignments_.at(paragraph) = alignment;
}

CharStyle toggleStyle(CalendarDocument& doc, std::size_t start, std::size_t end, StyleFlag flag,
                      CharStyle typing) {
  // The range is normalised before reading: (7, 2) on a 5-character document becomes [2, 5), and a
  // start past the end collapses to an empty selection at the end.
  if (start > end) std::swap(start, end);
  end = std::min(end, doc.size());
  start = std::min(start, end);
  bool has = typing.has(flag);
  if (start < end) {
    has = true;
    for (std::size_t p = start; p < end; ++p) has = has && doc.at(p).style.has(flag);
  }
  for (std::size_t p = start; p < end; ++p) {
    CharStyle style = doc.at(p).style;
    style.set(flag, !has);
    doc.setStyle(p, style);
  }
  typing.set(flag, !has);
  return typing;
}

void alignParagraphAt(CalendarDocument& doc, std::size_t selectionStart, Alignment alignment) {
  // A start beyond the end is clamped to size(), which paragraphOf counts as the last paragraph.
  doc.setAlignment(doc.paragraphOf(std::min(selectionStart, doc.size())), alignment);
}

}  // namespace tervala
