#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "gui/calendar_editor.h"
#include "shell/settings_form.h"

namespace tervala {

// The "Настройки" tab bound to the settings form model: every edit goes to
// the model, and after every action the widgets show the model again.
class SettingsTab final : public QWidget {
 public:
  SettingsTab(SettingsForm& form, QWidget* parent = nullptr);

  // The read-only list under "Сервер доступен на IP-адресах".
  void setAddresses(const std::vector<std::string>& addresses);
  // Shows the model's values in every control.
  void showForm();

  CalendarEditor* calendarEditor() const { return calendar_; }
  template <class T>
  T* control(const char* name) const { return findChild<T*>(name); }

 private:
  struct PurgeControls {
    PurgeOption option;
    QCheckBox* box;
    QComboBox* list;
    QLabel* label;
  };

  QLineEdit* textField(const char* name, std::string TSettings::*field);
  QCheckBox* flagBox(const char* name, const QString& caption, bool TSettings::*field);
  PurgeControls purgeControls(PurgeOption option, const char* box, const QString& caption,
                              const char* list, const char* label);
  QWidget* portGroup();
  QWidget* logGroup();
  QWidget* addressGroup();
  QWidget* purgeGroup();
  QWidget* schoolGroup();
  void showPurge(const PurgeControls& controls);

  SettingsForm& form_;
  std::vector<std::pair<QLineEdit*, std::string TSettings::*>> texts_;
  std::vector<std::pair<QCheckBox*, bool TSettings::*>> flags_;
  std::vector<PurgeControls> purges_;
  QPlainTextEdit* addresses_ = nullptr;
  CalendarEditor* calendar_ = nullptr;
};

}  // namespace tervala
