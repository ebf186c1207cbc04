// The card window's list over 100,000 cards: opening the whole list and searching it by a
// name pattern, each beside the same count and SELECT (same rows, columns and pinyin order)
// through the bare SQLite C API, every value read. Both sides run alternately, best of
// three; prints both times and their ratio (the window should stay within twice the bare
// query).
#include "db/Connection.h"
#include "db/Dialect.h"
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
#include <sqlite3.h>
#include <cstdio>
#include <QFile>
#include "vb/Collate.h"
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

// What the engine gets on every connection of the layer: Unicode lower() and the pinyin order.
void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const QString folded = db::foldCase(QStringView(static_cast<const QChar*>(sqlite3_value_text16(argv[0])),
                                                  sqlite3_value_bytes16(argv[0]) / 2));
  sqlite3_result_text16(ctx, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}
int pinyinFn(void*, int an, const void* a, int bn, const void* b) {
  return vb::comparePinyin(QStringView(static_cast<const QChar*>(a), an / 2), QStringView(static_cast<const QChar*>(b), bn / 2));
}

sqlite3* openBare(const QString& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "card_bench: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
  sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, lowerFn, nullptr, nullptr, nullptr);
  sqlite3_create_collation_v2(db, db::PinyinCollation, SQLITE_UTF16, nullptr, pinyinFn, nullptr);
  return db;
}

volatile qint64 gSink = 0;  // keeps the values read from being optimised away

// The count and the statement through the C API, every value of every row read as the
// layer reads it (numbers as numbers, text as QString).
double bare(sqlite3* db, const QString& sql, const db::Params& p, long* rows) {
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "select count(*) from cards", -1, &st, nullptr);
  sqlite3_step(st);
  qint64 sink = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "card_bench: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  std::vector<QByteArray> hold;
  for (size_t i = 0; i < p.size(); ++i) {
    hold.push_back(p[i].value().toString().toUtf8());
    sqlite3_bind_text(st, int(i + 1), hold.back().constData(), int(hold.back().size()), SQLITE_STATIC);
  }
  long n = 0;
  const int cols = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++n;
    for (int c = 0; c < cols; ++c) switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: sink += sqlite3_column_int64(st, c); break;
        case SQLITE_FLOAT: sink += qint64(sqlite3_column_double(st, c)); break;
        case SQLITE_NULL: break;
        default:
          sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)).size();
      }
  }
  sqlite3_finalize(st);
  gSink = gSink + sink;
  *rows = n;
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
  sqlite3* raw = openBare(set.path());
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
    double b = 1e18, w = 1e18;
    for (int run = 0; run < 3; ++run) {
      t.restart();
      f.listWhere = c.where;
      f.listParams = c.params;
      f.refreshCardList();
      app.processEvents();  // the list painted
      w = std::min(w, ms(t));
      b = std::min(b, bare(raw, sql, c.params, &rows));
    }
    std::printf("%-16s rows %6ld  window %8.1f ms  SQLite API %8.1f ms  (grid holds %d rows)\n", c.what, rows, w, b,
                f.listModel()->rowCount());
    std::printf("ratio %.2f\n", w / b);
  }
  ui.answer(ui::vbNo);  // close without storing the selection
  f.unload();
  setKhConnection(nullptr);
  sqlite3_close(raw);
  return 0;
}
