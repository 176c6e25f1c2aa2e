#pragma once
#include <QPointer>
#include <QWidget>

#include "common/dialogs.h"

namespace tervala {

// The screens' message boxes as QMessageBox, centred on `parent`.
class MessageBoxDialogs final : public Dialogs {
 public:
  explicit MessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  void inform(const std::string& text) override;
  bool ask(const std::string& text) override;
  void error(const std::string& text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tervala
