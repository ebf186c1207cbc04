// The print control: its members, the request checks in their order, the lent grid and
// function list, and what a grid request leaves behind.
#include "zk_Pnt/zkPrint.h"

#include "PntTest.h"
#include "com/Registry.h"
#include "db/Connect.h"
#include "settings/Settings.h"
#include "zk_Pnt/frmPntSet.h"
#include "zk_Pnt/frmRptLoad.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

// Drives the print control the way a calling program does: create it, set its members, call
// Refresh, then look at the messages, the window opened and the shared state(). The members write
// through to that state, so a request depends on what was set before it. gridCaller prepares a
// request that passes the checks when it has a printer and a filled grid, and each test spoils or
// changes a single part of it.
class Control : public PntTest {
 protected:
  Control() {
    // Drops the connection held in the shared state, so a request has to open its own from
    // userpath and Password.
    state().conn.reset();
    registerControls();
  }
  // The printer list is set for the whole process. Without this a test's empty list would still be
  // in force for the tests after it.
  ~Control() override { setPrinterList({}); }

  // What a grid caller sets, as the users library sets it.
  std::unique_ptr<com::Control> gridCaller(grid::Grid* g) {
    auto c = com::registry().create(QStringLiteral("zkPrint_ADO.zkPrint"));
    // PFunt and Pgrid carry a string list and an object pointer and are set as Qt properties,
    // while the other members go through setProp; hence the cast to QObject.
    auto* o = dynamic_cast<QObject*>(c.get());
    EXPECT_NE(o, nullptr);
    o->setProperty("PFunt", QStringList{});
    // The grid is lent as a raw pointer: the caller must keep it alive for as long as the control
    // may use it.
    o->setProperty("Pgrid", QVariant::fromValue<QObject*>(g));
    c->setProp(QStringLiteral("myType"), 0);
    c->setProp(QStringLiteral("userpath"), set_.path());
    c->setProp(QStringLiteral("Password"), db::accountSetPassword());
    c->setProp(QStringLiteral("SqlData"), 0);
    c->setProp(QStringLiteral("FullName"), QStringLiteral("演示公司"));
    c->setProp(QStringLiteral("myName"), QStringLiteral("客户列表"));
    c->setProp(QStringLiteral("myPower1"), 1);
    c->setProp(QStringLiteral("showmode"), 1);
    return c;
  }
};

TEST_F(Control, ANewInstanceHasTheInterfacesDefaults) {
  // Constructing the control is enough to write its defaults into the shared state, so a new
  // instance replaces a name left there by an earlier one.
  zkPrint c;
  EXPECT_EQ(state().myName, QStringLiteral("Zorvik Report Designer"));
  EXPECT_EQ(c.getProp(QStringLiteral("Password")).toString(), QStringLiteral("0"));
  EXPECT_EQ(state().intVar3, 1);
  // Setting cTitle raises no error, but the text is not kept: it reads back empty.
  c.setProp(QStringLiteral("cTitle"), QStringLiteral("x"));
  EXPECT_EQ(c.getProp(QStringLiteral("cTitle")).toString(), QString());
}

TEST_F(Control, ENumberGivesCapitalsAndCNumberCannotBeSet) {
  zkPrint c;
  // Each place is written out with its digit and zeros are not merged: 1001 gives thousand,
  // hundred, ten and unit in full, then the two decimals. 10.050 ends in five hundredths, a minus
  // sign becomes 负, and text that is no number gives an empty result.
  const std::pair<const char*, const char*> cases[] = {
      {"1001", "壹仟零佰零拾壹元零角零分"}, {"10.050", "壹拾零元零角伍分"}, {"-5", "负伍元零角零分"},
      {"abc", ""}, {"", ""}};
  for (const auto& [in, out] : cases) {
    c.setProp(QStringLiteral("eNumber"), QString::fromUtf8(in));
    EXPECT_EQ(c.getProp(QStringLiteral("cNumber")).toString(), QString::fromUtf8(out)) << in;
  }
  c.setProp(QStringLiteral("cNumber"), QStringLiteral("壹"));
  EXPECT_EQ(c.getProp(QStringLiteral("cNumber")).toString(), QString());
}

TEST_F(Control, PFuntSplitsDisplayTextAndKeyAtTheFirstTab) {
  zkPrint c;
  // The list is read in pairs of label and value, so four strings make two entries. A label
  // without a tab serves as both display text and key; with tabs, what follows the first one is
  // the key, later tabs included.
  c.setProperty("PFunt", QStringList{QStringLiteral("期间"), QStringLiteral("3月"), QStringLiteral("部门名称\tdept\tx"),
                                     QStringLiteral("销售部")});
  const auto& t = state().functionTable;
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].key, QStringLiteral("期间"));
  EXPECT_EQ(t[0].display, QStringLiteral("期间"));
  EXPECT_EQ(t[0].value, QStringLiteral("3月"));
  EXPECT_EQ(t[1].key, QStringLiteral("dept\tx"));
  EXPECT_EQ(t[1].display, QStringLiteral("部门名称"));
  c.setProperty("PFunt", QStringList{});
  // An empty list leaves one entry with an empty key, so the table itself does not become empty.
  ASSERT_EQ(state().functionTable.size(), 1u);
  EXPECT_TRUE(state().functionTable[0].key.isEmpty());
}

TEST_F(Control, RequiredMembersAreCheckedInOrder) {
  auto g = makeGrid(3, 2);
  // A printer is supplied so that the request gets past that check on a machine without one.
  setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  struct Case {
    const char* member;
    vb::Variant value;
    const char* message;
  } cases[] = {
      {"FullName", QString(), "请输入[公司名]!"},
      {"userpath", QString(), "请输入[数据路径]!"},
      {"myName", QString(), "请输入[表单名]!"},
  };
  for (const Case& k : cases) {
    auto c = gridCaller(g.get());
    // In the FullName case both members are now missing and the message names FullName, which
    // proves that it is checked first.
    c->setProp(QStringLiteral("userpath"), QString());   // refused only after FullName
    c->setProp(QString::fromUtf8(k.member), k.value);
    // For the myName case the path is put back, or the request would end at the path check and
    // never reach the name.
    if (QString::fromUtf8(k.member) != QStringLiteral("userpath") && QString::fromUtf8(k.member) != QStringLiteral("FullName"))
      c->setProp(QStringLiteral("userpath"), set_.path());
    ui_.answer(ui::vbOK);
    c->Refresh();
    EXPECT_EQ(ui_.shown().back().text, QString::fromUtf8(k.message));
    EXPECT_EQ(ui_.shown().back().style, ui::vbCritical);
    EXPECT_EQ(ui_.shown().back().title, QStringLiteral("打印机设置"));
  }
  // An empty myName passes with a design right over 1; an empty path passes on a server.
  auto c = gridCaller(g.get());
  c->setProp(QStringLiteral("myName"), QString());
  c->setProp(QStringLiteral("myPower1"), 2);
  ui_.onModal<FrmPntSet>([](FrmPntSet&) {});
  c->Refresh();
  // The three messages come from the loop above; this request added none.
  EXPECT_EQ(ui_.shown().size(), 3u);
}

TEST_F(Control, NoPrinterAndNoRowsEndTheRequest) {
  auto empty = makeGrid(0, 2);
  auto c = gridCaller(empty.get());
  // The grid has no rows either, but the message is about the printer, so that check comes before
  // the one for rows.
  setPrinterList([] { return QStringList{}; });
  ui_.answer(ui::vbOK);
  c->Refresh();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("末发现打印机，请安装打印机后再使用打印功能。"));
  setPrinterList({});
  ui_.answer(ui::vbOK);
  c->Refresh();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("未有列表数据 !"));
  // The import needs no printer: its window opens all the same, with no message.
  setPrinterList([] { return QStringList{}; });
  c->setProp(QStringLiteral("myType"), 100);
  QString caption;
  ui_.onModal<FrmRptLoad>([&](FrmRptLoad& f) { caption = f.windowTitle(); });
  c->Refresh();
  EXPECT_EQ(caption, QStringLiteral("报表格式引入"));
  EXPECT_EQ(ui_.shown().size(), 2u);

  setPrinterList({});
  // Rows with nothing in them, or heading rows only, are no rows either: said once, no window opens
  // (an unexpected window fails the test).
  auto blank = makeGrid(2, 2);
  // SetText takes the column first, then the row. Row 1 gets heading text and row 2 stays empty.
  for (int r = 1; r <= 2; ++r)
    for (int col = 1; col <= 2; ++col) blank->SetText(col, r, r == 1 ? QStringLiteral("表头") : QString());
  const struct {
    const char* what;
    int headingRows;
  } nothing[] = {{"an empty row under a heading row", 1}, {"empty rows", -1}};
  for (const auto& n : nothing) {
    // The -1 marks the case without headings: both heading cells are emptied, which leaves nothing
    // in the grid, and intVar1 is then set to 0.
    if (n.headingRows < 0) blank->SetText(1, 1, QString()), blank->SetText(2, 1, QString());
    auto b = gridCaller(blank.get());
    b->setProp(QStringLiteral("intVar1"), std::max(0, n.headingRows));
    const size_t before = ui_.shown().size();
    ui_.answer(ui::vbOK);
    b->Refresh();
    // Exactly one more message than before: the refusal must not be repeated by a later step of
    // the same request.
    ASSERT_EQ(ui_.shown().size(), before + 1) << n.what;
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("未有列表数据 !")) << n.what;
  }
}

TEST_F(Control, AGridRequestNumbersRowsLoadsTheTaskAndResets) {
  auto g = makeGrid(5, 2);
  auto c = gridCaller(g.get());
  // Two heading rows, so numbering in column 0 starts at row 3: rows 3 to 5 get 1 to 3, and the
  // text in heading row 2 stays as it was.
  c->setProp(QStringLiteral("intVar1"), 2);
  c->setProp(QStringLiteral("table2"), 1);
  QString caption;
  ui_.onModal<FrmPntSet>([&](FrmPntSet& f) { caption = f.windowTitle(); });
  c->Refresh();
  EXPECT_EQ(caption, QStringLiteral("表格打印 - 客户列表"));
  EXPECT_EQ(g->GetText(0, 3), QStringLiteral("1"));
  EXPECT_EQ(g->GetText(0, 5), QStringLiteral("3"));
  EXPECT_EQ(g->GetText(1, 2), QStringLiteral("2,1"));
  // The request puts these members back to their defaults, so heading rows and flags do not carry
  // over; a caller sets them again before each request.
  EXPECT_EQ(state().intVar1, 0);
  EXPECT_EQ(state().intVar3, 1);
  EXPECT_EQ(state().table2, 0);
  EXPECT_FALSE(state().conn);   // closed after a modal request
  // The control has closed its connection, so the check opens the account set itself. Two lines
  // are there although the test wrote none: the request made the task's lines.
  auto check = set_.openAccountSet();
  EXPECT_EQ(check->open(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE fPrintTask = ?"),
                        {QStringLiteral("客户列表")})[0]
                .toLong(),
            2);
}

TEST_F(Control, PowerPathBeforePgridKeepsTheLayoutFiles) {
  QTemporaryDir dir;
  auto g = makeGrid(3, 2);
  zkPrint c;
  c.setProp(QStringLiteral("PowerPath"), dir.path() + QStringLiteral("\\"));
  // Lending the grid is what writes the layout files, into a Sheet folder under PowerPath, so the
  // path has to be set first.
  c.setProperty("Pgrid", QVariant::fromValue<QObject*>(g.get()));
  EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/Sheet/tmp.SS3")));
  EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/Sheet/tmp.TB2")));
  EXPECT_EQ(state().PowerPath, dir.path() + QStringLiteral("\\Sheet"));

  zkPrint again;
  again.setProp(QStringLiteral("PowerPath"), dir.path() + QStringLiteral("/missing/deeper"));
  again.setProperty("Pgrid", QVariant::fromValue<QObject*>(g.get()));
  // When the folder cannot be used, the path is emptied and lending the grid still goes through
  // without an error.
  EXPECT_TRUE(state().PowerPath.isEmpty());
}

TEST_F(Control, DesignDatabasesTakeTheDesignPassword) {
  // The file name decides, whatever its case: DESIGN.MDB and design1.mdb count as design
  // databases. mydesign0.mdb counts too, but mydesign.mdb without the digit does not.
  const std::pair<const char*, bool> cases[] = {
      {"C:\\data\\DESIGN.MDB", true}, {"C:\\data\\mydesign.mdb", false}, {"x\\mydesign0.mdb", true},
      {"design1.mdb", true}, {"C:\\data\\zk.mdb", false}};
  auto g = makeGrid(3, 2);
  for (const auto& [path, design] : cases) {
    auto c = gridCaller(g.get());
    c->setProp(QStringLiteral("userpath"), QString::fromUtf8(path));
    c->setProp(QStringLiteral("Password"), QStringLiteral("pw"));
    c->setProp(QStringLiteral("myType"), 1);
    c->setProp(QStringLiteral("myPower1"), 0);
    ui_.answer(ui::vbOK);   // no such file: the report cannot be read
    c->Refresh();
    // Read after Refresh, as the request is what replaces the password. For an ordinary path the
    // caller's own value must still be there.
    EXPECT_EQ(c->getProp(QStringLiteral("Password")).toString(), design ? QStringLiteral("kbw") : QStringLiteral("pw"))
        << path;
  }
}

}  // namespace
}  // namespace zk_Pnt::test
