#pragma once
#include <QTextCharFormat>
#include <QTextDocument>
#include <vector>

#include "shell/calendar_document.h"

namespace tervala {

// A rich-text document read as the calendar sees it, with where each
// character stands in the Qt document (Qt counts a character beyond the
// basic plane twice and holds objects the calendar drops).
struct CalendarReading {
  CalendarDocument doc;
  std::vector<int> qtPositions;  // one per character of `doc`, then the end

  // The calendar position of a Qt position (the next character kept).
  std::size_t toCalendar(int qtPosition) const;
};

// Bold, italic and underline of each character, centred or not for each
// paragraph; every other format is dropped. A line separator within a
// paragraph counts as a paragraph break.
CalendarReading readQtDocument(const QTextDocument& qt);
// Replaces the Qt document's content with the calendar document.
void writeQtDocument(QTextDocument& qt, const CalendarDocument& doc);

QTextCharFormat charFormatOf(CharStyle style);
CharStyle styleOf(const QTextCharFormat& format);

}  // namespace tervala
