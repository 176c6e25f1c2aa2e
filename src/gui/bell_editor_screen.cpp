/*
 * Builds the bell editor tab from three parts side by side (the scheme column, the fixed-size time
 * group and a classrooms screen) and keeps every widget in step with a `BellEditor` model. Widget
 * signals call model methods directly, and the model calls back through `setOnChanged`, after
 * which `showModel` rewrites the list, name field, grid, enabled state and weekday marker. While
 * `showModel` runs, `showing_` is set, so selection and weekday changes caused by that refresh are
 * not sent back to the model as the administrator's input. The destructor clears both callbacks
 * because the model holds lambdas that capture this screen.
 */
#include "gui/bell_editor_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "bells/bell_captions.h"
#include "bells/weekdays.h"
#include "gui/qt_text.h"

namespace tervala {

namespace {

QString caption(const char* utf8) { return QString::fromUtf8(utf8); }

// Rows are 1-based and stacked `kCellHeight` apart below a 30 px heading band: row 1 starts at 54,
// row 2 at 78.
int rowTop(int row) { return 30 + row * BellEditorScreen::kCellHeight; }
// Columns are 60 px apart, so 50 px cells leave a 10 px gap: column 1 starts at 30, column 2 at
// 90.
int columnLeft(int column) { return 60 * column - 30; }

// Row 10's number label: the weekday selector is placed from it.
int lastRowLabelTop() { return rowTop(BellGrid::kRows) + 5; }
// The weekday selector hangs 30 px below the last row label, so it follows the grid if `kRows`
// changes.
int weekdayButtonTop() { return lastRowLabelTop() + 30; }

// The label is owned by `parent`, so callers may ignore the returned pointer.
QLabel* label(const QString& text, QRect geometry, Qt::Alignment alignment, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(geometry);
  l->setAlignment(alignment);
  return l;
}

// The add button's picture: a plus sign.
QIcon plusIcon() {
  // A transparent background leaves only the strokes visible on any button style.
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(QColor(0x2e, 0x8b, 0x3a), 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(10, 3, 10, 17);
  painter.drawLine(3, 10, 17, 10);
  return QIcon(pixmap);
}

// The copy button's picture: two overlapping sheets.
QIcon copyIcon() {
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(QColor(0x30, 0x50, 0x90), 1.5));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(2.5, 2.5, 10, 12));
  painter.drawRect(QRectF(7.5, 5.5, 10, 12));
  return QIcon(pixmap);
}

}  // namespace

// The model reference is kept for the screen's whole life; the model must outlive it.
BellEditorScreen::BellEditorScreen(BellEditor& bells, ClassroomList& classrooms, QWidget* parent)
    : QWidget(parent), bells_(bells) {
  setObjectName("TabSheet2");
  // `form4_` is refreshed at the end of every `showModel`, so it must exist before the first call
  // at the end of this constructor.
  form4_ = new TForm4(bells_, this);

  // Built left to right, which is also the order of the Tab key.
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(buildSchemeColumn());
  auto* time = new QVBoxLayout;
  time->addWidget(buildTimeGroup());
  time->addStretch(1);
  layout->addLayout(time);
  // Stretch 1 gives the classrooms group all spare width, since the scheme column and time group
  // have fixed sizes.
  classrooms_ = new ClassroomsScreen(classrooms, this);
  layout->addWidget(classrooms_, 1);

  // Any model change redraws the whole screen; the focus request moves keyboard focus to the name
  // field or the scheme list.
  bells_.setOnChanged([this] { showModel(); });
  bells_.setOnFocus([this](BellEditor::Focus target) {
    (target == BellEditor::Focus::NameField ? static_cast<QWidget*>(sEdit6_) : sListView2_)->setFocus();
  });
  // First fill, made once every widget exists.
  showModel();
}

BellEditorScreen::~BellEditorScreen() {
  // Without this the model could later call lambdas that point to a destroyed screen.
  bells_.setOnChanged(nullptr);
  bells_.setOnFocus(nullptr);
}

void BellEditorScreen::followTabSwitches(QTabWidget* tabs) {
  // With `this` as context, the connection ends when the screen is destroyed.
  connect(tabs, &QTabWidget::currentChanged, this, [this] { bells_.PageControl1Change(); });
}

QWidget* BellEditorScreen::buildSchemeColumn() {
  auto* column = new QWidget(this);
  column->setFixedWidth(210);

  sListView2_ = new QTreeWidget(column);
  sListView2_->setObjectName("sListView2");
  sListView2_->setColumnCount(1);
  sListView2_->setHeaderLabels({caption(bellcaption::kSchemeColumn)});
  sListView2_->setRootIsDecorated(false);
  sListView2_->setUniformRowHeights(true);
  sListView2_->setSelectionMode(QAbstractItemView::SingleSelection);
  sListView2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sListView2_->header()->setSectionsMovable(false);
  // Right-clicks arrive as `customContextMenuRequested`, handled in `buildSchemeMenu`.
  sListView2_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The selection stays as visible without the focus as with it.
  QPalette palette = sListView2_->palette();
  // The Active highlight colours are copied into the Inactive group so that the current scheme
  // stays marked when focus moves to the grid or name field.
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  sListView2_->setPalette(palette);
  // Goes through `schemeSelectionChanged`, which ignores selections made by `showSchemes`.
  connect(sListView2_, &QTreeWidget::itemSelectionChanged, this, [this] { schemeSelectionChanged(); });
  buildSchemeMenu();

  sLabelFX1_ = new QLabel(column);
  sLabelFX1_->setObjectName("sLabelFX1");
  QFont bold = sLabelFX1_->font();
  bold.setBold(true);
  sLabelFX1_->setFont(bold);

  sEdit6_ = new QLineEdit(column);
  sEdit6_->setObjectName("sEdit6");
  // Every keystroke reaches the model at once; `showModel` rewrites the field only when its text
  // differs, so the model's echo does not reset the caret.
  connect(sEdit6_, &QLineEdit::textChanged, this, [this](const QString& text) { bells_.setNameField(fromQt(text)); });
  sSpeedButton1_ = new QToolButton(column);
  sSpeedButton1_->setObjectName("sSpeedButton1");
  sSpeedButton1_->setIcon(plusIcon());
  connect(sSpeedButton1_, &QToolButton::clicked, this, [this] { bells_.sSpeedButton1Click(); });

  auto* add = new QHBoxLayout;
  add->addWidget(sEdit6_, 1);
  add->addWidget(sSpeedButton1_);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(sListView2_, 1);
  layout->addWidget(sLabelFX1_);
  layout->addLayout(add);
  return column;
}

void BellEditorScreen::buildSchemeMenu() {
  popupMenu3_ = new QMenu(sListView2_);
  popupMenu3_->setObjectName("PopupMenu3");
  // Each move entry keeps its step in the action's data and passes it to `N10Click`.
  auto move = [this](const char* text, int step) {
    QAction* action = popupMenu3_->addAction(caption(text));
    action->setData(step);
    connect(action, &QAction::triggered, this, [this, step] { bells_.N10Click(step); });
  };
  move(bellcaption::kMoveUp, bellcaption::kMoveUpStep);
  move(bellcaption::kMoveDown, bellcaption::kMoveDownStep);
  connect(popupMenu3_->addAction(caption(bellcaption::kRename)), &QAction::triggered, this,
          [this] { bells_.N12Click(); });
  popupMenu3_->addSeparator();
  connect(popupMenu3_->addAction(caption(bellcaption::kDelete)), &QAction::triggered, this,
          [this] { bells_.E1Click(); });
  connect(sListView2_, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popupMenu3_->popup(sListView2_->viewport()->mapToGlobal(at)); });
}

QGroupBox* BellEditorScreen::buildTimeGroup() {
  timeGroup_ = new QGroupBox(caption(bellcaption::kTimeGroup), this);
  timeGroup_->setObjectName("sGroupBox2");
  buildHeadings();
  buildGrid();
  buildWeekdays();

  // One top for the copy button, the save button 42 px below it, and the group's height.
  const int buttonTop = weekdayButtonTop();
  speedButton10_ = new QToolButton(timeGroup_);
  speedButton10_->setObjectName("SpeedButton10");
  speedButton10_->setIcon(copyIcon());
  speedButton10_->setToolTip(caption(bellcaption::kCopyDayHint));
  // Right-aligned with an 8 px margin: x = 400 − 8 − 28 = 364.
  speedButton10_->setGeometry(kGroupWidth - 8 - 28, buttonTop, 28, 28);
  buildCopyMenu();
  // The position is computed on each click because it depends on the menu's current size hint.
  connect(speedButton10_, &QToolButton::clicked, this, [this] { popupMenu4_->popup(copyMenuPosition()); });

  sSpeedButton2_ = new QPushButton(caption(bellcaption::kSave), timeGroup_);
  sSpeedButton2_->setObjectName("sSpeedButton2");
  // Full width minus 8 px margins on both sides: x 8, width 384.
  sSpeedButton2_->setGeometry(8, buttonTop + 42, kGroupWidth - 16, 28);
  connect(sSpeedButton2_, &QPushButton::clicked, this, [this] { bells_.sSpeedButton2Click(); });

  // Children are placed by absolute geometry with no layout, so the group needs a fixed size: 10
  // px below the save button's bottom.
  timeGroup_->setFixedSize(kGroupWidth, buttonTop + 42 + 28 + 10);
  return timeGroup_;
}

void BellEditorScreen::buildHeadings() {
  const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignBottom;
  const int top = 18;
  const int subTop = 36;
  // Spans the hours and minutes cells of a pair: 90 + 50 − 30 = 110 px.
  const int pairWidth = columnLeft(2) + kCellWidth - columnLeft(1);
  label(caption(bellcaption::kStart), {columnLeft(1), top, pairWidth, 16}, centre, timeGroup_);
  label(caption(bellcaption::kEnd), {columnLeft(3), top, pairWidth, 16}, centre, timeGroup_);
  label(caption(bellcaption::kLength), {columnLeft(5), top, kCellWidth, 16}, centre, timeGroup_);
  // "Перемена" is wider than its cell: centred over it.
  label(caption(bellcaption::kBreak), {columnLeft(6) - 10, top, kCellWidth + 20, 16}, centre, timeGroup_);
  // Columns 1–2 hold the start time and 3–4 the end time, each pair split into hours and minutes.
  for (int column : {1, 3}) {
    label(caption(bellcaption::kHours), {columnLeft(column), subTop, kCellWidth, 16}, centre, timeGroup_);
    label(caption(bellcaption::kMinutes), {columnLeft(column + 1), subTop, kCellWidth, 16}, centre, timeGroup_);
  }
}

void BellEditorScreen::buildGrid() {
  const BellGrid& grid = bells_.grid();
  // Rows and columns are 1-based like the model; the arrays are indexed with −1.
  for (int row = 1; row <= BellGrid::kRows; ++row) {
    rowLabels_[row - 1] =
        label(QString::number(row), {8, rowTop(row) + 5, 20, 16}, Qt::AlignLeft | Qt::AlignTop, timeGroup_);
    for (int column = 1; column <= BellGrid::kColumns; ++column) {
      auto* cell = new QComboBox(timeGroup_);
      cell->setObjectName(QStringLiteral("comb_%1_%2").arg(row).arg(column));
      cell->setEditable(false);
      // Item lists are loaded once here; `showGrid` later changes only the current index and
      // enabled state.
      for (const auto& item : grid.items(row, column)) cell->addItem(toQt(item));
      cell->setGeometry(columnLeft(column), rowTop(row), kCellWidth, kCellHeight - 2);
      // `activated` fires only on a user's choice, not on `setCurrentIndex`, so `showGrid` never
      // feeds back into `chooseCell`.
      connect(cell, &QComboBox::activated, this,
              [this, row, column](int index) { bells_.chooseCell(row, column, index); });
      comb_[row - 1][column - 1] = cell;
    }
  }
}

void BellEditorScreen::buildWeekdays() {
  weekdayGroup_ = new QButtonGroup(this);
  const int top = weekdayButtonTop();
  for (int den = 1; den <= BellScheme::kDays; ++den) {
    auto* button = new QRadioButton(timeGroup_);
    button->setObjectName(QStringLiteral("denradbut%1").arg(den));
    // Buttons 42 px apart: day 1 at x 42, day 2 at 84; each day's short name sits just below its
    // button.
    button->setGeometry(42 * den, top, 17, 17);
    // The button id is the day number, so `idToggled` reports it and `button(den)` in `showModel`
    // finds it.
    weekdayGroup_->addButton(button, den);
    denradbut_[den - 1] = button;
    denradlab_[den - 1] =
        label(toQt(weekdayShortName(den)), {42 * den, top + 17, 24, 16}, Qt::AlignLeft | Qt::AlignTop, timeGroup_);
    denradlab_[den - 1]->setObjectName(QStringLiteral("denradlab%1").arg(den));
  }
  connect(weekdayGroup_, &QButtonGroup::idToggled, this, [this](int den, bool checked) {
    // Switching days also emits an unchecked toggle for the old button; only the checked one is
    // passed on, and never while `showModel` sets the marker.
    if (checked && !showing_) bells_.DenClick(den);
  });
}

void BellEditorScreen::buildCopyMenu() {
  popupMenu4_ = new QMenu(speedButton10_);
  popupMenu4_->setObjectName("PopupMenu4");
  for (int den = 1; den <= BellScheme::kDays; ++den) {
    QAction* action = popupMenu4_->addAction(toQt(weekdayMenuName(den)));
    action->setData(den);
    // The chosen day is passed to `g1Click` as the copy target.
    connect(action, &QAction::triggered, this, [this, den] { bells_.g1Click(den); });
  }
}

QPoint BellEditorScreen::copyMenuPosition() const {
  // x = button width gives its right edge; y = −menu height puts the menu's bottom on the button's
  // top edge.
  return speedButton10_->mapToGlobal(QPoint(speedButton10_->width(), -popupMenu4_->sizeHint().height()));
}

void BellEditorScreen::showModel() {
  // Set for the whole refresh so that selection and toggle signals raised below are ignored.
  showing_ = true;
  showSchemes();
  sLabelFX1_->setText(toQt(bells_.todayLabel()));
  if (fromQt(sEdit6_->text()) != bells_.nameField()) sEdit6_->setText(toQt(bells_.nameField()));
  // Disabling the group also disables every cell, button and label inside it.
  timeGroup_->setEnabled(bells_.timeGroupEnabled());
  showGrid();
  // `button` returns null when the model's day matches no id, which leaves the marker unchanged;
  // checking a button in the exclusive group unchecks the others.
  if (QAbstractButton* marked = weekdayGroup_->button(bells_.currentWeekday())) marked->setChecked(true);
  showing_ = false;
  // Runs after `showing_` is cleared.
  form4_->showModel();
}

void BellEditorScreen::showSchemes() {
  const auto& schemes = bells_.schemes();
  // Existing items are reused: extra ones are removed from the end, missing ones appended, and
  // then every text is rewritten.
  while (sListView2_->topLevelItemCount() > static_cast<int>(schemes.size()))
    delete sListView2_->takeTopLevelItem(sListView2_->topLevelItemCount() - 1);
  while (sListView2_->topLevelItemCount() < static_cast<int>(schemes.size())) new QTreeWidgetItem(sListView2_);
  for (int i = 0; i < static_cast<int>(schemes.size()); ++i)
    sListView2_->topLevelItem(i)->setText(0, toQt(schemes[i]));
  const int selected = bells_.selectedIndex();
  // A negative index means no scheme is open.
  if (selected < 0) {
    sListView2_->clearSelection();
  } else {
    // In single-selection mode this also selects the item, replacing any earlier selection.
    sListView2_->setCurrentItem(sListView2_->topLevelItem(selected));
  }
}

void BellEditorScreen::showGrid() {
  const BellGrid& grid = bells_.grid();
  for (int row = 1; row <= BellGrid::kRows; ++row) {
    for (int column = 1; column <= BellGrid::kColumns; ++column) {
      QComboBox* cell = comb(row, column);
      cell->setCurrentIndex(grid.selectedIndex(row, column));
      cell->setEnabled(grid.enabled(row, column));
    }
  }
}

// The administrator moved the selection, by mouse or keyboard: the model
// opens the newly selected scheme.
void BellEditorScreen::schemeSelectionChanged() {
  if (showing_) return;
  const auto selected = sListView2_->selectedItems();
  // −1 for an empty selection, matching the model's "none selected" value.
  const int index = selected.isEmpty() ? -1 : sListView2_->indexOfTopLevelItem(selected.front());
  // Only a real change reopens a scheme, so the echo of a model-driven selection does nothing.
  if (index != bells_.selectedIndex()) bells_.selectScheme(index);
}

}  // namespace tervala
