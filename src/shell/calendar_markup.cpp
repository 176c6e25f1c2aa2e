/*
 * Turns a calendar document into the single-line markup and writes it to disk. Neighbours
 * precomputes each character's centring and answers style and centring questions for positions
 * that may lie outside the document. The main loop can then compare every character with the one
 * before and after it without bounds checks of its own.
 */
#include "shell/calendar_markup.h"

#include "common/file_io.h"
#include "shell/code_points.h"

namespace tervala {
namespace {

struct StyleTag {
  StyleFlag flag;
  const char32_t* open;
  const char32_t* close;
};

constexpr StyleTag kStyleTags[] = {
    {StyleFlag::Bold, U"<b>", U"</b>"},
    {StyleFlag::Italic, U"<i>", U"</i>"},
    {StyleFlag::Underline, U"<u>", U"</u>"},
};

// Answers about a position and its neighbours, a missing one being plain.
class Neighbours {
 public:
  // A break is marked with the paragraph it ends, since the counter moves on only after the break
  // is recorded.
  explicit Neighbours(const CalendarDocument& doc) : doc_(doc) {
    std::size_t paragraph = 0;
    centred_.reserve(doc.size());
    for (const auto& c : doc.chars()) {
      centred_.push_back(doc.alignment(paragraph) == Alignment::Centre);
      if (isParagraphBreak(c.code)) ++paragraph;
    }
  }
  bool styled(std::ptrdiff_t p, StyleFlag flag) const { return inside(p) && doc_.at(p).style.has(flag); }
  bool centred(std::ptrdiff_t p) const { return inside(p) && centred_[p]; }

 private:
  bool inside(std::ptrdiff_t p) const { return p >= 0 && p < static_cast<std::ptrdiff_t>(doc_.size()); }
  const CalendarDocument& doc_;
  std::vector<bool> centred_;
};

}  // namespace

std::u32string PreobrRichEdit(const CalendarDocument& doc) {
  const Neighbours at(doc);
  std::u32string markup;
  for (std::ptrdiff_t p = 0; p < static_cast<std::ptrdiff_t>(doc.size()); ++p) {
    const char32_t code = doc.at(p).code;
    const bool isBreak = isParagraphBreak(code);
    std::u32string opening, closing;
    for (const auto& tag : kStyleTags) {
      // Openings are inserted at the front and closings appended, so a centred character that
      // starts and ends all three runs gives <c><u><i><b>x</b></i></u></c>.
      if (at.styled(p, tag.flag) && !at.styled(p - 1, tag.flag)) opening.insert(0, tag.open);
      if (at.styled(p, tag.flag) && !at.styled(p + 1, tag.flag) && p != 0) closing += tag.close;
    }
    if (at.centred(p) && !at.centred(p - 1)) opening.insert(0, U"<c>");
    if (at.centred(p) && !at.centred(p + 1) && p != 0) closing += U"</c>";
    markup += opening;
    // A break character is never copied; its <br> follows any tags closed at it.
    if (!isBreak) markup += code;
    markup += closing;
    if (isBreak && p != 0) markup += U"<br>";
  }
  return markup;
}

void writeCalendarIni(const std::filesystem::path& path, const CalendarDocument& doc) {
  writeFileAtomic(path, toCp1251(PreobrRichEdit(doc)) + "\r\n");
}

}  // namespace tervala
