#include "db/Connect.h"
#include "settings/Settings.h"
#include "db/PgConnection.h"
#include "db/Recordset.h"
#include "db/SqliteConnection.h"
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <cstdio>

namespace db {

namespace {

const QString InfoTable = QStringLiteral("zkDbInfo");

QString hashOf(const QByteArray& salt, const QString& password) {
  return QString::fromLatin1(
      QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void diagnose(const QString& what) {
  std::fprintf(stderr, "openConnection: %s\n", what.toUtf8().constData());
}

// Connection strings are "Key=value;..." with a value in braces when it holds
// ";", "{" or "}" (a "}" inside doubled), as ODBC writes them.
QString quoteValue(const QString& v) {
  if (!v.contains(u';') && !v.contains(u'{') && !v.contains(u'}') && v.trimmed() == v) return v;
  QString q = v;
  q.replace(u'}', QStringLiteral("}}"));
  return u'{' + q + u'}';
}

QHash<QString, QString> parseConnectionString(const QString& s) {
  QHash<QString, QString> out;
  int i = 0;
  while (i < s.size()) {
    const int eq = s.indexOf(u'=', i);
    if (eq < 0) break;
    const QString key = s.mid(i, eq - i).trimmed().toLower();
    i = eq + 1;
    QString value;
    if (i < s.size() && s[i] == u'{') {
      ++i;
      while (i < s.size()) {
        if (s[i] == u'}') {
          if (i + 1 < s.size() && s[i + 1] == u'}') { value += u'}'; i += 2; continue; }
          ++i;
          break;
        }
        value += s[i++];
      }
      const int semi = s.indexOf(u';', i);
      i = semi < 0 ? int(s.size()) : semi + 1;
    } else {
      const int semi = s.indexOf(u';', i);
      value = s.mid(i, (semi < 0 ? int(s.size()) : semi) - i).trimmed();
      i = semi < 0 ? int(s.size()) : semi + 1;
    }
    out.insert(key, value);
  }
  return out;
}

}  // namespace

QString accountSetPassword() {
  // Kept as a setting of the installation rather than built in; the environment wins so
  // that a service account can supply it without a settings file.
  const QByteArray env = qgetenv("ZK_DB_PASSWORD");
  if (!env.isNull()) return QString::fromUtf8(env);
  return settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkDb"), QStringLiteral("AccountSetPassword"),
                              QStringLiteral("qvx"));
}

void setDatabasePassword(Connection& conn, const QString& password) {
  conn.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS zkDbInfo (name VARCHAR(64) PRIMARY KEY, value TEXT)"));
  QByteArray salt(16, Qt::Uninitialized);
  QRandomGenerator::system()->generate(salt.begin(), salt.end());
  const QString stored = QStringLiteral("sha256$%1$%2").arg(QString::fromLatin1(salt.toHex()), hashOf(salt, password));
  Transaction t = conn.begin();
  conn.execute(QStringLiteral("DELETE FROM zkDbInfo WHERE name = ?"), {QStringLiteral("password")});
  conn.execute(QStringLiteral("INSERT INTO zkDbInfo (name, value) VALUES (?, ?)"), {QStringLiteral("password"), stored});
  t.commit();
}

bool isAccountSet(Connection& conn) {
  try {
    return conn.dialect().tableExists(conn, InfoTable);
  } catch (const Error&) {
    return false;  // not a database the engine can read
  }
}

bool isAccountSetFile(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  try {
    auto c = SqliteConnection::openFile(path, false);
    const bool yes = isAccountSet(*c);
    c->close();
    return yes;
  } catch (const Error&) {
    return false;
  }
}

bool checkDatabasePassword(Connection& conn, const QString& password) {
  if (!isAccountSet(conn)) return false;
  Recordset rs = conn.open(QStringLiteral("SELECT value FROM zkDbInfo WHERE name = ?"), {QStringLiteral("password")});
  if (rs.EOF_()) return password == accountSetPassword();
  const QStringList parts = rs[0].toString().split(u'$');
  if (parts.size() != 3 || parts[0] != u"sha256") return false;
  return hashOf(QByteArray::fromHex(parts[1].toLatin1()), password) == parts[2];
}

std::shared_ptr<Connection> createDatabaseFile(const QString& path, const QString& password) {
  if (QFileInfo::exists(path)) throw Error(QStringLiteral("create %1: the file exists already").arg(QFileInfo(path).fileName()));
  auto c = SqliteConnection::openFile(path, true);
  setDatabasePassword(*c, password);
  c->setConnectionString(QStringLiteral("Engine=SQLite;Data Source=%1;Password=%2")
                             .arg(quoteValue(path), quoteValue(password)));
  return c;
}

QString connectionKey(int SQLData, const QString& DataPath, const QString& UserID, const QString& Default) {
  const QChar unit(0x1f);   // a separator no path, login or database name holds
  return QString::number(SQLData) + unit + DataPath + unit + UserID + unit + Default;
}

int openConnection(int SQLData, std::shared_ptr<Connection>& conn, const QString& DataPath,
                   const QString& Password, const QString& UserID, const QString& Default) {
  return openConnection(SQLData, conn, DataPath, Password, UserID, Default, nullptr);
}

int openConnection(int SQLData, std::shared_ptr<Connection>& conn, const QString& DataPath,
                   const QString& Password, const QString& UserID, const QString& Default, ErrorKind* failure) {
  conn = Connection::closed();
  if (failure) *failure = ErrorKind::Failed;
  try {
    if (SQLData == 0) {
      // Paths stored with backslashes ("data\sample.mdb") name the same file here.
      QString path = DataPath;
      path.replace(u'\\', u'/');
      if (path.isEmpty() || !QFileInfo(path).isFile()) {
        diagnose(QStringLiteral("no account-set file %1").arg(QFileInfo(path).fileName()));
        return 0;
      }
      auto c = SqliteConnection::openFile(path, false);
      if (!isAccountSet(*c)) {
        diagnose(QStringLiteral("%1 is no account set").arg(QFileInfo(path).fileName()));
        return 0;
      }
      if (!checkDatabasePassword(*c, Password)) {
        diagnose(QStringLiteral("wrong database password for %1").arg(QFileInfo(path).fileName()));
        return 0;
      }
      c->setConnectionString(QStringLiteral("Engine=SQLite;Data Source=%1;Password=%2")
                                 .arg(quoteValue(path), quoteValue(Password)));
      conn = c;
      return 1;
    }
    // Mode 1 names the server; any other mode a data source, here a connection service.
    PgLogin login{SQLData == 1 ? DataPath : QString(), UserID, Password, Default, SQLData == 1 ? QString() : DataPath};
    if (Default.isEmpty() || Default.compare(u"Master", Qt::CaseInsensitive) == 0)
      login.database = QStringLiteral("postgres");
    auto c = PgConnection::connect(login);
    c->setConnectionString(QStringLiteral("Engine=PostgreSQL;Server=%1;User=%2;Password=%3;Database=%4;Mode=%5")
                                     .arg(quoteValue(DataPath), quoteValue(UserID), quoteValue(Password),
                                          quoteValue(login.database))
                                     .arg(SQLData));
    conn = c;
    return 1;
  } catch (const Error& e) {
    if (failure) *failure = e.kind();
    diagnose(e.detail());
  } catch (const std::exception& e) {
    diagnose(QString::fromUtf8(e.what()));
  }
  return 0;
}

int openFromConnectionString(const QString& connectionString, std::shared_ptr<Connection>& conn) {
  const auto kv = parseConnectionString(connectionString);
  const QString engine = kv.value(QStringLiteral("engine"));
  if (engine.compare(u"SQLite", Qt::CaseInsensitive) == 0)
    return openConnection(0, conn, kv.value(QStringLiteral("data source")), kv.value(QStringLiteral("password")), {}, {});
  if (engine.compare(u"PostgreSQL", Qt::CaseInsensitive) == 0)
    return openConnection(kv.value(QStringLiteral("mode"), QStringLiteral("1")).toInt(), conn,
                          kv.value(QStringLiteral("server")), kv.value(QStringLiteral("password")),
                          kv.value(QStringLiteral("user")), kv.value(QStringLiteral("database")));
  conn = Connection::closed();
  diagnose(QStringLiteral("unknown engine in connection string"));
  return 0;
}

}  // namespace db
