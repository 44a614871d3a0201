#pragma once
// The generic main window: owns the current ticket list, the bet plan, the filter
// set, the undo list, the data module and the common-condition frame for the whole
// run; the bet button, the result page and the program's life cycle.

#include <QFrame>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QLockFile;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTableView;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class TChip;
class TFilterFactory;
class TResultPageModel;
class TUnDoList;
class TdmLottery;
class TfrmCommFlt;

// The scrolling advert line at the bottom of the result panel; the advert feed fills it.
class TAdvertLine : public QFrame {
  Q_OBJECT

 public:
  explicit TAdvertLine(QWidget *parent = nullptr);
  void SetItems(const QStringList &items);
  const QStringList &Items() const { return m_items; }

 private:
  QLabel *m_text = nullptr;
  QStringList m_items;
};

class TfrmMainBase : public QMainWindow {
  Q_OBJECT

 public:
  // The silent update check run once after start when "autoupdate" is set.
  using TUpdateCheck = std::function<void(TfrmMainBase &window)>;

  explicit TfrmMainBase(QWidget *parent = nullptr);
  ~TfrmMainBase() override;

  // Life cycle, in the order the program runs it. FormCreate is false when another
  // instance holds the work folder; the window must then be destroyed unused.
  bool FormCreate();
  virtual void FormShow();
  bool FormCloseQuery();
  void FormClose();
  void FormDestroy();
  void TimerOnceTimer();
  bool ConfirmSaveModified();

  // Slots of the derived window, in order.
  virtual void RunFilterPass() {}
  // Puts the common-condition frame on its tab; the filter rows join here.
  virtual void BuildFilterPanels();
  virtual void BindAdvancedSlots() {}
  virtual void FormShowHook() {}
  virtual void FormCloseHook() {}
  virtual void GetShrinkParam(int kind, QString &text) = 0;
  virtual void GetChipCode(QString &code) = 0;
  virtual bool SetChipCode(const QString &code) = 0;
  virtual void GetBetMode(QString &name) = 0;
  virtual bool ControlsToChip(TChip &chip) = 0;
  virtual void ChipToControls(TChip &chip) = 0;

  // Data server: the base addresses of "daturl" (http or https only; the built-in one
  // when none is usable) and the index "uslast" (the first address when outside).
  static QStringList ParseDataUrls(const QString &daturl, const QString &builtIn);
  static int ChooseDataUrl(int uslast, int count);
  void SetDataServerUrl(const QString &url);

  // The partner account of the first command-line parameter: the keyed hex scramble of
  // "user;password". False when the parameter does not decode (account left empty).
  static bool DecodePartnerParam(const QString &param, const QString &key, QString &user,
                                 QString &password);
  // The key of that scramble (setting "CmdLineKey" of "SYSTEM").
  static QString CommandLineKey();

  // Project halves. Until filter sets have their file form a project is the bet plan.
  bool SaveChipSet(const QString &fileName);
  bool LoadChipSet(const QString &fileName);
  virtual bool SaveProject(const QString &fileName);
  virtual bool LoadProject(const QString &fileName);
  // The save-project action; true only when a project was written (a cancelled dialog
  // is false).
  virtual bool actFileSaveProjExecute();

  // The bet: plan from the controls, undo snapshot, generation, compound expansion and
  // page 1. Answers 1 when bets were made.
  int MakeBets(bool showErrors);
  void actChipExecute();
  void actCodeInputExecute();

  // Page of the current list into the grid (an empty name is the current list).
  void ShowResultPage(const QString &fileName, int page, bool refreshCounts);
  void UpdateResultCounts();

  static void SetUpdateCheck(TUpdateCheck check);
  // Name of the lock that keeps a second instance out of the work folder.
  static QString LockFileName();

  TChip *Chip = nullptr;
  TUnDoList *UnDoList = nullptr;
  TFilterFactory *FilterSet = nullptr;
  TfrmCommFlt *frmCommFlt = nullptr;
  QStringList DataUrlList;
  QString DataUrl;
  // The parameters after the program name (tests set their own).
  QStringList CommandLine;

  QSplitter *splMain = nullptr;
  QFrame *pnlSelect = nullptr;  // the selection side of the derived window
  QVBoxLayout *SelectLayout = nullptr;
  QTabWidget *pageFilter = nullptr;
  QWidget *tabChip = nullptr;
  QCheckBox *chkDoChip = nullptr;
  QFrame *pnlChipParam = nullptr;
  QWidget *tabCommFlt = nullptr;
  QScrollArea *scbSupFlt1 = nullptr;
  QScrollArea *scbSupFlt2 = nullptr;
  QScrollArea *scbSupFlt3 = nullptr;
  QScrollArea *scbDllFlt = nullptr;
  QFrame *pnlResult = nullptr;
  QTableView *lstResult = nullptr;
  TResultPageModel *ResultModel = nullptr;
  QLabel *lblResultCount = nullptr;
  QLabel *lblTotalPage = nullptr;
  QLineEdit *edtCurPage = nullptr;
  QPushButton *btnChip = nullptr;
  QLabel *lblChipInfo = nullptr;  // description of the selection (the derived window places it)
  TAdvertLine *AdvertLine = nullptr;
  QTimer *TimerOnce = nullptr;
  QAction *actChip = nullptr;
  QAction *actCodeInput = nullptr;
  QAction *actExit = nullptr;

  // ---- filter panels, the filtering run and result pages (MainFilterPanels.cpp) ----
  // The forty advanced rows, the plug-in rows, the tab buttons, the total tolerance,
  // the filter button and the page buttons; run once from BuildFilterPanels.
  void BuildFilterRows();
  int LoadFilterPlugins();
  bool CollectFilterSettings();
  bool LoadFilterSet(const QString &fileName);
  bool SaveFilterSet(const QString &fileName);
  void ClearAllFilters();
  void UpdateToleranceBoxes();
  void chkTotalErrClick();
  void chkSupFlt1Click(QCheckBox *box);
  void edtSupFlt1Change();
  void btnSupFlt1Click(QPushButton *button);
  void btnSelectFlt1Click(int tag);
  void btnCanErr1Click(int tag);
  void mnuClearFilterClick();
  void actFilterExecute();
  bool FilterCurrentResult(QString &message);
  void PageButtonClick(int tag);
  void actChipDeleteSelectExecute();
  // Project saved through a scratch copy and one atomic replace; false on any error.
  bool SaveProjectFile(const QString &fileName);
  bool LoadProjectFile(const QString &fileName);

  // Project actions (the file dialogs go through the chooser; tests set their own).
  using TFileChooser = std::function<QString(bool save, const QString &dir,
                                             const QString &proposed, const QString &filter)>;
  static void SetFileChooser(TFileChooser chooser);
  // A file name from the chooser (or the platform dialog); save adds defaultExt to a
  // name without extension. Empty when cancelled.
  static QString ChooseFileName(QWidget *owner, bool save, const QString &dir,
                                const QString &proposed, const QString &filter,
                                const QString &defaultExt);
  void actFileNewProjExecute();
  void actFileLoadProjExecute();
  void actFileLoadFltSetExecute();
  void actFileSaveFltSetExecute();
  void actFileLoadChipSetExecute();
  void actFileSaveChipSetExecute();
  QAction *actFileNewProj = nullptr;
  QAction *actFileLoadProj = nullptr;
  QAction *actFileSaveProj = nullptr;
  QAction *actFileLoadFltSet = nullptr;
  QAction *actFileSaveFltSet = nullptr;
  QAction *actFileLoadChipSet = nullptr;
  QAction *actFileSaveChipSet = nullptr;

  // Result tools over the current list (MainResultTools.cpp).
  void BuildResultActions();
  bool ResultListEmpty() const;
  void actResultSortExecute(int tag);
  void actResultRandSortExecute();
  void actResultClearExecute();
  void mnuCopyResultClick();
  void actResultUnCombineExecute();
  void actChipResultToFsExecute();
  void actLoadResultExecute();
  void actSaveResultExecute();
  // Ticket edit and add through the edit dialog (tests run it through their runner).
  using TEditDialogRunner = std::function<bool(QDialog &dialog)>;
  static void SetEditDialogRunner(TEditDialogRunner runner);
  void actChipEditExecute();
  void actChipAddExecute();
  QAction *actChipEdit = nullptr;
  QAction *actChipAdd = nullptr;
  // The shrink items: tags 1-3 distance covers, 101-103 wheel covers.
  void actResultFreeShrinkExecute(int tag);
  QAction *actResultRandSort = nullptr;
  QAction *actResultClear = nullptr;
  QAction *mnuCopyResult = nullptr;
  QAction *actResultUnCombine = nullptr;
  QAction *actChipResultToFs = nullptr;
  QAction *actLoadResult = nullptr;
  QAction *actSaveResult = nullptr;

  QCheckBox *chkTotalErr = nullptr;
  QComboBox *cbxTotalErr1 = nullptr;
  QComboBox *cbxTotalErr2 = nullptr;
  QLabel *lblTotalErr = nullptr;
  QAction *actFilter = nullptr;
  QAction *actChipDeleteSelect = nullptr;
  QPushButton *btnFilter = nullptr;
  int DllRowCount = 0;

 protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  // The bet list before MakeBets, for putting it back after a cancelled expansion.
  QString BackupFileName() const;

 private:
  void BuildWindow();
  void FreeObjects();

  std::unique_ptr<QLockFile> m_lock;
  std::unique_ptr<TdmLottery> m_dm;
  bool m_created = false;
  bool m_shown = false;
  bool m_closed = false;
};
