#include "db/PgConnection.h"
#include "db/Values.h"
#include <QDeadlineTimer>
#include <QThread>
#include <QTimeZone>
#include <libpq-fe.h>
#include <cstdio>

namespace db {

struct PgConnection::Private {};

namespace {

constexpr Oid ByteaOid = 17;
// The key of the account set's use lock, and how long an opening waits for an exclusive holder.
constexpr const char* PgUseKey = "7035214931";
constexpr int PgUseWaitMs = 2000;

bool lockCall(PGconn* conn, const char* function) {
  const QByteArray sql = QByteArray("SELECT ") + function + "(" + PgUseKey + ")";
  PGresult* r = PQexec(conn, sql.constData());
  const bool yes = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && PQgetvalue(r, 0, 0)[0] == 't';
  PQclear(r);
  return yes;
}

void dropNotice(void*, const char*) {}

// Frees a result however the call ends.
struct ResultGuard {
  PGresult* r;
  ~ResultGuard() { PQclear(r); }
};

ColKind kindOfOid(Oid oid, int fmod, int* size) {
  *size = 0;
  switch (oid) {
    case 16: return ColKind::Boolean;
    case 20: case 23: case 26: return ColKind::Long;
    case 21: return ColKind::Integer;
    case 700: case 701: return ColKind::Double;
    case 1700:
      // Declared NUMERIC(p,s) with s <= 4 holds amounts; a bare numeric (sum, avg) is a number.
      if (fmod >= 4 && ((fmod - 4) & 0xffff) <= 4) return ColKind::Currency;
      return ColKind::Double;
    case 1043: case 1042:
      if (fmod >= 4) *size = fmod - 4;
      return ColKind::Text;
    case 25: return ColKind::Memo;
    case 1082: case 1114: case 1184: return ColKind::Date;
    case ByteaOid: return ColKind::Blob;
    default: return ColKind::Memo;
  }
}

vb::Variant cellValue(const char* p, int len, ColKind kind) {
  switch (kind) {
    case ColKind::Byte:
    case ColKind::Integer:
    case ColKind::Long:
    case ColKind::AutoNumber: {
      bool ok = false;
      const qlonglong n = QByteArray::fromRawData(p, len).toLongLong(&ok);
      if (ok) return static_cast<long long>(n);
      break;
    }
    case ColKind::Double: {
      bool ok = false;
      const double d = QByteArray::fromRawData(p, len).toDouble(&ok);
      if (ok) return d;
      break;
    }
    default:
      break;
  }
  const QString s = QString::fromUtf8(p, len);
  if (kind == ColKind::Text || kind == ColKind::Memo) return s;
  return values::fromText(s, kind);
}

// Opens and prepares one session with the login's keywords; null with the reason when
// the server does not take it.
PGconn* openSession(const std::vector<QByteArray>& keys, const std::vector<QByteArray>& vals, QString* why,
                    bool* busy = nullptr, bool* denied = nullptr) {
  std::vector<const char*> k, v;
  for (size_t i = 0; i < keys.size(); ++i) {
    k.push_back(keys[i].constData());
    v.push_back(vals[i].constData());
  }
  k.push_back(nullptr);
  v.push_back(nullptr);
  PGconn* conn = PQconnectdbParams(k.data(), v.data(), 0);
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    *why = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("out of memory");
    // The server asked for a password that was not given, or turned the one given down.
    if (denied && conn)
      *denied = PQconnectionNeedsPassword(conn) || why->contains(QLatin1String("authentication failed")) ||
                why->contains(QLatin1String("no pg_hba.conf entry"));
    if (conn) PQfinish(conn);
    return nullptr;
  }
  PQsetNoticeProcessor(conn, dropNotice, nullptr);
  // The session's clock is this workstation's, as SQLite's 'localtime' is, so that
  // Dialect::now() and today() agree on both engines. A zone the server does not know
  // leaves the server's own.
  const QByteArray zone = QTimeZone::systemTimeZoneId();
  if (!zone.isEmpty()) {
    const char* zoneValue[] = {zone.constData()};
    PQclear(PQexecParams(conn, "SELECT set_config('TimeZone', $1, false)", 1, nullptr, zoneValue, nullptr, nullptr, 0));
  }
  QDeadlineTimer wait(PgUseWaitMs);
  while (!lockCall(conn, "pg_try_advisory_lock_shared")) {
    if (wait.hasExpired()) {
      PQfinish(conn);
      *why = QStringLiteral("the account set is in exclusive use");
      if (busy) *busy = true;
      return nullptr;
    }
    QThread::msleep(50);
  }
  return conn;
}

}  // namespace

PgConnection::PgConnection(Private) : Connection(Engine::PostgreSQL) {}

PgConnection::~PgConnection() { close(); }

void PgConnection::close() {
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
  cut_ = false;
  prepared_.clear();
  tables_.clear();
  keyCols_.clear();
}

std::shared_ptr<PgConnection> PgConnection::connect(const PgLogin& login) {
  // "host:port" or "/socket/folder:port": a socket folder takes a port as a host does.
  QString host = login.host.trimmed(), port;
  const int colon = host.lastIndexOf(u':');
  bool numeric = false;
  if (colon > 0) host.mid(colon + 1).toInt(&numeric);
  if (numeric) {
    port = host.mid(colon + 1);
    host = host.left(colon);
  }
  std::vector<QByteArray> keys, vals;
  auto add = [&](const char* k, const QString& v) {
    if (v.isEmpty()) return;
    keys.emplace_back(k);
    vals.push_back(v.toUtf8());
  };
  add("service", login.service);
  add("host", host);
  add("port", port);
  add("user", login.user);
  add("password", login.password);
  add("dbname", login.database);
  // A clerk waits seconds, not minutes, for a server that is gone: the connection
  // attempt and a dead link (no answer to keepalives, unacknowledged data) give up soon.
  add("connect_timeout", QStringLiteral("5"));
  add("keepalives", QStringLiteral("1"));
  add("keepalives_idle", QStringLiteral("10"));
  add("keepalives_interval", QStringLiteral("3"));
  add("keepalives_count", QStringLiteral("3"));
  add("tcp_user_timeout", QStringLiteral("15000"));
  add("client_encoding", QStringLiteral("UTF8"));
  add("application_name", QStringLiteral("zk"));
  // Pictures are read as hex text, whatever the server or database is set to.
  add("options", QStringLiteral("-c datestyle=ISO,YMD -c bytea_output=hex"));

  auto c = std::make_shared<PgConnection>(Private{});
  c->keys_ = std::move(keys);
  c->values_ = std::move(vals);
  c->database_ = login.database;
  QString why;
  bool busy = false, denied = false;
  c->conn_ = openSession(c->keys_, c->values_, &why, &busy, &denied);
  if (!c->conn_) {
    // A server that answered refused the login or the database; one that did not (or is
    // starting or stopping) cannot be reached.
    const bool answered = why.contains(QLatin1String("FATAL:")) && !why.contains(QLatin1String("database system is"));
    const ErrorKind kind = busy     ? ErrorKind::Busy
                           : denied ? ErrorKind::Denied
                           : answered ? ErrorKind::Failed
                                      : ErrorKind::Lost;
    throw Error(kind, QStringLiteral("connect to database %1: %2").arg(login.database, why));
  }
  return c;
}

bool PgConnection::lost() const { return conn_ && PQstatus(conn_) == CONNECTION_BAD; }

bool PgConnection::reconnect(QString* why) {
  PGconn* fresh = openSession(keys_, values_, why);
  if (!fresh) {
    std::fprintf(stderr, "db: database %s cannot be reached again: %s\n", qPrintable(database_), qPrintable(*why));
    return false;
  }
  if (conn_) PQfinish(conn_);
  conn_ = fresh;
  // Statements kept on the old session are gone with it.
  prepared_.clear();
  tables_.clear();
  keyCols_.clear();
  std::fprintf(stderr, "db: connection to database %s opened again\n", qPrintable(database_));
  return true;
}

void PgConnection::ready(const QString& sql) {
  if (!conn_) throw Error(ErrorKind::Lost, shown(sql) + QStringLiteral(": the connection is not open"));
  if (cut_ && transactionLevel() == 0) cut_ = false;
  if (!cut_ && lost()) {
    // Nothing of this statement reached the dead session; a fresh one takes it, unless
    // a transaction was open on the old one.
    if (transactionLevel() > 0) cut_ = true;
    QString why;
    if (!reconnect(&why)) throw Error(ErrorKind::Lost, shown(sql) + QStringLiteral(": ") + why);
  }
  if (cut_)
    throw Error(ErrorKind::Lost,
                shown(sql) + QStringLiteral(": the transaction was cut off when the connection to the server was lost"));
}

namespace {

// Statements that change no data: after a lost session they may run once more.
bool changesNothing(const QString& sql) {
  const QString s = sql.trimmed();
  static const char* const starts[] = {"SELECT", "BEGIN", "SET ", "SHOW "};
  for (const char* w : starts)
    if (s.startsWith(QLatin1String(w), Qt::CaseInsensitive)) return !s.contains(QLatin1String(" INTO "), Qt::CaseInsensitive);
  return false;
}

}  // namespace

bool PgConnection::recover(const QString& sql, PGresult* res, bool* retried, bool unrun) {
  if (!lost()) return false;
  QString engine = res ? QString::fromUtf8(PQresultErrorMessage(res)).trimmed() : QString();
  if (engine.isEmpty()) engine = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
  if (res) PQclear(res);
  const bool inTransaction = transactionLevel() > 0;
  if (inTransaction) cut_ = true;  // the server rolls it back; nothing of it is kept
  std::fprintf(stderr, "db: connection to database %s lost: %s: %s\n", qPrintable(database_), qPrintable(shown(sql)),
               qPrintable(engine));
  QString why;
  const bool again = !*retried && !inTransaction && (unrun || changesNothing(sql));
  if (reconnect(&why) && again) {
    *retried = true;
    return true;
  }
  throw Error(ErrorKind::Lost, shown(sql) + QStringLiteral(": ") + engine);
}

bool PgConnection::tryExclusiveUse() {
  // The session's own shared hold never conflicts with its exclusive request. A session
  // that has just closed lets go on the server a moment later: wait briefly for it.
  QDeadlineTimer wait(PgUseWaitMs / 2);
  while (conn_ && !lockCall(conn_, "pg_try_advisory_lock")) {
    if (wait.hasExpired()) return false;
    QThread::msleep(50);
  }
  return conn_ != nullptr;
}

void PgConnection::endExclusiveUse() {
  if (conn_) lockCall(conn_, "pg_advisory_unlock");
}

QString PgConnection::translatePlaceholders(const QString& sql, int* count) {
  QString out;
  out.reserve(sql.size() + 16);
  int n = 0;
  enum { Plain, Single, Double, Line, Block } state = Plain;
  for (int i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
    switch (state) {
      case Plain:
        if (c == u'?') { out += u'$' + QString::number(++n); continue; }
        if (c == u'\'') state = Single;
        else if (c == u'"') state = Double;
        else if (c == u'-' && next == u'-') state = Line;
        else if (c == u'/' && next == u'*') {
          // Both characters open it: in "/*/" the slash after the star does not close it.
          out += c;
          out += next;
          ++i;
          state = Block;
          continue;
        }
        break;
      case Single: if (c == u'\'') state = Plain; break;
      case Double: if (c == u'"') state = Plain; break;
      case Line: if (c == u'\n') state = Plain; break;
      case Block:
        if (c == u'*' && next == u'/') { out += c; out += next; ++i; state = Plain; continue; }
        break;
    }
    out += c;
  }
  *count = n;
  return out;
}

bool PgConnection::inTransactionBlock() const {
  if (!conn_) return false;
  const auto s = PQtransactionStatus(conn_);
  return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void PgConnection::fail(const QString& sql, PGresult* res) const {
  QString msg = res ? QString::fromUtf8(PQresultErrorMessage(res)).trimmed() : QString();
  if (msg.isEmpty() && conn_) msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
  const QByteArray state = res ? QByteArray(PQresultErrorField(res, PG_DIAG_SQLSTATE)) : QByteArray();
  if (res) PQclear(res);
  // By the class of the SQL state: 08 connection, 57P0 server shut down, 23 a key or
  // check refused, 22 a value that does not fit, 40 and 55P03 another session in the way.
  ErrorKind kind = ErrorKind::Failed;
  if (state.startsWith("08") || state.startsWith("57P0")) kind = ErrorKind::Lost;
  else if (state.startsWith("23") || state.startsWith("22")) kind = ErrorKind::Refused;
  else if (state.startsWith("40") || state == "55P03") kind = ErrorKind::Conflict;
  throw Error(kind, shown(sql) + QStringLiteral(": ") + msg);
}

void PgConnection::forgetSchema(const QString& sql) {
  if (!values::isSchemaChange(sql)) return;
  // Cached plans may no longer match the tables; fresh names avoid any clash.
  if (!prepared_.isEmpty()) PQclear(PQexec(conn_, "DEALLOCATE ALL"));
  prepared_.clear();
  tables_.clear();
  keyCols_.clear();
}

PGresult* PgConnection::run(const QString& sql, const Params& params, bool prepare) {
  ready(sql);
  int expected = 0;
  const QString text = translatePlaceholders(sql, &expected);
  if (expected != int(params.size()))
    throw Error(ErrorKind::Failed,
                shown(sql) + QStringLiteral(": expects %1 parameters, %2 given").arg(expected).arg(params.size()));

  const int n = int(params.size());
  const size_t count = params.size();
  std::vector<QByteArray> hold(count);
  std::vector<const char*> vals(count, nullptr);
  std::vector<int> lengths(count, 0), formats(count, 0);
  std::vector<Oid> types(count, 0);
  QByteArray signature;
  for (int i = 0; i < n; ++i) {
    const Param& p = params[size_t(i)];
    if (p.isBlob()) {
      hold[size_t(i)] = p.bytes();
      // No bytes at all is Null, as Recordset::setBytes writes it.
      if (!p.bytes().isNull()) vals[size_t(i)] = hold[size_t(i)].constData();
      lengths[size_t(i)] = int(hold[size_t(i)].size());
      formats[size_t(i)] = 1;
      types[size_t(i)] = ByteaOid;
      signature += 'b';
    } else {
      bool isNull = false;
      hold[size_t(i)] = values::paramUtf8(p.value(), &isNull);
      if (!isNull) vals[size_t(i)] = hold[size_t(i)].constData();
      signature += 't';
    }
  }

  for (bool retried = false;;) {
    PGresult* res;
    if (n == 0 || !prepare) {
      res = PQexecParams(conn_, text.toUtf8().constData(), n, types.data(), vals.data(), lengths.data(),
                         formats.data(), 0);
    } else {
      const QString key = sql + QChar(0) + QString::fromLatin1(signature);
      QByteArray name = prepared_.value(key);
      if (name.isEmpty()) {
        name = "zk" + QByteArray::number(++nextStatement_);
        PGresult* prep = PQprepare(conn_, name.constData(), text.toUtf8().constData(), n, types.data());
        if (PQresultStatus(prep) != PGRES_COMMAND_OK) {
          if (recover(sql, prep, &retried, true)) continue;  // only prepared: nothing of it ran
          fail(sql, prep);
        }
        PQclear(prep);
        prepared_.insert(key, name);
      }
      res = PQexecPrepared(conn_, name.constData(), n, vals.data(), lengths.data(), formats.data(), 0);
    }
    const auto status = PQresultStatus(res);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return res;
    if (recover(sql, res, &retried)) continue;
    fail(sql, res);
  }
}

int PgConnection::execImpl(const QString& sql, const Params& params) {
  PGresult* res = run(sql, params, true);
  ResultGuard g{res};
  forgetSchema(sql);
  return QByteArray(PQcmdTuples(res)).toInt();
}

void PgConnection::execSimple(const QString& sql) {
  // A transaction cut off with its session has nothing left on the server to undo.
  if (cut_ && (sql.startsWith(QLatin1String("ROLLBACK")) || sql.startsWith(QLatin1String("RELEASE")))) {
    if (transactionLevel() == 0) cut_ = false;
    return;
  }
  ready(sql);
  for (bool retried = false;;) {
    PGresult* res = PQexec(conn_, sql.toUtf8().constData());
    const auto status = PQresultStatus(res);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
      PQclear(res);
      break;
    }
    if (recover(sql, res, &retried)) continue;
    fail(sql, res);
  }
  forgetSchema(sql);
}

void PgConnection::commitTop() {
  const QString commit = QStringLiteral("COMMIT");
  ready(commit);
  PGresult* res = PQexec(conn_, "COMMIT");
  bool retried = true;  // a commit is never sent twice
  if (PQresultStatus(res) != PGRES_COMMAND_OK) {
    recover(commit, res, &retried);
    fail(commit, res);
  }
  // After a failed statement the server answers COMMIT with a rollback.
  const bool rolledBack = qstrcmp(PQcmdStatus(res), "ROLLBACK") == 0;
  PQclear(res);
  if (rolledBack)
    throw Error(ErrorKind::Failed,
                QStringLiteral("COMMIT: the transaction was rolled back because a statement in it failed"));
}

const PgConnection::TableInfo& PgConnection::tableInfo(unsigned oid) {
  if (auto it = tables_.constFind(oid); it != tables_.constEnd()) return *it;
  TableInfo info;
  const QByteArray id = QByteArray::number(oid);
  const char* values[] = {id.constData()};
  PGresult* res = PQexecParams(conn_,
      "SELECT c.relname, a.attnum, a.attname, t.typname FROM pg_class c "
      "JOIN pg_attribute a ON a.attrelid = c.oid JOIN pg_type t ON t.oid = a.atttypid "
      "WHERE c.oid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped",
      1, nullptr, values, nullptr, nullptr, 0);
  ResultGuard g{res};
  // Not kept when the lookup failed: the next query asks again.
  if (PQresultStatus(res) != PGRES_TUPLES_OK) {
    static const TableInfo none;
    return none;
  }
  {
    for (int r = 0; r < PQntuples(res); ++r) {
      info.name = QString::fromUtf8(PQgetvalue(res, r, 0));
      const int num = QByteArray(PQgetvalue(res, r, 1)).toInt();
      info.columns.insert(num, QString::fromUtf8(PQgetvalue(res, r, 2)));
      info.types.insert(num, QString::fromUtf8(PQgetvalue(res, r, 3)));
    }
  }
  return *tables_.insert(oid, info);
}

ResultSet PgConnection::queryImpl(const QString& sql, const Params& params) {
  // Never a kept statement: its rows' shape is fixed when prepared, and a column added
  // later by another workstation would make every later run fail.
  PGresult* res = run(sql, params, false);
  ResultGuard g{res};
  ResultSet rs;
  const int n = PQnfields(res);
  rs.fields.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    Field& f = rs.fields[size_t(i)];
    f.name = QString::fromUtf8(PQfname(res, i));
    f.type = kindOfOid(PQftype(res, i), PQfmod(res, i), &f.definedSize);
    f.declared = true;
    const Oid table = PQftable(res, i);
    const int col = PQftablecol(res, i);
    if (table != InvalidOid && col > 0) {
      if (!tableInfo(table).columns.contains(col)) tables_.remove(table);  // a column added since
      const TableInfo& info = tableInfo(table);
      f.baseTable = info.name;
      f.baseColumn = info.columns.value(col);
      // The domains that mark dates and booleans arrive as their base types.
      const QString type = info.types.value(col);
      if (type == u"datetext") f.type = ColKind::Date;
      else if (type == u"boolint") f.type = ColKind::Boolean;
    }
  }
  const int rows = PQntuples(res);
  rs.cells.reserve(size_t(rows) * size_t(n));
  std::vector<values::DateCache> dates(rs.fields.size());
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < n; ++i) {
      if (PQgetisnull(res, r, i)) {
        rs.cells.push_back(vb::Variant::null());
        continue;
      }
      const char* p = PQgetvalue(res, r, i);
      const int len = PQgetlength(res, r, i);
      const ColKind kind = rs.fields[size_t(i)].type;
      if (kind == ColKind::Blob) {
        // bytea arrives as hex text: "\x" and two digits a byte.
        rs.blobs.emplace(rs.cells.size(), QByteArray::fromHex(QByteArray::fromRawData(p + 2, len - 2)));
        rs.cells.emplace_back();
      } else if (kind == ColKind::Date) {
        rs.cells.push_back(dates[size_t(i)].get(p, len));
      } else {
        rs.cells.push_back(cellValue(p, len, kind));
      }
    }
  }
  return rs;
}

QStringList PgConnection::keyColumns(const QString& table) {
  checkName(table);
  const QString key = table.toLower();
  if (auto it = keyCols_.constFind(key); it != keyCols_.constEnd()) return *it;
  const QString what = QStringLiteral("keyColumns");
  ready(what);
  const QByteArray name = key.toUtf8();
  const char* values[] = {name.constData()};
  PGresult* res = nullptr;
  for (bool retried = false;;) {
    res = PQexecParams(conn_,
        "SELECT i.indrelid, array_to_string(i.indkey, ' ') FROM pg_index i "
        "WHERE i.indrelid = to_regclass($1) AND i.indisunique AND i.indpred IS NULL "
        "AND i.indexprs IS NULL ORDER BY i.indisprimary DESC, i.indexrelid",
        1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(res) == PGRES_TUPLES_OK) break;
    if (recover(QStringLiteral("SELECT key columns"), res, &retried)) continue;
    fail(what, res);
  }
  QStringList cols;
  if (PQntuples(res) > 0) {
    const unsigned oid = QByteArray(PQgetvalue(res, 0, 0)).toUInt();
    const QList<QByteArray> nums = QByteArray(PQgetvalue(res, 0, 1)).split(' ');
    PQclear(res);
    const TableInfo& info = tableInfo(oid);
    for (const QByteArray& num : nums) cols << info.columns.value(num.toInt());
  } else {
    PQclear(res);
  }
  keyCols_.insert(key, cols);
  return cols;
}

}  // namespace db
