#include "zk_User/mdlAccount.h"

#include "db/Connect.h"
#include "db/Dialect.h"
#include "db/FileUse.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "db/SqliteConnection.h"
#include "db/Values.h"
#include "shared/AutoNo.h"
#include "shell/Shell.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlResource.h"
#include "zk_User/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace zk_User {

namespace {

constexpr int kVersionMajor = 2;
constexpr int kVersionMinor = 6;
constexpr int kVersionRevision = 0;

QString local(const QString& path) { return shell::localPath(path); }

std::filesystem::path fsPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(local(path)).toStdString());
}

// Puts from in the place of to in one step; an existing to is replaced.
void replaceFile(const QString& from, const QString& to) {
  std::error_code ec;
  std::filesystem::rename(fsPath(from), fsPath(to), ec);
  if (ec)
    throw AccountFileError(QStringLiteral("%1: %2").arg(local(to), QString::fromLocal8Bit(ec.message().c_str())),
                           ec == std::errc::permission_denied);
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// A new empty file only its owner may read, whatever the umask: every file that holds a
// company's data is made so before the first byte goes in.
void createOwnerOnly(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
    throw AccountFileError(QStringLiteral("%1: %2").arg(path, f.errorString()),
                           f.error() == QFileDevice::PermissionsError || f.error() == QFileDevice::OpenError);
}

// Removes a temporary database with its rollback journal: a journal left by an
// interrupted run would otherwise be played back into the next file of that name.
void removeTemp(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + QStringLiteral("-journal"));
}

// A partial file of ours beside the target, removed when the work does not finish.
struct PartFile {
  explicit PartFile(const QString& target) : path(local(target) + QStringLiteral(".zkpart")) { removeTemp(path); }
  ~PartFile() {
    if (!kept) removeTemp(path);
  }
  QString path;
  bool kept = false;
};

std::unique_ptr<db::FileUse> exclusiveUse(const QString& path) {
  auto use = db::FileUse::acquire(local(path), db::FileUse::Mode::Exclusive);
  if (!use)
    throw AccountFileError(local(path) + QStringLiteral(" ") + getResText(134), true,
                           db::FileUse::heldHere(local(path)));
  return use;
}

// A file copy through a partial file; the caller holds the target exclusively.
void copyWhole(const QString& from, const QString& to) {
  PartFile part(to);
  QFile source(local(from));
  if (!source.copy(part.path))
    throw AccountFileError(QStringLiteral("%1: %2").arg(local(to), source.errorString()),
                           source.error() == QFileDevice::PermissionsError ||
                               source.error() == QFileDevice::OpenError);
  // The copy takes the source's mode; the kept file is owner-only whatever that was.
  if (!QFile::setPermissions(part.path, kOwnerOnly))
    throw AccountFileError(part.path + QStringLiteral(": the mode cannot be set"), false);
  replaceFile(part.path, to);
  part.kept = true;
}

std::shared_ptr<db::SqliteConnection> openSet(const QString& path, const QString& password,
                                              std::shared_ptr<db::FileUse> use = {}) {
  if (!QFileInfo(local(path)).isFile()) throw AccountFileError(local(path) + QStringLiteral(" ") + getResText(106), false);
  std::shared_ptr<db::SqliteConnection> c;
  try {
    c = db::SqliteConnection::openFile(local(path), false, std::move(use));
  } catch (const db::Error& e) {
    throw AccountFileError(e.message(), true);
  }
  // An empty file or another program's database is never compacted or backed up as a set.
  if (!db::isAccountSet(*c)) throw AccountFileError(local(path) + QStringLiteral(": not an account set"), false);
  if (!db::checkDatabasePassword(*c, password))
    throw AccountFileError(local(path) + QStringLiteral(": ") + getResText(125), false);
  return c;
}

void dropTempTables(db::Connection& conn) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
  QStringList drop;
  for (; !rs.EOF_(); rs.MoveNext())
    if (isTempTableName(rs[0].toString())) drop << rs[0].toString();
  if (drop.isEmpty()) return;
  db::Transaction t = conn.begin();
  // Any name the file holds, quoted as the engine quotes identifiers.
  for (QString name : drop)
    conn.execute(QStringLiteral("DROP TABLE \"") + name.replace(u'"', QStringLiteral("\"\"")) + u'"');
  t.commit();
}

}  // namespace

AccountFileError::AccountFileError(const QString& d, bool used, bool here)
    : std::runtime_error(d.toStdString()), description(d), inUse(used), heldHere(here) {}

QString libraryVersion() {
  return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

bool ensureSystemDatabase(const QString& powerPath) {
  if (powerPath.isEmpty()) return false;
  const QString path = local(powerPath);
  if (QFileInfo(path).isFile()) return true;
  if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) return false;
  PartFile part(path);
  try {
    {
      auto conn = db::createDatabaseFile(part.path, db::accountSetPassword());
      // Owner-only before the registry gets a row: it holds the server logins.
      if (!QFile::setPermissions(part.path, kOwnerOnly)) throw AccountFileError(part.path + QStringLiteral(": mode"), false);
      db::Transaction t = conn->begin();
      for (const db::TableDecl& decl : systemTables()) db::ensureTable(*conn, decl);
      t.commit();
      conn->close();
    }
    // Another workstation may have made it meanwhile: its file stays.
    if (QFileInfo(path).isFile()) return true;
    replaceFile(part.path, path);
    part.kept = true;
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ensureSystemDatabase: %s\n", e.what());
    return false;
  }
}

std::shared_ptr<db::Connection> openSystemDatabase(const QString& powerPath) {
  std::shared_ptr<db::Connection> conn;
  db::openConnection(0, conn, powerPath, db::accountSetPassword(), QStringLiteral("admin"), {});
  return conn;
}

QString proposeNewAccountFile(const QString& powerPath) {
  QString folder = getPathDir(powerPath);
  if (QFileInfo(local(folder + QStringLiteral("\\data"))).isDir()) folder += QStringLiteral("\\data");
  QString name;
  for (int n = 1; n <= 99; ++n) {
    name = shell::joinPath(folder, QStringLiteral("\\DataNew%1.mdb").arg(n));
    if (!QFileInfo::exists(local(name))) break;
  }
  return name;
}

void copyTemplate(const QString& templatePath, const QString& target, const QDate& today) {
  if (QFileInfo::exists(local(target))) throw AccountFileError(local(target) + QStringLiteral(" ") + getResText(105), false);
  if (!QFileInfo(local(templatePath)).isFile())
    throw AccountFileError(local(templatePath) + QStringLiteral(" ") + getResText(106), false);
  auto guard = exclusiveUse(target);
  PartFile part(target);
  createOwnerOnly(part.path);
  try {
    auto source = db::SqliteConnection::openFile(local(templatePath), false);
    if (!db::isAccountSet(*source))
      throw AccountFileError(local(templatePath) + QStringLiteral(": not an account set"), false);
    source->backupTo(part.path);
    source->close();
    auto copy = db::SqliteConnection::openFile(part.path, false);
    startNewSet(*copy, today);
    copy->close();
  } catch (const db::Error& e) {
    throw AccountFileError(e.message(), true);
  }
  replaceFile(part.path, target);
  part.kept = true;
}

void startNewSet(db::Connection& conn, const QDate& today) {
  const QDate first(today.year(), today.month(), 1);
  db::Transaction t = conn.begin();
  conn.execute(QStringLiteral("UPDATE SystemSets SET CompDate = ?, SysDate = ?"), {first, first});
  if (conn.dialect().tableExists(conn, QStringLiteral("tVUD_InvSys")))
    conn.execute(QStringLiteral("UPDATE tVUD_InvSys SET fSysDate = ?"), {first});
  if (conn.dialect().tableExists(conn, QStringLiteral("tVUD_InvSet"))) {
    // The trial number each bill type's page shows is its pattern's for the set's month.
    std::vector<std::pair<vb::Variant, QString>> patterns;
    for (db::Recordset rs = conn.open(QStringLiteral("SELECT fAutoID, fSetAutoNo FROM tVUD_InvSet")); !rs.EOF_();
         rs.MoveNext())
      patterns.emplace_back(rs[0], rs[1].toString());
    for (const auto& [id, pattern] : patterns)
      conn.execute(QStringLiteral("UPDATE tVUD_InvSet SET fSetAutoNoTest = ? WHERE fAutoID = ?"),
                   {shared::getAutoNo(conn, first, pattern.toUpper(), -1), id});
  }
  t.commit();
}

bool isTempTableName(const QString& name) {
  return name.startsWith(QStringLiteral("tmp")) && !name.isEmpty() && name.back().isDigit();
}

void compactAccountSet(const QString& path, const QString& password, const QString& keepPath) {
  std::shared_ptr<db::FileUse> use = exclusiveUse(path);
  const QString temp = shell::joinPath(getPathDir(local(path)), QStringLiteral("\\tempzkData.mdb"));
  removeTemp(temp);
  if (QFileInfo::exists(temp) || QFileInfo::exists(temp + QStringLiteral("-journal")))
    throw AccountFileError(temp + QStringLiteral(" ") + getResText(134), true);
  struct TempGone {
    QString path;
    bool kept = false;
    ~TempGone() {
      if (!kept) removeTemp(path);
    }
  } tempGone{temp};
  createOwnerOnly(temp);
  try {
    {
      auto conn = openSet(path, password, use);
      // No repair in this engine: a damaged file is refused rather than copied.
      db::Recordset check = conn->open(QStringLiteral("PRAGMA integrity_check"));
      if (check.EOF_() || check[0].toString() != u"ok")
        throw AccountFileError(local(path) + QStringLiteral(": damaged: ") + (check.EOF_() ? QString() : check[0].toString()),
                               false);
      conn->execute(QStringLiteral("VACUUM INTO ?"), {temp});
      conn->close();
    }
    {
      // Temporary tables go from the copy, which is then compacted once more; the set
      // itself is not touched before it is replaced.
      auto copy = db::SqliteConnection::openFile(temp, false);
      dropTempTables(*copy);
      copy->execute(QStringLiteral("VACUUM"));
      copy->close();
    }
  } catch (const db::Error& e) {
    throw AccountFileError(e.message(), false);
  }
  {
    auto keepUse = exclusiveUse(keepPath);
    copyWhole(path, keepPath);
  }
  replaceFile(temp, path);
  tempGone.kept = true;
}

void backupAccountSet(const QString& path, const QString& password, const QString& target) {
  auto targetUse = exclusiveUse(target);
  const QString to = local(target);
  if (QFileInfo::exists(to) && !to.right(3).toLower().endsWith(QStringLiteral("old"))) {
    const QString old = getFileNoExt(to) + QStringLiteral(".old");
    auto oldUse = exclusiveUse(old);
    copyWhole(to, old);
  }
  PartFile part(to);
  createOwnerOnly(part.path);
  try {
    auto source = openSet(path, password);
    source->backupTo(part.path);
    source->close();
  } catch (const db::Error& e) {
    throw AccountFileError(e.message(), true);
  }
  replaceFile(part.path, to);
  part.kept = true;
}

bool isSafeDatabaseName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  return re.match(name).hasMatch();
}

db::TableDecl tableDeclOf(db::Connection& c, const QString& table) {
  db::TableDecl t;
  t.name = db::checkName(table);
  const QString createSql =
      c.open(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})[0].toString();
  const bool autoIncrement = createSql.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive);
  db::Recordset cols = c.open(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
                              {table});
  QMap<int, QString> key;
  for (; !cols.EOF_(); cols.MoveNext()) {
    db::ColumnDecl col;
    col.name = cols[0].toString();
    bool known = false;
    col.kind = db::values::kindFromDeclared(cols[1].toString(), &col.size, &known);
    // A type of its own (or none) and a text without a length may hold any text: no
    // value of the template is cut or refused on the server.
    if (!known || (col.kind == db::ColKind::Text && col.size == 0)) col.kind = db::ColKind::Memo;
    col.notNull = cols[2].toLong() != 0;
    col.defaultSql = cols[3].isNull() ? QString() : cols[3].toString();
    const int pk = int(cols[4].toLong());
    if (pk > 0) {
      key.insert(pk, col.name);
      if (autoIncrement && cols[1].toString().compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0)
        col.kind = db::ColKind::AutoNumber;
    }
    t.columns.push_back(col);
  }
  t.primaryKey = key.values();
  db::Recordset ix = c.open(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?)"), {table});
  int n = 0;
  for (; !ix.EOF_(); ix.MoveNext()) {
    if (ix[2].toString() == u"pk") continue;
    db::IndexDecl index;
    const QString name = ix[0].toString();
    index.name = name.startsWith(QStringLiteral("sqlite_")) ? QStringLiteral("ux_%1_%2").arg(table).arg(++n) : name;
    index.unique = ix[1].toLong() != 0;
    db::Recordset info = c.open(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {name});
    bool plain = true;
    for (; !info.EOF_(); info.MoveNext()) {
      if (info[0].isNull()) plain = false;  // an expression: no column to name
      index.columns << info[0].toString();
    }
    if (!plain) {
      std::fprintf(stderr, "copyTemplateSchema: index %s of %s is on an expression; not made on the server\n",
                   qPrintable(name), qPrintable(table));
      continue;
    }
    if (!index.columns.isEmpty()) t.indexes.push_back(index);
  }
  return t;
}

void copyTemplateSchema(db::Connection& templ, db::Connection& server) {
  for (const QString& table : templateTables(templ)) db::ensureTable(server, tableDeclOf(templ, table));
}

QStringList templateTables(db::Connection& templ) {
  // SQLite's own tables (sqlite_sequence, sqlite_stat1) are the engine's, not the set's.
  QStringList out;
  db::Recordset rs = templ.open(
      QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                     "ORDER BY name"));
  for (; !rs.EOF_(); rs.MoveNext()) out << rs[0].toString();
  return out;
}

}  // namespace zk_User
