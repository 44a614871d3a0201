#pragma once
// Draw-history queries over FL_Issue. Issue keys compare as text, which is the draw
// order. The lottery id that several queries take is accepted and not used (the
// database holds one lottery). A date argument that is not valid stands for today.

#include "core/unt_LotIssue_Base.h"
#include "core/unt_LotteryDef.h"

#include <QDateTime>
#include <QString>

class TLotIssueOne : public TLotIssueBase {
 public:
  // EndTime of the issue; invalid when the issue is missing.
  static QDateTime GetEndTime(const QString &issue, int lotteryId = 0);
  // Issue keys, newest first, trimmed, CR LF joined; only the open issues (EndTime today
  // or later) unless AllIssues. Raises EDatabaseError.
  static QString GetIssueList(bool allIssues, int lotteryId = 0);
  // The first issue by EndTime closing at or after ADate; empty when none.
  static QString GetCurrentIssue(int lotteryId = 0, const QDateTime &aDate = QDateTime());
  // The greatest key below Issue; empty when none.
  static QString GetPrevIssue(const QString &issue, int lotteryId = 0);
  // Draw texts of the drawn issues (trimmed Result of 6 characters or more) below
  // BeforeIssue when given, oldest first, CR LF joined. Raises EDatabaseError.
  static QString GetHistoryResults(int lotteryId, const QString &beforeIssue, bool withBlue);
  // Result of the latest issue by EndTime whose trimmed Result has 7 characters or more.
  static QString GetLastResult(int lotteryId = 0);
  // Draw texts with FromIssue <= key <= ToIssue (a bound left empty is open), oldest
  // first, CR LF joined, values as stored. Raises EDatabaseError.
  static QString GetResultsInRange(const QString &fromIssue, const QString &toIssue,
                                   int lotteryId = 0, bool withBlue = false);
  // Walks the issues at or below Issue, newest first, skips Offset of them and gives the
  // Result of the next one; empty when fewer exist. The blue is not added here.
  static QString GetResultAt(const QString &issue, int offset, bool withBlue = false,
                             int lotteryId = 0);
  // Fills the record of one issue. Every field is replaced: a missing issue gives the
  // key and empty values; Result2 is read only WithBlue (else empty).
  static void GetIssueInfo(const QString &issue, TLotIssueInfo &info, bool withBlue);

  // Issues with FromIssue <= key <= ToIssue and a Result longer than 2 characters,
  // newest first, Memo left empty. Raises EDatabaseError.
  static void GetIssueArray(int lotteryId, const QString &fromIssue, const QString &toIssue,
                            TArrIssue &issues);
  static QString GetNextIssue(const QString &issue);
  // Result of every issue below Issue, newest first, CR LF joined (undrawn ones as
  // empty lines). Raises EDatabaseError.
  static QString GetResultsBefore(int lotteryId, const QString &issue);
  static QString GetFirstIssue(int lotteryId = 0);
  // All columns of the drawn issues between two keys, running from FromIssue towards
  // ToIssue; the keys travel as parameters.
  static TBoundSql GetIssueRangeSql(const QString &fromIssue, const QString &toIssue);
  static int CountIssuesFrom(const QDateTime &aDate = QDateTime());
  // Latest EndTime; invalid for an empty table.
  static QDateTime GetLastEndTime();
  // True when at most 2 issues are open from today on, or the latest EndTime lies less
  // than 7 days ahead.
  static bool NeedIssueUpdate();

 protected:
  // ADate, or today at midnight for an invalid one, as stored text.
  static QString DateParam(const QDateTime &aDate);
};
