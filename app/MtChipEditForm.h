#pragma once
// Ticket edit dialog of the media tickets: the media name and the auto-count switch.

#include "app/ChipEditBaseForm.h"

class QCheckBox;
class QComboBox;
class QLabel;

class TfrmMtChipEdit : public TfrmChipEditBase {
  Q_OBJECT

 public:
  explicit TfrmMtChipEdit(QWidget *parent = nullptr);
  bool SetCode(const QString &code) override;

  QComboBox *cbxMTName = nullptr;
  QCheckBox *chkAutoCount = nullptr;
  QLabel *lblInfo = nullptr;
};
