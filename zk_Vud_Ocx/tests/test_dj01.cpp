// The bill list: its statement from the filters on both engines, and the list window in
// its roles, with the bill opener, the approval menu, the conversions and the pick mode.
#include "MasterTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Dialect.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "zk_Pnt/tests/PdfReadBack.h"
#include "zk_Vud_Ocx/frmCkKc.h"
#include "zk_Vud_Ocx/frmDj01.h"
#include "zk_Vud_Ocx/frmDj02.h"
#include "zk_Vud_Ocx/frmJh02.h"
#include "zk_Vud_Ocx/frmYj_Gr.h"
#include "zk_Vud_Ocx/mdlDjList.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QTableView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace zk_Vud_Ocx::test {
namespace {

// Fills the order, stock and archive families with a few bills whose differences each serve some
// filter. Tests change a DjListFilter, and listed() turns it into SQL and runs it on the engine
// under test.
class DjList : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    // A base SetUp that skipped or failed still returns here, so the inserts must not run without
    // its account set.
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute("INSERT INTO cards (fID, CompCode, CompName) VALUES (1, 'K1', '华东公司'), (2, 'K2', 'O''Neil')");
    product(1, "P1", "螺丝");
    product(2, "Q2", "螺母");
    // Product 1 alone gets a model, a summary and a place. Filters on these therefore find the
    // bills with lines of product 1, A001 and B001 in the stock family.
    conn().execute("UPDATE tVUD_Cp SET fCpGG = 'M3', fCpZy = '五金', fCpCd = '上海', fCpCw = 'A区' WHERE fCpID = 1");
    // Type -1 gets no settings row here, so lines of returns are listed with an empty type name.
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetNoUse_) VALUES (1, 1, '入库单', 0)");
    // Stock family: an in-bill with two lines, its approved return, an out-bill with a
    // time, an in-bill without lines, a transfer with a quote in its number.
    bill("tVUD_CkDj", 2, 1, "A001", "2024-03-05", 1, "总仓", "", "", "张三", "李四", "首批", 100);
    // Both lines have the same product and price, so a line filter matches the bill twice and
    // shows whether it is listed once.
    line("tVUD_CkDj", 2, 1, 1, 12.5, "批1", "总仓");
    line("tVUD_CkDj", 2, 2, 1, 12.5, "", "总仓");
    // The name in fInvSHR is what makes a bill approved; A002 is the one stock bill that has it.
    bill("tVUD_CkDj", 3, -1, "A002", "2024-03-06", 2, "分仓", "", "王五", "李四", "张三", "退回", 50);
    line("tVUD_CkDj", 3, 1, 2, 8, "", "分仓");
    // The time of day would drop this bill from a filter that compares the date with midnight of
    // the end day.
    bill("tVUD_CkDj", 4, 2, "B001", "2024-03-05 10:30:00", 0, "总仓", "", "", "张三", "", "", 20, "USD");
    line("tVUD_CkDj", 4, 1, 1, 20, "", "总仓", 2);
    // No line is written for A003, so it must stay out of every expected list although its head
    // matches many filters.
    bill("tVUD_CkDj", 5, 1, "A003", "2024-03-05", 1, "总仓", "", "", "张三", "", "", 0);
    bill("tVUD_CkDj", 6, 3, "X'1", "2024-03-07", 0, "总仓", "分仓", "", "李四", "", "", 0);
    // A transfer has a line out of the first warehouse and a line into the second. The head names
    // 总仓 first, so 分仓 is found as a first warehouse through the lines alone.
    line("tVUD_CkDj", 6, 1, 2, 1, "", "总仓", 2);
    line("tVUD_CkDj", 6, 2, 2, 1, "", "分仓", 1);
    // Orders and the closed months.
    bill("tVUD_CkHt", 7, 23, "H001", "2024-03-05", 1, "", "", "", "张三", "", "", 0);
    line("tVUD_CkHt", 7, 1, 1, 3, "", "");
    bill("tVUD_CkHt", 8, 24, "H002", "2024-03-05", 1, "", "", "", "张三", "", "", 0);
    line("tVUD_CkHt", 8, 1, 1, 3, "", "");
    // An order type stored in the archive family: it shows that the closed months are read from
    // one family, whatever the type.
    bill("tVUD_CkDj_Bak", 9, 23, "Z001", "2024-02-05", 1, "总仓", "", "王五", "张三", "", "", 0);
    line("tVUD_CkDj_Bak", 9, 1, 1, 3, "", "总仓");
  }
  // Writes the head only. A bill shows up in a list once line() has given it at least one line.
  void bill(const char* family, int id, int type, const QString& no, const QString& date, int kh, const QString& ck,
            const QString& ck2, const QString& shr, const QString& dlr, const QString& jbr, const QString& memo,
            double je, const QString& hb = QStringLiteral("RMB")) {
    conn().execute(QStringLiteral("INSERT INTO %1 (fInvID, fInvType, fInvNo, fInvDate, fKhID, fCkName, fCkName2, "
                                  "fInvSHR, fInvDLR, fInvJbr, fInvMemo, fInvJE, fInvHb, fHtNo) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')")
                       .arg(QLatin1String(family) + QStringLiteral("01")),
                   {id, type, no, date, kh, ck, ck2, shr, dlr, jbr, memo, je, hb});
  }
  // Call it after bill(): number and date are selected from the head, and without that head the
  // statement inserts no row and raises no error. The quantity is fixed at 1, so the amount equals
  // the price.
  void line(const char* family, int id, int row, int cp, double price, const QString& other1, const QString& ck,
            int inOut = 1) {
    // The line carries its bill's number and date.
    conn().execute(QStringLiteral("INSERT INTO %1 (fInvID, fRowID, fCpID, fInvSL, fInvDJ, fInvJE, fInvOther1, "
                                  "fCkName, fInvInOut, fInvNo, fInvDate) SELECT ?, ?, ?, 1, ?, ?, ?, ?, ?, fInvNo, "
                                  "fInvDate FROM %2 WHERE fInvID = ?")
                       .arg(QLatin1String(family) + QStringLiteral("02"), QLatin1String(family) + QStringLiteral("01")),
                   {id, row, cp, price, price, other1, ck, inOut, id});
  }
  // The bill numbers (or, for lines, the numbers of their bills) the filter lists.
  QStringList listed(const DjListFilter& f, QString* family = nullptr) {
    // The statement is built for the dialect of the connection it runs on, and the filter values
    // travel as parameters beside it.
    const DjListQuery q = buildListSql(f, conn().dialect());
    if (family) *family = q.djTable;
    QStringList out;
    // In the bills role each entry is a bill number. In the lines role it is type/name, for
    // example "1/入库单", because the lines are checked by their bill's type.
    for (db::Recordset rs = conn().open(q.sql, q.params); !rs.EOF_(); rs.MoveNext())
      out << (f.bills ? rs["fInvNo"].toString() : rs["fInvType"].toString() + QLatin1Char('/') + rs["fSetName"].toString());
    return out;
  }
};

// The widest starting filter: approval 2 takes approved and pending bills alike, and no type is
// set. Cases narrow it from there, and those about a type switch byType on again.
DjListFilter all() {
  DjListFilter f;
  f.approval = 2;
  f.byType = false;
  return f;
}

// The expected lists are compared in order, so they check the sorting as well: A001 and B001 of 5
// March, then A002 of the 6th, then X'1 of the 7th.
TEST_P(DjList, FiltersSelectTheSameBillsOnBothEngines) {
  struct Case {
    const char* name;
    // Receives a fresh all() filter and switches on what the case is about, so no case inherits a
    // setting from the one before.
    std::function<void(DjListFilter&)> set;
    QStringList bills;
  };
  const QDate day(2024, 3, 5);
  // A text without wildcards is searched anywhere, so "02" finds A002; a trailing * asks for a
  // beginning; _ stands for one character. "50元" counts as 50, which lets totals 100 and 50 pass
  // and 20 fail. With two persons ticked the first alone applies: A001 and B001 were both entered
  // by 张三, while A001 alone also has 李四 as salesperson.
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
      {"name or model", [](DjListFilter& f) { f.byCp[1] = true; f.cp[1] = "m3"; }, {"A001", "B001"}},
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
  // The archive flag outranks the type: 24 gives tVUD_CkHt, and with the closed months on it gives
  // tVUD_CkDj_Bak.
  for (const auto& [type, archive, expected] :
       std::vector<std::tuple<int, bool, QString>>{{1, false, "tVUD_CkDj"}, {20, false, "tVUD_CkJh"},
                                                   {22, false, "tVUD_CkXjBj"}, {24, false, "tVUD_CkHt"},
                                                   {24, true, "tVUD_CkDj_Bak"}}) {
    f.invType = int16_t(type);
    f.archive = archive;
    // The result is dropped, but the statement still runs, so a family whose SQL the engine
    // rejects fails here too.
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
  // An empty statement is the sign for a type without a family; callers have to test for it before
  // they open a recordset.
  EXPECT_TRUE(q.sql.isEmpty());
}

TEST_P(DjList, LinesRoleListsEveryMatchingLine) {
  DjListFilter f = all();
  f.bills = false;
  f.byType = true;
  f.invType = 1;
  // A001 gives one entry for each of its two lines, and the return A002 gives one. The head A003
  // has no line and so gives none.
  EXPECT_EQ(listed(f), (QStringList{"1/入库单", "1/入库单", "-1/"}));
  f.byCp[0] = true;
  f.cp[0] = "Q*";
  // Product Q2 is also on both lines of X'1, but that is a transfer and the type filter keeps it
  // out.
  EXPECT_EQ(listed(f), QStringList{"-1/"});
}

ZK_ON_BOTH_ENGINES(DjList);

// The list window on the same bills, with the settings of four types.
class DjWindow : public DjList {
 protected:
  void SetUp() override {
    DjList::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The base SetUp already used row 1 of this table; it is emptied so that type() can number its
    // rows from 1.
    conn().execute("DELETE FROM tVUD_InvSet");
    // In the customer and warehouse columns -1 says that the type has none. In-bills therefore
    // hide the second warehouse, transfers hide the customer, and orders have no warehouse at all.
    type(1, 1, "入库单", 1, 0, -1, 1);
    type(2, 2, "出库单", 2, 0, -1, 1);
    type(3, 3, "调库单", -1, 0, 0, 0);
    type(4, 23, "采购订单", 1, -1, -1, 0);
    // The start date sets the month that the date boxes open on, 1 to 31 March 2024. The first
    // remark caption names its filter, and the empty second one hides its filter.
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysAuto1, fSysDjBz1, fSysDjBz2, fSysDeciSl, "
                   "fSysDeciDj) VALUES ('2024-03-01', 1, 0, '批号', '', 2, 3)");
    conn().execute("CREATE TABLE Moneys (MoneyCode VARCHAR(10), MoneyType INTEGER, MoneyRate DOUBLE PRECISION)");
    conn().execute("INSERT INTO Moneys VALUES ('USD', 0, 7), ('RMB', 1, 1)");
    warehouse("01", "总仓");
    warehouse("02", "分仓");
    // The flag marks A001 as stopped, which the list shows as 中止执行 and in a faded text colour.
    conn().execute("UPDATE tVUD_CkDj01 SET fFlag = 1 WHERE fInvNo = 'A001'");
    companyTable();
  }
  void type(int row, int no, const char* name, int kh, int ck1, int ck2, int dd) {
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetKhType, fSetCkType1, fSetCkType2, "
                   "fSetCkName1, fSetCkName2, fSetDjDd_, fSetNoUse_) VALUES (?, ?, ?, ?, ?, ?, '入库仓', '调入仓', ?, 0)",
                   {row, no, QString::fromUtf8(name), kh, ck1, ck2, dd});
  }
  // The bill numbers in the bills grid.
  static QStringList numbers(const frmDj01& f) {
    QStringList l;
    // Grid rows count from 1, and column 2 holds the bill number.
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) l << f.Grid1->GetText(2, r);
    return l;
  }
  // A number that is not listed gives 0, since indexOf returns -1; real rows start at 1.
  static int rowOf(const frmDj01& f, const QString& no) { return int(numbers(f).indexOf(no)) + 1; }
  // What the bill window was given when the next one opens.
  struct Given {
    // The -1 in action and jz stands for a bill window that did not open, because opening a bill
    // is action 0 and a live bill has jz 0.
    int action = -1, invType = 0, oldType = 0, oldInvID = 0, jz = -1;
  };
  // Must be called before the step that opens the window, as the modal window blocks that step.
  // The handler keeps a reference to given, so given has to outlive the window. The optional then
  // runs while the window is open, to change data behind the list.
  void expectBillWindow(Given& given, const std::function<void()>& then = {}) {
    ui_.onModal<frmDj02>([&given, then](frmDj02& w) {
      given = {w.Action, w.invType, w.OldType, w.oldInvID, w.JzState};
      if (then) then();
    });
  }
};

TEST_P(DjWindow, OneTypeListsAtOnceWithItsColoursAndColumns) {
  frmDj01 f;
  f.setInvType(1);
  // Runs the load without showing the window. The type has to be set before, because loading takes
  // captions, columns and the first list from it.
  f.ensureLoaded();
  EXPECT_EQ(numbers(f), QStringList{"A001"}) << "not approved by default";
  EXPECT_EQ(f.windowTitle(), QStringLiteral("入库单"));
  EXPECT_EQ(f.SSTab1->currentIndex(), 0);
  EXPECT_FALSE(f.chkInvType->isEnabled());
  EXPECT_FALSE(f.cboInvType->isEnabled());
  EXPECT_TRUE(f.cmdSelect->isHidden());
  EXPECT_FALSE(f.Grid1->ColHidden(3)) << "in-bills have customers";
  EXPECT_TRUE(f.Grid1->ColHidden(5)) << "no second warehouse";
  EXPECT_EQ(f.chkCk[0]->text(), QStringLiteral("入库仓"));
  EXPECT_EQ(f.chkBz[0]->text(), QStringLiteral("批号"));
  EXPECT_TRUE(f.chkBz[1]->isHidden());
  EXPECT_EQ(f.dtpDate[0]->date(), QDate(2024, 3, 1));
  EXPECT_EQ(f.dtpDate[1]->date(), QDate(2024, 3, 31));

  f.optSelect[2]->setChecked(true);
  f.cmdList_Click();
  // The option alone does not stand for a new list; the list button is what runs the query with
  // it.
  ASSERT_EQ(numbers(f), (QStringList{"A001", "A002"}));
  const QColor face = QApplication::palette().color(QPalette::Button);
  EXPECT_EQ(f.Grid1->GetText(8, 1), QStringLiteral("中止执行"));
  // The text takes the colour of a button's face, so a stopped bill looks greyed out against the
  // normal rows.
  EXPECT_EQ(f.Grid1->ForeColor(7, 1), face) << "a stopped bill";
  EXPECT_EQ(f.Grid1->ForeColor(1, 2), QColor(255, 0, 0)) << "a return";
  EXPECT_EQ(f.Grid1->BackColor(11, 2), QColor(224, 224, 224)) << "approved";
  EXPECT_NE(f.Grid1->BackColor(11, 1), QColor(224, 224, 224));
  EXPECT_EQ(f.Grid1->GetText(3, 1), QStringLiteral("华东公司"));
  // Column 13 carries the bill's key: A002 has fInvID 3.
  EXPECT_EQ(f.Grid1->GetText(13, 2), QStringLiteral("3"));
  EXPECT_EQ(f.Grid1->RowHeight(1), 12);
  // The Qt view counts rows from 0, so section 0 is grid row 1. Dragging it must change row 2 as
  // well.
  f.Grid1->view()->verticalHeader()->resizeSection(0, 40);
  EXPECT_EQ(f.Grid1->RowHeight(2), f.Grid1->RowHeight(1)) << "one row's height is every row's";
  EXPECT_GT(f.Grid1->RowHeight(2), 12);

  // The closed months: nothing to change there.
  const size_t mark = ui_.shown().size();
  // Answers are queued before the step that shows the message, since the message box waits for one
  // while the step runs.
  ui_.answer(ui::vbOK);
  f.chkJz->setChecked(true);
  f.chkJz_Click();
  // Ticking the closed months moves the approval choice to approved bills.
  EXPECT_TRUE(f.optSelect[1]->isChecked());
  f.cmdList_Click();
  // The archive's one bill is of type 23, so the list of type 1 stays empty there and says so.
  EXPECT_EQ(shownSince(mark), QStringList{"未有符合条件的单据记录！"});
  EXPECT_EQ(f.djTable, QStringLiteral("tVUD_CkDj_Bak"));
  EXPECT_FALSE(f.CmdAction[1]->isEnabled());
  EXPECT_FALSE(f.CmdAction[4]->isEnabled());
  EXPECT_TRUE(f.CmdAction[0]->isEnabled());
  f.chkJz->setChecked(false);
  f.cmdList_Click();
  EXPECT_TRUE(f.CmdAction[2]->isEnabled());

  // The printed values: both dates, the start alone, nothing when "日期" is off.
  f.chkDate->setChecked(true);
  // The print variables are a flat list of names and values in turn. From the start date's name,
  // +1 is its value and +3 the value of the name after it. A missing name gives an empty list,
  // which differs from two empty dates.
  const auto printed = [&] {
    vud().printVariables.clear();
    f.cmdPrint_Click();
    const QStringList& v = vud().printVariables;
    const qsizetype at = v.indexOf(QStringLiteral("起始日期"));
    return at < 0 ? QStringList{} : QStringList{v.value(at + 1), v.value(at + 3)};
  };
  EXPECT_EQ(printed(), (QStringList{"2024-03-01", "2024-03-31"}));
  f.dtpDate[1]->setFocus();
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // The Delete key empties the end date, and the print then shows the start date alone.
  QApplication::sendEvent(f.dtpDate[1], &del);
  EXPECT_EQ(printed(), (QStringList{"2024-03-01", ""}));
  f.chkDate->setChecked(false);
  EXPECT_EQ(printed(), (QStringList{"", ""}));
}

// A type's list and the list of all types open as wide as the columns of the bills and of
// their lines on a screen of the usual size, and within it.
// The end date may be empty (the start day alone): emptied, it takes a date typed with or
// without separators for the list and the print; a text that is no date is refused.
TEST_P(DjWindow, TheEmptyEndDateTakesATypedDateAndRefusesNoDate) {
  frmDj01 f;
  f.setInvType(1);
  f.ensureLoaded();
  f.show();
  // The keys and the focus check further down need a shown, active window.
  QApplication::setActiveWindow(&f);
  f.optSelect[2]->setChecked(true);
  f.chkDate->setChecked(true);
  // setChecked() does not emit clicked(), so the handler is called directly.
  f.chkDate_Click();
  f.dtpDate[0]->setDate(QDate(2024, 3, 5));
  ui::DateBox* end = f.dtpEnd_;
  // Goes through the keyboard as a user would: focus the box, empty it with Delete, then type. An
  // empty text leaves the box empty.
  const auto typeEnd = [&](const QString& keys) {
    end->setFocus(Qt::TabFocusReason);
    QTest::keyClick(end, Qt::Key_Delete);
    QTest::keyClicks(end, keys);
  };
  const auto printedEnd = [&] {
    vud().printVariables.clear();
    f.cmdPrint_Click();
    const QStringList& v = vud().printVariables;
    return v.value(v.indexOf(QStringLiteral("截止日期")) + 1);
  };

  typeEnd(QString());
  EXPECT_TRUE(end->isNull());
  f.cmdList_Click();
  // B001 is of the same day, but it is an out-bill and this window lists type 1.
  EXPECT_EQ(numbers(f), QStringList{"A001"}) << "the start day alone";
  EXPECT_EQ(printedEnd(), QString());
  const struct {
    const char* typed;
    QStringList bills;
  } cases[] = {{"20240306", {"A001", "A002"}}, {"2024-03-05", {"A001"}}, {"2024/3/6", {"A001", "A002"}}};
  // An end on 6 March adds the return A002 of that day; an end on the 5th leaves A001. All three
  // spellings have to lead to the same kind of date.
  for (const auto& c : cases) {
    typeEnd(QString::fromLatin1(c.typed));
    f.cmdList_Click();
    EXPECT_EQ(numbers(f), c.bills) << c.typed;
    // The list button may already have taken the first text over, so it is typed again and the
    // print has to take it from the box itself.
    typeEnd(QString::fromLatin1(c.typed));   // still being typed when printed
    const QString printed = printedEnd();
    EXPECT_EQ(printed, end->date().toString(QStringLiteral("yyyy-MM-dd"))) << c.typed;
    // Without this check the comparison above would also pass if both sides were empty, as an
    // invalid date turns into an empty string.
    EXPECT_FALSE(printed.isEmpty()) << c.typed;
  }

  const size_t mark = ui_.shown().size();
  // February has no 30th day, so the text has the right shape but is no date.
  typeEnd(QStringLiteral("2026-02-30"));
  ui_.answer(ui::vbOK);
  f.cmdList_Click();
  // The sample in the message is today's date, which is why the expected text is built here and
  // not written out.
  EXPECT_EQ(shownSince(mark),
            QStringList{QStringLiteral("日期格式输入错误,应如:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
  // The focus returns to the box so that the user can correct the text at once.
  EXPECT_TRUE(end->hasFocus());
  EXPECT_EQ(numbers(f), (QStringList{"A001", "A002"})) << "the list stays";
  // Emptied first, so that anything found afterwards comes from this print and not from the ones
  // before.
  vud().printVariables.clear();
  f.cmdPrint_Click();
  EXPECT_TRUE(vud().printVariables.isEmpty()) << "nothing printed with a date that is none";
  end->setNull();
  f.hide();
}

TEST_P(DjWindow, ListsOpenWideEnoughForTheirColumns) {
  QScreen* screen = testing::normalScreen();
  if (!screen) GTEST_SKIP() << "no 1920x1080 screen on this platform";
  // Both ways to open the list are measured: one type with its own hidden columns, and all types.
  for (int16_t mode : {1, 99}) {
    frmDj01 f;
    f.setInvType(mode);
    f.setScreen(screen);
    f.show();
    for (int page : {0, 1}) {
      ASSERT_TRUE(f.SSTab1->isTabVisible(page));
      // The grid is measured while its page is the current one, since a page behind another tab
      // need not have its final size.
      f.SSTab1->setCurrentIndex(page);
      EXPECT_EQ(testing::columnsBeyondView(f, *(page == 0 ? f.Grid1 : f.Grid2)->view()), 0) << mode << ' ' << page;
    }
    // The frame includes title bar and borders, and the available area leaves out the system's
    // panels, so the whole window must be reachable.
    EXPECT_TRUE(screen->availableGeometry().contains(f.frameGeometry())) << mode;
  }
}

TEST_P(DjWindow, AllTypesListsNothingUntilAskedAndEditsNothing) {
  frmDj01 f;
  f.setInvType(99);
  f.ensureLoaded();
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
  EXPECT_EQ(f.SSTab1->currentIndex(), 2);
  // Entries begin with the type code in three characters, followed by the name. The box is preset
  // to type 2, although no type applies yet.
  EXPECT_EQ(f.cboInvType->currentText().left(3).trimmed(), QStringLiteral("2"));
  // Buttons 1 to 4 lead to changes of a bill, and a list over all types offers none of them.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(f.CmdAction[size_t(i)]->isEnabled()) << i;
  // No type is chosen at the start: the query lists every type, under a caption that says so.
  EXPECT_FALSE(f.chkInvType->isChecked());
  EXPECT_FALSE(f.cboInvType->isEnabled());
  EXPECT_EQ(f.chkCk[0]->text(), QStringLiteral("仓库"));
  EXPECT_TRUE(f.chkCk[1]->isHidden());
  EXPECT_EQ(f.SSTab1->tabText(0), QStringLiteral("全部单据"));
  f.optSelect[2]->setChecked(true);
  f.cmdList_Click();
  EXPECT_EQ(numbers(f), (QStringList{"A001", "B001", "A002", "X'1"}));
  EXPECT_EQ(f.SSTab1->tabText(0), QStringLiteral("全部单据"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("仓库明细查询：全部单据"));
  EXPECT_FALSE(f.CmdAction[1]->isEnabled()) << "still no editing";

  // A type ticked lists that type under its name, and unticked again every type.
  f.chkInvType->setChecked(true);
  f.chkInvType_Click();
  f.cboInvType->setCurrentIndex(getListIndexByCode(*f.cboInvType, 3, 3));
  f.cmdList_Click();
  EXPECT_EQ(numbers(f), (QStringList{"X'1"}));
  // The tab takes the name of the chosen entry, which is what remains after the three characters
  // of its code.
  EXPECT_EQ(f.SSTab1->tabText(0), f.cboInvType->currentText().mid(3));
  // Ticked while transfers are chosen, the type here that has a second warehouse. No stock bill
  // has 总仓 as its second one, so if the tick survived the return to all types, the list below
  // would be empty.
  f.chkCk[1]->setChecked(true);
  f.cboCk[1]->setCurrentText(QStringLiteral("总仓"));
  f.chkInvType->setChecked(false);
  f.chkInvType_Click();
  EXPECT_TRUE(f.chkCk[1]->isHidden());
  EXPECT_FALSE(f.chkCk[1]->isChecked()) << "a hidden filter narrows nothing";
  f.cmdList_Click();
  EXPECT_EQ(numbers(f), (QStringList{"A001", "B001", "A002", "X'1"}));
  EXPECT_EQ(f.SSTab1->tabText(0), QStringLiteral("全部单据"));

  int state = -1;
  ui_.answer(ui::vbOK);  // no stock rows yet
  // The starting -1 makes sure that the 0 checked below was read from a window that really opened.
  ui_.onModal<frmCkKc>([&state](frmCkKc& k) { state = k.myState; });
  f.cmdCpKc_Click();
  EXPECT_EQ(state, 0) << "the stock view";
}

// The bill list with nothing listed, printed: the print control says so once and opens nothing.
TEST_P(DjWindow, AnEmptyListSaysThereIsNothingToPrint) {
  com::ScopedFactory print(QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<zk_Pnt::zkPrint>(); });
  zk_Pnt::test::PdfReadBack pdf;
  vud().CompName = QStringLiteral("星光公司");
  if (vud().UserPath.isEmpty()) vud().UserPath = QStringLiteral("set");
  frmDj01 f;
  f.setInvType(99);
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 0);
  ui_.answer(ui::vbOK);
  f.cmdPrint_Click();   // a window or a question would fail the test: none is expected
  // Compares everything that was shown, so a second message would fail here just as a missing one
  // would.
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("未有列表数据 !")});
  f.unload();
  releaseEmptyForm();   // the real control leaves with it
}

TEST_P(DjWindow, PickModeHandsBackTheNumberAndTheClosedMonths) {
  // Neither 0 nor 1, so the checks below prove that pickDj writes the flag itself, also when the
  // user leaves without picking.
  uint8_t closed = 9;
  ui_.onModal<frmDj01>([](frmDj01& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("单据调入"));
    EXPECT_EQ(numbers(f), QStringList{"H001"});
    EXPECT_FALSE(f.SSTab1->isTabVisible(1));
    // Picking offers neither the lines tab nor the button that opens a bill; the user can choose a
    // bill or quit.
    EXPECT_TRUE(f.CmdAction[0]->isHidden());
    f.cmdQuit_Click();
  });
  EXPECT_EQ(pickDj(23, &closed), QString());
  EXPECT_EQ(closed, 0);

  ui_.onModal<frmDj01>([](frmDj01& f) {
    f.chkJz->setChecked(true);
    f.cmdList_Click();
    ASSERT_EQ(numbers(f), QStringList{"Z001"});
    // The choice is read from the active row, so a row has to be made active before the button is
    // pressed.
    f.Grid1->SetActiveCell(1, 1);
    f.cmdSelect_Click();
  });
  // The caller gets the number together with the flag 1, and so knows that Z001 has to be looked
  // up in the archive.
  EXPECT_EQ(pickDj(23, &closed), QStringLiteral("Z001"));
  EXPECT_EQ(closed, 1);
}

TEST_P(DjWindow, OpenerRefusesWhatTheBillForbids) {
  frmDj01 f;
  f.setInvType(1);
  f.ensureLoaded();
  f.optSelect[2]->setChecked(true);
  f.cmdList_Click();
  const int returned = rowOf(f, "A002");  // approved by 王五
  f.Grid1->SetActiveCell(1, returned);
  // Change, delete and approve are all refused with the same message once a bill has an approver.
  for (int action : {2, 3, 4}) {
    ui_.answer(ui::vbOK);
    f.CmdAction_Click(action);
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该单据已经审核！")) << action;
  }
  // This user did not approve A002 and has no standing above its approver, so taking the approval
  // back is refused before a bill window opens.
  vud().UserName = QStringLiteral("职员");
  ui_.answer(ui::vbOK);
  f.findChild<QAction*>("mnuShUn")->trigger();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("反审核：必须是“系统管理员”或者是该单据原“审核人”，才能够操作！"));
  // 王五 is named as the bill's approver; 主管 is not, and may take the approval back all the same.
  for (const char* user : {"王五", "主管"}) {
    vud().UserName = QString::fromUtf8(user);
    Given given;
    expectBillWindow(given);
    f.findChild<QAction*>("mnuShUn")->trigger();
    EXPECT_EQ(given.action, 5) << user;
    EXPECT_EQ(given.oldInvID, 3);
    // The window gets the bill's own type -1, although the list was opened for type 1, which
    // includes the returns.
    EXPECT_EQ(given.invType, -1);
    EXPECT_EQ(given.oldType, -1);
  }
  Given opened;
  expectBillWindow(opened);
  // The list is filled again once a bill window has closed, so the row is looked up anew and not
  // taken from before.
  f.Grid1->SetActiveCell(1, rowOf(f, "A002"));
  f.CmdAction_Click(0);
  EXPECT_EQ(opened.action, 0) << "an approved bill may be opened";

  // The bill-lines role takes the bill of the selected line.
  f.chkDj->setChecked(false);
  // Unticking this box switches to the lines role, which fills Grid2: two lines of A001 and one of
  // A002.
  f.cmdList_Click();
  ASSERT_EQ(f.Grid2->MaxRows(), 3);
  f.Grid2->SetActiveCell(1, 3);  // A002's line
  ui_.answer(ui::vbOK);
  f.CmdAction_Click(3);
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该单据已经审核！"));
  Given line;
  expectBillWindow(line);
  // A double click on a line opens its bill just as the open button does, with action 0 and the
  // key of the bill, not of the line.
  f.Grid2_DblClick(1, 3);
  EXPECT_EQ(line.action, 0);
  EXPECT_EQ(line.oldInvID, 3);
  EXPECT_EQ(line.invType, -1);
  f.chkDj->setChecked(true);
  f.cmdList_Click();

  f.Grid1->SetActiveCell(1, rowOf(f, "A001"));
  ui_.answer(ui::vbOK);
  // The reverse case: an approval can be taken back only where there is one, and A001 is still
  // pending.
  f.CmdAction_Click(5);
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该单据尚未审核！"));
  Given added;
  expectBillWindow(added);
  f.CmdAction_Click(1);
  EXPECT_EQ(added.action, 1);
  EXPECT_EQ(added.invType, 1);
  // The old type tells the bill window what to copy from. A new bill has no source and passes 0,
  // while a conversion passes the type of its source.
  EXPECT_EQ(added.oldType, 0) << "a blank bill";
}

// Every way from the list into a bill that changes it needs the bill entry's right for it:
// 新增 and the conversions its add right, 修改, 删除 and 审核 theirs, 反审核 the approval
// right. Refused, the library's refusal and no bill window; opening a bill needs none.
TEST_P(DjWindow, EachChangingWayIntoABillNeedsTheBillEntrysRightForIt) {
  frmDj01 f;
  f.setInvType(1);
  f.ensureLoaded();
  f.optSelect[2]->setChecked(true);
  f.cmdList_Click();
  // The rows are looked up once for the whole test; the windows opened below change no data, so
  // the order stays the same.
  const int pending = rowOf(f, "A001"), approved = rowOf(f, "A002");
  struct Case {
    const char* way;
    // The position counts from 1 in the string of rights, where 1 grants and 0 refuses.
    int row, position, action;
    std::function<void()> act;
    const char* refused;  // what the refusal names
  };
  // Both conversions use position 492 like a new bill, since each makes one. Taking an approval
  // back shares position 495 with giving it.
  const Case cases[] = {
      {"新增", pending, 492, 1, [&] { f.CmdAction_Click(1); }, "单据录入-新增"},
      {"退货 conversion", pending, 492, 1, [&] { f.findChild<QAction*>("mnuRkInvBack")->trigger(); }, "单据录入-新增"},
      {"生成：出库单", pending, 492, 1, [&] { f.findChild<QAction*>("mnuRkToInvCk")->trigger(); }, "单据录入-新增"},
      {"修改", pending, 493, 2, [&] { f.CmdAction_Click(2); }, "单据录入-修改"},
      {"删除", pending, 494, 3, [&] { f.CmdAction_Click(3); }, "单据录入-删除"},
      {"审核", pending, 495, 4, [&] { f.CmdAction_Click(4); }, "单据录入-审核"},
      {"反审核", approved, 495, 5, [&] { f.findChild<QAction*>("mnuShUn")->trigger(); }, "单据录入-审核"},
  };
  const QString all(600, QLatin1Char('1'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    f.Grid1->SetActiveCell(1, c.row);
    // Takes away one right and leaves the rest, so a refusal can come from this position alone.
    QString allBut = all;
    allBut[c.position - 1] = QLatin1Char('0');
    vud().myPower = allBut;
    const size_t mark = ui_.shown().size();
    ui_.answer(ui::vbOK);
    c.act();  // the driver fails a bill window shown here
    EXPECT_EQ(shownSince(mark), QStringList{QStringLiteral("您无权进行:%1 !").arg(QString::fromUtf8(c.refused))});

    vud().myPower = all;
    Given given;
    expectBillWindow(given);
    // The same step with all rights must open the window, which shows that the missing right was
    // the only obstacle.
    c.act();
    EXPECT_EQ(given.action, c.action);
  }
  // With no rights at all, even an approved bill can still be opened for reading.
  vud().myPower = QString(600, QLatin1Char('0'));
  Given opened;
  expectBillWindow(opened);
  f.Grid1->SetActiveCell(1, approved);
  f.CmdAction_Click(0);
  EXPECT_EQ(opened.action, 0) << "looking at a bill needs no right";
}

TEST_P(DjWindow, ConversionsOpenTheBillWindowAndTheListFollows) {
  frmDj01 f;
  f.setInvType(23);
  f.ensureLoaded();
  // Orders open with their lines beside them; the box is switched off so that Grid1 holds plain
  // bill rows.
  f.chkDjMx->setChecked(false);  // the bills role, as action 11 opens it
  ASSERT_EQ(numbers(f), QStringList{"H001"});
  f.Grid1_RightClick(1, QPoint(5, 5));
  QMenu* menu = f.conversionMenu(23);
  // Stops here when there is no menu, because the next lines use the pointer.
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  // A bill added while the bill window is open is listed after it closes, the bill
  // opened staying the current row.
  Given given;
  // The added order is dated a day before H001, so it sorts ahead of it and pushes H001 from row 1
  // to row 2. That makes it visible whether the list follows the bill or the row number.
  expectBillWindow(given, [this] {
    bill("tVUD_CkHt", 10, 23, "H000", "2024-03-04", 1, "", "", "", "张三", "", "", 0);
    line("tVUD_CkHt", 10, 1, 1, 3, "", "");
  });
  f.findChild<QAction*>("mnuCgToInv")->trigger();
  EXPECT_EQ(given.action, 1);
  EXPECT_EQ(given.invType, 1);
  EXPECT_EQ(given.oldType, 23);
  EXPECT_EQ(given.oldInvID, 7);
  EXPECT_EQ(given.jz, 0);
  EXPECT_EQ(numbers(f), (QStringList{"H000", "H001"}));
  // The current row moved along with H001; staying on row 1 would have selected the new order H000
  // instead.
  EXPECT_EQ(f.Grid1->ActiveRow(), 2);

  // A closed month's order converts from the archive.
  f.chkJz->click();
  f.cmdList_Click();
  ASSERT_EQ(numbers(f), QStringList{"Z001"});
  f.Grid1->SetActiveCell(1, 1);
  Given archived;
  expectBillWindow(archived);
  f.findChild<QAction*>("mnuCgToXs")->trigger();
  // The key 9 belongs to the archive family, so the flag has to travel with it for the bill window
  // to read the right tables.
  EXPECT_EQ(archived.jz, 1);
  EXPECT_EQ(archived.oldInvID, 9);
  EXPECT_EQ(archived.invType, 24);

  // An in-bill's return, and the menus each type has.
  frmDj01 g;
  g.setInvType(1);
  g.ensureLoaded();
  // A conversion works on the active row, here A001 with key 2.
  g.Grid1->SetActiveCell(1, 1);
  Given back;
  expectBillWindow(back);
  g.findChild<QAction*>("mnuRkInvBack")->trigger();
  EXPECT_EQ(back.invType, -1);
  EXPECT_EQ(back.oldType, 1);
  EXPECT_EQ(back.oldInvID, 2);
  // Transfers, returns and these other types cannot be converted, so they have no menu and callers
  // must expect a null pointer.
  for (const int type : {3, 4, 31, 32, -1, -2, 0})
    EXPECT_EQ(g.conversionMenu(int16_t(type)), nullptr) << type;
  // An empty caption stands for a separator line, whose action has no text.
  const std::vector<std::pair<int, QStringList>> menus = {
      {20, {"产生：询价单", "产生：采购订单", "", "产生：入库单"}},
      {22, {"生成：销售订单", "生成：出库单", "生成：代销发货单", "", "转为：询价单"}},
      {24, {"生成：出库单", "生成：代销发货单", "", "转为：采购订单"}},
      {7, {"产生：代销结退单"}}};
  for (const auto& [type, items] : menus) {
    QStringList captions;
    for (QAction* a : g.conversionMenu(int16_t(type))->actions()) captions << a->text();
    EXPECT_EQ(captions, items) << type;
  }
}

TEST_P(DjWindow, RightClickOffersTheMenuOfTheClickedRow) {
  frmDj01 f;
  f.setInvType(3);
  f.ensureLoaded();
  ASSERT_EQ(numbers(f), QStringList{"X'1"});
  EXPECT_TRUE(f.Grid1->ColHidden(3)) << "transfers have no customer";
  EXPECT_FALSE(f.Grid1->ColHidden(5));
  const auto shown = [&f] {
    QStringList l;
    // Looks through all menus, not just the expected one, so a wrong menu on screen is noticed.
    // Each one found is hidden again to give the next click a clean start.
    for (const auto& [type, menu] : f.convertMenus)
      if (menu->isVisible()) {
        l << menu->title();
        menu->hide();
      }
    return l;
  };
  f.Grid1_RightClick(1, QPoint(5, 5));
  EXPECT_EQ(shown(), QStringList{}) << "a transfer";

  // Another row than the selected one: its own menu, never the selected row's.
  f.optSelect[2]->setChecked(true);
  // The box is locked in a window opened for one type, and click() does nothing on a disabled
  // button, so it is unlocked first.
  f.chkInvType->setEnabled(true);
  f.chkInvType->click();  // off: the whole stock family
  f.cmdList_Click();
  ASSERT_EQ(numbers(f), (QStringList{"A001", "B001", "A002", "X'1"}));
  f.Grid1->SetActiveCell(1, 1);
  // Row 1 is an in-bill and row 2 an out-bill. The menu must be the one for out-bills, and the
  // clicked row becomes the active one, since the conversion then works on that row.
  f.Grid1_RightClick(2, QPoint(5, 5));
  EXPECT_EQ(shown(), QStringList{"出库单"});
  EXPECT_EQ(f.Grid1->ActiveRow(), 2);
  f.Grid1_RightClick(3, QPoint(5, 5));
  EXPECT_EQ(shown(), QStringList{}) << "a return";
}

TEST_P(DjWindow, FilterBoxesRefuseQuotesWhenLeft) {
  frmDj01 f;
  f.setInvType(99);
  f.ensureLoaded();
  f.show();
  const QString typed = QStringLiteral("x' OR '1'='1");
  // Takes a sample of the filter boxes, number, customer, person, product and remark among them,
  // as each one has to be bound to the check separately.
  for (QLineEdit* box : {f.txtDh, f.txtDd, f.txtKh, f.txtZy, f.txtJbr[0], f.txtJbr[2], f.txtCp[0], f.txtCp[4],
                         f.txtBz[0]}) {
    box->clear();
    testing::putText(box, testing::TextWay::KeyPaste, typed);
    ui_.answer(ui::vbOK);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent straight to the box, so the check runs without the focus really moving to
    // another widget.
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("文本错误: 文本中不可含有<引号>或<单引号> !"));
    // Emptied so that the refused text cannot raise the same message again while the next box is
    // tested.
    box->clear();
  }
  f.txtDh->setText(QStringLiteral("a1"));
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(f.txtDh, &out);
  // A number filter without quotes is accepted and turned into capitals when the box is left.
  EXPECT_EQ(f.txtDh->text(), QStringLiteral("A1"));
  testing::putText(f.txtPrice[0], testing::TextWay::KeyPaste, QStringLiteral("1'2"));
  // The price box turns the whole paste away and keeps its value; it does not pick the digits 1
  // and 2 out of it.
  EXPECT_EQ(f.txtPrice[0]->text(), QStringLiteral("0.00")) << "numbers only";
  f.hide();
}

// The LIKE filter boxes take what their columns hold, by every way in: a longer text is
// a pattern too complex for one engine and not the other.
TEST_P(DjWindow, LikeFilterBoxesTakeWhatTheirColumnsHold) {
  frmDj01 f;
  frmCkKc stock;
  frmJh02 plan;
  frmYj_Gr sales;
  // Each box is paired with the size its column has, for example 20 for a bill number and 80 for a
  // customer. Three other windows with such boxes are checked along with the list.
  std::vector<std::pair<QLineEdit*, int>> boxes = {
      {f.txtDh, 20}, {f.txtDd, 20}, {f.txtKh, 80}, {f.txtZy, 20}, {f.txtCp[0], 20}, {f.txtCp[1], 50},
      {f.txtCp[2], 40}, {f.txtCp[3], 40}, {f.txtCp[4], 40}, {f.txtBz[0], 50}, {f.txtBz[1], 50},
      {f.cboCk[0]->lineEdit(), 20}, {f.cboCk[1]->lineEdit(), 20}, {stock.cboCk->lineEdit(), 20},
      {plan.cboCpZy2->lineEdit(), 40}, {plan.cboCpCd2->lineEdit(), 40}, {sales.txtCpCode, 20}, {sales.txtCpName, 50}};
  for (const auto& [box, bytes] : boxes) {
    SCOPED_TRACE(bytes);
    // Digits take one byte each, so the text fills the limit exactly, and one more digit is the
    // smallest text that goes over it.
    const QString full(bytes, u'7');
    testing::expectLimitHolds(ui_, {box, full + u'7', full, true, full}, getResText(44));
  }
}

TEST_P(DjWindow, FailingQueryIsToldAndTheWindowStays) {
  frmDj01 f;
  f.setInvType(99);
  f.ensureLoaded();
  // Dropped after the window has loaded, so the failure arises in the list query and not while the
  // form is being set up.
  conn().execute("DROP TABLE tVUD_Cp");
  ui_.answer(ui::vbOK);
  const size_t mark = ui_.shown().size();
  f.cmdList_Click();
  const QStringList told = shownSince(mark);
  // One message is expected; the reads below index into the list and need it to hold that entry.
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("查询失败："))) << told[0].toStdString();
  // The user stays on the filter page, with an empty grid and not a half-filled one.
  EXPECT_EQ(f.SSTab1->currentIndex(), 2);
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
}

TEST_P(DjWindow, ScreenshotsOfBothTabsInBothLanguages) {
  if (pg()) GTEST_SKIP() << "one engine is enough for pictures";
  const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
  for (int16_t language : {0, 1}) {
    // The language is a shared setting that a form reads for its captions, so it is set before the
    // form is built.
    vud().Language = language;
    frmDj01 f;
    f.setInvType(1);
    f.ensureLoaded();
    f.optSelect[2]->setChecked(true);
    f.cmdList_Click();
    EXPECT_TRUE(testing::grabPng(f, folder + QString("frmDj01_list_%1.png").arg(language)));
    f.SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(testing::grabPng(f, folder + QString("frmDj01_filter_%1.png").arg(language)));
    f.chkDj->setChecked(false);
    // Unlocks the type box for the picture of the lines role, as it is disabled in a window opened
    // for one type.
    f.chkInvType->setEnabled(true);
    f.cmdList_Click();
    EXPECT_TRUE(testing::grabPng(f, folder + QString("frmDj01_lines_%1.png").arg(language)));
    frmDj01 pick;
    pick.setInvType(201);
    pick.ensureLoaded();
    pick.show();  // the tabs lay their pages out once shown
    // Lets the pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(testing::grabPng(pick, folder + QString("frmDj01_pick_%1.png").arg(language)));
    pick.SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(testing::grabPng(pick, folder + QString("frmDj01_pickfilter_%1.png").arg(language)));
    pick.hide();
  }
  // The setting outlives this test, so it goes back to the first language for the tests that
  // follow.
  vud().Language = 0;
}

ZK_ON_BOTH_ENGINES(DjWindow);

// Reached as a user reaches it: the control's actions 11 and 12.
class DjControl : public testing::AccountSetTest {
 protected:
  DjControl() {
    testing::ensureApplication();
    // The control classes have to be registered before the registry can create one by name.
    registerControls();
    control = com::registry().create(QStringLiteral("zkVud_Ocx.zkVud"));
    // Account set, password and user are handed over as properties before the first action, the
    // way a host program would do it.
    control->setProp(QStringLiteral("UserPath"), accountSet_.path());
    control->setProp(QStringLiteral("Password"), db::accountSetPassword());
    control->setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
  }
  ScopedRecord record_;
  testing::UiDriver ui_;
  // Declared last and therefore destroyed first, while the dialog driver and the record still
  // exist.
  std::unique_ptr<com::Control> control;
};

// On the template, which has bill types but no bills: the list opens on its title and
// its empty list; nothing is said before the user chose a filter.
TEST_F(DjControl, ActionsElevenAndTwelveOpenTheListOnBillsAndOnLines) {
  for (const int type : {1, -1}) {
    control->setProp(QStringLiteral("myType"), type);
    const QString name = type == 1 ? QStringLiteral("入库单") : QStringLiteral("入库退货单");
    for (int action : {11, 12}) {
      // The checks sit inside the window's handler; without this flag the test would pass silently
      // if no window opened.
      bool seen = false;
      ui_.onModal<frmDj01>([&](frmDj01& f) {
        seen = true;
        EXPECT_TRUE(ui_.shown().empty()) << "nothing said before the window";
        EXPECT_EQ(f.invType(), type);
        EXPECT_EQ(f.windowTitle(), name);
        EXPECT_EQ(f.SSTab1->tabText(0), name);
        // Action 11 shows the bills page and 12 the lines page, each without the other.
        EXPECT_EQ(f.SSTab1->isTabVisible(0), action == 11);
        EXPECT_EQ(f.SSTab1->isTabVisible(1), action == 12);
        EXPECT_EQ(f.Grid1->MaxRows(), 0);
        EXPECT_EQ(f.Grid2->MaxRows(), 0);
        if (type == -1 && action == 11) {
          EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath("zk_frmDj01_new_set.png")));
        }
        // The window is modal, so the call below returns only once it has been closed here.
        f.cmdQuit_Click();
      });
      control->call(QStringLiteral("Refresh"), {action});
      EXPECT_TRUE(seen) << action;
      EXPECT_TRUE(ui_.shown().empty()) << action << ": " << ui_.shownTexts().join(u'|').toStdString();
    }
  }
}

// A bill type without its row in tVUD_InvSet opens no bill window and no list of it; the
// user hears which type and where the types are set. A type with its row opens as before.
TEST_F(DjControl, ABillTypeWithoutItsRowSaysSoAndPointsToTheSettings) {
  accountSet_.conn().execute("DELETE FROM tVUD_InvSet WHERE fSetNo = 5");
  // The row of type -5 stays but is marked as not in use, while that of type 5 is gone. Both must
  // be treated as missing and give the same message.
  accountSet_.conn().execute("UPDATE tVUD_InvSet SET fSetNoUse_ = 1 WHERE fSetNo = -5");
  const QString said = QStringLiteral("单据类型 %1 未有设置！\n请在 [系统参数设置] 的 [单据设置] 页设置该单据类型。");
  for (const int type : {5, -5}) {
    // 13 enters a new bill, 11 and 12 open the lists; all three have to check the type before any
    // window appears.
    for (const int action : {13, 11, 12}) {
      // No window may open: the driver fails any modal window nobody expects.
      control->setProp(QStringLiteral("myType"), type);
      ui_.answer(ui::vbOK);
      const size_t mark = ui_.shown().size();
      control->call(QStringLiteral("Refresh"), {action});
      // One new message and no more. The assertion stops here because back() below would otherwise
      // read an older message, or none.
      ASSERT_EQ(ui_.shown().size(), mark + 1) << type << " " << action;
      EXPECT_EQ(ui_.shown().back().text, said.arg(type));
    }
  }
  control->setProp(QStringLiteral("myType"), 1);
  QString title;
  // Type 1 kept its row, so the same action 13 opens the bill window, and its title joins the
  // type's name with 新增.
  ui_.onModal<frmDj02>([&](frmDj02& f) {
    title = f.windowTitle();
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath("zk_frmDj02_new_set.png")));
    f.close();
  });
  control->call(QStringLiteral("Refresh"), {13});
  EXPECT_EQ(title, QStringLiteral("入库单新增"));
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
