// The scheme list's menu: move, rename, delete.
#include <algorithm>
#include <optional>

#include "bells/bell_editor.h"
#include "bells/bell_messages.h"
#include "common/file_io.h"

namespace tervala {

void BellEditor::N10Click(int step) {
  const int target = selected_ + step;
  if (selected_ < 0 || target < 0 || target >= static_cast<int>(list_.schemes.size())) return;
  auto schemes = list_.schemes;
  std::swap(schemes[selected_], schemes[target]);
  reportFailure([&] {
    commitList(std::move(schemes), target);
    openSelected();
    grid_.ComboEnabl(true);
  });
  changed();
}

void BellEditor::N12Click() {
  if (selected_ < 0) return;
  rename_ = RenameDialog{true, selectedName(), {}, selected_};
  changed();
}

void BellEditor::closeRenameDialog() {
  rename_.open = false;
  changed();
}

void BellEditor::Button1Click() {
  if (!rename_.open) return;
  const std::string name = rename_.newName;
  if (renameRefused(name)) {
    changed();
    return;
  }
  // The dialog does not block the list: follow the scheme it names if it moved.
  int position = rename_.position;
  const auto& schemes = list_.schemes;
  if (position < 0 || position >= static_cast<int>(schemes.size()) || schemes[position] != rename_.currentName) {
    const auto found = std::find(schemes.begin(), schemes.end(), rename_.currentName);
    if (found == schemes.end()) {
      dialogs_.inform(bellmsg::renamedSchemeGone());
      closeRenameDialog();
      return;
    }
    position = static_cast<int>(found - schemes.begin());
  }
  renameEntry(position, name);
  changed();
}

bool BellEditor::renameRefused(const std::string& name) {
  if (name.empty()) {
    dialogs_.inform(bellmsg::renameEmpty());
    return true;
  }
  if (std::find(list_.schemes.begin(), list_.schemes.end(), name) != list_.schemes.end()) {
    dialogs_.inform(bellmsg::renameExists());
    return true;
  }
  if (const auto problem = BellFiles::nameProblem(name)) {
    dialogs_.inform(*problem);
    return true;
  }
  return false;
}

// Renames the scheme file and then the list entry, under one hold of the
// lock; the entry never takes a name whose file is missing.
void BellEditor::renameEntry(int position, const std::string& name) {
  std::optional<std::string> refusal;
  std::optional<std::string> failure;
  {
    std::lock_guard lock(state_.mutex);
    const auto from = files_.schemeFile(list_.schemes[position]);
    const auto to = files_.schemeFile(name);
    std::error_code error;
    if (files_.namesListFile(name)) {
      refusal = bellmsg::reservedName();
    } else if (std::filesystem::exists(to, error) && !BellFiles::sameFile(from, to)) {
      refusal = bellmsg::renameFileExists();
    } else {
      std::filesystem::rename(from, to, error);
      if (error) {
        failure = bellmsg::renameFailed(error.message());
      } else {
        failure = writeRenamedList(position, name, from, to);
      }
    }
  }
  if (refusal) dialogs_.inform(*refusal);
  if (failure) dialogs_.error(*failure);
  if (!refusal && !failure) rename_.open = false;
}

// The bell list with the new name; when it cannot be written the file takes
// its old name back. Gives the failure's text.
std::optional<std::string> BellEditor::writeRenamedList(int position, const std::string& name,
                                                        const std::filesystem::path& from,
                                                        const std::filesystem::path& to) {
  BellList next = list_;
  next.schemes[position] = name;
  fillDefaults(next);
  try {
    writeLinesAtomic(files_.listFile(), bellListLines(next));
  } catch (const std::runtime_error& e) {
    std::error_code ignored;
    std::filesystem::rename(to, from, ignored);
    return e.what();
  }
  list_ = std::move(next);
  return std::nullopt;
}

void BellEditor::E1Click() {
  if (selected_ < 0) return;
  if (!dialogs_.ask(bellmsg::deleteQuestion(selectedName()))) return;
  reportFailure([&] { deleteSelected(); });
  changed();
}

// The bell list is rewritten before the file goes, so a failed write leaves
// the scheme listed with its file. A file that cannot be deleted does not keep
// the entry.
void BellEditor::deleteSelected() {
  const auto file = files_.schemeFile(selectedName());
  auto schemes = list_.schemes;
  schemes.erase(schemes.begin() + selected_);
  const bool last = schemes.empty();
  commitList(std::move(schemes), last ? -1 : 0);
  {
    std::lock_guard lock(state_.mutex);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  if (last) {
    disableTimeGroup();
  } else {
    focus(Focus::SchemeList);
    openSelected();
  }
  grid_.ComboEnabl(!last);
}

}  // namespace tervala
