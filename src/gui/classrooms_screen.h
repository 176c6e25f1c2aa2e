#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "bells/classroom_list.h"

namespace tervala {

// The group "Кабинеты" of the bell editor's tab: two notes, the text field
// `Memo3` (one classroom per line) and its "Сохранить". The field mirrors the
// model both ways; the model does the saving.
class ClassroomsScreen final : public QGroupBox {
 public:
  explicit ClassroomsScreen(ClassroomList& model, QWidget* parent = nullptr);
  ~ClassroomsScreen() override;

  QLabel* usageNote() const { return usageNote_; }
  QLabel* lineNote() const { return lineNote_; }
  QPlainTextEdit* Memo3() const { return memo3_; }
  QPushButton* SpeedButton1() const { return speedButton1_; }

 private:
  void showModel();

  ClassroomList& model_;
  QLabel* usageNote_;
  QLabel* lineNote_;
  QPlainTextEdit* memo3_;
  QPushButton* speedButton1_;
  bool showing_ = false;
};

}  // namespace tervala
