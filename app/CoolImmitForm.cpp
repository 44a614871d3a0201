#include "app/CoolImmitForm.h"

#include "app/LotFsChipFrame.h"
#include "core/unt_TextFunc.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCoolImmit::TfrmCoolImmit(QWidget *parent) : TfrmChipEditBase(parent) {
  setObjectName(QStringLiteral("frmCoolImmit"));
  setWindowTitle(QStringLiteral("冷号注水"));
  fraChip->pnlSpecCode->hide();
  auto *range = new QHBoxLayout;
  cbxMin = new QComboBox(this);
  cbxMax = new QComboBox(this);
  cbxMin->setObjectName(QStringLiteral("cbxMin"));
  cbxMax->setObjectName(QStringLiteral("cbxMax"));
  for (int i = 0; i <= 8; ++i) {
    cbxMin->addItem(QString::number(i));
    cbxMax->addItem(QString::number(i));
  }
  cbxMin->setCurrentIndex(0);
  cbxMax->setCurrentIndex(2);
  range->addWidget(cbxMin);
  range->addWidget(new QLabel(QStringLiteral("≤冷号个数≤"), this));
  range->addWidget(cbxMax);
  auto *all = new QPushButton(QStringLiteral("号码全选"), this);
  auto *none = new QPushButton(QStringLiteral("号码全清"), this);
  range->addWidget(all);
  range->addWidget(none);
  range->addStretch();
  MainLayout->insertLayout(1, range);
  connect(all, &QPushButton::clicked, this, [this] { fraChip->SelectAll(); });
  connect(none, &QPushButton::clicked, this, [this] { fraChip->ClearAll(); });
}

void TfrmCoolImmit::GetCode(QString &code) {
  QString chip;
  fraChip->GetCode(chip);
  code = chip + u':' + cbxMin->currentText() + u'-' + cbxMax->currentText();
}

bool TfrmCoolImmit::SetCode(const QString &text) {
  const QString t = TTextFunc::Trim(text);
  const qsizetype colon = t.indexOf(u':');
  if (colon < 6) return false;
  fraChip->SetCode(t.left(colon));
  const QString range = t.mid(colon + 1);
  const qsizetype dash = range.indexOf(u'-');
  const int lo = cbxMin->findText(dash < 0 ? range : range.left(dash));
  if (lo >= 0) cbxMin->setCurrentIndex(lo);
  if (dash >= 0) {
    const int hi = cbxMax->findText(range.mid(dash + 1));
    if (hi >= 0) cbxMax->setCurrentIndex(hi);
  }
  return true;
}
