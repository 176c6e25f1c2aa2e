#pragma once
#include <QPointer>
#include <QWidget>

#include "common/dialogs.h"

namespace tervala {

// The screens' message boxes as QMessageBox, centred on `parent`, or on the
// modal window that is open.
class MessageBoxDialogs final : public Dialogs {
 public:
  explicit MessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  void inform(const std::string& text) override;
  bool ask(const std::string& text) override;
  void error(const std::string& text) override;

 private:
  QWidget* owner() const;

  QPointer<QWidget> parent_;
};

}  // namespace tervala
