/*
 * Runs the bell part of the editor tab by keeping the bell list (`list_`), the open scheme
 * (`shema_`) and the grid that shows one weekday of it (`grid_`) in step with the files named by
 * `files_`. Selecting a scheme loads its file into `shema_` and shows `weekday_` in the grid. Grid
 * edits stay in the grid until `storeInto` copies them back, which happens on a weekday switch or
 * a save. List changes are written to disk before they are adopted. File work holds
 * `state_.mutex`, dialogs run after the lock is released, and each action ends with `changed()` so
 * the widgets redraw.
 */
#include "bells/bell_editor.h"

#include <algorithm>

#include "bells/bell_messages.h"
#include "bells/weekdays.h"
#include "common/clock.h"
#include "common/cp1251.h"
#include "common/file_io.h"

namespace tervala {

using namespace tervala::literals;

// The time group starts enabled here; afterwards only `disableTimeGroup` clears it, when the list
// holds no schemes, and adding a scheme sets it again.
BellEditor::BellEditor(ServerState& state, Dialogs& dialogs)
    : state_(state), dialogs_(dialogs), files_(state.adr), timeGroupEnabled_(true) {}

void BellEditor::startUp() {
  std::error_code error;
  // The error_code overload reports failure instead of throwing, and an existing folder is no
  // error; a failure becomes a FileError.
  std::filesystem::create_directories(files_.folder(), error);
  if (error) throw FileError("Cannot create folder \"" + files_.folder().string() + "\": " + error.message());
  dirSpis_ = BellFiles::kDirSpis;
  nameField_.clear();
  shema_.clear();
  grid_.clear();
  // Today's weekday picks which of the seven weekday columns of `shema_` the grid shows first.
  weekday_ = weekday(state_.clock.now());
  grid_.ComboEnabl(!list_.schemes.empty());
  LoadSpisok();
}

const std::string& BellEditor::selectedName() const {
  static const std::string none;
  // `selected_` is -1 for no selection; any other value is set by `selectScheme`, `LoadSpisok` or
  // `commitList` and indexes `list_.schemes`.
  return selected_ < 0 ? none : list_.schemes[selected_];
}

void BellEditor::chooseCell(int row, int column, int index) {
  if (!timeGroupEnabled_) return;
  // `changed()` fires only when the grid accepted the choice.
  if (grid_.choose(row, column, index)) changed();
}

void BellEditor::selectScheme(int index) {
  // -1 is accepted and clears the selection; `openSelected` then does nothing, so the grid keeps
  // what it showed.
  if (index < -1 || index >= static_cast<int>(list_.schemes.size())) return;
  selected_ = index;
  ListView2Click();
}

void BellEditor::LoadSpisok() {
  std::optional<BellList> read;
  {
    // Only the file read holds the lock; a missing file gives nullopt, and `list_` keeps its old
    // contents.
    std::lock_guard lock(state_.mutex);
    read = readBellList(files_.listFile());
  }
  if (read) {
    list_ = std::move(*read);
    selected_ = -1;
  }
  // Whichever list results, a non-empty one always selects and opens its first scheme; an empty
  // one blanks the grid and locks the group.
  if (list_.schemes.empty()) {
    disableTimeGroup();
  } else {
    selected_ = 0;
    openSelected();
  }
  changed();
}

// Rewrites the file from the current names and selection; `commitList` fills empty texts with
// their defaults first.
void BellEditor::SaveSpisokLocal() { commitList(list_.schemes, selected_); }

void BellEditor::ListView2Click() {
  // A scheme file that cannot be read is reported in a dialog here; in `LoadSpisok` the same
  // failure propagates to the caller.
  reportFailure([&] { openSelected(); });
  changed();
}

void BellEditor::ComboEnabl() {
  grid_.ComboEnabl(!list_.schemes.empty());
  changed();
}

void BellEditor::PageControl1Change() {
  grid_.ComboEnabl(!list_.schemes.empty());
  // The first letter is a Latin "c", as the label has always read.
  todayLabel_ = "c" + "егодня "_cp + DenNed(weekday(state_.clock.now()));
  changed();
}

void BellEditor::sSpeedButton1Click() {
  // A copy, so the name stays fixed while the lambda clears `nameField_`.
  const std::string name = nameField_;
  if (!addRefused(name)) {
    reportFailure([&] {
      auto schemes = list_.schemes;
      schemes.push_back(name);
      // The new name goes last and is selected at index old size, e.g. the fourth scheme gets
      // index 3; if writing the list throws, neither the list nor the scheme file changes.
      commitList(std::move(schemes), static_cast<int>(list_.schemes.size()));
      {
        std::lock_guard lock(state_.mutex);
        // The blank scheme file is created only after the list file already names it.
        CreateNewShema(files_.schemeFile(name));
      }
      openSelected();
      grid_.ComboEnabl(true);
      nameField_.clear();
      focus(Focus::NameField);
      // Re-enables the group, which was locked if this is the first scheme.
      timeGroupEnabled_ = true;
    });
  }
  changed();
}

// Gives true after telling the administrator why the name is refused, checking in order: empty or
// full list, exact duplicate, bad text, the list's own file, a case-only collision. An empty name
// on a full list of 10 shows both first messages.
bool BellEditor::addRefused(const std::string& name) {
  if (name.empty() || list_.schemes.size() >= BellList::kMaxSchemes) {
    if (list_.schemes.size() == BellList::kMaxSchemes) dialogs_.inform(bellmsg::listFull());
    if (name.empty()) dialogs_.inform(bellmsg::nameMissing());
    return true;
  }
  if (std::find(list_.schemes.begin(), list_.schemes.end(), name) != list_.schemes.end()) {
    dialogs_.inform(bellmsg::schemeExists());
    return true;
  }
  if (const auto problem = BellFiles::nameProblem(name)) {
    dialogs_.inform(*problem);
    return true;
  }
  // The disk checks run under the lock; their messages follow once it is released.
  bool listFile = false;
  bool taken = false;
  {
    std::lock_guard lock(state_.mutex);
    listFile = files_.namesListFile(name);
    taken = files_.fileTaken(name, list_.schemes);
  }
  if (listFile) dialogs_.inform(bellmsg::reservedName());
  // A case collision is reported only if the name was not already refused as the list's file, so
  // at most one of these two messages appears.
  if (!listFile && taken) dialogs_.inform(bellmsg::caseCollision());
  return listFile || taken;
}

void BellEditor::sSpeedButton2Click() {
  if (selected_ < 0) return;
  // Stores the shown weekday into `shema_` before normalising all seven days; without this,
  // unsaved grid edits of that day would be lost.
  grid_.storeInto(shema_, weekday_);
  normaliseForSave(shema_);
  reportFailure([&] {
    {
      std::lock_guard lock(state_.mutex);
      writeShema(files_.schemeFile(selectedName()), shema_);
    }
    // Reopening from the file makes the grid show the normalised values as saved.
    openSelected();
  });
  changed();
}

void BellEditor::DenClick(int den) {
  if (!timeGroupEnabled_ || den < 1 || den > BellScheme::kDays) return;
  // The day being left is stored in `shema_` (not on disk) before the grid switches, so its edits
  // survive until a save.
  grid_.storeInto(shema_, weekday_);
  weekday_ = den;
  grid_.LoadDen(shema_, weekday_);
  changed();
}

void BellEditor::g1Click(int source) {
  if (!timeGroupEnabled_ || source < 1 || source > BellScheme::kDays) return;
  for (int lesson = 1; lesson <= BellScheme::kLessons; ++lesson) {
    // Overwrites all six fields of every lesson of the current day with the source day's values in
    // `shema_`; e.g. on weekday 3, copying weekday 1 sets value 12 + c of each lesson to value c.
    for (int c = 1; c <= BellScheme::kFields; ++c) shema_.field(lesson, weekday_, c) = shema_.field(lesson, source, c);
  }
  grid_.LoadDen(shema_, weekday_);
  changed();
}

void BellEditor::openSelected() {
  if (selected_ < 0) return;
  {
    std::lock_guard lock(state_.mutex);
    // A missing scheme file leaves `shema_` unchanged, so the grid shows the previous scheme's
    // values.
    LoadShema(files_.schemeFile(selectedName()), shema_);
  }
  grid_.LoadDen(shema_, weekday_);
}

// Writes the bell list as it will be and only then adopts it, so the list on
// screen and the file never disagree.
void BellEditor::commitList(std::vector<std::string> schemes, int selected) {
  BellList next = list_;
  next.schemes = std::move(schemes);
  // The four texts are kept from the current list, with any empty ones replaced by their defaults.
  fillDefaults(next);
  {
    std::lock_guard lock(state_.mutex);
    // If the write throws, `list_` and `selected_` stay as they were.
    writeLinesAtomic(files_.listFile(), bellListLines(next));
  }
  list_ = std::move(next);
  selected_ = selected;
}

void BellEditor::disableTimeGroup() {
  timeGroupEnabled_ = false;
  // Only the grid is blanked; `shema_` keeps its values.
  grid_.clear();
}

void BellEditor::changed() {
  // The widget callbacks are optional; an unset one is skipped.
  if (changed_) changed_();
}

void BellEditor::focus(Focus target) {
  if (focus_) focus_(target);
}

void BellEditor::reportFailure(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    // Only `std::runtime_error` and its subclasses are caught and shown; any other exception
    // propagates.
    dialogs_.error(e.what());
  }
}

}  // namespace tervala
