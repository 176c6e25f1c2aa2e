/*
 * Builds the classrooms group and mirrors its plain-text field with a `ClassroomList` model in
 * both directions. Edits go to `setText`, and model changes come back through the `onChanged`
 * callback into `showModel`. `showing_` stops the field's `textChanged` from echoing back into the
 * model while `showModel` writes it.
 */
#include "gui/classrooms_screen.h"

#include <QVBoxLayout>

#include "bells/bell_captions.h"
#include "gui/qt_text.h"

namespace tervala {

namespace {

QLabel* note(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

ClassroomsScreen::ClassroomsScreen(ClassroomList& model, QWidget* parent)
    : QGroupBox(QString::fromUtf8(bellcaption::kClassroomGroup), parent), model_(model) {
  setObjectName("sGroupBox3");
  usageNote_ = note(bellcaption::kClassroomUsageNote, this);
  usageNote_->setObjectName("sLabel10");
  lineNote_ = note(bellcaption::kClassroomNote, this);
  lineNote_->setObjectName("sLabel11");

  memo3_ = new QPlainTextEdit(this);
  memo3_->setObjectName("Memo3");
  memo3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo3_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A tab has no place in a classroom name: the key moves on to "Сохранить".
  memo3_->setTabChangesFocus(true);

  speedButton1_ = new QPushButton(QString::fromUtf8(bellcaption::kSave), this);
  speedButton1_->setObjectName("SpeedButton1");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(usageNote_);
  layout->addWidget(lineNote_);
  layout->addWidget(memo3_, 1);
  layout->addWidget(speedButton1_);

  connect(memo3_, &QPlainTextEdit::textChanged, this, [this] {
    // Ignored while `showModel` writes the field, so the model is not told its own text.
    if (!showing_) model_.setText(fromQt(memo3_->toPlainText()));
  });
  connect(speedButton1_, &QPushButton::clicked, this, [this] { model_.SpeedButton1Click(); });
  // The destructor clears this callback, since it captures the screen.
  model_.setOnChanged([this] { showModel(); });
  showModel();
}

ClassroomsScreen::~ClassroomsScreen() { model_.setOnChanged(nullptr); }

void ClassroomsScreen::showModel() {
  const QString text = toQt(model_.text());
  // An equal text is left alone, so the echo of the administrator's own edit keeps the caret and
  // undo history.
  if (memo3_->toPlainText() == text) return;
  showing_ = true;
  memo3_->setPlainText(text);
  showing_ = false;
}

}  // namespace tervala
