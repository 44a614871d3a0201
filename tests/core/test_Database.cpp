#include "core/LotAdoDM.h"
#include "core/unt_LotIssue.h"
#include "tests/core/test_DatabaseFixture.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

QStringList Lines(std::initializer_list<const char *> lines) {
  QStringList out;
  for (const char *l : lines) out << QString::fromUtf8(l);
  return out;
}

using DataModule = DbTest;

TEST_F(DataModule, ScriptRunsOnlyLinesThatStartWithALetter) {
  const QStringList script = Lines({
      "",
      "-- a comment",
      "   ",
      "/* another */",
      "2003001 is no statement",
      "  INSERT INTO FL_Issue (LotIssue, Result) VALUES ('2003001', '01 02 03 04 05 06')",
      "insert into FL_Issue (LotIssue, Result) values ('2003002', '02 03 04 05 06 07')",
  });
  EXPECT_EQ(db->ExecScript(script), 2);
  EXPECT_EQ(RowCount(QStringLiteral("FL_Issue")), 2);
}

TEST_F(DataModule, FailingStatementRollsTheWholeScriptBack) {
  AddDraw(QStringLiteral("2003001"), QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01"));
  const QStringList script = Lines({
      "INSERT INTO FL_Issue (LotIssue, Result) VALUES ('2003002', '02 03 04 05 06 07')",
      "UPDATE FL_Issue SET Result2 = '09' WHERE LotIssue = '2003001'",
      "INSERT INTO FL_Issue (LotIssue) VALUES ('2003001')",  // duplicate key
      "INSERT INTO FL_Issue (LotIssue, Result) VALUES ('2003003', '03 04 05 06 07 08')",
  });
  EXPECT_EQ(db->ExecScript(script), 0);
  EXPECT_TRUE(db->LastError().contains(QStringLiteral("3"))) << db->LastError().toStdString();
  EXPECT_EQ(RowCount(QStringLiteral("FL_Issue")), 1);
  EXPECT_EQ(db->GetScalarStr(QStringLiteral("SELECT Result2 FROM FL_Issue"), {}),
            QStringLiteral("01"));
  // The connection is usable afterwards, outside any transaction.
  EXPECT_EQ(db->ExecScript(script.mid(0, 2)), 2);
  EXPECT_EQ(RowCount(QStringLiteral("FL_Issue")), 2);
}

TEST_F(DataModule, OneLineIsOneStatementEvenWithoutAnAuthorizer) {
  EXPECT_EQ(db->ExecScript(Lines({"DELETE FROM FL_Issue; DROP TABLE FL_KJStat"})), 0);
  EXPECT_EQ(RowCount(QStringLiteral("FL_KJStat")), 0);
  EXPECT_EQ(db->GetScalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"),
                             -1, {QStringLiteral("FL_KJStat")}),
            1);
}

TEST_F(DataModule, ScriptFileMissingRunsNothing) {
  EXPECT_EQ(db->ExecScriptFile(fileName + QStringLiteral(".nothere.sql")), 0);
  EXPECT_FALSE(db->LastError().isEmpty());
}

struct AuthCase {
  const char *statement;
  bool allowed;
};
void PrintTo(const AuthCase &c, std::ostream *os) { *os << c.statement; }

class ScriptAuthorizer : public DbTest, public testing::WithParamInterface<AuthCase> {};

TEST_P(ScriptAuthorizer, JudgesEachStatementOfADataScript) {
  AddDraw(QStringLiteral("2003001"), QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01"));
  TDataScriptAuthorizer auth({QStringLiteral("FL_Issue"), QStringLiteral("FL_MediaCommend")});
  const QStringList script = {
      QStringLiteral(
          "INSERT INTO FL_Issue (LotIssue, Result) VALUES ('2003002', '02 03 04 05 06 07')"),
      QString::fromUtf8(GetParam().statement)};
  const int ran = db->ExecScript(script, &auth);
  if (GetParam().allowed) {
    EXPECT_EQ(ran, 2) << db->LastError().toStdString();
  } else {
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(db->LastError().isEmpty());
    // Refused: the whole script is undone, the first insert too.
    EXPECT_EQ(db->GetScalarInt(QStringLiteral("SELECT COUNT(*) FROM FL_Issue WHERE LotIssue = ?"),
                               -1, {QStringLiteral("2003002")}),
              0);
  }
  // The schema is untouched whatever the script tried.
  EXPECT_EQ(RowCount(QStringLiteral("Sys_FltModel")), 0);
  EXPECT_GE(db->GetScalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"),
                             -1, {QStringLiteral("FL_KJStat")}),
            1);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ScriptAuthorizer,
    testing::Values(
        AuthCase{"UPDATE FL_Issue SET Result2 = trim(' 05 ') WHERE LotIssue = '2003001'", true},
        AuthCase{"DELETE FROM FL_Issue WHERE LotIssue = '2003001'", true},
        AuthCase{"INSERT INTO FL_MediaCommend (LotIssue, MediaName, Commend) SELECT LotIssue, "
                 "'m', Result FROM FL_Issue WHERE LotIssue = '2003001'",
                 true},
        AuthCase{"DROP TABLE FL_KJStat", false},
        AuthCase{"DELETE FROM FL_Issue WHERE LotIssue = 'x'; DROP TABLE FL_KJStat", false},
        AuthCase{"DELETE FROM FL_KJStat", false},
        AuthCase{"INSERT INTO Sys_FltModel (ModelName) VALUES ('x')", false},
        AuthCase{"UPDATE FL_Issue SET Result = (SELECT ModelText FROM Sys_FltModel)", false},
        AuthCase{"CREATE TABLE evil (a)", false}, AuthCase{"PRAGMA user_version = 7", false},
        AuthCase{"ATTACH DATABASE '/tmp/qel-evil.db' AS evil", false}, AuthCase{"COMMIT", false},
        AuthCase{"SELECT load_extension('/tmp/evil.so')", false},
        AuthCase{"CREATE TRIGGER t AFTER INSERT ON FL_Issue BEGIN DELETE FROM FL_KJStat; END",
                 false}));

TEST_F(DataModule, AuthorizerIsRemovedAfterTheScript) {
  TDataScriptAuthorizer auth({QStringLiteral("FL_Issue")});
  EXPECT_EQ(db->ExecScript(Lines({"DROP TABLE _KjResult"}), &auth), 0);
  EXPECT_TRUE(db->ExecSQL(QStringLiteral("DROP TABLE _KjResult")));
  EXPECT_TRUE(db->ExecSQL(QStringLiteral("CREATE TABLE _KjResult (LotIssue TEXT, Result TEXT)")));
}

TEST_F(DataModule, ScalarQueriesGiveTheDefaultForNoRowNullOrFailure) {
  AddDraw(QStringLiteral("2003001"), QStringLiteral("01 02 03 04 05 06"), QString());
  ASSERT_TRUE(db->ExecSQL(QStringLiteral("UPDATE FL_Issue SET Sale = NULL, Bonus1 = 7")));
  const QString noRow = QStringLiteral("SELECT Bonus1 FROM FL_Issue WHERE LotIssue = 'x'");
  const QString null = QStringLiteral("SELECT Sale FROM FL_Issue");
  const QString fails = QStringLiteral("SELECT x FROM nowhere");
  EXPECT_EQ(db->GetScalarInt(noRow, -5), -5);
  EXPECT_EQ(db->GetScalarInt(null, -5), -5);
  EXPECT_EQ(db->GetScalarInt(fails, -5), -5);
  EXPECT_TRUE(db->LastError().contains(QStringLiteral("nowhere"))) << db->LastError().toStdString();
  EXPECT_EQ(db->GetScalarInt(QStringLiteral("SELECT Bonus1 FROM FL_Issue"), -5), 7);
  EXPECT_EQ(db->GetScalarStr(fails, QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(db->GetScalarFloat(null, 1.5), 1.5);
  EXPECT_EQ(db->GetScalarFloat(QStringLiteral("SELECT 2.25"), 0), 2.25);
  QVariant v = QStringLiteral("old");
  db->GetScalarVariant(noRow, {}, v);
  EXPECT_EQ(v.toInt(), 0);
  EXPECT_FALSE(db->ExecSQL(QStringLiteral("  ")));
  EXPECT_FALSE(db->ExecSQL(fails));
}

TEST_F(DataModule, ColumnJoinedJoinsRowsAndRaisesOnFailure) {
  for (const char *k : {"a", "b", "c"})
    AddDraw(QString::fromUtf8(k) + QStringLiteral(" "), QString(), QString());
  const QString sql = QStringLiteral("SELECT LotIssue FROM FL_Issue ORDER BY LotIssue");
  EXPECT_EQ(db->GetColumnJoined(sql, QStringLiteral(","), true), QStringLiteral("a,b,c"));
  EXPECT_EQ(db->GetColumnJoined(sql, QStringLiteral(","), false), QStringLiteral("a ,b ,c "));
  EXPECT_EQ(db->GetColumnJoined(sql + QStringLiteral(" LIMIT 0"), QStringLiteral(","), true),
            QString());
  EXPECT_THROW(
      db->GetColumnJoined(QStringLiteral("SELECT x FROM nowhere"), QStringLiteral(","), true),
      EDatabaseError);
}

TEST_F(DataModule, DeleteTableTakesOnlyTablesOfTheSchema) {
  AddDraw(QStringLiteral("2003001"), QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01"));
  EXPECT_FALSE(db->DeleteTable(QStringLiteral("FL_Issue; DROP TABLE FL_KJStat")));
  EXPECT_FALSE(db->DeleteTable(QStringLiteral("sqlite_master")));
  EXPECT_EQ(RowCount(QStringLiteral("FL_Issue")), 1);
  EXPECT_TRUE(db->DeleteTable(QStringLiteral("FL_Issue")));
  EXPECT_EQ(RowCount(QStringLiteral("FL_Issue")), 0);
  EXPECT_EQ(RowCount(QStringLiteral("FL_KJStat")), 0);
}

TEST_F(DataModule, IssueKeysWithQuotesAreDataNeverSql) {
  const QString quoted = QStringLiteral("2003001'");
  const QString injection = QStringLiteral("2099999' OR '1'='1");
  AddDraw(QStringLiteral("2003000"), QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01"));
  AddDraw(quoted, QStringLiteral("02 03 04 05 06 07"), QStringLiteral("02"));
  EXPECT_EQ(TLotIssue::GetPrevIssue(quoted), QStringLiteral("2003000"));
  EXPECT_EQ(TLotIssue::GetNextIssue(QStringLiteral("2003000")), quoted);
  TLotIssueInfo info;
  TLotIssue::GetIssueInfo(quoted, info, true);
  EXPECT_EQ(info.Result2, QStringLiteral("02"));
  TLotIssue::GetIssueInfo(injection, info, true);
  EXPECT_TRUE(info.Result.isEmpty());
  EXPECT_TRUE(TLotIssue::GetEndTime(injection).isNull());
  EXPECT_EQ(TLotIssue::GetResultsInRange(injection, QString()), QString());
  EXPECT_TRUE(TLotIssue::GetIssueList(true).contains(quoted));
  // Statistics over such a key work as well.
  TLotIssue::UpdateKJStat(false);
  EXPECT_EQ(RowCount(QStringLiteral("FL_KJStat")), 2);
  TMissArrR r;
  TMissArrB b;
  EXPECT_TRUE(TLotIssue::GetIssueMiss(r, b, QStringLiteral("2003002"), false));
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(RowCount(QStringLiteral("FL_Issue")), 2);
}

TEST_F(DataModule, DatesAreStoredAsPlainDateTimeText) {
  const QDateTime t(QDate(2025, 7, 1), QTime(21, 15));
  AddDraw(QStringLiteral("2025075"), QString(), QString(), t);
  EXPECT_EQ(db->GetScalarStr(QStringLiteral("SELECT EndTime FROM FL_Issue"), {}),
            QStringLiteral("2025-07-01 21:15:00"));
  EXPECT_EQ(TLotIssue::GetEndTime(QStringLiteral("2025075")), t);
  // Forms that downloaded scripts write read back as well.
  ASSERT_TRUE(db->ExecSQL(QStringLiteral("UPDATE FL_Issue SET EndTime = '2025-07-01'")));
  EXPECT_EQ(TLotIssue::GetEndTime(QStringLiteral("2025075")), QDate(2025, 7, 1).startOfDay());
}

TEST_F(DataModule, QueriesWithoutAnOpenDatabase) {
  dmLottery = nullptr;
  EXPECT_EQ(TLotIssue::GetPrevIssue(QStringLiteral("2003002")), QString());
  EXPECT_EQ(TLotIssue::CountIssuesFrom(), 0);
  EXPECT_THROW(TLotIssue::GetIssueList(true), EDatabaseError);
  EXPECT_THROW(TLotIssue::UpdateKJStat(false), EDatabaseError);
}

}  // namespace
