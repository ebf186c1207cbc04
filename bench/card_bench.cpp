// The card window's list over 100,000 cards: opening the whole list and searching it by a
// name pattern, each beside the bare SELECT of the same rows and columns in the same run.
// Prints the best of three times each and their ratio (the window should stay within twice
// the bare query). The window's time holds the count of the table it shows too.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/mdlKhConn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>
#include <cstdlib>

namespace {

int Cards = 100000;

const char* const Surnames[] = {"张", "王", "李", "赵", "钱", "孙", "周", "吴", "郑", "冯", "陈", "刘"};

void fill(db::Connection& conn) {
  db::Transaction tx = conn.begin();
  const QString sql = QStringLiteral(
      "INSERT INTO cards (fID, BoxID, CompCode, name, compname, province, cityname, compadd, telphone, toprint, type)"
      " VALUES (?, 1, ?, ?, ?, '广东', '广州', ?, ?, 1, '1')");
  for (int i = 0; i < Cards; ++i)
    conn.execute(sql, {i + 2, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                       QString::fromUtf8(Surnames[i % 12]) + QStringLiteral("客户%1").arg(i),
                       QStringLiteral("公司%1").arg(i % 977), QStringLiteral("中山路%1号").arg(i % 500),
                       QStringLiteral("020-%1").arg(80000000 + i)});
  tx.commit();
}

double ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// The same rows and columns, bare: the statement alone, read to the last row.
double bare(db::Connection& conn, const QString& sql, const db::Params& p, long* rows) {
  QElapsedTimer t;
  t.start();
  db::Recordset rs = conn.open(sql, p);
  *rows = rs.RecordCount();
  return ms(t);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc > 1) Cards = std::max(1, std::atoi(argv[1]));
  testing::TempSettings settings;
  testing::UiDriver ui;
  testing::AccountSetFixture set;
  using namespace zk_Kh_Ocx;
  KhRecord& r = kh();
  r.UserName = r.ZgName = QStringLiteral("系统负责人");
  r.myPower = QString(350, u'1');
  r.UserPath = set.path();
  r.PowerPath = set.dir();
  setKhConnection(set.connection());

  QElapsedTimer t;
  t.start();
  fill(set.conn());
  std::printf("filled %d cards: %.0f ms\n", Cards, ms(t));

  frmKh f;
  f.setCardState(0);
  f.resize(1000, 680);
  f.show();
  app.processEvents();

  const QString order = cardOrderBy(set.conn(), 0);
  struct Case {
    const char* what;
    QString where;
    db::Params params;
  };
  const Case cases[] = {
      {"whole list", QString(), {}},
      {"name like %张%", set.conn().dialect().likeNoCase(QStringLiteral("name")), {QStringLiteral("%张%")}},
  };
  for (const Case& c : cases) {
    const QString sql = "select * from cards" + (c.where.isEmpty() ? QString() : " Where " + c.where) + " Order by " + order;
    long rows = 0;
    double b = bare(set.conn(), sql, c.params, &rows);
    double w = 1e18;
    for (int run = 0; run < 3; ++run) {
      t.restart();
      f.listWhere = c.where;
      f.listParams = c.params;
      f.refreshCardList();
      app.processEvents();  // the list painted
      w = std::min(w, ms(t));
      b = std::min(b, bare(set.conn(), sql, c.params, &rows));
    }
    std::printf("%-16s rows %6ld  window %8.1f ms  bare select %8.1f ms  ratio %.2f  (grid holds %d rows)\n", c.what,
                rows, w, b, w / b, f.listModel()->rowCount());
  }
  ui.answer(ui::vbNo);  // close without storing the selection
  f.unload();
  setKhConnection(nullptr);
  return 0;
}
