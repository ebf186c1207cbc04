#include "db/SqliteConnection.h"
#include "db/Recordset.h"
#include "db/Values.h"
#include "vb/Collate.h"
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace db {

struct SqliteConnection::Private {};

namespace {

constexpr int CacheLimit = 200;
constexpr int BusyTimeoutMs = 5000;
// How long an opening waits for a compaction or restore elsewhere to finish.
constexpr int UseWaitMs = 2000;

QStringView view16(const void* p, int bytes) {
  return QStringView(static_cast<const QChar*>(p), bytes / 2);
}

// lower() by Unicode, as PostgreSQL's Dialect::lower folds: SQLite's own folds A-Z only.
void unicodeLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const void* p = sqlite3_value_text16(argv[0]);
  const QString folded = foldCase(view16(p, sqlite3_value_bytes16(argv[0])));
  sqlite3_result_text16(ctx, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

int pinyinCollation(void*, int aBytes, const void* a, int bBytes, const void* b) {
  return vb::comparePinyin(view16(a, aBytes), view16(b, bBytes));
}

}  // namespace

SqliteConnection::SqliteConnection(Private) : Connection(Engine::SQLite) {}

SqliteConnection::~SqliteConnection() { close(); }

std::shared_ptr<SqliteConnection> SqliteConnection::openFile(const QString& path, bool create,
                                                            std::shared_ptr<FileUse> use) {
  auto c = std::make_shared<SqliteConnection>(Private{});
  c->path_ = path;
  if (!use) use = FileUse::acquire(path, FileUse::Mode::Shared, UseWaitMs);
  if (!use)
    throw Error(ErrorKind::Busy, QStringLiteral("open %1: the account set is in exclusive use (compaction or restore)")
                    .arg(QFileInfo(path).fileName()));
  c->use_ = std::move(use);
  int flags = SQLITE_OPEN_READWRITE;
  if (create) flags |= SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &c->db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    const QString msg = c->db_ ? QString::fromUtf8(sqlite3_errmsg(c->db_)) : QStringLiteral("out of memory");
    c->close();
    throw Error(QStringLiteral("open %1: %2").arg(QFileInfo(path).fileName(), msg));
  }
  sqlite3_extended_result_codes(c->db_, 1);
  sqlite3_busy_timeout(c->db_, BusyTimeoutMs);
  // Reading the schema proves the file is a database before anything is written.
  c->execSimple(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  // A rollback journal, never WAL: account sets may sit on a network share.
  c->execSimple(QStringLiteral("PRAGMA journal_mode=DELETE"));
  c->execSimple(QStringLiteral("PRAGMA foreign_keys=ON"));
  // LIKE compares exactly on both engines; lower() on both sides ignores case.
  c->execSimple(QStringLiteral("PRAGMA case_sensitive_like=ON"));
  // A replaced password or a deleted secret must not linger in free pages.
  c->execSimple(QStringLiteral("PRAGMA secure_delete=ON"));
  // The text rules of Dialect: Unicode lower() and the pinyin order under the name
  // PostgreSQL gives it, so the same SQL text sorts alike on both engines.
  const int flags16 = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  if (sqlite3_create_function_v2(c->db_, "lower", 1, flags16, nullptr, unicodeLower, nullptr, nullptr, nullptr) !=
          SQLITE_OK ||
      sqlite3_create_collation_v2(c->db_, PinyinCollation, SQLITE_UTF16, nullptr, pinyinCollation, nullptr) !=
          SQLITE_OK)
    c->fail(QStringLiteral("register text functions"), sqlite3_errcode(c->db_));
  return c;
}

void SqliteConnection::close() {
  for (sqlite3_stmt* st : std::as_const(cache_)) sqlite3_finalize(st);
  cache_.clear();
  lastSql_.clear();
  lastStmt_ = nullptr;
  keys_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  use_.reset();  // after the engine let go of the file
}

void SqliteConnection::backupTo(const QString& target) {
  if (!db_) throw Error(QStringLiteral("backup: the connection is not open"));
  // An empty file is one the caller made beforehand, with the mode the copy is to have.
  if (QFileInfo::exists(target) && QFileInfo(target).size() > 0)
    throw Error(QStringLiteral("backup %1: the file exists already").arg(QFileInfo(target).fileName()));
  sqlite3* to = nullptr;
  int rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  QString msg;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(to, BusyTimeoutMs);
    sqlite3_backup* b = sqlite3_backup_init(to, "main", db_, "main");
    if (!b) {
      rc = sqlite3_errcode(to);
    } else {
      // All pages in one step: a writer elsewhere cannot slip a change in between.
      int waits = 0;
      do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
      } while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++waits < BusyTimeoutMs / 50));
      const int fin = sqlite3_backup_finish(b);
      if (rc == SQLITE_DONE) rc = fin;
    }
  }
  if (rc != SQLITE_OK) msg = QString::fromUtf8(to ? sqlite3_errmsg(to) : sqlite3_errstr(rc));
  if (to) sqlite3_close_v2(to);
  if (rc != SQLITE_OK) {
    QFile::remove(target);
    throw Error(QStringLiteral("backup %1: %2").arg(QFileInfo(target).fileName(), msg));
  }
}

int SqliteConnection::parameterLimit() const {
  // The build's own limit: 999 before 3.32, 32766 since.
  return db_ ? sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1) : Connection::parameterLimit();
}

bool SqliteConnection::inTransactionBlock() const { return db_ && !sqlite3_get_autocommit(db_); }

namespace {

// The kind of an engine failure by its primary result code.
ErrorKind kindOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Busy;
    case SQLITE_CONSTRAINT:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH: return ErrorKind::Refused;
    default: return ErrorKind::Failed;
  }
}

}  // namespace

void SqliteConnection::fail(const QString& sql, int rc) const {
  QString engine = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("the connection is not open");
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
    engine = QStringLiteral("the account set is in use by another workstation (%1)").arg(engine);
  throw Error(kindOf(rc), shown(sql) + QStringLiteral(": ") + engine);
}

void SqliteConnection::forgetSchema(const QString& sql) {
  if (values::isSchemaChange(sql)) keys_.clear();
}

sqlite3_stmt* SqliteConnection::prepare(const QString& sql) {
  if (!db_) throw Error(shown(sql) + QStringLiteral(": the connection is not open"));
  // The statement of the call before, as a loop of inserts repeats it, without hashing its text.
  if (lastStmt_ && sql.size() == lastSql_.size() && (sql.constData() == lastSql_.constData() || sql == lastSql_))
    return lastStmt_;
  if (sqlite3_stmt* st = cache_.value(sql)) {
    lastSql_ = sql;
    lastStmt_ = st;
    return st;
  }
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
  if (rc != SQLITE_OK) fail(sql, rc);
  if (!st) throw Error(shown(sql) + QStringLiteral(": no statement"));
  // One statement per call: a second one after ";" would run unseen.
  if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
    sqlite3_finalize(st);
    throw Error(shown(sql) + QStringLiteral(": more than one statement"));
  }
  if (cache_.size() >= CacheLimit) {
    for (sqlite3_stmt* old : std::as_const(cache_)) sqlite3_finalize(old);
    cache_.clear();
  }
  cache_.insert(sql, st);
  lastSql_ = sql;
  lastStmt_ = st;
  return st;
}

namespace {

// UTF-8 of text as QString::toUtf8 writes it, appended to out without a buffer of its own
// (out has room for three bytes a unit). Surrogates, paired or lone, take toUtf8 itself.
void appendUtf8(std::string& out, QStringView text) {
  const size_t start = out.size();
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out.resize(start);
      const QByteArray b = text.toUtf8();
      out.append(b.constData(), size_t(b.size()));
      return;
    } else {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
}

}  // namespace

void SqliteConnection::bind(sqlite3_stmt* st, const Params& params, const QString& sql,
                            std::vector<QByteArray>& hold, std::string& text) {
  const int expected = sqlite3_bind_parameter_count(st);
  if (expected != int(params.size()))
    throw Error(shown(sql) + QStringLiteral(": expects %1 parameters, %2 given").arg(expected).arg(params.size()));
  // Every text goes into one buffer, sized first so that it never moves once bound.
  size_t room = 0;
  for (const Param& p : params) {
    if (p.isBlob()) continue;
    if (p.value().type() == vb::VarType::String) room += size_t(std::get<QString>(p.value().raw()).size()) * 3;
    else if (p.value().type() == vb::VarType::Date) room += 19;
  }
  text.reserve(room);
  // A date's text appended to the buffer; its length, or 0 when paramUtf8 has to say it.
  auto isoDate = [&](const QDateTime& dt) {
    char iso[20];
    const int n = dt.isValid() ? values::isoUtf8(dt, iso) : 0;
    text.append(iso, size_t(n));
    return n;
  };
  for (int i = 0; i < int(params.size()); ++i) {
    const Param& p = params[size_t(i)];
    int rc;
    if (p.isBlob() && p.bytes().isNull()) {
      rc = sqlite3_bind_null(st, i + 1);  // no bytes at all is Null, as Recordset::setBytes writes it
    } else if (p.isBlob()) {
      rc = sqlite3_bind_blob64(st, i + 1, p.bytes().constData(), sqlite3_uint64(p.bytes().size()), SQLITE_STATIC);
    } else {
      const vb::Variant& v = p.value();
      switch (v.type()) {
        case vb::VarType::Empty:
        case vb::VarType::Null: rc = sqlite3_bind_null(st, i + 1); break;
        case vb::VarType::Long: rc = sqlite3_bind_int64(st, i + 1, v.toLong()); break;
        case vb::VarType::Boolean: rc = sqlite3_bind_int(st, i + 1, v.toBool() ? 1 : 0); break;
        case vb::VarType::Double:
        case vb::VarType::Currency: rc = sqlite3_bind_double(st, i + 1, v.toDouble()); break;
        case vb::VarType::String: {
          const size_t at = text.size();
          appendUtf8(text, std::get<QString>(v.raw()));
          // A text of no bytes still binds as text, not Null.
          rc = sqlite3_bind_text(st, i + 1, text.data() + at, int(text.size() - at), SQLITE_STATIC);
          break;
        }
        case vb::VarType::Date:
          if (const int n = isoDate(std::get<QDateTime>(v.raw()))) {
            rc = sqlite3_bind_text(st, i + 1, text.data() + text.size() - size_t(n), n, SQLITE_STATIC);
            break;
          }
          [[fallthrough]];  // an invalid date or a year beyond four digits: as paramUtf8 says
        default: {
          bool isNull = false;
          hold.push_back(values::paramUtf8(v, &isNull));
          const QByteArray& b = hold.back();
          rc = sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_STATIC);
        }
      }
    }
    if (rc != SQLITE_OK) fail(sql, rc);
  }
}

namespace {

// Resets a cached statement however the call ends.
struct StmtUse {
  sqlite3_stmt* st;
  ~StmtUse() {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
};

}  // namespace

int SqliteConnection::execImpl(const QString& sql, const Params& params) {
  sqlite3_stmt* st = prepare(sql);
  StmtUse use{st};
  std::vector<QByteArray> hold;
  std::string text;
  bind(st, params, sql, hold, text);
  const sqlite3_int64 before = sqlite3_total_changes64(db_);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) fail(sql, rc);
  forgetSchema(sql);
  if (sqlite3_total_changes64(db_) == before) return 0;
  return int(sqlite3_changes64(db_));
}

void SqliteConnection::execSimple(const QString& sql) {
  if (!db_) throw Error(shown(sql) + QStringLiteral(": the connection is not open"));
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(err);
    if ((rc & 0xff) == SQLITE_BUSY)
      msg = QStringLiteral("the account set is in use by another workstation (%1)").arg(msg);
    throw Error(kindOf(rc), shown(sql) + QStringLiteral(": ") + msg);
  }
  forgetSchema(sql);
}

ResultSet SqliteConnection::queryImpl(const QString& sql, const Params& params) {
  sqlite3_stmt* st = prepare(sql);
  StmtUse use{st};
  std::vector<QByteArray> hold;
  std::string text;
  bind(st, params, sql, hold, text);

  ResultSet rs;
  // Step once before reading the columns: a cached statement whose tables changed since
  // (here or on another connection) is prepared again then, and "SELECT *" may widen.
  int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(sql, rc);
  const int n = sqlite3_column_count(st);
  rs.fields.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    Field& f = rs.fields[size_t(i)];
    f.name = QString::fromUtf8(sqlite3_column_name(st, i));
    if (const char* decl = sqlite3_column_decltype(st, i))
      f.type = values::kindFromDeclared(QString::fromUtf8(decl), &f.definedSize, &f.declared);
    if (const char* t = sqlite3_column_table_name(st, i)) f.baseTable = QString::fromUtf8(t);
    if (const char* o = sqlite3_column_origin_name(st, i)) f.baseColumn = QString::fromUtf8(o);
  }

  std::vector<values::DateCache> dates(rs.fields.size());
  size_t cellIndex = 0;
  for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
    for (int i = 0; i < n; ++i, ++cellIndex) {
      const Field& f = rs.fields[size_t(i)];
      // One call on the statement per value: each sqlite3_column_* call takes the
      // connection's lock, the sqlite3_value_* calls on what it returns do not. The value
      // is used at once, on this thread, as the statement's own columns are.
      sqlite3_value* val = sqlite3_column_value(st, i);
      switch (sqlite3_value_type(val)) {
        case SQLITE_INTEGER: {
          const sqlite3_int64 x = sqlite3_value_int64(val);
          if (!f.declared || f.type == ColKind::Long || f.type == ColKind::Integer || f.type == ColKind::Byte)
            rs.cells.emplace_back(static_cast<long long>(x));
          else
            rs.cells.push_back(values::coerce(static_cast<long long>(x), f.type));
          break;
        }
        case SQLITE_FLOAT: {
          const double d = sqlite3_value_double(val);
          rs.cells.push_back(f.declared ? values::coerce(d, f.type) : vb::Variant(d));
          break;
        }
        case SQLITE_TEXT: {
          const char* p = reinterpret_cast<const char*>(sqlite3_value_text(val));
          const int len = sqlite3_value_bytes(val);
          if (!f.declared || f.type == ColKind::Text || f.type == ColKind::Memo)
            rs.cells.emplace_back(QString::fromUtf8(p, len));
          else if (f.type == ColKind::Date)
            rs.cells.push_back(dates[size_t(i)].get(p, len));
          else
            rs.cells.push_back(values::fromText(QString::fromUtf8(p, len), f.type));
          break;
        }
        case SQLITE_BLOB: {
          const void* p = sqlite3_value_blob(val);
          rs.blobs.emplace(cellIndex, QByteArray(static_cast<const char*>(p), sqlite3_value_bytes(val)));
          rs.cells.emplace_back();
          break;
        }
        default:
          rs.cells.push_back(vb::Variant::null());
      }
    }
  }
  if (rc != SQLITE_DONE) fail(sql, rc);

  // Columns without a declaration (expressions) take their kind from the first value.
  for (int i = 0; i < n; ++i) {
    Field& f = rs.fields[size_t(i)];
    if (f.declared) continue;
    for (size_t r = 0; r < size_t(rs.rowCount()); ++r) {
      const size_t k = r * size_t(n) + size_t(i);
      const vb::Variant& v = rs.cells[k];
      if (rs.blobs.count(k)) { f.type = ColKind::Blob; break; }
      if (v.isNull()) continue;
      f.type = v.type() == vb::VarType::Long ? ColKind::Long
             : v.type() == vb::VarType::Double ? ColKind::Double : ColKind::Memo;
      break;
    }
  }
  return rs;
}

QStringList SqliteConnection::keyColumns(const QString& table) {
  checkName(table);
  const QString key = table.toLower();
  if (auto it = keys_.constFind(key); it != keys_.constEnd()) return *it;
  QStringList cols;
  Recordset pk = open(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {table});
  for (; !pk.EOF_(); pk.MoveNext()) cols << pk[0].toString();
  if (cols.isEmpty()) {
    Recordset idx = open(QStringLiteral("SELECT name FROM pragma_index_list(?) "
                                        "WHERE \"unique\" = 1 AND partial = 0 ORDER BY seq DESC"),
                         {table});
    for (; !idx.EOF_() && cols.isEmpty(); idx.MoveNext()) {
      Recordset info = open(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {idx[0]});
      QStringList c;
      bool plain = true;
      for (; !info.EOF_(); info.MoveNext()) {
        if (info[0].isNull()) plain = false;  // an expression, not a column
        c << info[0].toString();
      }
      if (plain) cols = c;
    }
  }
  keys_.insert(key, cols);
  return cols;
}

}  // namespace db
