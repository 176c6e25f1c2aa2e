#pragma once
#include <QGroupBox>
#include <QTextEdit>
#include <QToolButton>

#include "shell/calendar_document.h"

namespace tervala {

// The rich-text field `RichEdit1`: pasted or dropped rich text keeps only
// bold, italic, underline and centring.
class CalendarTextEdit final : public QTextEdit {
 public:
  explicit CalendarTextEdit(QWidget* parent = nullptr);

 protected:
  void insertFromMimeData(const QMimeData* source) override;
};

// The calendar editor group of the "Настройки" tab: the instruction, the
// buttons "Ж", "К", "Ч", left and centre, and the editor. The rules of the
// buttons live in the calendar document; this widget converts to and from it.
class CalendarEditor final : public QGroupBox {
 public:
  explicit CalendarEditor(QWidget* parent = nullptr);

  CalendarDocument document() const;
  void setDocument(const CalendarDocument& doc);

  CalendarTextEdit* richEdit1() const { return richEdit1_; }
  QToolButton* button(const char* name) const;

  // `SpeedButton9Click`, `SpeedButton11Click`, `SpeedButton12Click`.
  void toggle(StyleFlag flag);
  // `SpeedButton13Click`, `SpeedButton14Click`.
  void align(Alignment alignment);

 private:
  QToolButton* addButton(const char* name, const QString& text, const QString& tip);

  CalendarTextEdit* richEdit1_;
};

}  // namespace tervala
