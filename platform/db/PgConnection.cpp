#include "db/PgConnection.h"
#include "db/Values.h"
#include <QDeadlineTimer>
#include <QThread>
#include <QTimeZone>
#include <libpq-fe.h>

namespace db {

struct PgConnection::Private {};

namespace {

constexpr Oid ByteaOid = 17;
// The key of the account set's use lock, and how long an opening waits for an exclusive holder.
constexpr const char* UseKey = "7035214931";
constexpr int UseWaitMs = 2000;

bool lockCall(PGconn* conn, const char* function) {
  const QByteArray sql = QByteArray("SELECT ") + function + "(" + UseKey + ")";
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

}  // namespace

PgConnection::PgConnection(Private) : Connection(Engine::PostgreSQL) {}

PgConnection::~PgConnection() { close(); }

void PgConnection::close() {
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
  prepared_.clear();
  tables_.clear();
  keys_.clear();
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
  add("connect_timeout", QStringLiteral("10"));
  add("client_encoding", QStringLiteral("UTF8"));
  add("application_name", QStringLiteral("zk"));
  // Pictures are read as hex text, whatever the server or database is set to.
  add("options", QStringLiteral("-c datestyle=ISO,YMD -c bytea_output=hex"));
  std::vector<const char*> k, v;
  for (size_t i = 0; i < keys.size(); ++i) {
    k.push_back(keys[i].constData());
    v.push_back(vals[i].constData());
  }
  k.push_back(nullptr);
  v.push_back(nullptr);

  auto c = std::make_shared<PgConnection>(Private{});
  c->conn_ = PQconnectdbParams(k.data(), v.data(), 0);
  if (!c->conn_ || PQstatus(c->conn_) != CONNECTION_OK) {
    const QString msg = c->conn_ ? QString::fromUtf8(PQerrorMessage(c->conn_)).trimmed()
                                 : QStringLiteral("out of memory");
    c->close();
    throw Error(QStringLiteral("connect to database %1: %2").arg(login.database, msg));
  }
  PQsetNoticeProcessor(c->conn_, dropNotice, nullptr);
  // The session's clock is this workstation's, as SQLite's 'localtime' is, so that
  // Dialect::now() and today() agree on both engines. A zone the server does not know
  // leaves the server's own.
  const QByteArray zone = QTimeZone::systemTimeZoneId();
  if (!zone.isEmpty()) {
    const char* zoneValue[] = {zone.constData()};
    PQclear(PQexecParams(c->conn_, "SELECT set_config('TimeZone', $1, false)", 1, nullptr, zoneValue, nullptr,
                         nullptr, 0));
  }
  QDeadlineTimer wait(UseWaitMs);
  while (!lockCall(c->conn_, "pg_try_advisory_lock_shared")) {
    if (wait.hasExpired()) {
      c->close();
      throw Error(QStringLiteral("connect to database %1: the account set is in exclusive use").arg(login.database));
    }
    QThread::msleep(50);
  }
  return c;
}

bool PgConnection::tryExclusiveUse() {
  // The session's own shared hold never conflicts with its exclusive request. A session
  // that has just closed lets go on the server a moment later: wait briefly for it.
  QDeadlineTimer wait(UseWaitMs / 2);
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
  if (res) PQclear(res);
  throw Error(shown(sql) + QStringLiteral(": ") + msg);
}

void PgConnection::forgetSchema(const QString& sql) {
  if (!values::isSchemaChange(sql)) return;
  // Cached plans may no longer match the tables; fresh names avoid any clash.
  if (!prepared_.isEmpty()) PQclear(PQexec(conn_, "DEALLOCATE ALL"));
  prepared_.clear();
  tables_.clear();
  keys_.clear();
}

PGresult* PgConnection::run(const QString& sql, const Params& params, bool prepare) {
  if (!conn_) throw Error(shown(sql) + QStringLiteral(": the connection is not open"));
  int expected = 0;
  const QString text = translatePlaceholders(sql, &expected);
  if (expected != int(params.size()))
    throw Error(shown(sql) + QStringLiteral(": expects %1 parameters, %2 given").arg(expected).arg(params.size()));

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
      if (PQresultStatus(prep) != PGRES_COMMAND_OK) fail(sql, prep);
      PQclear(prep);
      prepared_.insert(key, name);
    }
    res = PQexecPrepared(conn_, name.constData(), n, vals.data(), lengths.data(), formats.data(), 0);
  }
  const auto status = PQresultStatus(res);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(sql, res);
  return res;
}

int PgConnection::execImpl(const QString& sql, const Params& params) {
  PGresult* res = run(sql, params, true);
  ResultGuard g{res};
  forgetSchema(sql);
  return QByteArray(PQcmdTuples(res)).toInt();
}

void PgConnection::execSimple(const QString& sql) {
  if (!conn_) throw Error(shown(sql) + QStringLiteral(": the connection is not open"));
  PGresult* res = PQexec(conn_, sql.toUtf8().constData());
  const auto status = PQresultStatus(res);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(sql, res);
  PQclear(res);
  forgetSchema(sql);
}

void PgConnection::commitTop() {
  PGresult* res = PQexec(conn_, "COMMIT");
  if (PQresultStatus(res) != PGRES_COMMAND_OK) fail(QStringLiteral("COMMIT"), res);
  // After a failed statement the server answers COMMIT with a rollback.
  const bool rolledBack = qstrcmp(PQcmdStatus(res), "ROLLBACK") == 0;
  PQclear(res);
  if (rolledBack)
    throw Error(QStringLiteral("COMMIT: the transaction was rolled back because a statement in it failed"));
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
  if (PQresultStatus(res) == PGRES_TUPLES_OK) {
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
  if (auto it = keys_.constFind(key); it != keys_.constEnd()) return *it;
  if (!conn_) throw Error(QStringLiteral("keyColumns: the connection is not open"));
  const QByteArray name = key.toUtf8();
  const char* values[] = {name.constData()};
  PGresult* res = PQexecParams(conn_,
      "SELECT i.indrelid, array_to_string(i.indkey, ' ') FROM pg_index i "
      "WHERE i.indrelid = to_regclass($1) AND i.indisunique AND i.indpred IS NULL "
      "AND i.indexprs IS NULL ORDER BY i.indisprimary DESC, i.indexrelid",
      1, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(res) != PGRES_TUPLES_OK) fail(QStringLiteral("keyColumns"), res);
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
  keys_.insert(key, cols);
  return cols;
}

}  // namespace db
