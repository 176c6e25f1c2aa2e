/*
 * Wires the server application to its Qt window and runs it. WindowProgram owns the clock, the
 * log, the event loop adapter, the application, and the bell and classroom models. It builds the
 * main window with page factories that record the tab widgets, then binds the tabs, the
 * housekeeping callbacks and the moderation window to them. start() comes before show(). runWindow
 * reads the options, turns away a second instance, starts the program, and then either saves
 * screenshots or enters Qt's loop, with SIGTERM, SIGINT and session end routed to endSession.
 */
#include "gui/window_program.h"

#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <csignal>
#include <iostream>
#include <memory>

#include "common/cp1251.h"
#include "common/log_pump.h"
#include "gui/bell_editor_screen.h"
#include "gui/main_window.h"
#include "gui/message_box_dialogs.h"
#include "gui/moderation_window.h"
#include "gui/qt_event_loop.h"
#include "gui/qt_text.h"
#include "gui/screenshots.h"
#include "gui/settings_tab.h"
#include "gui/signal_watcher.h"
#include "gui/users_screen.h"
#include "shell/application.h"
#include "shell/autostart.h"
#include "shell/calendar_markup.h"
#include "shell/calendar_rtf.h"
#include "shell/services.h"
#include "shell/settings_form.h"
#include "shell/single_instance.h"

namespace tervala {

namespace {

const QString kTitle = QStringLiteral("Сервер \"Tervala\"");

// A message box before the window runs; also on stderr for whoever started us.
void tell(QMessageBox::Icon icon, const QString& text) {
  // The text goes to stderr first, because the box blocks until it is closed.
  std::cerr << "tervala-server: " << text.toStdString() << std::endl;
  QMessageBox box(icon, kTitle, text, QMessageBox::Ok);
  box.exec();
}

QString errorText(const std::exception& e) {
  // The port range message is windows-1251; the others are UTF-8.
  if (dynamic_cast<const PortRangeError*>(&e)) return QString::fromStdString(cp1251ToUtf8(e.what()));
  return QString::fromStdString(e.what());
}

}  // namespace

// Members start in declaration order, so clock_, log_ and loop_ exist before the pump and the
// application that take them; dialogs_ refers to the caller's dialogs or to ownDialogs_.
WindowProgram::WindowProgram(const WindowOptions& options, Dialogs* dialogs)
    : log_(clock_),
      pump_(log_, loop_),
      dialogs_(dialogs ? *dialogs : ownDialogs_),
      app_({options.dataFolder, options.programFolder, NetworkPool::kDefaultThreads, &loop_}, clock_, log_),
      bells_(app_.state(), dialogs_),
      classrooms_(app_.state(), dialogs_) {
  ServerState& state = app_.state();
  // These are callbacks the settings form runs while saving, and they reach back into this object.
  SettingsForm::SaveSteps steps;
  steps.autostart = [this] {
    applyAutostart(app_.state().settings.get()->autostart, currentProgramFile(), app_.state().adr);
  };
  steps.writeCalendar = [this] { writeCalendar(); };
  steps.serverStop = [this] { app_.services().ServerStop(); };
  steps.serverStart = [this] { app_.services().ServerStart(); };
  form_ = std::make_unique<SettingsForm>(state, dialogs_, steps);

  TForm1::Pages pages;
  // Each factory records the widget it creates. bellTab_ and settingsTab_ are dereferenced below,
  // and only these lines set them.
  pages.bells = [this] { return bellTab_ = new BellEditorScreen(bells_, classrooms_); };
  pages.users = [this, &state] { return usersScreen_ = new UsersScreen(state, dialogs_, loop_); };
  pages.settings = [this] { return settingsTab_ = new SettingsTab(*form_); };
  TForm1::Actions actions;
  actions.stopServices = {[this] { app_.stop(); }};
  actions.end = [] { QCoreApplication::quit(); };
  window_ = std::make_unique<TForm1>(state, dialogs_, pages, std::move(actions));
  ownDialogs_.setParent(window_.get());
  bellTab_->followTabSwitches(window_->pageControl());
  window_->serverTab()->bindLog(log_);
  window_->serverTab()->bindServices(app_.services(), dialogs_);
  app_.housekeeping().setActiveRoomsView(
      [this](const std::string& caption) { window_->serverTab()->sLabel6()->setText(toQt(caption)); });
  // Housekeeping texts are UTF-8 and the dialogs take windows-1251, hence the conversion.
  app_.housekeeping().setErrorReport([this](const std::string& text) { dialogs_.error(utf8ToCp1251(text)); });
  // The moderation window's own message boxes show over it, as it stays on top.
  form3_ = std::make_unique<TForm3>(state, dialogs ? *dialogs : form3Dialogs_, window_.get());
  form3Dialogs_.setParent(form3_.get());
  attachModerationButtons(settingsTab_, *form3_);
}

// The application stops before any member is destroyed.
WindowProgram::~WindowProgram() { app_.stop(); }

std::optional<QString> WindowProgram::start() {
  // The steps run in this order; the first exception ends the sequence, and its text is returned.
  try {
    app_.start();
    classrooms_.startUp();
    bells_.startUp();
    form_->showLoaded();
    usersScreen_->refresh();
    settingsTab_->setAddresses(app_.addresses());
    settingsTab_->showForm();
    // The calendar file is loaded only when the calendar is enabled.
    if (app_.state().settings.get()->calendar_enabled)
      settingsTab_->calendarEditor()->setDocument(loadCalendarRtf(app_.state().adr / "kalendgraf.rtf"));
  } catch (const std::exception& e) {
    // The log is drained on both paths, so lines written during start-up are not left pending.
    log_.drain();
    return errorText(e);
  }
  log_.drain();
  return std::nullopt;
}

void WindowProgram::show() {
  window_->show();
  window_->startTimer1(app_.state().settings.get()->minimize_at_start);
}

SettingsTab& WindowProgram::settingsTab() { return *settingsTab_; }

void WindowProgram::reportPorts() {
  // A port of 0 is not printed.
  if (app_.tcpPort() != 0) std::cerr << "tervala-server: TCP port " << app_.tcpPort() << std::endl;
  if (app_.httpPort() != 0) std::cerr << "tervala-server: HTTP port " << app_.httpPort() << std::endl;
}

void WindowProgram::writeCalendar() {
  const CalendarDocument doc = settingsTab_->calendarEditor()->document();
  writeCalendarIni(app_.state().adr / "kalendgraf.ini", doc);
  saveCalendarRtf(app_.state().adr / "kalendgraf.rtf", doc);
}

bool displayAvailable() {
  // A platform set in QT_QPA_PLATFORM, such as offscreen, also counts.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  return false;
}

int runWindow(int& argc, char** argv, const WindowArguments& arguments) {
  QApplication qt(argc, argv);
  // Closing the window does not end the loop; only the end action's quit() does.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setApplicationName("tervala-server");
  // Options are read after QApplication has taken its own arguments out of argc and argv.
  const WindowOptions options = arguments(argc, argv);
  if (!options.error.empty()) {
    std::cerr << "tervala-server: " << options.error;
    return 2;
  }

  SingleInstance guard;
  if (!guard.acquired()) {
    tell(QMessageBox::Information, QStringLiteral("Программа уже запущена"));
    // A second start is not an error, so the exit status is 0.
    return 0;
  }

  WindowProgram program(options);
  if (const auto error = program.start()) {
    tell(QMessageBox::Critical, *error);
    return 1;
  }
  program.reportPorts();
  // Screenshot mode exits after saving, without showing the window or entering the loop.
  if (options.screenshotFolder)
    return saveScreenshots(program.window(), program.moderationWindow(), *options.screenshotFolder) ? 0 : 1;

  // The end of the desktop session and SIGTERM end the program at once.
  SignalWatcher watcher({SIGTERM, SIGINT}, [&program](int) { program.window().endSession(); });
  QObject::connect(&qt, &QGuiApplication::commitDataRequest, &qt,
                   [&program](QSessionManager&) { program.window().endSession(); });
  program.show();
  return QApplication::exec();
}

}  // namespace tervala
