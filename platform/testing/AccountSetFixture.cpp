#include "testing/AccountSetFixture.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <stdexcept>

namespace testing {

namespace {

void copy(const QString& from, const QString& to) {
  if (!QFileInfo::exists(from))
    throw std::runtime_error(("missing " + from + " (build the target 'template')").toStdString());
  if (!QFile::copy(from, to)) throw std::runtime_error(("cannot copy " + from).toStdString());
  QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

QString AccountSetFixture::appPath() {
  const QString env = qEnvironmentVariable("ZK_APP_PATH");
  if (!env.isEmpty()) return env;
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', 0, -2);
}

QString AccountSetFixture::copyDemoSet(const QTemporaryDir& folder) {
  const QString path = folder.filePath(QStringLiteral("sample.mdb"));
  if (!QFile::copy(appPath() + QStringLiteral("/data/sample.mdb"), path)) return QString();
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

QString AccountSetFixture::firstValue(const QString& setPath, const QString& sql) {
  std::shared_ptr<db::Connection> c;
  EXPECT_EQ(db::openConnection(0, c, setPath, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
  if (!c) return QString();
  db::Recordset rs = c->open(sql);
  return rs.EOF_() ? QString() : rs[0].toString();
}

AccountSetFixture::AccountSetFixture() {
  if (!dir_.isValid()) throw std::runtime_error("AccountSetFixture: cannot make a temporary folder");
  copy(appPath() + QStringLiteral("/data/Sample_B.mdb"), path());
  copy(appPath() + QStringLiteral("/zkSet.mdb"), systemPath());
  conn_ = openAccountSet();
}

QString AccountSetFixture::path() const { return dir_.path() + QStringLiteral("/Sample.mdb"); }
QString AccountSetFixture::systemPath() const { return dir_.path() + QStringLiteral("/zkSet.mdb"); }

std::shared_ptr<db::Connection> AccountSetFixture::openAccountSet() const {
  std::shared_ptr<db::Connection> c;
  if (db::openConnection(0, c, path(), db::accountSetPassword(), QStringLiteral("admin"), {}) != 1)
    throw std::runtime_error("AccountSetFixture: the account-set copy does not open");
  return c;
}

std::shared_ptr<db::Connection> AccountSetFixture::openSystem() const {
  std::shared_ptr<db::Connection> c;
  if (db::openConnection(0, c, systemPath(), db::accountSetPassword(), QStringLiteral("admin"), {}) != 1)
    throw std::runtime_error("AccountSetFixture: the system database copy does not open");
  return c;
}

QString seedFile(const QString& table) {
  return QDir::cleanPath(QDir(QStringLiteral(ZK_SEED_DIR)).filePath(table + QStringLiteral(".tsv")));
}

void expectSeedColumnsDeclared(const std::vector<db::TableDecl>& tables) {
  for (const db::TableDecl& t : tables) {
    QFile f(seedFile(t.name));
    if (!f.exists()) continue;
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
    const QStringList header = QString::fromUtf8(f.readLine()).trimmed().split(u'\t');
    QSet<QString> declared;
    for (const db::ColumnDecl& c : t.columns) declared.insert(c.name);
    for (const QString& c : header) EXPECT_TRUE(declared.contains(c)) << qPrintable(t.name) << "." << qPrintable(c);
    EXPECT_EQ(QSet<QString>(header.begin(), header.end()).size(), header.size()) << qPrintable(t.name);
  }
}

}  // namespace testing
