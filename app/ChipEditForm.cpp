#include "app/ChipEditForm.h"

#include "app/LotFsChipFrame.h"
#include "core/unt_AChipFunc.h"
#include "core/unt_Errors.h"

#include <QLabel>
#include <QVBoxLayout>

TfrmChipEdit::TfrmChipEdit(QWidget *parent) : TfrmChipEditBase(parent) {
  setObjectName(QStringLiteral("frmChipEdit"));
  setWindowTitle(QStringLiteral("投注结果编辑"));
  lblInfo = new QLabel(QStringLiteral("您选择了 0 个号码，共 0 注"), this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  MainLayout->insertWidget(1, lblInfo);
  fraChip->SetInfoLabel(lblInfo);
}

bool TfrmChipEdit::SetCode(const QString &code) {
  const bool ok = TfrmChipEditBase::SetCode(code);
  QString text;
  try {
    TAChipFunc::DescribeText(code, text);
  } catch (const EQelError &) {
  }
  lblInfo->setText(text);
  return ok;
}
