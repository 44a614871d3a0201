#include "core/unt_LotIssue_One.h"

#include "core/unt_TextFunc.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString DrawText(const QSqlQuery &q, int resultCol, int blueCol, bool withBlue) {
  QString text = q.value(resultCol).toString();
  if (withBlue) text += QStringLiteral(" + ") + q.value(blueCol).toString();
  return text;
}

// The issue columns ReadIssueFields reads, in its order.
const QString kIssueCols = QStringLiteral(
    "EndTime, Result, Result2, Bonus1, Bonus2, Bonus3, Sale, Count1, Count2, Count3");

// Fills the fields of kIssueCols from the row, starting at column First.
void ReadIssueFields(const QSqlQuery &q, int first, TLotIssueInfo &info) {
  info.EndTime = TdmAdoBase::SqlToDateTime(q.value(first));
  info.Result = q.value(first + 1).toString();
  info.Result2 = q.value(first + 2).toString();
  info.Bonus1 = q.value(first + 3).toInt();
  info.Bonus2 = q.value(first + 4).toInt();
  info.Bonus3 = q.value(first + 5).toInt();
  info.Sale = q.value(first + 6).toInt();
  info.Count1 = q.value(first + 7).toInt();
  info.Count2 = q.value(first + 8).toInt();
  info.Count3 = q.value(first + 9).toInt();
}

// Draw texts of the rows of SQL (Result, Result2) whose trimmed Result has 6 characters
// or more, in row order, CR LF joined. Raises EDatabaseError.
QString DrawLines(const QString &sql, const QVariantList &params, bool withBlue) {
  QSqlQuery q = TLotIssueBase::Db().Select(sql, params);
  QStringList out;
  while (q.next()) {
    if (TTextFunc::Trim(q.value(0).toString()).size() < 6) continue;
    out << DrawText(q, 0, 1, withBlue);
  }
  return out.join(kCrLf);
}

// The single text value of SQL; empty without an open database.
QString ScalarStr(const QString &sql, const QVariantList &params = {}) {
  TdmLottery *db = TLotIssueBase::DbOrNull();
  if (!db) return {};
  return db->GetScalarStr(sql, QString(), params);
}

}  // namespace

QString TLotIssueOne::DateParam(const QDateTime &aDate) {
  const QDateTime d = aDate.isValid() ? aDate : QDate::currentDate().startOfDay();
  return TdmAdoBase::DateTimeToSql(d);
}

QDateTime TLotIssueOne::GetEndTime(const QString &issue, int) {
  return TdmAdoBase::SqlToDateTime(
      ScalarStr(QStringLiteral("SELECT EndTime FROM FL_Issue WHERE LotIssue = ?"), {issue}));
}

QString TLotIssueOne::GetIssueList(bool allIssues, int) {
  if (allIssues)
    return Db().GetColumnJoined(
        QStringLiteral("SELECT LotIssue FROM FL_Issue ORDER BY LotIssue DESC"), kCrLf, true);
  return Db().GetColumnJoined(QStringLiteral("SELECT LotIssue FROM FL_Issue WHERE "
                                             "datetime(EndTime) >= ? ORDER BY LotIssue DESC"),
                              kCrLf, true, {DateParam({})});
}

QString TLotIssueOne::GetCurrentIssue(int, const QDateTime &aDate) {
  return TTextFunc::Trim(
      ScalarStr(QStringLiteral("SELECT LotIssue FROM FL_Issue WHERE datetime(EndTime) >= ? "
                               "ORDER BY datetime(EndTime), LotIssue LIMIT 1"),
                {DateParam(aDate)}));
}

QString TLotIssueOne::GetPrevIssue(const QString &issue, int) {
  return ScalarStr(QStringLiteral("SELECT MAX(LotIssue) FROM FL_Issue WHERE LotIssue < ?"),
                   {issue});
}

QString TLotIssueOne::GetHistoryResults(int, const QString &beforeIssue, bool withBlue) {
  QString sql = QStringLiteral("SELECT Result, Result2 FROM FL_Issue");
  QVariantList params;
  if (!beforeIssue.isEmpty()) {
    sql += QStringLiteral(" WHERE LotIssue < ?");
    params << beforeIssue;
  }
  sql += QStringLiteral(" ORDER BY LotIssue");
  return DrawLines(sql, params, withBlue);
}

QString TLotIssueOne::GetLastResult(int) {
  TdmLottery *db = DbOrNull();
  if (!db) return {};
  try {
    QSqlQuery q = db->Select(QStringLiteral(
        "SELECT Result FROM FL_Issue ORDER BY datetime(EndTime) DESC, LotIssue DESC"));
    while (q.next()) {
      const QString r = q.value(0).toString();
      if (TTextFunc::Trim(r).size() >= 7) return r;
    }
  } catch (const EDatabaseError &) {
  }
  return {};
}

QString TLotIssueOne::GetResultsInRange(const QString &fromIssue, const QString &toIssue, int,
                                        bool withBlue) {
  QString sql = QStringLiteral("SELECT Result, Result2 FROM FL_Issue WHERE 1 = 1");
  QVariantList params;
  if (!fromIssue.isEmpty()) {
    sql += QStringLiteral(" AND LotIssue >= ?");
    params << fromIssue;
  }
  if (!toIssue.isEmpty()) {
    sql += QStringLiteral(" AND LotIssue <= ?");
    params << toIssue;
  }
  sql += QStringLiteral(" ORDER BY LotIssue");
  return DrawLines(sql, params, withBlue);
}

QString TLotIssueOne::GetResultAt(const QString &issue, int offset, bool, int) {
  return ScalarStr(QStringLiteral("SELECT Result FROM FL_Issue WHERE LotIssue <= ? "
                                  "ORDER BY LotIssue DESC LIMIT 1 OFFSET ?"),
                   {issue, qMax(offset, 0)});
}

void TLotIssueOne::GetIssueInfo(const QString &issue, TLotIssueInfo &info, bool withBlue) {
  info = TLotIssueInfo();
  info.LotIssue = issue;
  TdmLottery *db = DbOrNull();
  if (!db) return;
  try {
    QSqlQuery q = db->Select(QStringLiteral("SELECT ") + kIssueCols +
                                 QStringLiteral(", Memo FROM FL_Issue WHERE LotIssue = ?"),
                             {issue});
    if (!q.next()) return;
    ReadIssueFields(q, 0, info);
    if (!withBlue) info.Result2 = QString();
    info.Memo = q.value(10).toString();
  } catch (const EDatabaseError &) {
  }
}

void TLotIssueOne::GetIssueArray(int, const QString &fromIssue, const QString &toIssue,
                                 TArrIssue &issues) {
  issues.clear();
  QSqlQuery q = Db().Select(
      QStringLiteral("SELECT LotIssue, ") + kIssueCols +
          QStringLiteral(" FROM FL_Issue WHERE LotIssue >= ? AND LotIssue <= ? "
                         "ORDER BY LotIssue DESC"),
      {fromIssue, toIssue});
  while (q.next()) {
    if (q.value(2).toString().size() <= 2) continue;
    TLotIssueInfo info;
    info.LotIssue = q.value(0).toString();
    ReadIssueFields(q, 1, info);
    issues.push_back(std::move(info));
  }
}

QString TLotIssueOne::GetNextIssue(const QString &issue) {
  return ScalarStr(QStringLiteral("SELECT MIN(LotIssue) FROM FL_Issue WHERE LotIssue > ?"),
                   {issue});
}

QString TLotIssueOne::GetResultsBefore(int, const QString &issue) {
  QSqlQuery q = Db().Select(
      QStringLiteral("SELECT Result FROM FL_Issue WHERE LotIssue < ? ORDER BY LotIssue DESC"),
      {issue});
  QStringList out;
  while (q.next()) out << q.value(0).toString();
  return out.join(kCrLf);
}

QString TLotIssueOne::GetFirstIssue(int) {
  return ScalarStr(QStringLiteral("SELECT MIN(LotIssue) FROM FL_Issue"));
}

TBoundSql TLotIssueOne::GetIssueRangeSql(const QString &fromIssue, const QString &toIssue) {
  const QString base = QStringLiteral(
      "SELECT * FROM FL_Issue WHERE Result IS NOT NULL AND Result <> '' "
      "AND LotIssue >= ? AND LotIssue <= ? ORDER BY LotIssue");
  if (fromIssue < toIssue) return {base, {fromIssue, toIssue}};
  return {base + QStringLiteral(" DESC"), {toIssue, fromIssue}};
}

int TLotIssueOne::CountIssuesFrom(const QDateTime &aDate) {
  TdmLottery *db = DbOrNull();
  if (!db) return 0;
  return db->GetScalarInt(
      QStringLiteral("SELECT COUNT(*) FROM FL_Issue WHERE datetime(EndTime) >= ?"), 0,
      {DateParam(aDate)});
}

QDateTime TLotIssueOne::GetLastEndTime() {
  return TdmAdoBase::SqlToDateTime(
      ScalarStr(QStringLiteral("SELECT MAX(datetime(EndTime)) FROM FL_Issue")));
}

bool TLotIssueOne::NeedIssueUpdate() {
  if (CountIssuesFrom() <= 2) return true;
  const QDateTime last = GetLastEndTime();
  return !last.isValid() || last < QDateTime::currentDateTime().addDays(7);
}
