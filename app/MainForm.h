#pragma once
// The Double Color Ball main window: issue, the two selection pages, the bet methods
// and their dialogs, the bulk blue replacement.

#include "app/MainBaseForm.h"

#include <functional>

class QComboBox;
class QDialog;
class QRadioButton;
class TfraBitChip;
class TfraLotFsChip;

class TfrmMain : public TfrmMainBase {
  Q_OBJECT

 public:
  // Runs a bet-method dialog modally (tests fill and confirm it instead); true on OK.
  using TDialogRunner = std::function<bool(QDialog &)>;

  explicit TfrmMain(QWidget *parent = nullptr);

  void GetShrinkParam(int kind, QString &text) override;
  void GetChipCode(QString &code) override;
  bool SetChipCode(const QString &code) override;
  void GetBetMode(QString &name) override;
  bool ControlsToChip(TChip &chip) override;
  void ChipToControls(TChip &chip) override;
  void BuildFilterPanels() override;
  void FormShow() override;

  void cbxIssueChange();
  void mnuDataRefreshIssueClick();
  void rdbPTDTClick();
  void btnPTDTClick(int tag);
  void btnFZDJClick();
  void btnWHDJClick();
  void btnCoolImmitClick();
  void actResultAdjustExecute();
  void ChipChanged();

  static void SetDialogRunner(TDialogRunner runner);

  QComboBox *cbxIssue = nullptr;
  QLabel *lblIssueTime = nullptr;
  QTabWidget *pageCode = nullptr;
  TfraLotFsChip *fraChip = nullptr;
  TfraBitChip *fraBitChip = nullptr;

  QRadioButton *rdbPTDT = nullptr, *rdbFZDJ = nullptr, *rdbWHDJ = nullptr, *rdbQPL = nullptr;
  QRadioButton *rdbBZSS = nullptr, *rdbFSSS = nullptr, *rdbStdImmit = nullptr,
               *rdbCoolImmit = nullptr;
  QLineEdit *edtPTDT = nullptr, *edtFZDJ = nullptr, *edtWHDJ = nullptr, *edtJDSS = nullptr;
  QLineEdit *edtCoolImmit = nullptr;
  QPushButton *btnPTDT = nullptr, *btnFZDJ = nullptr, *btnWHDJ = nullptr, *btnJDSS = nullptr;
  QPushButton *btnCoolImmit = nullptr;
  QComboBox *cbxBZSS = nullptr, *cbxFSSS = nullptr, *cbxFSSSCount = nullptr;
  QComboBox *cbxShotMin = nullptr, *cbxShotMax = nullptr;
  QCheckBox *chkJDSS = nullptr;

  QAction *actSelectAll = nullptr;
  QAction *actClearAll = nullptr;
  QAction *actRandomSelect = nullptr;
  QAction *actSmartSelect = nullptr;
  QAction *actResultAdjust = nullptr;

 private:
  void BuildSelectSide();
  void BuildMethodPanel();
  static bool RunDialog(QDialog &dialog);
  QString CompoundReds();
};
