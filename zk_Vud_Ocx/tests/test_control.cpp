// The inventory control on the template account set: its properties, Refresh's steps,
// the action table and the company print variables.
#include "VudTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/zkVud.h"

#include "db/Recordset.h"

#include <QMap>
#include <QSet>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zk_Vud_Ocx::test {
namespace {

// Both recordWindows and the destructor walk this list. A window missing from it would not be
// recorded, and an opener plugged for it would outlive its test.
const QStringList kForms{"frmSystem", "frmCk",    "frmCp",        "frmCpTj",   "frmCkKc",   "frmJz_Step",
                         "frmJz_unStep", "frmTb01", "frmTb02",    "frmDj01",   "frmDj02",   "frmJh02",
                         "frmYj_Jbr", "frmYj_Jbr_Jb", "frmYj_Set", "frmYj_Gr", "frmYj_Tj", "frmYj_Tj02",
                         "frmYj_Step"};

class Control : public testing::AccountSetTest {
 protected:
  // Creates the control by its registered name and gives it what Refresh needs to connect. The
  // company row is the only one, its values differ from field to field so that a swapped column
  // shows, and its FullName is blank on purpose.
  Control() {
    testing::ensureApplication();
    registerControls();
    control = com::registry().create(QStringLiteral("zkVud_Ocx.zkVud"));
    control->setProp(QStringLiteral("UserPath"), accountSet_.path());
    control->setProp(QStringLiteral("Password"), db::accountSetPassword());
    control->setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
    conn().execute(QStringLiteral("DELETE FROM myCompany"));
    conn().execute(QStringLiteral(
        "INSERT INTO myCompany (CompCode, CompName, FullName, compadd, Province, cityname, Telphone, fax, postcode,"
        " http, E_Mail, CompTax, CompAcnt) VALUES ('C1', '某公司', '   ', '中山路1号', '广东', '广州', '020-1',"
        " '020-2', '510000', 'www.x.cn', 'a@x.cn', 'T9', 'A8')"));
  }
  // Openers live outside the fixture, and the recording ones hold its this pointer. Left plugged,
  // they would write into a destroyed object in a later test.
  ~Control() override {
    for (const QString& form : kForms) plugWindow(form, {});
  }

  // Plugs a recording opener into every window.
  void recordWindows() {
    for (const QString& form : kForms)
      plugWindow(form, [this](const WindowRequest& r) {
        seen.push_back(r);
        // The state is sampled while the window would be open, because Refresh has closed the
        // connection again by the time it returns.
        openDuring = vudConnOpen();
      });
  }
  void refresh(int action) { control->call(QStringLiteral("Refresh"), {action}); }

  ScopedRecord record_;
  std::unique_ptr<com::Control> control;
  std::vector<WindowRequest> seen;
  bool openDuring = false;
  testing::UiDriver ui_;
};

TEST_F(Control, NewInstanceTakesTheDefaultsAndSharesOneRecord) {
  // A value other than the default, so that the reading below proves a reset. Creating an instance
  // resets the record for existing instances too, which is why UserPath, set by the fixture, reads
  // empty afterwards.
  vud().myPower = QStringLiteral("1111");
  auto second = com::registry().create(QStringLiteral("zkVud_Ocx.zkVud"));
  EXPECT_EQ(second->getProp("myPower").toString(), "0000");
  EXPECT_EQ(second->getProp("myType").toLong(), -1);
  EXPECT_EQ(second->getProp("UserPath").toString(), "");
  EXPECT_EQ(vud().dateDelim.toStdString(), "#");
  // Setting SQLData also switches the date delimiter from # to a single quote. The lower-case name
  // shows that property names ignore case, as oldname does below.
  second->setProp("sqldata", 1);
  EXPECT_EQ(vud().dateDelim.toStdString(), "'") << vud().SQLData;
  second->setProp("OldName", "001\t总仓");
  EXPECT_EQ(control->getProp("oldname").toString(), "001\t总仓") << "every instance sees the same record";
  EXPECT_TRUE(second->getProp("Password").isEmpty()) << "the password is never read back";
  // An unknown name is reported by false, not by an exception.
  EXPECT_FALSE(second->setProp("NoSuchProperty", 1));
}

TEST_F(Control, ActionsWithoutAWindowOpenAndCloseTheConnectionAndFillTheCompany) {
  recordWindows();
  // 10 and 27 lie among the numbered actions but open no window; -1 and 30 lie outside them.
  for (int action : {10, 27, -1, 30}) {
    // Emptied each turn, so the 20 items, ten labels with their values, must come from this
    // Refresh.
    vud().printVariables.clear();
    refresh(action);
    EXPECT_EQ(vud().printVariables.size(), 20) << action;
    EXPECT_FALSE(vudConnOpen()) << action;
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Control, EveryActionReachesItsWindowWithItsProperties) {
  recordWindows();
  // One call and what the opener should receive. The properties are joined in the order they were
  // passed, so a changed order fails as well as a changed value.
  struct Row {
    int action;
    int myType;
    QString form;
    QString props;  // name=value, ...
  };
  // Some actions choose by myType: 7 opens frmJz_Step for 1 and frmJz_unStep for -1, and 21 opens
  // frmYj_Jbr for -1 and frmYj_Jbr_Jb for 0. Actions 4 to 6 share a window and differ in myState,
  // which is the action less 4. The 255 of action 25 is the highest value a byte holds.
  const Row rows[] = {
      {0, -1, "frmSystem", ""},
      {1, -1, "frmCk", ""},
      {2, -1, "frmCp", "CpNoEdit=0"},
      {3, -1, "frmCpTj", "CpTjSelect=False"},
      {4, -1, "frmCkKc", "myState=0"},
      {5, -1, "frmCkKc", "myState=1"},
      {6, -1, "frmCkKc", "myState=2"},
      {7, -1, "frmJz_unStep", ""},
      {7, 1, "frmJz_Step", ""},
      {8, 2, "frmTb01", "myState=2"},
      {9, 0, "frmTb02", "myState=0"},
      {11, -3, "frmDj01", "invType=-3,chkDjMx=False"},
      {12, 24, "frmDj01", "invType=24,chkDj=False"},
      {13, 1, "frmDj02", "JzState=0,oldInvID=0,Action=1,invType=1,OldType=0"},
      {13, 2, "frmDj02", "JzState=0,oldInvID=0,Action=1,invType=2,OldType=0"},
      {14, 1, "frmJh02", "myState=1"},
      {21, 0, "frmYj_Jbr_Jb", "myState=0"},
      {21, -1, "frmYj_Jbr", ""},
      {22, -1, "frmYj_Set", ""},
      {23, -1, "frmYj_Gr", ""},
      {24, 0, "frmYj_Jbr_Jb", "myState=0"},
      {24, 2, "frmYj_Jbr_Jb", "myState=2"},
      {25, 255, "frmYj_Tj", "myState=255"},
      {28, -1, "frmYj_Tj02", ""},
      {29, -1, "frmYj_Step", ""},
  };
  for (const Row& r : rows) {
    seen.clear();
    openDuring = false;
    // myType stays in the shared record between calls, so it is set anew for every row.
    control->setProp("myType", r.myType);
    refresh(r.action);
    ASSERT_EQ(seen.size(), 1u) << r.action;
    EXPECT_EQ(seen[0].form, r.form) << r.action << " " << r.myType;
    QStringList props;
    for (const auto& [name, value] : seen[0].props) props << name + "=" + value.toString();
    EXPECT_EQ(props.join(","), r.props) << r.action << " " << r.myType;
    // This and the next check belong together: the connection is open while the window runs and
    // closed once Refresh is back.
    EXPECT_TRUE(openDuring) << r.action;
    EXPECT_FALSE(vudConnOpen()) << r.action;
  }
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Control, MyTypeThatAByteCannotHoldIsToldAndOpensNothing) {
  recordWindows();
  // -1 and 256 are the nearest values outside 0 to 255. Five actions with two values each make the
  // ten messages counted below.
  for (int action : {8, 9, 14, 24, 25})
    for (int myType : {-1, 256}) {
      ui_.answer(ui::vbOK);
      control->setProp("myType", myType);
      refresh(action);
      EXPECT_FALSE(vudConnOpen());
    }
  EXPECT_TRUE(seen.empty());
  ASSERT_EQ(ui_.shown().size(), 10u);
  EXPECT_TRUE(ui_.shown()[0].text.contains("-1")) << ui_.shown()[0].text.toStdString();
  // The mask keeps the icon bits, so the choice of buttons does not matter to the comparison.
  EXPECT_EQ(ui_.shown()[0].style & 0x30, ui::vbExclamation);
}

TEST_F(Control, WindowNotBuiltYetSaysSoAndChangesNothing) {
  vud().OldName = QStringLiteral("总仓");
  plugWindow("frmCk", {});  // as a window without an opener
  ui_.answer(ui::vbOK);
  refresh(1);
  ASSERT_EQ(ui_.shownTexts().size(), 1);
  EXPECT_TRUE(ui_.shownTexts()[0].contains("frmCk"));
  // OldName carries a caller's choice, so an action that opens nothing must leave it alone.
  EXPECT_EQ(vud().OldName, "总仓");
  EXPECT_FALSE(vudConnOpen());
}

TEST_F(Control, UnreachableSetIsToldAndLeavesNothingOpen) {
  recordWindows();
  // A path with no account set behind it makes the connection fail before any window is chosen.
  control->setProp("UserPath", accountSet_.path() + ".missing");
  ui_.answer(ui::vbOK);
  refresh(2);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(ui_.shownTexts(), QStringList{"套帐数据库连接失败，请检查套帐文件或数据库服务器后重试。"});
  EXPECT_FALSE(vudConnOpen());
  EXPECT_FALSE(emptyFormLoaded());
}

TEST_F(Control, ConnectionIsClosedWhenAWindowFails) {
  plugWindow("frmCk", [](const WindowRequest&) { throw std::runtime_error("window failed"); });
  // The exception must reach the caller and still pass the step that closes the connection;
  // otherwise the next Refresh would start with one already open.
  EXPECT_THROW(refresh(1), std::runtime_error);
  EXPECT_FALSE(vudConnOpen());
}

TEST_F(Control, HiddenFormControlsLastForOneRefresh) {
  // The first factory yields a plain control. The second is empty and stands for a library that is
  // not installed.
  com::ScopedFactory brief(QStringLiteral("zkBrief_ADO.zkBrief"), [] { return std::make_unique<com::Control>(); });
  com::ScopedFactory inform(QStringLiteral("zk_Inform.zkInform"), {});
  com::Control* first = nullptr;
  bool same = false, missing = false;
  plugWindow("frmSystem", [&](const WindowRequest&) {
    first = vudControl("zkBrief1");
    same = vudControl("zkBrief1") == first;
    missing = vudControl("zkInform1") == nullptr;
  });
  refresh(0);
  // After the refresh the pointer is only compared with null. The hidden form that held the
  // control is unloaded, so it must not be dereferenced here.
  EXPECT_NE(first, nullptr);
  EXPECT_TRUE(same) << "one instance per name on the hidden form";
  EXPECT_TRUE(missing) << "a library that is not installed gives none";
  EXPECT_FALSE(emptyFormLoaded());
}

TEST_F(Control, CompanyPairsInOrderInEitherLanguage) {
  // getCompany is called outside Refresh here, so the test has to open the connection itself and
  // close it at the end.
  ASSERT_TRUE(openVudConn());
  getCompany();
  getCompany();
  // Labels and values alternate. The third value joins province, city and address: 广东, 广州 and
  // 中山路1号.
  const QStringList expected{"<公司单位>", "某公司",   "<公司地址>", "中山路1号", "<公司省市地址>", "广东广州中山路1号",
                             "<公司电话>", "020-1",    "<公司传真>", "020-2",     "<公司邮编>",     "510000",
                             "<公司网址>", "www.x.cn", "<公司电邮>", "a@x.cn",    "<公司税号>",     "T9",
                             "<公司帐号>", "A8"};
  EXPECT_EQ(vud().printVariables, expected) << "a blank FullName gives CompName; two calls leave 20 items";
  vud().Language = 1;
  // The blanks round the name survive: blankness decides between FullName and CompName, but the
  // value is passed on untrimmed.
  vudConn().execute("UPDATE myCompany SET FullName = ' 全称 ', compadd = NULL");
  getCompany();
  ASSERT_EQ(vud().printVariables.size(), 20);
  EXPECT_EQ(vud().printVariables[0], "<公司單位>");
  EXPECT_EQ(vud().printVariables[1], " 全称 ");
  EXPECT_EQ(vud().printVariables[3], "") << "Null gives an empty value";
  vudConn().execute("DELETE FROM myCompany");
  getCompany();
  // With no company row the list is empty, and not ten labels with empty values.
  EXPECT_TRUE(vud().printVariables.isEmpty());
  closeVudConn();
}

}  // namespace
}  // namespace zk_Vud_Ocx::test

namespace zk_Vud_Ocx::test {
namespace {

// The template's rows of the four inventory models: in the inventory range, clear of every
// other row's positions, captioned in both languages, action nodes for the warehouses only.
TEST(Template, FunctionRowsOfTheInventoryModels) {
  testing::AccountSetFixture set;
  db::Recordset rs = set.conn().open(
      "SELECT model_name, SerialNo, addList_, model_name_0, model_name_1 FROM tSysFunc WHERE noUse_ = 0");
  // Each inventory model with the addList_ its row should have. 2 gives the warehouses action
  // nodes; 0 gives none.
  const QMap<QString, int> actions{{"mnuVudSysCp", 0}, {"mnuVudSysCk", 2}, {"mnuVudSysZy", 0}, {"mnuVudYjJbr1", 0}};
  QSet<int> ours, others;
  QStringList found;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString m = rs[0].toString();
    const int serial = int(rs[1].toLong());
    QSet<int>& into = actions.contains(m) ? ours : others;
    // A row holds its own position and those of the action nodes its addList_ gives.
    const long nodes = std::labs(rs[2].toLong());
    // The number of positions a row takes up. With addList_ 2 and a serial of 456, for example, a
    // row holds 456 to 459: its own and three action nodes.
    const int span = nodes == 1 ? 5 : nodes == 2 ? 4 : nodes == 4 ? 2 : 1;
    // A serial of 0 or less holds no position and cannot collide.
    if (serial > 0)
      for (int p = serial; p < serial + span; ++p) {
        // Other libraries' own aliases are theirs to keep.
        EXPECT_FALSE(ours.contains(p) || (&into == &ours && others.contains(p))) << m.toStdString() << " " << p;
        // Added after the check, so a row is compared with earlier rows only. The query sets no
        // order, hence the test looks both ways: any row against ours, and ours against the
        // others.
        into.insert(p);
      }
    if (!actions.contains(m)) continue;
    found << m;
    EXPECT_GE(serial, 451) << m.toStdString();
    // Leaves room for four action nodes after the serial, even in rows that have none now.
    EXPECT_LE(serial + 4, 600) << m.toStdString();
    EXPECT_EQ(rs[2].toLong(), actions.value(m)) << m.toStdString();
    EXPECT_FALSE(rs[3].toString().isEmpty() || rs[4].toString().isEmpty()) << m.toStdString();
  }
  // Sorted because the query sets no order. A list instead of a set also makes a model stored
  // twice fail.
  found.sort();
  QStringList expected = actions.keys();
  expected.sort();
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
