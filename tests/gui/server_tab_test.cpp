/*
 * Checks ServerTab as a user first sees it and its log view bound to a Log. The log test uses a
 * ManualClock so every line carries one fixed stamp, and it calls drain() before each check of the
 * view. It fills the view past 100 lines, then shows that the next trim check and request replace
 * all of it with a "cleared" header. Finally it shows that the clear button empties both the view
 * and the Log.
 */
#include "gui/server_tab.h"

#include <gtest/gtest.h>

#include <QTextBlock>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/log.h"

namespace tervala {
namespace {

using namespace literals;

// Each log line is one block of the view's document, so block i holds line i and index 100 is the
// 101st line.
QString lineAt(const LogView& view, int i) { return view.document()->findBlockByNumber(i).text(); }

TEST(ServerTab, StartsStoppedWithTheGameLabel) {
  ServerTab tab;
  tab.show();
  EXPECT_EQ(tab.sBitBtn1()->text(), QStringLiteral("Пуск"));
  EXPECT_TRUE(tab.sImage1()->isVisible());
  EXPECT_FALSE(tab.sImage2()->isVisible());
  EXPECT_EQ(tab.sLabel6()->text(), QStringLiteral("Игр"));
  EXPECT_FALSE(tab.sImage1()->pixmap().isNull());  // the picture resources load
  EXPECT_TRUE(tab.sMemo1()->isReadOnly());
}

TEST(ServerTab, LogViewShowsExistingLinesAppendsTrimsAndClears) {
  ManualClock clock({2025, 3, 31, 9, 5, 7});
  Log log(clock);
  // This line is drained before bindLog, so the view must pick up lines already in the Log and not
  // only new ones.
  log.append("before");
  log.drain();
  ServerTab tab;
  tab.bindLog(log);
  LogView& view = *tab.sMemo1();
  EXPECT_EQ(view.toPlainText(), "before");

  // One earlier line plus 100 new ones gives 101 blocks, which is the count the trim check below
  // reacts to.
  for (int i = 1; i <= 100; ++i) log.activity(": строка "_cp + std::to_string(i));
  log.drain();
  EXPECT_EQ(view.blockCount(), 101);
  EXPECT_EQ(lineAt(view, 100), QStringLiteral("[31.03.2025] 9:05:07: строка 100"));

  // 101 lines: the next request's check empties the view and restarts it.
  log.trimCheck();
  log.activity(": запрос"_cp);
  log.drain();
  EXPECT_EQ(view.toPlainText(),
            QStringLiteral("Очищено 31.03.2025 в 9:05:07\n[31.03.2025] 9:05:07: запрос"));

  // Clicking the clear button acts on the Log itself, which is why lines() is empty afterwards as
  // well as the view.
  tab.sSpeedButton11()->click();
  log.drain();
  EXPECT_TRUE(view.toPlainText().isEmpty());
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace tervala
