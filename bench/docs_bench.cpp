// Opening the document register and the document browser on 10,000 documents under 200
// departments: each window's load, best of three, in milliseconds.
#include "db/Connect.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "zk_Rs_Ocx/frmWd_DeptDict.h"
#include "zk_Rs_Ocx/frmWd_Filer.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "ui/KeyedTree.h"
#include "zk_Rs_Ocx/tables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double bestOf3(const std::function<int()>& run, int& nodes) {
  double best = 1e12;
  for (int i = 0; i < 3; ++i) {
    QElapsedTimer t;
    t.start();
    nodes = run();
    best = std::min(best, double(t.nsecsElapsed()) / 1e6);
  }
  return best;
}

int countNodes(QTreeWidget& tree) {
  int n = 0;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  std::shared_ptr<db::Connection> conn = db::createDatabaseFile(dir.filePath(QStringLiteral("bench.db")), QStringLiteral("pw"));
  for (const db::TableDecl& t : zk_Rs_Ocx::tables()) db::ensureTable(*conn, t);
  {
    db::Transaction tx = conn->begin();
    // 20 departments with 9 sub-departments each.
    for (int d = 0; d < 20; ++d) {
      const QString top = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
      conn->execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES (?, ?, 0)"), {top, QStringLiteral("部门") + top});
      for (int s = 1; s <= 9; ++s)
        conn->execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES (?, ?, 0)"),
                      {top + QString::number(s), QStringLiteral("部门") + top + QString::number(s)});
    }
    // 20 categories of 500 documents each, spread over the 200 departments.
    for (int c = 0; c < 20; ++c) {
      const QString cat = QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'));
      conn->execute(QStringLiteral("INSERT INTO tWd_File1 (fCode, fName, fYnxj) VALUES (?, ?, 0)"), {cat, QStringLiteral("类") + cat});
      for (int i = 0; i < 500; ++i) {
        const int d = (c * 500 + i) % 200;
        const QString bm = QStringLiteral("%1").arg(d / 10, 2, 10, QLatin1Char('0')) + (d % 10 ? QString::number(d % 10) : QString());
        const QString code = cat + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        conn->execute(QStringLiteral("INSERT INTO tWd_File1 (fCode, fName, fYnxj, fBmCode) VALUES (?, ?, 1, ?)"),
                      {code, QStringLiteral("文档") + code, bm});
      }
    }
    tx.commit();
  }
  zk_Rs_Ocx::setRsConnection(conn);
  zk_Rs_Ocx::rs().CompName = QStringLiteral("公司");

  int nodes = 0;
  const double filer = bestOf3(
      [] {
        zk_Rs_Ocx::frmWd_Filer f;
        f.ensureLoaded();
        return countNodes(*f.Tree1);
      },
      nodes);
  std::printf("register open (10,000 documents, 20 categories): %.1f ms, %d nodes\n", filer, nodes);
  const double browser = bestOf3(
      [] {
        zk_Rs_Ocx::frmWd_DeptDict f;
        f.ensureLoaded();
        return countNodes(*f.Tree1);
      },
      nodes);
  std::printf("browser open (10,000 documents, 200 departments): %.1f ms, %d nodes\n", browser, nodes);
  zk_Rs_Ocx::setRsConnection(nullptr);
  return 0;
}
