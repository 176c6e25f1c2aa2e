/*
 * Builds the settings tab and keeps it in step with a SettingsForm. textField and flagBox wire
 * each user edit to the form through a pointer to a TSettings member and record the pair, so that
 * showForm can later copy each recorded value back from the form. purgeControls records the three
 * purge rows the same way, and they are redrawn from the form's purge view. Saving calls the form
 * and then showForm, and the constructor ends with showForm, so the tab starts out showing the
 * form's values.
 */
#include "gui/settings_tab.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "gui/qt_text.h"

namespace tervala {

namespace {

QGroupBox* group(const QString& title) {
  auto* box = new QGroupBox(title);
  box->setFlat(false);
  return box;
}

}  // namespace

// Widgets are created without parents and are adopted when the top layout is set on this widget.
SettingsTab::SettingsTab(SettingsForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  auto* left = new QVBoxLayout;
  left->addWidget(portGroup());
  left->addWidget(logGroup());
  left->addWidget(purgeGroup());
  left->addStretch(1);

  auto* startColumn = new QVBoxLayout;
  startColumn->addWidget(flagBox("CheckBox12", QStringLiteral("Сворачивать при запуске"), &TSettings::minimize_at_start));
  startColumn->addWidget(flagBox("CheckBox17", QStringLiteral("Автозапуск"), &TSettings::autostart));
  startColumn->addWidget(new QLabel(QStringLiteral("Последняя версия клиента")));
  auto* versionRow = new QHBoxLayout;
  QLineEdit* version = textField("sEdit9", &TSettings::client_version);
  version->setMaximumWidth(100);
  versionRow->addWidget(version);
  versionRow->addStretch(1);
  startColumn->addLayout(versionRow);
  startColumn->addStretch(1);

  // calendar_ must exist before showForm, which sets its enabled state from the form.
  calendar_ = new CalendarEditor;
  QCheckBox* calendarBox = flagBox("CheckBox18", QStringLiteral("Календарный график"), &TSettings::calendar_enabled);
  // flagBox's handler was connected earlier and runs first, so calendarGroupEnabled already sees
  // the new tick.
  connect(calendarBox, &QCheckBox::clicked, this, [this] { calendar_->setEnabled(form_.calendarGroupEnabled()); });

  auto* middle = new QHBoxLayout;
  middle->addWidget(addressGroup());
  middle->addLayout(startColumn, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(schoolGroup());
  right->addLayout(middle);
  right->addWidget(calendarBox);
  right->addWidget(calendar_, 1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right, 1);

  auto* save = new QPushButton(QStringLiteral("Сохранить"));
  save->setObjectName("sSpeedButton12");
  connect(save, &QPushButton::clicked, this, [this] {
    form_.sSpeedButton12Click();
    showForm();
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  layout->addLayout(columns, 1);
  layout->addWidget(save);
  // Must run after every group is built, because it refreshes only the controls recorded so far.
  showForm();
}

QLineEdit* SettingsTab::textField(const char* name, std::string TSettings::*field) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  // textEdited is emitted only for user edits, not for setText, so showForm's refresh is not
  // written back into the form.
  connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { form_.setText(field, fromQt(text)); });
  texts_.emplace_back(edit, field);
  return edit;
}

QCheckBox* SettingsTab::flagBox(const char* name, const QString& caption, bool TSettings::*field) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  // clicked is not emitted by setChecked, so showForm's refresh is not written back into the form.
  connect(box, &QCheckBox::clicked, this, [this, field](bool on) { form_.setFlag(field, on); });
  flags_.emplace_back(box, field);
  return box;
}

QWidget* SettingsTab::portGroup() {
  auto* box = group(QStringLiteral("Порт (все поля обязательны для заполнения)"));
  auto* main = new QFormLayout;
  main->addRow(QStringLiteral("Основной (TCP)*"), textField("sEdit7", &TSettings::tcp_port));
  main->addRow(QStringLiteral("Файловый сервер (HTTP)*"), textField("sEdit1", &TSettings::file_server_port));

  auto* content = group(QStringLiteral("Расписание, заметки, новости (HTTP)*"));
  auto* fields = new QHBoxLayout(content);
  fields->addWidget(new QLabel(QStringLiteral("Порт")));
  fields->addWidget(textField("sEdit8", &TSettings::content_port));
  fields->addWidget(new QLabel(QStringLiteral("Логин")));
  fields->addWidget(textField("sEdit16", &TSettings::content_login));
  fields->addWidget(new QLabel(QStringLiteral("Пароль")));
  QLineEdit* password = textField("sEdit10", &TSettings::content_password);
  // Shown only while it is typed, so it cannot be read off the screen.
  password->setEchoMode(QLineEdit::PasswordEchoOnEdit);
  fields->addWidget(password);

  auto* layout = new QVBoxLayout(box);
  layout->addLayout(main);
  layout->addWidget(content);
  return box;
}

// Each row pairs a change flag with a view flag. The four rows take grid rows 0 to 3, and the
// other three flags take rows 4 to 6, spanning columns 1 and 2.
QWidget* SettingsTab::logGroup() {
  auto* box = group(QStringLiteral("Вести лог"));
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(0);
  struct Row {
    QString caption;
    const char* changeName;
    bool TSettings::*change;
    const char* viewName;
    bool TSettings::*view;
  };
  const Row rows[] = {
      {QStringLiteral("Новостей"), "CheckBox1", &TSettings::log_announcement_changes, "CheckBox11",
       &TSettings::log_announcement_views},
      {QStringLiteral("Заметок"), "CheckBox2", &TSettings::log_note_changes, "CheckBox10",
       &TSettings::log_note_views},
      {QStringLiteral("Меню"), "CheckBox4", &TSettings::log_menu_changes, "CheckBox8", &TSettings::log_menu_views},
      {QStringLiteral("Расписания"), "CheckBox3", &TSettings::log_timetable_changes, "CheckBox9",
       &TSettings::log_timetable_views},
  };
  int r = 0;
  for (const auto& row : rows) {
    grid->addWidget(new QLabel(row.caption), r, 0);
    grid->addWidget(flagBox(row.changeName, QStringLiteral("добавления, удаления"), row.change), r, 1);
    grid->addWidget(flagBox(row.viewName, QStringLiteral("просмотр"), row.view), r, 2);
    ++r;
  }
  grid->addWidget(new QLabel(QStringLiteral("Прочее")), r, 0, Qt::AlignTop);
  grid->addWidget(flagBox("CheckBox5", QStringLiteral("получения списка звонков"), &TSettings::log_bell_list_requests), r, 1, 1, 2);
  grid->addWidget(flagBox("CheckBox6", QStringLiteral("проверка новых объявлений, расписания, меню"),
                          &TSettings::log_info_checks), r + 1, 1, 1, 2);
  grid->addWidget(flagBox("CheckBox7", QStringLiteral("создания игр"), &TSettings::log_game_creation), r + 2, 1, 1, 2);
  return box;
}

QWidget* SettingsTab::addressGroup() {
  auto* box = group(QStringLiteral("Сервер доступен на IP-адресах"));
  addresses_ = new QPlainTextEdit;
  addresses_->setObjectName("Memo1");
  addresses_->setReadOnly(true);
  addresses_->setFixedSize(170, 76);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(addresses_);
  return box;
}

SettingsTab::PurgeControls SettingsTab::purgeControls(PurgeOption option, const char* boxName,
                                                       const QString& caption, const char* listName,
                                                       const char* labelName) {
  // The struct is copied into both lambdas and into purges_; each copy holds the same widget
  // pointers.
  PurgeControls c{option, new QCheckBox(caption), new QComboBox, new QLabel};
  c.box->setObjectName(boxName);
  c.list->setObjectName(listName);
  c.label->setObjectName(labelName);
  // The entries are the form's month choices for this option, so a list index is passed to
  // choosePurgeMonths as it stands.
  for (const auto& entry : SettingsForm::monthChoices(option)) c.list->addItem(toQt(entry));
  connect(c.box, &QCheckBox::clicked, this, [this, c](bool on) {
    form_.setPurgeChecked(c.option, on);
    // The whole row is redrawn from the form's view, so the box, list, enabled state and label
    // show what the form made of the change.
    showPurge(c);
  });
  // activated is emitted only for user choices, so setCurrentIndex in showPurge does not lead back
  // here.
  connect(c.list, &QComboBox::activated, this, [this, c](int index) {
    form_.choosePurgeMonths(c.option, index);
    showPurge(c);
  });
  purges_.push_back(c);
  return c;
}

QWidget* SettingsTab::purgeGroup() {
  auto* box = group(QStringLiteral("Удалять ..."));
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(0);
  grid->addWidget(flagBox("CheckBox13", QStringLiteral("заметки старше 1 дня"), &TSettings::purge_notes), 0, 0);
  // Each call also records its row in purges_, in this order.
  const PurgeControls rows[] = {
      purgeControls(PurgeOption::Announcements, "CheckBox14", QStringLiteral("объявления старше"), "ComboBox1", "Label14"),
      purgeControls(PurgeOption::Menus, "CheckBox15", QStringLiteral("меню старше"), "ComboBox2", "Label15"),
      purgeControls(PurgeOption::Timetables, "CheckBox16", QStringLiteral("расписание старше"), "ComboBox3", "Label16"),
  };
  // Row 0 holds the notes check box, so the three purge rows take grid rows 1 to 3.
  int r = 1;
  for (const auto& c : rows) {
    grid->addWidget(c.box, r, 0);
    grid->addWidget(c.list, r, 1);
    grid->addWidget(c.label, r, 2);
    ++r;
  }
  // They open the moderation window (attachModerationButtons connects them).
  auto* notes = new QToolButton;
  notes->setObjectName("SpeedButton4");
  notes->setText(QStringLiteral("... заметок"));
  auto* announcements = new QToolButton;
  announcements->setObjectName("SpeedButton5");
  announcements->setText(QStringLiteral("... объявлений"));
  grid->addWidget(notes, 0, 3);
  grid->addWidget(announcements, 1, 3);
  // Column 2 holds the labels and takes the spare width.
  grid->setColumnStretch(2, 1);
  return box;
}

QWidget* SettingsTab::schoolGroup() {
  auto* box = group(QStringLiteral("Информация о школе"));
  auto* form = new QFormLayout(box);
  form->setVerticalSpacing(2);
  form->addRow(QStringLiteral("Телефон"), textField("sEdit2", &TSettings::school_phone));
  form->addRow(QStringLiteral("Сайт"), textField("sEdit3", &TSettings::school_site));
  form->addRow(QStringLiteral("e-mail"), textField("sEdit4", &TSettings::school_email));
  form->addRow(QStringLiteral("VK"), textField("sEdit5", &TSettings::school_vk));
  return box;
}

// Rewrites the read-only list with one address per line, then moves the cursor to the start so the
// first address is in view.
void SettingsTab::setAddresses(const std::vector<std::string>& addresses) {
  addresses_->clear();
  for (const auto& a : addresses) addresses_->appendPlainText(toQt(a));
  addresses_->moveCursor(QTextCursor::Start);
}

void SettingsTab::showPurge(const PurgeControls& c) {
  const PurgeView view = form_.purge(c.option);
  c.box->setChecked(view.checked);
  c.list->setCurrentIndex(view.index);
  c.list->setEnabled(view.listEnabled);
  c.label->setText(toQt(view.label));
}

void SettingsTab::showForm() {
  // (*settings).*field below reads the member that each recorded pointer names.
  const auto settings = form_.fields();
  for (const auto& [edit, field] : texts_) {
    const QString text = toQt((*settings).*field);
    // Only fields that differ are set, so a field whose value is unchanged keeps its cursor.
    if (edit->text() != text) {
      edit->setText(text);
      edit->setCursorPosition(0);  // show a long value from its beginning
    }
  }
  for (const auto& [box, field] : flags_) box->setChecked((*settings).*field);
  for (const auto& c : purges_) showPurge(c);
  // The calendar editor's enabled state is set again here, because the check box's own handler
  // runs only on a click.
  calendar_->setEnabled(form_.calendarGroupEnabled());
}

}  // namespace tervala
