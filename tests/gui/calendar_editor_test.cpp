/*
 * Drives a shown CalendarEditor as a user would: its buttons toggle bold, italic and underline,
 * centre or un-centre a line, and pasted rich text is cut down to those formats. Each check reads
 * the editor's document back through PreobrRichEdit as a tag string, so results are compared as
 * markup such as "<c><b>AB</b></c><br>C". A last test checks that Qt's UTF-16 positions map to
 * calendar character indices across a surrogate pair.
 */
#include "gui/calendar_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include "gui/calendar_conversion.h"
#include "gui_test_support.h"
#include "shell/calendar_markup.h"
#include "shell/calendar_rtf.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

std::string utf8(const std::u32string& text) { return QString::fromUcs4(text.data(), text.size()).toStdString(); }

class CalendarEditorTest : public ::testing::Test {
 protected:
  // The editor is shown and pending events run, so the text has a layout before any line-based
  // centring is tested.
  CalendarEditorTest() {
    editor.resize(400, 300);
    editor.show();
    testing::processQueued();
  }

  void type(const QString& text) { editor.richEdit1()->insertPlainText(text); }
  // Puts a selection from `from` to `to` in the text edit; equal positions only move the caret.
  void select(int from, int to) {
    QTextCursor c = editor.richEdit1()->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    editor.richEdit1()->setTextCursor(c);
  }
  void click(const char* name) { editor.button(name)->click(); }
  std::string markup() { return utf8(PreobrRichEdit(editor.document())); }

  CalendarEditor editor;
};

TEST_F(CalendarEditorTest, ButtonsCarryTheirLooks) {
  EXPECT_EQ(editor.button("SpeedButton9")->text(), QStringLiteral("Ж"));
  EXPECT_TRUE(editor.button("SpeedButton9")->font().bold());
  EXPECT_EQ(editor.button("SpeedButton11")->text(), QStringLiteral("К"));
  EXPECT_TRUE(editor.button("SpeedButton11")->font().italic());
  EXPECT_EQ(editor.button("SpeedButton12")->text(), QStringLiteral("Ч"));
  EXPECT_TRUE(editor.button("SpeedButton12")->font().underline());
  EXPECT_FALSE(editor.button("SpeedButton13")->icon().isNull());
  EXPECT_FALSE(editor.button("SpeedButton14")->icon().isNull());
}

TEST_F(CalendarEditorTest, BoldRunAndCentredParagraph) {
  type("AB\nC");
  select(0, 2);
  click("SpeedButton9");
  // A caret with no selection is enough for centring, which centres the paragraph holding it.
  select(1, 1);
  click("SpeedButton14");
  EXPECT_EQ(markup(), "<c><b>AB</b></c><br>C");
  // The caret went to the start of the line and the selection is gone.
  EXPECT_EQ(editor.richEdit1()->textCursor().position(), 0);
  EXPECT_FALSE(editor.richEdit1()->textCursor().hasSelection());

  // Pressing "Ж" again over a fully bold selection removes the style.
  select(0, 2);
  click("SpeedButton9");
  EXPECT_EQ(markup(), "<c>AB</c><br>C");
}

TEST_F(CalendarEditorTest, MixedSelectionGetsTheStyleAndOthersStay) {
  type("abc");
  select(1, 2);
  click("SpeedButton11");
  select(0, 3);
  click("SpeedButton11");  // not all italic yet: italic is added to all
  click("SpeedButton12");
  EXPECT_EQ(markup(), "<u><i>abc</i></u>");
}

// With no selection, each press of the bold button switches the style for the text typed next, so
// only "b" becomes bold.
TEST_F(CalendarEditorTest, TypingStyleWithoutSelection) {
  type("a");
  click("SpeedButton9");
  type("b");
  click("SpeedButton9");
  type("c");
  EXPECT_EQ(markup(), "a<b>b</b>c");
}

TEST_F(CalendarEditorTest, CentreWithASelectionOverThreeParagraphsCentresOnlyTheFirst) {
  type("one\ntwo\nthree\nfour");
  select(1, 12);  // from inside "one" to the end of "three"
  click("SpeedButton14");
  EXPECT_EQ(markup(), "<c>one</c><br>two<br>three<br>four");
  EXPECT_EQ(editor.richEdit1()->textCursor().position(), 0);
}

TEST_F(CalendarEditorTest, CentreTakesTheDisplayLineOfTheSelectionStart) {
  // A fixed 120-pixel width makes the long paragraph wrap, so its second display line starts
  // inside the paragraph.
  editor.richEdit1()->setFixedWidth(120);
  testing::processQueued();
  type("first\n");
  const int second = editor.richEdit1()->textCursor().position();
  type("alpha beta gamma delta epsilon zeta eta theta iota kappa");
  testing::processQueued();
  const QTextBlock block = editor.richEdit1()->document()->findBlock(second);
  ASSERT_GT(block.layout()->lineCount(), 1) << "the paragraph must wrap for this test";
  const QTextLine line = block.layout()->lineAt(1);
  const int lineStart = block.position() + line.textStart();
  // The selection starts two characters into the second display line. Centring moves the caret to
  // that line's start but centres the whole paragraph, and SpeedButton13 then removes the
  // centring.
  select(lineStart + 2, lineStart + 3);
  click("SpeedButton14");
  EXPECT_EQ(editor.richEdit1()->textCursor().position(), lineStart);
  EXPECT_EQ(markup(), "first<br><c>alpha beta gamma delta epsilon zeta eta theta iota kappa</c>");
  click("SpeedButton13");
  EXPECT_EQ(markup(), "first<br>alpha beta gamma delta epsilon zeta eta theta iota kappa");
}

TEST_F(CalendarEditorTest, PastedRichTextKeepsOnlyTheCalendarFormats) {
  // The clipboard takes the mime data. It carries size, colour, font family, strikeout and right
  // alignment, none of which the calendar keeps, so only bold, italic and centring come through.
  auto* mime = new QMimeData;
  mime->setHtml(
      "<p align=\"right\"><span style=\"font-size:30pt; color:#ff0000; font-family:serif\">big</span> "
      "<b>bold</b> <s>gone</s></p><p align=\"center\"><i>mid</i></p>");
  mime->setText("big bold gone\nmid");
  QApplication::clipboard()->setMimeData(mime);
  editor.richEdit1()->paste();
  EXPECT_EQ(markup(), "big <b>bold</b> gone<br><c><i>mid</i></c>");
  const QTextCharFormat first = editor.richEdit1()->document()->begin().begin().fragment().charFormat();
  EXPECT_FALSE(first.hasProperty(QTextFormat::FontPointSize));
  EXPECT_FALSE(first.hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_FALSE(first.fontStrikeOut());
}

// The document goes into the editor and back unchanged. It then passes through RTF writing and
// reading and the editor again, still unchanged.
TEST_F(CalendarEditorTest, DocumentRoundTripThroughTheEditorAndRtf) {
  CalendarDocument doc;
  doc.appendText(U"Четверть ", {});
  doc.appendText(U"I", {true, false, false});
  doc.append(kParagraphBreak, {}, Alignment::Centre);
  doc.appendText(U"01.09 — 27.10", {false, true, true});
  doc.setAlignment(0, Alignment::Left);
  editor.setDocument(doc);
  EXPECT_EQ(editor.document(), doc);
  const CalendarDocument back = readCalendarRtf(writeCalendarRtf(editor.document()));
  editor.setDocument(back);
  EXPECT_EQ(editor.document(), doc);
}

TEST(CalendarConversion, CharactersBeyondTheBasicPlaneKeepTheirPlace) {
  QTextDocument qt;
  QTextCursor cursor(&qt);
  cursor.insertText(QString::fromUcs4(U"a\U0001F600b", 3));
  const CalendarReading reading = readQtDocument(qt);
  ASSERT_EQ(reading.doc.size(), 3u);
  EXPECT_EQ(reading.doc.at(1).code, U'\U0001F600');
  // U+1F600 takes two UTF-16 units in Qt, so "b" is at Qt position 3 but at index 2 in the
  // calendar document.
  EXPECT_EQ(reading.toCalendar(3), 2u);  // Qt's "b" follows a surrogate pair
}

}  // namespace
}  // namespace tervala
