/*
 * Backs the settings tab: every edit copies the shared settings snapshot, changes the copy and
 * installs it. The three purge options share one code path through purgeFields, which maps each
 * option to its flag, its months index and its list length. The form keeps the month label shown
 * for each purge option in labels_. The save action checks the port, login and password texts with
 * PoiskBukv, writes the file and runs the external steps. It then stops the services, rebuilds the
 * connection info and starts the services again, stopping early at the first failure it reports.
 */
#include "shell/settings_form.h"

#include <algorithm>
#include <cctype>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "shell/connect_info.h"
#include "shell/services.h"

namespace tervala {

using namespace literals;

namespace {

// Member pointers let one function read or write whichever option's flag and index.
struct PurgeFields {
  bool TSettings::*on;
  int TSettings::*index;
  int choices;
};

// PurgeOption::Timetables, and any value outside the enum, fall through to the timetable fields.
PurgeFields purgeFields(PurgeOption option) {
  switch (option) {
    case PurgeOption::Announcements:
      return {&TSettings::purge_announcements, &TSettings::announcement_months_index,
              kAnnouncementMonthChoices};
    case PurgeOption::Menus:
      return {&TSettings::purge_menus, &TSettings::menu_months_index, kMenuMonthChoices};
    case PurgeOption::Timetables:
      break;
  }
  return {&TSettings::purge_timetables, &TSettings::timetable_months_index, kTimetableMonthChoices};
}

// The first label goes with index 0, that is one month; the second goes with every other index.
std::string monthsLabel(bool oneMonth) { return oneMonth ? "месяца"_cp : "месяцев"_cp; }

// Bytes of 128 and above, such as windows-1251 letters, match neither class.
bool inClass(unsigned char c, int tip) {
  const bool digit = c >= '0' && c <= '9';
  if (tip == 2) return digit;
  if (tip == 1) return digit || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
  return false;
}

}  // namespace

// An empty string is rejected before any character is checked.
bool PoiskBukv(const std::string& s, int tip) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [tip](char c) {
    return inClass(static_cast<unsigned char>(c), tip);
  });
}

SettingsForm::SettingsForm(ServerState& state, Dialogs& dialogs, SaveSteps steps)
    : state_(state), dialogs_(dialogs), steps_(std::move(steps)) {
  // Reads the labels from the current snapshot, so state_ must already hold the loaded settings.
  showLoaded();
}

// Readers holding the previous shared pointer keep seeing the old values; only later get() calls
// see the change.
void SettingsForm::edit(const std::function<void(TSettings&)>& change) {
  TSettings next = *state_.settings.get();
  change(next);
  state_.settings.set(std::move(next));
}

void SettingsForm::setText(std::string TSettings::*field, std::string value) {
  // The lambda runs inside edit before it returns, so moving from the captured reference is fine.
  edit([&](TSettings& s) { s.*field = std::move(value); });
}

void SettingsForm::setFlag(bool TSettings::*field, bool on) {
  edit([&](TSettings& s) { s.*field = on; });
}

void SettingsForm::showLoaded() {
  const auto settings = fields();
  // Index 0 gets the one-month label; any other index, including -1, gets the other.
  for (auto option : {PurgeOption::Announcements, PurgeOption::Menus, PurgeOption::Timetables})
    labels_[static_cast<int>(option)] = monthsLabel((*settings).*purgeFields(option).index == 0);
}

PurgeView SettingsForm::purge(PurgeOption option) const {
  const auto settings = fields();
  const PurgeFields f = purgeFields(option);
  const bool on = (*settings).*f.on;
  // The month list is enabled exactly when the option is ticked.
  return {on, (*settings).*f.index, on, labels_[static_cast<int>(option)]};
}

std::vector<std::string> SettingsForm::monthChoices(PurgeOption option) {
  std::vector<std::string> out;
  // Entry i of the list means i+1 months; for example, Menus gives "1" to "12".
  for (int n = 1; n <= purgeFields(option).choices; ++n) out.push_back(std::to_string(n));
  return out;
}

void SettingsForm::setPurgeChecked(PurgeOption option, bool checked) {
  const PurgeFields f = purgeFields(option);
  edit([&](TSettings& s) {
    s.*f.on = checked;
    // Ticking selects the first entry (one month); unticking clears the choice.
    s.*f.index = checked ? 0 : -1;
  });
  // Unticking leaves the label as it was.
  if (checked) labels_[static_cast<int>(option)] = monthsLabel(true);
}

void SettingsForm::choosePurgeMonths(PurgeOption option, int index) {
  const PurgeFields f = purgeFields(option);
  // -1 clears the choice without touching the label; anything else outside 0..choices-1 is
  // ignored, for example 6 for announcements.
  if (index < -1 || index >= f.choices) return;
  edit([&](TSettings& s) { s.*f.index = index; });
  if (index >= 0) labels_[static_cast<int>(option)] = monthsLabel(index == 0);
}

void SettingsForm::report(const std::exception& e) {
  // The port range message is the core's own windows-1251 text; system
  // messages and file paths come in UTF-8.
  if (dynamic_cast<const PortRangeError*>(&e)) {
    dialogs_.error(e.what());
  } else {
    dialogs_.error(utf8ToCp1251(e.what()));
  }
}

void SettingsForm::sSpeedButton12Click() {
  const auto s = fields();
  // Ports must be all digits, and the login and password ASCII letters, digits, "_" or "-"; none
  // may be empty.
  const bool valid = PoiskBukv(s->file_server_port, 2) && PoiskBukv(s->tcp_port, 2) &&
                     PoiskBukv(s->content_port, 2) && PoiskBukv(s->content_login, 1) &&
                     PoiskBukv(s->content_password, 1);
  if (!valid) {
    dialogs_.inform("Не заполнены ВСЕ поля раздаела Порт"_cp);
    state_.log.activity(": не заполнены ВСЕ поля раздаела Порт"_cp);
    return;
  }
  // Only FileError is caught here: a failed write skips the autostart and calendar steps, the
  // restart and the confirmation.
  try {
    SetSave(state_);
    if (steps_.autostart) steps_.autostart();
    if (s->calendar_enabled && steps_.writeCalendar) steps_.writeCalendar();
  } catch (const FileError& e) {
    report(e);
    return;
  }
  // A failed stop leaves the connect info unchanged and the services not restarted.
  try {
    steps_.serverStop();
  } catch (const std::exception& e) {
    report(e);  // the stop ends there, and so does the save
    return;
  }
  // Built after the stop and before the start, from the snapshot as it now stands.
  state_.connectInfo.set(buildConnectInfo(*fields(), *state_.organizac.get(), ""));
  try {
    steps_.serverStart();
  } catch (const std::exception& e) {
    report(e);  // a port out of range; the services stay stopped
  }
  // Shown even when the start failed, since the file was already written.
  dialogs_.inform("Настройки сохранены"_cp);
}

}  // namespace tervala
