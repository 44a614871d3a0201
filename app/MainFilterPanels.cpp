// The filter side of the main window: the advanced and plug-in rows, the total
// tolerance, panels <-> filter set, the filter button and the result pages.

#include "app/MainBaseForm.h"

#include "app/ResultPageModel.h"
#include "core/unt_Chip.h"
#include "core/unt_ChipStream.h"
#include "core/unt_Errors.h"
#include "core/unt_IniFile.h"
#include "core/unt_LotteryVar.h"
#include "core/unt_Progress.h"
#include "core/unt_ShareFunc.h"
#include "core/unt_TextFunc.h"
#include "core/unt_UnDoList.h"
#include "filter/Filter_Comm_Base.h"
#include "filter/ui/CommFltFrame.h"
#include "filter/unt_FilterRun.h"
#include "filter/unt_Filter_Dll.h"
#include "filter/unt_Filter_Factory.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <array>

namespace {

struct TAdvancedRow {
  int Tab;  // 1 高级A, 2 高级B, 3 高级C
  const char *DisplayName;
  const char *Caption;
};

// Rows 1 to 40.
constexpr std::array<TAdvancedRow, 40> kAdvancedRows{{
    {1, "分组号码过滤", "分组号码"},     {1, "连续号码过滤", "连续号码"},
    {1, "号码和值过滤", "和值过滤"},     {1, "号码尾数过滤", "号码尾数"},
    {1, "冷号过滤", "冷号过滤"},         {1, "定位过滤", "定位过滤"},
    {1, "和值奇偶过滤", "和值奇偶"},     {1, "交集保留", "交集保留"},
    {1, "数字特征过滤", "数字特征"},     {1, "余数个数过滤", "余数个数"},
    {1, "号码匹配过滤", "匹配过滤"},     {1, "交集滤除", "交集滤除"},
    {2, "超级媒体过滤", "超级媒体"},     {1, "号码区间过滤", "区间过滤"},
    {1, "平均命中过滤", "平均命中"},     {2, "号码遗传过滤", "号码遗传"},
    {2, "开奖历史过滤", "开奖过滤"},     {2, "遗漏总值过滤", "遗漏总值"},
    {2, "超级媒体对比过滤", "超级对比"}, {2, "历史指标排除过滤", "历史排除"},
    {2, "遗漏区间过滤", "遗漏区间"},     {2, "冷温热号过滤", "冷温热号"},
    {1, "号码等级和过滤", "号码等级"},   {2, "散度偏度过滤", "散度偏度"},
    {2, "号码生克过滤", "号码生克"},     {2, "号码搭配过滤", "号码搭配"},
    {2, "行列组合过滤", "行列组合"},     {2, "江恩螺旋过滤", "江恩螺旋"},
    {2, "衡值轮盘阵过滤", "衡值轮盘"},   {2, "号码组合过滤", "号码组合"},
    {3, "尾数匹配过滤", "尾数匹配"},     {3, "尾数类型过滤", "尾数类型"},
    {3, "位势号码过滤", "位势号码"},     {3, "位势间距过滤", "位势间距"},
    {3, "余数比例过滤", "余数比例"},     {3, "尾数个数过滤", "尾数个数"},
    {3, "定位余数过滤", "定位余数"},     {3, "邻号间距个数过滤", "间距个数"},
    {3, "号码变换过滤", "号码变换"},     {3, "高级常规过滤", "高级常规"},
}};

const QString kCommonName = QStringLiteral("常用过滤");
const QString kDllSection = QStringLiteral("过滤插件");
const QString kSep = QStringLiteral("&_&");
const QString kNotBuilt = QStringLiteral("（该过滤尚不可用）");

class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Row number after a name prefix ("chkSupFlt12" -> 12), 0 when none.
int RowNumber(const QString &name, const QString &prefix) {
  if (!name.startsWith(prefix)) return 0;
  bool ok = false;
  const int n = name.mid(prefix.size()).toInt(&ok);
  return ok ? n : 0;
}

// The condition of a row edit: the spill file's text when it names one.
QString RowCondition(const QLineEdit *edit) {
  QString text;
  TFilterFactoryBase::ReadModFile(edit->text(), text);
  return text;
}

void ShowRowCondition(QLineEdit *edit, const QString &text, const QString &name) {
  QString shown;
  TFilterFactoryBase::SpillToModFile(text, name, shown);
  const QSignalBlocker block(edit);
  edit->setText(shown);
  edit->setCursorPosition(0);
}

QScrollArea *BoxOfTag(TfrmMainBase &w, int tag) {
  switch (tag) {
    case 1:
      return w.scbSupFlt1;
    case 2:
      return w.scbSupFlt2;
    case 3:
      return w.scbSupFlt3;
    case 9:
      return w.scbDllFlt;
    default:
      return nullptr;
  }
}

// The layout inside `within` that holds `widget`, null when none.
QBoxLayout *LayoutHolding(QLayout *within, QWidget *widget) {
  if (!within) return nullptr;
  if (within->indexOf(widget) >= 0) return qobject_cast<QBoxLayout *>(within);
  for (int i = 0; i < within->count(); ++i)
    if (QBoxLayout *l = LayoutHolding(within->itemAt(i)->layout(), widget)) return l;
  return nullptr;
}

}  // namespace

void TfrmMainBase::BuildFilterRows() {
  if (chkTotalErr) return;  // built once
  if (frmCommFlt) frmCommFlt->BindRows();

  // Advanced rows: one grid per tab, the tab buttons on top.
  std::array<QGridLayout *, 4> grids{};
  auto gridOf = [&](int tag) {
    const int slot = tag == 9 ? 0 : tag;
    if (!grids[size_t(slot)]) {
      QScrollArea *box = BoxOfTag(*this, tag);
      auto *inner = box->widget();
      auto *v = new QVBoxLayout(inner);
      auto *tools = new QHBoxLayout;
      auto *sel = new QPushButton(QStringLiteral("选择"), inner);
      sel->setObjectName(QStringLiteral("btnSelectFlt") + QString::number(tag));
      auto *err = new QPushButton(QStringLiteral("容错"), inner);
      err->setObjectName(QStringLiteral("btnCanErr") + QString::number(tag));
      connect(sel, &QPushButton::clicked, this, [this, tag] { btnSelectFlt1Click(tag); });
      connect(err, &QPushButton::clicked, this, [this, tag] { btnCanErr1Click(tag); });
      tools->addWidget(sel);
      tools->addWidget(err);
      tools->addStretch();
      v->addLayout(tools);
      grids[size_t(slot)] = new QGridLayout;
      v->addLayout(grids[size_t(slot)]);
      v->addStretch();
    }
    return grids[size_t(slot)];
  };
  auto addRow = [&](QGridLayout *g, QCheckBox *chk, QLineEdit *edt, QPushButton *btn,
                    QCheckBox *err) {
    const int r = g->rowCount();
    g->addWidget(chk, r, 0);
    g->addWidget(edt, r, 1);
    g->addWidget(btn, r, 2);
    g->addWidget(err, r, 3);
    connect(chk, &QCheckBox::clicked, this, [this, chk] { chkSupFlt1Click(chk); });
    connect(edt, &QLineEdit::textChanged, this, &TfrmMainBase::edtSupFlt1Change);
    connect(btn, &QPushButton::clicked, this, [this, btn] { btnSupFlt1Click(btn); });
  };

  for (int n = 1; n <= int(kAdvancedRows.size()); ++n) {
    const TAdvancedRow &row = kAdvancedRows[size_t(n - 1)];
    const QString name = QString::fromUtf8(row.DisplayName);
    QGridLayout *g = gridOf(row.Tab);
    QWidget *parent = g->parentWidget() ? g->parentWidget() : BoxOfTag(*this, row.Tab)->widget();
    auto *chk = new QCheckBox(QString::fromUtf8(row.Caption), parent);
    chk->setObjectName(QStringLiteral("chkSupFlt") + QString::number(n));
    auto *edt = new QLineEdit(parent);
    edt->setObjectName(QStringLiteral("edtSupFlt") + QString::number(n));
    edt->setReadOnly(true);
    edt->setEnabled(false);
    auto *btn = new QPushButton(QStringLiteral("..."), parent);
    btn->setObjectName(QStringLiteral("btnSupFlt") + QString::number(n));
    btn->setFixedWidth(28);
    auto *err = new QCheckBox(parent);
    err->setObjectName(QStringLiteral("chkSupFltErr") + QString::number(n));
    err->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{chk, edt, btn, err}) w->setToolTip(name);
    if (!TFilterFactory::IsKindBuilt(name)) {
      // A kind that is not there yet cannot take part in a run.
      chk->setEnabled(false);
      btn->setEnabled(false);
      chk->setToolTip(name + kNotBuilt);
    }
    addRow(g, chk, edt, btn, err);
  }
  gridOf(9);
  DllRowCount = LoadFilterPlugins();

  // Total tolerance below the filter tabs.
  const int at = splMain->indexOf(pageFilter);
  auto *side = new QWidget;
  side->setObjectName(QStringLiteral("pnlFilterSide"));
  auto *sideLay = new QVBoxLayout(side);
  sideLay->setContentsMargins(0, 0, 0, 0);
  sideLay->addWidget(pageFilter, 1);
  auto *tol = new QHBoxLayout;
  chkTotalErr = new QCheckBox(QStringLiteral("总容错"), side);
  chkTotalErr->setObjectName(QStringLiteral("chkTotalErr"));
  cbxTotalErr1 = new QComboBox(side);
  cbxTotalErr1->setObjectName(QStringLiteral("cbxTotalErr1"));
  cbxTotalErr2 = new QComboBox(side);
  cbxTotalErr2->setObjectName(QStringLiteral("cbxTotalErr2"));
  lblTotalErr = new QLabel(QStringLiteral("≤总容错≤"), side);
  lblTotalErr->setObjectName(QStringLiteral("lblTotalErr"));
  const int top = 56 + DllRowCount;
  for (int i = 0; i <= top; ++i) {
    cbxTotalErr1->addItem(QString::number(i));
    cbxTotalErr2->addItem(QString::number(i));
  }
  cbxTotalErr1->setCurrentIndex(0);
  cbxTotalErr2->setCurrentIndex(4);
  cbxTotalErr1->setEnabled(false);
  cbxTotalErr2->setEnabled(false);
  tol->addWidget(chkTotalErr);
  tol->addWidget(cbxTotalErr1);
  tol->addWidget(lblTotalErr);
  tol->addWidget(cbxTotalErr2);
  tol->addStretch();
  sideLay->addLayout(tol);
  splMain->insertWidget(at, side);
  connect(chkTotalErr, &QCheckBox::clicked, this, &TfrmMainBase::chkTotalErrClick);
  connect(cbxTotalErr1, &QComboBox::currentIndexChanged, this, [] { ProjectModified = true; });
  connect(cbxTotalErr2, &QComboBox::currentIndexChanged, this, [] { ProjectModified = true; });
  if (frmCommFlt)
    connect(frmCommFlt, &TfrmCommFltBase::Modified, this, [] { ProjectModified = true; });
  UpdateToleranceBoxes();

  // The filter button next to the bet button; the page buttons next to the page number.
  actFilter = new QAction(QStringLiteral("过滤"), this);
  actFilter->setObjectName(QStringLiteral("actFilter"));
  actFilter->setShortcut(QKeySequence(Qt::Key_F6));
  connect(actFilter, &QAction::triggered, this, &TfrmMainBase::actFilterExecute);
  addAction(actFilter);
  btnFilter = new QPushButton(QStringLiteral("过滤"), pnlResult);
  btnFilter->setObjectName(QStringLiteral("btnFilter"));
  connect(btnFilter, &QPushButton::clicked, actFilter, &QAction::trigger);
  if (QBoxLayout *l = LayoutHolding(pnlResult->layout(), btnChip))
    l->insertWidget(l->indexOf(btnChip) + 1, btnFilter);

  QBoxLayout *pages = LayoutHolding(pnlResult->layout(), edtCurPage);
  struct TPageButton {
    const char *Name;
    const char *Caption;
    int Tag;
  };
  const TPageButton buttons[] = {{"btnFirstPage", "|<", -9},
                                 {"btnPriorPage", "<", -1},
                                 {"btnNextPage", ">", 1},
                                 {"SpeedButton4", ">|", 9},
                                 {"btnJumpPage", "跳到", 0}};
  int pos = pages ? pages->indexOf(edtCurPage) + 1 : 0;
  for (const TPageButton &b : buttons) {
    auto *pb = new QPushButton(QString::fromUtf8(b.Caption), pnlResult);
    pb->setObjectName(QString::fromUtf8(b.Name));
    const int tag = b.Tag;
    connect(pb, &QPushButton::clicked, this, [this, tag] { PageButtonClick(tag); });
    if (pages) pages->insertWidget(pos++, pb);
  }
  edtCurPage->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCurPage));
  connect(edtCurPage, &QLineEdit::returnPressed, this, [this] { PageButtonClick(0); });

  struct TProjectAction {
    QAction **Target;
    const char *Name;
    const char *Caption;
    void (TfrmMainBase::*Handler)();
  };
  const TProjectAction projectActions[] = {
      {&actFileNewProj, "actFileNewProj", "新建投注方案", &TfrmMainBase::actFileNewProjExecute},
      {&actFileLoadProj, "actFileLoadProj", "调出投注方案", &TfrmMainBase::actFileLoadProjExecute},
      {&actFileLoadFltSet, "actFileLoadFltSet", "调出过滤设置",
       &TfrmMainBase::actFileLoadFltSetExecute},
      {&actFileSaveFltSet, "actFileSaveFltSet", "保存过滤设置",
       &TfrmMainBase::actFileSaveFltSetExecute},
      {&actFileLoadChipSet, "actFileLoadChipSet", "调出投注设置",
       &TfrmMainBase::actFileLoadChipSetExecute},
      {&actFileSaveChipSet, "actFileSaveChipSet", "保存投注设置",
       &TfrmMainBase::actFileSaveChipSetExecute},
  };
  for (const TProjectAction &a : projectActions) {
    *a.Target = new QAction(QString::fromUtf8(a.Caption), this);
    (*a.Target)->setObjectName(QString::fromUtf8(a.Name));
    connect(*a.Target, &QAction::triggered, this, a.Handler);
    addAction(*a.Target);
  }
  actFileLoadProj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  actFileSaveProj = new QAction(QStringLiteral("保存投注方案"), this);
  actFileSaveProj->setObjectName(QStringLiteral("actFileSaveProj"));
  actFileSaveProj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(actFileSaveProj, &QAction::triggered, this, [this] { actFileSaveProjExecute(); });
  addAction(actFileSaveProj);

  actChipDeleteSelect = new QAction(QStringLiteral("删除选中注"), this);
  actChipDeleteSelect->setObjectName(QStringLiteral("actChipDeleteSelect"));
  connect(actChipDeleteSelect, &QAction::triggered, this,
          &TfrmMainBase::actChipDeleteSelectExecute);
  lstResult->addAction(actChipDeleteSelect);
  lstResult->setContextMenuPolicy(Qt::ActionsContextMenu);
  BuildResultActions();
}

int TfrmMainBase::LoadFilterPlugins() {
  if (!SysIni) return 0;
  QStringList keys;
  SysIni->ReadSectionKeys(kDllSection, keys);
  QWidget *parent = scbDllFlt->widget();
  auto *grid = parent->findChild<QGridLayout *>();
  int i = 0;
  for (const QString &key : keys) {
    const QStringList parts = SysIni->ReadString(kDllSection, key, QString()).split(kSep);
    if (parts.size() < 3) break;
    QString path = parts.at(2);
    if (path.size() < 2 || path.at(1) != u':')
      if (QFileInfo(path).isRelative()) path = TShareFunc::AppPath() + path;
    auto *chk = new QCheckBox(key, parent);
    chk->setObjectName(QStringLiteral("chkDllFlt") + QString::number(i));
    chk->setToolTip(key);
    auto *edt = new QLineEdit(parent);
    edt->setObjectName(QStringLiteral("edtDllFlt") + QString::number(i));
    edt->setReadOnly(true);
    edt->setEnabled(false);
    auto *btn = new QPushButton(QStringLiteral("..."), parent);
    btn->setObjectName(QStringLiteral("btnDllFlt") + QString::number(i));
    btn->setToolTip(key + kSep + path);
    btn->setFixedWidth(28);
    auto *err = new QCheckBox(parent);
    err->setObjectName(QStringLiteral("chkDllError") + QString::number(i));
    err->setFixedWidth(16);
    err->setEnabled(false);
    if (grid) {
      const int r = grid->rowCount();
      grid->addWidget(chk, r, 0);
      grid->addWidget(edt, r, 1);
      grid->addWidget(btn, r, 2);
      grid->addWidget(err, r, 3);
    }
    connect(chk, &QCheckBox::clicked, this, [this, chk] { chkSupFlt1Click(chk); });
    connect(edt, &QLineEdit::textChanged, this, &TfrmMainBase::edtSupFlt1Change);
    connect(btn, &QPushButton::clicked, this, [this, btn] { btnSupFlt1Click(btn); });
    ++i;
  }
  return i;
}

void TfrmMainBase::UpdateToleranceBoxes() {
  if (!chkTotalErr) return;
  const bool on = chkTotalErr->isChecked();
  if (frmCommFlt) frmCommFlt->SetToleranceEnabled(on);
  cbxTotalErr1->setEnabled(on);
  cbxTotalErr2->setEnabled(on);
  for (int n = 1; n <= int(kAdvancedRows.size()); ++n) {
    auto *chk = findChild<QCheckBox *>(QStringLiteral("chkSupFlt") + QString::number(n));
    auto *err = findChild<QCheckBox *>(QStringLiteral("chkSupFltErr") + QString::number(n));
    if (chk && err) err->setEnabled(on && chk->isChecked());
  }
  for (int i = 0; i < DllRowCount; ++i) {
    auto *chk = findChild<QCheckBox *>(QStringLiteral("chkDllFlt") + QString::number(i));
    auto *err = findChild<QCheckBox *>(QStringLiteral("chkDllError") + QString::number(i));
    if (chk && err) err->setEnabled(on && chk->isChecked());
  }
}

void TfrmMainBase::chkTotalErrClick() {
  UpdateToleranceBoxes();
  ProjectModified = true;
}

void TfrmMainBase::chkSupFlt1Click(QCheckBox *box) {
  const QString name = box->objectName();
  QLineEdit *edt = nullptr;
  if (const int n = RowNumber(name, QStringLiteral("chkSupFlt")))
    edt = findChild<QLineEdit *>(QStringLiteral("edtSupFlt") + QString::number(n));
  else if (name.startsWith(QStringLiteral("chkDllFlt")))
    edt = findChild<QLineEdit *>(QStringLiteral("edtDllFlt") + name.mid(9));
  if (edt) edt->setEnabled(box->isChecked());
  UpdateToleranceBoxes();
  ProjectModified = true;
}

void TfrmMainBase::edtSupFlt1Change() { ProjectModified = true; }

void TfrmMainBase::btnSupFlt1Click(QPushButton *button) {
  GetChipCode(CurCompound);
  const QString name = button->objectName();
  TFilter *filter = nullptr;
  QLineEdit *edt = nullptr;
  QString filterName;
  try {
    if (const int n = RowNumber(name, QStringLiteral("btnSupFlt"))) {
      filterName = button->toolTip();
      if (!TFilterFactory::IsKindBuilt(filterName)) return;
      filter = FilterSet->CreateFilter(filterName);
      edt = findChild<QLineEdit *>(QStringLiteral("edtSupFlt") + QString::number(n));
    } else if (name.startsWith(QStringLiteral("btnDllFlt"))) {
      const QStringList parts = button->toolTip().split(kSep);
      filterName = parts.value(0);
      filter = FilterSet->CreateDllFilter(filterName, parts.value(1));
      edt = findChild<QLineEdit *>(QStringLiteral("edtDllFlt") + name.mid(9));
    }
    if (!filter || !edt) return;
    filter->Condition = RowCondition(edt);
    if (filter->EditSettings()) {
      ShowRowCondition(edt, filter->Condition, filterName);
      ProjectModified = true;
    }
  } catch (const EQelError &e) {
    TShareFunc::ShowWarning(e.Message(), this);
  }
}

void TfrmMainBase::btnSelectFlt1Click(int tag) {
  QScrollArea *box = BoxOfTag(*this, tag);
  if (!box) return;
  QList<QCheckBox *> rows;
  for (QCheckBox *c : box->findChildren<QCheckBox *>()) {
    const QString n = c->objectName();
    if ((n.startsWith(QStringLiteral("chkSupFlt")) &&
         !n.startsWith(QStringLiteral("chkSupFltErr"))) ||
        n.startsWith(QStringLiteral("chkDllFlt")))
      if (c->isEnabled()) rows << c;
  }
  if (rows.isEmpty()) return;
  const bool state = !rows.first()->isChecked();
  for (QCheckBox *c : rows) {
    c->setChecked(state);
    chkSupFlt1Click(c);
  }
}

void TfrmMainBase::btnCanErr1Click(int tag) {
  QScrollArea *box = BoxOfTag(*this, tag);
  if (!box) return;
  QList<QCheckBox *> rows;
  for (QCheckBox *c : box->findChildren<QCheckBox *>()) {
    const QString n = c->objectName();
    if (n.startsWith(QStringLiteral("chkSupFltErr")) || n.startsWith(QStringLiteral("chkDllError")))
      rows << c;
  }
  if (rows.isEmpty()) return;
  const bool state = !rows.first()->isChecked();
  for (QCheckBox *c : rows) c->setChecked(state);
  ProjectModified = true;
}

bool TfrmMainBase::CollectFilterSettings() {
  try {
    FilterSet->FreeAll();
    TDllFilter::ResetDllBookkeeping();
    const bool tolOn = chkTotalErr && chkTotalErr->isChecked();
    if (frmCommFlt) {
      QString text;
      frmCommFlt->GetSettingsText(text);
      if (!text.isEmpty()) {
        TFilter *f = FilterSet->CreateFilter(kCommonName);
        f->Condition = text;
        if (auto *comm = dynamic_cast<TCommFilterBase *>(f))
          frmCommFlt->GetToleranceList(comm->ToleranceList);
      }
    }
    for (int n = 1; n <= int(kAdvancedRows.size()); ++n) {
      const QString num = QString::number(n);
      auto *chk = findChild<QCheckBox *>(QStringLiteral("chkSupFlt") + num);
      if (!chk || !chk->isChecked() || !chk->isEnabled()) continue;
      auto *edt = findChild<QLineEdit *>(QStringLiteral("edtSupFlt") + num);
      auto *err = findChild<QCheckBox *>(QStringLiteral("chkSupFltErr") + num);
      TFilter *f =
          FilterSet->CreateFilter(QString::fromUtf8(kAdvancedRows[size_t(n - 1)].DisplayName));
      f->Condition = RowCondition(edt);
      f->Tolerant = err->isChecked() && tolOn;
    }
    for (int i = 0; i < DllRowCount; ++i) {
      const QString num = QString::number(i);
      auto *chk = findChild<QCheckBox *>(QStringLiteral("chkDllFlt") + num);
      if (!chk || !chk->isChecked()) continue;
      auto *btn = findChild<QPushButton *>(QStringLiteral("btnDllFlt") + num);
      auto *edt = findChild<QLineEdit *>(QStringLiteral("edtDllFlt") + num);
      auto *err = findChild<QCheckBox *>(QStringLiteral("chkDllError") + num);
      const QStringList parts = btn->toolTip().split(kSep);
      TFilter *f = FilterSet->CreateDllFilter(parts.value(0), parts.value(1));
      f->Condition = RowCondition(edt);
      f->Tolerant = err->isChecked() && tolOn;
    }
    if (tolOn)
      FilterSet->SetTotalTolerance(true, cbxTotalErr1->currentText().toInt(),
                                   cbxTotalErr2->currentText().toInt());
    else
      FilterSet->SetTotalTolerance(false, 0, 0);
    return true;
  } catch (const EQelError &) {
    return false;
  }
}

bool TfrmMainBase::LoadFilterSet(const QString &fileName) {
  if (!FilterSet->LoadFromFile(fileName)) return false;
  bool on = false;
  int lo = 0, hi = 0;
  FilterSet->GetTotalTolerance(on, lo, hi);
  chkTotalErr->setChecked(on);
  if (lo >= 0 && lo < cbxTotalErr1->count()) cbxTotalErr1->setCurrentIndex(lo);
  if (hi >= 0 && hi < cbxTotalErr2->count()) cbxTotalErr2->setCurrentIndex(hi);
  if (frmCommFlt) {
    if (TFilter *f = FilterSet->FindFilter(kCommonName)) {
      frmCommFlt->SetSettingsText(f->Condition);
      if (auto *comm = dynamic_cast<TCommFilterBase *>(f))
        frmCommFlt->SetToleranceList(comm->ToleranceList);
    } else {
      frmCommFlt->ClearAll();
    }
  }
  auto showRow = [this](QCheckBox *chk, QLineEdit *edt, QCheckBox *err, const QString &name) {
    TFilter *f = FilterSet->FindFilter(name);
    const bool has = f && chk->isEnabled();
    chk->setChecked(has);
    edt->setEnabled(has);
    err->setChecked(has && f->Tolerant);
    if (has)
      ShowRowCondition(edt, f->Condition, name);
    else {
      const QSignalBlocker block(edt);
      edt->clear();
    }
  };
  for (int n = 1; n <= int(kAdvancedRows.size()); ++n) {
    const QString num = QString::number(n);
    showRow(findChild<QCheckBox *>(QStringLiteral("chkSupFlt") + num),
            findChild<QLineEdit *>(QStringLiteral("edtSupFlt") + num),
            findChild<QCheckBox *>(QStringLiteral("chkSupFltErr") + num),
            QString::fromUtf8(kAdvancedRows[size_t(n - 1)].DisplayName));
  }
  for (int i = 0; i < DllRowCount; ++i) {
    const QString num = QString::number(i);
    auto *chk = findChild<QCheckBox *>(QStringLiteral("chkDllFlt") + num);
    showRow(chk, findChild<QLineEdit *>(QStringLiteral("edtDllFlt") + num),
            findChild<QCheckBox *>(QStringLiteral("chkDllError") + num), chk->toolTip());
  }
  UpdateToleranceBoxes();
  return true;
}

bool TfrmMainBase::SaveFilterSet(const QString &fileName) {
  if (!CollectFilterSettings()) return false;
  FilterSet->SetTotalTolerance(chkTotalErr->isChecked(), cbxTotalErr1->currentText().toInt(),
                               cbxTotalErr2->currentText().toInt());
  try {
    FilterSet->SaveToFile(fileName);
    return true;
  } catch (const EQelError &) {
    return false;
  }
}

void TfrmMainBase::ClearAllFilters() {
  if (frmCommFlt) frmCommFlt->ClearAll();
  for (QCheckBox *c : findChildren<QCheckBox *>()) {
    const QString n = c->objectName();
    if (n.startsWith(QStringLiteral("chkSupFlt")) || n.startsWith(QStringLiteral("chkDllFlt")) ||
        n.startsWith(QStringLiteral("chkDllError")))
      c->setChecked(false);
  }
  for (QLineEdit *e : findChildren<QLineEdit *>()) {
    const QString n = e->objectName();
    if (n.startsWith(QStringLiteral("edtSupFlt")) || n.startsWith(QStringLiteral("edtDllFlt"))) {
      e->clear();
      e->setEnabled(false);
    }
  }
  if (chkTotalErr) chkTotalErr->setChecked(false);
  UpdateToleranceBoxes();
}

void TfrmMainBase::mnuClearFilterClick() {
  if (TShareFunc::AskQuestion(QStringLiteral("确实要清空当前全部过滤条件吗？"), MB_YESNO, this) !=
      IDYES)
    return;
  ClearAllFilters();
  ProjectModified = true;
}

// ---- the filtering run ----

void TfrmMainBase::actFilterExecute() {
  if (chkDoChip->isChecked() && MakeBets(true) != 1) return;
  QString message;
  if (!CollectFilterSettings())
    message = QStringLiteral("对不起，生成过滤对象时发生错误！");
  else
    FilterCurrentResult(message);
  if (ShowFltInfo && !message.isEmpty()) TShareFunc::ShowInfo(message, this);
}

bool TfrmMainBase::FilterCurrentResult(QString &message) {
  message.clear();
  const QString first =
      ResultModel->rowCount() > 0 ? TTextFunc::Trim(ResultModel->Ticket(0)) : QString();
  if (!CurChipStream || !QFile::exists(CurTZFile) || first.isEmpty()) {
    message = QStringLiteral("对不起，请先进行投注操作！");
    return false;
  }
  TWaitCursor wait;
  TFilterRunParams params;
  params.UnDo = UnDoList;
  TFilterRunCounts counts;
  TFilterRunStatus status = TFilterRunStatus::NoFilters;
  try {
    status = TFilterRun::FilterCurrentResult(*FilterSet, *CurChipStream, params, message, counts);
  } catch (const EQelError &e) {
    message.clear();
    TProgress::Close();
    TShareFunc::ShowWarning(e.Message(), this);
  }
  if (status == TFilterRunStatus::Done || status == TFilterRunStatus::Cancelled)
    ShowResultPage(QString(), 1, true);
  TProgress::Close();
  return status == TFilterRunStatus::Done;
}

// ---- result pages ----

void TfrmMainBase::PageButtonClick(int tag) {
  if (!CurChipStream) return;
  int page = 1;
  const int pages = lblTotalPage->text().toInt();
  if (!TFilterRun::ResolvePage(tag, edtCurPage->text(), pages, page)) {
    TShareFunc::ShowWarning(QStringLiteral("对不起，请输入正确的页码！"), this);
    return;
  }
  ShowResultPage(QString(), page, false);
}

void TfrmMainBase::actChipDeleteSelectExecute() {
  if (!CurChipStream) return;
  if (ResultModel->rowCount() <= 1 && TTextFunc::Trim(ResultModel->Ticket(0)).isEmpty()) return;
  std::vector<int> records;
  for (const QModelIndex &i : lstResult->selectionModel()->selectedRows())
    records.push_back(int(ResultModel->RecordNo(i.row())));
  try {
    TFilterRun::DeleteRecords(*CurChipStream, records, UnDoList);
  } catch (const EQelError &e) {
    TShareFunc::ShowWarning(e.Message(), this);
  }
  ShowResultPage(QString(), std::max(1, std::min(ResultModel->Page(), CurChipStream->PageCount())),
                 true);
}

// ---- projects ----

bool TfrmMainBase::SaveProjectFile(const QString &fileName) {
  // Both halves go into a scratch file that then replaces the project in one step, so
  // no section of an older file survives and a failed save leaves the old file.
  QTemporaryDir scratch(WorkDir + QStringLiteral("~proj"));
  if (!scratch.isValid()) return false;
  const QString part = scratch.filePath(QStringLiteral("project.krv"));
  if (!SaveChipSet(part) || !SaveFilterSet(part)) return false;
  QByteArray bytes;
  if (!TTextFunc::ReadFileBytes(part, bytes)) return false;
  return TTextFunc::WriteFileAtomic(fileName, bytes);
}

bool TfrmMainBase::LoadProjectFile(const QString &fileName) {
  if (!QFile::exists(fileName)) return false;
  bool ok = false;
  try {
    ok = LoadChipSet(fileName) && LoadFilterSet(fileName);
  } catch (const EQelError &) {
    return false;
  }
  ProjectModified = false;
  return ok;
}

// ---- project actions ----

namespace {

TfrmMainBase::TFileChooser &FileChooser() {
  static TfrmMainBase::TFileChooser chooser;
  return chooser;
}

}  // namespace

QString TfrmMainBase::ChooseFileName(QWidget *owner, bool save, const QString &dir,
                                     const QString &proposed, const QString &filter,
                                     const QString &defaultExt) {
  QString name;
  if (FileChooser()) {
    name = FileChooser()(save, dir, proposed, filter);
  } else {
    const QString start = proposed.isEmpty() ? dir : QDir(dir).filePath(proposed);
    name = save ? QFileDialog::getSaveFileName(owner, QString(), start, filter)
                : QFileDialog::getOpenFileName(owner, QString(), start, filter);
  }
  if (save && !name.isEmpty() && !defaultExt.isEmpty() && QFileInfo(name).suffix().isEmpty())
    name += u'.' + defaultExt;
  return name;
}

namespace {

const QString kProjectFilter = QStringLiteral("投注方案文件(*.krv)");

}  // namespace

void TfrmMainBase::SetFileChooser(TFileChooser chooser) { FileChooser() = std::move(chooser); }

void TfrmMainBase::actFileNewProjExecute() {
  if (!ConfirmSaveModified()) return;
  if (auto *clear = findChild<QAction *>(QStringLiteral("actClearAll"))) clear->trigger();
  ClearAllFilters();
  ResultModel->Clear();
  lblResultCount->setText(QStringLiteral("0"));
  ProjectModified = false;
}

void TfrmMainBase::actFileLoadProjExecute() {
  if (!ConfirmSaveModified()) return;
  const QString name =
      ChooseFileName(this, false, DefaultChipDir, QString(), kProjectFilter, QString());
  if (name.isEmpty()) return;
  if (LoadProject(name))
    ProjectModified = false;
  else
    TShareFunc::ShowWarning(QStringLiteral("投注方案调出失败，请检查文件是否正确！"), this);
}

void TfrmMainBase::actFileLoadFltSetExecute() {
  const QString name = ChooseFileName(this, false, QString(), QString(), kProjectFilter, QString());
  if (name.isEmpty()) return;
  TWaitCursor wait;
  try {
    LoadFilterSet(name);
  } catch (const EQelError &e) {
    TShareFunc::ShowWarning(e.Message(), this);
  }
}

void TfrmMainBase::actFileSaveFltSetExecute() {
  const QString name = ChooseFileName(this, true, QString(), CurIssue + QStringLiteral("过滤方案"),
                                      kProjectFilter, QStringLiteral("krp"));
  if (name.isEmpty()) return;
  // The new file replaces the old one whole, in one step.
  QTemporaryDir scratch(WorkDir + QStringLiteral("~flt"));
  const QString part = scratch.filePath(QStringLiteral("filter.krp"));
  QByteArray bytes;
  QString error;
  if (!scratch.isValid() || !SaveFilterSet(part) ||
      !TTextFunc::ReadFileBytes(part, bytes, &error) ||
      !TTextFunc::WriteFileAtomic(name, bytes, &error))
    TShareFunc::ShowWarning(
        QStringLiteral("保存文件失败！\r\n") + name + QStringLiteral("\r\n") + error, this);
}

void TfrmMainBase::actFileLoadChipSetExecute() {
  const QString name = ChooseFileName(this, false, QString(), QString(), kProjectFilter, QString());
  if (!name.isEmpty()) LoadChipSet(name);
}

void TfrmMainBase::actFileSaveChipSetExecute() {
  const QString name = ChooseFileName(this, true, QString(), CurIssue + QStringLiteral("投注方案"),
                                      kProjectFilter, QStringLiteral("krp"));
  if (!name.isEmpty() && !SaveChipSet(name))
    TShareFunc::ShowWarning(QStringLiteral("保存文件失败！\r\n") + name, this);
}
