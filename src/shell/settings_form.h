#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/server_state.h"
#include "shell/settings.h"

namespace tervala {

// True when `s` is not empty and every character belongs to class `tip`:
// 1 = ASCII letters, digits, "_" and "-"; 2 = digits. Any other class allows nothing.
bool PoiskBukv(const std::string& s, int tip);

// The three purge options that carry a month list (notes have none).
enum class PurgeOption { Announcements, Menus, Timetables };

struct PurgeView {
  bool checked = false;
  int index = -1;            // chosen list entry, -1 for none
  bool listEnabled = false;
  std::string label;         // "месяца" or "месяцев" (windows-1251)
};

// The "Настройки" tab without its widgets. Edits go straight to the live
// settings (readers take them when they need them); only the save action
// writes the file and restarts the services.
class SettingsForm {
 public:
  // The save action's steps that belong to other parts of the program.
  struct SaveSteps {
    std::function<void()> autostart;      // bring the autostart entry in line; silent
    std::function<void()> writeCalendar;  // kalendgraf.ini and .rtf; throws FileError
    std::function<void()> serverStop;     // `ServerStop`; may throw
    std::function<void()> serverStart;    // `ServerStart`; may throw PortRangeError
  };

  SettingsForm(ServerState& state, Dialogs& dialogs, SaveSteps steps);

  std::shared_ptr<const TSettings> fields() const { return state_.settings.get(); }
  void setText(std::string TSettings::*field, std::string value);
  void setFlag(bool TSettings::*field, bool on);

  // The purge options' lists and labels as the settings now stand; called
  // after the settings are read at start-up.
  void showLoaded();
  PurgeView purge(PurgeOption option) const;
  static std::vector<std::string> monthChoices(PurgeOption option);
  // `CheckBox14Click` .. `CheckBox16Click`.
  void setPurgeChecked(PurgeOption option, bool checked);
  // `ComboBox1Change` .. `ComboBox3Change`.
  void choosePurgeMonths(PurgeOption option, int index);

  // `CheckBox18`: the calendar editor group is enabled exactly while it is ticked.
  bool calendarGroupEnabled() const { return fields()->calendar_enabled; }

  // `sSpeedButton12Click`: validate, save, restart the services.
  void sSpeedButton12Click();

 private:
  void edit(const std::function<void(TSettings&)>& change);
  void report(const std::exception& e);

  ServerState& state_;
  Dialogs& dialogs_;
  SaveSteps steps_;
  std::string labels_[3];
};

}  // namespace tervala
