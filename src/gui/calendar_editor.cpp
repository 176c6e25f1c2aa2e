/*
 * Provides the calendar rich-text editor: a `QTextEdit` that filters pasted HTML, and a group box
 * with style and alignment buttons. Each button action reads the whole Qt document into a
 * `CalendarReading`, lets the calendar document functions (`toggleStyle`, `alignParagraphAt`)
 * decide the result, and writes the changed styles or the block alignment back through a
 * `QTextCursor`. The reading's `qtPositions` map calendar indices to Qt positions, so characters
 * beyond the basic plane and dropped objects do not shift the write-back.
 */
#include "gui/calendar_editor.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "gui/calendar_conversion.h"
#include "gui/resources.h"

namespace tervala {

CalendarTextEdit::CalendarTextEdit(QWidget* parent) : QTextEdit(parent) {
  setObjectName("RichEdit1");
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setCurrentCharFormat(charFormatOf({}));
}

void CalendarTextEdit::insertFromMimeData(const QMimeData* source) {
  if (!source->hasHtml()) {
    QTextEdit::insertFromMimeData(source);  // plain text takes the typing style
    return;
  }
  // The HTML is parsed into a temporary document and passed through the calendar model, so only
  // the kept formats survive before it is inserted at the cursor.
  QTextDocument incoming;
  incoming.setHtml(source->html());
  QTextDocument clean;
  writeQtDocument(clean, readQtDocument(incoming).doc);
  textCursor().insertFragment(QTextDocumentFragment(&clean));
  ensureCursorVisible();
}

CalendarEditor::CalendarEditor(QWidget* parent) : QGroupBox(parent) {
  // Loads the resources that hold the `:/icons/` files used for the alignment buttons below.
  loadGuiResources();
  setObjectName("CalendarGroup");
  auto* instruction = new QLabel(
      QStringLiteral("Опишите кол-во четвертей, их сроки, кол-во учебных недель в каждую четверть"), this);
  instruction->setWordWrap(true);

  auto* buttons = new QHBoxLayout;
  QToolButton* bold = addButton("SpeedButton9", QStringLiteral("Ж"), QStringLiteral("Жирный"));
  QToolButton* italic = addButton("SpeedButton11", QStringLiteral("К"), QStringLiteral("Курсив"));
  QToolButton* underline = addButton("SpeedButton12", QStringLiteral("Ч"), QStringLiteral("Подчёркнутый"));
  QToolButton* left = addButton("SpeedButton13", {}, QStringLiteral("По левому краю"));
  QToolButton* centre = addButton("SpeedButton14", {}, QStringLiteral("По центру"));
  // Each button's font is copied from that button and shows the style it applies.
  QFont font = bold->font();
  font.setBold(true);
  bold->setFont(font);
  font = italic->font();
  font.setItalic(true);
  italic->setFont(font);
  font = underline->font();
  font.setUnderline(true);
  underline->setFont(font);
  left->setIcon(QIcon(":/icons/align_left.svg"));
  centre->setIcon(QIcon(":/icons/align_centre.svg"));
  for (auto* b : {bold, italic, underline, left, centre}) buttons->addWidget(b);
  buttons->addStretch(1);

  connect(bold, &QToolButton::clicked, this, [this] { toggle(StyleFlag::Bold); });
  connect(italic, &QToolButton::clicked, this, [this] { toggle(StyleFlag::Italic); });
  connect(underline, &QToolButton::clicked, this, [this] { toggle(StyleFlag::Underline); });
  connect(left, &QToolButton::clicked, this, [this] { align(Alignment::Left); });
  connect(centre, &QToolButton::clicked, this, [this] { align(Alignment::Centre); });

  richEdit1_ = new CalendarTextEdit(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(instruction);
  layout->addLayout(buttons);
  layout->addWidget(richEdit1_, 1);
}

QToolButton* CalendarEditor::addButton(const char* name, const QString& text, const QString& tip) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(tip);
  b->setFixedSize(28, 26);
  b->setFocusPolicy(Qt::NoFocus);  // the editor keeps its selection
  return b;
}

// Returns null when no child has that name.
QToolButton* CalendarEditor::button(const char* name) const { return findChild<QToolButton*>(name); }

CalendarDocument CalendarEditor::document() const { return readQtDocument(*richEdit1_->document()).doc; }

void CalendarEditor::setDocument(const CalendarDocument& doc) {
  writeQtDocument(*richEdit1_->document(), doc);
  // After loading, new typing starts plain whatever format the last inserted text had.
  richEdit1_->setCurrentCharFormat(charFormatOf({}));
}

void CalendarEditor::toggle(StyleFlag flag) {
  CalendarReading reading = readQtDocument(*richEdit1_->document());
  QTextCursor cursor = richEdit1_->textCursor();
  // Without a selection, start and end are equal and no character is rewritten.
  const std::size_t start = reading.toCalendar(cursor.selectionStart());
  const std::size_t end = reading.toCalendar(cursor.selectionEnd());
  // The current typing format is passed in; the returned style is applied only when nothing is
  // selected.
  const CharStyle typing = toggleStyle(reading.doc, start, end, flag, styleOf(richEdit1_->currentCharFormat()));

  // Write each character's new style back over the selection.
  QTextCursor writer(richEdit1_->document());
  // One edit block makes the whole toggle a single undo step.
  writer.beginEditBlock();
  for (std::size_t p = start; p < end; ++p) {
    // Each character is rewritten from its own Qt position up to the next kept character, so a
    // surrogate pair is covered as one character.
    writer.setPosition(reading.qtPositions[p]);
    writer.setPosition(reading.qtPositions[p + 1], QTextCursor::KeepAnchor);
    writer.setCharFormat(charFormatOf(reading.doc.at(p).style));
  }
  writer.endEditBlock();
  // With no selection, the new style applies to the next typed text.
  if (start == end) richEdit1_->setCurrentCharFormat(charFormatOf(typing));
  richEdit1_->setFocus();
}

void CalendarEditor::align(Alignment alignment) {
  // The display line that holds the selection start: the caret goes to its
  // first character and the selection is dropped.
  QTextCursor cursor = richEdit1_->textCursor();
  cursor.setPosition(cursor.selectionStart());
  // `StartOfLine` is the start of the wrapped display line, which can lie inside a paragraph.
  cursor.movePosition(QTextCursor::StartOfLine);
  richEdit1_->setTextCursor(cursor);

  CalendarReading reading = readQtDocument(*richEdit1_->document());
  const std::size_t caret = reading.toCalendar(cursor.position());
  // The model decides the paragraph's alignment; its result is then read back and applied to the
  // Qt block.
  alignParagraphAt(reading.doc, caret, alignment);
  // Starting from the block's own format keeps its other properties.
  QTextBlockFormat format = cursor.blockFormat();
  const Alignment now = reading.doc.alignment(reading.doc.paragraphOf(caret));
  format.setAlignment(now == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
  cursor.setBlockFormat(format);
  richEdit1_->setFocus();
}

}  // namespace tervala
