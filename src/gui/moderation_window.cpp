/*
 * Builds the moderation window: a fixed-size list with tick boxes above two delete buttons, all
 * fed by a ModerationModel. openStore points the model at a store, refreshes the list and shows
 * the window centred while the main window is disabled, and closeEvent enables it again. Ticking a
 * row writes its state into the model by row index, and each delete button calls the model and
 * then rebuilds the list from it.
 */
#include "gui/moderation_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSignalBlocker>

#include "gui/qt_text.h"

namespace tervala {
namespace {

constexpr int kWidth = 979;
constexpr int kHeight = 427;
constexpr int kListHeight = 369;
constexpr QSize kButtonSize(137, 33);

}  // namespace

// It has no parent, so it is a top-level window with only a title and close box, kept above other
// windows.
TForm3::TForm3(ServerState& state, Dialogs& dialogs, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      model_(state, dialogs),
      mainWindow_(mainWindow) {
  setObjectName("Form3");
  setFixedSize(kWidth, kHeight);

  ListView1_ = new QTreeWidget(this);
  ListView1_->setObjectName("ListView1");
  ListView1_->setGeometry(0, 0, kWidth, kListHeight);
  ListView1_->setRootIsDecorated(false);
  ListView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList headings;
  for (const auto& column : kModerationColumns) headings << QString::fromUtf8(column.heading);
  ListView1_->setHeaderLabels(headings);
  QHeaderView* header = ListView1_->header();
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(0);
  // No column can be resized by dragging, so the hidden ones stay hidden.
  header->setSectionResizeMode(QHeaderView::Fixed);
  // Sections take their widths from the column table; the minimum of 0 set above lets a column be
  // given zero width.
  for (int i = 0; i < static_cast<int>(kModerationColumns.size()); ++i) {
    header->resizeSection(i, kModerationColumns[static_cast<size_t>(i)].width);
  }
  // The list's row index equals the model's row index because refreshList adds rows in model
  // order. refreshList blocks signals, so filling the list does not come back here as ticks.
  connect(ListView1_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    model_.setTicked(static_cast<size_t>(ListView1_->indexOfTopLevelItem(item)), item->checkState(0) == Qt::Checked);
  });

  // Centres the buttons in the strip below the list: 369 + (427 - 369 - 33) / 2 = 369 + 12 = 381.
  const int buttonTop = kListHeight + (kHeight - kListHeight - kButtonSize.height()) / 2;
  SpeedButton1_ = new QPushButton(QStringLiteral("Удалить отмеченные"), this);
  SpeedButton1_->setObjectName("SpeedButton1");
  SpeedButton1_->setGeometry(QRect(QPoint(8, buttonTop), kButtonSize));
  SpeedButton2_ = new QPushButton(QStringLiteral("Удалить всё"), this);
  SpeedButton2_->setObjectName("SpeedButton2");
  SpeedButton2_->setGeometry(QRect(QPoint(kWidth - 8 - kButtonSize.width(), buttonTop), kButtonSize));
  connect(SpeedButton1_, &QPushButton::clicked, this, [this] {
    model_.deleteTicked();
    refreshList();
  });
  connect(SpeedButton2_, &QPushButton::clicked, this, [this] {
    model_.deleteAll();
    refreshList();
  });
}

void TForm3::openStore(ModeratedStore store) {
  // The main window is disabled so it cannot be used while this window is open. The QPointer check
  // is false once that window has been destroyed.
  if (mainWindow_) mainWindow_->setEnabled(false);
  model_.open(store);
  setWindowTitle(toQt(model_.caption()));
  refreshList();
  centre();
  show();
  raise();
  activateWindow();
}

void TForm3::closeEvent(QCloseEvent* event) {
  if (mainWindow_) mainWindow_->setEnabled(true);
  event->accept();
}

void TForm3::refreshList() {
  // Keeps itemChanged quiet while the list is cleared and refilled, so setCheckState below does
  // not call setTicked.
  QSignalBlocker block(ListView1_);
  ListView1_->clear();
  for (const auto& row : model_.rows()) {
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    for (int col = 0; col < static_cast<int>(row.cells.size()); ++col) {
      item->setText(col, toQt(row.cells[static_cast<size_t>(col)]));
    }
    item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
    ListView1_->addTopLevelItem(item);
  }
}

void attachModerationButtons(QWidget* settingsTab, TForm3& window) {
  const std::pair<const char*, ModeratedStore> buttons[] = {{"SpeedButton5", ModeratedStore::kNews},
                                                           {"SpeedButton4", ModeratedStore::kNotes}};
  for (const auto& [name, store] : buttons) {
    auto* button = settingsTab->findChild<QAbstractButton*>(name);
    if (!button) continue;
    // The window is the connection's context, so the connection ends when the window is destroyed;
    // each button's lambda holds its own copy of the store.
    QObject::connect(button, &QAbstractButton::clicked, &window, [&window, store = store] { window.openStore(store); });
  }
}

// Moves the frame's centre onto the centre of the primary screen's available area; nothing moves
// when there is no primary screen.
void TForm3::centre() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

}  // namespace tervala
