/*
 * Holds the users tab's state and rules. Setters keep the form's enabled flags consistent through
 * UstRol, list line numbers are row indexes of the shared table, and every change goes through
 * commit, which edits the table and rewrites users.ini in one locked step. An add or update with a
 * new password runs in two parts: SpeedButton2Click validates and builds the row, then a hasher
 * thread computes the hash and posts store back to the main loop, with busy_ blocking row-moving
 * actions in between.
 */
#include "accounts/user_form_model.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "accounts/password_hash.h"
#include "accounts/roles.h"
#include "common/cp1251.h"
#include "common/file_io.h"

namespace tervala {
namespace {

using namespace tervala::literals;

// The texts of flag columns 6 to 8; when a row is loaded, any other value reads as false.
const std::string kYes = "Да"_cp;
const std::string kNo = "Нет"_cp;

std::string yesNo(bool on) { return on ? kYes : kNo; }

int indexOf(const std::vector<std::string>& list, const std::string& text) {
  const auto it = std::find(list.begin(), list.end(), text);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Gives the empty text for -1 or any index outside the list; that is how an unset choice yields no
// role or no class part.
std::string entry(const std::vector<std::string>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : std::string();
}

}  // namespace

bool passesCharacterRule(const std::string& text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

UserFormModel::UserFormModel(ServerState& state, Dialogs& dialogs, EventLoop& loop)
    : state_(state), dialogs_(dialogs), loop_(loop) {}

UserFormModel::~UserFormModel() {
  // Waits for a hash still running; the result it posted is then dropped, because alive_ dies with
  // the model.
  if (hasher_.joinable()) hasher_.join();
}

const std::vector<std::string>& UserFormModel::roleNames() {
  // Built from roleTable in its order, so form_.role is also an index into roleTable.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& role : roleTable()) out.push_back(role.name);
    return out;
  }();
  return names;
}

const std::vector<std::string>& UserFormModel::classNumbers() {
  static const std::vector<std::string> numbers = [] {
    std::vector<std::string> out;
    for (int n = 1; n <= 11; ++n) out.push_back(std::to_string(n));
    return out;
  }();
  return numbers;
}

const std::vector<std::string>& UserFormModel::classLetters() {
  static const std::vector<std::string> letters = [] {
    std::vector<std::string> out;
    // Converted once, so the letters compare byte for byte with the windows-1251 class column.
    for (const char* letter : {"А", "Б", "В", "Г", "Д", "Е", "Ё", "Ж", "З", "И", "К", "Л", "М", "Н", "О", "П"}) {
      out.push_back(utf8ToCp1251(letter));
    }
    return out;
  }();
  return letters;
}

std::vector<UserListRow> UserFormModel::rows() const {
  std::vector<UserListRow> out;
  std::lock_guard lock(state_.mutex);
  for (const auto& row : state_.users.MasLogIn.MLlogIn) {
    const auto& c = row.MLlogIn;
    // The password column holds a hash (or an old plaintext): never shown.
    const std::string mask = c[5].empty() ? std::string() : kPasswordMask;
    out.push_back({c[0] == "1", {c[1], c[2], c[3], c[4], mask, c[6], c[7], c[8]}});
  }
  return out;
}

std::optional<std::array<std::string, 9>> UserFormModel::rowAt(int line) const {
  std::lock_guard lock(state_.mutex);
  const auto& table = state_.users.MasLogIn.MLlogIn;
  if (line < 0 || line >= static_cast<int>(table.size())) return std::nullopt;
  // Returns a copy, so the caller may keep using it after the lock is released.
  return table[static_cast<size_t>(line)].MLlogIn;
}

std::string UserFormModel::roleText() const { return entry(roleNames(), form_.role); }

std::string UserFormModel::composedClass() const {
  // With classNumber 9 and classLetter 1 this gives "10Б"; an unset letter gives "10", and both
  // unset give the empty text.
  return entry(classNumbers(), form_.classNumber) + entry(classLetters(), form_.classLetter);
}

bool UserFormModel::pupilOrParent() const {
  const std::string role = roleText();
  return role == "Родитель"_cp || role == "Ученик"_cp;
}

void UserFormModel::setFio(std::string text) {
  form_.fio = std::move(text);
  UstRol();
}

void UserFormModel::setRole(int index) {
  // An index outside the list becomes -1, so roleText then yields the empty text.
  form_.role = index >= 0 && index < static_cast<int>(roleNames().size()) ? index : -1;
  UstRol();
}

void UserFormModel::setClassNumber(int index) {
  if (form_.classNumberEnabled) form_.classNumber = index;
}

void UserFormModel::setClassLetter(int index) {
  if (form_.classLetterEnabled) form_.classLetter = index;
}

void UserFormModel::setAddNews(bool on) {
  if (form_.addNewsEnabled) form_.addNews = on;
}

void UserFormModel::setAddNotes(bool on) {
  if (form_.addNotesEnabled) form_.addNotes = on;
}

// Without a full name, neither add flag can be ticked or stay ticked. The class lists open only
// for a pupil or parent with a name, and otherwise lose their choice. The dispatcher rule comes
// last, so a dispatcher has add notes ticked and locked even with no name.
void UserFormModel::UstRol() {
  const bool named = !form_.fio.empty();
  form_.addNewsEnabled = named;
  form_.addNotesEnabled = named;
  if (!named) form_.addNews = form_.addNotes = false;

  const bool classes = pupilOrParent() && named;
  form_.classNumberEnabled = form_.classLetterEnabled = classes;
  if (!classes) form_.classNumber = form_.classLetter = -1;

  if (roleText() == "Диспетчер"_cp) {
    form_.addNotes = true;
    form_.addNotesEnabled = false;
  }
}

void UserFormModel::ClearDan() {
  form_.login.clear();
  form_.password.clear();
  form_.fio.clear();
  form_.active = form_.addNews = form_.viewNews = form_.addNotes = false;
  form_.addNewsEnabled = form_.addNotesEnabled = false;
  // Role 0 is the first entry of roleTable, not the unset -1.
  form_.role = 0;
  form_.classNumber = form_.classLetter = -1;
  form_.classNumberEnabled = form_.classLetterEnabled = false;
}

template <class Change>
void UserFormModel::commit(Change change) {
  try {
    // The lock spans both the change and the save, so no other thread sees the edited table before
    // it is written; when SaveUser throws, the table keeps the change and only the error is shown.
    std::lock_guard lock(state_.mutex);
    change(state_.users.MasLogIn.MLlogIn);
    state_.users.SaveUser(state_.adr);
  } catch (const FileError& e) {
    dialogs_.error(e.what());
  }
}

void UserFormModel::SpeedButton2Click() {
  if (busy_) return;
  const std::string badChars =
      "Логин или пароль содержат недопустимые символы.\nЛогин и пароль могут содержать лишь цифры и латинские буквы."_cp;
  if (form_.role < 0) return dialogs_.inform("Нужно указать роль"_cp);
  if (!passesCharacterRule(form_.login)) return dialogs_.inform(badChars);
  // An empty password keeps the stored one on an update; adding needs one.
  if (!form_.password.empty() && !passesCharacterRule(form_.password)) return dialogs_.inform(badChars);
  if (form_.fio.find('$') != std::string::npos) return dialogs_.inform("ФИО не может содержать знак $"_cp);

  const std::string cls = composedClass();
  int match = -1;
  {
    std::lock_guard lock(state_.mutex);
    const auto& table = state_.users.MasLogIn.MLlogIn;
    for (size_t i = 0; i < table.size(); ++i) {
      const auto& c = table[i].MLlogIn;
      // No break: with several matches, by login or by full name plus class, the last one wins.
      if (c[4] == form_.login || (!form_.fio.empty() && c[1] == form_.fio && c[2] == cls)) match = static_cast<int>(i);
    }
  }
  // A new account needs a password, so an empty one gets the character-rule message.
  if (match < 0 && form_.password.empty()) return dialogs_.inform(badChars);
  if (match >= 0 && !dialogs_.ask("Такой пользователь уже существует.\nВнести изменения?"_cp)) return;

  TMassLogIn row;
  auto& c = row.MLlogIn;
  c[0] = form_.active ? "1" : "0";
  c[1] = form_.fio;
  // A class is kept only for a pupil or parent, and for a new account only when a full name is
  // given.
  const bool storeClass = pupilOrParent() && (match >= 0 || !form_.fio.empty());
  c[2] = storeClass ? cls : std::string();
  c[3] = roleText();
  c[4] = form_.login;
  c[6] = yesNo(form_.viewNews);
  c[7] = yesNo(form_.addNews);
  c[8] = yesNo(form_.addNotes);
  if (form_.password.empty()) return store(match, std::move(row), {});
  hashThenStore(match, std::move(row));
}

void UserFormModel::hashThenStore(int match, TMassLogIn row) {
  busy_ = true;
  // Joins an earlier hasher before the member is reassigned, since assigning over a joinable
  // std::thread terminates the program.
  if (hasher_.joinable()) hasher_.join();
  // The row and the typed password are copied into the thread, so later edits of the form change
  // neither what is hashed nor what is stored.
  hasher_ = std::thread([this, alive = std::weak_ptr<int>(alive_), match, row = std::move(row),
                         typed = form_.password]() mutable {
    std::string failure;
    try {
      row.MLlogIn[5] = hashPassword(typed);
    } catch (const std::runtime_error& e) {
      failure = e.what();
    }
    // The model outlives this thread (its destructor joins it), not the task.
    loop_.post([this, alive, match, row = std::move(row), typed = std::move(typed), failure]() {
      // A result that outlived the model is dropped; otherwise busy_ is cleared whether the hash
      // succeeded or not.
      if (alive.expired()) return;
      busy_ = false;
      if (failure.empty()) {
        store(match, row, typed);
      } else {
        dialogs_.error(failure);
      }
      if (onChanged_) onChanged_();
    });
  });
}

void UserFormModel::store(int match, TMassLogIn row, const std::string& typed) {
  auto& c = row.MLlogIn;
  commit([&](std::vector<TMassLogIn>& rows) {
    if (match < 0) {
      rows.push_back(row);
    } else {
      auto& target = rows[static_cast<size_t>(match)].MLlogIn;
      // Without a new password the stored one stays, as it is now.
      if (typed.empty()) c[5] = target[5];
      target = c;
    }
    // Caches the typed password as verified against its new hash, so the first login with it skips
    // Argon2id.
    if (!typed.empty()) state_.users.rememberVerified(c[5], typed);
  });
  // The form is cleared even when the save failed, because commit handles that error itself.
  ClearDan();
}

void UserFormModel::loadClass(const std::string& role, const std::string& cls) {
  form_.classNumber = form_.classLetter = -1;
  if ((role != "Ученик"_cp && role != "Родитель"_cp) || cls.empty()) return;
  // A class stored without its letter shows the number alone.
  const int letter = indexOf(classLetters(), cls.substr(cls.size() - 1));
  const std::string number = letter >= 0 ? cls.substr(0, cls.size() - 1) : cls;
  form_.classNumber = indexOf(classNumbers(), number);
  form_.classLetter = letter;
}

void UserFormModel::sListView11DblClick(int line) {
  const auto found = rowAt(line);
  if (!found) return;
  const auto& c = *found;
  form_.fio = c[1];
  const int role = indexOf(roleNames(), c[3]);
  // An unknown role name keeps the role already chosen.
  if (role >= 0) form_.role = role;
  loadClass(c[3], c[2]);
  // The full name, role and class are set before UstRol, so it keeps the loaded class. The flags
  // are read afterwards, so they show the row's values even where UstRol disabled the boxes.
  UstRol();
  form_.login = c[4];
  form_.password.clear();
  form_.viewNews = c[6] == kYes;
  form_.addNews = c[7] == kYes;
  form_.addNotes = c[8] == kYes;
  form_.active = c[0] == "1";
}

void UserFormModel::sListView11Click(const std::vector<bool>& ticks) {
  commit([&](std::vector<TMassLogIn>& rows) {
    // Rows past the end of ticks become "0".
    for (size_t i = 0; i < rows.size(); ++i) rows[i].MLlogIn[0] = i < ticks.size() && ticks[i] ? "1" : "0";
  });
}

void UserFormModel::SortUser(int n) {
  if (busy_) return;
  // Any n other than 1 sorts by full name.
  const size_t key = n == 1 ? 4 : 1;
  commit([&](std::vector<TMassLogIn>& rows) {
    // Byte order of windows-1251: capitals before small letters, Latin before
    // Cyrillic, "Ё" before "А"; equal keys keep their order.
    std::stable_sort(rows.begin(), rows.end(), [key](const TMassLogIn& a, const TMassLogIn& b) {
      return a.MLlogIn[key] < b.MLlogIn[key];
    });
  });
}

void UserFormModel::setAllActive(const std::string& question, const std::string& flag) {
  if (!dialogs_.ask(question)) return dialogs_.inform("Вы уж определитесь"_cp);
  commit([&](std::vector<TMassLogIn>& rows) {
    for (auto& row : rows) row.MLlogIn[0] = flag;
  });
}

void UserFormModel::P1Click() { setAllActive("Заблокировать всех пользователей?"_cp, "0"); }

void UserFormModel::N4Click() { setAllActive("Активировать всех пользователей?"_cp, "1"); }

void UserFormModel::N3Click(int line) {
  if (busy_) return;
  const auto found = rowAt(line);
  if (!found) return;
  if (!dialogs_.ask("Вы действительно хотите удалить \n"_cp + (*found)[1])) return dialogs_.inform("Какие вы не решительные"_cp);
  // line was checked by rowAt under an earlier lock; it still names the same row because only the
  // main loop removes or reorders rows.
  commit([&](std::vector<TMassLogIn>& rows) { rows.erase(rows.begin() + line); });
}

}  // namespace tervala
