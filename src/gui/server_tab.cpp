/*
 * Lays out the server tab and binds it to the log and the services. The two state pictures share
 * one grid cell. showServices sets which of them is visible and the start button's caption from
 * the services; it runs once on binding and again whenever the services call their observer. A
 * press calls sBitBtn1Click and turns its exceptions into error boxes.
 */
#include "gui/server_tab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "gui/resources.h"

namespace tervala {

namespace {

QLabel* picture(const QString& name, const QString& resource, QSize size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  // The fixed size stops the layout from stretching the picture.
  label->setPixmap(QIcon(resource).pixmap(size));
  label->setFixedSize(size);
  return label;
}

}  // namespace

ServerTab::ServerTab(QWidget* parent) : QWidget(parent) {
  // The icons below are read from the resources, so the resources must be registered before the
  // first QIcon is built.
  loadGuiResources();
  constexpr QSize kStateSize(40, 40);
  sImage1_ = picture("sImage1", ":/icons/stopped.svg", kStateSize, this);
  sImage2_ = picture("sImage2", ":/icons/running.svg", kStateSize, this);
  sImage2_->hide();

  sBitBtn1_ = new QPushButton(QStringLiteral("Пуск"), this);
  sBitBtn1_->setObjectName("sBitBtn1");
  sBitBtn1_->setMinimumSize(110, 40);
  QFont bold = sBitBtn1_->font();
  bold.setBold(true);
  sBitBtn1_->setFont(bold);

  auto* logo = picture("logo", ":/icons/logo.svg", QSize(260, 64), this);

  sSpeedButton11_ = new QToolButton(this);
  sSpeedButton11_->setObjectName("sSpeedButton11");
  sSpeedButton11_->setIcon(QIcon(":/icons/clear_log.svg"));
  sSpeedButton11_->setIconSize(QSize(24, 24));
  sSpeedButton11_->setToolTip(QStringLiteral("Очистить лог"));
  sSpeedButton11_->setAutoRaise(true);

  sLabel6_ = new QLabel(QStringLiteral("Игр"), this);
  sLabel6_->setObjectName("sLabel6");
  sLabel6_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  sMemo1_ = new LogView(this);

  // The two pictures share one place; exactly one of them is shown.
  auto* state = new QGridLayout;
  state->addWidget(sImage1_, 0, 0);
  state->addWidget(sImage2_, 0, 0);

  auto* right = new QVBoxLayout;
  right->addWidget(sSpeedButton11_, 0, Qt::AlignRight);
  right->addWidget(sLabel6_, 0, Qt::AlignRight);

  auto* bar = new QHBoxLayout;
  bar->addLayout(state);
  bar->addWidget(sBitBtn1_);
  bar->addStretch(1);
  bar->addWidget(logo);
  bar->addStretch(1);
  bar->addLayout(right);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(sMemo1_, 1);
}

}  // namespace tervala

namespace tervala {

void ServerTab::bindLog(Log& log) {
  sMemo1_->bind(log);
  // The log is captured by reference, so it must outlive this tab's button.
  connect(sSpeedButton11_, &QToolButton::clicked, this, [&log] { log.clear(); });
}

}  // namespace tervala

namespace tervala {

void ServerTab::bindServices(Services& services, Dialogs& dialogs) {
  // The observer captures this tab and the services by reference, so both must stay alive while
  // the services can call it.
  services.setObserver([this, &services] { showServices(services); });
  connect(sBitBtn1_, &QPushButton::clicked, this, [&services, &dialogs] {
    try {
      services.sBitBtn1Click();
    } catch (const PortRangeError& e) {
      dialogs.error(e.what());
    } catch (const std::exception& e) {
      dialogs.error(utf8ToCp1251(e.what()));
    }
  });
  showServices(services);
}

void ServerTab::showServices(const Services& services) {
  sBitBtn1_->setText(toQt(services.caption()));
  sImage1_->setVisible(services.sImage1Visible());
  sImage2_->setVisible(services.sImage2Visible());
}

}  // namespace tervala
