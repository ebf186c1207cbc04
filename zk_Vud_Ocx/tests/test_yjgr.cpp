// The performance statistics window: the bills each basis and filter counts, the product
// patterns, the questions and messages, printing, and the action that opens it.
#include "VudSetTest.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmYj_Gr.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>

namespace zk_Vud_Ocx::test {
namespace {

// Stands in for the print control: the print variables and the title of each print.
class GridPrint : public QObject, public com::Control {
 public:
  // Every property is accepted, so the window never sees a refusal; the value is kept for myName
  // alone.
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == "myName") title = value.toString();
    return true;
  }
  // PFunt is a dynamic Qt property, so the print variables are read here, at the moment of
  // printing. The window has to set them before it calls Refresh.
  void Refresh() override {
    ++prints;
    variables = property("PFunt").toStringList();
  }
  // Static because the window gets its own instance from the factory and the tests hold no pointer
  // to it. The values outlive a test, so SetUp clears them.
  static inline QStringList variables;
  static inline QString title;
  static inline int prints = 0;
};

// The month of fSysDate in SetUp, on which the tests expect the window to open.
const QDate kMarch(2005, 3, 1);

// Fixture for the window on either engine: an account set at March 2005, helpers that insert
// people, products and bills, and queued answers for the message boxes. Insert the data a test
// needs before it runs the statistics.
class YjGr : public VudSetTest {
 protected:
  void SetUp() override {
    VudSetTest::SetUp();
    // A skip or fatal failure inside the base SetUp returns from that function alone. Without this
    // check the inserts below would run with no usable connection.
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysDeciSl, fSysDeciDj, fSysCostWay, fSysYjTj) "
                   "VALUES ('2005-03-01', 1, 0, 2, 0, 0)");
    conn().execute("CREATE TABLE myCompany (fID INTEGER)");
    GridPrint::variables.clear();
    GridPrint::title.clear();
    GridPrint::prints = 0;
  }
  // The name doubles as the code. up is the name of the person above and goes to fName2, the link
  // the group totals follow.
  void jbr(const QString& name, const QString& up = {}) {
    conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2, fMemo) VALUES (?, ?, ?, '')", {name, name, up});
  }
  // One bill of one line.
  void bill(const QString& head, int type, const QString& date, const QString& who, double je, int cp = 1,
            const QString& ck = "乙仓", const QString& shr = "") {
    // One counter serves every bill table, so an id is unique within a test and ties the head to
    // its line.
    const int id = ++bills_;
    conn().execute(QString("INSERT INTO %1 (fInvID, fInvType, fInvDate, fInvJbr, fInvSHR) VALUES (?, ?, ?, ?, ?)").arg(head),
                   {id, type, date, who, shr});
    // The line table's name comes from the head's by turning 01 into 02: tVUD_CkDj01 gives
    // tVUD_CkDj02. A head name must therefore contain 01 exactly once. Table names cannot be bound
    // as parameters, so they are put into the SQL text while the values stay bound.
    conn().execute(QString("INSERT INTO %1 (fInvID, fCkName, fCpID, fInvJE, fInvHbDl) VALUES (?, ?, ?, ?, 1)")
                       .arg(QString(head).replace("01", "02")),
                   {id, ck, cp, je});
  }
  void product(int id, const QString& code, const QString& name, const QString& gg) {
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpFlag) VALUES (?, ?, ?, ?, 0)",
                   {id, code, name, gg});
  }
  // The month's rows as "name=personal/group", in the grid's order.
  static QStringList rows(const frmYj_Gr& f) {
    QStringList l;
    // Grid rows count from 1. QString::number keeps six significant digits of a double, so larger
    // amounts would come out rounded in exponent form and not match.
    for (int r = 1; r <= f.Grid2->MaxRows(); ++r)
      l << f.Grid2->GetText(2, r) + "=" + QString::number(f.Grid2->number(3, r)) + "/" +
               QString::number(f.Grid2->number(4, r));
    return l;
  }
  // Opens the window on March 2005, whose statistics are empty at first.
  void open(frmYj_Gr& f) {
    // Queued before loading, because the load itself reports that the month has no statistics.
    ui_.answer(ui::vbOK);
    f.ensureLoaded();
  }
  // Step 1 once more, the question of existing rows answered.
  void restat(frmYj_Gr& f) {
    // The question appears when the month already has rows, so the first run of a test calls
    // cmdRefresh_Click directly and later runs come here.
    ui_.answer(ui::vbOK);
    f.cmdRefresh_Click();
  }

  int bills_ = 0;
  testing::UiDriver ui_;
  // Registers GridPrint under the print control's name for the life of the fixture, so
  // cmdPrint_Click reaches it instead of a real printer.
  com::ScopedFactory factory_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<GridPrint>(); }};
};

// The first total is -10 + 20 - 2 + 300 - 30 + 100 = 378. Type 3's 5000, the April bill and the
// contract table's 1000 stay out of it. The approved bill of 100 then splits the sum: option 0
// gives 278, option 1 gives 100. Basis 1 reads the other table and gives 1000.
TEST_P(YjGr, EachBasisAndApprovalCountsItsBillsInTheDateRange) {
  jbr("S");
  for (auto [type, je] : std::vector<std::pair<int, double>>{{-2, -10}, {5, 20}, {-5, -2}, {7, 300}, {-7, -30}, {3, 5000}})
    bill("tVUD_CkDj01", type, "2005-03-10", "S", je);
  // The time of day matters: a range that ended at midnight on March 31 would lose this bill.
  bill("tVUD_CkDj01", 2, "2005-03-31 18:00:00", "S", 100, 1, "乙仓", "王");  // approved, late on the last day
  bill("tVUD_CkDj01", 2, "2005-04-01", "S", 7);                             // after the range
  bill("tVUD_CkHt01", 24, "2005-03-02", "S", 1000);

  frmYj_Gr f;
  open(f);
  EXPECT_EQ(f.windowTitle(), "销售业绩统计");
  EXPECT_EQ(f.dtpDate[0]->date(), kMarch);
  EXPECT_EQ(f.dtpDate[1]->date(), QDate(2005, 3, 31));
  EXPECT_FALSE(f.cboInvType->isEnabled());
  EXPECT_TRUE(f.Grid2->ColHidden(6));

  f.cmdRefresh_Click();
  EXPECT_EQ(rows(f), QStringList{"S=378/0"}) << "2, 5, 7 and their returns";
  EXPECT_EQ(conn().open("SELECT fJzSet1 FROM tVUD_Yj_SetJz")[0].toLong(), 1);
  struct Case {
    int basis, option;
    QString row;
  };
  for (const Case& c : std::vector<Case>{{0, 0, "S=278/0"}, {0, 1, "S=100/0"}, {1, 2, "S=1000/0"}}) {
    f.cboInvType->setCurrentIndex(c.basis);
    f.optSelect[size_t(c.option)]->setChecked(true);
    restat(f);
    EXPECT_EQ(rows(f), QStringList{c.row}) << c.basis << " " << c.option;
  }
  EXPECT_EQ(ui_.shown().back().text, "该月份统计数据已有存在，是否重新统计刷新？");

  // Cancel at the question changes nothing.
  f.cboInvType->setCurrentIndex(0);
  // With basis 0 and option 2 still set, a new run would give 378. The 1000 left from the last run
  // shows that Cancel came before any change.
  ui_.answer(ui::vbCancel);
  f.cmdRefresh_Click();
  EXPECT_EQ(rows(f), QStringList{"S=1000/0"});
}

// Each product is sold by its own salesperson, P1 to P5, so the names in the grid tell which
// products matched. P5 matches through fCpGG, as its name holds no Latin letters.
TEST_P(YjGr, ProductPatternsAndValuesMatchTheSameRowsOnBothEngines) {
  product(1, "C1", "abcd", "");
  product(2, "C2", "xabc", "");
  product(3, "C3", "ebc", "");
  product(4, "C'4", "axc", "");
  product(5, "C5", "螺丝", "abc");
  // The warehouses go in before the window opens, since one is later picked from cboCk by its
  // text.
  for (auto [code, name] : std::vector<std::pair<QString, QString>>{{"1", "乙仓"}, {"2", "甲'仓"}})
    conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName) VALUES (?, ?)", {code, name});
  for (int i = 1; i <= 5; ++i) {
    jbr(QString("P%1").arg(i));
    bill("tVUD_CkDj01", 2, "2005-03-05", QString("P%1").arg(i), 10 * i, i, i == 4 ? "甲'仓" : "乙仓");
  }
  frmYj_Gr f;
  open(f);
  f.chkCpName->setChecked(true);
  // A text without wildcards is found anywhere, after trimming and without regard to case. With a
  // wildcard the pattern must fit the whole text: a_c takes axc and abc but not abcd or xabc. Here
  // # stands for any one character, as in ebc, not just a digit.
  const std::vector<std::pair<QString, QString>> cases{
      {"*abc", "P2 P5"}, {"abc*", "P1 P5"}, {"#bc", "P3 P5"}, {"abc", "P1 P2 P5"}, {"a_c", "P4 P5"}, {" ABC ", "P1 P2 P5"}};
  bool first = true;
  for (const auto& [typed, expected] : cases) {
    f.txtCpName->setText(typed);
    // The first run finds no rows and asks nothing; from the second on the question needs its
    // answer.
    if (first) f.cmdRefresh_Click();
    else restat(f);
    first = false;
    QStringList names;
    for (int r = 1; r <= f.Grid2->MaxRows(); ++r) names << f.Grid2->GetText(2, r);
    EXPECT_EQ(names.join(' '), expected) << typed.toStdString();
  }
  // What the warehouse and code boxes hold is a value, quote and all.
  f.chkCpName->setChecked(false);
  f.chkCk->setChecked(true);
  f.cboCk->setCurrentIndex(f.cboCk->findText("甲'仓"));
  restat(f);
  EXPECT_EQ(rows(f), QStringList{"P4=40/0"});
  // The warehouse filter is switched off so that the code box has to find P4 by itself.
  f.chkCk->setChecked(false);
  f.chkCpCode->setChecked(true);
  f.txtCpCode->setText("C'4");
  restat(f);
  EXPECT_EQ(rows(f), QStringList{"P4=40/0"});
}

TEST_P(YjGr, AQuoteInAProductBoxIsRefusedWhenTheBoxIsLeft) {
  frmYj_Gr f;
  open(f);
  for (QLineEdit* box : {f.txtCpCode, f.txtCpName}) {
    box->setText("a'b");
    ui_.answer(ui::vbOK);
    // sendEvent runs the handler at once and does not take ownership, so the event can live on the
    // stack. The answer must be queued before it, as the message opens inside the call.
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &tab);
    EXPECT_EQ(ui_.shown().back().text, "文本错误: 文本中不可含有<引号>或<单引号> !");
  }
}

// The chain is C under B under A. A's group total is 100 + 200 + 300 = 600, B's is 200 + 300 =
// 500, and C has just its own 300.
TEST_P(YjGr, GroupTotalsSetFlagTwoAndThePrintCarriesTheMonth) {
  jbr("A");
  jbr("B", "A");
  jbr("C", "B");
  // jbr leaves fFloor unset, so the depth of each person is written by hand: 0 at the top, one
  // more for each level down.
  conn().execute("UPDATE tVUD_Yj_Jbr SET fFloor = 0 WHERE fName = 'A'");
  conn().execute("UPDATE tVUD_Yj_Jbr SET fFloor = 1 WHERE fName = 'B'");
  conn().execute("UPDATE tVUD_Yj_Jbr SET fFloor = 2 WHERE fName = 'C'");
  bill("tVUD_CkDj01", 2, "2005-03-05", "C", 300);
  bill("tVUD_CkDj01", 2, "2005-03-05", "B", 200);
  bill("tVUD_CkDj01", 2, "2005-03-05", "A", 100);
  frmYj_Gr f;
  open(f);
  f.cmdPrint_Click();
  EXPECT_EQ(GridPrint::prints, 1) << "an empty grid goes to the control, which says there is nothing to print";
  f.cmdRefresh_Click();
  // Adds up the personal amounts that step 1 has just stored, so the order of these two clicks
  // matters. Before it the group column shows 0.
  f.cmdZyj_Click();
  EXPECT_EQ(rows(f), (QStringList{"A=100/600", "B=200/500", "C=300/300"}));
  EXPECT_EQ(conn().open("SELECT fJzSet2 FROM tVUD_Yj_SetJz")[0].toLong(), 1);

  f.cmdPrint_Click();
  ASSERT_EQ(GridPrint::prints, 2);
  EXPECT_EQ(GridPrint::title, "销售业绩统计");
  // Stops the test if fewer than two entries arrived, since the position passed to mid below would
  // then be negative.
  ASSERT_GE(GridPrint::variables.size(), 2);
  EXPECT_EQ(GridPrint::variables.mid(GridPrint::variables.size() - 2), (QStringList{"统计年月", "2005年03月"}));

  // The picture is taken on one engine, so the second run does not overwrite the file.
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QCoreApplication::applicationDirPath() + "/screenshots/frmYj_Gr.png"));
  }

  // Another month: the range follows it; its empty list says so.
  f.DTPicker1->setDate(QDate(2005, 4, 15));
  EXPECT_EQ(f.dtpDate[0]->date(), QDate(2005, 4, 1));
  ui_.answer(ui::vbOK);
  f.cmdSeek_Click();
  EXPECT_EQ(ui_.shown().back().text, "未有符合条件的统计记录！");
  EXPECT_EQ(ui_.shown().back().title, "销售业绩统计");
}

ZK_ON_BOTH_ENGINES(YjGr);

// Runs on an account set file through the control itself, not on both engines: what counts here is
// which window an action number opens.
class YjGrAction : public testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_F(YjGrAction, ActionTwentyThreeOpensTheStatisticsWindow) {
  testing::ensureApplication();
  registerControls();
  zkVud control;
  control.setProp("UserPath", accountSet_.path());
  control.setProp("Password", db::accountSetPassword());
  QString opened;
  ui_.answer(ui::vbOK);  // no statistics yet
  // Must be registered before Refresh, which does not return until the modal window is closed. The
  // title is copied out because the window is gone by then.
  ui_.onModal<frmYj_Gr>([&](frmYj_Gr& f) { opened = f.windowTitle(); });
  control.Refresh(23);
  EXPECT_EQ(opened, "销售业绩统计");
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
