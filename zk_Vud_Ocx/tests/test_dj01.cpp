// The bill list: its statement from the filters on both engines, and the list window in
// its roles, with the bill opener, the approval menu, the conversions and the pick mode.
#include "MasterTest.h"

#include "db/Dialect.h"
#include "zk_Vud_Ocx/mdlDjList.h"

#include <QDate>
#include <functional>

namespace zk_Vud_Ocx::test {
namespace {

class DjList : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute("INSERT INTO cards (fID, CompCode, CompName) VALUES (1, 'K1', '华东公司'), (2, 'K2', 'O''Neil')");
    product(1, "P1", "螺丝");
    product(2, "Q2", "螺母");
    conn().execute("UPDATE tVUD_Cp SET fCpGG = 'M3', fCpZy = '五金', fCpCd = '上海', fCpCw = 'A区' WHERE fCpID = 1");
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetNoUse_) VALUES (1, 1, '入库单', 0)");
    // Stock family: an in-bill with two lines, its approved return, an out-bill with a
    // time, an in-bill without lines, a transfer with a quote in its number.
    bill("tVUD_CkDj", 2, 1, "A001", "2024-03-05", 1, "总仓", "", "", "张三", "李四", "首批", 100);
    line("tVUD_CkDj", 2, 1, 1, 12.5, "批1", "总仓");
    line("tVUD_CkDj", 2, 2, 1, 12.5, "", "总仓");
    bill("tVUD_CkDj", 3, -1, "A002", "2024-03-06", 2, "分仓", "", "王五", "李四", "张三", "退回", 50);
    line("tVUD_CkDj", 3, 1, 2, 8, "", "分仓");
    bill("tVUD_CkDj", 4, 2, "B001", "2024-03-05 10:30:00", 0, "总仓", "", "", "张三", "", "", 20, "USD");
    line("tVUD_CkDj", 4, 1, 1, 20, "", "总仓", 2);
    bill("tVUD_CkDj", 5, 1, "A003", "2024-03-05", 1, "总仓", "", "", "张三", "", "", 0);
    bill("tVUD_CkDj", 6, 3, "X'1", "2024-03-07", 0, "总仓", "分仓", "", "李四", "", "", 0);
    line("tVUD_CkDj", 6, 1, 2, 1, "", "总仓", 2);
    line("tVUD_CkDj", 6, 2, 2, 1, "", "分仓", 1);
    // Orders and the closed months.
    bill("tVUD_CkHt", 7, 23, "H001", "2024-03-05", 1, "", "", "", "张三", "", "", 0);
    line("tVUD_CkHt", 7, 1, 1, 3, "", "");
    bill("tVUD_CkHt", 8, 24, "H002", "2024-03-05", 1, "", "", "", "张三", "", "", 0);
    line("tVUD_CkHt", 8, 1, 1, 3, "", "");
    bill("tVUD_CkDj_Bak", 9, 23, "Z001", "2024-02-05", 1, "总仓", "", "王五", "张三", "", "", 0);
    line("tVUD_CkDj_Bak", 9, 1, 1, 3, "", "总仓");
  }
  void bill(const char* family, int id, int type, const QString& no, const QString& date, int kh, const QString& ck,
            const QString& ck2, const QString& shr, const QString& dlr, const QString& jbr, const QString& memo,
            double je, const QString& hb = QStringLiteral("RMB")) {
    conn().execute(QStringLiteral("INSERT INTO %1 (fInvID, fInvType, fInvNo, fInvDate, fKhID, fCkName, fCkName2, "
                                  "fInvSHR, fInvDLR, fInvJbr, fInvMemo, fInvJE, fInvHb, fHtNo) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')")
                       .arg(QLatin1String(family) + QStringLiteral("01")),
                   {id, type, no, date, kh, ck, ck2, shr, dlr, jbr, memo, je, hb});
  }
  void line(const char* family, int id, int row, int cp, double price, const QString& other1, const QString& ck,
            int inOut = 1) {
    conn().execute(QStringLiteral("INSERT INTO %1 (fInvID, fRowID, fCpID, fInvSL, fInvDJ, fInvJE, fInvOther1, "
                                  "fCkName, fInvInOut, fInvNo, fInvDate) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, '', '')")
                       .arg(QLatin1String(family) + QStringLiteral("02")),
                   {id, row, cp, price, price, other1, ck, inOut});
  }
  // The bill numbers (or, for lines, the numbers of their bills) the filter lists.
  QStringList listed(const DjListFilter& f, QString* family = nullptr) {
    const DjListQuery q = buildListSql(f, conn().dialect());
    if (family) *family = q.djTable;
    QStringList out;
    for (db::Recordset rs = conn().open(q.sql, q.params); !rs.EOF_(); rs.MoveNext())
      out << (f.bills ? rs["fInvNo"].toString() : rs["fInvType"].toString() + QLatin1Char('/') + rs["fSetName"].toString());
    return out;
  }
};

DjListFilter all() {
  DjListFilter f;
  f.approval = 2;
  f.byType = false;
  return f;
}

TEST_P(DjList, FiltersSelectTheSameBillsOnBothEngines) {
  struct Case {
    const char* name;
    std::function<void(DjListFilter&)> set;
    QStringList bills;
  };
  const QDate day(2024, 3, 5);
  const std::vector<Case> cases = {
      {"in-bills with their returns; a bill without lines never", [](DjListFilter& f) { f.byType = true; f.invType = 1; },
       {"A001", "A002"}},
      {"purchase orders only", [](DjListFilter& f) { f.byType = true; f.invType = 23; }, {"H001"}},
      {"no type: the whole stock family", [](DjListFilter&) {}, {"A001", "B001", "A002", "X'1"}},
      {"the closed months whatever the type", [](DjListFilter& f) { f.byType = true; f.invType = 23; f.archive = true; },
       {"Z001"}},
      {"not approved", [](DjListFilter& f) { f.approval = 0; }, {"A001", "B001", "X'1"}},
      {"approved", [](DjListFilter& f) { f.approval = 1; }, {"A002"}},
      {"an empty end date is the start day, times too",
       [&](DjListFilter& f) { f.byDate = true; f.from = day; f.to = QDate(); }, {"A001", "B001"}},
      {"a date range", [&](DjListFilter& f) { f.byDate = true; f.from = day.addDays(1); f.to = day.addDays(2); },
       {"A002", "X'1"}},
      {"number beginning with A", [](DjListFilter& f) { f.byNo = true; f.no = "A*"; }, {"A001", "A002"}},
      {"number holding 02, letter case aside", [](DjListFilter& f) { f.byNo = true; f.no = "02"; }, {"A002"}},
      {"a typed pattern keeps its meaning", [](DjListFilter& f) { f.byNo = true; f.no = "a00_"; }, {"A001", "A002"}},
      {"an empty pattern matches empty values only", [](DjListFilter& f) { f.byMemo = true; }, {"B001", "X'1"}},
      {"unit price = 12.50 is 12.5", [](DjListFilter& f) { f.byPrice[0] = true; f.price[0] = "12.50"; }, {"A001"}},
      {"bill total >= the number the box starts with",
       [](DjListFilter& f) { f.byPrice[1] = true; f.priceOp[1] = 2; f.price[1] = "50元"; }, {"A001", "A002"}},
      {"entered-by wins over salesperson",
       [](DjListFilter& f) { f.byPerson = {true, true, false}; f.person = {"张三", "李四", ""}; }, {"A001", "B001"}},
      {"salesperson", [](DjListFilter& f) { f.byPerson[1] = true; f.person[1] = "张三"; }, {"A002"}},
      {"currency exactly", [](DjListFilter& f) { f.byCurrency = true; f.currency = "USD"; }, {"B001"}},
      {"customer by pattern", [](DjListFilter& f) { f.byCustomer = true; f.customer = "华东"; }, {"A001"}},
      {"second warehouse by its whole name only", [](DjListFilter& f) { f.byCk[1] = true; f.ck[1] = "分"; }, {}},
      {"second warehouse named", [](DjListFilter& f) { f.byCk[1] = true; f.ck[1] = "分仓"; }, {"X'1"}},
      {"first warehouse of the head by pattern",
       [](DjListFilter& f) { f.byType = true; f.invType = 3; f.byCk[0] = true; f.ck[0] = "分"; }, {}},
      {"first warehouse of the lines without the type filter",
       [](DjListFilter& f) { f.byCk[0] = true; f.ck[0] = "分"; }, {"A002", "X'1"}},
      {"several matching lines list the bill once",
       [](DjListFilter& f) { f.byCp[0] = true; f.cp[0] = "p1"; }, {"A001", "B001"}},
      {"name or specification", [](DjListFilter& f) { f.byCp[1] = true; f.cp[1] = "m3"; }, {"A001", "B001"}},
      {"product summary exactly", [](DjListFilter& f) { f.byCp[2] = true; f.cp[2] = "五金"; }, {"A001", "B001"}},
      {"in or out of a line", [](DjListFilter& f) { f.byInOut = true; f.inOut = 2; }, {"B001", "X'1"}},
      {"line remark", [](DjListFilter& f) { f.byRemark[0] = true; f.remark[0] = "批"; }, {"A001"}},
      {"a quote is matched as a character", [](DjListFilter& f) { f.byNo = true; f.no = "X'"; }, {"X'1"}},
      {"SQL words in a box are text",
       [](DjListFilter& f) { f.byCustomer = true; f.customer = "' OR '1'='1"; }, {}},
      {"SQL words in an exact box are text",
       [](DjListFilter& f) { f.byCk[1] = true; f.ck[1] = "x' OR 1=1 --"; }, {}},
  };
  for (const Case& c : cases) {
    DjListFilter f = all();
    c.set(f);
    EXPECT_EQ(listed(f), c.bills) << c.name;
  }
}

TEST_P(DjList, FamilyFollowsTypeAndClosedMonths) {
  QString family;
  DjListFilter f = all();
  f.byType = true;
  for (const auto& [type, archive, expected] :
       std::vector<std::tuple<int, bool, QString>>{{1, false, "tVUD_CkDj"}, {20, false, "tVUD_CkJh"},
                                                   {22, false, "tVUD_CkXjBj"}, {24, false, "tVUD_CkHt"},
                                                   {24, true, "tVUD_CkDj_Bak"}}) {
    f.invType = int16_t(type);
    f.archive = archive;
    listed(f, &family);
    EXPECT_EQ(family, expected) << type;
  }
  f.byType = false;
  f.archive = false;
  listed(f, &family);
  EXPECT_EQ(family, QStringLiteral("tVUD_CkDj"));
  f.byType = true;
  f.invType = 13;  // no family: nothing to run
  const DjListQuery q = buildListSql(f, conn().dialect());
  EXPECT_TRUE(q.sql.isEmpty());
}

TEST_P(DjList, LinesRoleListsEveryMatchingLine) {
  DjListFilter f = all();
  f.bills = false;
  f.byType = true;
  f.invType = 1;
  EXPECT_EQ(listed(f), (QStringList{"1/入库单", "1/入库单", "-1/"}));
  f.byCp[0] = true;
  f.cp[0] = "Q*";
  EXPECT_EQ(listed(f), QStringList{"-1/"});
}

ZK_ON_BOTH_ENGINES(DjList);

}  // namespace
}  // namespace zk_Vud_Ocx::test
