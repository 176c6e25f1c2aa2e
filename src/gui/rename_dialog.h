#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bells/bell_editor.h"

namespace tervala {

// The rename dialog `TForm4` of the scheme list: the scheme's current name,
// "в", the new-name field and "Продолжить". Modal, centred on the screen,
// fixed size, above other windows. It opens and closes as the model's
// rename dialog does.
class TForm4 final : public QDialog {
 public:
  explicit TForm4(BellEditor& model, QWidget* parent = nullptr);

  QLabel* Label1() const { return label1_; }
  QLabel* Label2() const { return label2_; }
  QLineEdit* Edit1() const { return edit1_; }
  QPushButton* Button1() const { return button1_; }

  // Shows or hides the dialog as the model says.
  void showModel();
  // Esc or the close box: the model's dialog closes too.
  void reject() override;

 private:
  void centre();

  BellEditor& model_;
  QLabel* label1_;
  QLabel* label2_;
  QLineEdit* edit1_;
  QPushButton* button1_;
};

}  // namespace tervala
