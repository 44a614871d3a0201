#include "app/MainForm.h"

#include "app/BitChipFrame.h"
#include "app/BlueReplaceForm.h"
#include "app/CoolImmitForm.h"
#include "app/FZDJForm.h"
#include "app/LotFsChipFrame.h"
#include "app/ResultPageModel.h"
#include "app/SelectBallForm.h"
#include "app/WHDJForm.h"
#include "core/unt_AChipFunc.h"
#include "core/unt_Chip.h"
#include "core/unt_ChipStream.h"
#include "core/unt_Errors.h"
#include "core/unt_IniFile.h"
#include "core/unt_LotIssue_One.h"
#include "core/unt_LotteryVar.h"
#include "core/unt_ShareFunc.h"
#include "core/unt_TextFunc.h"
#include "core/unt_UnDoList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

TfrmMain::TDialogRunner &DialogRunner() {
  static TfrmMain::TDialogRunner runner;
  return runner;
}

QComboBox *Combo(QWidget *parent, const QString &name, const QStringList &items, int selected) {
  auto *box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItems(items);
  box->setCurrentIndex(selected);
  return box;
}

void SelectText(QComboBox *box, const QString &text) {
  const int i = box->findText(text);
  if (i >= 0) box->setCurrentIndex(i);
}

}  // namespace

TfrmMain::TfrmMain(QWidget *parent) : TfrmMainBase(parent) {
  setWindowTitle(QStringLiteral("双色球主窗体"));
  BuildSelectSide();
  BuildMethodPanel();
}

void TfrmMain::SetDialogRunner(TDialogRunner runner) { DialogRunner() = std::move(runner); }

bool TfrmMain::RunDialog(QDialog &dialog) {
  return DialogRunner() ? DialogRunner()(dialog) : dialog.exec() == QDialog::Accepted;
}

void TfrmMain::BuildSelectSide() {
  auto *issueRow = new QHBoxLayout;
  issueRow->addWidget(new QLabel(QStringLiteral("期号："), pnlSelect));
  cbxIssue = new QComboBox(pnlSelect);
  cbxIssue->setObjectName(QStringLiteral("cbxIssue"));
  cbxIssue->setMinimumWidth(100);
  issueRow->addWidget(cbxIssue);
  lblIssueTime = new QLabel(pnlSelect);
  lblIssueTime->setObjectName(QStringLiteral("lblIssueTime"));
  issueRow->addWidget(lblIssueTime);
  issueRow->addStretch();
  SelectLayout->addLayout(issueRow);
  connect(cbxIssue, &QComboBox::currentIndexChanged, this, [this] { cbxIssueChange(); });

  pageCode = new QTabWidget(pnlSelect);
  pageCode->setObjectName(QStringLiteral("pageCode"));
  fraChip = new TfraLotFsChip(pageCode);
  fraChip->setObjectName(QStringLiteral("fraChip"));
  fraBitChip = new TfraBitChip(pageCode);
  fraBitChip->setObjectName(QStringLiteral("fraBitChip"));
  pageCode->addTab(fraChip, QStringLiteral("标准选号"));
  pageCode->addTab(fraBitChip, QStringLiteral("位势选号"));
  SelectLayout->addWidget(pageCode);
  connect(pageCode, &QTabWidget::currentChanged, this, [this] { ChipChanged(); });

  lblChipInfo = new QLabel(pnlSelect);
  lblChipInfo->setObjectName(QStringLiteral("lblChipInfo"));
  lblChipInfo->setWordWrap(true);
  SelectLayout->addWidget(lblChipInfo);

  auto action = [this](const QString &caption, const QString &name) {
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    addAction(a);
    return a;
  };
  actSelectAll = action(QStringLiteral("全部选择"), QStringLiteral("actSelectAll"));
  actClearAll = action(QStringLiteral("全部清除"), QStringLiteral("actClearAll"));
  actRandomSelect = action(QStringLiteral("随机选号"), QStringLiteral("actRandomSelect"));
  actSmartSelect = action(QStringLiteral("智能选号"), QStringLiteral("actSmartSelect"));
  actResultAdjust = action(QStringLiteral("投注结果替换"), QStringLiteral("actResultAdjust"));
  connect(actSelectAll, &QAction::triggered, this, [this] {
    fraChip->SelectAll();
    ChipChanged();
  });
  connect(actClearAll, &QAction::triggered, this, [this] {
    fraChip->ClearAll();
    ChipChanged();
  });
  connect(actRandomSelect, &QAction::triggered, this, [this] {
    fraChip->RandomSelect();
    ChipChanged();
  });
  connect(actSmartSelect, &QAction::triggered, this, [this] {
    fraChip->SmartSelect();
    ChipChanged();
  });
  connect(actResultAdjust, &QAction::triggered, this, &TfrmMain::actResultAdjustExecute);

  auto *buttons = new QGridLayout;
  int i = 0;
  for (QAction *a :
       {actSelectAll, actClearAll, actRandomSelect, actSmartSelect, actCodeInput, actChip}) {
    auto *b = new QPushButton(a->text(), pnlSelect);
    b->setObjectName(QStringLiteral("btn") + a->objectName().mid(3));
    connect(b, &QPushButton::clicked, a, &QAction::trigger);
    buttons->addWidget(b, i / 3, i % 3);
    ++i;
  }
  SelectLayout->addLayout(buttons);
  SelectLayout->addStretch();

  auto *adjust = new QPushButton(QStringLiteral("批量蓝球替换"), pnlResult);
  adjust->setObjectName(QStringLiteral("btnResultAdjust"));
  connect(adjust, &QPushButton::clicked, actResultAdjust, &QAction::trigger);
  if (auto *row = btnChip->parentWidget()->layout()) {
    // Next to the bet button.
    for (int k = 0; k < row->count(); ++k)
      if (auto *l = qobject_cast<QHBoxLayout *>(row->itemAt(k)->layout()))
        if (l->indexOf(btnChip) >= 0) l->insertWidget(1, adjust);
  }
}

void TfrmMain::BuildMethodPanel() {
  auto *grid = new QGridLayout(pnlChipParam);
  int row = 0;
  auto radio = [&](const QString &caption, const QString &name) {
    auto *r = new QRadioButton(caption, pnlChipParam);
    r->setObjectName(name);
    connect(r, &QRadioButton::toggled, this, [this] { rdbPTDTClick(); });
    return r;
  };
  auto edit = [&](const QString &name) {
    auto *e = new QLineEdit(pnlChipParam);
    e->setObjectName(name);
    return e;
  };
  auto button = [&](const QString &name) {
    auto *b = new QPushButton(QStringLiteral("..."), pnlChipParam);
    b->setObjectName(name);
    b->setFixedWidth(30);
    return b;
  };
  // A caption control, its edit over two columns and its "..." button.
  auto editRow = [&](QWidget *lead, QLineEdit *e, QPushButton *b) {
    grid->addWidget(lead, row, 0);
    grid->addWidget(e, row, 1, 1, 2);
    grid->addWidget(b, row++, 3);
  };
  rdbPTDT = radio(QStringLiteral("普通胆拖"), QStringLiteral("rdbPTDT"));
  edtPTDT = edit(QStringLiteral("edtPTDT"));
  btnPTDT = button(QStringLiteral("btnPTDT"));
  btnPTDT->setProperty("tag", 0);
  editRow(rdbPTDT, edtPTDT, btnPTDT);
  rdbFZDJ = radio(QStringLiteral("分组叠加"), QStringLiteral("rdbFZDJ"));
  edtFZDJ = edit(QStringLiteral("edtFZDJ"));
  btnFZDJ = button(QStringLiteral("btnFZDJ"));
  editRow(rdbFZDJ, edtFZDJ, btnFZDJ);
  rdbWHDJ = radio(QStringLiteral("尾号叠加"), QStringLiteral("rdbWHDJ"));
  edtWHDJ = edit(QStringLiteral("edtWHDJ"));
  btnWHDJ = button(QStringLiteral("btnWHDJ"));
  editRow(rdbWHDJ, edtWHDJ, btnWHDJ);
  rdbQPL = radio(QStringLiteral("全排组合 （中6保6）"), QStringLiteral("rdbQPL"));
  grid->addWidget(rdbQPL, row++, 0, 1, 4);
  rdbBZSS = radio(QStringLiteral("标准缩水"), QStringLiteral("rdbBZSS"));
  cbxBZSS = Combo(pnlChipParam, QStringLiteral("cbxBZSS"),
                  {QStringLiteral("中6保5"), QStringLiteral("中6保4"), QStringLiteral("中5保5"),
                   QStringLiteral("中5保4"), QStringLiteral("中5保3"), QStringLiteral("中4保4"),
                   QStringLiteral("中4保3"), QStringLiteral("中3保3"), QStringLiteral("中3保2"),
                   QStringLiteral("中2保2")},
                  0);
  grid->addWidget(rdbBZSS, row, 0);
  grid->addWidget(cbxBZSS, row++, 1);
  rdbFSSS = radio(QStringLiteral("复式缩水"), QStringLiteral("rdbFSSS"));
  cbxFSSS = Combo(pnlChipParam, QStringLiteral("cbxFSSS"),
                  {QStringLiteral("中7保6"), QStringLiteral("中7保5"), QStringLiteral("中7保4"),
                   QStringLiteral("中6保5"), QStringLiteral("中6保4"), QStringLiteral("中5保5"),
                   QStringLiteral("中5保4"), QStringLiteral("中5保3"), QStringLiteral("中4保4"),
                   QStringLiteral("中4保3"), QStringLiteral("中3保3"), QStringLiteral("中3保2"),
                   QStringLiteral("中2保2")},
                  3);
  cbxFSSSCount =
      Combo(pnlChipParam, QStringLiteral("cbxFSSSCount"),
            {QStringLiteral("复7式"), QStringLiteral("复8式"), QStringLiteral("复9式")}, 0);
  grid->addWidget(rdbFSSS, row, 0);
  grid->addWidget(cbxFSSS, row, 1);
  grid->addWidget(cbxFSSSCount, row++, 2);
  chkJDSS = new QCheckBox(QStringLiteral("加胆缩水"), pnlChipParam);
  chkJDSS->setObjectName(QStringLiteral("chkJDSS"));
  connect(chkJDSS, &QCheckBox::toggled, this, [this] { rdbPTDTClick(); });
  edtJDSS = edit(QStringLiteral("edtJDSS"));
  btnJDSS = button(QStringLiteral("btnJDSS"));
  btnJDSS->setProperty("tag", 1);
  editRow(chkJDSS, edtJDSS, btnJDSS);
  rdbStdImmit = radio(QStringLiteral("标准注水"), QStringLiteral("rdbStdImmit"));
  QStringList shots;
  for (int i = 0; i <= 6; ++i) shots << QString::number(i);
  cbxShotMin = Combo(pnlChipParam, QStringLiteral("cbxShotMin"), shots, 2);
  cbxShotMax = Combo(pnlChipParam, QStringLiteral("cbxShotMax"), shots, 5);
  grid->addWidget(rdbStdImmit, row, 0);
  grid->addWidget(cbxShotMin, row, 1);
  grid->addWidget(cbxShotMax, row++, 2);
  rdbCoolImmit = radio(QStringLiteral("冷号注水"), QStringLiteral("rdbCoolImmit"));
  edtCoolImmit = edit(QStringLiteral("edtCoolImmit"));
  btnCoolImmit = button(QStringLiteral("btnCoolImmit"));
  editRow(rdbCoolImmit, edtCoolImmit, btnCoolImmit);
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);

  connect(btnPTDT, &QPushButton::clicked, this, [this] { btnPTDTClick(0); });
  connect(btnJDSS, &QPushButton::clicked, this, [this] { btnPTDTClick(1); });
  connect(btnFZDJ, &QPushButton::clicked, this, &TfrmMain::btnFZDJClick);
  connect(btnWHDJ, &QPushButton::clicked, this, &TfrmMain::btnWHDJClick);
  connect(btnCoolImmit, &QPushButton::clicked, this, &TfrmMain::btnCoolImmitClick);
  rdbQPL->setChecked(true);
  rdbPTDTClick();
}

// ---- the plan ----

void TfrmMain::GetShrinkParam(int, QString &text) { text.clear(); }

void TfrmMain::GetChipCode(QString &code) {
  if (pageCode->currentIndex() == 1) {
    QString lists;
    fraBitChip->GetCode(lists);
    try {
      TAChipFunc::PositionListsToText(lists, code);
    } catch (const EQelError &) {
      code.clear();
    }
  } else {
    fraChip->GetCode(code);
  }
}

bool TfrmMain::SetChipCode(const QString &code) {
  const bool ok =
      pageCode->currentIndex() == 1 ? fraBitChip->SetCode(code) : fraChip->SetCode(code);
  ChipChanged();
  return ok;
}

void TfrmMain::GetBetMode(QString &name) {
  const std::pair<QRadioButton *, const char16_t *> order[] = {
      {rdbPTDT, u"普通胆拖"},      {rdbFZDJ, u"分组叠加"}, {rdbWHDJ, u"尾号叠加"},
      {rdbBZSS, u"标准缩水"},      {rdbFSSS, u"复式缩水"}, {rdbStdImmit, u"标准注水"},
      {rdbCoolImmit, u"冷号注水"}, {rdbQPL, u"全排列"}};
  for (const auto &[radio, mode] : order) {
    if (radio->isChecked()) {
      name = QString::fromUtf16(mode);
      return;
    }
  }
  name = QStringLiteral("普通胆拖");
}

bool TfrmMain::ControlsToChip(TChip &chip) {
  chip.Clear();
  chip.Issue = cbxIssue->currentText();
  chip.SelectMode = pageCode->currentIndex();
  GetChipCode(CurCompound);
  chip.Compound = CurCompound;
  if (chip.SelectMode == 1) fraBitChip->GetCode(chip.Selection);
  chip.ResultFile = CurTZFile;
  GetBetMode(chip.BetMode);
  const QString &m = chip.BetMode;
  const QString jd = chkJDSS->isChecked() ? u':' + edtJDSS->text() : QString();
  if (m == QStringLiteral("普通胆拖")) {
    chip.BetSettings = edtPTDT->text();
  } else if (m == QStringLiteral("分组叠加")) {
    chip.BetSettings = TTextFunc::Trim(edtFZDJ->text());
  } else if (m == QStringLiteral("尾号叠加")) {
    chip.BetSettings = edtWHDJ->text();
  } else if (m == QStringLiteral("标准缩水")) {
    chip.BetSettings = cbxBZSS->currentText() + jd;
  } else if (m == QStringLiteral("复式缩水")) {
    chip.BetSettings = cbxFSSS->currentText() + u':' + cbxFSSSCount->currentText() + jd;
  } else if (m == QStringLiteral("标准注水")) {
    chip.BetSettings = cbxShotMin->currentText() + u'-' + cbxShotMax->currentText();
  } else if (m == QStringLiteral("冷号注水")) {
    chip.BetSettings = edtCoolImmit->text();
  } else {
    chip.BetSettings.clear();
  }
  return chip.CheckSettings();
}

void TfrmMain::ChipToControls(TChip &chip) {
  pageCode->setCurrentIndex(chip.SelectMode == 1 ? 1 : 0);
  CurCompound = chip.Compound;
  if (chip.SelectMode == 1)
    fraBitChip->SetCode(chip.Selection);
  else
    fraChip->SetCode(chip.Compound);
  const int issue = cbxIssue->findText(chip.Issue);
  if (issue >= 0) cbxIssue->setCurrentIndex(issue);
  cbxIssueChange();
  const QString &m = chip.BetMode;
  const QString &s = chip.BetSettings;
  if (m == QStringLiteral("普通胆拖")) {
    rdbPTDT->setChecked(true);
    edtPTDT->setText(s);
  } else if (m == QStringLiteral("分组叠加")) {
    rdbFZDJ->setChecked(true);
    edtFZDJ->setText(s);
  } else if (m == QStringLiteral("尾号叠加")) {
    rdbWHDJ->setChecked(true);
    edtWHDJ->setText(s);
  } else if (m == QStringLiteral("冷号注水")) {
    rdbCoolImmit->setChecked(true);
    edtCoolImmit->setText(s);
  } else if (m == QStringLiteral("标准注水")) {
    rdbStdImmit->setChecked(true);
    const qsizetype dash = s.indexOf(u'-');
    SelectText(cbxShotMin, dash < 0 ? s : s.left(dash));
    if (dash >= 0) SelectText(cbxShotMax, s.mid(dash + 1, 2));
  } else if (m == QStringLiteral("全排列")) {
    rdbQPL->setChecked(true);
  } else {
    const QStringList parts = s.split(u':');
    if (m == QStringLiteral("标准缩水")) {
      rdbBZSS->setChecked(true);
      SelectText(cbxBZSS, parts.value(0));
      chkJDSS->setChecked(parts.size() > 1);
      edtJDSS->setText(parts.value(1));
    } else {
      rdbFSSS->setChecked(true);
      SelectText(cbxFSSS, parts.value(0));
      SelectText(cbxFSSSCount, parts.value(1));
      chkJDSS->setChecked(parts.size() > 2);
      edtJDSS->setText(parts.value(2));
    }
  }
  rdbPTDTClick();
}

// ---- panels and issue ----

void TfrmMain::BuildFilterPanels() {
  TfrmMainBase::BuildFilterPanels();
  fraChip->Init(CurIssue);
  fraBitChip->Init(CurIssue);
  mnuDataRefreshIssueClick();
}

void TfrmMain::FormShow() {
  TfrmMainBase::FormShow();
  fraChip->SetOnChange([this] { ChipChanged(); });
  fraBitChip->SetOnChange([this] { ChipChanged(); });
  ChipChanged();
  cbxIssue->setFocus();
  ProjectModified = false;
}

void TfrmMain::mnuDataRefreshIssueClick() {
  QStringList issues;
  try {
    const bool all =
        SysIni ? SysIni->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("chkShowExceed"), true)
               : true;
    issues = TTextFunc::SplitLines(TLotIssueOne::GetIssueList(all));
  } catch (const EQelError &) {
  }
  issues.removeAll(QString());
  const QSignalBlocker block(cbxIssue);
  cbxIssue->clear();
  cbxIssue->addItems(issues);
  QString current;
  try {
    current = TLotIssueOne::GetCurrentIssue();
  } catch (const EQelError &) {
  }
  const int i = current.isEmpty() ? -1 : cbxIssue->findText(current);
  cbxIssue->setCurrentIndex(i >= 0 ? i : (issues.isEmpty() ? -1 : 0));
  cbxIssueChange();
}

void TfrmMain::cbxIssueChange() {
  CurIssue = TTextFunc::Trim(cbxIssue->currentText());
  lblIssueTime->clear();
  if (CurIssue.isEmpty()) return;
  QDateTime end;
  try {
    end = TLotIssueOne::GetEndTime(CurIssue);
  } catch (const EQelError &) {
  }
  if (end.isValid())
    lblIssueTime->setText(end.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 截止"));
}

void TfrmMain::ChipChanged() {
  GetChipCode(CurCompound);
  QString info;
  try {
    TAChipFunc::DescribeText(CurCompound, info);
  } catch (const EQelError &) {
  }
  lblChipInfo->setText(info);
  ProjectModified = true;
}

// ---- method radios and dialogs ----

void TfrmMain::rdbPTDTClick() {
  cbxBZSS->setEnabled(rdbBZSS->isChecked());
  cbxFSSS->setEnabled(rdbFSSS->isChecked());
  cbxFSSSCount->setEnabled(rdbFSSS->isChecked());
  edtJDSS->setEnabled(chkJDSS->isChecked());
  cbxShotMin->setEnabled(rdbStdImmit->isChecked());
  cbxShotMax->setEnabled(rdbStdImmit->isChecked());
  edtCoolImmit->setEnabled(rdbCoolImmit->isChecked());
}

QString TfrmMain::CompoundReds() {
  QString code;
  GetChipCode(code);
  const qsizetype plus = code.indexOf(u'+');
  return TTextFunc::Trim(plus < 0 ? code : code.left(plus));
}

void TfrmMain::btnPTDTClick(int tag) {
  QLineEdit *edit = tag == 0 ? edtPTDT : edtJDSS;
  TfrmSelectBall dlg(this);
  dlg.setWindowTitle(QStringLiteral("选择红球胆码"));
  // Bankers come from the compound; extra bankers of a wheel from outside it.
  dlg.SetEnabledNumbers(CompoundReds(), tag == 0);
  dlg.SetNumbers(edit->text());
  dlg.SetMaxSelected(6);
  if (!RunDialog(dlg)) return;
  QString text;
  dlg.GetNumbers(text);
  edit->setText(text);
}

void TfrmMain::btnFZDJClick() {
  TfrmFZDJSet dlg(this);
  dlg.fraChip->EnableRedNumbers(CompoundReds(), true);
  dlg.SetLinesText(edtFZDJ->text());
  if (!RunDialog(dlg) || dlg.Cancelled) return;
  edtFZDJ->setText(dlg.LinesText());
  rdbFZDJ->setChecked(true);
}

void TfrmMain::btnWHDJClick() {
  TfrmWHDJSet dlg(this);
  dlg.SetLinesText(edtWHDJ->text());
  if (!RunDialog(dlg) || dlg.Cancelled) return;
  edtWHDJ->setText(dlg.LinesText());
  rdbWHDJ->setChecked(true);
}

void TfrmMain::btnCoolImmitClick() {
  GetChipCode(CurCompound);
  TfrmCoolImmit dlg(this);
  dlg.SetEnabledNumbers(CurCompound, false);
  dlg.SetCode(edtCoolImmit->text());
  if (!RunDialog(dlg) || dlg.Cancelled) return;
  edtCoolImmit->setText(dlg.Code());
  rdbCoolImmit->setChecked(true);
}

// ---- bulk blue replacement ----

void TfrmMain::actResultAdjustExecute() {
  if (!CurChipStream || CurChipStream->RecordCount <= 0) {
    TShareFunc::ShowWarning(QStringLiteral("对不起，投注结果为空，不能执行该操作！"), this);
    return;
  }
  TfrmBlueReplace dlg(this);
  if (!RunDialog(dlg) || dlg.Cancelled) return;
  const QString blues = TTextFunc::Trim(dlg.fraChip->GetBlueText());
  if (blues.isEmpty()) return;
  TBinChipF all;
  TAChipFunc::TextToBChipF(QStringLiteral("01 + ") + blues, all);
  TArrBinChipF cycle;
  if (dlg.chkReReplace->isChecked()) {
    for (const QString &b : blues.split(u' ', Qt::SkipEmptyParts)) {
      TBinChipF one;
      TAChipFunc::TextToBChipF(QStringLiteral("01 + ") + b, one);
      cycle.push_back(one);
    }
  }
  qint64 first = 1, last = CurChipStream->RecordCount;
  if (!dlg.rdbReplaceAll->isChecked()) {
    const QModelIndexList rows = lstResult->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    int lo = rows.first().row(), hi = lo;
    for (const QModelIndex &r : rows) {
      lo = std::min(lo, r.row());
      hi = std::max(hi, r.row());
    }
    first = ResultModel->RecordNo(lo);
    last = ResultModel->RecordNo(hi);
  }
  // The replacement rewrites the list: it can be undone like every other rewrite.
  UnDoList->SaveSnapshot();
  TArrBinChipF tickets;
  CurChipStream->ReadAll(tickets);
  for (qint64 r = first; r <= last && r <= qint64(tickets.size()); ++r) {
    const TBinChipF &pattern =
        cycle.empty() ? all : cycle[size_t((r - first) % qint64(cycle.size()))];
    TBinChipF &t = tickets[size_t(r - 1)];
    t[5] = pattern[5];
    t[6] = pattern[6];
  }
  qint64 bets = 0;
  for (const TBinChipF &t : tickets) bets += TAChipFunc::GetBetCount(t);
  CurChipStream->WriteAll(tickets, bets);
  CurChipStream->CompoundCount = CurChipStream->RecordCount;
  CurChipStream->BetCount = qint32(std::min<qint64>(bets, 0x7fffffff));
  CurChipStream->WriteHeader();
  ShowResultPage(QString(), std::max(1, ResultModel->Page()), true);
}
