#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tervala {

// The academic calendar as the editor holds it: Unicode characters, each with
// three style flags, split into paragraphs by break characters. A break
// belongs to the paragraph it ends, so there is always one paragraph more
// than there are breaks (an empty document has one empty paragraph).

enum class Alignment { Left, Centre };
enum class StyleFlag { Bold, Italic, Underline };

struct CharStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool has(StyleFlag flag) const;
  void set(StyleFlag flag, bool on);
  bool operator==(const CharStyle&) const = default;
};

struct CalendarChar {
  char32_t code = 0;
  CharStyle style;
  bool operator==(const CalendarChar&) const = default;
};

// Carriage return and line feed both end a paragraph.
constexpr char32_t kParagraphBreak = U'\r';
bool isParagraphBreak(char32_t code);

class CalendarDocument {
 public:
  // Appends one character; a break starts a new paragraph, which takes the
  // alignment given (the one it ends keeps its own).
  void append(char32_t code, CharStyle style = {}, Alignment newParagraph = Alignment::Left);
  // Appends each character of the text with one style; breaks as above.
  void appendText(const std::u32string& text, CharStyle style = {});

  std::size_t size() const { return chars_.size(); }
  bool empty() const { return chars_.empty(); }
  const CalendarChar& at(std::size_t position) const { return chars_.at(position); }
  const std::vector<CalendarChar>& chars() const { return chars_; }
  // The characters alone, breaks included.
  std::u32string text() const;

  std::size_t paragraphCount() const { return alignments_.size(); }
  // The paragraph that holds the position; size() counts as the last one.
  std::size_t paragraphOf(std::size_t position) const;
  Alignment alignment(std::size_t paragraph) const { return alignments_.at(paragraph); }
  void setAlignment(std::size_t paragraph, Alignment alignment);

  void setStyle(std::size_t position, CharStyle style) { chars_.at(position).style = style; }

  bool operator==(const CalendarDocument&) const = default;

 private:
  std::vector<CalendarChar> chars_;
  std::vector<Alignment> alignments_{Alignment::Left};
};

// The "Ж", "К" and "Ч" buttons on the selection [start, end). The selection
// has the style when every character of it has it (with nothing selected, when
// the typing style has it); the style is then removed from the whole
// selection, otherwise added. The other two styles stay. Returns the typing
// style the editor keeps afterwards: `typing` with the flag set as applied.
CharStyle toggleStyle(CalendarDocument& doc, std::size_t start, std::size_t end, StyleFlag flag,
                      CharStyle typing);

// The two alignment buttons: only the paragraph holding `selectionStart`
// changes, however far the selection reaches. (The editor then puts the caret
// at the start of the display line holding `selectionStart`.)
void alignParagraphAt(CalendarDocument& doc, std::size_t selectionStart, Alignment alignment);

}  // namespace tervala
