/*
 * Tests for the calendar markup. PreobrRichEdit turns a CalendarDocument into text with <c>, <b>,
 * <i>, <u> and <br> tags, and writeCalendarIni stores that markup as one Windows-1251 line ending
 * in CRLF.
 */
#include "shell/calendar_markup.h"

#include <gtest/gtest.h>

#include "calendar_test_docs.h"
#include "common/cp1251.h"
#include "common/file_io.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace testing;
using namespace tervala::literals;

TEST(PreobrRichEdit, ConvertsAsTheRulesSay) {
  // Each case names the rule it checks and gives the exact markup. Tags are not re-nested when
  // styles overlap, so expected output can close tags out of order, as in x<b>a<i>b</b>c</i>. Text
  // is passed through without escaping, so a literal <b> in the text looks like a tag.
  const struct {
    const char* name;
    CalendarDocument doc;
    std::u32string markup;
  } cases[] = {
      {"empty document", makeDoc({}), U""},
      {"worked example", makeDoc({{U"AB", kBold}, {U"\rC", kPlain}}, {0}), U"<c><b>AB</b></c><br>C"},
      {"leading empty paragraph loses its break", makeDoc({{U"\rab\rc", kPlain}}), U"ab<br>c"},
      {"bold first character is never closed", makeDoc({{U"A", kBold}, {U"bc", kPlain}}), U"<b>Abc"},
      {"two centred paragraphs, then a plain one", makeDoc({{U"ab\rcd\ref", kPlain}}, {0, 1}),
       U"<c>ab<br>cd</c><br>ef"},
      {"bold stops inside italic, no re-nesting",
       makeDoc({{U"x", kPlain}, {U"a", kBold}, {U"b", kBoldItalic}, {U"c", kItalic}}), U"x<b>a<i>b</b>c</i>"},
      {"plain text unchanged, one <br> per break, no escaping", makeDoc({{U"a<b>\rc&d\r\rЁж", kPlain}}),
       U"a<b><br>c&d<br><br>Ёж"},
      {"tags open u,i,b and close b,i,u", makeDoc({{U" ", kPlain}, {U"ab", kAllStyles}, {U"c", kPlain}}),
       U" <u><i><b>ab</b></i></u>c"},
      {"<c> first and </c> last at the ends", makeDoc({{U"ab", kAllStyles}}, {0}),
       U"<c><u><i><b>ab</b></i></u></c>"},
      {"run at the last character closes", makeDoc({{U"a", kPlain}, {U"b", kUnderline}}), U"a<u>b</u>"},
      {"styled break closes after itself", makeDoc({{U"a", kPlain}, {U"b\r", kBold}, {U"c", kPlain}}),
       U"a<b>b</b><br>c"},
      {"centred middle paragraph", makeDoc({{U"a\rb\rc", kPlain}}, {1}), U"a<br><c>b</c><br>c"},
  };
  // The case name is printed with a failure so the broken rule is visible.
  for (const auto& c : cases) EXPECT_EQ(PreobrRichEdit(c.doc), c.markup) << c.name;
}

TEST(CalendarIni, OneWindows1251LineWithQuestionMarks) {
  TempDir dir;
  // The check mark has no Windows-1251 byte and becomes ?. The centred paragraph wraps the whole
  // line and the bold run closes before </c>.
  writeCalendarIni(dir / "kalendgraf.ini", makeDoc({{U"Четверть ✓ ", kPlain}, {U"№1", kBold}}, {0}));
  EXPECT_EQ(readBytes(dir / "kalendgraf.ini"), "<c>Четверть ? <b>№1</b></c>\r\n"_cp);
}

TEST(CalendarIni, EmptyDocumentGivesOneEmptyLine) {
  TempDir dir;
  writeBytes(dir / "kalendgraf.ini", "old markup\r\n");
  // An empty document replaces old contents with just CRLF.
  writeCalendarIni(dir / "kalendgraf.ini", CalendarDocument{});
  EXPECT_EQ(readBytes(dir / "kalendgraf.ini"), "\r\n");
}

TEST(CalendarIni, UnwritableFileThrows) {
  TempDir dir;
  // A folder at the file's path makes the write fail with FileError.
  std::filesystem::create_directory(dir / "kalendgraf.ini");
  EXPECT_THROW(writeCalendarIni(dir / "kalendgraf.ini", makeDoc({{U"a", kPlain}})), FileError);
}

}  // namespace
}  // namespace tervala
