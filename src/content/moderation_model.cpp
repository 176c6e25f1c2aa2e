/*
 * Backs the moderation window for the announcement and note stores. open sets the caption, and the
 * caption in turn selects the store folder through captionFolder. UpravenZametObjav and both
 * delete actions touch the store only under state_.mutex, and fillLocked rebuilds rows_ from it.
 * Each row keeps its raw line, so deletion matches whole lines in the store's current content
 * rather than row positions. FileError failures are shown through dialogs_ instead of propagating.
 */
#include "content/moderation_model.h"

#include <filesystem>
#include <mutex>

#include "common/cp1251.h"
#include "common/fields.h"
#include "common/file_io.h"
#include "content/board_store.h"

namespace tervala {
namespace {

using namespace tervala::literals;

const std::string kNewsCaption = "Удаление объявлений"_cp;
const std::string kNotesCaption = "Удаление заметок"_cp;

ModerationRow rowOf(const std::string& line) {
  ModerationRow row;
  row.line = line;
  std::string rest = line;
  std::array<std::string, ModerationRow::kColumns> fields;
  // Cuts eight fields in order; under the usual cut rule, a line with fewer separators leaves the
  // later cells empty.
  for (auto& field : fields) field = cutField(rest, simv);
  // fields[3] is cut only to move past it; its value never reaches the row.
  row.cells = {fields[0], fields[1], HexToStr(fields[2]), std::string(),
               fields[4], fields[5], fields[6], fields[7]};
  return row;
}

std::vector<std::string> currentLines(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return {};
  return untilEmptyLine(readLines(path));
}

void removeStore(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  // std::filesystem::remove reports no error for an absent file, so deleting a store that is
  // already gone succeeds.
  if (error) throw FileError("Cannot delete file \"" + path.string() + "\": " + error.message());
}

}  // namespace

ModerationModel::ModerationModel(ServerState& state, Dialogs& dialogs) : state_(state), dialogs_(dialogs) {}

void ModerationModel::open(ModeratedStore store) {
  caption_ = store == ModeratedStore::kNews ? kNewsCaption : kNotesCaption;
  UpravenZametObjav(captionFolder());
}

void ModerationModel::UpravenZametObjav(const std::string& folder) {
  // Cleared before locking, so a failed read leaves an empty list.
  rows_.clear();
  try {
    std::lock_guard lock(state_.mutex);
    fillLocked(folder);
  } catch (const FileError& e) {
    dialogs_.error(e.what());
  }
}

void ModerationModel::fillLocked(const std::string& folder) {
  std::vector<ModerationRow> rows;
  for (const auto& line : currentLines(storePath(state_.adr, folder))) rows.push_back(rowOf(line));
  // Replaced only after every line was parsed.
  rows_ = std::move(rows);
}

void ModerationModel::setTicked(size_t row, bool ticked) {
  if (row < rows_.size()) rows_[row].ticked = ticked;
}

std::string ModerationModel::captionFolder() const {
  // The folder is derived from the caption text; an unopened window has an empty caption, gets an
  // empty folder, and both actions then do nothing.
  if (caption_ == kNotesCaption) return kNotesFolder;
  if (caption_ == kNewsCaption) return kNewsFolder;
  return {};
}

void ModerationModel::deleteTicked() {
  const std::string folder = captionFolder();
  if (folder.empty()) return;
  try {
    std::lock_guard lock(state_.mutex);
    const auto path = storePath(state_.adr, folder);
    // Against the current content: a record added or edited since the list
    // was filled is not equal to any ticked row and stays.
    auto lines = currentLines(path);
    for (const auto& row : rows_) {
      if (!row.ticked) continue;
      for (auto it = lines.begin(); it != lines.end(); ++it) {
        // Only the first equal line is removed per ticked row, so two identical records need two
        // ticked rows.
        if (*it == row.line) {
          lines.erase(it);
          break;
        }
      }
    }
    // A store emptied this way is removed rather than written empty.
    if (lines.empty()) {
      removeStore(path);
    } else {
      writeLinesAtomic(path, lines);
    }
    // Refilled under the same lock, so the list shows exactly what was just written.
    fillLocked(folder);
  } catch (const FileError& e) {
    dialogs_.error(e.what());
  }
}

void ModerationModel::deleteAll() {
  const std::string folder = captionFolder();
  if (folder.empty()) return;
  // Declining the question returns before the lock is taken or any file is touched.
  if (!dialogs_.ask("Вы действительно хотите удалить ВСЕ сообщения?"_cp)) return;
  try {
    std::lock_guard lock(state_.mutex);
    removeStore(storePath(state_.adr, folder));
    rows_.clear();
  } catch (const FileError& e) {
    dialogs_.error(e.what());
  }
}

}  // namespace tervala
