#include "app/MtChipEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmMtChipEdit::TfrmMtChipEdit(QWidget *parent) : TfrmChipEditBase(parent) {
  setObjectName(QStringLiteral("frmMtChipEdit"));
  setWindowTitle(QStringLiteral("媒体投注编辑"));
  auto *top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("媒体名称："), this));
  cbxMTName = new QComboBox(this);
  cbxMTName->setObjectName(QStringLiteral("cbxMTName"));
  cbxMTName->setEditable(true);
  cbxMTName->addItems(
      {QStringLiteral("彩民周刊"), QStringLiteral("足彩310"), QStringLiteral("足彩金手指"),
       QStringLiteral("北京晚报"), QStringLiteral("球报球经"), QStringLiteral("体坛导报"),
       QStringLiteral("中国体彩网"), QStringLiteral("体育时报"), QStringLiteral("羊城体育")});
  top->addWidget(cbxMTName, 1);
  chkAutoCount = new QCheckBox(QStringLiteral("自动添加注数"), this);
  chkAutoCount->setObjectName(QStringLiteral("chkAutoCount"));
  chkAutoCount->setChecked(true);
  top->addWidget(chkAutoCount);
  MainLayout->insertLayout(0, top);
  lblInfo = AddInfoLabel(2);
}

bool TfrmMtChipEdit::SetCode(const QString &code) {
  return SetCodeDescribed(code, lblInfo);
}
