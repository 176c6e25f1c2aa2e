/*
 * Exercises SettingsTab over a real SettingsForm and ServerState in a temporary folder. The
 * fixture loads a chosen TSettings into the live settings and wires the form's save steps.
 * Autostart and calendar writing are no-ops, while stop and start go to a LiveServices instance,
 * so a save touches only the settings file and the services. Tests click and type into controls
 * found by object name. They read results from state.settings, from the scripted dialogs, from the
 * Log, and from the files written in the folder.
 */
#include "gui/settings_tab.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "common/cp1251.h"
#include "gui_test_support.h"
#include "support/live_services.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using testing::typeInto;

class SettingsTabTest : public ::testing::Test {
 protected:
  // These initialisers depend on the members being declared in the order dir, clock, log, state,
  // live. log takes clock and state takes dir, clock and log, so reordering the declarations would
  // pass objects that are not yet built.
  SettingsTabTest() : log(clock), state(dir.path(), clock, log), live(state) {
    TSettings s;
    s.tcp_port = "0";
    s.file_server_port = "7001";
    s.content_port = "0";
    s.content_login = "web";
    s.content_password = "secret";
    s.purge_timetables = true;
    // Index 2 is what makes ComboBox3 show "3" in the first test, so that list's items start at
    // "1".
    s.timetable_months_index = 2;
    s.log_menu_views = true;
    state.settings.set(s);
    SettingsForm::SaveSteps steps;
    // Empty steps keep a save from touching autostart or the calendar files; only the server stop
    // and start steps have an effect.
    steps.autostart = [] {};
    steps.writeCalendar = [] {};
    steps.serverStop = [this] { live.services.ServerStop(); };
    steps.serverStart = [this] { live.services.ServerStart(); };
    // The tab borrows *form, so form must be built first; as members, tab is destroyed before
    // form.
    form = std::make_unique<SettingsForm>(state, dialogs, steps);
    tab = std::make_unique<SettingsTab>(*form);
    tab->show();
  }

  // Looks up a control by object name and records a non-fatal failure naming it when the lookup
  // gives null.
  template <class T>
  T* find(const char* name) {
    T* widget = tab->control<T>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  ::tervala::testing::TempDir dir;
  ManualClock clock{{2025, 3, 31, 10, 0, 0}};
  Log log;
  ServerState state;
  ::tervala::testing::LiveServices live;
  ::tervala::testing::ScriptedDialogs dialogs;
  std::unique_ptr<SettingsForm> form;
  std::unique_ptr<SettingsTab> tab;
};

TEST_F(SettingsTabTest, ShowsTheLoadedSettings) {
  EXPECT_EQ(find<QLineEdit>("sEdit7")->text(), "0");
  EXPECT_EQ(find<QLineEdit>("sEdit16")->text(), "web");
  // The HTTP password holds its value but does not show it until edited.
  EXPECT_EQ(find<QLineEdit>("sEdit10")->text(), "secret");
  EXPECT_NE(find<QLineEdit>("sEdit10")->displayText(), "secret");
  EXPECT_TRUE(find<QCheckBox>("CheckBox8")->isChecked());  // menu views
  EXPECT_FALSE(find<QCheckBox>("CheckBox4")->isChecked());
  EXPECT_EQ(find<QCheckBox>("CheckBox8")->text(), QStringLiteral("просмотр"));
  EXPECT_EQ(find<QCheckBox>("CheckBox6")->text(), QStringLiteral("проверка новых объявлений, расписания, меню"));
  EXPECT_TRUE(find<QComboBox>("ComboBox3")->isEnabled());
  EXPECT_EQ(find<QComboBox>("ComboBox3")->currentText(), "3");
  EXPECT_EQ(find<QLabel>("Label16")->text(), QStringLiteral("месяцев"));
  // purge_announcements is left false, so the announcements list starts disabled with no selection
  // (index -1).
  EXPECT_FALSE(find<QComboBox>("ComboBox1")->isEnabled());
  EXPECT_EQ(find<QComboBox>("ComboBox1")->currentIndex(), -1);
  EXPECT_EQ(find<QComboBox>("ComboBox1")->count(), 6);
  EXPECT_EQ(find<QComboBox>("ComboBox2")->count(), 12);
  EXPECT_FALSE(tab->calendarEditor()->isEnabled());
}

TEST_F(SettingsTabTest, PurgeOptionRulesOnTheWidgets) {
  auto* box = find<QCheckBox>("CheckBox14");
  auto* list = find<QComboBox>("ComboBox1");
  auto* label = find<QLabel>("Label14");
  // Ticking the purge box enables the list, selects "1" and switches the unit label to the form
  // used after 1.
  box->click();
  EXPECT_TRUE(list->isEnabled());
  EXPECT_EQ(list->currentText(), "1");
  EXPECT_EQ(label->text(), QStringLiteral("месяца"));

  // setCurrentIndex does not emit QComboBox::activated, which Qt sends only for user choices, so
  // the test emits it by hand to run the tab's handler.
  list->setCurrentIndex(2);
  emit list->activated(2);
  EXPECT_EQ(label->text(), QStringLiteral("месяцев"));
  EXPECT_EQ(state.settings.get()->announcement_months_index, 2);

  // Unticking clears the selection as well as disabling the list, and stores false.
  box->click();
  EXPECT_FALSE(list->isEnabled());
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_FALSE(state.settings.get()->purge_announcements);

  // Ticking again starts back at "1" rather than restoring the earlier index 2.
  box->click();
  EXPECT_EQ(list->currentText(), "1");
  EXPECT_EQ(label->text(), QStringLiteral("месяца"));
}

TEST_F(SettingsTabTest, CalendarBoxEnablesTheEditorGroup) {
  find<QCheckBox>("CheckBox18")->click();
  EXPECT_TRUE(tab->calendarEditor()->isEnabled());
  EXPECT_TRUE(state.settings.get()->calendar_enabled);
  find<QCheckBox>("CheckBox18")->click();
  EXPECT_FALSE(tab->calendarEditor()->isEnabled());
}

TEST_F(SettingsTabTest, TypedValuesAndTicksReachTheLiveSettings) {
  typeInto(find<QLineEdit>("sEdit2"), QStringLiteral("+7 (000) 11-22"));
  find<QCheckBox>("CheckBox1")->click();
  // The stored phone is CP1251 text, so it is converted back to UTF-8 before comparing.
  EXPECT_EQ(cp1251ToUtf8(state.settings.get()->school_phone), "+7 (000) 11-22");
  EXPECT_TRUE(state.settings.get()->log_announcement_changes);
}

TEST_F(SettingsTabTest, SaveRefusesABadPortThenSavesAndRestartsTheServices) {
  // The services are running before the save, so the two stop lines and two start lines counted
  // below both come from the save.
  live.services.ServerStart();
  // "0 " with a trailing space is refused; the message box appears, the same text goes to the log,
  // and no setting.ini is written.
  typeInto(find<QLineEdit>("sEdit7"), "0 ");
  find<QPushButton>("sSpeedButton12")->click();
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Не заполнены ВСЕ поля раздаела Порт"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "setting.ini"));
  log.drain();
  EXPECT_EQ(cp1251ToUtf8(log.lines().back()), "[31.03.2025] 10:00:00: не заполнены ВСЕ поля раздаела Порт");
  // The log size is kept here so that only the lines added by the successful save are counted.
  const size_t before = log.lines().size();

  dialogs.reset();
  typeInto(find<QLineEdit>("sEdit7"), "0");
  typeInto(find<QLineEdit>("sEdit3"), "school.example");
  find<QPushButton>("sSpeedButton12")->click();
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Настройки сохранены"}));
  EXPECT_EQ(readSettings(dir.path()).school_site, "school.example");
  log.drain();
  ASSERT_EQ(log.lines().size(), before + 4);  // two stop lines, two start lines
  EXPECT_EQ(cp1251ToUtf8(log.lines().back()), "[31.03.2025] 10:00:00: запуск HTTP сервера ...");
  EXPECT_TRUE(live.services.running());
  // After the save, the stored school site also appears in the connection info held in state.
  EXPECT_NE(state.connectInfo.get()->soob_connect1.find("school.example"), std::string::npos);
}

}  // namespace
}  // namespace tervala
