#pragma once
// Modal bet edit dialog around one ball grid.

#include "core/ui/FileBaseForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TfraLotFsChip;

class TfrmChipEditBase : public TfrmFileBase {
  Q_OBJECT

 public:
  explicit TfrmChipEditBase(QWidget *parent = nullptr);

  bool Cancelled = true;

  virtual bool IsComplete() { return true; }
  virtual bool SetCode(const QString &code);
  void GetCode(QString &code);
  void SetEnabledNumbers(const QString &numbers, bool onlyThese);

  void btnOKClick();

  QGroupBox *grpChip = nullptr;
  TfraLotFsChip *fraChip = nullptr;
  QPushButton *RzBitBtn1 = nullptr;
  QPushButton *RzBitBtn2 = nullptr;
  QPushButton *btnHelp = nullptr;

 protected:
  // A ticket summary label at row `at` of MainLayout, fed by the grid.
  QLabel *AddInfoLabel(int at);
  // The base SetCode, then the ticket's description (empty when it does not parse) in info.
  bool SetCodeDescribed(const QString &code, QLabel *info);

  QVBoxLayout *MainLayout = nullptr;
};
