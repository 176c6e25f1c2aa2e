/*
 * Tests for CalendarDocument and its editing helpers: how text positions map to paragraphs, and
 * how toggleStyle changes the selected characters or only the typing style. They also check how
 * alignParagraphAt picks the paragraph to align. Documents come from makeDoc's styled runs, and
 * styles() lists every character's style so whole documents compare at once.
 */
#include "shell/calendar_document.h"

#include <gtest/gtest.h>

#include "calendar_test_docs.h"
#include "shell/calendar_markup.h"

namespace tervala {
namespace {

using namespace testing;

std::vector<CharStyle> styles(const CalendarDocument& doc) {
  std::vector<CharStyle> out;
  for (const auto& c : doc.chars()) out.push_back(c.style);
  return out;
}

TEST(CalendarDocument, BreaksSplitParagraphsAndBelongToTheOneTheyEnd) {
  // CR and LF count as separate breaks, so these six characters make three paragraphs, the middle
  // one empty.
  const auto doc = makeDoc({{U"ab\r\ncd", kPlain}});
  EXPECT_EQ(doc.paragraphCount(), 3u);
  EXPECT_EQ(doc.paragraphOf(0), 0u);
  EXPECT_EQ(doc.paragraphOf(2), 0u);  // the CR
  EXPECT_EQ(doc.paragraphOf(3), 1u);  // the LF ends the empty second paragraph
  EXPECT_EQ(doc.paragraphOf(4), 2u);
  EXPECT_EQ(doc.paragraphOf(6), 2u);  // the end of the text
  // Positions run from 0 to the text length inclusive, so 7 is one past the end.
  EXPECT_THROW(doc.paragraphOf(7), std::out_of_range);
  // A document with no text still has one paragraph.
  EXPECT_EQ(CalendarDocument{}.paragraphCount(), 1u);
}

TEST(StyleToggle, AddsUnlessEveryCharacterHasItThenRemoves) {
  auto doc = makeDoc({{U"a", kBoldItalic}, {U"b", kUnderline}, {U"c", kPlain}});
  // Selection 0..2 covers a and b but not c. Because b lacks bold, bold is added to both: a stays
  // bold-italic and b becomes bold-underlined.
  toggleStyle(doc, 0, 2, StyleFlag::Bold, kPlain);
  EXPECT_EQ(styles(doc), (std::vector<CharStyle>{kBoldItalic, {true, false, true}, kPlain}));
  const CharStyle typing = toggleStyle(doc, 2, 0, StyleFlag::Bold, kPlain);  // backwards selection
  // Now every selected character is bold, so bold is removed from both. c is untouched, and with a
  // non-empty selection the typing style comes back unchanged.
  EXPECT_EQ(styles(doc), (std::vector<CharStyle>{kItalic, kUnderline, kPlain}));
  EXPECT_EQ(typing, kPlain);
}

TEST(StyleToggle, EmptySelectionTogglesOnlyTheTypingStyle) {
  auto doc = makeDoc({{U"ab", kPlain}});
  // When both ends are equal the document is not touched. Only the passed typing style has its
  // flag flipped: bold gains italic, then loses it again.
  EXPECT_EQ(toggleStyle(doc, 1, 1, StyleFlag::Italic, kBold), kBoldItalic);
  EXPECT_EQ(toggleStyle(doc, 1, 1, StyleFlag::Italic, kBoldItalic), kBold);
  EXPECT_EQ(styles(doc), (std::vector<CharStyle>{kPlain, kPlain}));
}

TEST(Alignment, CentreWithSelectionOverThreeParagraphsCentresOnlyTheFirst) {
  auto doc = makeDoc({{U"ab\rcd\ref\rgh", kPlain}});
  alignParagraphAt(doc, 1, Alignment::Centre);  // selection 1..8 reaches into the third
  EXPECT_EQ(PreobrRichEdit(doc), U"<c>ab</c><br>cd<br>ef<br>gh");
  alignParagraphAt(doc, 5, Alignment::Centre);  // the break that ends "cd"
  // Left at position 0 undoes the first centring, so only the cd paragraph stays centred.
  alignParagraphAt(doc, 0, Alignment::Left);
  EXPECT_EQ(PreobrRichEdit(doc), U"ab<br><c>cd</c><br>ef<br>gh");
  alignParagraphAt(doc, 99, Alignment::Centre);  // past the end: the last paragraph
  // Paragraphs count from 0, so 3 is the gh paragraph.
  EXPECT_EQ(doc.alignment(3), Alignment::Centre);
}

}  // namespace
}  // namespace tervala
