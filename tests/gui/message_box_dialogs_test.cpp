/*
 * Tests that MessageBoxDialogs puts up real QMessageBox windows. A zero-delay timer armed before
 * each call finds the active modal box, records its title, text and whether it has Yes and No,
 * then clicks the chosen button. That click lets the blocking call return its answer.
 */
#include "gui/message_box_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "common/cp1251.h"

namespace tervala {
namespace {

using namespace literals;

struct SeenBox {
  QString title, text;
  bool hasYesAndNo = false;
};

// Answers the next message box with `button` once it is up, noting what it showed.
void answerNextBox(QMessageBox::StandardButton button, SeenBox& seen) {
  // The lambda runs from the box's own modal loop, when the box is already the active modal
  // widget.
  QTimer::singleShot(0, [button, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->windowTitle(), box->text(),
            box->button(QMessageBox::Yes) != nullptr && box->button(QMessageBox::No) != nullptr};
    QAbstractButton* chosen = box->button(button);
    ASSERT_NE(chosen, nullptr);
    chosen->click();
  });
}

TEST(MessageBoxDialogs, AskIsAYesNoQuestionTitledAttention) {
  MessageBoxDialogs dialogs;
  for (auto [button, expected] : {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}}) {
    SeenBox seen;
    answerNextBox(button, seen);
    // The question goes in through the _cp literal and must come out in the box as the same
    // Unicode text.
    EXPECT_EQ(dialogs.ask("Закрыть приложение?"_cp), expected);
    EXPECT_EQ(seen.title, QStringLiteral("Внимание!"));
    EXPECT_EQ(seen.text, QStringLiteral("Закрыть приложение?"));
    EXPECT_TRUE(seen.hasYesAndNo);
  }
}

TEST(MessageBoxDialogs, InformShowsTheText) {
  MessageBoxDialogs dialogs;
  SeenBox seen;
  answerNextBox(QMessageBox::Ok, seen);
  dialogs.inform("Настройки сохранены"_cp);
  EXPECT_EQ(seen.text, QStringLiteral("Настройки сохранены"));
}

}  // namespace
}  // namespace tervala
