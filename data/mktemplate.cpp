// Build step: makes the template account set and the system database from every
// library's table declarations and the seed rows under data/seed.
//
//   mktemplate --seed <folder> --template <Sample_B.mdb> --system <zkSet.mdb>
//              [--calendar <zkcldr.mdb>] [--design <folder>] [--demo <sample.mdb> --demo-seed <folder>]
//
// --design also makes the empty report-design databases design.mdb, design0.mdb and
// design1.mdb in that folder, under the design password's default. --demo makes the demo
// company's account set: the template with the rows of the demo folder added.
#include "db/Connect.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "zkKh/tables.h"
#include "zk_Brief/tables.h"
#include "zk_User/tables.h"
// Libraries that join the build later declare their tables the same way; each is
// compiled in when its target exists (see CMakeLists.txt).
#ifdef ZK_HAS_zk_Pnt
#include "zk_Pnt/tables.h"
#endif
#ifdef ZK_HAS_zk_Task
#include "zk_Task/tables.h"
#endif
#ifdef ZK_HAS_zk_Zj_Ocx
#include "zk_Zj_Ocx/tables.h"
#endif
#ifdef ZK_HAS_zk_Load
#include "zk_Load/tables.h"
#endif
#ifdef ZK_HAS_zkMoney
#include "zkMoney/tables.h"
#endif
#ifdef ZK_HAS_zkCldr
#include "zkCldr/tables.h"
#endif
#ifdef ZK_HAS_zk_Kh_Ocx
#include "zk_Kh_Ocx/tables.h"
#endif
#ifdef ZK_HAS_zk_Rs_Ocx
#include "zk_Rs_Ocx/tables.h"
#endif
#ifdef ZK_HAS_zk_Vud_Ocx
#include "zk_Vud_Ocx/tables.h"
#endif
#ifdef ZK_HAS_zk_Kq_Ocx
#include "zk_Kq_Ocx/tables.h"
#endif
#ifdef ZK_HAS_zk_Gz_Ocx
#include "zk_Gz_Ocx/tables.h"
#endif
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>

namespace {

using Decls = std::vector<db::TableDecl>;

[[maybe_unused]] void append(Decls& to, const Decls& from) { to.insert(to.end(), from.begin(), from.end()); }

// Writes the database beside its final place and moves it there when complete, so an
// interrupted build never leaves half a template behind.
void build(const QString& target, const Decls& decls, const QDir& seeds, QSet<QString>& used,
           const QString& password = db::accountSetPassword()) {
  QDir().mkpath(QFileInfo(target).absolutePath());
  const QString temp = target + QStringLiteral(".part");
  QFile::remove(temp);
  {
    auto conn = db::createDatabaseFile(temp, password);
    db::Transaction tx = conn->begin();
    for (const db::TableDecl& t : decls) db::ensureTable(*conn, t);
    for (const db::TableDecl& t : decls) {
      for (const QString& file : seeds.entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        // "<table>.tsv", or "<table>.<library>.tsv" for rows a library adds to a shared table.
        if (QFileInfo(file).baseName().compare(t.name, Qt::CaseInsensitive) != 0) continue;
        const int rows = db::loadSeedFile(*conn, t.name, seeds.filePath(file));
        std::printf("  %s: %d rows\n", qPrintable(t.name), rows);
        used.insert(file);
      }
    }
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
    for (const QString& file : seeds.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
      const int rows = db::loadSeedFile(*conn, QFileInfo(file).baseName(), seeds.filePath(file));
      std::printf("  %s: %d rows\n", qPrintable(QFileInfo(file).baseName()), rows);
    }
    tx.commit();
    conn->close();
  }
  QFile::remove(target);
  if (!QFile::rename(temp, target)) throw db::Error(QStringLiteral("cannot move the new file to ") + target);
}

}  // namespace

int main(int argc, char** argv) {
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

  Decls accountSet, system;
  append(accountSet, zkKh::tables());
  append(accountSet, zk_Brief::tables());
  append(accountSet, zk_User::tables());
#ifdef ZK_HAS_zk_Pnt
  append(accountSet, zk_Pnt::tables());
#endif
#ifdef ZK_HAS_zk_Task
  append(accountSet, zk_Task::tables());
#endif
#ifdef ZK_HAS_zk_Zj_Ocx
  append(accountSet, zk_Zj_Ocx::tables());
#endif
#ifdef ZK_HAS_zk_Load
  append(accountSet, zk_Load::tables());
#endif
#ifdef ZK_HAS_zkMoney
  append(accountSet, zkMoney::tables());
#endif
#ifdef ZK_HAS_zkCldr
  append(accountSet, zkCldr::tables());
#endif
#ifdef ZK_HAS_zk_Kh_Ocx
  append(accountSet, zk_Kh_Ocx::tables());
#endif
#ifdef ZK_HAS_zk_Rs_Ocx
  append(accountSet, zk_Rs_Ocx::tables());
#endif
#ifdef ZK_HAS_zk_Vud_Ocx
  append(accountSet, zk_Vud_Ocx::tables());
#endif
#ifdef ZK_HAS_zk_Kq_Ocx
  append(accountSet, zk_Kq_Ocx::tables());
#endif
#ifdef ZK_HAS_zk_Gz_Ocx
  append(accountSet, zk_Gz_Ocx::tables());
#endif
  append(system, zk_User::systemTables());

  const QDir seeds(seedDir);
  QSet<QString> used;
  try {
    std::printf("%s\n", qPrintable(QFileInfo(templatePath).fileName()));
    build(templatePath, accountSet, seeds, used);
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
