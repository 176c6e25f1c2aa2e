/*
 * Tests for the calendar as RTF. writeCalendarRtf and readCalendarRtf must round-trip any
 * document, and the writer starts with a Windows-1251 header and uses escapes. The file helpers
 * put the file name in errors. The reader must accept RTF as editors write it and refuse malformed
 * or truncated input with an RtfError saying what is wrong. Read results are mostly checked
 * through PreobrRichEdit, so expected values are short markup strings.
 */
#include "shell/calendar_rtf.h"

#include <gtest/gtest.h>

#include "calendar_test_docs.h"
#include "shell/calendar_markup.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace testing;
using namespace std::literals;

// Whole documents are compared, so styles on breaks, alignment of empty or trailing paragraphs and
// characters outside Windows-1251 must all survive. The last group includes one beyond the 16-bit
// range and a control character.
TEST(CalendarRtf, RoundTripsEveryStyleAlignmentAndCharacter) {
  const struct {
    const char* name;
    CalendarDocument doc;
  } cases[] = {
      {"empty", makeDoc({})},
      {"empty centred", makeDoc({}, {0})},
      {"three styles, centred, Cyrillic",
       makeDoc({{U"Учебный ", kBold}, {U"график", kAllStyles}, {U"\r", kItalic}, {U"1 четверть: ", kUnderline},
                {U"01.09–27.10\r", kPlain}, {U"8 недель", kBoldItalic}},
               {0, 2})},
      {"styled breaks, empty paragraphs, trailing break",
       makeDoc({{U"\r", kBold}, {U"\r", kPlain}, {U"x", kPlain}, {U"\r", kUnderline}}, {1, 3})},
      {"characters RTF must escape", makeDoc({{U"{a}\\b\tc ", kPlain}, {U"\\", kItalic}})},
      {"outside windows-1251", makeDoc({{U"✓ ě 😀 Ё\x01", kPlain}, {U"中", kBold}})},
      {"space and digits after a style change", makeDoc({{U" ", kBold}, {U"1 -", kPlain}, {U" ", kUnderline}})},
  };
  for (const auto& c : cases) EXPECT_EQ(readCalendarRtf(writeCalendarRtf(c.doc)), c.doc) << c.name;
}

TEST(CalendarRtf, WritesWindows1251Escapes) {
  const std::string rtf = writeCalendarRtf(makeDoc({{U"Чё✓", kPlain}}));
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);
  EXPECT_NE(rtf.find("\\'d7\\'b8\\u10003?"), std::string::npos) << rtf;
}

TEST(CalendarRtf, FileRoundTripAndErrorsNameTheFile) {
  TempDir dir;
  const auto doc = makeDoc({{U"Каникулы", kBold}, {U"\rс 28.10", kPlain}}, {0});
  saveCalendarRtf(dir / "kalendgraf.rtf", doc);
  // A saved file loads back to an equal document.
  EXPECT_EQ(loadCalendarRtf(dir / "kalendgraf.rtf"), doc);

  // A truncated file makes loadCalendarRtf throw an RtfError whose message includes the file's
  // name.
  writeBytes(dir / "kalendgraf.rtf", "{\\rtf1 unfinished");
  try {
    loadCalendarRtf(dir / "kalendgraf.rtf");
    FAIL() << "no exception";
  } catch (const RtfError& e) {
    EXPECT_NE(std::string(e.what()).find("kalendgraf.rtf"), std::string::npos) << e.what();
  }
  // A missing file, or a folder at the save path, is FileError rather than RtfError.
  EXPECT_THROW(loadCalendarRtf(dir / "missing.rtf"), FileError);
  std::filesystem::create_directory(dir / "dir.rtf");
  EXPECT_THROW(saveCalendarRtf(dir / "dir.rtf", doc), FileError);
}

// As a Windows rich-text control or word processor writes it.
constexpr const char* kEditorSample =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\nouicompat\\deflang1049"
    "{\\fonttbl{\\f0\\fnil\\fcharset204 Calibri;}{\\f1\\fnil\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Kalendar}{\\author Admin}}\r\n"
    "{\\*\\generator Editor 1.0.2;}\\viewkind4\\uc1 \r\n"
    "\\pard\\qc\\sa200\\sl276\\slmult1\\b\\f0\\fs28\\lang1049 \\'ca\\'e0\\'eb\\'e5\\'ed\\'e4\\'e0\\'f0\\'fc\\b0\\par\r\n"
    "\\pard\\sa200\\sl276\\slmult1\\i 1 \\'f7\\'e5\\'f2\\'e2\\'e5\\'f0\\'f2\\'fc\\i0 : 01.09\\endash 27.10"
    "\\line\\ul 8 \\'ed\\'e5\\'e4\\'e5\\'eb\\'fc\\ulnone\\par\r\n"
    "{\\uc2\\u8470\\'b9\\'3f}\\tab\\u1063?\\ul0 x\\ul y\\ul0{\\*\\bkmkstart a}{\\b z}"
    "{\\*\\shppict{\\pict\\pngblip 89504e47}}{\\nonshppict{\\pict\\wmetafile8 0100}}\\par\r\n"
    "\\pard\\qc\\plain{\\b\\i\\u-10179?\\u-8704?}\\~!\\par\r\n"
    "}\r\n";

TEST(CalendarRtf, ReadsWhatWindowsEditorsWrite) {
  const auto doc = readCalendarRtf(kEditorSample);
  EXPECT_EQ(PreobrRichEdit(doc),
            U"<c><b>Календарь</b></c><br>"
            U"<i>1 четверть</i>: 01.09–27.10<br><u>8 недель</u><br>"
            U"№\tЧx<u>y</u><b>z</b><br>"
            U"<c><i><b>😀</b></i>\u00a0!</c>");
  EXPECT_EQ(doc.paragraphCount(), 5u);  // the \line split its paragraph in two, both left
  EXPECT_EQ(doc.alignment(1), Alignment::Left);
  EXPECT_EQ(doc.alignment(2), Alignment::Left);
}

TEST(CalendarRtf, ReadsOtherShapes) {
  const struct {
    // string_view lets the last case hold a NUL after the closing brace, which a C string literal
    // would cut off.
    std::string_view rtf;
    std::u32string markup;
  } cases[] = {
      {"{\\rtf1 plain}", U"plain"},                                      // no \par at the end, no code page
      {"{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}", U"café"},                 // another code page
      {"{\\rtf1 {\\qc a\\par}b}", U"<c>a</c><br>b"},                    // paragraph props in a group
      {"{\\rtf1 x\\b a{\\b0 b}c\\b0\\par}", U"x<b>a</b>b<b>c</b>"},        // group pops the style
      {"{\\rtf1 \\ul a\\ulw b\\ulnone c}", U"<u>ab</u>c"},               // underline variants
      {"{\\rtf1 \\uc0\\u1046 x}", U"Жx"},                                 // no fallback
      {"{\\rtf1 a\\\r\nb}", U"a<br>b"},                                  // backslash-newline is \par
      {"{\\rtf1 a\\bin3 }}}b}", U"ab"},                                  // binary data skipped whole
      {"{\\rtf1 \\qr r\\par\\qj j}", U"r<br>j"},                          // right, justified: not centred
      {"  \r\n{\\rtf1 \\'c0\\'ff}\r\n\0"sv, U"Ая"},                          // blanks around, NUL after
  };
  for (const auto& c : cases) EXPECT_EQ(PreobrRichEdit(readCalendarRtf(c.rtf)), c.markup) << c.rtf;
}

TEST(CalendarRtf, MalformedInputIsAReadableError) {
  const struct {
    // Group counts are exact. In the font-table case the rtf group and the font-table group are
    // both still open after the font's own group closes.
    std::string rtf;
    const char* says;
  } cases[] = {
      {"", "not a Rich Text Format"},
      {"Plain text, not RTF", "not a Rich Text Format"},
      {"{\\rtf1 abc", "1 group(s) still open"},
      {"{\\rtf1 {\\b abc}", "1 group(s) still open"},
      {"{\\rtf1 {\\fonttbl{\\f0 Arial;}", "2 group(s) still open"},
      {"{\\rtf1 abc\\", "still open"},
      {"{\\rtf1 abc}}", "closes no group"},
      {"{\\rtf1 abc} more", "after the end"},
      {"{\\rtf1 \\'zz}", "hexadecimal"},
      {"{\\rtf1 \\'4", "hexadecimal"},
      {"{\\rtf1 \\bin99 ab}", "binary data"},
  };
  // Each input must be refused with RtfError whose message contains the expected phrase. An
  // accepted input is recorded as a failure and the loop goes on.
  for (const auto& c : cases) {
    try {
      readCalendarRtf(c.rtf);
      ADD_FAILURE() << "accepted: " << c.rtf;
    } catch (const RtfError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.rtf << " -> " << e.what();
    }
  }
}

TEST(CalendarRtf, EveryTruncationBeforeTheLastBraceIsRefused) {
  const std::string_view full = kEditorSample;
  // Every prefix of the editor sample, from empty up to just before its last }, must throw. The
  // prefix ending at that brace must read, so the CRLF after it is optional.
  for (std::size_t length = 0; length <= full.rfind('}'); ++length)
    EXPECT_THROW(readCalendarRtf(full.substr(0, length)), RtfError) << length;
  EXPECT_NO_THROW(readCalendarRtf(full.substr(0, full.rfind('}') + 1)));
}

}  // namespace
}  // namespace tervala
