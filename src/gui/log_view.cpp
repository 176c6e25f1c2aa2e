/*
 * Mirrors a `Log` in a read-only text view: `bind` copies the current lines and then registers the
 * view as the log's observer, and later appends and clearings arrive through the `LogObserver`
 * overrides.
 */
#include "gui/log_view.h"

#include "gui/qt_text.h"

namespace tervala {

LogView::LogView(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("sMemo1");
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

LogView::~LogView() {
  if (log_) log_->setObserver(nullptr);
}

void LogView::bind(Log& log) {
  // Detaches from any earlier log so that only the bound log notifies this view.
  if (log_) log_->setObserver(nullptr);
  log_ = &log;
  clear();
  for (const auto& line : log.lines()) appendPlainText(toQt(line));
  log.setObserver(this);
}

void LogView::lineAppended(const std::string& line) { appendPlainText(toQt(line)); }

void LogView::cleared() { clear(); }

}  // namespace tervala
