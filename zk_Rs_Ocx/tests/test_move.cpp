// Transfer orders on both engines: the entry window's numbering, lookups, checks and save,
// change mode, two workstations on one number, and the register's search, change, delete
// and print; the menu opening the register on the template.
#include "RsSetTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/Format.h"
#include "zk_Rs_Ocx/frmRs_PersonAssign.h"
#include "zk_Rs_Ocx/frmRs_PersonAssignOk.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsMove.h"
#include "zk_Rs_Ocx/zkRs.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QVariant>
#include <chrono>
#include <functional>
#include <thread>

namespace zk_Rs_Ocx::test {
namespace {

// Expected when a save would put two orders on one number, both in add mode with a stored number
// and in change mode when an order is renumbered onto another.
const QString kTaken = QStringLiteral("调令号已有存在，请调整号码！");

// Stands in for the print control: what the register lends it.
class GridPrintRecorder : public QObject, public com::Control {
 public:
  // Accepts any property and keeps it as one string in order of arrival, so a test can look for an
  // exact pair such as myName=调令管理.
  bool setProp(const QString& name, const vb::Variant& value) override {
    puts << name + u'=' + value.toString();
    return true;
  }
  // PFunt is read as a Qt property of the object. setProp above stores nothing there, so the list
  // has to arrive through QObject::setProperty before Refresh runs.
  void Refresh() override { fields = property("PFunt").toStringList(); }
  // Static because the factory hands the instance over to its caller: the test reads the lists
  // without holding the control. They therefore carry over from one print to the next until a test
  // clears them.
  static inline QStringList puts, fields;
};

// Common ground for the parametrized suites: a set with three departments and two employees, a
// recorder in place of the user control, and helpers that fill and save an entry window or read
// back what it wrote.
class Moves : public RsSetTest {
 protected:
  // A false result from makeSet leaves the tables unseeded. Returning here ends just this
  // function, so a derived SetUp has to check for itself before it adds rows.
  void SetUp() override {
    if (!makeSet(false)) return;
    connect();
    asManager().appTitle = QStringLiteral("人事管理系统");
    conn().execute(QStringLiteral("INSERT INTO tSysFunc (myID, model_name, model_name_0, model_name_1, noUse_, "
                                  "SerialNo, SecondPass) VALUES ('0805', 'mnuRsOthMove', '调令管理', '調令管理', 0, 371, 0)"));
    // Department codes nest by prefix: 0201 lies inside 02, so a limit of 02 takes in both. A
    // limit of 1 matches none of the three, since they start with 0.
    for (const auto& [code, name] : {std::pair{"01", "办公室"}, {"02", "财务部"}, {"0201", "会计科"}})
      conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES (?, ?, 0)"),
                     {QString::fromUtf8(code), QString::fromUtf8(name)});
    // The last argument is the employment state. 张三 with 1 passes the entry checks quietly; 李四
    // with 2 is the one the window reports as having left.
    staff("0001", "张三", "01", "办公室", "总公司", "文员", 1);
    staff("0002", "李四", "02", "财务部", "分公司", "会计", 2);
  }
  // Writes the department code and name as given, without looking at tRs_Bm. That lets a test
  // create an employee with no department at all by passing two empty strings.
  void staff(const char* code, const char* name, const char* bm, const char* bmName, const char* unit, const char* post,
             int zt) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, funit, fRz, fzt) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(bm), QString::fromUtf8(bmName),
                    QString::fromUtf8(unit), QString::fromUtf8(post), zt});
  }
  // Returns a loaded window that is not shown yet. Tag "1" makes it add an order and "2" change
  // one; a change also needs show() after the number is filled in, because the window notes then
  // which order it is working on.
  std::unique_ptr<frmRs_PersonAssignOk> entry(const char* tag) {
    auto f = std::make_unique<frmRs_PersonAssignOk>();
    f->ensureLoaded();
    f->cmdOK->setProperty("Tag", QString::fromLatin1(tag));
    return f;
  }
  // The values agree with the file of employee 0001, so without a department limit they pass all
  // the checks and a test can spoil one field at a time. The old and new departments differ, which
  // means that saving also writes a work-history line. Boxes 3, 4, 6 and 7 are not touched: units
  // and departments go through the combos.
  static void fillValid(frmRs_PersonAssignOk& f, const QString& number) {
    f.Text1[0]->setText(number);
    f.Text1[1]->setText(QStringLiteral("张三"));
    f.Text1[2]->setText(QStringLiteral("0001"));
    f.cboOldUnit->setEditText(QStringLiteral("总公司"));
    f.cboOldDept->setEditText(QStringLiteral("办公室"));
    f.Text1[5]->setText(QStringLiteral("文员"));
    f.cboNewUnit->setEditText(QStringLiteral("总公司"));
    f.cboNewDept->setEditText(QStringLiteral("财务部"));
    f.Text1[8]->setText(QStringLiteral("会计"));
    f.Text1[9]->setText(QStringLiteral("王总"));
    f.Text1[10]->setText(QStringLiteral("主管"));
    f.DTPStart->setDate(QDate(2024, 3, 5));
  }
  // Saves a filled window, confirming the question and the message that follows.
  void save(frmRs_PersonAssignOk& f) {
    // Both replies are queued before the click, since the click runs the message boxes itself. The
    // second one answers whatever follows the question: saved, number taken or save failed. A
    // window refused by the checks shows a single message and does not fit this helper.
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
  }
  QString value(const QString& sql, const db::Params& params = {}) { return db::getSqlValue(conn(), sql, params); }
  // What the table holds, as against listed() in the derived fixture, which reads what the grid
  // shows. The two differ when an order's employee has no staff row.
  QStringList numbers() {
    QStringList out;
    for (db::Recordset r = conn().open(QStringLiteral("SELECT moveNmb FROM trsPersonMove ORDER BY moveNmb")); !r.EOF_();
         r.MoveNext())
      out << r[0].toString();
    return out;
  }
  // A saved order is expected to add one line here when its old and new department differ, and
  // none when they are equal.
  int workLines() { return value(QStringLiteral("SELECT COUNT(*) FROM tRsWork")).toInt(); }
  // Gives an empty list also when the user control is not there or is not the recorder, so an
  // empty result alone does not tell these cases from a quiet log.
  QStringList logged() {
    auto* users = dynamic_cast<UsersRecorder*>(rsControl(QStringLiteral("zkUser1")));
    return users ? users->logged : QStringList();
  }

  // A member, so the recorder is registered before SetUp runs and stays registered until the
  // fixture is destroyed.
  com::ScopedFactory users_{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  // Collects the boxes shown over the whole test; checks on a single step compare against the
  // count before it or look at the last entry.
  testing::UiDriver ui_;
};

TEST_P(Moves, EntryNumbersAndSavesTheOrderWithAWorkLineOnlyWhenTheDepartmentChanges) {
  auto f = entry("1");
  // Focus arriving in another box is what triggers the numbering. The proposal is one above the
  // highest stored number, and 1 for an empty table.
  f->Text1_GotFocus(1);
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("1"));  // an empty table
  f->Text1[0]->setText(QStringLiteral("7"));
  f->Text1_GotFocus(5);
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("1"));  // typed by hand, replaced
  fillValid(*f, QStringLiteral("1"));
  save(*f);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"确认：是否进行 [调令新增] ？", "存盘完毕!"}));
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("必须明确"));
  EXPECT_FALSE(f->isLoaded());

  db::Recordset r = conn().open(QStringLiteral("SELECT * FROM trsPersonMove"));
  ASSERT_EQ(r.RecordCount(), 1);
  QStringList row;
  for (const char* c : {"moveNmb", "fName", "fcode", "oldunit", "olddpt", "worktype", "newunit", "newdpt", "newworktype",
                        "chgperson", "wrtperson"})
    row << r[QString::fromLatin1(c)].toString();
  EXPECT_EQ(row, (QStringList{"1", "张三", "0001", "总公司", "办公室", "文员", "总公司", "财务部", "会计", "王总", "主管"}));
  // Formatted before comparing, so the check does not depend on how an engine returns a date.
  EXPECT_EQ(vb::Format(r[QStringLiteral("wrtdate")], QStringLiteral("Short Date")), QStringLiteral("2024-03-05"));
  db::Recordset w = conn().open(QStringLiteral("SELECT * FROM tRsWork"));
  ASSERT_EQ(w.RecordCount(), 1);
  EXPECT_EQ(w[QStringLiteral("fCode")].toString(), QStringLiteral("0001"));
  // The line describes the placement being left: its period has no known start and ends on the
  // order's date, 2024-03-05.
  EXPECT_EQ(w[QStringLiteral("fYear")].toString(), QStringLiteral("... ～2024-03-05"));
  EXPECT_EQ(w[QStringLiteral("fbm")].toString(), QStringLiteral("办公室"));
  EXPECT_EQ(w[QStringLiteral("newbm")].toString(), QStringLiteral("财务部"));
  EXPECT_EQ(w[QStringLiteral("fRz")].toString(), QStringLiteral("文员"));
  EXPECT_EQ(w[QStringLiteral("fType")].toLong(), 1);
  EXPECT_TRUE(w[QStringLiteral("fOrderID")].isNull());
  EXPECT_EQ(logged(), QStringList{"员工调动 [0001-张三]"});

  // The same department on both sides: the order, no line.
  auto g = entry("1");
  // Focus in the number box itself numbers too. Order 1 is stored by now, so the proposal is 2.
  g->Text1_GotFocus(0);
  EXPECT_EQ(g->Text1[0]->text(), QStringLiteral("2"));
  fillValid(*g, QStringLiteral("2"));
  // fillValid set 财务部; putting 办公室 back makes both sides equal, so the count of work lines stays
  // at the 1 written by the first save.
  g->cboNewDept->setEditText(QStringLiteral("办公室"));
  save(*g);
  EXPECT_EQ(numbers(), (QStringList{"1", "2"}));
  EXPECT_EQ(workLines(), 1);
}

TEST_P(Moves, EntryTakesTheOldPlacementFromTheEmployeeFile) {
  auto f = entry("1");
  // A code with no staff row is passed over without a message, and the old placement stays empty.
  f->Text1[2]->setText(QStringLiteral("9999"));
  f->Text1_LostFocus(2);
  EXPECT_EQ(f->cboOldUnit->currentText(), QString());
  f->Text1[2]->setText(QStringLiteral("0001"));
  f->Text1_LostFocus(2);
  EXPECT_EQ(f->cboOldUnit->currentText(), QStringLiteral("总公司"));
  EXPECT_EQ(f->cboOldDept->currentText(), QStringLiteral("办公室"));
  EXPECT_EQ(f->Text1[5]->text(), QStringLiteral("文员"));
  // The code box was last set to 0001, yet leaving the name box looks up by name: 李四's placement
  // replaces that of 张三.
  f->Text1[1]->setText(QStringLiteral("李四"));
  f->Text1_LostFocus(1);
  EXPECT_EQ(f->cboOldUnit->currentText(), QStringLiteral("分公司"));
  EXPECT_EQ(f->cboOldDept->currentText(), QStringLiteral("财务部"));
  EXPECT_EQ(f->Text1[5]->text(), QStringLiteral("会计"));
  // The new branch defaults to the old one, once.
  f->cboOldUnit_LostFocus();
  EXPECT_EQ(f->cboNewUnit->currentText(), QStringLiteral("分公司"));
  // The new branch already holds 分公司, and a filled box is not overwritten when the old branch
  // changes again.
  f->cboOldUnit->setEditText(QStringLiteral("总公司"));
  f->cboOldUnit_LostFocus();
  EXPECT_EQ(f->cboNewUnit->currentText(), QStringLiteral("分公司"));
  // The picker hands over its employee.
  ui_.onModal<frmRs_list>([](frmRs_list& p) {
    // The first row of the picker is employee 0001, so the choice replaces the name 李四 left in the
    // window.
    p.lstLook->setCurrentRow(0);
    p.cmdSel_Click();
  });
  f->cmdFind_Click();
  EXPECT_EQ(f->Text1[2]->text(), QStringLiteral("0001"));
  EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("张三"));
  // The window has not been shown, so this asks the window for the child that last received
  // setFocus. QApplication::focusWidget would need an active window.
  EXPECT_EQ(f->focusWidget(), f->Text1[1]);
  // The lists: branches of the staff, departments only.
  EXPECT_EQ(f->cboNewDept->count(), 3);
  EXPECT_EQ(f->cboNewDept->itemText(2), QStringLiteral("会计科"));
  // The old-unit list holds the distinct units of the two employees, 总公司 and 分公司.
  EXPECT_EQ(f->cboOldUnit->count(), 2);
}

TEST_P(Moves, EntryKeysMoveTheFocusWhichNumbersAndLooksUp) {
  auto f = entry("1");
  // Focus events reach the boxes by themselves only in a shown, active window, and activation is
  // delivered through the event loop. The other entry tests call the focus handlers directly
  // instead.
  f->show();
  f->activateWindow();
  QCoreApplication::processEvents();
  auto key = [](QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
  };
  f->Text1[0]->setText(QStringLiteral("7"));
  // Moving the focus runs the numbering through the real event: the 7 typed by hand gives way to
  // 1, the table being empty.
  f->Text1[2]->setFocus();
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("1"));
  f->Text1[2]->setText(QStringLiteral("0001"));
  key(f->Text1[2], Qt::Key_Return);  // leaving the code box fills the old placement
  // The keys follow the window's own order, not the index of the boxes: code (2), name (1), old
  // unit, old department. Up goes back one step.
  EXPECT_EQ(QApplication::focusWidget(), f->Text1[1]);
  EXPECT_EQ(f->cboOldDept->currentText(), QStringLiteral("办公室"));
  key(f->Text1[1], Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), f->Text1[2]);
  key(f->Text1[2], Qt::Key_Down);
  key(f->Text1[1], Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), f->cboOldUnit);
  key(f->cboOldUnit, Qt::Key_Return);  // the new branch follows the old one
  EXPECT_EQ(QApplication::focusWidget(), f->cboOldDept);
  EXPECT_EQ(f->cboNewUnit->currentText(), QStringLiteral("总公司"));
  f->hide();
}

TEST_P(Moves, EntryChecksRefuseInOrderAndWriteNothing) {
  // Number 9 stays out of the way of the cases, which use 1, and serves the taken-number check at
  // the end. It also makes the final comparison meaningful: nothing but this row may be left.
  conn().execute(QStringLiteral("INSERT INTO trsPersonMove (moveNmb, fName, fcode) VALUES (9, '张三', '0001')"));
  using Edit = std::function<void(frmRs_PersonAssignOk&)>;
  auto text = [](int i, const char* t) -> Edit {
    return [i, t](frmRs_PersonAssignOk& f) { f.Text1[size_t(i)]->setText(QString::fromUtf8(t)); };
  };
  // Takes a pointer to the member because the table of cases is built before any window exists;
  // each edit is applied later to the window of its own case.
  auto combo = [](QComboBox* frmRs_PersonAssignOk::*c, const char* t) -> Edit {
    return [c, t](frmRs_PersonAssignOk& f) { (f.*c)->setEditText(QString::fromUtf8(t)); };
  };
  // One refusal: the edits that spoil a valid window, the expected message, and the department
  // limit in force. An empty limit means none.
  struct Case {
    std::vector<Edit> edits;
    const char* message;
    int focusBox;  // Text1 index taking the focus; -1 none checked
    const char* limit = "";
  };
  // Cases with two faults pin the order of the checks. A blank name beats an unknown new
  // department, and a quote in the number beats a code that does not match the name. A single
  // space counts as empty. 9999999999 has digits only but is above 2147483647 and gets the same
  // message as 1a. Employee 0001 sits in department 01, so limits 02 and 1 both refuse him: the
  // limit must match from the start of the code.
  const Case cases[] = {
      {{text(0, "")}, "调令号：不能为空，请输入内容！", 0},
      {{text(1, " "), combo(&frmRs_PersonAssignOk::cboNewDept, "无此部门")}, "姓名：不能为空，请输入内容！", 1},
      {{text(2, "")}, "工号：不能为空，请输入内容！", 2},
      {{combo(&frmRs_PersonAssignOk::cboOldUnit, "")}, "原单位：不能为空，请输入内容！", -1},
      {{combo(&frmRs_PersonAssignOk::cboNewUnit, " ")}, "现单位：不能为空，请输入内容！", -1},
      {{text(0, "1'"), text(2, "0002")}, "调令号：中有单引号[ ']存在，请删除单引号！", 0},
      {{combo(&frmRs_PersonAssignOk::cboNewDept, "")}, "部门不能为空,请输入内容！", -1},
      {{text(0, "1a")}, "调令号必须为纯数字!", -1},
      {{text(0, "9999999999")}, "调令号必须为纯数字!", -1},
      {{text(2, "0002")}, "该职员工号和姓名不匹配,请检查后再试一次!", 2},
      {{}, "此人不属于你所在部门, 无权录入!", -1, "02"},
      {{}, "此人不属于你所在部门, 无权录入!", -1, "1"},
      {{combo(&frmRs_PersonAssignOk::cboOldDept, "无此部门")}, "原部门名称不存在，请检查后再试一次!", -1},
      {{combo(&frmRs_PersonAssignOk::cboNewDept, "无此部门")}, "现部门名称不存在，请检查后再试一次!", -1},
  };
  for (const Case& c : cases) {
    // The limit lives in shared state rather than in the window, so it is set for each case and
    // cleared after the loop; otherwise the last value would reach the steps below.
    rs().deptLimit = QString::fromLatin1(c.limit);
    auto f = entry("1");
    fillValid(*f, QStringLiteral("1"));
    for (const Edit& e : c.edits) e(*f);
    const size_t before = ui_.shown().size();
    ui_.answer(ui::vbOK);
    f->cmdOK_Click();
    // Exactly one new box: the refusal came before the confirming question, and no second check
    // added a message of its own.
    ASSERT_EQ(ui_.shown().size(), before + 1) << c.message;
    EXPECT_EQ(ui_.shown().back().text, QString::fromUtf8(c.message));
    EXPECT_EQ(ui_.shown().back().style & ui::vbExclamation, ui::vbExclamation) << c.message;
    if (c.focusBox >= 0) {
      EXPECT_EQ(f->focusWidget(), f->Text1[size_t(c.focusBox)]) << c.message;
    }
    // A refused window stays open with its contents, so the user can correct the entry.
    EXPECT_TRUE(f->isLoaded()) << c.message;
  }
  rs().deptLimit.clear();

  // A left employee is asked about; No saves nothing.
  auto f = entry("1");
  // Name and code are changed together, so the match check passes and the question about the left
  // employee is reached.
  fillValid(*f, QStringLiteral("1"));
  f->Text1[1]->setText(QStringLiteral("李四"));
  f->Text1[2]->setText(QStringLiteral("0002"));
  ui_.answer(ui::vbNo);
  f->cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("李四 此人已离职,是否仍要调动!"));
  // An existing number in add mode.
  fillValid(*f, QStringLiteral("9"));
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f->cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, kTaken);
  // The number is selected so that typing replaces it.
  EXPECT_EQ(f->Text1[0]->selectedText(), QStringLiteral("9"));
  EXPECT_EQ(numbers(), QStringList{"9"});
  EXPECT_EQ(workLines(), 0);
  EXPECT_TRUE(logged().isEmpty());
}

TEST_P(Moves, AFailedSaveKeepsNeitherTheOrderNorTheLine) {
  // The order moves 办公室 to 财务部 and so needs a work line. With the table gone that insert fails,
  // and the empty register afterwards shows that the order was undone along with it. Nothing is
  // logged either, and the window stays open for another try.
  conn().execute(QStringLiteral("DROP TABLE tRsWork"));
  auto f = entry("1");
  fillValid(*f, QStringLiteral("1"));
  save(*f);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"确认：是否进行 [调令新增] ？", "存盘错误!"}));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("调令新增"));
  EXPECT_TRUE(f->isLoaded());
  EXPECT_TRUE(numbers().isEmpty());
  EXPECT_TRUE(logged().isEmpty());
}

TEST_P(Moves, ChangeModeRewritesOnlyTheOrderItOpened) {
  // Both departments are 办公室, so the two orders stored directly here leave no work line and the
  // count at the end starts from 0.
  TransferOrder o{QStringLiteral("3"), QStringLiteral("张三"), QStringLiteral("0001"), QStringLiteral("总公司"),
                  QStringLiteral("办公室"), QStringLiteral("文员"), QStringLiteral("总公司"), QStringLiteral("办公室"),
                  QStringLiteral("文员"), QString(), QStringLiteral("主管"), QDate(2024, 3, 5)};
  ASSERT_EQ(saveTransferOrder(conn(), o, true, {}), MoveSave::Saved);
  o.number = QStringLiteral("5");
  o.name = QStringLiteral("李四");
  o.code = QStringLiteral("0002");
  ASSERT_EQ(saveTransferOrder(conn(), o, true, {}), MoveSave::Saved);
  ASSERT_EQ(workLines(), 0);

  auto f = entry("2");
  // Number 3 has to be in the box before show(), which fixes the order being changed. What is
  // typed afterwards is its new number.
  fillValid(*f, QStringLiteral("3"));
  f->show();  // the number it opened with names the order
  f->Text1[0]->setText(QStringLiteral("5"));
  save(*f);
  EXPECT_EQ(ui_.shown().back().text, kTaken);
  EXPECT_EQ(numbers(), (QStringList{"3", "5"}));
  EXPECT_EQ(value(QStringLiteral("SELECT fName FROM trsPersonMove WHERE moveNmb = 5")), QStringLiteral("李四"));
  // The window held 财务部 by then, so the unchanged 办公室 shows that the refused save did not touch
  // order 3 either.
  EXPECT_EQ(value(QStringLiteral("SELECT newdpt FROM trsPersonMove WHERE moveNmb = 3")), QStringLiteral("办公室"));
  EXPECT_EQ(workLines(), 0);

  // A free number renumbers that order; saving it again rewrites it in place.
  f->Text1[0]->setText(QStringLiteral("6"));
  save(*f);
  EXPECT_EQ(numbers(), (QStringList{"5", "6"}));
  EXPECT_EQ(value(QStringLiteral("SELECT newdpt FROM trsPersonMove WHERE moveNmb = 6")), QStringLiteral("财务部"));
  // Opened on 6 and saved as 6, the order's own number does not count as taken.
  auto g = entry("2");
  fillValid(*g, QStringLiteral("6"));
  g->show();
  g->cboNewDept->setEditText(QStringLiteral("会计科"));
  save(*g);
  EXPECT_EQ(numbers(), (QStringList{"5", "6"}));
  EXPECT_EQ(value(QStringLiteral("SELECT newdpt FROM trsPersonMove WHERE moveNmb = 6")), QStringLiteral("会计科"));
  EXPECT_EQ(value(QStringLiteral("SELECT fName FROM trsPersonMove WHERE moveNmb = 5")), QStringLiteral("李四"));
  // 办公室 to 财务部 and 办公室 to 会计科 wrote one line each; the refused save wrote none.
  EXPECT_EQ(workLines(), 2);  // one line per save that moved departments
}

TEST_P(Moves, BasicDataPagePrefillsABranchOrDepartmentMove) {
  // The employee comes from the shared state, not from the arguments of prefillFromBasic, and has
  // to be set before the call.
  rs().curStaffCode = QStringLiteral("0001");
  rs().curStaffName = QStringLiteral("张三");
  // With 4 as the highest stored number, the window should propose 5.
  conn().execute(QStringLiteral("INSERT INTO trsPersonMove (moveNmb, fName, fcode) VALUES (4, '张三', '0001')"));
  struct Case {
    MoveKind kind;
    QStringList units, depts;  // old, new
  };
  // The chosen value goes to one side only. A branch move gives 总公司 to 分公司 and keeps 办公室; a
  // department move keeps 总公司 and gives 办公室 to 财务部.
  const Case cases[] = {
      {MoveKind::Branch, {"总公司", "分公司"}, {"办公室", "办公室"}},
      {MoveKind::Department, {"总公司", "总公司"}, {"办公室", "财务部"}},
  };
  for (const Case& c : cases) {
    frmRs_PersonAssignOk f;
    const QString chosen = c.kind == MoveKind::Branch ? QStringLiteral("分公司") : QStringLiteral("财务部");
    prefillFromBasic(f, c.kind, QStringLiteral("总公司"), QStringLiteral("办公室"), chosen, QStringLiteral("文员"),
                     QStringLiteral("主任"));
    EXPECT_TRUE(f.addMode());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("调令新增"));
    EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("5"));
    EXPECT_EQ(f.Text1[1]->text(), QStringLiteral("张三"));
    EXPECT_EQ(f.Text1[2]->text(), QStringLiteral("0001"));
    EXPECT_EQ((QStringList{f.cboOldUnit->currentText(), f.cboNewUnit->currentText()}), c.units);
    EXPECT_EQ((QStringList{f.cboOldDept->currentText(), f.cboNewDept->currentText()}), c.depts);
    EXPECT_EQ(f.Text1[5]->text(), QStringLiteral("文员"));
    EXPECT_EQ(f.Text1[8]->text(), QStringLiteral("主任"));
    EXPECT_EQ(f.Text1[9]->text(), QString());
    // Not among the arguments: the window fills in the writer itself, while the box before it
    // stays empty for the user.
    EXPECT_EQ(f.Text1[10]->text(), QStringLiteral("主管"));
    EXPECT_EQ(f.DTPStart->date(), QDate::currentDate());
  }
}

// The register's rows: orders of staff in and out of departments, one of an employee gone.
class Register : public Moves {
 protected:
  // The base SetUp may have skipped or failed without stopping this one, so the rows are added
  // only when neither happened.
  void SetUp() override {
    Moves::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // 王五 has no department and falls outside any limit; 赵六 in 0201 is reached by limit 02 through
    // the prefix.
    staff("0003", "王五", "", "", "总公司", "", 1);
    staff("0004", "赵六", "0201", "会计科", "总公司", "", 1);
    // The rows sit on the edges of the searches. Orders 2 and 4 fall one day outside March 2024,
    // while 3 and 6 fall on its first and last day. 孙七 of order 5 has no staff row, so that order
    // is stored but not listed. Order 6 alone has a text in chgperson; the others hold Null.
    order(1, "张三", "0001", "2024-03-05", vb::Variant::null());
    order(2, "李四", "0002", "2024-02-29", vb::Variant::null());
    order(3, "王五", "0003", "2024-03-01", vb::Variant::null());
    order(4, "赵六", "0004", "2024-04-01", vb::Variant::null());
    order(5, "孙七", "0005", "2024-03-10", vb::Variant::null());
    order(6, "张三", "0001", "2024-03-31", QStringLiteral("王总"));
  }
  // Inserts straight into the table, which allows a Null chgperson and leaves tRsWork and the log
  // untouched.
  void order(int n, const char* name, const char* code, const char* date, const vb::Variant& chg) {
    conn().execute(QStringLiteral("INSERT INTO trsPersonMove (moveNmb, fName, fcode, oldunit, olddpt, worktype, newunit, "
                                  "newdpt, newworktype, chgperson, wrtperson, wrtdate) "
                                  "VALUES (?, ?, ?, '总公司', '办公室', '文员', '分公司', '财务部', '会计', ?, '主管', ?)"),
                   {n, QString::fromUtf8(name), QString::fromUtf8(code), chg, QString::fromLatin1(date)});
  }
  // Grid rows count from 1, so an empty grid with MaxRows 0 gives an empty list.
  static QStringList listed(const frmRs_PersonAssign& f) {
    QStringList out;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) out << f.Grid1->GetText(frmRs_PersonAssign::colNumber, r);
    return out;
  }
  // Finds the row by order number, because the two drift apart: with 5 not listed, order 6 stands
  // in row 5. The result is -1 when the number is not listed.
  static int rowOf(const frmRs_PersonAssign& f, const QString& number) {
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r)
      if (f.Grid1->GetText(frmRs_PersonAssign::colNumber, r) == number) return r;
    return -1;
  }
};

TEST_P(Register, SearchesByTheTickedCriteriaWithinTheDepartmentLimit) {
  using Setup = std::function<void(frmRs_PersonAssign&)>;
  // setChecked does not emit clicked(), so the cases set the criterion alone. The jump of the
  // focus to the input is tested further down with click().
  auto tick = [](int c) { return [c](frmRs_PersonAssign& f) { f.Check1[size_t(c)]->setChecked(true); }; };
  // A null message means that the search must show no box.
  struct Case {
    const char* what;
    std::vector<Setup> setup;
    QStringList numbers;
    const char* message;
    const char* limit = "";
  };
  using F = frmRs_PersonAssign;
  // Without criteria five of the six orders appear, 孙七's being left out. An empty lower bound lets
  // 1 to 3 through, while an empty upper bound lets nothing through, as if each stood for 0. A
  // ticked but empty text matches any stored text but not Null, leaving order 6. The last two
  // cases tick nothing: the contents of the input boxes are checked even when their criterion is
  // off.
  const Case cases[] = {
      {"nothing ticked", {}, {"1", "2", "3", "4", "6"}, nullptr},
      {"limit 02 takes 02 and 0201", {}, {"2", "4"}, nullptr, "02"},
      {"limit 1 takes nobody", {}, {}, "没有符合条件的记录！", "1"},
      {"numbers up to 3", {tick(F::chkNumber), [](F& f) { f.txtNumber2->setText(QStringLiteral("3")); }},
       {"1", "2", "3"}, nullptr},
      {"numbers from 3 to nothing", {tick(F::chkNumber), [](F& f) { f.txtNumber1->setText(QStringLiteral("3")); }},
       {}, "没有符合条件的记录！"},
      {"name contains", {tick(F::chkName), [](F& f) { f.txtName->setText(QStringLiteral("张")); }}, {"1", "6"}, nullptr},
      {"empty text leaves out Null", {tick(F::chkChgPerson)}, {"6"}, nullptr},
      {"dates both included",
       {tick(F::chkDate), [](F& f) { f.DTPicker1->setDate(QDate(2024, 3, 1)); },
        [](F& f) { f.DTPicker2->setDate(QDate(2024, 3, 31)); }},
       {"1", "3", "6"}, nullptr},
      {"quote in an unticked box", {[](F& f) { f.txtNewPost->setText(QStringLiteral("a'b")); }}, {},
       "输入的查询内容中,不能出现引号,请检查!"},
      {"letters in a number box", {[](F& f) { f.txtNumber2->setText(QStringLiteral("12a")); }}, {},
       "调令号输入错误,应为数字型!"},
  };
  for (const Case& c : cases) {
    rs().deptLimit.clear();
    frmRs_PersonAssign f;
    f.ensureLoaded();
    f.cmdSearch_Click();  // a full list first: a refused search leaves none
    // Set after the first search, so that one fills the grid without a limit and an empty result
    // can only come from the second.
    rs().deptLimit = QString::fromLatin1(c.limit);
    for (const Setup& s : c.setup) s(f);
    const size_t before = ui_.shown().size();
    if (c.message) ui_.answer(ui::vbOK);
    f.cmdSearch_Click();
    EXPECT_EQ(listed(f), c.numbers) << c.what;
    ASSERT_EQ(ui_.shown().size(), before + (c.message ? 1 : 0)) << c.what;
    if (c.message) {
      EXPECT_EQ(ui_.shown().back().text, QString::fromUtf8(c.message)) << c.what;
    }
  }
  rs().deptLimit.clear();

  frmRs_PersonAssign f;
  f.ensureLoaded();
  EXPECT_EQ(testing::cutDateTimeBoxes(f), QStringList());   // whole dates, not "2026-12-0"
  const QDate today = QDate::currentDate();
  EXPECT_EQ(f.DTPicker1->date(), QDate(today.year(), today.month(), 1));
  EXPECT_EQ(f.DTPicker2->date(), today);
  ui_.answer(ui::vbOK);
  // A refused number is selected for retyping. It must be cleared before the next search, which
  // would otherwise be refused again.
  f.txtNumber1->setText(QStringLiteral("12a"));
  f.cmdSearch_Click();
  EXPECT_EQ(f.txtNumber1->selectedText(), QStringLiteral("12a"));
  f.txtNumber1->clear();
  f.cmdSearch_Click();
  // Row 1 is order 1, read across all columns. Its Null chgperson appears as an empty text in
  // column 10.
  QStringList first;
  for (int c = 1; c <= frmRs_PersonAssign::colCount; ++c) first << f.Grid1->GetText(c, 1);
  EXPECT_EQ(first, (QStringList{"0001", "张三", "1", "总公司", "办公室", "文员", "分公司", "财务部", "会计", "", "主管",
                                "2024-03-05"}));
  // Column 4 is the old unit, in blue, and column 7 the new unit, in red.
  EXPECT_EQ(f.Grid1->ForeColor(4, 1), QColor(Qt::blue));
  EXPECT_EQ(f.Grid1->ForeColor(7, 1), QColor(Qt::red));
  EXPECT_TRUE(f.Grid1->Lock(1, 1));
  // The file name is the same whatever the engine, so just one of the two runs writes the picture.
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmRs_PersonAssign.png"))));
  }

  // Ticking hands the focus to the input; Enter in a number box searches once both hold text.
  f.Check1[frmRs_PersonAssign::chkNumber]->click();
  EXPECT_EQ(f.focusWidget(), f.txtNumber1);
  f.txtNumber1->setText(QStringLiteral("2"));
  f.txtNumber2->setText(QStringLiteral("3"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Order matters: the click above ticked the number criterion, and both boxes are filled, so
  // Enter moves on to the second box and also searches from 2 to 3.
  QCoreApplication::sendEvent(f.txtNumber1, &enter);
  EXPECT_EQ(f.focusWidget(), f.txtNumber2);
  EXPECT_EQ(listed(f), (QStringList{"2", "3"}));
}

TEST_P(Register, DeleteAsksAndRemovesOnlyThatOrder) {
  frmRs_PersonAssign f;
  f.ensureLoaded();
  f.cmdSearch_Click();
  f.Grid1->SetActiveCell(1, rowOf(f, QStringLiteral("2")));
  ui_.answer(ui::vbNo);
  f.cmdDel_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("李四(调令号2): 确认删除记录？"));
  // Six stored but five listed, since order 5 has no staff row and never reaches the grid.
  EXPECT_EQ(numbers().size(), 6);
  EXPECT_EQ(listed(f).size(), 5);
  ui_.answer(ui::vbYes);
  // Answering No left the list and the active row alone, so the second click addresses order 2
  // again.
  f.cmdDel_Click();
  EXPECT_EQ(numbers(), (QStringList{"1", "3", "4", "5", "6"}));
  EXPECT_EQ(listed(f), (QStringList{"1", "3", "4", "6"}));
  // Two entries for one deletion: the log is written when the command starts, before the question
  // is answered.
  EXPECT_EQ(logged(), (QStringList{"调令管理-删除", "调令管理-删除"}));
}

TEST_P(Register, ChangeOpensTheEntryWithTheRowAndSearchesAgain) {
  frmRs_PersonAssign f;
  f.ensureLoaded();
  ui_.answer(ui::vbOK);
  f.cmdChange_Click();  // nothing listed yet
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请先调出要修改的记录！"));

  f.cmdSearch_Click();
  f.Grid1->SetActiveCell(1, rowOf(f, QStringLiteral("6")));
  // Registered before the click, because cmdChange_Click does not return until the entry window
  // closes.
  ui_.onModal<frmRs_PersonAssignOk>([&](frmRs_PersonAssignOk& e) {
    EXPECT_EQ(e.windowTitle(), QStringLiteral("调令修改"));
    EXPECT_FALSE(e.addMode());
    EXPECT_EQ(e.Text1[0]->text(), QStringLiteral("6"));
    EXPECT_EQ(e.Text1[9]->text(), QStringLiteral("王总"));
    EXPECT_EQ(e.cboOldDept->currentText(), QStringLiteral("办公室"));
    EXPECT_EQ(e.DTPStart->date(), QDate(2024, 3, 31));
    e.cboNewDept->setEditText(QStringLiteral("会计科"));
    save(e);
  });
  f.cmdChange_Click();
  // The row is looked up afresh because the grid was filled again after the change; the new
  // department shows that it was read back from the table.
  EXPECT_EQ(f.Grid1->GetText(frmRs_PersonAssign::colNewDept, rowOf(f, QStringLiteral("6"))), QStringLiteral("会计科"));
  EXPECT_EQ(numbers().size(), 6);

  ui_.onModal<frmRs_PersonAssignOk>([&](frmRs_PersonAssignOk& e) {
    EXPECT_EQ(e.windowTitle(), QStringLiteral("调令新增"));
    EXPECT_TRUE(e.addMode());
    EXPECT_EQ(e.Text1[10]->text(), QStringLiteral("主管"));
    e.cmdCancel_Click();
  });
  f.cmdAdd_Click();
  // The first 修改 entry belongs to the click on the empty list, which was logged before it was
  // refused. The save adds its own entry, and the cancelled addition adds none beyond 调令管理-新增.
  EXPECT_EQ(logged(), (QStringList{"调令管理-修改", "调令管理-修改", "员工调动 [0001-张三]", "调令管理-新增"}));

  // Without the right nothing opens.
  rs().myPower = QString(600, u'0');
  for (auto click : {&frmRs_PersonAssign::cmdAdd_Click, &frmRs_PersonAssign::cmdChange_Click,
                     &frmRs_PersonAssign::cmdDel_Click}) {
    ui_.answer(ui::vbOK);
    (f.*click)();
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("您无权进入!"));
  }
  EXPECT_EQ(numbers().size(), 6);
}

TEST_P(Register, PrintHandsTheActiveRowsVariables) {
  com::ScopedFactory print(QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<GridPrintRecorder>(); });
  // Name and value alternate, as in the list handed to the print control, and the pair is appended
  // after the order's own fields.
  rs().companyPrintFields = QStringList{"公司名称", "某公司"};
  frmRs_PersonAssign f;
  f.ensureLoaded();
  GridPrintRecorder::fields.clear();
  f.cmdPrint_Click();  // nothing listed: the control gets the empty list and says there is nothing to print
  EXPECT_TRUE(GridPrintRecorder::puts.contains(QStringLiteral("myName=调令管理")));
  // Cleared so that the check at the end can only be met by the second print.
  GridPrintRecorder::puts.clear();
  f.cmdSearch_Click();
  f.Grid1->SetActiveCell(1, rowOf(f, QStringLiteral("4")));
  f.cmdPrint_Click();
  const QStringList& got = GridPrintRecorder::fields;
  // Twelve fields of the order with their names make 24 entries, and the company pair brings them
  // to 26. The date pair therefore starts at index 22.
  ASSERT_EQ(got.size(), 26);
  EXPECT_EQ(got.mid(0, 6), (QStringList{"调令号", "4", "姓名", "赵六", "工号", "0004"}));
  EXPECT_EQ(got.mid(6, 2), (QStringList{"原工种", "文员"}));
  EXPECT_EQ(got.mid(22), (QStringList{"填表日期", "2024-04-01", "公司名称", "某公司"}));
  EXPECT_TRUE(GridPrintRecorder::puts.contains(QStringLiteral("myName=调令管理")));
}

// TEST_P bodies run only once their suite is instantiated. Register needs its own line although it
// derives from Moves.
ZK_ON_BOTH_ENGINES(Moves);
ZK_ON_BOTH_ENGINES(Register);

// Two workstations on one server: workstation A has written order 5 and not yet committed
// when B saves its own order 5.
class MovesPg : public testing::PgTest {};

// Needs three connections: A's with the open transaction, B's waiting on it, and one that watches
// from outside. B runs in a thread of its own because its save blocks until A commits.
TEST_F(MovesPg, TwoWorkstationsNeverStoreOneNumberTwice) {
  makeTables(conn());
  std::shared_ptr<db::Connection> other = pg_.connect();
  std::shared_ptr<db::Connection> watcher = pg_.connect();
  // The departments differ, so A's save writes one work line. B's order is the same but for the
  // employee and the writer, and would write another.
  TransferOrder a{QStringLiteral("5"), QStringLiteral("张三"), QStringLiteral("0001"), QStringLiteral("总公司"),
                  QStringLiteral("办公室"), QString(), QStringLiteral("总公司"), QStringLiteral("财务部"), QString(),
                  QString(), QStringLiteral("甲"), QDate(2024, 3, 5)};
  TransferOrder b = a;
  b.name = QStringLiteral("李四");
  b.code = QStringLiteral("0002");
  b.wrtPerson = QStringLiteral("乙");

  // Opened around the save, so A's order is written but stays uncommitted until held.commit().
  db::Transaction held = conn().begin();
  ASSERT_EQ(saveTransferOrder(conn(), a, true, {}), MoveSave::Saved);
  // Still empty after the join if B's save threw; the message then explains the failed assertion.
  std::optional<MoveSave> got;
  QString error;
  // An exception leaving the thread function would end the whole program, so a database error is
  // caught here and reported by the main thread. Both results are read after join().
  std::thread second([&] {
    try {
      got = saveTransferOrder(*other, b, true, {});
    } catch (const db::Error& e) {
      error = e.message();
    }
  });
  // B has found the number free and waits on A's row.
  for (int i = 0; i < 1000; ++i) {
    if (db::getSqlValue(*watcher, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                                 "current_database() AND wait_event_type = 'Lock'"))
            .toInt() > 0)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Must come before the join: B waits for this commit, and joining first would leave both waiting
  // for good.
  held.commit();
  second.join();
  ASSERT_TRUE(got.has_value()) << error.toStdString();
  // The collision has to come back as an ordinary result, not as a database error, so that the
  // window can ask for another number.
  EXPECT_EQ(*got, MoveSave::NumberTaken);
  db::Recordset r = watcher->open(QStringLiteral("SELECT fName FROM trsPersonMove"));
  ASSERT_EQ(r.RecordCount(), 1);
  EXPECT_EQ(r[0].toString(), QStringLiteral("张三"));
  // The single line is A's: B's refused save left nothing in the work history.
  EXPECT_EQ(db::getSqlValue(*watcher, QStringLiteral("SELECT COUNT(*) FROM tRsWork")), QStringLiteral("1"));
}

// The menu model opens the register on the template; a new account set proposes order 1.
class MoveMenu : public testing::AccountSetTest {};

TEST_F(MoveMenu, RegisterOpensFromTheMenuAndProposesTheFirstNumber) {
  testing::ensureApplication();
  registerControls();
  testing::UiDriver ui;
  auto control = com::registry().createAs<zkRs>(QStringLiteral("zk_Rs_Ocx.zkRs"));
  // Everything the control needs, path, password, user and rights, is set as properties before
  // Refresh opens the window.
  control->setProp(QStringLiteral("UserPath"), accountSet_.path());
  control->setProp(QStringLiteral("Password"), db::accountSetPassword());
  control->setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
  control->setProp(QStringLiteral("ZgName"), QStringLiteral("主管"));
  control->setProp(QStringLiteral("myPower"), QString(600, u'1'));
  com::ScopedFactory users(QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); });
  bool opened = false;
  // The handlers are nested because the entry window opens from inside the register. Each one must
  // close its window, or the call that opened it would not return.
  ui.onModal<frmRs_PersonAssign>([&](frmRs_PersonAssign& f) {
    opened = true;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("调令管理"));
    ui.onModal<frmRs_PersonAssignOk>([&](frmRs_PersonAssignOk& e) {
      e.Text1_GotFocus(1);
      EXPECT_EQ(e.Text1[0]->text(), QStringLiteral("1"));
      EXPECT_TRUE(testing::grabPng(e, QDir::temp().filePath(QStringLiteral("zk_frmRs_PersonAssignOk.png"))));
      // Every box keeps to its bytes, however the text comes in.
      e.cmdOK->setProperty("Tag", QStringLiteral("2"));
      testing::expectEveryLimitHolds(ui, e, {}, QStringLiteral("文本太小,无法容纳剪贴板数据."));
      ui.answer(ui::vbNo);  // what was typed is dropped
      e.cmdCancel_Click();
    });
    f.cmdAdd_Click();
    f.cmdQuit_Click();
  });
  // Returns after the register has been closed by the handler. The flag is checked as well, since
  // the expectations inside the handler say nothing if no window opened.
  control->Refresh(QStringLiteral("mnuRsOthMove"), 0);
  EXPECT_TRUE(opened);

  // The work-history dictionary rows name the table's columns.
  db::Recordset r = conn().open(QStringLiteral("SELECT FieldName FROM RptListDetail WHERE ftable = 'tRsWork'"));
  EXPECT_EQ(r.RecordCount(), 8);
  // The dictionary must list eight fields, and each name is looked up in the real table, so a
  // renamed or missing column shows up here by name.
  for (; !r.EOF_(); r.MoveNext())
    EXPECT_TRUE(conn().dialect().columnExists(conn(), QStringLiteral("tRsWork"), r[0].toString()))
        << r[0].toString().toStdString();
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
