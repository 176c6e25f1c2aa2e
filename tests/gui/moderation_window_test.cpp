/*
 * Tests for the moderation window TForm3, which lists the records of the news or notes store and
 * deletes the ticked ones or all of them. The fixture writes five records for distinct logins to
 * news/data.ini. It builds the main window with a settings page whose two buttons are wired to the
 * moderation window. Stores are opened either directly through openStore or through those buttons.
 * While the moderation window is open the main window is disabled, and closing it enables the main
 * window again.
 */
#include "gui/moderation_window.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QToolButton>

#include "admin_test_support.h"
#include "common/cp1251.h"
#include "common/fields.h"
#include "content/board_store.h"
#include "gui/main_window.h"
#include "gui/settings_tab.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::mouse;
using testing::mouseMove;
using testing::processQueued;
using testing::readBytes;
using testing::writeBytes;

// Field separator: a one-character string of simv, written after every field of a record.
const std::string V(1, simv);

// One record line: date, time, login and password through StrToHex, a CP1251 name and role, the
// message and a colour, each followed by V. Only the login and text vary, so rows are told apart
// by login.
std::string record(const std::string& login, const std::string& text) {
  return "01.09.2025" + V + "8:00:01" + V + StrToHex(login) + V + StrToHex("pw-" + login) + V +
         utf8ToCp1251("Иванова Мария") + V + utf8ToCp1251("Учитель") + V + text + V + "#ff008000" + V;
}

class ModerationWindowTest : public ::testing::Test {
 protected:
  ModerationWindowTest() : log(clock), state(dir.path(), clock, log) {
    for (const char* login : {"anna", "boris", "clara", "dmitry", "elena"}) {
      records.push_back(record(login, std::string("text of ") + login));
    }
    // Records 0 to 4 in order, each ending in CRLF.
    writeBytes(dir / "news/data.ini", joinFive({0, 1, 2, 3, 4}));
    TForm1::Pages pages;
    // The factory keeps a pointer to the page it creates so the buttons on it can be wired and
    // found later.
    pages.settings = [this] { return settings = new SettingsTab(form); };
    main = std::make_unique<TForm1>(state, dialogs, std::move(pages), TForm1::Actions{});
    main->show();
    form3 = std::make_unique<TForm3>(state, dialogs, main.get());
    // Wires the page's notes button, SpeedButton4, and news button, SpeedButton5, to form3.
    attachModerationButtons(settings, *form3);
    processQueued();
  }
  // Joins the chosen records in the given order, each with CRLF, to build the expected file
  // contents.
  std::string joinFive(std::initializer_list<size_t> which) const {
    std::string out;
    for (size_t i : which) out += records[i] + "\r\n";
    return out;
  }
  // Ticks the checkbox in column 0 of a row, the mark that SpeedButton1 deletes by.
  void tick(int line) { form3->ListView1()->topLevelItem(line)->setCheckState(0, Qt::Checked); }

  ::tervala::testing::TempDir dir;
  ManualClock clock;
  Log log;
  ServerState state;
  ::tervala::testing::ScriptedDialogs dialogs;
  std::vector<std::string> records;
  // Declared before settings and main, so it is built first and destroyed after the page the
  // settings factory creates over it.
  SettingsForm form{state, dialogs, {}};
  SettingsTab* settings = nullptr;
  std::unique_ptr<TForm1> main;
  std::unique_ptr<TForm3> form3;
};

TEST_F(ModerationWindowTest, OpensOverADisabledMainWindowAndGivesItBackOnClose) {
  form3->openStore(ModeratedStore::kNews);
  processQueued();
  EXPECT_TRUE(form3->isVisible());
  // Opening disables the main window until this one closes.
  EXPECT_FALSE(main->isEnabled());
  EXPECT_EQ(form3->windowTitle(), QStringLiteral("Удаление объявлений"));
  EXPECT_EQ(form3->size(), QSize(979, 427));
  EXPECT_EQ(form3->minimumSize(), form3->maximumSize());
  const auto flags = form3->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form3->SpeedButton1()->text(), QStringLiteral("Удалить отмеченные"));
  EXPECT_EQ(form3->SpeedButton2()->text(), QStringLiteral("Удалить всё"));

  QTreeWidget* list = form3->ListView1();
  ASSERT_EQ(list->topLevelItemCount(), 5);
  EXPECT_EQ(list->topLevelItem(1)->text(2), "boris");
  EXPECT_TRUE(list->topLevelItem(1)->text(3).isEmpty());  // the password is never unscrambled

  form3->close();
  processQueued();
  EXPECT_TRUE(main->isEnabled());
  EXPECT_FALSE(form3->isVisible());
}

TEST_F(ModerationWindowTest, DeletesTheTickedRecords) {
  form3->openStore(ModeratedStore::kNews);
  tick(1);
  tick(3);
  form3->SpeedButton1()->click();
  // Rows 1 and 3 are gone from the file; the others keep their order and the list shrinks to
  // match.
  EXPECT_EQ(readBytes(dir / "news/data.ini"), joinFive({0, 2, 4}));
  ASSERT_EQ(form3->ListView1()->topLevelItemCount(), 3);
  EXPECT_EQ(form3->ListView1()->topLevelItem(1)->text(2), "clara");
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ModerationWindowTest, DeleteEverythingAsksFirstOnTheNoteStore) {
  writeBytes(dir / "zametki/data.ini", joinFive({4}));
  form3->openStore(ModeratedStore::kNotes);
  EXPECT_EQ(form3->windowTitle(), QStringLiteral("Удаление заметок"));
  dialogs.answer(false);
  // A refused question leaves the single note in place.
  form3->SpeedButton2()->click();
  EXPECT_EQ(form3->ListView1()->topLevelItemCount(), 1);
  dialogs.answer(true);
  form3->SpeedButton2()->click();
  EXPECT_EQ(form3->ListView1()->topLevelItemCount(), 0);
  // After yes the notes file is removed rather than emptied, and the news store is untouched.
  EXPECT_FALSE(std::filesystem::exists(dir / "zametki/data.ini"));
  EXPECT_EQ(readBytes(dir / "news/data.ini"), joinFive({0, 1, 2, 3, 4}));
}

TEST_F(ModerationWindowTest, TheSettingsButtonsOpenTheirStores) {
  writeBytes(dir / "zametki/data.ini", joinFive({2}));
  auto* notes = settings->findChild<QToolButton*>("SpeedButton4");
  auto* news = settings->findChild<QToolButton*>("SpeedButton5");
  ASSERT_TRUE(notes->isEnabled() && news->isEnabled());

  notes->click();
  EXPECT_TRUE(form3->isVisible());
  EXPECT_FALSE(main->isEnabled());
  EXPECT_EQ(form3->windowTitle(), QStringLiteral("Удаление заметок"));
  ASSERT_EQ(form3->ListView1()->topLevelItemCount(), 1);
  // Record 2 belongs to clara, so the notes store holds just her entry.
  EXPECT_EQ(form3->ListView1()->topLevelItem(0)->text(2), "clara");
  form3->close();

  news->click();
  EXPECT_EQ(form3->windowTitle(), QStringLiteral("Удаление объявлений"));
  EXPECT_EQ(form3->ListView1()->topLevelItemCount(), 5);
  form3->close();
  EXPECT_TRUE(main->isEnabled());
}

TEST_F(ModerationWindowTest, ColumnsKeepTheirWidthsWhenDragged) {
  form3->openStore(ModeratedStore::kNews);
  processQueued();
  QHeaderView* header = form3->ListView1()->header();
  // Columns 1, 3 and 7 have width 0 and so are hidden.
  const int widths[] = {90, 0, 160, 0, 120, 150, 430, 0};
  QStringList headings;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(header->sectionSize(i), widths[i]) << i;
    headings << form3->ListView1()->headerItem()->text(i);
  }
  EXPECT_EQ(headings, (QStringList{"Дата", "Время", "Логин", "Пароль", "ФИО", "Роль", "Сообщение", "Цвет"}));

  // Drag the divider after "Дата" (where the hidden "Время" starts) to the right.
  const int y = header->height() / 2;
  // Where the zero-width column 1 starts, which is the right edge of column 0.
  const QPoint divider(header->sectionViewportPosition(1), y);
  mouseMove(header->viewport(), divider, false);
  mouse(header->viewport(), QEvent::MouseButtonPress, divider);
  mouseMove(header->viewport(), divider + QPoint(80, 0), true);
  mouse(header->viewport(), QEvent::MouseButtonRelease, divider + QPoint(80, 0));
  // After an 80-pixel drag every width is unchanged, so the user cannot resize the columns.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(header->sectionSize(i), widths[i]) << i;
}

}  // namespace
}  // namespace tervala
