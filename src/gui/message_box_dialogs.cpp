/*
 * Implements the dialog interface with Qt's standard message boxes, converting each windows-1251
 * text to a QString and showing it over the parent widget.
 */
#include "gui/message_box_dialogs.h"

#include <QMessageBox>

#include "gui/qt_text.h"

namespace tervala {

namespace {
const QString kAppTitle = QStringLiteral("Сервер \"Tervala\"");
}

void MessageBoxDialogs::inform(const std::string& text) {
  QMessageBox::information(parent_, kAppTitle, toQt(text));
}

// True only when Yes is pressed; any other way of closing the box returns false.
bool MessageBoxDialogs::ask(const std::string& text) {
  return QMessageBox::question(parent_, QStringLiteral("Внимание!"), toQt(text),
                               QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void MessageBoxDialogs::error(const std::string& text) {
  QMessageBox::critical(parent_, kAppTitle, toQt(text));
}

}  // namespace tervala
