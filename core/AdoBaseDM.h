#pragma once
// The data module: one SQLite connection with statement execution, scripts run in one
// transaction and single-value queries with defaults. Values always travel as bound
// parameters; table names only from the fixed list of the schema.

#include "core/unt_Errors.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// A statement or query that failed where the caller is to hear of it.
class EDatabaseError : public EQelError {
 public:
  using EQelError::EQelError;
};

// A statement text with its positional parameters, for callers that run it themselves.
struct TBoundSql {
  QString Sql;
  QVariantList Params;
};

// Decides, while each statement of a script is compiled, which actions it may take
// (SQLite's authorizer: action code and up to four names, any of which may be null).
class TSqlAuthorizer {
 public:
  virtual ~TSqlAuthorizer() = default;
  virtual bool Allow(int action, const char *arg1, const char *arg2, const char *dbName,
                     const char *trigger) = 0;
};

// What data scripts need: insert, update and delete rows of the listed tables (and read
// them in WHERE clauses and sub-selects), with a few plain scalar functions. Anything
// else (DDL, PRAGMA, ATTACH, transactions, other tables, other functions) is refused.
class TDataScriptAuthorizer : public TSqlAuthorizer {
 public:
  explicit TDataScriptAuthorizer(const QStringList &tables);
  bool Allow(int action, const char *arg1, const char *arg2, const char *dbName,
             const char *trigger) override;

 private:
  bool TableAllowed(const char *name) const;
  QStringList m_tables;
};

class TdmAdoBase {
 public:
  TdmAdoBase();
  virtual ~TdmAdoBase();  // closes the connection
  TdmAdoBase(const TdmAdoBase &) = delete;
  TdmAdoBase &operator=(const TdmAdoBase &) = delete;

  QSqlDatabase Connection() const;
  bool IsOpen() const;
  void Close();
  // The message of the last failed statement or query.
  const QString &LastError() const { return m_lastError; }

  // One statement with positional parameters; false for an empty text or a failure.
  bool ExecSQL(const QString &sql, const QVariantList &params = {});

  // Runs a script in one transaction: each trimmed line that starts with an ASCII letter
  // is one complete statement; other lines (blank, "--", "/", digits) are skipped. The
  // authorizer, when given, judges every statement. A failing or refused statement rolls
  // the whole script back: the result is then 0 and LastError names the line. Otherwise
  // the number of statements run.
  int ExecScript(const QStringList &lines, TSqlAuthorizer *authorizer = nullptr);
  // 0 for a missing or unreadable file.
  int ExecScriptFile(const QString &fileName, TSqlAuthorizer *authorizer = nullptr);

  // First field of the first row; 0 when there is no row or the query fails.
  void GetScalarVariant(const QString &sql, const QVariantList &params, QVariant &value);
  // First field of the first row, or Default when there is no row, it is NULL or the
  // query fails (the message is kept as LastError).
  int GetScalarInt(const QString &sql, int def, const QVariantList &params = {});
  QString GetScalarStr(const QString &sql, const QString &def, const QVariantList &params = {});
  double GetScalarFloat(const QString &sql, double def, const QVariantList &params = {});
  // The first column of all rows as text joined by Separator; raises EDatabaseError.
  QString GetColumnJoined(const QString &sql, const QString &separator, bool trimValues,
                          const QVariantList &params = {});
  // Empties a table of the schema; false (and LastError) for any other name.
  bool DeleteTable(const QString &tableName);

  // A query run with its parameters, positioned before the first row; raises
  // EDatabaseError when it cannot be prepared or run.
  QSqlQuery Select(const QString &sql, const QVariantList &params = {});
  QSqlQuery Select(const TBoundSql &statement) { return Select(statement.Sql, statement.Params); }

  bool BeginTrans();
  bool CommitTrans();
  void RollbackTrans();

  // The tables of the schema, the only names DeleteTable accepts.
  static const QStringList &KnownTables();
  static bool IsKnownTable(const QString &tableName);

  // Date/time values are stored as "yyyy-MM-dd HH:mm:ss" text.
  static QString DateTimeToSql(const QDateTime &value);
  // Reads the stored forms back ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", ISO 8601);
  // an invalid QDateTime for NULL or anything else.
  static QDateTime SqlToDateTime(const QVariant &value);

 protected:
  bool OpenFile(const QString &fileName);
  void SetError(const QString &text) { m_lastError = text; }

  QString m_connectionName;
  QString m_lastError;

 private:
  bool Run(QSqlQuery &query, const QString &sql, const QVariantList &params);
  bool ScalarQuery(const QString &sql, const QVariantList &params, QVariant &value);
};
