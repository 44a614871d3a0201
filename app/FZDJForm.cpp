#include "app/FZDJForm.h"

#include "app/LotFsChipFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFZDJSet::TfrmFZDJSet(QWidget *parent) : TfrmOverlayEditBase(parent) {
  setObjectName(QStringLiteral("frmFZDJSet"));
  setWindowTitle(QStringLiteral("分组叠加投注"));
  fraChip = new TfraLotFsChip(this);
  fraChip->setObjectName(QStringLiteral("fraChip"));
  fraChip->pnlSpecCode->hide();
  EditorLayout->addWidget(fraChip);
  auto *range = new QHBoxLayout;
  cbxMin = new QComboBox(this);
  cbxMax = new QComboBox(this);
  cbxMin->setObjectName(QStringLiteral("cbxMin"));
  cbxMax->setObjectName(QStringLiteral("cbxMax"));
  for (int i = 0; i <= 6; ++i) {
    cbxMin->addItem(QString::number(i));
    cbxMax->addItem(QString::number(i));
  }
  cbxMin->setCurrentIndex(1);
  cbxMax->setCurrentIndex(4);
  range->addWidget(cbxMin);
  range->addWidget(new QLabel(QStringLiteral("≤复式猜中≤"), this));
  range->addWidget(cbxMax);
  auto *all = new QPushButton(QStringLiteral("号码全选"), this);
  auto *none = new QPushButton(QStringLiteral("号码全清"), this);
  range->addWidget(all);
  range->addWidget(none);
  EditorLayout->addLayout(range);
  connect(all, &QPushButton::clicked, this, [this] { fraChip->SelectAll(); });
  connect(none, &QPushButton::clicked, this, [this] { fraChip->ClearAll(); });
  fraChip->Init(QString());
}

bool TfrmFZDJSet::BuildCondition(QString &line) {
  const QString reds = fraChip->GetRedText();
  if (reds.isEmpty()) return false;
  line = reds + u':' + cbxMin->currentText() + u'-' + cbxMax->currentText();
  return true;
}

void TfrmFZDJSet::ShowCondition(const QString &line) {
  const qsizetype colon = line.indexOf(u':');
  if (colon < 1) return;
  fraChip->SetRedText(line.left(colon));
  const QString range = line.mid(colon + 1);
  const qsizetype dash = range.indexOf(u'-');
  if (dash < 0) return;
  const int lo = cbxMin->findText(range.left(dash));
  const int hi = cbxMax->findText(range.mid(dash + 1, 10));
  if (lo >= 0) cbxMin->setCurrentIndex(lo);
  if (hi >= 0) cbxMax->setCurrentIndex(hi);
}
