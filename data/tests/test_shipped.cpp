// The account sets that ship with the program, as the build made them: the template every
// new set is copied from and the demo company's set. Both start with the delivered bill
// types and one inventory settings row in the month of the other modules; the demo set
// shows every module at work in that one month, its figures agreeing with each other.
#include "db/Connect.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Seed.h"
#include "grid/Grid.h"
#include "shared/AutoNo.h"
#include "shared/frmGz_Select.h"
#include "shipped.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "zk_Gz_Ocx/frmGz_Set.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kq_Ocx/frmKqRuleSet.h"
#include "zk_Kq_Ocx/frmKqTotal.h"
#include "zk_Kq_Ocx/KqTimeBox.h"
#include "zk_Kq_Ocx/frmKqDataCalc.h"
#include "zk_Kq_Ocx/mdlKqDataCalc.h"
#include "zk_Kq_Ocx/mdlKqSetup.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Vud_Ocx/mdlVudSystem.h"
#include "zkMoney/mdlMoney.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

std::shared_ptr<db::Connection> openShipped(const char* name) {
  const QString path = testing::AccountSetFixture::appPath() + QStringLiteral("/data/") + QLatin1String(name);
  EXPECT_TRUE(QFile::exists(path)) << path.toStdString() << ": build the target \"template\"";
  std::shared_ptr<db::Connection> conn;
  if (db::openConnection(0, conn, path, db::accountSetPassword(), QStringLiteral("admin"), {}) != 1) return nullptr;
  return conn;
}

QString text(const vb::Variant& v) { return v.isNull() ? QString() : v.toString(); }
double num(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toDouble(); }

// Rows as "a|b|c": numbers plainly, dates as yyyy-MM-dd (columns named "fDate" or
// "...Date"), so both engines give the same text.
QStringList rows(db::Connection& c, const QString& sql, const db::Params& p = {}) {
  QStringList out;
  for (db::Recordset rs = c.open(sql, p); !rs.EOF_(); rs.MoveNext()) {
    QStringList row;
    for (int i = 0; i < rs.fieldCount(); ++i) {
      const vb::Variant v = rs[i];
      if (v.isNull() || v.isEmpty()) row << QString();
      else if (v.isNumeric()) row << QString::number(v.toDouble(), 'g', 12);
      else if (v.type() == vb::VarType::Date) row << v.toDate().toString(Qt::ISODate);
      else {
        static const QRegularExpression midnight(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d)[ T]00:00:00(\\.0+)?$"));
        QString t = v.toString();
        t.replace(midnight, QStringLiteral("\\1"));
        row << t;
      }
    }
    out << row.join(u'|');
  }
  return out;
}

// The delivered bill types: fSetNo to fSetJy_ in column order, then the default pattern.
const char* const kBillTypes[] = {
    "20|计划采购单|-2|-1|-1|-2|0|0|YYYYMMDDJHXXX||-1|-1||-1|-1|-1|1|0|1|0|YYYYMMDDJHXXX",
    "21|采购寻价单|-2|1|-1|-2|0|0|YYYYMMDDXJXXX||-1|-1||-1|-1|1|1|1|0|0|YYYYMMDDXJXXX",
    "22|销售报价单|-2|2|-1|-2|0|0|YYYYMMDDBJXXX||-1|-1||-1|-1|4|1|1|0|0|YYYYMMDDBJXXX",
    "23|采购订单|-2|1|-1|-2|0|0|YYYYMMDDCGXXX||-1|-1||-1|-1|1|1|1|1|1|YYYYMMDDCGXXX",
    "24|销售订单|-2|2|-1|-2|0|0|YYYYMMDDXSXXX||-1|-1||-1|-1|4|1|1|1|1|YYYYMMDDXSXXX",
    "0|期初单|0|-1|-1|-2|0|0|YYYYMMDDQCXXX|仓库|1|1||-1|-1|1|1|0|0|0|YYYYMMDDQCXXX",
    "1|入库单|1|1|2|-2|0|1|YYYYMMDDRKXXX|仓库|1|1||-1|1|1|1|1|1|0|YYYYMMDDRKXXX",
    "-1|入库退货单|1|1|2|-2|1|1|YYYYMMDDRKXXX|仓库|1|1||-1|1|1|1|1|1|0|YYYYMMDDRKXXX",
    "2|出库单|2|2|1|-2|0|1|YYYYMMDDCKXXX|仓库|1|2||-1|4|2|1|1|1|0|YYYYMMDDCKXXX",
    "-2|出库退货单|2|2|1|-2|1|1|YYYYMMDDCKXXX|仓库|1|2||-1|4|2|1|1|1|0|YYYYMMDDCKXXX",
    "3|调库单|3|-1|-1|-2|0|0|YYYYMMDDDKXXX|出库|5|2|入库|5|4|1|1|0|1|0|YYYYMMDDDKXXX",
    "4|盘点单|4|-1|-1|-2|0|0|YYYYMMDDPDXXX|仓库|0|1||-1|4|1|1|0|1|0|YYYYMMDDPDXXX",
    "5|零售单|2|-1|-1|4|0|0|YYYYMMDDLSXXX|仓库|2|2||-1|4|5|1|1|1|0|YYYYMMDDLSXXX",
    "-5|零售退货单|2|-1|-1|4|1|0|YYYYMMDDLSXXX|仓库|2|2||-1|4|5|1|1|1|0|YYYYMMDDLSXXX",
    "6|代销发货单|3|2|-1|-2|0|1|YYYYMMDDDFXXX|出库|1|2|代销仓库|3|4|3|1|0|1|0|YYYYMMDDDFXXX",
    "-6|代销退货单|3|2|-1|-2|1|1|YYYYMMDDDFXXX|出库|1|2|代销仓库|3|4|3|1|0|1|0|YYYYMMDDDFXXX",
    "7|代销结算单|2|2|1|-2|0|0|YYYYMMDDDJXXX|代销仓库|3|2||-1|4|3|1|1|1|0|YYYYMMDDDJXXX",
    "-7|代销结退单|2|2|1|-2|1|0|YYYYMMDDDTXXX|代销仓库|3|2||-1|4|3|1|1|1|0|YYYYMMDDDTXXX",
    "31|生产组装单|3|-1|-1|-2|0|0|YYYYMMDDZZXXX|散件出库|4|2|成品入库|1|-1|1|1|0|1|0|YYYYMMDDZZXXX",
    "32|生产拆分单|3|-1|-1|-2|0|0|YYYYMMDDCFXXX|成品出库|1|2|散件入库|4|-1|1|1|0|1|0|YYYYMMDDCFXXX",
    "51|客户往来帐|-2|-1|-1|-2|0|0|YYYYMMWLXXXXX||-1|-1||-1|-1|-1|0|0|0|0|YYYYMMWLXXXXX",
    "52|内部资金帐|-2|-1|-1|-2|0|0|YYYYMMZJXXXXX||-1|-1||-1|-1|-1|0|0|0|0|YYYYMMZJXXXXX",
};

const QString kBillTypeColumns = QStringLiteral(
    "fSetNo, fSetName, fSetTjType, fSetKhType, fSetWlType, fSetZjType, fSetDjBack_, fSetDjDd_, fSetAutoNo, "
    "fSetCkName1, fSetCkType1, fSetCrType1, fSetCkName2, fSetCkType2, fSetDjType1, fSetDjType2, fSetHb_, fSetHbSl_, "
    "fSetKc_, fSetJy_, fSetAutoNoDef");

// What both sets start with: the delivered bill types in their order, all in use, each
// with the trial number of its pattern for the set's month; one settings row in the month
// and start day of SystemSets whose every list holds a choice (tax, cost and commission
// ways), as the demo company has them.
void expectInventorySettings(db::Connection& c, const char* set) {
  SCOPED_TRACE(set);
  QStringList expected;
  int row = 0;
  for (const char* r : kBillTypes) expected << QString::number(++row) + u'|' + QString::fromUtf8(r) + QStringLiteral("|0");
  EXPECT_EQ(rows(c, QStringLiteral("SELECT fRowID, ") + kBillTypeColumns +
                        QStringLiteral(", fSetNoUse_ FROM tVUD_InvSet ORDER BY fRowID")),
            expected);

  const QStringList settings =
      rows(c, QStringLiteral("SELECT fSysTaxWay, fSysTaxRate, fSysCostWay, fSysDeciSl, fSysDeciDj, fSysMaxRow, fSysDjBz1, "
                             "fSysDjBz2, fSysYjTj, fSysAuto1, fSysAuto2, fSysAuto3, fSysAuto4, fSysDay FROM tVUD_InvSys"));
  EXPECT_EQ(settings, QStringList{"2|0.17|1|0|4|200|备注|产品批号|0|0|0|0|0|1"});
  // One month for every module.
  db::Recordset sys = c.open(QStringLiteral("SELECT SysDate, sysDay FROM SystemSets"));
  ASSERT_FALSE(sys.EOF_());
  const QDate month = sys[0].toDate();
  db::Recordset inv = c.open(QStringLiteral("SELECT fSysDate, fSysDay FROM tVUD_InvSys"));
  ASSERT_FALSE(inv.EOF_());
  EXPECT_EQ(inv[0].toDate(), QDate(month.year(), month.month(), 1));
  EXPECT_EQ(num(inv[1]), num(sys[1]));
  // The trial numbers the settings page shows, for that month.
  db::Recordset trial = c.open(QStringLiteral("SELECT fSetAutoNo, fSetAutoNoTest FROM tVUD_InvSet WHERE fSetNo IN (1, 51)"
                                              " ORDER BY fSetNo"));
  const QString ym = month.toString(QStringLiteral("yyyyMM"));
  ASSERT_FALSE(trial.EOF_());
  EXPECT_EQ(text(trial[1]), ym + QStringLiteral("01RK001"));
  trial.MoveNext();
  EXPECT_EQ(text(trial[1]), ym + QStringLiteral("WL00001"));
  // The product window's prices take the unit-price decimals of the settings.
  EXPECT_EQ(rows(c, QStringLiteral("SELECT DISTINCT FieldDataDeci FROM RptListDetail WHERE UPPER(fTable) = 'TVUD_CP' "
                                   "AND FieldName LIKE 'fCpPrice%'")),
            QStringList{"4"});
  // The current accounts number their vouchers by the delivered patterns.
  EXPECT_EQ(shared::getInvSet(c, 51), QStringLiteral("YYYYMMWLXXXXX"));
  EXPECT_EQ(shared::getInvSet(c, 52), QStringLiteral("YYYYMMZJXXXXX"));
}

TEST(ShippedSets, TemplateAndDemoStartWithTheDeliveredInventorySettings) {
  for (const char* set : {"Sample_B.mdb", "sample.mdb"}) {
    const auto c = openShipped(set);
    ASSERT_TRUE(c) << set;
    expectInventorySettings(*c, set);
  }
}

// "==所有数据==" of the import is every table of a set: each has its row in SystemTables,
// once; only the program's own tables are not offered.
TEST(ShippedSets, EveryTableOfASetIsListedForImport) {
  const auto c = openShipped("Sample_B.mdb");
  ASSERT_TRUE(c);
  QStringList listed, own;
  for (db::Recordset rs = c->open(QStringLiteral("SELECT fTableName, noUse_ FROM SystemTables")); !rs.EOF_();
       rs.MoveNext()) {
    listed << rs[0].toString().toLower();
    if (num(rs[1]) == 1) own << rs[0].toString();
  }
  for (const db::TableDecl& t : shipped::accountSetTables()) EXPECT_EQ(listed.count(t.name.toLower()), 1) << qPrintable(t.name);
  own.sort();
  EXPECT_EQ(own, (QStringList{"SystemTables", "hzPy", "stations", "tBg_calendar", "tSysFunc", "tVUD_rptListDetail",
                              "zkDbInfo"}));
}

// A new employee's marital state is chosen from a list that offers "已婚": the family page
// takes a spouse only for a married employee (or one whose state was never set).
TEST(ShippedSets, TheMaritalListOffersMarried) {
  for (const char* set : {"Sample_B.mdb", "sample.mdb"}) {
    const auto c = openShipped(set);
    ASSERT_TRUE(c) << set;
    EXPECT_EQ(rows(*c, QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = 'fhy' ORDER BY BriefCode")),
              (QStringList{"未婚", "已婚", "离异", "丧偶"}))
        << set;
  }
}

// Every print that names a designed format finds one in both sets, laying out its data: each
// bill type's style print, the task entry, the employee cards, résumé and documents.
TEST(ShippedSets, EveryDesignedPrintHasItsFormat) {
  std::vector<std::pair<QString, QString>> formats{{"Customer Report", "zkTask01"}, {"RsCard_01", "RsCard"},
                                                   {"RsCard2_01", "RsCard2"},       {"艺术人生", "RsCardOther"},
                                                   {"RsReport_01", "RsReport"}};
  for (const zk_Vud_Ocx::BillType& t : zk_Vud_Ocx::defaultBillTypes()) {
    const int no = int(t[1].toLong());
    if (no != 51 && no != 52) formats.emplace_back(t[2].toString(), t[2].toString());  // the accounts print no bill
  }
  ASSERT_EQ(formats.size(), 25u);
  for (const char* set : {"Sample_B.mdb", "sample.mdb"}) {
    const auto c = openShipped(set);
    ASSERT_TRUE(c) << set;
    for (const auto& [name, category] : formats) {
      EXPECT_EQ(rows(*c, QStringLiteral("SELECT fTabType FROM tPntDes WHERE fName = ?"), {name}), QStringList{category})
          << set << " " << name.toStdString();
      EXPECT_GE(rows(*c, QStringLiteral("SELECT fID FROM tPntDesDetail WHERE fName = ? AND fSource = 1 AND ftext NOT LIKE 'Zk%'"),
                     {name}).size(), 3)
          << set << " " << name.toStdString();
    }
  }
}

// The condition search finds the date columns of the basic data as dates, and the task
// manager's search its table's columns, in both shipped sets.
TEST(ShippedSets, TheDictionaryHasTheDateColumnsAndTheTaskColumns) {
  for (const char* set : {"Sample_B.mdb", "sample.mdb"}) {
    const auto c = openShipped(set);
    ASSERT_TRUE(c) << set;
    EXPECT_EQ(rows(*c, QStringLiteral("SELECT FieldName FROM RptListDetail WHERE fTable = 'tRsBasic' AND "
                                      "FieldDataType = 0 ORDER BY OrderID")),
              (QStringList{"fBirthDay", "fZcDay", "fSpday", "contracttime", "grudtime", "worktime", "leavetime",
                           "roadmny", "seepnt"}))
        << set;
    EXPECT_EQ(rows(*c, QStringLiteral("SELECT COUNT(*) FROM RptListDetail WHERE fTable = 'ttasklist' AND FieldSeek = 1")),
              QStringList{"15"})
        << set;
  }
}

// A new set is a copy of the template: it carries no company's name, so it goes by its own;
// the demo company's set keeps its name.
TEST(ShippedSets, OnlyTheDemoSetCarriesACompanyName) {
  for (const char* set : {"Sample_B.mdb", "sample.mdb"}) {
    const auto c = openShipped(set);
    ASSERT_TRUE(c) << set;
    const QString shown = std::string_view(set) == "sample.mdb" ? QStringLiteral("Zorvik演示公司") : QString();
    EXPECT_EQ(rows(*c, QStringLiteral("SELECT FullName FROM SystemSets")), QStringList{shown}) << set;
    EXPECT_EQ(rows(*c, QStringLiteral("SELECT COUNT(*) FROM myCompany")), QStringList{"0"}) << set;
  }
}

const QString kRuleColumns = QStringLiteral(
    "fNoTime, fLateTime, fAbsentTime, fInvalidTime, fOverTimeNeed, fJrCode, fMachineType, fKqIDMode, fKqIDLenth");

// A new set's attendance rules are the ones 考勤制度 shows on an empty table, its clock
// columns untouched until the clock window saves; its one currency is the base currency
// of its parameters, as opening 货币设置 makes it; its one card box the one the card
// windows make; its attendance items the standard ones, the demo company's. The demo
// company keeps its own rules and boxes, and its base currency once, among the foreign ones.
TEST(ShippedSets, ANewSetHasTheRulesAndTheBaseCurrencyItsWindowsShow) {
  const zk_Kq_Ocx::KqRules shown;
  const auto tmpl = openShipped("Sample_B.mdb");
  ASSERT_TRUE(tmpl);
  EXPECT_EQ(rows(*tmpl, QStringLiteral("SELECT ") + kRuleColumns + QStringLiteral(" FROM tKq_Rule")),
            QStringList{QStringLiteral("%1|%2|%3|%4|%5||||")
                            .arg(shown.noTime, shown.lateTime, shown.absentTime, shown.invalidTime)
                            .arg(shown.overTimeNeed)});
  EXPECT_EQ(rows(*tmpl, QStringLiteral("SELECT m.MoneyCode, m.moneyName, m.MoneyType, m.MoneyRate FROM Moneys m")),
            QStringList{"RMB|人民币|1|1"});
  EXPECT_EQ(rows(*tmpl, QStringLiteral("SELECT moneyCode, moneyName FROM SystemSets")), QStringList{"RMB|人民币"});
  EXPECT_EQ(rows(*tmpl, QStringLiteral("SELECT BoxID, CardName, CardSet, CardCode, CardSelected FROM cardBox")),
            QStringList{"1|CardBox No.1|0||0"});
  // The attendance items a company starts from, the demo company's too.
  const QString items =
      QStringLiteral("SELECT fCode, fName, fbc, fOvertime, ftime, fContent, fFilter, fSumType FROM tKq_Variable ORDER BY fCode");
  const QStringList shippedItems{"t01|标准工时||0||0||0", "t02|实际工时||0||1||0", "t03|迟到||0||2|> 5|0",
                                 "t04|早退||0||3||0",     "t05|旷工||0||5||1",     "t06|加班||0||6|> 30|0"};
  EXPECT_EQ(rows(*tmpl, items), shippedItems);

  const auto demo = openShipped("sample.mdb");
  ASSERT_TRUE(demo);
  EXPECT_EQ(rows(*demo, QStringLiteral("SELECT ") + kRuleColumns + QStringLiteral(" FROM tKq_Rule")),
            QStringList{"00:10|00:05|01:00|03:00|0||||"});
  EXPECT_EQ(rows(*demo, QStringLiteral("SELECT MoneyCode, MoneyType FROM Moneys ORDER BY MoneyCode")),
            (QStringList{"HKD|0", "RMB|1", "USD|0"}));
  EXPECT_EQ(rows(*demo, QStringLiteral("SELECT BoxID, CardName FROM cardBox ORDER BY BoxID")),
            (QStringList{"1|客户", "2|供应商"}));
  EXPECT_EQ(rows(*demo, items), shippedItems);
}

class DemoSet : public ::testing::Test {
 protected:
  void SetUp() override {
    conn_ = openShipped("sample.mdb");
    ASSERT_TRUE(conn_);
  }
  db::Connection& c() { return *conn_; }
  double value(const QString& sql, const db::Params& p = {}) {
    db::Recordset rs = c().open(sql, p);
    return rs.EOF_() ? -1 : num(rs[0]);
  }
  const QDate first{2026, 1, 1}, last{2026, 1, 31};
  std::shared_ptr<db::Connection> conn_;
};

TEST_F(DemoSet, EveryModuleStandsInOneMonth) {
  db::Recordset sys = c().open(QStringLiteral("SELECT SysDate, sysDay FROM SystemSets"));
  ASSERT_FALSE(sys.EOF_());
  EXPECT_EQ(sys[0].toDate(), first);
  EXPECT_EQ(num(sys[1]), 1);
  db::Recordset inv = c().open(QStringLiteral("SELECT fSysDate, fSysDay FROM tVUD_InvSys"));
  ASSERT_FALSE(inv.EOF_());
  EXPECT_EQ(inv[0].toDate(), first);
  EXPECT_EQ(num(inv[1]), 1);
  // The 48 customer cards stay, suppliers and dealers among them.
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cards")), 48);
  for (int kind : {1, 2}) EXPECT_GT(value(QStringLiteral("SELECT COUNT(*) FROM cards WHERE fType0 = ?"), {kind}), 0) << kind;
  // The base currency is the company's own, the bills' currency, with foreign ones beside it.
  EXPECT_EQ(rows(c(), QStringLiteral("SELECT m.MoneyCode, m.MoneyRate FROM Moneys m JOIN SystemSets s ON s.moneyCode = m.MoneyCode"
                                     " AND s.moneyName = m.moneyName WHERE m.MoneyType = 1")),
            QStringList{"RMB|1"});
  EXPECT_GT(value(QStringLiteral("SELECT COUNT(*) FROM Moneys WHERE MoneyType = 0")), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tVUD_CkDj01 WHERE fInvHb <> 'RMB'")), 0);
}

// Stock equals what the approved bills moved, product by product and warehouse by
// warehouse; the purchase and the sales bill are both approved and numbered by their types.
TEST_F(DemoSet, StockIsWhatTheApprovedBillsMoved) {
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tVUD_Ck")), 2);
  EXPECT_GE(value(QStringLiteral("SELECT COUNT(*) FROM tVUD_Cp")), 3);
  EXPECT_EQ(rows(c(), QStringLiteral("SELECT fInvType, fInvNo FROM tVUD_CkDj01 WHERE fInvSHR <> '' ORDER BY fInvType")),
            (QStringList{"1|20260105RK001", "2|20260116CK001"}));
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tVUD_CkDj01 WHERE fInvSHR IS NULL OR fInvSHR = ''")), 0);
  const QStringList moved = rows(
      c(), QStringLiteral("SELECT l.fCpID, l.fCkName, SUM(CASE WHEN l.fInvInOut = 1 THEN l.fInvSL ELSE -l.fInvSL END) "
                          "FROM tVUD_CkDj02 l JOIN tVUD_CkDj01 h ON h.fInvID = l.fInvID WHERE h.fInvSHR <> '' "
                          "GROUP BY l.fCpID, l.fCkName ORDER BY l.fCpID, l.fCkName"));
  ASSERT_FALSE(moved.isEmpty());
  EXPECT_EQ(rows(c(), QStringLiteral("SELECT fCpID, fCkName, fKcSl FROM tVUD_CkTj WHERE fKcSl <> 0 ORDER BY fCpID, fCkName")),
            moved);
  EXPECT_TRUE(moved.contains(QStringLiteral("2|总仓|40"))) << moved.join(u',').toStdString();  // 50 in, 10 out
  // Both bills posted to the customer's current account under the delivered voucher pattern.
  EXPECT_EQ(rows(c(), QStringLiteral("SELECT fAcntNo FROM tAccountDetail ORDER BY fAcntNo")),
            (QStringList{"202601WL00001", "202601WL00002"}));
}

// The attendance month was run over every employee and day: standard time on each working
// day, the one late arrival, the one absence and the one evening of overtime.
TEST_F(DemoSet, TheAttendanceMonthWasRunFromThePunches) {
  const double staff = value(QStringLiteral("SELECT COUNT(*) FROM tRsBasic WHERE fzt = 1"));
  EXPECT_GE(staff, 3);
  EXPECT_GE(value(QStringLiteral("SELECT COUNT(*) FROM tRs_Bm")), 2);
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day WHERE fDate >= ? AND fDate <= ?"), {first, last}),
            staff * 31);
  int workdays = 0;
  for (QDate d = first; d <= last; d = d.addDays(1)) workdays += d.dayOfWeek() <= 5;
  EXPECT_EQ(value(QStringLiteral("SELECT SUM(t01) FROM tKq_Data_Day WHERE fCode = '0001'")), 480.0 * workdays);
  EXPECT_EQ(rows(c(), QStringLiteral("SELECT fCode, fDate, t03 FROM tKq_Data_Day WHERE t03 > 0")),
            QStringList{"0003|2026-01-08|12"});
  EXPECT_EQ(rows(c(), QStringLiteral("SELECT fCode, fDate FROM tKq_Data_Day WHERE t05 > 0")),
            QStringList{"0004|2026-01-21"});
  EXPECT_EQ(rows(c(), QStringLiteral("SELECT fCode, fDate FROM tKq_Data_Day WHERE t06 > 0")),
            QStringList{"0006|2026-01-14"});
}

// The salary month was computed by the formulas and saved for every employee.
TEST_F(DemoSet, TheSalaryMonthWasComputed) {
  db::Recordset t = c().open(QStringLiteral("SELECT fcode FROM tgzb"));
  ASSERT_FALSE(t.EOF_());
  const QString table = QStringLiteral("GZB") + text(t[0]);
  QMap<QString, QString> col;
  for (db::Recordset rs = c().open(QStringLiteral("SELECT fName, fNum FROM tgzjg WHERE fGzCode = ?"), {text(t[0])});
       !rs.EOF_(); rs.MoveNext())
    col.insert(text(rs[0]), QStringLiteral("Col") + QString::number(int(num(rs[1]))));
  ASSERT_EQ(col.size(), 6);
  const QString sql = QStringLiteral("SELECT fcode, %1, %2, %3, %4, %5, %6 FROM %7 WHERE fNy = '202601' ORDER BY fcode")
                          .arg(col["基本工资"], col["岗位津贴"], col["加班费"], col["应发工资"], col["代扣社保"],
                               col["实发工资"], table);
  int n = 0;
  for (db::Recordset rs = c().open(sql); !rs.EOF_(); rs.MoveNext(), ++n) {
    const double gross = num(rs[1]) + num(rs[2]) + num(rs[3]);
    EXPECT_GT(num(rs[1]), 0) << text(rs[0]).toStdString();
    EXPECT_DOUBLE_EQ(num(rs[4]), gross) << text(rs[0]).toStdString();
    EXPECT_NEAR(num(rs[5]), gross * 0.1, 0.005) << text(rs[0]).toStdString();
    EXPECT_NEAR(num(rs[6]), num(rs[4]) - num(rs[5]), 0.005) << text(rs[0]).toStdString();
  }
  EXPECT_EQ(n, int(value(QStringLiteral("SELECT COUNT(*) FROM tRsBasic WHERE fzt = 1"))));
}

// The salary table takes the attendance month through its attendance variables, computed
// from the daily records: the days worked, the one late arrival, the one absence and the
// one evening of overtime.
TEST_F(DemoSet, TheSalaryTableTakesItsAttendanceVariables) {
  db::Recordset t = c().open(QStringLiteral("SELECT fcode FROM tgzb WHERE fName = ?"), {QStringLiteral("月薪")});
  ASSERT_FALSE(t.EOF_());
  const QString code = text(t[0]);
  EXPECT_EQ(rows(c(), QStringLiteral("SELECT fID, fCode, fName, fbc, ftime, fContent, fFilter, fSumType FROM tKq_Gz_Set "
                                     "WHERE fgzb = ? ORDER BY fID"),
                 {code.toInt()}),
            (QStringList{"1|KQ01|出勤天数||整月|t02|>0|1", "2|KQ02|迟到分钟||整月|t03||0", "3|KQ03|旷工天数||整月|t05|>0|1",
                         "4|KQ04|加班分钟||整月|t06||0"}));
  int workdays = 0;
  for (QDate d = first; d <= last; d = d.addDays(1)) workdays += d.dayOfWeek() <= 5;
  const double overtime = value(QStringLiteral("SELECT t06 FROM tKq_Data_Day WHERE fCode = '0006' AND t06 > 0"));
  EXPECT_GT(overtime, 0);
  QStringList expected;
  for (const QString& staff : rows(c(), QStringLiteral("SELECT fCode FROM tRsBasic WHERE fzt = 1 ORDER BY fCode"))) {
    const bool absent = staff == u"0004";
    expected << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(staff)
                    .arg(workdays - (absent ? 1 : 0))
                    .arg(staff == u"0003" ? 12 : 0)
                    .arg(absent ? 1 : 0)
                    .arg(staff == u"0006" ? overtime : 0);
  }
  EXPECT_EQ(rows(c(), QStringLiteral("SELECT fCode, KQ01, KQ02, KQ03, KQ04 FROM tKq_Data_Gz%1 ORDER BY fCode").arg(code)),
            expected);
}

// The demo month's figures of every module, in key order.
QStringList demoSnapshot(db::Connection& c) {
  QStringList out;
  const char* const queries[] = {
      "SELECT fInvID, fInvType, fInvNo, fInvDate, fInvJE, fInvSHR FROM tVUD_CkDj01 ORDER BY fInvID",
      "SELECT fInvID, fRowID, fCpID, fCkName, fInvSL, fInvDJ, fInvJE, fInvTax, fInvInOut FROM tVUD_CkDj02 "
      "ORDER BY fInvID, fRowID",
      "SELECT fCpID, fCkName, fKcSl, fKcDj FROM tVUD_CkTj ORDER BY fCpID, fCkName",
      "SELECT fAcntNo, fDate, fCompID, fType1, fType2, fMoneyA, fMoneyB FROM tAccountDetail ORDER BY fAcntNo",
      "SELECT fCode, fDate, fNum2, fTime1, fTime2, t01, t02, t03, t04, t05, t06, fReport FROM tKq_Data_Day "
      "ORDER BY fCode, fDate",
      "SELECT fcode, fName, fcl, fformual FROM tgzb ORDER BY fcode",
      "SELECT fGzCode, frow, fName, fsx, fNum FROM tgzjg ORDER BY fGzCode, frow",
      "SELECT fgzb, fID, fCode, fName, fbc, ftime, fContent, fFilter, fSumType FROM tKq_Gz_Set ORDER BY fgzb, fID",
  };
  for (const char* q : queries) {
    out << QString::fromLatin1(q).section(u' ', 0, 1);
    out += rows(c, QString::fromLatin1(q));
  }
  db::Recordset t = c.open(QStringLiteral("SELECT fcode FROM tgzb ORDER BY fcode"));
  if (!t.EOF_()) {
    out += rows(c, QStringLiteral("SELECT * FROM GZB%1 ORDER BY fNy, fcode").arg(text(t[0])));
    out += rows(c, QStringLiteral("SELECT * FROM tKq_Data_Gz%1 ORDER BY fCode").arg(text(t[0])));
  }
  return out;
}

// The demo month made afresh on each engine by the same procedures as the build: it comes
// out as the shipped one, so it is made the same way wherever it is made, and the
// procedures hold on the server as on the file.
class DemoBuild : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    // In one transaction, as the build makes it.
    db::Transaction tx = conn().begin();
    const std::vector<db::TableDecl> tables = shipped::accountSetTables();
    for (const db::TableDecl& t : tables) db::ensureTable(conn(), t);
    const QDir seeds = QFileInfo(testing::seedFile(QStringLiteral("SystemSets"))).absoluteDir();
    shipped::loadSeeds(conn(), tables, seeds);
    shipped::writeInventorySettings(conn());
    shipped::loadDemoSeeds(conn(), QDir(seeds.filePath(QStringLiteral("../demo"))));
    shipped::writeDemo(conn_);
    tx.commit();
  }
  testing::TempSettings settings_;
};

TEST_P(DemoBuild, TheDemoMonthComesOutAsShipped) {
  expectInventorySettings(conn(), pg() ? "PostgreSQL" : "SQLite");
  const auto shipped = openShipped("sample.mdb");
  ASSERT_TRUE(shipped);
  const QStringList made = demoSnapshot(conn()), expected = demoSnapshot(*shipped);
  EXPECT_GT(made.size(), 200);
  for (qsizetype i = 0; i < std::max(made.size(), expected.size()); ++i)
    ASSERT_EQ(made.value(i), expected.value(i)) << "line " << i;
}

// A new user's first steps on the demo: payroll's structure window and the attendance
// variables' values window each open the chooser, whose OK, the line untouched, opens 月薪
// with its items, and its month of attendance variables.
TEST_P(DemoBuild, TheChooserOpensTheDemoTableForPayrollAndItsAttendanceVariables) {
  testing::UiDriver ui;
  QStringList lines;
  auto confirm = [&](shared::frmGz_Select& s) {
    lines.clear();
    for (int i = 0; i < s.List1->count(); ++i) lines << s.List1->item(i)->text();
    s.asAssisPopup1_Click();
  };
  {
    zk_Gz_Ocx::gz() = zk_Gz_Ocx::GzRecord{};
    zk_Gz_Ocx::setGzConnection(conn_);
    ui.onModal<shared::frmGz_Select>(confirm);
    zk_Gz_Ocx::frmGz_Set f;
    f.load();
    EXPECT_EQ(lines, QStringList{"1\t月薪"});
    EXPECT_EQ(f.TxtName->text(), QStringLiteral("月薪"));
    EXPECT_EQ(f.Grid1->GetText(2, 1), QStringLiteral("基本工资"));
    EXPECT_EQ(f.Grid1->GetText(2, 6), QStringLiteral("实发工资"));
    zk_Gz_Ocx::setGzConnection(nullptr);
  }
  {
    zk_Kq_Ocx::kq() = zk_Kq_Ocx::KqRecord{};
    zk_Kq_Ocx::setKqConnection(conn_);
    ui.onModal<shared::frmGz_Select>(confirm);
    zk_Kq_Ocx::frmKqTotal f;
    f.KqState = 1;
    f.load();
    EXPECT_EQ(lines, QStringList{"1\t月薪"});
    EXPECT_EQ(f.lblGzb->text(), QStringLiteral("月薪 (2026年01月)"));
    EXPECT_EQ(f.Grid1->GetText(3, 0), QStringLiteral("出勤天数"));
    EXPECT_EQ(f.Grid1->MaxRows(), conn().open(QStringLiteral("SELECT COUNT(*) FROM tRsBasic WHERE fzt = 1"))[0].toLong());
    zk_Kq_Ocx::setKqConnection(nullptr);
    zk_Kq_Ocx::kq() = zk_Kq_Ocx::KqRecord{};
  }
  zk_Gz_Ocx::gz() = zk_Gz_Ocx::GzRecord{};
}

ZK_ON_BOTH_ENGINES(DemoBuild);

// A set made on each engine as the build makes the template every new set is copied from.
class NewSet : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    db::Transaction tx = conn().begin();
    const std::vector<db::TableDecl> tables = shipped::accountSetTables();
    for (const db::TableDecl& t : tables) db::ensureTable(conn(), t);
    shipped::loadSeeds(conn(), tables, seeds());
    shipped::writeInventorySettings(conn());
    tx.commit();
    zk_Kq_Ocx::kq() = zk_Kq_Ocx::KqRecord{};
    zk_Kq_Ocx::setKqConnection(conn_);
  }
  void TearDown() override {
    zk_Kq_Ocx::setKqConnection(nullptr);
    zk_Kq_Ocx::kq() = zk_Kq_Ocx::KqRecord{};
    EngineTest::TearDown();
  }
  static QDir seeds() { return QFileInfo(testing::seedFile(QStringLiteral("SystemSets"))).absoluteDir(); }
  QStringList rules() { return rows(conn(), QStringLiteral("SELECT ") + kRuleColumns + QStringLiteral(" FROM tKq_Rule")); }
  testing::TempSettings settings_;
  testing::UiDriver ui_;
};

// 考勤制度 shows the shipped rules, and its 存盘 with nothing changed stores what was there;
// the base currency and the card box are the rows 货币设置 and the card windows make on an
// empty table.
TEST_P(NewSet, TheSettingWindowsFindTheRowsTheyWouldMake) {
  const QStringList shipped = rules();
  ASSERT_EQ(shipped.size(), 1);
  ui_.answer(ui::vbOK);  // a new set has no holiday types yet: the window says so
  zk_Kq_Ocx::frmKqRuleSet f;
  f.ensureLoaded();
  const char* const shown[] = {"00:10", "01:00", "  :  ", "03:00"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(f.mskTime[i]->value(), QString::fromLatin1(shown[i])) << i;
  EXPECT_FALSE(f.chkOverTime->isChecked());
  f.cmdSave_Click();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(rules(), shipped);

  const QString money = QStringLiteral("SELECT MoneyCode, moneyName, MoneyType, MoneyRate FROM Moneys");
  const QStringList currencies = rows(conn(), money);
  EXPECT_EQ(currencies, QStringList{"RMB|人民币|1|1"});
  conn().execute(QStringLiteral("DELETE FROM Moneys"));
  const zkMoney::BaseSettings base = zkMoney::readBaseSettings(conn(), QDate::currentDate());
  zkMoney::ensureBaseCurrency(conn(), base.baseCode, base.baseName);
  EXPECT_EQ(rows(conn(), money), currencies);

  const QString box = QStringLiteral("SELECT BoxID, CardName, CardSet, CardCode, CardSelected FROM cardBox");
  const QStringList boxes = rows(conn(), box);
  EXPECT_EQ(boxes.size(), 1);
  conn().execute(QStringLiteral("DELETE FROM cardBox"));
  conn().execute(zk_Kh_Ocx::getDefaultBoxSql());
  EXPECT_EQ(rows(conn(), box), boxes);
}

// The first 考勤数据处理 of a new company, once it has its staff and its shift, runs to the end
// with the attendance items and rules the set ships: a punch within 10 minutes of the one
// before counts once, and staying on is overtime only from an hour on (without the rules,
// 08:02 would end the day early and 40 minutes be overtime).
TEST_P(NewSet, TheFirstAttendanceRunCompletesWithTheShippedItemsAndRules) {
  const QDir demo(seeds().filePath(QStringLiteral("../demo")));
  for (const char* table : {"tRsBasic", "tKq_WorkTimes"})
    db::loadSeedFile(conn(), QString::fromLatin1(table), demo.filePath(QString::fromLatin1(table) + QStringLiteral(".tsv")));
  const QDate first(2026, 3, 1), last(2026, 3, 31);
  const struct {
    int day;
    std::vector<const char*> punches;
  } days[] = {{2, {"07:55:00", "17:40:00"}}, {3, {"07:55:00", "08:02:00", "17:00:00"}}, {4, {"07:58:00", "18:30:00"}}};
  for (const auto& d : days)
    for (const char* t : d.punches)
      conn().execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES ('0001', ?, ?, 'op')"),
                     {QDate(2026, 3, d.day), QString::fromLatin1(t)});
  zk_Kq_Ocx::KqRecord& r = zk_Kq_Ocx::kq();
  r.UserName = r.ZgName = QStringLiteral("系统负责人");
  r.ThisDate = r.periodStart = first;
  r.ThisDay = 1;
  r.periodEnd = last;
  zk_Kq_Ocx::frmKqDataCalc f;
  f.ensureLoaded();
  ASSERT_EQ(f.dtpDate1->date(), first);
  ASSERT_EQ(f.dtpDate2->date(), last);
  ui_.answer(ui::vbOK);
  f.cmdStep_Click();
  // Every step ran: the report, shown for the punch taken out, ends with the items counted.
  EXPECT_EQ(ui_.shownTexts(),
            QStringList{QStringLiteral("开始考勤数据处理:\r\n\r\n1.预置本期的职员日考勤记录；\r\n"
                                       "2.读入班次：排班(倒班)/固定班/班组班...顺序处理；\r\n"
                                       "3.读入假期安排：处理节假日/出差/请假...等记录；\r\n4.检入原始刷卡数据；\r\n"
                                       "员工[0001]在日期[2026-03-03] 刷卡时间间距小于10分钟，无效刷卡......\r\n\r\n"
                                       "原始刷卡数据，成功检入考勤记录（共3条）！\r\n\r\n"
                                       "5.考勤统计：计算当月考勤数据，生成统计日报表；\r\n")});
  EXPECT_EQ(rows(conn(), QStringLiteral("SELECT fDate, fTime1, fTime2, fTime3, t01, t02, t03, t04, t05, t06 FROM tKq_Data_Day "
                                        "WHERE fCode = '0001' AND fDate >= ? AND fDate <= ? ORDER BY fDate"),
                 {QDate(2026, 3, 2), QDate(2026, 3, 4)}),
            (QStringList{"2026-03-02|07:55:00|17:40:00||480|585|0|0|0|0", "2026-03-03|07:55:00|17:00:00||480|545|0|0|0|0",
                         "2026-03-04|07:58:00|18:30:00||480|632|0|0|0|90"}));
  f.unload();
}

ZK_ON_BOTH_ENGINES(NewSet);

}  // namespace
