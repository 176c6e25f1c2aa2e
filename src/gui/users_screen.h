#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include "accounts/user_form_model.h"

namespace tervala {

// The "Пользователи" tab bound to its model: every widget event is handed to
// the model and the widgets are then set from it. Controls carry their names
// as object names.
class UsersScreen final : public QWidget {
 public:
  UsersScreen(ServerState& state, Dialogs& dialogs, EventLoop& loop, QWidget* parent = nullptr);

  UserFormModel& model() { return model_; }

  QLineEdit* sEdit12() const { return sEdit12_; }  // login
  QLineEdit* sEdit13() const { return sEdit13_; }  // password
  QLineEdit* sEdit14() const { return sEdit14_; }  // full name
  QComboBox* sComboBox2() const { return sComboBox2_; }  // class number
  QComboBox* sComboBox3() const { return sComboBox3_; }  // class letter
  QComboBox* roleBox() const { return roleBox_; }
  QCheckBox* activeBox() const { return activeBox_; }
  QCheckBox* viewNewsBox() const { return viewNewsBox_; }
  QCheckBox* addNewsBox() const { return addNewsBox_; }
  QCheckBox* addNotesBox() const { return addNotesBox_; }
  QToolButton* clearButton() const { return clearButton_; }
  QToolButton* addButton() const { return addButton_; }
  QPlainTextEdit* note() const { return note_; }
  QTreeWidget* sListView11() const { return sListView11_; }
  // The list's context menu; its actions are found by their texts.
  QMenu* listMenu() const { return listMenu_; }

  // Sets every widget from the model; the tab takes no input while the
  // model is busy hashing a new password.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildPersonal();
  QWidget* buildRights();
  void buildList();
  void buildMenu();
  void bindForm();
  void refreshForm();
  void refreshList();
  void takeOverTicks();
  int selectedLine() const;

  UserFormModel model_;
  QLineEdit* sEdit12_;
  QLineEdit* sEdit13_;
  QLineEdit* sEdit14_;
  QComboBox* sComboBox2_;
  QComboBox* sComboBox3_;
  QComboBox* roleBox_;
  QCheckBox* activeBox_;
  QCheckBox* viewNewsBox_;
  QCheckBox* addNewsBox_;
  QCheckBox* addNotesBox_;
  QToolButton* clearButton_;
  QToolButton* addButton_;
  QPlainTextEdit* note_;
  QTreeWidget* sListView11_;
  QMenu* listMenu_;
};

}  // namespace tervala
