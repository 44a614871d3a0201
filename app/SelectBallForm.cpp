#include "app/SelectBallForm.h"

#include "app/LotFsChipFrame.h"
#include "core/ui/unt_LotControl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelectBall::TfrmSelectBall(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSelectBall"));
  setWindowTitle(QStringLiteral("选择号码"));
  auto *lay = new QVBoxLayout(this);
  fraChip = new TfraLotFsChip(this);
  fraChip->setObjectName(QStringLiteral("fraChip"));
  lay->addWidget(fraChip);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto *ok = new QPushButton(QStringLiteral("确定"), this);
  auto *cancel = new QPushButton(QStringLiteral("取消"), this);
  auto *help = new QPushButton(QStringLiteral("帮助"), this);
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  lay->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { TLotControl::ShowHelp(301); });
  fraChip->Init(QString());
  SetMode(0);
}

void TfrmSelectBall::SetMode(int mode) {
  m_mode = mode;
  fraChip->pnlSpecCode->setVisible(mode == 1);
  fraChip->pnlBaseCode->setVisible(mode == 0);
}

void TfrmSelectBall::SetEnabledNumbers(const QString &numbers, bool onlyThese) {
  if (m_mode == 0)
    fraChip->EnableRedNumbers(numbers, onlyThese);
  else
    fraChip->EnableBlueNumbers(numbers, onlyThese);
}

void TfrmSelectBall::GetNumbers(QString &text) const {
  text = m_mode == 0 ? fraChip->GetRedText() : fraChip->GetBlueText();
}

void TfrmSelectBall::SetNumbers(const QString &text) {
  if (m_mode == 0)
    fraChip->SetRedText(text);
  else
    fraChip->SetBlueText(text);
}

void TfrmSelectBall::SetMaxSelected(int n) { fraChip->SetMaxSelected(n); }
