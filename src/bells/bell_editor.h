#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bells/bell_files.h"
#include "bells/bell_grid.h"
#include "bells/bell_list.h"
#include "bells/bell_scheme.h"
#include "common/dialogs.h"
#include "common/server_state.h"

namespace tervala {

// The bell part of the "Редактор звонков" tab: the scheme list with its name
// field and add button, the grid of the open scheme inside the group "Время"
// with the weekday selector, save and copy, and the scheme list's menu with the
// rename dialog. Texts are windows-1251. File work holds the server-wide lock;
// message boxes are shown without it.
class BellEditor {
 public:
  enum class Focus { NameField, SchemeList };

  // The rename dialog (`TForm4`): open or not, the name it shows, its text
  // field and the list position it remembers.
  struct RenameDialog {
    bool open = false;
    std::string currentName;
    std::string newName;
    int position = -1;
  };

  BellEditor(ServerState& state, Dialogs& dialogs);

  // Start-up: creates the bell folder, empties the name field, blanks `shema`,
  // takes today's weekday, `ComboEnabl`, `LoadSpisok`. Throws FileError.
  void startUp();

  // --- what the widgets show
  const BellFiles& files() const { return files_; }
  const std::string& dir_spis() const { return dirSpis_; }
  const std::string& zakonch(int i) const { return list_.zakonch[i - 1]; }  // i = 1..4
  const std::vector<std::string>& schemes() const { return list_.schemes; }  // `sListView2` rows
  int selectedIndex() const { return selected_; }  // -1 when nothing is selected
  const std::string& selectedName() const;        // empty when nothing is selected
  const BellScheme& shema() const { return shema_; }
  const BellGrid& grid() const { return grid_; }
  // The current weekday 1..7: the marked weekday button and the day label `Label1`.
  int currentWeekday() const { return weekday_; }
  // Whether the group "Время" (grid, weekday selector, save, copy) is enabled.
  bool timeGroupEnabled() const { return timeGroupEnabled_; }
  const std::string& nameField() const { return nameField_; }  // `sEdit6`
  // `sLabelFX1`: "cегодня " and today's weekday name, set on every tab switch.
  const std::string& todayLabel() const { return todayLabel_; }
  const RenameDialog& renameDialog() const { return rename_; }

  // --- callbacks for the widgets
  void setOnChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  void setOnFocus(std::function<void(Focus)> focus) { focus_ = std::move(focus); }

  // --- the administrator's input
  void setNameField(std::string text) { nameField_ = std::move(text); }
  void setRenameText(std::string text) { rename_.newName = std::move(text); }
  // A choice of item `index` in grid cell (row, column).
  void chooseCell(int row, int column, int index);
  // The list's selection moved to `index` (mouse or keyboard): opens it.
  void selectScheme(int index);

  // --- actions
  void LoadSpisok();       // reads the bell list and opens its first scheme (throws FileError)
  void SaveSpisokLocal();  // rewrites the bell list (throws FileError)
  void ListView2Click();   // opens the selected scheme at the current weekday
  void ComboEnabl();
  void PageControl1Change();
  void sSpeedButton1Click();  // add the scheme named in the name field
  void sSpeedButton2Click();  // "Сохранить": normalise and write the open scheme
  void DenClick(int den);     // switch the grid to weekday `den`
  void g1Click(int source);   // copy weekday `source` onto the current one

  // --- the scheme list's menu (scheme management)
  void N10Click(int step);  // move the selected scheme by -1 or +1
  void N12Click();          // open the rename dialog
  void Button1Click();      // the rename dialog's "Продолжить"
  void closeRenameDialog();
  void E1Click();  // delete the selected scheme

 private:
  void openSelected();
  void loadSelectedScheme();
  void commitList(std::vector<std::string> schemes, int selected);
  void disableTimeGroup();
  bool addRefused(const std::string& name);
  bool renameRefused(const std::string& name);
  void renameEntry(int position, const std::string& name);
  std::optional<std::string> writeRenamedList(int position, const std::string& name,
                                              const std::filesystem::path& from, const std::filesystem::path& to);
  void deleteSelected();
  void changed();
  void focus(Focus target);
  void reportFailure(const std::function<void()>& action);

  ServerState& state_;
  Dialogs& dialogs_;
  BellFiles files_;
  std::string dirSpis_;
  BellList list_;
  int selected_ = -1;
  BellScheme shema_;
  BellGrid grid_;
  int weekday_ = 1;
  bool timeGroupEnabled_ = false;
  std::string nameField_;
  std::string todayLabel_;
  RenameDialog rename_;
  std::function<void()> changed_;
  std::function<void(Focus)> focus_;
};

}  // namespace tervala
