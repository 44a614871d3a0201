#pragma once
// The settings dialog over section "SYSTEM" of the settings file.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TUnDoList;

// Test the Internet connection before going online ("chkCheckInternet").
extern bool CheckInternet;

class TfrmBaseConfig : public QDialog {
  Q_OBJECT

 public:
  // The undo list takes the undo settings when they are applied (may be null).
  // Builds the controls only; FormCreate fills them.
  explicit TfrmBaseConfig(TUnDoList *undoList, QWidget *parent = nullptr);
  ~TfrmBaseConfig() override;

  // System information, then the stored settings, then the hook of a derived form.
  // Called once after construction, so that the virtuals reach the derived form.
  void FormCreate();

  // Opens the dialog modally; true when settings were applied.
  static bool Execute(TUnDoList *undoList, QWidget *parent = nullptr);

  virtual void LoadSettings();
  virtual void SaveSettings();

  // The controls, named as their settings keys say.
  QTabWidget *pageConfig = nullptr;
  QLineEdit *edtFBL = nullptr;
  QLabel *lblFontSize = nullptr;
  QLabel *Lbl_Memory = nullptr;
  QLabel *Lbl_FreeMemory = nullptr;
  QLabel *Lbl_CPUName = nullptr;
  QPushButton *btnFBSSet = nullptr;
  QCheckBox *chkShowExceed = nullptr;
  QCheckBox *chkAutoUpdateInfo = nullptr;
  QCheckBox *chk360Scan = nullptr;
  QLineEdit *edtDefaultFileDir = nullptr;
  QPushButton *btnDefaultFileDir = nullptr;
  QCheckBox *chkShowChipInfo = nullptr;
  QCheckBox *chkShowFilterInfo = nullptr;
  QCheckBox *chkUncombineBeforeFlt = nullptr;
  QCheckBox *chkAutoLoadProj = nullptr;
  QCheckBox *chkReDo = nullptr;
  QSpinBox *edtRedoTimes = nullptr;
  QRadioButton *rdbClearFltBeforeLoad[3] = {};
  QRadioButton *rdbIsSaveFlt2Batch[3] = {};
  QRadioButton *rdbUseProxy = nullptr;
  QLineEdit *edtProxyIP = nullptr;
  QLineEdit *edtProxyPort = nullptr;
  QRadioButton *rdbUseSysProxy = nullptr;
  QRadioButton *rdbNotUseProxy = nullptr;
  QCheckBox *chkCheckInternet = nullptr;
  QPushButton *btnOK = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *btnApply = nullptr;
  QPushButton *btnHelp = nullptr;

  bool Applied() const { return m_applied; }

 protected:
  virtual void FormCreateHook() {}
  void ShowSystemInfo();

 public Q_SLOTS:
  void btnApplyClick();
  void btnOKClick();
  void btnCancelClick();
  void chkReDoClick();
  void rdbUseProxyClick();
  void btnDefaultFileDirClick();
  void btnFBSSetClick();
  void btnHelpClick();

 private:
  void BuildControls();
  TUnDoList *m_undo = nullptr;
  bool m_applied = false;
};
