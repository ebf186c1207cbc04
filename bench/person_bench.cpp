// The personnel file and statistics windows over 20,000 employees under 300 departments:
// the department tree with head counts, the whole staff list, and a count table of three
// items (one grouped query each). Best of three; prints milliseconds (aim: under 1000 each).
#include "db/Connection.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "zk_Rs_Ocx/frmRs_Person.h"
#include "zk_Rs_Ocx/frmRs_PersonList.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Times the work of two windows on one made-up personnel database. main fills the account set,
// hands its connection to the module with setRsConnection before a form is built, then drives the
// forms by calling their handlers directly. bestOf3 runs each handler three times and keeps the
// shortest time. The steps build on each other: the count table, for one, works on the items that
// main has moved into the selection list.
constexpr int Staff = 20000;

// 20 departments with 14 sub-departments each; employees spread over all 300.
void fill(db::Connection& conn) {
  db::Transaction tx = conn.begin();
  QStringList depts;
  for (int i = 1; i <= 20; ++i) {
    const QString top = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    depts << top;
    // A sub-department's code starts with its parent's: 01 has 0101 to 0114. That makes 20 * 15 =
    // 300 codes.
    for (int j = 1; j <= 14; ++j) depts << top + QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0'));
  }
  for (const QString& d : depts)
    conn.execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES (?, ?, 0)"), {d, QStringLiteral("部门") + d});
  const char* const surnames[] = {"张", "王", "李", "赵", "钱", "孙", "周", "吴"};
  for (int i = 0; i < Staff; ++i)
    conn.execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fSex, fHy, fBmCode, fBmName, fzt) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), QString::fromUtf8(surnames[i % 8]) + QString::number(i),
                  QString::number(i % 2), QString::number(i % 4), depts[i % depts.size()], QStringLiteral("部门"),
                  i % 10 == 0 ? 2 : 1});
  tx.commit();
}

double bestOf3(const std::function<void()>& work, const std::function<void()>& before = {}) {
  double best = 1e18;
  for (int k = 0; k < 3; ++k) {
    // Runs before the clock starts, so putting the window into its starting state is not counted.
    if (before) before();
    QElapsedTimer t;
    t.start();
    work();
    best = std::min(best, t.nsecsElapsed() / 1e6);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::TempSettings settings;
  testing::UiDriver ui;
  testing::AccountSetFixture set;
  fill(set.conn());
  zk_Rs_Ocx::setRsConnection(set.connection());
  zk_Rs_Ocx::RsRecord& r = zk_Rs_Ocx::rs();
  r.CompName = QStringLiteral("某公司");
  r.UserName = r.ZgName = QStringLiteral("主管");

  zk_Rs_Ocx::frmRs_Person f;
  f.ensureLoaded();
  // B01 is clicked untimed before each timed click on B, so each run comes to B from another node.
  std::printf("staff list (%d rows, %d columns): %.1f ms\n", f.Grid1->MaxRows(), f.Grid1->MaxCols(),
              bestOf3([&] { f.Tree1_NodeClick(QStringLiteral("B")); }, [&] { f.Tree1_NodeClick(QStringLiteral("B01")); }));
  f.chkTotalMan->setChecked(true);
  std::printf("department tree with head counts (%d nodes): %.1f ms\n", f.Tree1->nodeCount(), bestOf3([&] { f.chkTotalMan_Click(); }));

  zk_Rs_Ocx::frmRs_PersonList s;
  s.ensureLoaded();
  s.cmdCompile_Click();
  for (const char* item : {"性别", "婚否", "现属部门"}) {
    // A name that is not found is passed over, so the count printed can be below three. takeItem
    // gives up ownership of the item, and addItem hands it to the second list.
    const auto found = s.lstAll->findItems(QString::fromUtf8(item), Qt::MatchExactly);
    if (!found.isEmpty()) s.lstSelect->addItem(s.lstAll->takeItem(s.lstAll->row(found.first())));
  }
  std::printf("count table of %d items: %.1f ms\n", s.lstSelect->count(), bestOf3([&] { s.cmdCompileOK_Click(); }));
  // The module's connection is cleared while the fixture it came from is still alive.
  zk_Rs_Ocx::setRsConnection(nullptr);
  return 0;
}
