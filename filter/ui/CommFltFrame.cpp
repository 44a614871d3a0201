#include "filter/ui/CommFltFrame.h"

#include "core/unt_LotFunc.h"
#include "filter/Filter_Comm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

namespace {
// Rows whose value never counts the blue: their box carries the tag 1.
bool NeverBlue(int row) { return row == 10 || row == 12 || row == 15 || row == 16; }
}  // namespace

TfrmCommFlt::TfrmCommFlt(QWidget *parent) : TfrmCommFltBase(parent) {
  for (int i = 1; i <= RowCount; ++i) {
    auto *blue = new QCheckBox(QStringLiteral("蓝"), this);
    blue->setObjectName(QStringLiteral("chkIncBlue%1").arg(i));
    blue->setProperty("Tag", NeverBlue(i) ? 1 : 0);
    blue->setEnabled(false);
    FGrid->addWidget(blue, i - 1, 5);
  }
  btnIncBlue = new QPushButton(QStringLiteral("蓝球"), FButtons);
  btnIncBlue->setObjectName(QStringLiteral("btnIncBlue"));
  static_cast<QBoxLayout *>(FButtons->layout())->insertWidget(2, btnIncBlue);
  btnBatFltAide->setVisible(true);
  connect(btnIncBlue, &QPushButton::clicked, this, [this] { btnIncBlueClick(); });
}

TCommFilterBase *TfrmCommFlt::CreateFilter() { return new TCommFilter(); }

void TfrmCommFlt::BindRows() {
  TfrmCommFltBase::BindRows();
  for (int i = 1; i <= RowCount; ++i)
    FBlue[size_t(i - 1)] = findChild<QCheckBox *>(QStringLiteral("chkIncBlue%1").arg(i));
  int mn = 0, mx = 0;
  if (TLotFunc::GetFuncRange(21, mn, mx, true)) {
    FillRangeCombo(FRows[2].cbxMin, mn, 60, mx);
    FillRangeCombo(FRows[2].cbxMax, mn, 160, mx);
  }
  if (TLotFunc::GetFuncRange(27, mn, mx, true)) {
    FillRangeCombo(FRows[3].cbxMin, mn, 18, mx);
    FillRangeCombo(FRows[3].cbxMax, mn, 38, mx);
  }
  for (int i = 1; i <= RowCount; ++i) ApplyRowState(i);
}

void TfrmCommFlt::SetBlueFlag(int Row, const QString &Prefix) {
  if (Row < 1 || Row > RowCount) return;
  QCheckBox *blue = FBlue[size_t(Row - 1)];
  // A box with the tag 1 stays unticked.
  if (blue) blue->setChecked(Prefix.startsWith(u'B') && blue->property("Tag").toInt() == 0);
}

void TfrmCommFlt::GetBlueFlag(int Row, QString &Prefix) const {
  const QCheckBox *blue = Row >= 1 && Row <= RowCount ? FBlue[size_t(Row - 1)] : nullptr;
  Prefix = blue && blue->isChecked() ? QStringLiteral("B|") : QStringLiteral("R|");
}

void TfrmCommFlt::ApplyRowState(int Row) {
  TfrmCommFltBase::ApplyRowState(Row);
  if (Row < 1 || Row > RowCount) return;
  QCheckBox *blue = FBlue[size_t(Row - 1)];
  const QCheckBox *chk = FRows[size_t(Row - 1)].chkComm;
  if (blue && chk) blue->setEnabled(chk->isChecked() && blue->property("Tag").toInt() == 0);
}

void TfrmCommFlt::btnIncBlueClick() {
  if (!FBlue[0]) return;
  const bool flag = !FBlue[0]->isChecked();
  for (QCheckBox *blue : FBlue) blue->setChecked(flag && blue->property("Tag").toInt() == 0);
}
