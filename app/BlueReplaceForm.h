#pragma once
// Bulk blue replacement: the blues to put into the list, cycling, and the range.

#include <QDialog>

class QCheckBox;
class QRadioButton;
class TfraLotFsChip;

class TfrmBlueReplace : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmBlueReplace(QWidget *parent = nullptr);

  bool Cancelled = true;

  TfraLotFsChip *fraChip = nullptr;
  QCheckBox *chkReReplace = nullptr;
  QRadioButton *rdbReplaceAll = nullptr;
  QRadioButton *rdbReplaceSelect = nullptr;
};
