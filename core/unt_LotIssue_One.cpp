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

}  // namespace

QString TLotIssueOne::DateParam(const QDateTime &aDate) {
  const QDateTime d = aDate.isValid() ? aDate : QDate::currentDate().startOfDay();
  return TdmAdoBase::DateTimeToSql(d);
}

QDateTime TLotIssueOne::GetEndTime(const QString &issue, int) {
  TdmLottery *db = DbOrNull();
  if (!db) return {};
  return TdmAdoBase::SqlToDateTime(db->GetScalarStr(
      QStringLiteral("SELECT EndTime FROM FL_Issue WHERE LotIssue = ?"), QString(), {issue}));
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
  TdmLottery *db = DbOrNull();
  if (!db) return {};
  return TTextFunc::Trim(
      db->GetScalarStr(QStringLiteral("SELECT LotIssue FROM FL_Issue WHERE datetime(EndTime) >= ? "
                                      "ORDER BY datetime(EndTime), LotIssue LIMIT 1"),
                       QString(), {DateParam(aDate)}));
}

QString TLotIssueOne::GetPrevIssue(const QString &issue, int) {
  TdmLottery *db = DbOrNull();
  if (!db) return {};
  return db->GetScalarStr(QStringLiteral("SELECT MAX(LotIssue) FROM FL_Issue WHERE LotIssue < ?"),
                          QString(), {issue});
}

QString TLotIssueOne::GetHistoryResults(int, const QString &beforeIssue, bool withBlue) {
  QString sql = QStringLiteral("SELECT Result, Result2 FROM FL_Issue");
  QVariantList params;
  if (!beforeIssue.isEmpty()) {
    sql += QStringLiteral(" WHERE LotIssue < ?");
    params << beforeIssue;
  }
  sql += QStringLiteral(" ORDER BY LotIssue");
  QSqlQuery q = Db().Select(sql, params);
  QStringList out;
  while (q.next()) {
    if (TTextFunc::Trim(q.value(0).toString()).size() < 6) continue;
    out << DrawText(q, 0, 1, withBlue);
  }
  return out.join(kCrLf);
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
  QSqlQuery q = Db().Select(sql, params);
  QStringList out;
  while (q.next()) {
    if (TTextFunc::Trim(q.value(0).toString()).size() < 6) continue;
    out << DrawText(q, 0, 1, withBlue);
  }
  return out.join(kCrLf);
}

QString TLotIssueOne::GetResultAt(const QString &issue, int offset, bool, int) {
  TdmLottery *db = DbOrNull();
  if (!db) return {};
  return db->GetScalarStr(QStringLiteral("SELECT Result FROM FL_Issue WHERE LotIssue <= ? "
                                         "ORDER BY LotIssue DESC LIMIT 1 OFFSET ?"),
                          QString(), {issue, qMax(offset, 0)});
}

void TLotIssueOne::GetIssueInfo(const QString &issue, TLotIssueInfo &info, bool withBlue) {
  info = TLotIssueInfo();
  info.LotIssue = issue;
  TdmLottery *db = DbOrNull();
  if (!db) return;
  try {
    QSqlQuery q = db->Select(
        QStringLiteral("SELECT EndTime, Result, Result2, Bonus1, Bonus2, Bonus3, Sale, Count1, "
                       "Count2, Count3, Memo FROM FL_Issue WHERE LotIssue = ?"),
        {issue});
    if (!q.next()) return;
    info.EndTime = TdmAdoBase::SqlToDateTime(q.value(0));
    info.Result = q.value(1).toString();
    if (withBlue) info.Result2 = q.value(2).toString();
    info.Bonus1 = q.value(3).toInt();
    info.Bonus2 = q.value(4).toInt();
    info.Bonus3 = q.value(5).toInt();
    info.Sale = q.value(6).toInt();
    info.Count1 = q.value(7).toInt();
    info.Count2 = q.value(8).toInt();
    info.Count3 = q.value(9).toInt();
    info.Memo = q.value(10).toString();
  } catch (const EDatabaseError &) {
  }
}

void TLotIssueOne::GetIssueArray(int, const QString &fromIssue, const QString &toIssue,
                                 TArrIssue &issues) {
  issues.clear();
  QSqlQuery q = Db().Select(
      QStringLiteral("SELECT LotIssue, EndTime, Result, Result2, Sale, Bonus1, Bonus2, Bonus3, "
                     "Count1, Count2, Count3 FROM FL_Issue WHERE LotIssue >= ? AND LotIssue <= ? "
                     "ORDER BY LotIssue DESC"),
      {fromIssue, toIssue});
  while (q.next()) {
    const QString result = q.value(2).toString();
    if (result.size() <= 2) continue;
    TLotIssueInfo info;
    info.LotIssue = q.value(0).toString();
    info.EndTime = TdmAdoBase::SqlToDateTime(q.value(1));
    info.Result = result;
    info.Result2 = q.value(3).toString();
    info.Sale = q.value(4).toInt();
    info.Bonus1 = q.value(5).toInt();
    info.Bonus2 = q.value(6).toInt();
    info.Bonus3 = q.value(7).toInt();
    info.Count1 = q.value(8).toInt();
    info.Count2 = q.value(9).toInt();
    info.Count3 = q.value(10).toInt();
    issues.push_back(std::move(info));
  }
}

QString TLotIssueOne::GetNextIssue(const QString &issue) {
  TdmLottery *db = DbOrNull();
  if (!db) return {};
  return db->GetScalarStr(QStringLiteral("SELECT MIN(LotIssue) FROM FL_Issue WHERE LotIssue > ?"),
                          QString(), {issue});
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
  TdmLottery *db = DbOrNull();
  if (!db) return {};
  return db->GetScalarStr(QStringLiteral("SELECT MIN(LotIssue) FROM FL_Issue"), QString());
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
  TdmLottery *db = DbOrNull();
  if (!db) return {};
  return TdmAdoBase::SqlToDateTime(
      db->GetScalarStr(QStringLiteral("SELECT MAX(datetime(EndTime)) FROM FL_Issue"), QString()));
}

bool TLotIssueOne::NeedIssueUpdate() {
  if (CountIssuesFrom() <= 2) return true;
  const QDateTime last = GetLastEndTime();
  return !last.isValid() || last < QDateTime::currentDateTime().addDays(7);
}
