// The personnel file window and the statistics window on both engines: the state list, the
// department tree and list, delete, leave and reinstatement with their questions, rights
// and log texts, the record pages' plug-in point, the department limit in both windows, the
// count table and its print.
#include "RsSetTest.h"

#include "com/Registry.h"
#include "db/Recordset.h"
#include "db/Seed.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Brief/frmSeek.h"
#include "zk_Brief/tables.h"
#include "zk_Brief/zkBrief.h"
#include "zk_Rs_Ocx/frmRs_Person.h"
#include "zk_Rs_Ocx/frmRs_PersonAssign.h"
#include "zk_Rs_Ocx/frmRs_PersonDetail.h"
#include "zk_Rs_Ocx/frmRs_PersonList.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsPerson.h"

#include <QApplication>
#include <QCheckBox>
#include <array>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTreeWidgetItem>
#include <QVariant>

namespace zk_Rs_Ocx::test {
namespace {

using Rows = std::shared_ptr<db::Recordset>;

// Stands in for the print control: what it was given for its last print.
class PrintRecorder : public QObject, public com::Control {
 public:
  // Each property the window sets is kept as "name=value", so a test can look for a single setting
  // with puts.contains. myName is also kept apart as the title. Returning true reports the
  // property as accepted.
  bool setProp(const QString& name, const vb::Variant& value) override {
    puts << name + u'=' + value.toString();
    if (name == QLatin1String("myName")) title = value.toString();
    return true;
  }
  // Reads what the window attached as Qt properties: the field list, the grid and the recordset.
  // The codes are cleared before the recordset is walked, so a print without RecSource leaves an
  // empty list, not the codes of the print before; a print without a grid gives rows -1.
  void Refresh() override {
    fields = property("PFunt").toStringList();
    auto* g = qobject_cast<grid::Grid*>(property("Pgrid").value<QObject*>());
    rows = g ? g->MaxRows() : -1;
    codes.clear();
    if (Rows r = property("RecSource").value<Rows>())
      for (r->MoveFirst(); !r->EOF_(); r->MoveNext()) codes << (*r)[QStringLiteral("fCode")].toString();
  }
  // Static because the library makes the control itself through the factory, so a test holds no
  // pointer to it. The values outlive the control and the test: fields, codes and rows are
  // replaced at each Refresh, but puts grows until SetUp clears it.
  static inline QStringList puts, fields, codes;
  static inline QString title;
  static inline int rows = -1;
};

// One grid column from top to bottom. Grid rows and columns count from 1, and GetText takes the
// column before the row.
QStringList column(const grid::Grid& g, int col) {
  QStringList out;
  for (int r = 1; r <= g.MaxRows(); ++r) out << g.GetText(col, r);
  return out;
}

// One grid row from left to right, with empty cells kept as empty strings, so the result has
// MaxCols entries however few are filled.
QStringList row(const grid::Grid& g, int r) {
  QStringList out;
  for (int c = 1; c <= g.MaxCols(); ++c) out << g.GetText(c, r);
  return out;
}

QStringList items(const QComboBox& c) {
  QStringList out;
  for (int i = 0; i < c.count(); ++i) out << c.itemText(i);
  return out;
}

// Fixture for both windows. It seeds a small account set with four employees, three of them in
// service, and replaces the user and print controls with recorders. Being parameterised, each test
// runs once for each engine, and pg() tells the test which one it is on.
class PersonWindow : public RsSetTest {
 protected:
  void SetUp() override {
    if (!makeSet()) return;
    // Each line is order number, column, caption, FieldSelected and FieldSeek; the order number
    // also serves as FieldID and the caption fills both name fields. fHy can be searched but is
    // not selected for the list, fBmName the other way round, which lets the tests tell the two
    // flags apart.
    for (const char* line : {"0|fCode|员工编号|1|1", "1|fName|姓名|1|1", "2|fSex|性别|1|1", "5|fHy|婚否|0|1", "26|fBmName|现属部门|1|0"}) {
      const QStringList f = QString::fromUtf8(line).split(u'|');
      conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, OrderID, FieldID, FieldName, FieldName_0, FieldName_1, "
                                    "FieldSelected, FieldSeek, FieldDataType, FieldGridWidth, FieldType) "
                                    "VALUES ('tRsBasic', ?, ?, ?, ?, ?, ?, ?, 1, 8, 0)"),
                     {f[0].toInt(), f[0].toInt(), f[1], f[2], f[2], f[3].toInt(), f[4].toInt()});
    }
    // A department's place in the tree follows from its code: 0101 lies under 01 because it begins
    // with 01, while 02 stands beside it.
    for (const char* u : {"01|总部", "0101|一部", "02|分厂"}) {
      const QStringList f = QString::fromUtf8(u).split(u'|');
      conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES (?, ?, 0)"), {f[0], f[1]});
    }
    // Code, name, department, fzt, fSex, fHy. 0001 to 0003 have fzt 1 and are in service; 0004 has
    // 2 and belongs to the leave window. It shares department 0101 with 0001, so a list that
    // forgets the state shows one employee too many.
    for (const char* e : {"0001|张三|0101|1|0|0", "0002|李四|01|1|1|1", "0003|王五|02|1|1|", "0004|赵六|0101|2|0|0"}) {
      const QStringList f = QString::fromUtf8(e).split(u'|');
      // An empty last field is stored as Null and not as an empty text, which gives 0003 no fHy
      // value; the count table later shows this as a column with a blank caption.
      conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt, fSex, fHy) VALUES (?, ?, ?, ?, ?, ?)"),
                     {f[0], f[1], f[2], f[3].toInt(), f[4], f[5].isEmpty() ? db::Param() : db::Param(f[5])});
    }
    // The serial numbers 1 and 10 are the positions in myPower that open the two windows; the
    // rights test sets exactly these characters.
    func("mnuRsManIn", "在职员工档案", 1);
    func("mnuRsManOut", "离职员工档案", 10);
    connect();
    RsRecord& r = asManager(100);
    r.CompName = QStringLiteral("某公司");
    r.appTitle = QStringLiteral("人事管理系统");
    PrintRecorder::puts.clear();
    // Each test plugs the record pages it needs; the library's own come back afterwards.
    for (int p = 0; p < 10; ++p) pages_[size_t(p)] = plugStaffPage(p, {});
  }
  // The openers are put back only after a complete SetUp. When SetUp has returned early, pages_
  // holds empty openers, and plugging those would take the library's own pages away from the tests
  // that follow.
  void TearDown() override {
    if (ready_)
      for (int p = 0; p < 10; ++p) plugStaffPage(p, std::move(pages_[size_t(p)]));
    RsSetTest::TearDown();
  }
  // The openers found at SetUp, index for index with the page numbers. plugStaffPage hands back
  // the opener it replaces, so one call both empties the page and saves what was there.
  std::array<StaffPageOpener, 10> pages_;
  void func(const char* model, const char* caption, int serial) {
    conn().execute(QStringLiteral("INSERT INTO tSysFunc (myID, model_name, model_name_0, model_name_1, noUse_, SerialNo, "
                                  "SecondPass) VALUES (?, ?, ?, ?, 0, ?, 0)"),
                   {QString::fromLatin1(model), QString::fromLatin1(model), QString::fromUtf8(caption), QString::fromUtf8(caption),
                    serial});
  }
  // Numbers the leave states from 01 in the order given. An employee's fzt is one more than this
  // number, as 1 means in service: with 离职 and 退休 the codes are 01 and 02, and the employees get
  // fzt 2 and 3.
  void states(const QStringList& names) {
    int i = 1;
    for (const QString& n : names)
      conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('rsstate', ?, ?)"),
                     {QStringLiteral("%1").arg(i++, 2, 10, QLatin1Char('0')), n});
  }
  // Runs a query and gives one text for each record, its fields joined by "|", so a whole result
  // can be compared with a list: code 0004 with state 2 reads "0004|2", and no records give an
  // empty list.
  QStringList rows(const QString& sql) {
    QStringList out;
    for (db::Recordset r = conn().open(sql); !r.EOF_(); r.MoveNext()) {
      QStringList f;
      for (int i = 0; i < r.fieldCount(); ++i) f << r[i].toString();
      out << f.join(u'|');
    }
    return out;
  }
  // The window's own operation texts, without those of the rights checks.
  QStringList logged() {
    // The recorder is the control the library holds under this name, made by the users_ factory.
    // If there is none, or it is of another type, the cast gives null and the result is an empty
    // list instead of a crash.
    auto* users = dynamic_cast<UsersRecorder*>(rsControl(QStringLiteral("zkUser1")));
    QStringList out;
    for (const QString& t : users ? users->logged : QStringList())
      if (!t.contains(QStringLiteral("员工档案-"))) out << t;
    return out;
  }
  // RsState must be set before ensureLoaded, because loading decides from it which employees are
  // listed, what the state button says and which right is needed.
  std::unique_ptr<frmRs_Person> open(int state) {
    auto f = std::make_unique<frmRs_Person>();
    f->RsState = state;
    f->ensureLoaded();
    return f;
  }
  std::unique_ptr<frmRs_PersonList> openList() {
    auto f = std::make_unique<frmRs_PersonList>();
    f->ensureLoaded();
    return f;
  }
  // The texts of all message boxes since the test began, oldest first. They are not cleared
  // between steps, so later steps compare from a remembered count or with mid().
  QStringList texts() const { return ui_.shownTexts(); }

  // The factories are members so that they are registered before SetUp connects and stay in force
  // until after TearDown; the controls made in between are therefore the recorders.
  com::ScopedFactory users_{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  com::ScopedFactory print_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); }};
  testing::UiDriver ui_;
};

TEST_P(PersonWindow, OpensOnStateListsDepartmentsAndCounts) {
  auto f = open(1);
  EXPECT_EQ(items(*f->cboZT), (QStringList{"在职", "离职"})) << "an empty rsstate gives 离职";
  EXPECT_FALSE(f->optLeft[0]->isHidden());
  EXPECT_EQ(f->optLeft[0]->text(), QStringLiteral("离职"));
  EXPECT_TRUE(f->optLeft[1]->isHidden());
  EXPECT_EQ(f->cmdState->text(), QStringLiteral("离职处理"));
  EXPECT_EQ(f->fields().section(u',', 0, 1), QStringLiteral("fCode,fName"));
  // 0004 is absent because its fzt is 2. The first row becomes the current employee without a
  // click, which the check of curStaffCode below relies on.
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0001", "0002", "0003"}));
  EXPECT_EQ(f->lblTotal->text(), QStringLiteral("合计：3人"));
  EXPECT_EQ(rs().curStaffCode + rs().curStaffName, QStringLiteral("0001张三"));

  // Tree keys are "B" followed by the department code, and the bare "B" is the root with the
  // company name. B01 takes 0002 from 01 itself and 0001 from 0101 below it.
  f->Tree1_NodeClick(QStringLiteral("B01"));
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0001", "0002"})) << "a department lists its sub-departments too";
  EXPECT_EQ(f->lblTotal->text(), QStringLiteral("合计：2人"));
  f->Tree1_NodeClick(QStringLiteral("B0101"));
  EXPECT_EQ(column(*f->Grid1, 1), QStringList{"0001"});
  f->Tree1_NodeClick(QStringLiteral("B0101"));
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("0001")) << "the same department again keeps the employee";
  f->Tree1_NodeClick(QStringLiteral("B"));
  EXPECT_EQ(f->Grid1->MaxRows(), 3);

  // The box adds head counts to the node texts. Like the list, a node counts its sub-departments:
  // 总部 shows 2, one employee of its own and one in 0101, and the root shows all 3 in service.
  f->chkTotalMan->click();
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B")), QStringLiteral("某公司\t(共3人)"));
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B01")), QStringLiteral("总部\t(共2人)"));
  // The picture has a fixed name in the temporary directory, so one engine writes it and the other
  // run does not overwrite it.
  if (!pg()) {
    f->show();
    EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_frmRs_Person.png"))));
  }

  // The leave window and a state below 1.
  for (const auto& [state, listed, button] : std::vector<std::tuple<int, QStringList, QString>>{
           {2, {"0004"}, "恢复原职"}, {0, {"0001", "0002", "0003"}, "离职处理"}}) {
    // State 2 lists the leaver alone and offers 恢复原职. State 0 is raised to 1 while loading, so it
    // must look exactly like the in-service window, in its list and its button as well as in
    // RsState.
    auto g = open(state);
    EXPECT_EQ(column(*g->Grid1, 1), listed) << state;
    EXPECT_EQ(g->cmdState->text(), button);
    EXPECT_EQ(g->RsState, std::max(state, 1));
  }
  EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();
}

// The list opens as wide as its columns on a screen of the usual size; columns wider than
// the screen get the whole width of it, and no more.
TEST_P(PersonWindow, OpensWideEnoughForItsColumns) {
  // The expected sizes depend on the screen, so without a suitable one the test is skipped and
  // does not fail.
  QScreen* screen = testing::normalScreen();
  if (!screen) GTEST_SKIP() << "no 1920x1080 screen on this platform";
  const QRect room = screen->availableGeometry();
  for (int width : {30, 200}) {
    conn().execute("UPDATE RptListDetail SET FieldGridWidth = ? WHERE fTable = 'tRsBasic'", {width});
    frmRs_Person f;
    f.RsState = 1;
    // The screen is set before loading because the window works out its width while it loads; set
    // later, the width would have been measured against another screen.
    f.setScreen(screen);
    f.ensureLoaded();
    ASSERT_EQ(f.Grid1->MaxRows(), 3);
    const int beyond = testing::columnsBeyondView(f, *f.Grid1->view());
    // The frame geometry includes title bar and borders, so the whole window must lie in the
    // usable area, not just its contents. With width 30 no column may lie outside the view; with
    // 200 the columns cannot fit and the frame must be as wide as the area.
    EXPECT_TRUE(room.contains(f.frameGeometry())) << width;
    if (width == 30) EXPECT_EQ(beyond, 0);
    else EXPECT_EQ(f.frameGeometry().width(), room.width());
  }
}

// The personnel file opens maximised, as its menu opens it, whatever its columns ask for.
TEST_P(PersonWindow, OpensMaximised) {
  bool maximised = false;
  // The handler is registered first because openPersonWindow returns only when the modal window is
  // closed. The state is read while the window is open, and maximised starts as false, so a window
  // that does not open at all fails the test too.
  ui_.onModal<frmRs_Person>([&](frmRs_Person& f) {
    maximised = f.isMaximized();
    if (!pg()) testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_sizes_frmRs_Person.png")));
  });
  openPersonWindow(WindowRequest{QStringLiteral("mnursmanin"), QStringLiteral("frmRs_Person"), QStringLiteral("人事档案"),
                                 {{QStringLiteral("RsState"), 1}}});
  EXPECT_TRUE(maximised);
}

TEST_P(PersonWindow, OnlyTheOwnerSwitchesTheInServiceWindowAndRightsGateEveryCommand) {
  states({QStringLiteral("离职"), QStringLiteral("退休")});
  rs().UserName = QStringLiteral("张三");
  // Entering both windows, nothing else.
  rs().myPower = QStringLiteral("1000000001") + QString(90, u'0');
  auto f = open(1);
  EXPECT_FALSE(f->cboZT->isEnabled());
  EXPECT_EQ(f->Grid1->MaxRows(), 3);
  // Answers are queued before the command, since a message box blocks until it is answered. Each
  // refused command shows two boxes, one from the rights check and one from the window, so it
  // needs two answers; three commands give the six texts below.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->ComAdd_Click();
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->ComDel_Click();
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->cmdState_Click();
  EXPECT_EQ(texts(), (QStringList{"您无权进入!", "对不起!你无权进入...", "您无权进入!", "对不起!你无权进入...", "您无权进入!",
                                  "对不起!你无权操作..."}));
  // isVisibleTo asks whether the panel would be seen if the window were shown. The window is not
  // shown here, so isVisible would be false in either case and prove nothing.
  EXPECT_FALSE(f->pictLZ->isVisibleTo(f.get()));
  EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM tRsBasic WHERE fzt = 1")), QStringList{"3"});

  // Without the right to the leave states the window opens empty and closes cleanly.
  rs().myPower = QStringLiteral("1") + QString(99, u'0');
  ui_.answer(ui::vbOK);
  auto g = open(2);
  EXPECT_EQ(g->Grid1->MaxRows(), 0);
  EXPECT_EQ(g->Tree1->keys(), QStringList{});
  EXPECT_EQ(g->cboZT->currentIndex(), -1);
  EXPECT_TRUE(g->unload());
}

TEST_P(PersonWindow, DeleteAsksLogsAndLeavesNoRecordPageRows) {
  // Gives 0001 a row in two record tables besides tRsBasic, so the check at the end can show that
  // deleting an employee takes these rows along.
  conn().execute(QStringLiteral("INSERT INTO tRsFamily (fCode, fOrderID, fName) VALUES ('0001', 1, '父')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic_P (fCode, fpName) VALUES ('0001', '王芳')"));
  auto f = open(1);
  // First the refusal: the question is asked but nothing is removed. The question therefore
  // appears twice in the texts, while the log holds one deletion.
  ui_.answer(ui::vbNo);
  f->ComDel_Click();
  EXPECT_EQ(f->Grid1->MaxRows(), 3);
  ui_.answer(ui::vbYes);
  f->ComDel_Click();
  EXPECT_EQ(texts(), (QStringList{"请确认是否删除: 张三 (No: 0001) ？", "请确认是否删除: 张三 (No: 0001) ？"}));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("人事管理"));
  EXPECT_EQ(logged(), QStringList{"删除员工记录 [0001-张三]"});
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0002", "0003"}));
  EXPECT_EQ(f->lblTotal->text(), QStringLiteral("合计：2人"));
  EXPECT_EQ(rows(QStringLiteral("SELECT fCode FROM tRsBasic_P UNION ALL SELECT fCode FROM tRsFamily")), QStringList{});
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("0002")) << "the selected row supplies the next employee";
}

TEST_P(PersonWindow, LeaveAsksAboutItemsOutThenSetsTheChosenState) {
  states({QStringLiteral("离职"), QStringLiteral("退休")});
  // A tool on loan to 0001 is what brings up the second question. 0002 has none, so its leave
  // further down asks only once.
  conn().execute(QStringLiteral("INSERT INTO trsLoanTools (fcode, fName, goodsname) VALUES ('0001', '张三', '扳手')"));
  auto f = open(1);
  EXPECT_EQ(items(*f->cboZT), (QStringList{"在职", "离职", "退休"}));
  f->cmdState_Click();
  ASSERT_TRUE(f->pictLZ->isVisibleTo(f.get()));
  EXPECT_EQ(f->optLeft[1]->text(), QStringLiteral("退休"));
  // The second option is 退休, the state with code 02, so the saved fzt is 3. The first option would
  // give 2.
  f->optLeft[1]->setChecked(true);

  // Yes to the leave but No to the items still out. Either question can stop the save, and fzt
  // must still be 1.
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbNo);
  f->cmdLZOK_Click();
  EXPECT_EQ(rows(QStringLiteral("SELECT fzt FROM tRsBasic WHERE fCode = '0001'")), QStringList{"1"}) << "No stops";

  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbYes);
  f->cmdLZOK_Click();
  // mid(2) passes over the two questions of the attempt that was stopped.
  EXPECT_EQ(texts().mid(2), (QStringList{"张三：该员工进行离职处理，确定?", "该员工有工具物品没有归还,请查询...继续吗?"}));
  EXPECT_EQ(rows(QStringLiteral("SELECT fzt FROM tRsBasic WHERE fCode = '0001'")), QStringList{"3"});
  // The log text carries the name of the state chosen, not a general word for leaving, and the
  // stopped attempt wrote none.
  EXPECT_EQ(logged(), QStringList{"退休 [0001-张三]"});
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0002", "0003"}));
  EXPECT_FALSE(f->pictLZ->isVisibleTo(f.get()));

  // Someone else gave 0002 leave meanwhile: the save fails and the row stays.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fzt = 2 WHERE fCode = '0002'"));
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("0002"));
  f->cmdState_Click();
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f->cmdLZOK_Click();
  EXPECT_EQ(texts().back(), QStringLiteral("存盘错误!"));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("人事档案"));
  EXPECT_EQ(f->Grid1->MaxRows(), 2);
  // Still the one entry for 0001: a failed save leaves no log text.
  EXPECT_EQ(logged().size(), 1);
}

TEST_P(PersonWindow, ReinstatementKeepsTheRowAndClearsTheEmployee) {
  auto f = open(2);
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("0004"));
  // RAISE(ABORT) in a trigger is SQLite syntax, so this part runs on that engine alone. The first
  // answer confirms the question, the second closes the error; the current employee is kept so the
  // clerk can try again.
  if (!pg()) {
    // A refused update says so and changes nothing.
    conn().execute(QStringLiteral("CREATE TRIGGER no_update BEFORE UPDATE ON tRsBasic BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f->cmdState_Click();
    EXPECT_EQ(texts(), (QStringList{"赵六:复职,请确认?", "存盘错误!"}));
    EXPECT_EQ(rs().curStaffCode, QStringLiteral("0004"));
    conn().execute(QStringLiteral("DROP TRIGGER no_update"));
  }
  // The part above shows two boxes on one engine and none on the other. Remembering the count lets
  // the comparison below hold for both.
  const qsizetype skip = texts().size();
  ui_.answer(ui::vbCancel);
  f->cmdState_Click();
  EXPECT_EQ(rows(QStringLiteral("SELECT fzt FROM tRsBasic WHERE fCode = '0004'")), QStringList{"2"});
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->cmdState_Click();
  EXPECT_EQ(texts().mid(skip), (QStringList{"赵六:复职,请确认?", "赵六:复职,请确认?", "赵六已复职！"}));
  EXPECT_EQ(rows(QStringLiteral("SELECT fzt FROM tRsBasic WHERE fCode = '0004'")), QStringList{"1"});
  // The row stays in the list although the employee is in service again. The current employee is
  // cleared instead, so pressing the button once more asks for a choice and does not reinstate the
  // same person twice.
  EXPECT_EQ(f->Grid1->MaxRows(), 1);
  EXPECT_EQ(rs().curStaffCode, QString());
  ui_.answer(ui::vbOK);
  f->cmdState_Click();
  EXPECT_EQ(texts().back(), QStringLiteral("先选择要复职的员工。"));
}

TEST_P(PersonWindow, RecordPagesGoThroughThePlugInPoint) {
  auto f = open(1);
  f->Tree1_NodeClick(QStringLiteral("B0101"));
  const QStringList before = rows(QStringLiteral("SELECT fCode, fzt FROM tRsBasic ORDER BY fCode"));
  // SetUp has emptied all ten pages, so opening page 0 gives one message naming the page, and the
  // employees stay as they were.
  ui_.answer(ui::vbOK);
  f->cmdOpen_Click();
  EXPECT_EQ(texts(), QStringList{"「基本资料」尚未建成, 暂不能打开."});
  EXPECT_EQ(rows(QStringLiteral("SELECT fCode, fzt FROM tRsBasic ORDER BY fCode")), before);

  // Each entry is the edit state, code and name that a page finds when it opens. Changing gives
  // state 2 and a double-click on the picture gives 0, both with the chosen employee; adding gives
  // 1 with an empty code and the name of the chosen department, here 一部.
  QStringList seen;
  plugStaffPage(1, [&] {
    seen << QStringLiteral("%1:%2:%3").arg(rs().editState).arg(rs().curStaffCode, rs().curStaffName);
    return QString();
  });
  plugStaffPage(0, [&] {
    seen << QStringLiteral("basic %1:%2:%3").arg(rs().editState).arg(rs().curStaffCode, rs().curStaffName);
    // The page stands in for a clerk adding an employee: it writes the row itself and leaves the
    // new code in curStaffCode. The window must then reload and highlight that code, which is row
    // 2 after 0001.
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES ('0009', '新人', '0101', 1)"));
    rs().curStaffCode = QStringLiteral("0009");
    return QString();
  });
  f->OptSelect[1]->setChecked(true);
  f->cmdChg_Click();
  f->Image1_DblClick(1);
  f->OptSelect[0]->setChecked(true);
  f->ComAdd_Click();
  EXPECT_EQ(seen, (QStringList{"2:0001:张三", "0:0001:张三", "basic 1::一部"}));
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0001", "0009"})) << "the list reloads after the basic page";
  EXPECT_EQ(f->Grid1->ActiveRow(), 2);

  // The other-data search answers its condition over b with the typed text bound.
  conn().execute(QStringLiteral("INSERT INTO tRsDetail (fCode, fRsDetail1) VALUES ('0009', '围棋')"));
  ui_.onModal<frmRs_PersonDetailSeek>([](frmRs_PersonDetailSeek& s) {
    s.Check1[0]->setChecked(true);
    s.Text1[0]->setText(QStringLiteral("围棋"));
    s.cmdOK_Click();
  });
  f->mnuRsSeek2_Click();
  EXPECT_EQ(column(*f->Grid1, 1), QStringList{"0009"});
  EXPECT_EQ(f->detailSeek().isEmpty(), false);

  // The department window leaves its own choice in the current-employee variables.
  const WindowOpener previous = plugWindow(QStringLiteral("frmRs_Dept"), [](const WindowRequest&) {
    rs().curStaffCode = QStringLiteral("0101");
    rs().curStaffName = QStringLiteral("一部");
  });
  f->cmdDept_Click();
  plugWindow(QStringLiteral("frmRs_Dept"), previous);
  // The opener left 0101 and 一部 in the variables. The window must set them again from its
  // highlighted row, or the next command would work with a department code as the employee.
  EXPECT_EQ(rs().curStaffCode + rs().curStaffName, QStringLiteral("0009新人"));
}

// The employee the clerk works on is the row highlighted: clicking the chosen department (or
// the root) again keeps it, and a click or double-click on a row makes that row current.
TEST_P(PersonWindow, TheHighlightedRowIsTheCurrentEmployee) {
  auto f = open(1);
  f->show();
  // Real mouse clicks need a window that is on screen and laid out; before that the rectangles of
  // nodes and cells are not dependable.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  const auto clickNode = [&](const char* key) {
    QTreeWidgetItem* n = f->Tree1->node(QLatin1String(key));
    // The assertion ends only this lambda, not the test. That is enough here: the test is marked
    // as failed and no null node is clicked.
    ASSERT_TRUE(n) << key;
    QTest::mouseClick(f->Tree1->viewport(), Qt::LeftButton, {}, f->Tree1->visualItemRect(n).center());
  };
  // Rows are given as the grid counts them, from 1, while the model counts from 0, so row 2 is
  // model row 1.
  const auto cell = [&](int row) {
    QTableView* v = f->Grid1->view();
    return v->visualRect(v->model()->index(row - 1, 0)).center();
  };
  QStringList opened;
  plugStaffPage(0, [&] {
    opened << QStringLiteral("%1:%2").arg(rs().editState).arg(rs().curStaffCode);
    return QString();
  });

  clickNode("B");
  clickNode("B");
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("0001")) << "the root clicked again";
  QTest::mouseClick(f->Grid1->view()->viewport(), Qt::LeftButton, {}, cell(2));
  EXPECT_EQ(rs().curStaffCode + rs().curStaffName, QStringLiteral("0002李四"));

  // A department of one employee, its node clicked twice.
  clickNode("B02");
  clickNode("B02");
  ASSERT_EQ(column(*f->Grid1, 1), QStringList{"0003"});
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("0003"));
  // The change button opens page 0 with state 2 and the double-click opens it with state 0. The
  // single click between them must open nothing, so exactly two entries are expected.
  f->cmdChg->click();
  QTest::mouseClick(f->Grid1->view()->viewport(), Qt::LeftButton, {}, cell(1));
  QTest::mouseDClick(f->Grid1->view()->viewport(), Qt::LeftButton, {}, cell(1));
  EXPECT_EQ(opened, (QStringList{"2:0003", "0:0003"}));

  // With the current employee gone, a click on the one row takes it again.
  rs().curStaffCode.clear();
  QTest::mouseClick(f->Grid1->view()->viewport(), Qt::LeftButton, {}, cell(1));
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("0003"));
  EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();
}

// One ticked row of the condition search: the column, the operator and the typed value.
struct SeekTick {
  const char* column;
  const char* op;
  const char* value;
};

// Answers the next condition search with the rows ticked, as a user does.
void tickSearch(testing::UiDriver& ui, const std::vector<SeekTick>& ticks) {
  // The ticks are captured by value because the handler runs later, inside the modal search
  // window, when this function has already returned.
  ui.onModal<zk_Brief::frmSeek>([ticks](zk_Brief::frmSeek& s) {
    for (const SeekTick& t : ticks) {
      // Search rows count from 1, and the controls are indexed by the same number. A column that
      // the dictionary does not offer matches no row and is passed over, so the search then runs
      // without that condition.
      for (int i = 1; i <= s.rowCount(); ++i) {
        if (s.rowColumn(i).compare(QLatin1String(t.column), Qt::CaseInsensitive) != 0) continue;
        s.Check1[size_t(i)]->setChecked(true);
        // setChecked does not emit clicked, so the handler a user's click would reach is called by
        // hand.
        s.Check1_Click(i);
        s.Combo1[size_t(i)]->setCurrentText(QString::fromUtf8(t.op));
        s.Text1[size_t(i)]->setText(QString::fromUtf8(t.value));
      }
    }
    s.cmdOk_Click();
  });
}

void searchStaff(testing::UiDriver& ui, frmRs_Person& f, const std::vector<SeekTick>& ticks) {
  // The handler has to be in place before the menu command, which does not return until the search
  // window is closed.
  tickSearch(ui, ticks);
  f.mnuRsSeek1_Click();
}

// Every condition the search builds lists the employees it names, also with a department
// chosen and in the print of the other data, which joins tRsDetail; a search that cannot be
// read keeps the list and the search in force, and tells the user without the statement.
TEST_P(PersonWindow, ConditionSearchListsTheEmployeesEachConditionNames) {
  const com::ScopedFactory brief{QStringLiteral("zkBrief_ADO.zkBrief"), [] { return std::make_unique<zk_Brief::zkBrief>(); }};
  // The search window opens the account set from the login context.
  RsRecord& login = rs();
  login.SQLData = pg() ? 1 : 0;
  // The same fields serve both engines: UserPath is the server on one and the path of the database
  // file on the other. They must name the fixture's own database, or the search window would read
  // another dictionary than the one seeded here.
  login.UserPath = pg() ? pg_->server() : dir_.filePath(QStringLiteral("test.db"));
  login.Password = pg() ? pg_->password() : QStringLiteral("pw");
  login.UserID = pg() ? pg_->user() : QString();
  login.Default = pg() ? pg_->database() : QString();
  // Two text columns as dates, the state as an integer, a date column.
  for (const char* line : {"30|fBirthDay|出生日期|0", "31|fSpday|受聘时间|0", "32|fzt|员工状态|3", "33|fKqArrangeDate|排班日期|0"}) {
    const QStringList f = QString::fromUtf8(line).split(u'|');
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, OrderID, FieldID, FieldName, FieldName_0, FieldName_1, "
                                  "FieldSelected, FieldSeek, FieldDataType, FieldGridWidth, FieldType) "
                                  "VALUES ('tRsBasic', ?, ?, ?, ?, ?, 0, 1, ?, 8, 0)"),
                   {f[0].toInt(), f[0].toInt(), f[1], f[2], f[2], f[3].toInt()});
  }
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fBirthDay = '1979-05-20' WHERE fCode = '0001'"));
  // 0004 gets the same birthday as 0005 but has left. A date condition that loses the state of the
  // window would list it as well.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fBirthDay = '1990-05-12' WHERE fCode = '0004'"));
  // Ab_c and abXc differ in letter case and in the character under "_", so one pattern, ab_c,
  // shows that like ignores case and that "_" stands for any one character. An empty last part is
  // stored as Null.
  for (const char* e : {"0005|赵一|0101|1990-05-12|2015-06-01|2026-03-15", "0006|Ab_c|02|1985-11-30|2008-09-01|",
                        "0007|abXc|01|1988-03-01|2012-01-01|"}) {
    const QStringList f = QString::fromUtf8(e).split(u'|');
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt, fBirthDay, fSpday, fKqArrangeDate) "
                                  "VALUES (?, ?, ?, 1, ?, ?, ?)"),
                   {f[0], f[1], f[2], f[3], f[4], f[5].isEmpty() ? db::Param() : db::Param(f[5])});
  }
  // tRsDetail has a column fCode too. Where the two tables are joined, a condition on fCode
  // without its table would be ambiguous and the statement would fail.
  conn().execute(QStringLiteral("INSERT INTO tRsDetail (fCode, fRsDetail1) VALUES ('0002', '围棋')"));
  const QStringList all{"0001", "0002", "0003", "0005", "0006", "0007"};
  struct Case {
    const char* what;
    std::vector<SeekTick> ticks;
    QStringList codes;
  };
  // By code point the first characters run A, B, a, 张, 李, 王, 赵. So > 王五 leaves 赵一 alone, and < B
  // takes Ab_c but not abXc. In the date cases > 1985-11-30 leaves out 0006, born on that day, and
  // month 5 finds 1979-05-20 and 1990-05-12 alike.
  const std::vector<Case> cases{
      {"like with a trailing %", {{"fName", "like", "赵%"}}, {"0005"}},
      {"like wraps a plain value", {{"fName", "like", "赵"}}, {"0005"}},
      {"like: _ is one character, letter case ignored", {{"fName", "like", "ab_c"}}, {"0006", "0007"}},
      {"like: _ before a character", {{"fName", "like", "_四"}}, {"0002"}},
      {"text =", {{"fName", "=", "张三"}}, {"0001"}},
      {"text <>", {{"fName", "<>", "张三"}}, {"0002", "0003", "0005", "0006", "0007"}},
      {"text > in code-point order", {{"fName", ">", "王五"}}, {"0005"}},
      {"text < keeps letter case", {{"fName", "<", "B"}}, {"0006"}},
      {"code like, a column tRsDetail has too", {{"fCode", "like", "0002"}}, {"0002"}},
      {"date >", {{"fBirthDay", ">", "1985-11-30"}}, {"0005", "0007"}},
      {"date = typed with slashes", {{"fBirthDay", "=", "1990/5/12"}}, {"0005"}},
      {"date <", {{"fBirthDay", "<", "1980-1-1"}}, {"0001"}},
      {"date <> leaves out empty dates", {{"fBirthDay", "<>", "1990-05-12"}}, {"0001", "0006", "0007"}},
      {"month", {{"fBirthDay", "月份=", "5"}}, {"0001", "0005"}},
      {"month of November", {{"fBirthDay", "月份=", "11"}}, {"0006"}},
      {"two dates together", {{"fBirthDay", ">", "1980-1-1"}, {"fSpday", "<", "2010-1-1"}}, {"0006"}},
      {"date column >", {{"fKqArrangeDate", ">", "2026-1-1"}}, {"0005"}},
      {"date column month", {{"fKqArrangeDate", "月份=", "3"}}, {"0005"}},
      {"integer =", {{"fzt", "=", "1"}}, all},
      {"integer >", {{"fzt", ">", "1"}}, {}},
      {"integer <>", {{"fzt", "<>", "2"}}, all},
      {"like and month together", {{"fName", "like", "赵"}, {"fBirthDay", "月份=", "5"}}, {"0005"}},
      {"no row ticked", {}, all},
  };
  auto f = open(1);
  for (const Case& c : cases) {
    // One window runs all the cases, so each search must replace the one before and not add to it.
    // The last case ticks nothing and must bring back all six employees.
    searchStaff(ui_, *f, c.ticks);
    EXPECT_EQ(column(*f->Grid1, 1).join(u','), c.codes.join(u',')) << c.what << ": " << f->seek().toStdString();
    EXPECT_EQ(f->lblTotal->text(), QStringLiteral("合计：%1人").arg(c.codes.size())) << c.what;
  }
  EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();

  // The search holds under a department and in the print that joins tRsDetail.
  searchStaff(ui_, *f, {{"fBirthDay", ">", "1980-1-1"}});
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0005", "0006", "0007"}));
  f->Tree1_NodeClick(QStringLiteral("B01"));
  // 0006 meets the date condition but belongs to 02, so it drops out when 总部 is chosen.
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0005", "0007"}));
  searchStaff(ui_, *f, {{"fCode", "like", "000"}, {"fName", "<>", "赵一"}});
  // The new search runs with 总部 still chosen: 0005 is excluded by name, 0003 and 0006 by
  // department, which leaves three.
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0001", "0002", "0007"}));
  f->mnuPntOther_Click();
  // Of these three only 0002 has a row in tRsDetail. The others must be printed as well, so the
  // join may not drop employees without other data.
  EXPECT_EQ(PrintRecorder::codes, (QStringList{"0001", "0002", "0007"}));

  // A column the table does not have: the list, its count and the search stay.
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, OrderID, FieldID, FieldName, FieldName_0, FieldName_1, "
                                "FieldSelected, FieldSeek, FieldDataType, FieldGridWidth, FieldType) "
                                "VALUES ('tRsBasic', 40, 40, 'fGone', '旧栏', '旧栏', 0, 1, 1, 8, 0)"));
  const QString before = f->seek();
  ui_.answer(ui::vbOK);
  ::testing::internal::CaptureStderr();
  searchStaff(ui_, *f, {{"fGone", "like", "x"}});
  // Lowered because the case of keywords and column names in the log is of no interest; the checks
  // below look for "select" and "fgone".
  const QString log = QString::fromStdString(::testing::internal::GetCapturedStderr()).toLower();
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0001", "0002", "0007"}));
  EXPECT_EQ(f->lblTotal->text(), QStringLiteral("合计：3人"));
  EXPECT_EQ(f->seek(), before);
  EXPECT_EQ(texts(), QStringList{"按此条件查找失败, 员工列表未改变。"});
  EXPECT_EQ(ui_.shown().back().title, f->windowTitle());
  EXPECT_TRUE(log.contains(QStringLiteral("select")) && log.contains(QStringLiteral("fgone")))
      << "the statement and the engine's error go to the log: " << log.toStdString();
  f->Tree1_NodeClick(QStringLiteral("B"));
  // 0003 and 0006 return with the root, while 0005 is still kept out by its name. The condition
  // applied is therefore the one from before the failed search.
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0001", "0002", "0003", "0006", "0007"})) << "the search in force still lists";

  // The statistics window's search alike.
  auto st = openList();
  // The message from the failed search above is already in the texts, so the count is kept and the
  // comparison starts after it.
  const qsizetype shown = texts().size();
  tickSearch(ui_, {{"fName", "like", "赵"}});
  st->cmdSeek_Click();
  // 0005 is the one 赵 in service; 赵六 has left and is not counted here either.
  EXPECT_EQ(column(*st->Grid1, 1), QStringList{"0005"});
  tickSearch(ui_, {{"fGone", "like", "x"}});
  ui_.answer(ui::vbOK);
  st->cmdSeek_Click();
  EXPECT_EQ(column(*st->Grid1, 1), QStringList{"0005"});
  EXPECT_EQ(st->txtQty->text(), QStringLiteral("1人"));
  EXPECT_EQ(texts().mid(shown), QStringList{"按此条件查找失败, 员工列表未改变。"});
}

// The dictionary as it ships: every date column of the basic data is searched as a date,
// by ">", "<", "<>", "=" and by month, whether the date is kept alone or with its time; an
// empty, Null or free text is no date and no date condition lists it.
TEST_P(PersonWindow, ShippedDateColumnsSearchByMonthAndRangeHoweverTheDateIsKept) {
  const com::ScopedFactory brief{QStringLiteral("zkBrief_ADO.zkBrief"), [] { return std::make_unique<zk_Brief::zkBrief>(); }};
  RsRecord& login = rs();
  login.SQLData = pg() ? 1 : 0;
  login.UserPath = pg() ? pg_->server() : dir_.filePath(QStringLiteral("test.db"));
  login.Password = pg() ? pg_->password() : QStringLiteral("pw");
  login.UserID = pg() ? pg_->user() : QString();
  login.Default = pg() ? pg_->database() : QString();
  // The fixture's five columns are removed first, so the shipped dictionary is tested by itself
  // and no column appears twice.
  conn().execute(QStringLiteral("DELETE FROM RptListDetail WHERE fTable = 'tRsBasic'"));
  db::loadSeedFile(conn(), QStringLiteral("RptListDetail"), testing::seedFile(QStringLiteral("RptListDetail.zk_Rs_Ocx")));
  // With the next line this gives each kind of value that is no date: 0001 has an empty birthday,
  // 0002 has Null, and 0003 has free text in worktime.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fBirthDay = '' WHERE fCode = '0001'"));
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fBirthDay = '2000-12-01', worktime = '不详' WHERE fCode = '0003'"));
  // Three ways of keeping a date in worktime: the date alone, with a time of day, and with
  // midnight. The code is used as the name too.
  for (const char* e : {"0005|1990-05-12|2012-07-01", "0006|1985-05-03|2008-09-01 08:30:00",
                        "0007|1979-11-20|2011-07-15 00:00:00"}) {
    const QStringList f = QString::fromUtf8(e).split(u'|');
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt, fBirthDay, worktime) "
                                  "VALUES (?, ?, '01', 1, ?, ?)"),
                   {f[0], f[0], f[1], f[2]});
  }
  auto f = open(1);

  // Each date column offers the date operators, ">" chosen.
  QStringList dates;
  // The first search is used only to look at the rows and is then cancelled. Rows whose tag is
  // "0", the date type, are collected in the order shown.
  ui_.onModal<zk_Brief::frmSeek>([&](zk_Brief::frmSeek& s) {
    for (int i = 1; i <= s.rowCount(); ++i) {
      if (s.rowTag(i) != u"0") continue;
      dates << s.rowColumn(i);
      EXPECT_EQ(items(*s.Combo1[size_t(i)]), (QStringList{">", "<", "<>", "=", "月份="})) << s.rowColumn(i).toStdString();
      EXPECT_EQ(s.Combo1[size_t(i)]->currentText(), QStringLiteral(">"));
    }
    s.cmdCancel_Click();
  });
  f->mnuRsSeek1_Click();
  // The comparison includes the order, so the shipped dictionary and basicDateColumns must name
  // the same columns in the same sequence; a date column added to one has to be added to the
  // other.
  EXPECT_EQ(dates, basicDateColumns());

  struct Case {
    const char* what;
    std::vector<SeekTick> ticks;
    QStringList codes;
  };
  // Comparing the stored texts as they stand would go wrong here: "2008-09-01 08:30:00" is not
  // equal to "2008-09-01", "2011-07-15 00:00:00" sorts after "2011-07-15", and an empty text sorts
  // before every date. The day alone must decide, and values that are no dates must drop out, also
  // for <>.
  const std::vector<Case> cases{
      {"month of May", {{"fBirthDay", "月份=", "5"}}, {"0005", "0006"}},
      {"month of December", {{"fBirthDay", "月份=", "12"}}, {"0003"}},
      {"= a date typed short", {{"fBirthDay", "=", "1985-5-3"}}, {"0006"}},
      {"> leaves out its own day", {{"fBirthDay", ">", "1985-05-03"}}, {"0003", "0005"}},
      {"< leaves out empty dates", {{"fBirthDay", "<", "1980-01-01"}}, {"0007"}},
      {"<> leaves out empty dates", {{"fBirthDay", "<>", "1990-05-12"}}, {"0003", "0006", "0007"}},
      {"= a date kept with its time", {{"worktime", "=", "2008-09-01"}}, {"0006"}},
      {"= a date kept with midnight", {{"worktime", "=", "2011-7-15"}}, {"0007"}},
      {"> leaves out its own day and free text", {{"worktime", ">", "2011-07-15"}}, {"0005"}},
      {"a range over two date columns", {{"fBirthDay", ">", "1980-01-01"}, {"worktime", "<", "2010-01-01"}}, {"0006"}},
      {"month of July, with or without a time", {{"worktime", "月份=", "7"}}, {"0005", "0007"}},
  };
  for (const Case& c : cases) {
    searchStaff(ui_, *f, c.ticks);
    EXPECT_EQ(column(*f->Grid1, 1).join(u','), c.codes.join(u',')) << c.what << ": " << f->seek().toStdString();
  }
  EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();
}

// A month that is none, typed by keys into the month condition, is refused with a word
// when the box is left and again at OK; the window stays open and the list as it was. A
// month in range then lists that month's birthdays only.
TEST_P(PersonWindow, AMonthOutsideOneToTwelveIsRefused) {
  const com::ScopedFactory brief{QStringLiteral("zkBrief_ADO.zkBrief"), [] { return std::make_unique<zk_Brief::zkBrief>(); }};
  RsRecord& login = rs();
  login.SQLData = pg() ? 1 : 0;
  login.UserPath = pg() ? pg_->server() : dir_.filePath(QStringLiteral("test.db"));
  login.Password = pg() ? pg_->password() : QStringLiteral("pw");
  login.UserID = pg() ? pg_->user() : QString();
  login.Default = pg() ? pg_->database() : QString();
  conn().execute(QStringLiteral("DELETE FROM RptListDetail WHERE fTable = 'tRsBasic'"));
  db::loadSeedFile(conn(), QStringLiteral("RptListDetail"), testing::seedFile(QStringLiteral("RptListDetail.zk_Rs_Ocx")));
  // The two birthdays are in January and December. Month 1 must find the first alone; a condition
  // that merely looked for a month beginning with 1 would take 12 as well.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fBirthDay = '1990-01-12' WHERE fCode = '0001'"));
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fBirthDay = '1985-12-03' WHERE fCode = '0002'"));
  auto f = open(1);
  const QStringList all = column(*f->Grid1, 1);
  const QString refused = QStringLiteral("请输入月份(1-12)");
  QStringList left;
  int row = 0;
  ui_.onModal<zk_Brief::frmSeek>([&](zk_Brief::frmSeek& s) {
    // Key events and focusWidget depend on the active window, so the search window is made active
    // before anything is typed.
    QApplication::setActiveWindow(&s);
    // The row found is kept outside the handler, because the message checked at the end names it.
    // The search stops at the first match, and 0 means the column was not offered.
    for (int i = 1; i <= s.rowCount() && !row; ++i)
      if (s.rowColumn(i).compare(QLatin1String("fBirthDay"), Qt::CaseInsensitive) == 0) row = i;
    ASSERT_GT(row, 0);
    s.Check1[size_t(row)]->click();
    s.Combo1[size_t(row)]->setCurrentText(QStringLiteral("月份="));
    QLineEdit* box = s.Text1[size_t(row)];
    // One value above the range, one below it and one that is no number.
    for (const char* month : {"13", "0", "x"}) {
      box->setFocus();
      // Ctrl+A selects what the last round left in the box, so the new keys replace it; otherwise
      // the second round would hold "130".
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(box, QLatin1String(month));
      // The answer is queued before Return, because leaving the box is what brings up the refusal.
      // Afterwards the focus must be back in the box with its text unchanged.
      ui_.answer(ui::vbOK);
      QTest::keyClick(box, Qt::Key_Return);  // on to the next control
      left << box->text();
      EXPECT_EQ(QApplication::focusWidget(), box) << month;
    }
    // OK shows two boxes: the month message again, then the one naming the faulty row. With the
    // three rounds above this makes the five texts expected below.
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    s.cmdOk->click();
    EXPECT_TRUE(s.isVisible());
    // No condition has been handed over yet, so a refused OK cannot lead to a search.
    EXPECT_EQ(s.m_SQL, QString());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("1"));
    s.cmdOk->click();
  });
  f->mnuRsSeek1_Click();
  EXPECT_EQ(left, (QStringList{"13", "0", "x"})) << "what was typed stays, to be mended";
  EXPECT_EQ(texts(), (QStringList{refused, refused, refused, refused, QStringLiteral("第%1条件项错误!").arg(row)}));
  EXPECT_EQ(column(*f->Grid1, 1), QStringList{"0001"});
  EXPECT_NE(all, column(*f->Grid1, 1));
}

// An older set, whose dictionary had the date columns as text, gets them as dates once; a
// type the user chose stays, also one chosen after the upgrade.
TEST_P(PersonWindow, OlderSetsGetTheirDateColumnsMarkedOnce) {
  conn().execute(QStringLiteral("DELETE FROM RptListDetail WHERE fTable = 'tRsBasic'"));
  db::loadSeedFile(conn(), QStringLiteral("RptListDetail"), testing::seedFile(QStringLiteral("RptListDetail.zk_Rs_Ocx")));
  // Turns the shipped dictionary into an older one, where dates were marked as text. grudtime then
  // gets type 8 as a type chosen by the user, which the upgrade must leave alone.
  conn().execute(QStringLiteral("UPDATE RptListDetail SET FieldDataType = 1 WHERE FieldDataType = 0"));
  conn().execute(QStringLiteral("UPDATE RptListDetail SET FieldDataType = 8 WHERE FieldName = 'grudtime'"));
  // Lists the columns whose type is not text, in dictionary order, so a single comparison shows
  // both what was marked as a date and what was left.
  auto types = [&] {
    return rows(QStringLiteral("SELECT FieldName, FieldDataType FROM RptListDetail WHERE fTable = 'tRsBasic' AND "
                               "FieldDataType <> 1 ORDER BY OrderID"));
  };
  upgradeBasicDateTypes(conn());
  const QStringList upgraded{"fBirthDay|0", "fHy|8",      "fygxz|8",     "fZcDay|0",   "fother2|8", "fGzName|8",
                             "fSpday|0",    "contracttime|0", "grudtime|8", "worktime|0", "funit|8",   "leavetime|0",
                             "roadmny|0",   "seepnt|0",   "bodytype|8",  "fzt|3"};
  EXPECT_EQ(types(), upgraded);
  // The user turns fBirthDay back into text. The second upgrade must not mark it again, and since
  // it is the first entry of the list, mid(1) is the expected result without it.
  conn().execute(QStringLiteral("UPDATE RptListDetail SET FieldDataType = 1 WHERE FieldName = 'fBirthDay'"));
  upgradeBasicDateTypes(conn());
  EXPECT_EQ(types(), upgraded.mid(1)) << "the user's text type stays";
  // The upgrade must also cope with a set that has no dictionary table, without throwing.
  conn().execute(QStringLiteral("DROP TABLE RptListDetail"));
  EXPECT_NO_THROW(upgradeBasicDateTypes(conn()));
}

TEST_P(PersonWindow, DepartmentLimitHoldsInBothWindows) {
  rs().UserName = QStringLiteral("张三");
  // The limit covers 01 and what lies under it. B02 is missing from the tree, and 0003 must not
  // appear in any list, count or print, not even under the root, which now counts 2.
  rs().deptLimit = QStringLiteral("01");
  auto f = open(1);
  EXPECT_EQ(f->Tree1->keys(), (QStringList{"B", "B01", "B0101"}));
  EXPECT_EQ(column(*f->Grid1, 1), (QStringList{"0001", "0002"}));
  f->chkTotalMan->click();
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B")), QStringLiteral("某公司\t(共2人)"));
  f->mnuPntCard_Click();
  EXPECT_EQ(PrintRecorder::codes, (QStringList{"0001", "0002"}));

  auto s = openList();
  EXPECT_EQ(items(*s->Combo1), (QStringList{"(所有部门)", "01\t总部", "0101\t一部"}));
  EXPECT_EQ(column(*s->Grid1, 1), (QStringList{"0001", "0002"}));
  EXPECT_EQ(s->txtQty->text(), QStringLiteral("2人"));
  s->cmdCompile_Click();
  // Row -1 means that no item is highlighted; the button must then do nothing instead of moving
  // some other item.
  s->lstAll->setCurrentRow(-1);
  s->CmdRight_Click();
  EXPECT_EQ(s->lstSelect->count(), 0) << "no highlighted item, nothing moves";
  // Rows of a QListWidget count from 0, so 2 is 性别. The table then shows one man and one woman,
  // 0001 and 0002; without the limit there would be two women.
  s->lstAll->setCurrentRow(2);
  s->CmdRight_Click();
  s->cmdCompileOK_Click();
  EXPECT_EQ(row(*s->Grid2, 1), (QStringList{"性别", "男", "女"}));
  EXPECT_EQ(row(*s->Grid2, 2), (QStringList{"", "1", "1"}));
  s->cmdCardPnt_Click();
  EXPECT_EQ(PrintRecorder::codes, (QStringList{"0001", "0002"}));
}

TEST_P(PersonWindow, StatisticsCountsWithWordsAndPrintsTheTable) {
  auto s = openList();
  EXPECT_EQ(s->windowTitle(), QStringLiteral("人事统计查询"));
  EXPECT_EQ(column(*s->Grid1, 1), (QStringList{"0001", "0002", "0003"}));
  EXPECT_EQ(s->txtQty->text(), QStringLiteral("3人"));
  // Offers the columns with FieldSeek 1, so 现属部门 is missing. The list for the count table further
  // down does contain it and has five items.
  EXPECT_EQ(items(*s->Combo2), (QStringList{"员工编号", "姓名", "性别", "婚否"}));

  s->Combo2->setCurrentIndex(1);
  // The quote is refused before any query runs, so the list keeps its three rows.
  s->txtFilter->setText(QStringLiteral("王'"));
  ui_.answer(ui::vbOK);
  s->txtFilter_Enter();
  EXPECT_EQ(texts(), QStringList{"不能有单引号输入,请删除!"});
  EXPECT_EQ(s->Grid1->MaxRows(), 3);
  s->txtFilter->setText(QStringLiteral("王%"));
  s->txtFilter_Enter();
  EXPECT_EQ(column(*s->Grid1, 1), QStringList{"0003"});
  // The last filter left one row. Everything is listed again so that there is a row 2 to change in
  // height.
  s->txtFilter->clear();
  s->quickQuery();
  // "," lowers the active row by half a unit, never below 0; "." raises it by 2.
  s->Grid1->SetActiveCell(1, 2);
  // Traced from 0.7: the first comma gives 0.2, the second would give -0.3 and stops at 0, and the
  // period gives 2. The first value is compared with a tolerance because 0.7 - 0.5 is not exact in
  // binary; the stop at 0 is.
  s->Grid1->setRowHeight(2, 0.7);
  std::vector<double> heights;
  for (int key : {int(Qt::Key_Comma), int(Qt::Key_Comma), int(Qt::Key_Period)}) {
    s->Grid1_KeyDown(key, 0);
    heights.push_back(s->Grid1->RowHeight(2));
  }
  EXPECT_NEAR(heights[0], 0.2, 1e-9);
  EXPECT_EQ(heights[1], 0.0);
  EXPECT_EQ(heights[2], 2.0);

  s->cmdCompile_Click();
  ASSERT_TRUE(s->Picture2->isVisibleTo(s.get()));
  EXPECT_EQ(s->lstAll->count(), 5);
  s->lstAll->setCurrentRow(3);
  s->CmdRight_Click();  // 婚否
  s->CmdAllRight_Click();
  EXPECT_EQ(s->lstSelect->item(0)->text(), QStringLiteral("婚否")) << "moving all keeps the items chosen first";
  // After moving all, the order is 婚否, 员工编号, 姓名, 性别, 现属部门. Taking row 1 twice removes the code and
  // the name, as the rows move up; then row 2 is 现属部门. 婚否 and 性别 remain.
  for (int r : {1, 1, 2}) {  // 员工编号, 姓名 and 现属部门 go back
    s->lstSelect->setCurrentRow(r);
    s->CmdLeft_Click();
  }
  ASSERT_EQ(s->lstSelect->count(), 2);
  s->cmdCompileOK_Click();
  EXPECT_FALSE(s->Picture2->isVisibleTo(s.get()));
  EXPECT_TRUE(s->Grid2->isVisibleTo(s.get()));
  // Each chosen item takes two rows, captions above counts, so two items give four. The grid is as
  // wide as the longest item: 婚否 has three values, its blank one being the Null of 0003, and the
  // shorter 性别 ends in an empty cell.
  EXPECT_EQ(s->Grid2->MaxRows(), 4);
  EXPECT_EQ(row(*s->Grid2, 1), (QStringList{"婚否", "", "未婚", "已婚"}));
  EXPECT_EQ(row(*s->Grid2, 2), (QStringList{"", "1", "1", "1"}));
  EXPECT_EQ(row(*s->Grid2, 3), (QStringList{"性别", "男", "女", ""}));
  EXPECT_EQ(row(*s->Grid2, 4), (QStringList{"", "1", "2", ""}));
  if (!pg()) {
    s->show();
    EXPECT_TRUE(testing::grabPng(*s, QDir::temp().filePath(QStringLiteral("zk_frmRs_PersonList.png"))));
  }

  rs().companyPrintFields = QStringList{"公司编号", "C1"};
  s->cmdPrint_Click();
  EXPECT_EQ(PrintRecorder::title, QStringLiteral("员工数据统计表"));
  EXPECT_TRUE(PrintRecorder::puts.contains(QStringLiteral("intVar1=1")));
  // Names and values alternate. The department code is empty because no single department is
  // chosen, and the company's own pairs come after the window's.
  EXPECT_EQ(PrintRecorder::fields, (QStringList{"总人数", "3人", "部门编号", "", "部门名称", "(所有部门)", "公司编号", "C1"}));
  EXPECT_EQ(PrintRecorder::rows, 4);
}

// The quick filter takes one value or a range of the widest employee column (91 bytes):
// 50,000 bytes would be a pattern too complex for one engine and not the other, so the
// paste is refused and both engines answer alike. The other seek boxes of the library
// take what their columns hold.
TEST_P(PersonWindow, FilterBoxesTakeWhatTheirPurposeNeeds) {
  auto s = openList();
  s->Combo2->setCurrentIndex(1);
  ui_.answer(ui::vbOK);
  testing::putText(s->txtFilter, testing::TextWay::KeyPaste, QString(25000, u'王'));
  EXPECT_EQ(texts(), QStringList{getResText(144)});
  EXPECT_TRUE(s->txtFilter->text().isEmpty());
  // As much as the box takes is searched alike on both engines.
  testing::putText(s->txtFilter, testing::TextWay::Keys, QString(86, u'%') + QStringLiteral("王五%"));
  EXPECT_EQ(s->txtFilter->text().size(), 89);
  s->txtFilter_Enter();
  EXPECT_EQ(column(*s->Grid1, 1), QStringList{"0003"});

  frmRs_PersonDetailSeek seek;
  auto assign = std::make_unique<frmRs_PersonAssign>();
  assign->ensureLoaded();
  // Each box is paired with its limit in bytes: 91 for the quick filter, 200 for the other-data
  // search and 30 for the editable lists of the assignment window.
  std::vector<std::pair<QLineEdit*, int>> boxes = {{s->txtFilter, 91}};
  for (QLineEdit* b : seek.Text1) boxes.push_back({b, 200});
  for (QComboBox* c : {assign->cboOldUnit, assign->cboOldDept, assign->cboNewUnit, assign->cboNewDept})
    boxes.push_back({c->lineEdit(), 30});
  for (const auto& [box, bytes] : boxes) {
    SCOPED_TRACE(bytes);
    // A digit is one byte, so the text is exactly as long as the limit. One digit more must be
    // refused with the library's message, while the full text is accepted.
    const QString full(bytes, u'7');
    testing::expectLimitHolds(ui_, {box, full + u'7', full, true, full}, getResText(144));
  }
}

// The bodies above are parameterised and do not run by themselves; this line gives them their
// engines.
ZK_ON_BOTH_ENGINES(PersonWindow);

}  // namespace
}  // namespace zk_Rs_Ocx::test
