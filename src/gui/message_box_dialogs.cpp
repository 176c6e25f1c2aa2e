#include "gui/message_box_dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "gui/qt_text.h"

namespace tervala {

namespace {
const QString kAppTitle = QStringLiteral("Сервер \"Tervala\"");
}

// A box raised from a modal window (a dialog kept on top, say) belongs to that
// window, or it could open hidden behind it.
QWidget* MessageBoxDialogs::owner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return parent_;
}

void MessageBoxDialogs::inform(const std::string& text) {
  QMessageBox::information(owner(), kAppTitle, toQt(text));
}

bool MessageBoxDialogs::ask(const std::string& text) {
  return QMessageBox::question(owner(), QStringLiteral("Внимание!"), toQt(text),
                               QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void MessageBoxDialogs::error(const std::string& text) {
  QMessageBox::critical(owner(), kAppTitle, toQt(text));
}

}  // namespace tervala
