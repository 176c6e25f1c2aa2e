/*
 * Converts between a `QTextDocument` and the calendar's own document, keeping only bold, italic,
 * underline and per-paragraph centring. `readQtDocument` walks blocks and fragments, turning block
 * boundaries and line separators into `kParagraphBreak` and dropping object characters, and
 * records each kept character's Qt position. Edits are computed on the calendar model and written
 * back through those positions. `writeQtDocument` rebuilds a Qt document from the model, inserting
 * each run of equal style in a single call.
 */
#include "gui/calendar_conversion.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace tervala {

namespace {

Alignment alignmentOf(const QTextBlock& block) {
  // Any horizontal-centre bit counts as centred; right and justified alignment both read as Left.
  return (block.blockFormat().alignment() & Qt::AlignHCenter) ? Alignment::Centre : Alignment::Left;
}

QTextBlockFormat blockFormatOf(Alignment alignment) {
  QTextBlockFormat format;
  format.setAlignment(alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
  return format;
}

bool isObject(char32_t code) { return code == 0xFFFC; }

}  // namespace

QTextCharFormat charFormatOf(CharStyle style) {
  QTextCharFormat format;
  format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(style.italic);
  format.setFontUnderline(style.underline);
  return format;
}

CharStyle styleOf(const QTextCharFormat& format) {
  CharStyle style;
  // Weights from DemiBold upward count as bold, so semi-bold pasted text stays bold.
  style.bold = format.fontWeight() >= QFont::DemiBold;
  style.italic = format.fontItalic();
  style.underline = format.fontUnderline();
  return style;
}

std::size_t CalendarReading::toCalendar(int qtPosition) const {
  // The final end entry is excluded from the search, so any position past the last character maps
  // to the end index. Example: kept characters at 0, 1 and 3 (the second is a surrogate pair) with
  // end 5; Qt position 2 maps to 2 and position 5 to 3.
  return static_cast<std::size_t>(std::lower_bound(qtPositions.begin(), qtPositions.end() - 1, qtPosition) -
                                  qtPositions.begin());
}

CalendarReading readQtDocument(const QTextDocument& qt) {
  CalendarReading out;
  // The first paragraph has no preceding break to carry its alignment, so it is set here.
  out.doc.setAlignment(0, alignmentOf(qt.begin()));
  for (QTextBlock block = qt.begin(); block.isValid(); block = block.next()) {
    const Alignment alignment = alignmentOf(block);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const CharStyle style = styleOf(fragment.charFormat());
      int position = fragment.position();
      for (char32_t code : fragment.text().toUcs4()) {
        // Qt counts UTF-16 units, so a character outside the basic plane advances the position by
        // 2.
        const int width = QChar::requiresSurrogates(code) ? 2 : 1;
        if (code == QChar::LineSeparator) code = kParagraphBreak;
        if (!isObject(code)) {
          out.doc.append(code, style, alignment);
          out.qtPositions.push_back(position);
        }
        position += width;
      }
    }
    const QTextBlock next = block.next();
    if (next.isValid()) {
      // The break that ends a block carries the next block's character format.
      out.doc.append(kParagraphBreak, styleOf(next.charFormat()), alignmentOf(next));
      // The Qt position just before the next block is its block separator.
      out.qtPositions.push_back(next.position() - 1);
    }
  }
  // `characterCount` includes the document's final separator, so −1 is the end of the text; the
  // value is clamped at 0.
  out.qtPositions.push_back(std::max(0, qt.characterCount() - 1));
  return out;
}

void writeQtDocument(QTextDocument& qt, const CalendarDocument& doc) {
  qt.clear();
  QTextCursor cursor(&qt);
  // Paragraph 0 gets no `insertBlock`, so its formats are set on the initial block.
  cursor.setBlockFormat(blockFormatOf(doc.alignment(0)));
  cursor.setBlockCharFormat(charFormatOf({}));
  std::size_t paragraph = 0;
  QString run;
  CharStyle runStyle;
  auto flush = [&] {
    if (!run.isEmpty()) cursor.insertText(run, charFormatOf(runStyle));
    run.clear();
  };
  for (const auto& c : doc.chars()) {
    if (isParagraphBreak(c.code)) {
      flush();
      cursor.insertBlock(blockFormatOf(doc.alignment(++paragraph)), charFormatOf(c.style));
      continue;
    }
    // A change of style ends the current run; the break branch above flushes before starting each
    // new block.
    if (!run.isEmpty() && !(c.style == runStyle)) flush();
    runStyle = c.style;
    run += QString::fromUcs4(&c.code, 1);
  }
  flush();
}

}  // namespace tervala
