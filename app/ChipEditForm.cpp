#include "app/ChipEditForm.h"

TfrmChipEdit::TfrmChipEdit(QWidget *parent) : TfrmChipEditBase(parent) {
  setObjectName(QStringLiteral("frmChipEdit"));
  setWindowTitle(QStringLiteral("投注结果编辑"));
  lblInfo = AddInfoLabel(1);
}

bool TfrmChipEdit::SetCode(const QString &code) {
  return SetCodeDescribed(code, lblInfo);
}
