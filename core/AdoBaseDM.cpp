#include "core/AdoBaseDM.h"

#include "core/unt_TextFunc.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> g_moduleCount{0};

QString ErrorText(const QSqlError &e) {
  QString s = e.text();
  return s.isEmpty() ? QStringLiteral("未知数据库错误") : s;
}

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

sqlite3 *SqliteHandle(const QSqlDatabase &db) {
  if (!db.isValid() || !db.driver()) return nullptr;
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3 *const *>(v.constData());
}

int AuthorizerCallback(void *userData, int action, const char *a1, const char *a2,
                       const char *dbName, const char *trigger) {
  auto *auth = static_cast<TSqlAuthorizer *>(userData);
  try {
    return auth->Allow(action, a1, a2, dbName, trigger) ? SQLITE_OK : SQLITE_DENY;
  } catch (...) {
    return SQLITE_DENY;  // nothing may unwind through SQLite
  }
}

// Installs an authorizer on the connection for the life of the object.
class AuthorizerScope {
 public:
  AuthorizerScope(sqlite3 *handle, TSqlAuthorizer *auth) : m_handle(handle) {
    if (m_handle && auth) sqlite3_set_authorizer(m_handle, AuthorizerCallback, auth);
  }
  ~AuthorizerScope() {
    if (m_handle) sqlite3_set_authorizer(m_handle, nullptr, nullptr);
  }
  AuthorizerScope(const AuthorizerScope &) = delete;
  AuthorizerScope &operator=(const AuthorizerScope &) = delete;

 private:
  sqlite3 *m_handle;
};

const char *const kScriptFunctions[] = {
    "abs",   "coalesce", "ifnull",   "nullif",    "length",   "lower", "upper",
    "ltrim", "rtrim",    "trim",     "replace",   "substr",   "instr", "round",
    "date",  "time",     "datetime", "julianday", "strftime", "max",   "min"};

}  // namespace

// ---------------------------------------------------------------------------------------

TDataScriptAuthorizer::TDataScriptAuthorizer(const QStringList &tables) : m_tables(tables) {}

bool TDataScriptAuthorizer::TableAllowed(const char *name) const {
  if (!name) return false;
  const QString t = QString::fromUtf8(name);
  for (const QString &allowed : m_tables)
    if (allowed.compare(t, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool TDataScriptAuthorizer::Allow(int action, const char *arg1, const char *arg2,
                                  const char *dbName, const char *) {
  if (dbName && std::strcmp(dbName, "main") != 0) return false;
  switch (action) {
    case SQLITE_SELECT:
      return true;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_READ:
      return TableAllowed(arg1);
    case SQLITE_FUNCTION:
      if (!arg2) return false;
      for (const char *f : kScriptFunctions)
        if (sqlite3_stricmp(f, arg2) == 0) return true;
      return false;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------

TdmAdoBase::TdmAdoBase() : m_connectionName(QStringLiteral("qel_db_%1").arg(++g_moduleCount)) {}

TdmAdoBase::~TdmAdoBase() { Close(); }

QSqlDatabase TdmAdoBase::Connection() const {
  return QSqlDatabase::database(m_connectionName, false);
}

bool TdmAdoBase::IsOpen() const {
  return QSqlDatabase::contains(m_connectionName) && Connection().isOpen();
}

void TdmAdoBase::Close() {
  if (!QSqlDatabase::contains(m_connectionName)) return;
  {
    QSqlDatabase db = Connection();
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(m_connectionName);
}

bool TdmAdoBase::OpenFile(const QString &fileName) {
  Close();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid()) {
      SetError(QStringLiteral("数据库驱动 QSQLITE 不可用"));
    } else {
      db.setDatabaseName(fileName);
      if (db.open()) return true;
      SetError(ErrorText(db.lastError()));
    }
  }
  Close();
  return false;
}

bool TdmAdoBase::Run(QSqlQuery &query, const QString &sql, const QVariantList &params) {
  if (!IsOpen()) {
    SetError(QStringLiteral("数据库未打开"));
    return false;
  }
  if (!query.prepare(sql)) {
    SetError(ErrorText(query.lastError()));
    return false;
  }
  for (const QVariant &p : params) query.addBindValue(p);
  if (!query.exec()) {
    SetError(ErrorText(query.lastError()));
    return false;
  }
  return true;
}

bool TdmAdoBase::ExecSQL(const QString &sql, const QVariantList &params) {
  if (TTextFunc::Trim(sql).isEmpty()) {
    SetError(QStringLiteral("SQL 语句为空"));
    return false;
  }
  QSqlQuery q(Connection());
  return Run(q, sql, params);
}

int TdmAdoBase::ExecScript(const QStringList &lines, TSqlAuthorizer *authorizer) {
  if (!IsOpen()) {
    SetError(QStringLiteral("数据库未打开"));
    return 0;
  }
  if (!BeginTrans()) return 0;
  int done = 0;
  {
    QSqlDatabase db = Connection();
    AuthorizerScope scope(authorizer ? SqliteHandle(db) : nullptr, authorizer);
    if (authorizer && !SqliteHandle(db)) {
      SetError(QStringLiteral("无法检查脚本：数据库连接不是 SQLite"));
      done = -1;
    }
    for (qsizetype i = 0; done >= 0 && i < lines.size(); ++i) {
      const QString line = TTextFunc::Trim(lines.at(i));
      if (line.isEmpty() || !IsAsciiLetter(line.at(0))) continue;
      QSqlQuery q(db);
      if (!q.exec(line)) {
        SetError(QStringLiteral("脚本第 %1 行执行失败，整个脚本已撤销：%2")
                     .arg(i + 1)
                     .arg(ErrorText(q.lastError())));
        done = -1;
      } else {
        ++done;
      }
    }
  }
  if (done < 0) {
    RollbackTrans();
    return 0;
  }
  if (!CommitTrans()) {
    RollbackTrans();
    return 0;
  }
  return done;
}

int TdmAdoBase::ExecScriptFile(const QString &fileName, TSqlAuthorizer *authorizer) {
  QByteArray bytes;
  if (!QFileInfo(fileName).isFile() || !TTextFunc::ReadFileBytes(fileName, bytes)) {
    SetError(QStringLiteral("无法读取脚本文件 %1").arg(fileName));
    return 0;
  }
  return ExecScript(TTextFunc::SplitLines(TTextFunc::FromAnsi(bytes)), authorizer);
}

bool TdmAdoBase::ScalarQuery(const QString &sql, const QVariantList &params, QVariant &value) {
  QSqlQuery q(Connection());
  q.setForwardOnly(true);
  if (!Run(q, sql, params)) return false;
  if (!q.next()) {
    if (q.lastError().isValid()) SetError(ErrorText(q.lastError()));
    return false;
  }
  value = q.value(0);
  return true;
}

void TdmAdoBase::GetScalarVariant(const QString &sql, const QVariantList &params, QVariant &value) {
  if (!ScalarQuery(sql, params, value)) value = 0;
}

int TdmAdoBase::GetScalarInt(const QString &sql, int def, const QVariantList &params) {
  QVariant v;
  if (!ScalarQuery(sql, params, v) || v.isNull()) return def;
  bool ok = false;
  const int r = v.toInt(&ok);
  return ok ? r : def;
}

QString TdmAdoBase::GetScalarStr(const QString &sql, const QString &def,
                                 const QVariantList &params) {
  QVariant v;
  if (!ScalarQuery(sql, params, v) || v.isNull()) return def;
  return v.toString();
}

double TdmAdoBase::GetScalarFloat(const QString &sql, double def, const QVariantList &params) {
  QVariant v;
  if (!ScalarQuery(sql, params, v) || v.isNull()) return def;
  bool ok = false;
  const double r = v.toDouble(&ok);
  return ok ? r : def;
}

QSqlQuery TdmAdoBase::Select(const QString &sql, const QVariantList &params) {
  QSqlQuery q(Connection());
  q.setForwardOnly(true);
  if (!Run(q, sql, params)) throw EDatabaseError(m_lastError);
  return q;
}

QString TdmAdoBase::GetColumnJoined(const QString &sql, const QString &separator, bool trimValues,
                                    const QVariantList &params) {
  QSqlQuery q = Select(sql, params);
  QString result;
  while (q.next()) {
    const QString v = trimValues ? TTextFunc::Trim(q.value(0).toString()) : q.value(0).toString();
    if (!result.isEmpty()) result += separator;
    result += v;
  }
  if (q.lastError().isValid()) {
    SetError(ErrorText(q.lastError()));
    throw EDatabaseError(m_lastError);
  }
  return result;
}

const QStringList &TdmAdoBase::KnownTables() {
  static const QStringList tables = {QStringLiteral("FL_Issue"),
                                     QStringLiteral("FL_KJStat"),
                                     QStringLiteral("FL_MediaCommend"),
                                     QStringLiteral("FL_Player"),
                                     QStringLiteral("FT_MatchInfo"),
                                     QStringLiteral("Sys_FltModel"),
                                     QStringLiteral("tmp_ShotQueryResult"),
                                     QStringLiteral("LotteryIssue"),
                                     QStringLiteral("_KjResult")};
  return tables;
}

bool TdmAdoBase::IsKnownTable(const QString &tableName) {
  return KnownTables().contains(tableName);
}

bool TdmAdoBase::DeleteTable(const QString &tableName) {
  if (!IsKnownTable(tableName)) {
    SetError(QStringLiteral("未知的数据表：%1").arg(tableName));
    return false;
  }
  // The name comes from the fixed list above, never from outside.
  return ExecSQL(QStringLiteral("DELETE FROM \"%1\"").arg(tableName));
}

bool TdmAdoBase::BeginTrans() {
  QSqlDatabase db = Connection();
  if (!db.isOpen() || !db.transaction()) {
    SetError(db.isOpen() ? ErrorText(db.lastError()) : QStringLiteral("数据库未打开"));
    return false;
  }
  return true;
}

bool TdmAdoBase::CommitTrans() {
  QSqlDatabase db = Connection();
  if (!db.commit()) {
    SetError(ErrorText(db.lastError()));
    return false;
  }
  return true;
}

void TdmAdoBase::RollbackTrans() { Connection().rollback(); }

QString TdmAdoBase::DateTimeToSql(const QDateTime &value) {
  if (!value.isValid()) return {};
  return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime TdmAdoBase::SqlToDateTime(const QVariant &value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
  if (value.typeId() == QMetaType::QDate) return value.toDate().startOfDay();
  const QString s = TTextFunc::Trim(value.toString());
  if (s.isEmpty()) return {};
  static const QString formats[] = {
      QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd H:mm:ss"),
      QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd H:mm"),
      QStringLiteral("yyyy-MM-dd")};
  for (const QString &f : formats) {
    const QDateTime d = QDateTime::fromString(s, f);
    if (d.isValid()) return d;
  }
  QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
  if (!d.isValid()) d = QDateTime::fromString(s, Qt::ISODate);
  return d;
}
