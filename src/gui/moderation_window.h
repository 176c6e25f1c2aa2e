#pragma once
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include "content/moderation_model.h"

namespace tervala {

// The moderation window, bound to its model. Created once and reused; while
// it is open the main window is disabled, so it behaves as a modal dialog.
class TForm3 final : public QWidget {
 public:
  TForm3(ServerState& state, Dialogs& dialogs, QWidget* mainWindow = nullptr);

  void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
  ModerationModel& model() { return model_; }

  // "... объявлений" / "... заметок" on the settings tab.
  void openStore(ModeratedStore store);

  QTreeWidget* ListView1() const { return ListView1_; }
  QPushButton* SpeedButton1() const { return SpeedButton1_; }  // "Удалить отмеченные"
  QPushButton* SpeedButton2() const { return SpeedButton2_; }  // "Удалить всё"

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refreshList();
  void centre();

  ModerationModel model_;
  QPointer<QWidget> mainWindow_;
  QTreeWidget* ListView1_;
  QPushButton* SpeedButton1_;
  QPushButton* SpeedButton2_;
};

// Enables the settings tab's "... объявлений" (`SpeedButton5`) and
// "... заметок" (`SpeedButton4`) and lets them open `window` on their store.
void attachModerationButtons(QWidget* settingsTab, TForm3& window);

}  // namespace tervala
