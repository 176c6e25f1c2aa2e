/*
 * Tests PoiskBukv, the character-class check, and SettingsForm, whose save button validates the
 * port section, writes setting.ini, runs the autostart, calendar, stop and start steps, and
 * rebuilds the connection info. The fixture seeds valid settings and the sentinel connection info
 * "old1"/"old2", so tests can tell whether a rebuild happened. makeForm wires each save step to
 * record its name in steps_, and the stop and start steps also drive LiveServices, so tests check
 * both the order of steps and the real service state. ScriptedDialogs captures each message the
 * form shows, and setText and setFlag change the live settings without writing the file.
 */
#include "shell/settings_form.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "support/live_services.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tervala {
namespace {

using namespace literals;
using testing::ScriptedDialogs;
using testing::TempDir;

// Class 2 accepts only digits, so a trailing space, a sign or an empty text fails. Class 1 accepts
// Latin letters, digits, underscore and hyphen, and fails on a space, a dot or Cyrillic. Classes 0
// and 3 accept nothing shown here.
TEST(PoiskBukv, CharacterClasses) {
  struct Case {
    const char* text;
    int tip;
    bool expected;
  };
  const Case cases[] = {
      {"7000", 2, true},        {"7000 ", 2, false},  {"", 2, false},       {"-1", 2, false},
      {"web_User-1", 1, true},  {"", 1, false},       {"a b", 1, false},    {"pass.word", 1, false},
      {"логин", 1, false},      {"7000", 3, false},   {"x", 0, false},
  };
  // Each text is converted to windows-1251 first, so the Cyrillic case reaches PoiskBukv as
  // single-byte text.
  for (const auto& c : cases)
    EXPECT_EQ(PoiskBukv(utf8ToCp1251(c.text), c.tip), c.expected) << c.text << " class " << c.tip;
}

class SettingsFormTest : public ::testing::Test {
 protected:
  // The file server port is non-empty and the other two ports are "0", so a save passes validation
  // and the services bind free ports.
  SettingsFormTest() : log(clock), state(dir.path(), clock, log), live(state) {
    TSettings s;
    s.tcp_port = "0";
    s.file_server_port = "7001";
    s.content_port = "0";
    s.content_login = "web";
    s.content_password = "secret";
    s.client_version = "2.0.3";
    state.settings.set(s);
    state.connectInfo.set({"old1", "old2"});
  }

  // The stop and start steps record their names before calling the live services, so steps_ shows
  // the order in which the form invoked them.
  SettingsForm makeForm() {
    SettingsForm::SaveSteps steps;
    steps.autostart = [this] { steps_.push_back("autostart"); };
    steps.writeCalendar = [this] { steps_.push_back("calendar"); };
    steps.serverStop = [this] {
      steps_.push_back("stop");
      live.services.ServerStop();
    };
    steps.serverStart = [this] {
      steps_.push_back("start");
      live.services.ServerStart();
    };
    return SettingsForm(state, dialogs, steps);
  }

  // The log's lines from `from` on, without their time stamps.
  std::vector<std::string> messages(size_t from = 0) {
    // Drains before reading, so that lines just logged are included.
    log.drain();
    std::vector<std::string> out;
    for (size_t i = from; i < log.lines().size(); ++i) {
      const std::string line = cp1251ToUtf8(log.lines()[i]);
      // Cuts each line at its first ": ", dropping the time stamp but keeping the separator, which
      // is why the expected messages begin with ": ".
      out.push_back(line.substr(line.find(": ")));
    }
    return out;
  }

  TempDir dir;
  ManualClock clock{{2025, 3, 31, 10, 0, 0}};
  Log log;
  ServerState state;
  testing::LiveServices live;
  ScriptedDialogs dialogs;
  std::vector<std::string> steps_;
};

// Each case breaks one field: a trailing space in a port, an empty port, a letter in a port, a
// Cyrillic login, or a dot in the password. Every refusal shows the same dialog and log line,
// writes no file, runs no step and keeps the old connection info; the settings are restored before
// the next case.
TEST_F(SettingsFormTest, ValidationRefusesAndChangesNothing) {
  struct Case {
    std::string TSettings::*field;
    const char* value;
  };
  const Case cases[] = {
      {&TSettings::tcp_port, "0 "},
      {&TSettings::file_server_port, ""},
      {&TSettings::content_port, "70a2"},
      {&TSettings::content_login, "вебка"},
      {&TSettings::content_password, "pass.word"},
  };
  for (const auto& c : cases) {
    SettingsForm form = makeForm();
    const auto before = *state.settings.get();
    form.setText(c.field, utf8ToCp1251(c.value));
    // Resets the dialogs so that each case sees only its own message.
    dialogs.reset();
    form.sSpeedButton12Click();
    log.drain();
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Не заполнены ВСЕ поля раздаела Порт"})) << c.value;
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(cp1251ToUtf8(log.lines().back()), "[31.03.2025] 10:00:00: не заполнены ВСЕ поля раздаела Порт");
    EXPECT_FALSE(std::filesystem::exists(dir / "setting.ini"));
    EXPECT_TRUE(steps_.empty());
    EXPECT_EQ(state.connectInfo.get()->soob_connect1, "old1");
    state.settings.set(before);
  }
}

// With the calendar on, the steps run in the order autostart, calendar, stop, start; the file
// holds the edited phone and the success dialog is shown.
TEST_F(SettingsFormTest, SaveWritesTheFileRestartsAndRebuildsTheConnectionInfo) {
  SettingsForm form = makeForm();
  form.setText(&TSettings::school_phone, "123");
  form.setFlag(&TSettings::calendar_enabled, true);
  form.sSpeedButton12Click();
  EXPECT_EQ(steps_, (std::vector<std::string>{"autostart", "calendar", "stop", "start"}));
  EXPECT_EQ(readSettings(dir.path()).school_phone, "123");
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Настройки сохранены"}));
  // Rebuilt after a save, with the empty text as the off-calendar flag.
  const auto expected = buildConnectInfo(*state.settings.get(), *state.organizac.get(), "");
  EXPECT_EQ(state.connectInfo.get()->soob_connect1, expected.soob_connect1);
  EXPECT_EQ(state.connectInfo.get()->soob_connect2, expected.soob_connect2);
}

// With the calendar flag off, the calendar step is skipped and the other three keep their order.
TEST_F(SettingsFormTest, CalendarOffWritesNoCalendarFiles) {
  SettingsForm form = makeForm();
  form.sSpeedButton12Click();
  EXPECT_EQ(steps_, (std::vector<std::string>{"autostart", "stop", "start"}));
}

// A folder named setting.ini makes the write fail. The single error dialog names the file, no step
// runs, the services keep running and the connection info is not rebuilt.
TEST_F(SettingsFormTest, FailingSaveReportsAndLeavesServicesAndConnectionInfoAlone) {
  std::filesystem::create_directory(dir / "setting.ini");  // a folder where the file must go
  live.services.ServerStart();
  SettingsForm form = makeForm();
  form.sSpeedButton12Click();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].kind, "error");
  EXPECT_NE(dialogs.shown()[0].text.find("setting.ini"), std::string::npos);
  EXPECT_TRUE(steps_.empty());
  EXPECT_TRUE(live.services.running());
  EXPECT_EQ(state.connectInfo.get()->soob_connect1, "old1");
}

// Builds its own steps so that the calendar write throws. The FileError text becomes the dialog,
// and the save ends before the stop and start steps, leaving the services running.
TEST_F(SettingsFormTest, FailingCalendarWriteStopsTheSaveBeforeTheServices) {
  live.services.ServerStart();
  SettingsForm::SaveSteps steps;
  steps.autostart = [] {};
  steps.writeCalendar = [] { throw FileError("Cannot write file \"kalendgraf.rtf\""); };
  steps.serverStop = [this] { live.services.ServerStop(); };
  steps.serverStart = [this] { live.services.ServerStart(); };
  SettingsForm form(state, dialogs, steps);
  form.setFlag(&TSettings::calendar_enabled, true);
  form.sSpeedButton12Click();
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Cannot write file \"kalendgraf.rtf\""}));
  EXPECT_TRUE(live.services.running());  // not restarted
  EXPECT_EQ(state.connectInfo.get()->soob_connect1, "old1");
}

// The stop step on stopped services is harmless, and the start step leaves both sockets open and
// cl at 0.
TEST_F(SettingsFormTest, SaveWhileStoppedStartsTheServices) {
  SettingsForm form = makeForm();
  ASSERT_FALSE(live.services.running());
  form.sSpeedButton12Click();
  EXPECT_TRUE(live.services.running());
  EXPECT_TRUE(live.tcp.listening());
  EXPECT_TRUE(live.http.active());
  EXPECT_EQ(state.cl, 0);
}

// A save restarts the services even when no value changed: both stop lines come first, then both
// start lines.
TEST_F(SettingsFormTest, SaveWithTheSameValuesStopsAndStartsBothServices) {
  live.services.ServerStart();
  const size_t before = messages().size();
  SettingsForm form = makeForm();
  form.sSpeedButton12Click();
  EXPECT_EQ(messages(before),
            (std::vector<std::string>{": TCP сервер остановлен", ": HTTP сервер остановлен",
                                      ": запуск TCP сервера ...", ": запуск HTTP сервера ..."}));
  EXPECT_TRUE(live.services.running());
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Настройки сохранены"}));
}

// The start step throws for port 70000, and the form shows that as an error dialog but still
// finishes. The file keeps "70000", the success dialog follows, and the services stay stopped.
TEST_F(SettingsFormTest, PortOutOfRangeIsReportedAndTheSaveStillFinishes) {
  SettingsForm form = makeForm();
  form.setText(&TSettings::tcp_port, "70000");
  form.sSpeedButton12Click();
  ASSERT_EQ(dialogs.shown().size(), 2u);
  EXPECT_EQ(dialogs.shown()[0].kind, "error");
  EXPECT_EQ(dialogs.shown()[1].text, "Настройки сохранены");
  EXPECT_FALSE(live.services.running());
  EXPECT_EQ(readSettings(dir.path()).tcp_port, "70000");
}

// Edits are published to the shared settings at once, while setting.ini is still not written.
TEST_F(SettingsFormTest, EditsReachTheLiveSettingsAtOnce) {
  SettingsForm form = makeForm();
  form.setFlag(&TSettings::log_note_views, true);
  form.setText(&TSettings::content_password, "other");
  EXPECT_TRUE(state.settings.get()->log_note_views);
  EXPECT_EQ(state.settings.get()->content_password, "other");
  EXPECT_FALSE(std::filesystem::exists(dir / "setting.ini"));
}

// A list is enabled exactly when its flag is on, and its index is -1 while off. The label reads
// "месяца" only at index 0 and "месяцев" otherwise, and choosing a month stores the index in the
// settings.
TEST_F(SettingsFormTest, PurgeOptionRules) {
  TSettings s = *state.settings.get();
  s.purge_menus = true;
  s.menu_months_index = 0;
  s.purge_timetables = true;
  s.timetable_months_index = 4;
  state.settings.set(s);
  SettingsForm form = makeForm();

  // As loaded: enabled exactly when on; "месяца" only for index 0.
  auto view = [&](PurgeOption o) { return form.purge(o); };
  EXPECT_FALSE(view(PurgeOption::Announcements).listEnabled);
  EXPECT_EQ(view(PurgeOption::Announcements).index, -1);
  EXPECT_EQ(cp1251ToUtf8(view(PurgeOption::Announcements).label), "месяцев");
  EXPECT_TRUE(view(PurgeOption::Menus).listEnabled);
  EXPECT_EQ(cp1251ToUtf8(view(PurgeOption::Menus).label), "месяца");
  // The timetable option was loaded with index 4, which gives "месяцев".
  EXPECT_EQ(cp1251ToUtf8(view(PurgeOption::Timetables).label), "месяцев");

  form.setPurgeChecked(PurgeOption::Announcements, true);
  EXPECT_TRUE(view(PurgeOption::Announcements).listEnabled);
  EXPECT_EQ(view(PurgeOption::Announcements).index, 0);
  EXPECT_EQ(cp1251ToUtf8(view(PurgeOption::Announcements).label), "месяца");

  form.choosePurgeMonths(PurgeOption::Announcements, 2);  // "3"
  EXPECT_EQ(cp1251ToUtf8(view(PurgeOption::Announcements).label), "месяцев");
  EXPECT_EQ(state.settings.get()->announcement_months_index, 2);

  // Unchecking clears both the list index and the stored flag.
  form.setPurgeChecked(PurgeOption::Announcements, false);
  EXPECT_FALSE(view(PurgeOption::Announcements).listEnabled);
  EXPECT_EQ(view(PurgeOption::Announcements).index, -1);
  EXPECT_FALSE(state.settings.get()->purge_announcements);

  // Checking again starts from index 0 instead of returning to the earlier index 2.
  form.setPurgeChecked(PurgeOption::Announcements, true);
  EXPECT_EQ(view(PurgeOption::Announcements).index, 0);
  EXPECT_EQ(cp1251ToUtf8(view(PurgeOption::Announcements).label), "месяца");

  // Announcements offer six month choices and menus twelve, the last of which is "12".
  EXPECT_EQ(SettingsForm::monthChoices(PurgeOption::Announcements).size(), 6u);
  EXPECT_EQ(SettingsForm::monthChoices(PurgeOption::Menus).back(), "12");
}

}  // namespace
}  // namespace tervala
