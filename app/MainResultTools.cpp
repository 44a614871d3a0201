// Result tools of the main window over the current list: sort, shuffle, clear, copy,
// expansion, restore to the selection, load and save.

#include "app/MainBaseForm.h"

#include "app/ChipEditForm.h"
#include "app/ResultPageModel.h"
#include "core/unt_AChipFunc.h"
#include "core/unt_Chip.h"
#include "core/unt_ChipStream.h"
#include "core/unt_Errors.h"
#include "core/unt_LotteryVar.h"
#include "core/unt_Progress.h"
#include "core/unt_ShareFunc.h"
#include "core/unt_TextFunc.h"
#include "core/unt_UnDoList.h"
#include "filter/unt_FilterRun.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

#include <algorithm>

namespace {

class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

TfrmMainBase::TEditDialogRunner &EditRunner() {
  static TfrmMainBase::TEditDialogRunner runner;
  return runner;
}

// The edit dialog with a ticket; true and the new text on OK.
bool EditTicket(QWidget *owner, const QString &caption, const QString &ticket, QString &result) {
  TfrmChipEdit dlg(owner);
  dlg.setWindowTitle(caption);
  dlg.SetCode(ticket);
  const bool ok = EditRunner() ? EditRunner()(dlg) : dlg.exec() == QDialog::Accepted;
  if (!ok || dlg.Cancelled) return false;
  dlg.GetCode(result);
  return !TTextFunc::Trim(result).isEmpty();
}

}  // namespace

void TfrmMainBase::SetEditDialogRunner(TEditDialogRunner runner) {
  EditRunner() = std::move(runner);
}

void TfrmMainBase::actChipEditExecute() {
  if (!CurChipStream) return;
  const QModelIndex cur = lstResult->currentIndex();
  const int row = cur.isValid() ? cur.row() : 0;
  if (row >= ResultModel->rowCount()) return;
  const QString ticket = ResultModel->Ticket(row);
  if (ticket.size() <= 3) return;
  QString text;
  if (!EditTicket(this, QStringLiteral("投注结果编辑"), ticket, text)) return;
  try {
    const qint64 index = ResultModel->RecordNo(row) - 1;
    TFilterRun::ReplaceRecord(*CurChipStream, index, text);
    ResultModel->SetTicket(row, CurChipStream->ReadChipAt(index));
    lblResultCount->setText(QString::number(CurChipStream->BetCount));
  } catch (const EQelError &e) {
    TShareFunc::ShowWarning(e.Message(), this);
  }
}

void TfrmMainBase::actChipAddExecute() {
  if (!CurChipStream || !CurChipStream->HasTickets(true)) return;
  const QModelIndex cur = lstResult->currentIndex();
  const QString ticket = cur.isValid() ? ResultModel->Ticket(cur.row()) : QString();
  QString text;
  if (!EditTicket(this, QStringLiteral("投注结果编辑"), ticket, text)) return;
  const int lastPage = std::max(1, CurChipStream->PageCount());
  try {
    CurChipStream->Append(text);
    CurChipStream->Flush();
  } catch (const EQelError &e) {
    TShareFunc::ShowWarning(e.Message(), this);
    return;
  }
  ShowResultPage(QString(), lastPage, true);
  if (ResultModel->rowCount() > 0) lstResult->selectRow(ResultModel->rowCount() - 1);
}

void TfrmMainBase::BuildResultActions() {
  auto make = [this](QAction *&target, const char *name, const QString &caption) {
    target = new QAction(caption, this);
    target->setObjectName(QString::fromUtf8(name));
    lstResult->addAction(target);
    return target;
  };
  connect(make(actChipEdit, "actChipEdit", QStringLiteral("投注编辑(&E)")), &QAction::triggered,
          this, &TfrmMainBase::actChipEditExecute);
  connect(lstResult, &QTableView::doubleClicked, this, &TfrmMainBase::actChipEditExecute);
  connect(make(actChipAdd, "actChipAdd", QStringLiteral("添加投注")), &QAction::triggered, this,
          &TfrmMainBase::actChipAddExecute);
  connect(make(mnuCopyResult, "mnuCopyResult", QStringLiteral("复制选中注(&C)")),
          &QAction::triggered, this, &TfrmMainBase::mnuCopyResultClick);
  connect(make(actResultClear, "actResultClear", QStringLiteral("全部清除")), &QAction::triggered,
          this, &TfrmMainBase::actResultClearExecute);
  connect(make(actResultRandSort, "actResultRandSort", QStringLiteral("乱序重排")),
          &QAction::triggered, this, &TfrmMainBase::actResultRandSortExecute);
  connect(make(actResultUnCombine, "actResultUnCombine", QStringLiteral("分解复式")),
          &QAction::triggered, this, &TfrmMainBase::actResultUnCombineExecute);
  connect(make(actChipResultToFs, "actChipResultToFs", QStringLiteral("投注结果还原")),
          &QAction::triggered, this, &TfrmMainBase::actChipResultToFsExecute);
  connect(make(actLoadResult, "actLoadResult", QStringLiteral("调出投注结果")), &QAction::triggered,
          this, &TfrmMainBase::actLoadResultExecute);
  connect(make(actSaveResult, "actSaveResult", QStringLiteral("保存投注")), &QAction::triggered,
          this, &TfrmMainBase::actSaveResultExecute);
  actSaveResult->setShortcut(QKeySequence(Qt::Key_F12));
  struct TShrinkItem {
    const char *Name;
    const char *Caption;
    int Tag;
  };
  const TShrinkItem shrinks[] = {{"mnuPopShrink1", "中6保5缩水", 1},
                                 {"mnuPopShrink2", "中6保4缩水", 2},
                                 {"mnuPopShrink3", "中N保N-3缩水", 3}};
  for (const TShrinkItem &item : shrinks) {
    auto *a = new QAction(QString::fromUtf8(item.Caption), this);
    a->setObjectName(QString::fromUtf8(item.Name));
    const int tag = item.Tag;
    connect(a, &QAction::triggered, this, [this, tag] { actResultFreeShrinkExecute(tag); });
    lstResult->addAction(a);
  }
  addAction(actSaveResult);
  struct TSortItem {
    const char *Caption;
    int Tag;
  };
  const TSortItem sorts[] = {
      {"按字母顺序", 1}, {"按投注注数(由小到大)", 21}, {"按投注注数(由大到小)", 22}};
  for (const TSortItem &item : sorts) {
    auto *a = new QAction(QString::fromUtf8(item.Caption), this);
    a->setObjectName(QStringLiteral("actResultSort") + QString::number(item.Tag));
    const int tag = item.Tag;
    connect(a, &QAction::triggered, this, [this, tag] { actResultSortExecute(tag); });
    lstResult->addAction(a);
  }
}

bool TfrmMainBase::ResultListEmpty() const {
  return ResultModel->rowCount() <= 1 &&
         (ResultModel->rowCount() == 0 || TTextFunc::Trim(ResultModel->Ticket(0)).isEmpty());
}

void TfrmMainBase::actResultSortExecute(int tag) {
  if (!CurChipStream || CurChipStream->RecordCount < 2) return;
  TWaitCursor wait;
  try {
    CurChipStream->Sort(tag);
  } catch (const EQelError &e) {
    TShareFunc::ShowWarning(e.Message(), this);
  }
  ShowResultPage(QString(), 1, true);
}

void TfrmMainBase::actResultRandSortExecute() {
  if (!CurChipStream || CurChipStream->RecordCount < 2) return;
  try {
    CurChipStream->Shuffle();
  } catch (const EQelError &e) {
    TShareFunc::ShowWarning(e.Message(), this);
  }
  ShowResultPage(QString(), 1, false);
}

void TfrmMainBase::actResultClearExecute() {
  if (!CurChipStream) return;
  if (TShareFunc::AskQuestion(QStringLiteral("确实要清除全部投注结果吗？"), MB_YESNO, this) !=
      IDYES)
    return;
  try {
    UnDoList->SaveSnapshot();
    CurChipStream->Clear();
  } catch (const EQelError &e) {
    TShareFunc::ShowWarning(e.Message(), this);
  }
  ShowResultPage(QString(), 1, true);
}

void TfrmMainBase::mnuCopyResultClick() {
  if (ResultListEmpty()) return;
  QList<int> rows;
  for (const QModelIndex &i : lstResult->selectionModel()->selectedRows()) rows << i.row();
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  QString text;
  for (int r : rows) text += ResultModel->Ticket(r) + QStringLiteral("\r\n");
  QApplication::clipboard()->setText(text);
}

void TfrmMainBase::actResultUnCombineExecute() {
  if (!CurChipStream) return;
  TWaitCursor wait;
  try {
    CurChipStream->ExpandCompounds();
  } catch (const EQelError &e) {
    TShareFunc::ShowWarning(e.Message(), this);
  }
  ShowResultPage(QString(), 1, true);
}

void TfrmMainBase::actChipResultToFsExecute() {
  if (!CurChipStream || CurChipStream->BetCount <= 0) {
    TShareFunc::ShowWarning(QStringLiteral("对不起，当前投注结果为空，无法执行还原操作！"), this);
    return;
  }
  const QString compound = CurChipStream->UnionToCompound();
  SetChipCode(compound);
  QString info;
  try {
    TAChipFunc::DescribeText(compound, info);
  } catch (const EQelError &) {
  }
  TShareFunc::ShowInfo(QStringLiteral("投注结果还原完毕，结果如下：\r\n\r\n投注复式：") + compound +
                           QStringLiteral("\r\n投注信息：") + info,
                       this);
}

void TfrmMainBase::actLoadResultExecute() {
  if (!CurChipStream) return;
  const QString name = ChooseFileName(
      this, false, DefaultChipDir, QString(),
      QStringLiteral("投注结果文件(*.txt);;投注结果文件(*.qef);;超级媒体文件(*.qem)"), QString());
  if (name.isEmpty() || !QFileInfo::exists(name)) return;
  try {
    UnDoList->SaveSnapshot();
    CurChipStream->LoadFromFile(name);
  } catch (const EQelError &) {
    TShareFunc::ShowWarning(QStringLiteral("对不起，打开文件失败！\r\n文件格式错误或文件已损坏！"),
                            this);
  }
  ShowResultPage(QString(), 1, true);
}

void TfrmMainBase::actResultFreeShrinkExecute(int tag) {
  if (!CurChipStream || !QFileInfo::exists(CurTZFile) || ResultListEmpty()) {
    TShareFunc::ShowInfo(QStringLiteral("投注结果为空，请先进行投注操作！"), this);
    return;
  }
  const QString before = lblResultCount->text();
  QString message;
  {
    TWaitCursor wait;
    try {
      UnDoList->SaveSnapshot();
      CurChipStream->ExpandCompounds();
      QString param;
      GetShrinkParam(tag, param);
      const qint64 result = Chip->SpecialShrink(tag, TTextFunc::StrToIntDef(param, 0));
      message =
          result < 0
              ? QStringLiteral("缩水操作被用户取消！")
              : QStringLiteral("缩水处理前：%1 注\r\n缩水处理后：%2 注").arg(before).arg(result);
    } catch (const EQelError &e) {
      TProgress::Close();
      TShareFunc::ShowWarning(e.Message(), this);
    }
    TProgress::Close();
  }
  ShowResultPage(QString(), 1, true);
  if (ShowChipInfo && !message.isEmpty()) TShareFunc::ShowInfo(message, this);
}

void TfrmMainBase::actSaveResultExecute() {
  if (!CurChipStream || !CurChipStream->HasTickets(true)) return;
  const QString name = ChooseFileName(
      this, true, DefaultChipDir, CurLotInfo.LotteryName + CurIssue + QStringLiteral("投注结果"),
      QStringLiteral("投注结果文件(*.txt);;投注结果文件(*.qef)"), QStringLiteral("txt"));
  if (name.isEmpty()) return;
  try {
    CurChipStream->SaveToFile(name);
    TShareFunc::ShowInfo(QStringLiteral("投注结果保存成功！"), this);
  } catch (const EQelError &) {
    TShareFunc::ShowWarning(QStringLiteral("对不起，投注结果保存失败！"), this);
  }
}
