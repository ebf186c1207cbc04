// Build step: makes the template account set and the system database from every
// library's table declarations and the seed rows under data/seed.
//
//   mktemplate --seed <folder> --template <Sample_B.mdb> --system <zkSet.mdb>
//              [--calendar <zkcldr.mdb>] [--design <folder>] [--demo <sample.mdb> --demo-seed <folder>]
//
// --design also makes the empty report-design databases design.mdb, design0.mdb and
// design1.mdb in that folder, under the design password's default. --demo makes the demo
// company's account set: the template with the rows of the demo folder added and the
// demo month of every module made by the libraries' procedures (shipped.cpp).
#include "shipped.h"

#include "db/Connect.h"
#include "db/Schema.h"
#include "zk_User/tables.h"
#ifdef ZK_HAS_zkCldr
#include "zkCldr/tables.h"
#endif
#ifdef ZK_HAS_zk_Pnt
#include "zk_Pnt/tables.h"
#endif
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>
#include <functional>

namespace {

using Decls = std::vector<db::TableDecl>;

// Writes the database beside its final place and moves it there when complete, so an
// interrupted build never leaves half a template behind.
// finish runs last, inside the same transaction.
void build(const QString& target, const Decls& decls, const QDir& seeds, QSet<QString>& used,
           const QString& password = db::accountSetPassword(),
           const std::function<void(db::Connection&)>& finish = {}) {
  QDir().mkpath(QFileInfo(target).absolutePath());
  const QString temp = target + QStringLiteral(".part");
  QFile::remove(temp);
  {
    auto conn = db::createDatabaseFile(temp, password);
    db::Transaction tx = conn->begin();
    for (const db::TableDecl& t : decls) db::ensureTable(*conn, t);
    shipped::loadSeeds(*conn, decls, seeds, &used);
    if (finish) finish(*conn);
    tx.commit();
    conn->close();
  }
  QFile::remove(target);
  if (!QFile::rename(temp, target)) throw db::Error(QStringLiteral("cannot move the new file to ") + target);
}

// The template copied, with the demo rows ("<table>.tsv") added; the template stays as it is.
void buildDemo(const QString& templatePath, const QString& target, const QDir& seeds) {
  QDir().mkpath(QFileInfo(target).absolutePath());
  const QString temp = target + QStringLiteral(".part");
  QFile::remove(temp);
  if (!QFile::copy(templatePath, temp)) throw db::Error(QStringLiteral("cannot copy the template to ") + temp);
  QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner);
  {
    std::shared_ptr<db::Connection> conn;
    if (db::openConnection(0, conn, temp, db::accountSetPassword(), QStringLiteral("admin"), {}) != 1)
      throw db::Error(QStringLiteral("cannot open ") + temp);
    db::Transaction tx = conn->begin();
    shipped::loadDemoSeeds(*conn, seeds);
    shipped::writeDemo(conn);
    tx.commit();
    conn->close();
  }
  QFile::remove(target);
  if (!QFile::rename(temp, target)) throw db::Error(QStringLiteral("cannot move the new file to ") + target);
}

}  // namespace

int main(int argc, char** argv) {
  // The salary calculation of the demo month works on its grids: widgets, never shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QString seedDir, templatePath, systemPath, calendarPath, designDir, demoPath, demoSeedDir;
  for (int i = 1; i + 1 < argc; i += 2) {
    const QString key = QString::fromLocal8Bit(argv[i]), value = QString::fromLocal8Bit(argv[i + 1]);
    if (key == u"--seed") seedDir = value;
    else if (key == u"--template") templatePath = value;
    else if (key == u"--system") systemPath = value;
    else if (key == u"--calendar") calendarPath = value;
    else if (key == u"--design") designDir = value;
    else if (key == u"--demo") demoPath = value;
    else if (key == u"--demo-seed") demoSeedDir = value;
  }
  if (seedDir.isEmpty() || templatePath.isEmpty() || systemPath.isEmpty()) {
    std::fprintf(stderr, "usage: mktemplate --seed <folder> --template <file> --system <file>\n");
    return 2;
  }

  const Decls accountSet = shipped::accountSetTables();
  const Decls system = zk_User::systemTables();

  const QDir seeds(seedDir);
  QSet<QString> used;
  try {
    std::printf("%s\n", qPrintable(QFileInfo(templatePath).fileName()));
    build(templatePath, accountSet, seeds, used, db::accountSetPassword(), shipped::writeInventorySettings);
    std::printf("%s\n", qPrintable(QFileInfo(systemPath).fileName()));
    build(systemPath, system, seeds, used);
    if (!demoPath.isEmpty() && !demoSeedDir.isEmpty()) {
      std::printf("%s\n", qPrintable(QFileInfo(demoPath).fileName()));
      buildDemo(templatePath, demoPath, QDir(demoSeedDir));
    }
#ifdef ZK_HAS_zkCldr
    // The calendar's own database, for a calendar opened without an account set.
    if (!calendarPath.isEmpty()) {
      std::printf("%s\n", qPrintable(QFileInfo(calendarPath).fileName()));
      build(calendarPath, zkCldr::tables(), seeds, used, zkCldr::fallbackPassword());
    }
#endif
#ifdef ZK_HAS_zk_Pnt
    if (!designDir.isEmpty()) {
      // The print library's seed rows, if it ever has any, go into these too.
      QSet<QString> unused;
      for (const char* name : {"design.mdb", "design0.mdb", "design1.mdb"}) {
        std::printf("%s\n", name);
        build(QDir(designDir).filePath(QString::fromLatin1(name)), zk_Pnt::tables(), seeds, unused,
              zk_Pnt::kDesignPasswordDefault);
      }
    }
#endif
  } catch (const db::Error& e) {
    std::fprintf(stderr, "mktemplate: %s\n", e.what());
    return 1;
  }
  for (const QString& file : seeds.entryList({QStringLiteral("*.tsv")}, QDir::Files))
    if (!used.contains(file)) std::fprintf(stderr, "mktemplate: warning: %s matches no declared table\n", qPrintable(file));
  return 0;
}
