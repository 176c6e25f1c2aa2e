#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "accounts/user_table.h"
#include "common/dialogs.h"
#include "common/event_loop.h"
#include "common/server_state.h"

namespace tervala {

// One line of the user list: line i is row i of the user table.
struct UserListRow {
  static constexpr size_t kColumns = 8;
  bool checked = false;  // column 0 is "1"
  // Full name, class, role, login, password mask, the three "Да"/"Нет" flags.
  std::array<std::string, kColumns> cells;
};

// The form of the users tab. Texts are windows-1251; a list index of -1 means
// nothing is chosen.
struct UserForm {
  std::string login;     // sEdit12
  std::string password;  // sEdit13; never filled from the table
  std::string fio;       // sEdit14
  int role = -1;
  int classNumber = -1;  // sComboBox2
  int classLetter = -1;  // sComboBox3
  bool active = false;
  bool viewNews = false;
  bool addNews = false;
  bool addNotes = false;
  bool classNumberEnabled = false;
  bool classLetterEnabled = true;
  bool addNewsEnabled = false;
  bool addNotesEnabled = true;
};

// Login and password text: not empty, only A-Z, a-z, 0-9, "_" and "-".
bool passesCharacterRule(const std::string& text);

// The users tab without widgets. Runs on the main loop, the only thread that
// adds, removes or reorders rows, so a row index stays valid between its own
// locks (the password upgrader only rewrites column 5 in place). Every read of
// the table, and each change together with the rewrite of users.ini that ends
// it, happens under ServerState::mutex; questions are asked outside it, and a
// new password is hashed on a thread of its own, the add or update finishing
// on the main loop afterwards.
class UserFormModel {
 public:
  static constexpr const char* kPasswordMask = "********";

  UserFormModel(ServerState& state, Dialogs& dialogs, EventLoop& loop);
  ~UserFormModel();
  UserFormModel(const UserFormModel&) = delete;
  UserFormModel& operator=(const UserFormModel&) = delete;

  // True from "Добавить" with a new password until its hash is stored; the
  // actions that move rows (add, sort, delete) are ignored meanwhile.
  bool busy() const { return busy_; }
  // Called on the main loop when the form and the list changed later than
  // the action that changed them (an add or update after hashing).
  void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

  static const std::vector<std::string>& roleNames();
  static const std::vector<std::string>& classNumbers();
  static const std::vector<std::string>& classLetters();

  const UserForm& form() const { return form_; }
  std::vector<UserListRow> rows() const;

  void setLogin(std::string text) { form_.login = std::move(text); }
  void setPassword(std::string text) { form_.password = std::move(text); }
  // A key released in "ФИО": the text, then the field rules.
  void setFio(std::string text);
  // A role chosen: then the field rules.
  void setRole(int index);
  void setClassNumber(int index);
  void setClassLetter(int index);
  void setActive(bool on) { form_.active = on; }
  void setViewNews(bool on) { form_.viewNews = on; }
  // Ignored while the check box is disabled.
  void setAddNews(bool on);
  void setAddNotes(bool on);

  // The field rules for the role and the full name.
  void UstRol();
  // "Очистить".
  void ClearDan();
  // "Добавить": add a new account or update the matching one.
  void SpeedButton2Click();
  // Double click on list line `line`: load that account into the form.
  void sListView11DblClick(int line);
  // Any click on the list: column 0 of row i follows `ticks[i]`.
  void sListView11Click(const std::vector<bool>& ticks);
  // 1: by login, 2: by full name.
  void SortUser(int n);
  // "Заблокировать всех".
  void P1Click();
  // "Активировать всех".
  void N4Click();
  // "Удалить" on list line `line`.
  void N3Click(int line);

 private:
  std::string roleText() const;
  std::string composedClass() const;
  bool pupilOrParent() const;
  void loadClass(const std::string& role, const std::string& cls);
  void setAllActive(const std::string& question, const std::string& flag);
  void hashThenStore(int match, TMassLogIn row);
  // Writes `row` over row `match`, or appends it when `match` is -1; an empty
  // password column keeps the stored one. Then ClearDan.
  void store(int match, TMassLogIn row, const std::string& typed);
  // Runs `change` and SaveUser under the lock; a failed save is shown.
  template <class Change>
  void commit(Change change);

  // A copy of row `line`, or nothing when there is no such row.
  std::optional<std::array<std::string, 9>> rowAt(int line) const;

  ServerState& state_;
  Dialogs& dialogs_;
  EventLoop& loop_;
  UserForm form_;
  bool busy_ = false;
  std::function<void()> onChanged_;
  // Expires with the model, so a result posted after that is dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::thread hasher_;
};

}  // namespace tervala
