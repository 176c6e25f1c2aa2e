/*
 * Builds the users tab: a form for one account, a rights group, a read-only note, and a checkable
 * list of accounts with a context menu. Each widget signal hands its value to UserFormModel. The
 * screen then copies the model back into the widgets under signal blockers, so setting a widget
 * never feeds the model a second time. refresh() covers the whole tab and also runs whenever the
 * model reports a change, while refreshForm() and refreshList() each cover one half. The list's
 * check marks reach the model as one vector holding every line, in line order.
 */
#include "gui/users_screen.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/qt_text.h"

namespace tervala {
namespace {

template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// Entries keep the given order, so a box's current index is the value the model uses; no entry is
// current until the model sets one.
QComboBox* listBox(const std::vector<std::string>& entries, const char* name, QWidget* parent) {
  auto* box = named(new QComboBox(parent), name);
  for (const auto& entry : entries) box->addItem(toQt(entry));
  box->setCurrentIndex(-1);
  return box;
}

QToolButton* iconButton(QStyle::StandardPixmap icon, const QString& hint, const char* name, QWidget* parent) {
  auto* button = named(new QToolButton(parent), name);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setIconSize(QSize(24, 24));
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

// The text is set only when it differs, so refreshing the field being typed into leaves it alone.
// The blocker keeps textChanged from sending the value back to the model.
void setTextQuietly(QLineEdit* edit, const std::string& cp1251) {
  const QString text = toQt(cp1251);
  if (edit->text() == text) return;
  QSignalBlocker block(edit);
  edit->setText(text);
}

// An index of -1 leaves the box empty; the blocker keeps currentIndexChanged from reaching the
// model.
void setIndexQuietly(QComboBox* box, int index, bool enabled) {
  QSignalBlocker block(box);
  box->setCurrentIndex(index);
  box->setEnabled(enabled);
}

void setCheckQuietly(QCheckBox* box, bool checked, bool enabled = true) {
  QSignalBlocker block(box);
  box->setChecked(checked);
  box->setEnabled(enabled);
}

const QString kNote = QStringLiteral(
    "Расписание уроков публикуется из программы составления расписания под учётной записью "
    "с ролью «Диспетчер».\n\n"
    "Меню столовой публикуется из программы составления меню под учётной записью с ролью «Столовая».\n\n"
    "Право добавлять объявления даётся только по именному паролю: у пользователя должно быть указано ФИО.\n\n"
    "Ученику или родителю с личным логином нужно указать класс.");

}  // namespace

UsersScreen::UsersScreen(ServerState& state, Dialogs& dialogs, EventLoop& loop, QWidget* parent)
    : QWidget(parent), model_(state, dialogs, loop) {
  note_ = named(new QPlainTextEdit(kNote, this), "sMemo2");
  note_->setReadOnly(true);

  auto* top = new QHBoxLayout;
  top->addWidget(buildPersonal());
  top->addWidget(buildRights());
  top->addWidget(note_, 1);
  // The list is built before the menu, because the menu attaches to it.
  buildList();
  buildMenu();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(sListView11_, 1);

  // Signals are connected only after every widget exists, and the first refresh shows the model's
  // starting state.
  bindForm();
  model_.setOnChanged([this] { refresh(); });
  refresh();
}

QWidget* UsersScreen::buildPersonal() {
  auto* group = new QGroupBox(QStringLiteral("Личный данные"), this);
  sEdit12_ = named(new QLineEdit(group), "sEdit12");
  sEdit13_ = named(new QLineEdit(group), "sEdit13");
  sEdit14_ = named(new QLineEdit(group), "sEdit14");
  sComboBox2_ = listBox(UserFormModel::classNumbers(), "sComboBox2", group);
  sComboBox3_ = listBox(UserFormModel::classLetters(), "sComboBox3", group);
  clearButton_ = iconButton(QStyle::SP_DialogResetButton, QStringLiteral("Очистить"), "clearButton", group);

  auto* cls = new QHBoxLayout;
  cls->addWidget(sComboBox2_);
  cls->addWidget(sComboBox3_);
  cls->addStretch(1);
  cls->addWidget(clearButton_);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Логин*"), sEdit12_);
  form->addRow(QStringLiteral("Пароль*"), sEdit13_);
  form->addRow(QStringLiteral("ФИО"), sEdit14_);
  form->addRow(QStringLiteral("Класс"), cls);
  return group;
}

QWidget* UsersScreen::buildRights() {
  auto* group = new QGroupBox(QStringLiteral("Права"), this);
  roleBox_ = listBox(UserFormModel::roleNames(), "sComboBox1", group);
  activeBox_ = named(new QCheckBox(QStringLiteral("Активен"), group), "CheckBox1");
  viewNewsBox_ = named(new QCheckBox(QStringLiteral("Просмотр объявлений"), group), "CheckBox2");
  addNewsBox_ = named(new QCheckBox(QStringLiteral("Добавление объявлений"), group), "CheckBox3");
  addNotesBox_ = named(new QCheckBox(QStringLiteral("Добавление заметок"), group), "CheckBox4");
  addButton_ = iconButton(QStyle::SP_DialogApplyButton, QStringLiteral("Добавить"), "SpeedButton2", group);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Роль*"), roleBox_);
  auto* layout = new QVBoxLayout(group);
  layout->addLayout(form);
  for (QWidget* box : {activeBox_, viewNewsBox_, addNewsBox_, addNotesBox_}) layout->addWidget(box);
  layout->addWidget(addButton_, 0, Qt::AlignRight);
  return group;
}

void UsersScreen::buildList() {
  sListView11_ = named(new QTreeWidget(this), "sListView11");
  sListView11_->setRootIsDecorated(false);
  sListView11_->setSelectionBehavior(QAbstractItemView::SelectRows);
  sListView11_->setSelectionMode(QAbstractItemView::SingleSelection);
  sListView11_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sListView11_->setHeaderLabels({QStringLiteral("ФИО"), QStringLiteral("Класс"), QStringLiteral("Роль"),
                                 QStringLiteral("Логин"), QStringLiteral("Пароль"), QStringLiteral("Объяв. просмотр"),
                                 QStringLiteral("Объяв. добавление"), QStringLiteral("Добав. заметок")});
  // There is one width per header label, eight in all.
  const int widths[] = {180, 45, 140, 95, 65, 105, 120, 100};
  for (int i = 0; i < 8; ++i) sListView11_->setColumnWidth(i, widths[i]);
  // Mouse releases arrive at the viewport and key presses at the view, so both are filtered.
  sListView11_->viewport()->installEventFilter(this);
  sListView11_->installEventFilter(this);

  connect(sListView11_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // The model gets the index of the double-clicked line, and then the form is shown again, since
    // the model may have changed it.
    model_.sListView11DblClick(sListView11_->indexOfTopLevelItem(item));
    refreshForm();
  });
  // A check mark changed by the keyboard (or the mouse) is taken over at once.
  connect(sListView11_, &QTreeWidget::itemChanged, this, [this] { takeOverTicks(); });
}

void UsersScreen::buildMenu() {
  listMenu_ = new QMenu(this);
  QMenu* sort = listMenu_->addMenu(QStringLiteral("Сортировать по ..."));
  connect(sort->addAction(QStringLiteral("Логину")), &QAction::triggered, this, [this] {
    model_.SortUser(1);
    // The lines are reordered, so a kept selection would point at a different account.
    sListView11_->clearSelection();
    refreshList();
  });
  connect(sort->addAction(QStringLiteral("ФИО")), &QAction::triggered, this, [this] {
    model_.SortUser(2);
    sListView11_->clearSelection();
    refreshList();
  });
  connect(listMenu_->addAction(QStringLiteral("Заблокировать всех")), &QAction::triggered, this, [this] {
    model_.P1Click();
    refreshList();
  });
  connect(listMenu_->addAction(QStringLiteral("Активировать всех")), &QAction::triggered, this, [this] {
    model_.N4Click();
    refreshList();
  });
  connect(listMenu_->addAction(QStringLiteral("Удалить")), &QAction::triggered, this, [this] {
    // selectedLine() passes -1 when no line is selected.
    model_.N3Click(selectedLine());
    refreshList();
  });
  sListView11_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The requested position is in viewport coordinates, so it is mapped to global coordinates
  // through the viewport.
  connect(sListView11_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { listMenu_->popup(sListView11_->viewport()->mapToGlobal(pos)); });
}

void UsersScreen::bindForm() {
  // Login and password only go to the model. The FIO and role handlers also refresh the form,
  // because the enabled states that refreshForm shows come from the model.
  connect(sEdit12_, &QLineEdit::textChanged, this, [this](const QString& text) { model_.setLogin(fromQt(text)); });
  connect(sEdit13_, &QLineEdit::textChanged, this, [this](const QString& text) { model_.setPassword(fromQt(text)); });
  connect(sEdit14_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.setFio(fromQt(text));
    refreshForm();
  });
  connect(roleBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_.setRole(index);
    refreshForm();
  });
  connect(sComboBox2_, &QComboBox::currentIndexChanged, this, [this](int index) { model_.setClassNumber(index); });
  connect(sComboBox3_, &QComboBox::currentIndexChanged, this, [this](int index) { model_.setClassLetter(index); });
  connect(activeBox_, &QCheckBox::toggled, this, [this](bool on) { model_.setActive(on); });
  connect(viewNewsBox_, &QCheckBox::toggled, this, [this](bool on) { model_.setViewNews(on); });
  connect(addNewsBox_, &QCheckBox::toggled, this, [this](bool on) { model_.setAddNews(on); });
  connect(addNotesBox_, &QCheckBox::toggled, this, [this](bool on) { model_.setAddNotes(on); });
  connect(clearButton_, &QToolButton::clicked, this, [this] {
    model_.ClearDan();
    refreshForm();
  });
  connect(addButton_, &QToolButton::clicked, this, [this] {
    model_.SpeedButton2Click();
    // The whole tab is refreshed, because adding changes the list as well as the form.
    refresh();
  });
}

bool UsersScreen::eventFilter(QObject* watched, QEvent* event) {
  // Any click on the list takes over the check marks, also when none changed.
  if (watched == sListView11_->viewport() && event->type() == QEvent::MouseButtonRelease) takeOverTicks();
  // Space ticks the current line whichever of its cells has the focus (the
  // view itself only toggles when the focus is in the first column).
  if (watched == sListView11_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    // Without a current line, the key passes on to the view.
    if (QTreeWidgetItem* item = sListView11_->currentItem()) {
      item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      // Returning true keeps the view from toggling the mark a second time.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UsersScreen::refresh() {
  // While the model is busy, the whole tab, children included, takes no input.
  setEnabled(!model_.busy());
  refreshForm();
  refreshList();
}

void UsersScreen::refreshForm() {
  const UserForm& f = model_.form();
  setTextQuietly(sEdit12_, f.login);
  setTextQuietly(sEdit13_, f.password);
  setTextQuietly(sEdit14_, f.fio);
  setIndexQuietly(roleBox_, f.role, true);
  setIndexQuietly(sComboBox2_, f.classNumber, f.classNumberEnabled);
  setIndexQuietly(sComboBox3_, f.classLetter, f.classLetterEnabled);
  setCheckQuietly(activeBox_, f.active);
  setCheckQuietly(viewNewsBox_, f.viewNews);
  setCheckQuietly(addNewsBox_, f.addNews, f.addNewsEnabled);
  setCheckQuietly(addNotesBox_, f.addNotes, f.addNotesEnabled);
}

// Blocking the view's signals keeps setCheckState from firing itemChanged, which would call
// takeOverTicks and this method again.
void UsersScreen::refreshList() {
  // Updated in place: this also runs from the list's own item signals.
  QSignalBlocker block(sListView11_);
  const auto rows = model_.rows();
  const int count = static_cast<int>(rows.size());
  const bool removed = sListView11_->topLevelItemCount() > count;
  while (sListView11_->topLevelItemCount() > count) delete sListView11_->takeTopLevelItem(count);
  while (sListView11_->topLevelItemCount() < count) {
    auto* item = new QTreeWidgetItem;
    // Lines can be selected and checked, but not edited in place.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    sListView11_->addTopLevelItem(item);
  }
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem* item = sListView11_->topLevelItem(i);
    const auto& row = rows[static_cast<size_t>(i)];
    // Cell i goes to column i.
    for (int col = 0; col < static_cast<int>(row.cells.size()); ++col) {
      item->setText(col, toQt(row.cells[static_cast<size_t>(col)]));
    }
    // Only column 0 carries the check mark.
    item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
  }
  if (removed) sListView11_->clearSelection();
}

void UsersScreen::takeOverTicks() {
  // The marks of all lines go over in line order. The list is then rebuilt from the model, so
  // afterwards it shows the model's own marks.
  std::vector<bool> ticks;
  for (int i = 0; i < sListView11_->topLevelItemCount(); ++i) {
    ticks.push_back(sListView11_->topLevelItem(i)->checkState(0) == Qt::Checked);
  }
  model_.sListView11Click(ticks);
  refreshList();
}

int UsersScreen::selectedLine() const {
  const auto selected = sListView11_->selectedItems();
  // With single selection, the first selected item is the only one; the result is -1 when nothing
  // is selected.
  return selected.isEmpty() ? -1 : sListView11_->indexOfTopLevelItem(selected.front());
}

}  // namespace tervala
