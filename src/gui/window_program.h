#pragma once
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bells/bell_editor.h"
#include "bells/classroom_list.h"
#include "common/clock.h"
#include "common/log.h"
#include "common/log_pump.h"
#include "gui/main_window.h"
#include "gui/message_box_dialogs.h"
#include "gui/qt_event_loop.h"
#include "shell/application.h"
#include "shell/settings_form.h"

namespace tervala {

// True when Qt can open a window here: a display is named, or a platform is chosen.
bool displayAvailable();

struct WindowOptions {
  std::filesystem::path dataFolder;
  std::filesystem::path programFolder;
  // Save a picture of each tab into this folder and end, instead of running.
  std::optional<std::filesystem::path> screenshotFolder;
  // Arguments not understood: printed, and the program ends.
  std::string error;
};

class BellEditorScreen;
class SettingsTab;
class TForm3;
class UsersScreen;

// The server with its window: the start-up parts, the log, the models and the
// widgets bound to them. Runs on Qt's loop, which must exist.
class WindowProgram {
 public:
  // Message boxes go to `dialogs` when given, to QMessageBox otherwise.
  explicit WindowProgram(const WindowOptions& options, Dialogs* dialogs = nullptr);
  ~WindowProgram();
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  // The start-up sequence; the error's text when a step failed.
  std::optional<QString> start();
  // Shows the window and arms Timer1 (minimize_at_start).
  void show();
  // Tells stderr the ports bound (useful when the settings say 0).
  void reportPorts();

  TForm1& window() { return *window_; }
  SettingsTab& settingsTab();
  BellEditorScreen& bellTab() { return *bellTab_; }
  UsersScreen& usersScreen() { return *usersScreen_; }
  TForm3& moderationWindow() { return *form3_; }
  Application& application() { return app_; }
  Log& log() { return log_; }

 private:
  void writeCalendar();

  SystemClock clock_;
  Log log_;
  QtEventLoop loop_;
  LogPump pump_;
  MessageBoxDialogs ownDialogs_;
  Dialogs& dialogs_;
  Application app_;
  BellEditor bells_;
  ClassroomList classrooms_;
  BellEditorScreen* bellTab_ = nullptr;
  std::unique_ptr<SettingsForm> form_;
  SettingsTab* settingsTab_ = nullptr;
  UsersScreen* usersScreen_ = nullptr;
  std::unique_ptr<TForm1> window_;
  MessageBoxDialogs form3Dialogs_;
  std::unique_ptr<TForm3> form3_;
};

// Reads the options from the arguments Qt leaves over.
using WindowArguments = std::function<WindowOptions(int& argc, char** argv)>;

// The program with its window, from start-up to closing; `argc`/`argv` go to
// Qt first. Returns the exit status.
int runWindow(int& argc, char** argv, const WindowArguments& arguments);

}  // namespace tervala
