#include "filter/unt_Filter_CallBack.h"

#include "core/unt_Errors.h"
#include "core/unt_LotIssue.h"
#include "core/unt_LotteryDef.h"
#include "core/unt_LotteryVar.h"
#include "core/unt_ShareFunc.h"
#include "core/unt_TextFunc.h"

#include <QByteArray>
#include <QHash>

#include <cstring>

namespace {

QHash<int, TCommCall::THandler> &Handlers() {
  static QHash<int, TCommCall::THandler> h;
  return h;
}

TCommCall::TBatchDialog &BatchDialog() {
  static TCommCall::TBatchDialog d;
  return d;
}

QString &LastAnswer() {
  static QString s;
  return s;
}

QByteArray &LastAnswerUtf8() {
  static QByteArray s;
  return s;
}

// No exception may unwind through a plug-in's frames: the error is shown here and the
// service answers as if cancelled.
template <class F>
bool Guarded(F &&f) {
  try {
    f();
    return true;
  } catch (const EQelError &e) {
    TShareFunc::ShowInfo(e.Message());
  } catch (const std::exception &e) {
    TShareFunc::ShowInfo(QString::fromUtf8(e.what()));
  }
  return false;
}

void CopyIssue(char (&dst)[32], const QString &issue) {
  const QByteArray b = issue.toUtf8();
  const size_t n = std::min<size_t>(sizeof dst - 1, size_t(b.size()));
  std::memcpy(dst, b.constData(), n);
  dst[n] = 0;
}

}  // namespace

void TCommCall::SetHandler(int code, THandler handler) {
  if (handler)
    Handlers().insert(code, std::move(handler));
  else
    Handlers().remove(code);
}

QString TCommCall::Call(int code, const QString &text, const QString &item, int n) {
  if (code < 2001 || code > 2013) return LastAnswer();
  const auto it = Handlers().constFind(code);
  QString answer = it != Handlers().constEnd() ? (*it)(text, item, n) : QString();
  // The two hit statistics windows are shown for their own sake and answer nothing.
  if (code == 2001 &&
      (text == QStringLiteral("媒体命中投注统计") || text == QStringLiteral("投注命中媒体统计")))
    answer.clear();
  LastAnswer() = answer;
  return LastAnswer();
}

void TCommCall::RegisterDataCodes() {
  SetHandler(2007, [](const QString &, const QString &, int) {
    return TLotIssueOne::GetIssueList(true, CurLotInfo.LotteryId);
  });
  SetHandler(2008, [](const QString &, const QString &, int) { return CurIssue; });
  SetHandler(2009, [](const QString &issue, const QString &, int) {
    // Only that issue's own draw, never the one before it.
    TLotIssueInfo info;
    TLotIssueOne::GetIssueInfo(TTextFunc::Trim(issue), info, true);
    if (TTextFunc::Trim(info.Result).isEmpty()) return QString();
    return TLotIssue::GetResultAt(TTextFunc::Trim(issue), 0, true, CurLotInfo.LotteryId);
  });
}

void TCommCall::SetBatchDialog(TBatchDialog dialog) { BatchDialog() = std::move(dialog); }

bool TCommCall::RunBatchDialog(TBatFltSet &set) {
  return BatchDialog() ? BatchDialog()(set) : false;
}

const char *CommCallFunc(int32_t code, const char *text, const void *p, int32_t n) {
  const QString t = text ? QString::fromUtf8(text) : QString();
  const bool withItem = (code == 2001 || code == 2002) && p;
  const QString item = withItem ? QString::fromUtf8(static_cast<const char *>(p)) : QString();
  QString answer;
  if (!Guarded([&] { answer = TCommCall::Call(code, t, item, n); })) {
    LastAnswer().clear();
    answer.clear();
  }
  LastAnswerUtf8() = answer.toUtf8();
  return LastAnswerUtf8().constData();
}

int32_t BatFltCondCallback(QelBatFltSet *set) {
  if (!set) return 0;
  TBatFltSet chosen;
  bool ok = false;
  if (!Guarded([&] { ok = TCommCall::RunBatchDialog(chosen); }) || !ok) return 0;
  set->DeleteSup = chosen.DeleteSup ? 1 : 0;
  set->OverlayRate = chosen.OverlayRate;
  CopyIssue(set->FirstIssue, chosen.FirstIssue);
  CopyIssue(set->LastIssue, chosen.LastIssue);
  if (set->AddCode) {
    for (qsizetype i = 0; i < chosen.Codes.size(); ++i) {
      QelBinChip chip{};
      if (i < qsizetype(chosen.BinCodes.size()))
        std::memcpy(chip.b, chosen.BinCodes[size_t(i)].data(), 7);
      set->AddCode(set->Plugin, chosen.Codes.at(i).toUtf8().constData(), &chip);
    }
  }
  return 1;
}
