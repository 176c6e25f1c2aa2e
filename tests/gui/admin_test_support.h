#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

#include "gui_test_support.h"

namespace tervala::testing {

// Mouse and key input delivered to the real widgets, as a user's would be.
inline void mouse(QWidget* target, QEvent::Type type, QPoint pos) {
  QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

inline void mouseMove(QWidget* target, QPoint pos, bool held) {
  QMouseEvent event(QEvent::MouseMove, pos, target->mapToGlobal(pos), Qt::NoButton,
                    held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

inline QPoint lineCentre(QTreeWidget* list, int line) {
  // Away from the check box at the start of the line.
  const QRect rect = list->visualItemRect(list->topLevelItem(line));
  return QPoint(rect.left() + rect.width() / 2, rect.center().y());
}

inline void clickLine(QTreeWidget* list, int line) {
  const QPoint pos = lineCentre(list, line);
  mouse(list->viewport(), QEvent::MouseButtonPress, pos);
  mouse(list->viewport(), QEvent::MouseButtonRelease, pos);
}

inline void doubleClickLine(QTreeWidget* list, int line) {
  const QPoint pos = lineCentre(list, line);
  clickLine(list, line);
  mouse(list->viewport(), QEvent::MouseButtonDblClick, pos);
  mouse(list->viewport(), QEvent::MouseButtonRelease, pos);
}

inline void pressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// The action of `menu` (or of one of its sub-menus) with this text.
inline QAction* menuAction(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) return action;
    if (action->menu()) {
      if (QAction* inner = menuAction(action->menu(), text)) return inner;
    }
  }
  return nullptr;
}

}  // namespace tervala::testing
