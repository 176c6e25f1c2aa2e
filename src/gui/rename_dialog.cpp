/*
 * Shows the bell editor's rename dialog as a modal Qt dialog. Each edit in the field goes straight
 * to the model, and Continue calls the model's Button1Click. showModel opens or hides the window
 * to match the model's dialog state, and reject closes the model's dialog before the Qt one.
 */
#include "gui/rename_dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "bells/bell_captions.h"
#include "gui/qt_text.h"

namespace tervala {

TForm4::TForm4(BellEditor& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      model_(model) {
  setObjectName("Form4");
  setWindowTitle(QString::fromUtf8(bellcaption::kRenameTitle));
  // The list must not change under an open dialog.
  setWindowModality(Qt::ApplicationModal);

  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  label1_->setAlignment(Qt::AlignCenter);
  label2_ = new QLabel(QString::fromUtf8(bellcaption::kRenameInto), this);
  label2_->setObjectName("Label2");
  label2_->setAlignment(Qt::AlignCenter);
  edit1_ = new QLineEdit(this);
  edit1_->setObjectName("Edit1");
  button1_ = new QPushButton(QString::fromUtf8(bellcaption::kRenameContinue), this);
  button1_->setObjectName("Button1");
  button1_->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1_);
  layout->addWidget(label2_);
  layout->addWidget(edit1_);
  layout->addWidget(button1_);
  setFixedSize(260, 140);

  // Also fires when showModel fills the field, which only hands the model back its own new name.
  connect(edit1_, &QLineEdit::textChanged, this, [this](const QString& text) { model_.setRenameText(fromQt(text)); });
  connect(button1_, &QPushButton::clicked, this, [this] { model_.Button1Click(); });
}

void TForm4::showModel() {
  const auto& dialog = model_.renameDialog();
  // Acts only on a change: an open dialog that is already visible is not refilled, so text being
  // typed is kept.
  if (dialog.open && !isVisible()) {
    label1_->setText(toQt(dialog.currentName));
    edit1_->setText(toQt(dialog.newName));
    centre();
    show();
    centre();  // again, now that the frame is known
    raise();
    activateWindow();
    edit1_->setFocus();
  } else if (!dialog.open && isVisible()) {
    hide();
  }
}

void TForm4::reject() {
  // The model's dialog is closed first; otherwise a later showModel would find it open and the
  // window hidden, and show it again.
  model_.closeRenameDialog();
  QDialog::reject();
}

void TForm4::centre() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

}  // namespace tervala
