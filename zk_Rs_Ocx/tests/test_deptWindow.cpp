// The department window on both engines: units added, changed and deleted through the
// edit panel behind the rights gate, the tree, the unit texts, the list and printing; and
// the window as the personnel control opens it on the template account set.
#include "RsSetTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zkPrint_Tvw/frmTvwPnt.h"
#include "zkPrint_Tvw/zkTvwPnt.h"
#include "zk_Brief/tables.h"
#include "zk_Rs_Ocx/frmRs_Dept.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/zkRs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace zk_Rs_Ocx::test {
namespace {

// Drives frmRs_Dept by calling its click handlers as the buttons would, then compares widgets,
// message boxes and table rows. DeptWindow seeds the tables, sets the manager's record behind rs()
// and opens the window itself; DeptFromControl lets zkRs::Refresh open it as a modal window.
// Answers to message boxes are queued in ui_ before the handler that shows them. The controls the
// window creates by name are replaced by small recorders, whose static members keep the results
// after the instances are gone.
const QString kTooLong = QStringLiteral("文本太小,无法容纳剪贴板数据.");
const QString kNoRight = QStringLiteral("您无权进入!");

// The users control, keeping every operation text of every instance the library makes.
class LogSink : public UsersRecorder {
 public:
  void Refresh() override {
    UsersRecorder::Refresh();
    // Type 9 is the operation log, whose text arrives in CompName; refreshes of other types are
    // left out.
    if (myType == 9) lines << CompName();
  }
  // Static, because the instances do not live as long as the test. SetUp empties it, or the lines
  // of the test before would still be there.
  static inline QStringList lines;
};

// The print control: what a grid print was lent.
class GridPrintSink : public QObject, public com::Control {
 public:
  // Notes the title and accepts each other property, so the caller sees no refusal.
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("myName")) title = value.toString();
    return true;
  }
  void Refresh() override {
    // The field list and the grid come as Qt dynamic properties and not through setProp, which is
    // why this class is a QObject too.
    fields = property("PFunt").toStringList();
    rows = qobject_cast<grid::Grid*>(property("Pgrid").value<QObject*>())->MaxRows();
  }
  static inline QString title;
  static inline QStringList fields;
  // Stays at -1 if no print was refreshed, which differs from a print of an empty grid.
  static inline int rows = -1;
};

// The code-table control's column chooser: confirms, after hiding the limit column.
class ColumnChooser : public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("myTable")) table = value.toString();
    // Setting Action to 5 is what would show the chooser. The update runs at once on the library's
    // own connection, so the new column choice is stored before the window reads it back.
    if (name == QLatin1String("Action") && value.toLong() == 5)
      rsConn().execute(QStringLiteral("UPDATE RptListDetail SET FieldSelected = 0 WHERE FieldName = 'fLimited'"));
    return true;
  }
  vb::Variant getProp(const QString& name) const override {
    // The table name handed back as BriefName is the sign of a confirmed choice; other names give
    // an empty value.
    return name == QLatin1String("BriefName") ? vb::Variant(table) : vb::Variant();
  }
  void Refresh() override {}
  QString table;
};

// Each test starts with no units and no staff of its own, with the column list, the code-table
// entries and one function row in place.
class DeptWindow : public RsSetTest {
 protected:
  void SetUp() override {
    // Without a set there is no connection to seed, so the rest is left out.
    if (!makeSet()) return;
    // 366 is the model's first position in the rights string; its actions follow from 367 to 370.
    func("mnuRsbm", "部门与组织架构", 366);
    // The parts are table, number, field, caption, selected, data type and code type; the number
    // serves as both OrderID and FieldID. The four selected tRs_Bm rows become the four columns of
    // the list. A row ending in a bar still splits into seven parts, so f[6] exists and is empty.
    for (const char* row : {"tRs_Bm|0|fCode|编码|1|1|", "tRs_Bm|1|fName|名称|1|1|", "tRs_Bm|2|fLimited|编制人数|1|2|",
                            "tRs_Bm|5|fRz|职员类别|1|8|fygxz", "tRsBasic|11|fygxz|职员类别|1|8|fygxz",
                            "tRsBasic|24|fGzName|工资级别|0|8|fGzName"}) {
      const QStringList f = QString::fromUtf8(row).split(u'|');
      conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, OrderID, FieldID, FieldName, FieldName_0, "
                                    "FieldSelected, FieldDataType, FieldBriefType, FieldGridWidth) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 10)"),
                     {f[0], f[1].toInt(), f[1].toInt(), f[2], f[3], f[4].toInt(), f[5].toInt(), f[6]});
    }
    // These fill the two combo boxes: fygxz the employee type, fGzName the salary grade.
    for (const char* row : {"fygxz|01|合同工", "fygxz|02|正式工", "fGzName|01|A级"}) {
      const QStringList f = QString::fromUtf8(row).split(u'|');
      conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES (?, ?, ?)"),
                     {f[0], f[1], f[2]});
    }
    connect();
    RsRecord& r = asManager();
    // The company name becomes the text of the tree's root, and appTitle the title of the refusal
    // messages.
    r.CompName = QStringLiteral("某公司");
    r.appTitle = QStringLiteral("人事管理系统");
    LogSink::lines.clear();
  }

  void func(const char* model, const char* caption, int serial) {
    conn().execute(QStringLiteral("INSERT INTO tSysFunc (myID, model_name, model_name_0, model_name_1, noUse_, SerialNo, "
                                  "SecondPass) VALUES (?, ?, ?, ?, 0, ?, 0)"),
                   {QString::fromLatin1(model), QString::fromLatin1(model), QString::fromUtf8(caption),
                    QString::fromUtf8(caption), serial});
  }
  // position goes into fYnxj: 0 makes the unit a department, 1 a position inside one.
  void unit(const char* code, const char* name, int limit = 0, int position = 0) {
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fLimited, fYnxj) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), limit, position});
  }
  // The employee's code also serves as the name. zt goes into fzt; the head counts of the tree
  // take in those with 1, the default.
  void staff(const char* code, const char* dept, int zt = 1) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(code), QString::fromUtf8(dept), zt});
  }
  QStringList rows(const QString& sql) {
    QStringList out;
    for (db::Recordset r = conn().open(sql); !r.EOF_(); r.MoveNext()) {
      QStringList f;
      // A NULL field reads as an empty string, so a unit without an employee type ends in a bare
      // bar: 01|总部|5|0|.
      for (int i = 0; i < r.fieldCount(); ++i) f << r[i].toString();
      out << f.join(u'|');
    }
    return out;
  }
  QStringList units() { return rows(QStringLiteral("SELECT fCode, fName, fLimited, fYnxj, fRz FROM tRs_Bm ORDER BY fCode")); }

  std::unique_ptr<frmRs_Dept> open() {
    auto f = std::make_unique<frmRs_Dept>();
    // The table name has to be set before loading, which reads the units from it. Upper case shows
    // that the window turns it into lower case.
    f->setMyTable(QStringLiteral("TRS_BM"));
    f->ensureLoaded();
    return f;
  }
  // Fills the panel and saves, answering the message that follows.
  void save(frmRs_Dept& f, const QString& code, const QString& name, const QString& limit = {}) {
    f.TxtCode->setText(code);
    f.TxtName->setText(name);
    f.txtNumber->setText(limit);
    // Queued before the click, because the message box appears inside cmdSave_Click.
    ui_.answer(ui::vbOK);
    f.cmdSave_Click();
  }
  // Esc as the user presses it on the shown window.
  static void escape(QWidget& w) {
    w.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the caller can check the result on the next
    // line.
    QCoreApplication::sendEvent(&w, &press);
  }
  // Gives an empty text while no message has been shown, since back() on an empty list is
  // undefined.
  QString lastText() const { return ui_.shown().empty() ? QString() : ui_.shown().back().text; }
  static QStringList items(const QComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.count(); ++i) out << c.itemText(i);
    return out;
  }
  static QStringList gridColumn(const grid::Grid& g, int col) {
    QStringList out;
    // Data rows count from 1; row 0 holds the column captions.
    for (int r = 1; r <= g.MaxRows(); ++r) out << g.GetText(col, r);
    return out;
  }

  testing::UiDriver ui_;
  // Replaces the users control for the whole life of the fixture, so that the window's log entries
  // end up in LogSink.
  com::ScopedFactory users_{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<LogSink>(); }};
};

// A department and a position inside it, added in one run of the panel; the tree hangs
// the position under the department; a unit with sub-units or staff is not deleted.
TEST_P(DeptWindow, AddedUnitsFormTheTreeAndDeleteKeepsUnitsInUse) {
  auto f = open();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("部门与组织架构"));
  EXPECT_EQ(f->lblTitle->text(), QStringLiteral("部门一览表"));
  EXPECT_EQ(f->myTable(), QStringLiteral("trs_bm"));
  EXPECT_EQ(f->rightsModel(), QStringLiteral("mnuRsbm"));
  // The entry for all departments is there without any unit and keeps index 0; the departments
  // follow from 1.
  EXPECT_EQ(items(*f->cboDept), QStringList{"==所有部门=="});
  // The blank first entry lets a unit go without a type, so 合同工 has index 1.
  EXPECT_EQ(items(*f->cboRsType), (QStringList{"", "合同工", "正式工"}));
  EXPECT_EQ(items(*f->cboGzType), (QStringList{"", "A级"}));

  f->cmdAdd_Click();
  EXPECT_EQ(f->mode(), frmRs_Dept::Adding);
  // isVisibleTo asks whether the panel would show if the window did. The window itself is not
  // shown here, so isVisible would be false for each child.
  EXPECT_TRUE(f->fraEdit->isVisibleTo(f.get()));
  // While the panel is open the tree side and the buttons are locked, so the selection cannot
  // change under an unfinished edit.
  EXPECT_FALSE(f->fraLeft->isEnabled());
  EXPECT_FALSE(f->cmdAdd->isEnabled());
  EXPECT_FALSE(f->cboRsType->isVisibleTo(f.get()));
  save(*f, QStringLiteral("01"), QStringLiteral("总部"), QStringLiteral("5"));
  EXPECT_EQ(lastText(), QStringLiteral("总部: 部门新增完毕！"));
  EXPECT_EQ(ui_.shown().back().style, ui::vbInformation);
  // The panel stays open and empty for the next unit.
  EXPECT_EQ(f->mode(), frmRs_Dept::Adding);
  EXPECT_TRUE(f->fraEdit->isVisibleTo(f.get()));
  // The three texts are joined, so one comparison shows that all boxes are empty.
  EXPECT_EQ(f->TxtCode->text() + f->TxtName->text() + f->txtNumber->text(), QString());

  // click() raises the signals of a real click. The box turns the panel from department to
  // position, which renames the labels and shows the type list.
  f->Check1->click();
  EXPECT_EQ(f->lblCode->text(), QStringLiteral("岗位编号"));
  EXPECT_EQ(f->lblName->text(), QStringLiteral("岗位名称"));
  EXPECT_TRUE(f->cboRsType->isVisibleTo(f.get()));
  f->cboRsType->setCurrentIndex(1);
  save(*f, QStringLiteral("0101"), QStringLiteral("经理"));
  EXPECT_EQ(lastText(), QStringLiteral("经理: 岗位新增完毕！"));
  f->cmdCancel_Click();
  EXPECT_EQ(f->mode(), frmRs_Dept::None);
  EXPECT_FALSE(f->fraEdit->isVisibleTo(f.get()));
  EXPECT_TRUE(f->cmdAdd->isEnabled());

  EXPECT_EQ(units(), (QStringList{"01|总部|5|0|", "0101|经理|0|1|合同工"}));
  // A node's key is B followed by the unit's code, and the parent is found from the beginning of
  // the code: 0101 hangs under 01, and 01 under the root, whose key is B alone.
  EXPECT_EQ(f->Tree1->parentKey(QStringLiteral("B0101")), QStringLiteral("B01"));
  EXPECT_EQ(f->Tree1->parentKey(QStringLiteral("B01")), QStringLiteral("B"));
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B01")), QStringLiteral("总部"));
  EXPECT_EQ(f->Tree1->nodeImage(QStringLiteral("B0101")), QStringLiteral("5"));
  // The filter lists departments; the position 经理 is left out.
  EXPECT_EQ(items(*f->cboDept), (QStringList{"==所有部门==", "总部"}));
  // The add action is logged once for two units, because the gate is asked when the panel opens
  // and not at each save.
  EXPECT_EQ(LogSink::lines,
            (QStringList{"部门与组织架构-新增", "总部: 部门新增完毕！", "经理: 岗位新增完毕！"}));

  f->Tree1_NodeClick(QStringLiteral("B01"));
  ui_.answer(ui::vbOK);
  f->cmdDel_Click();
  EXPECT_EQ(lastText(), QStringLiteral("该部门尚有下级,不能删除。"));
  EXPECT_EQ(ui_.shown().back().style, ui::vbOKOnly);

  // 0101 has no sub-units, so the refusal that follows comes from its employee.
  staff("001", "0101");
  f->Tree1_NodeClick(QStringLiteral("B0101"));
  ui_.answer(ui::vbOK);
  f->cmdDel_Click();
  EXPECT_EQ(lastText(), QStringLiteral("该部门尚有职员,不能删除。"));
  EXPECT_EQ(units().size(), 2);

  // Moving the employee to 01 frees 0101, which is still the selected unit. No keeps the row, Yes
  // removes it.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fBmCode = '01'"));
  ui_.answer(ui::vbNo);
  f->cmdDel_Click();
  EXPECT_EQ(lastText(), QStringLiteral("是否删除 部门 ( 经理 ) ?"));
  EXPECT_EQ(units().size(), 2);
  ui_.answer(ui::vbYes);
  f->cmdDel_Click();
  EXPECT_EQ(units(), QStringList{"01|总部|5|0|"});
  EXPECT_FALSE(f->Tree1->contains(QStringLiteral("B0101")));
  // The selection is cleared with the unit, so a later action cannot reach a deleted code.
  EXPECT_EQ(f->selectedCode(), QString());
  EXPECT_EQ(LogSink::lines.last(), QStringLiteral("删除部门:0101-经理"));
}

// Save refuses an empty code or name (blanks count as empty) and a code or name in use;
// a change may keep its own name, and the unit stays selected under its new code.
TEST_P(DeptWindow, SaveRefusalsAndChanges) {
  unit("01", "总部");
  unit("02", "财务");
  auto f = open();
  f->cmdAdd_Click();
  struct Case {
    const char* code;
    const char* name;
    const char* message;
    int style;
  };
  // The empty code and name are plain messages, the ones already in use carry the exclamation
  // style. In each case one field is acceptable, so the message shows which field was refused.
  const Case refusals[] = {
      {"  ", "新部", "部门编码不能为空。", ui::vbOKOnly},
      {"03", " ", "部门名称不能为空。", ui::vbOKOnly},
      {"01", "新部", "编号已存在。", ui::vbExclamation},
      {"03", "财务", "名称已存在。", ui::vbExclamation},
  };
  for (const Case& c : refusals) {
    save(*f, QString::fromUtf8(c.code), QString::fromUtf8(c.name));
    EXPECT_EQ(lastText(), QString::fromUtf8(c.message)) << c.message;
    EXPECT_EQ(ui_.shown().back().style, c.style) << c.message;
    EXPECT_EQ(ui_.shown().back().title, QStringLiteral("人事管理系统"));
  }
  EXPECT_EQ(units().size(), 2);
  // A refusal leaves the panel open, so the user can correct the entry.
  EXPECT_EQ(f->mode(), frmRs_Dept::Adding);
  escape(*f);  // Esc cancels the panel
  EXPECT_EQ(f->mode(), frmRs_Dept::None);
  EXPECT_FALSE(f->fraEdit->isVisibleTo(f.get()));

  f->Tree1_NodeClick(QStringLiteral("B02"));
  f->cmdChg_Click();
  EXPECT_EQ(f->TxtCode->text(), QStringLiteral("02"));
  EXPECT_EQ(f->TxtName->text(), QStringLiteral("财务"));
  // Name and code are each checked against the other units: first the name of 01 is refused, then
  // its code. The third save keeps the unit's own code and name and goes through.
  save(*f, QStringLiteral("02"), QStringLiteral("总部"));
  EXPECT_EQ(lastText(), QStringLiteral("名称已存在。"));
  save(*f, QStringLiteral("01"), QStringLiteral("财务"));
  EXPECT_EQ(lastText(), QStringLiteral("编号已存在。"));
  save(*f, QStringLiteral("02"), QStringLiteral("财务"), QStringLiteral("7"));
  EXPECT_EQ(lastText(), QStringLiteral("财务: 部门修改完毕！"));
  // A change closes the panel after saving, whereas adding keeps it open for the next unit.
  EXPECT_EQ(f->mode(), frmRs_Dept::None);
  EXPECT_FALSE(f->fraEdit->isVisibleTo(f.get()));

  // The unit is still selected after the save, so Change works without another click in the tree.
  f->cmdChg_Click();
  save(*f, QStringLiteral("03"), QStringLiteral("财务部"), QStringLiteral("7"));
  // The message uses the name the unit had before the change, 财务, although the row now holds 财务部.
  EXPECT_EQ(lastText(), QStringLiteral("财务: 部门修改完毕！"));
  EXPECT_EQ(units(), (QStringList{"01|总部|0|0|", "03|财务部|7|0|"}));
  EXPECT_EQ(f->selectedCode(), QStringLiteral("03"));
  EXPECT_EQ(items(*f->cboDept), (QStringList{"==所有部门==", "总部", "财务部"}));

  // A save that fails leaves every row and the panel as they were.
  conn().execute(QStringLiteral("CREATE TABLE tGzP0 (fBm VARCHAR(40))"));
  // The index makes the save fail: the payroll key of 03 would have to become that of 04, which
  // the next statement puts in beforehand.
  conn().execute(QStringLiteral("CREATE UNIQUE INDEX ux_tGzP0 ON tGzP0 (fBm)"));
  conn().execute(QStringLiteral("INSERT INTO tGzP0 (fBm) VALUES (?), (?)"),
                 {QStringLiteral("03\t财务部"), QStringLiteral("04\t会计")});
  f->cmdChg_Click();
  save(*f, QStringLiteral("04"), QStringLiteral("会计"));
  EXPECT_EQ(lastText(), QStringLiteral("存盘错误!"));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("部门与组织架构"));
  // The panel stays in change mode, and the unit's row is back at 03, so nothing of the failed
  // save remains.
  EXPECT_EQ(f->mode(), frmRs_Dept::Changing);
  EXPECT_EQ(units(), (QStringList{"01|总部|0|0|", "03|财务部|7|0|"}));
}

// With codes hidden and head counts shown a click still finds its unit; the root keeps the
// selection; a double-click on a unit runs Change with the unit's values.
TEST_P(DeptWindow, NodeClicksSelectByNameOrCode) {
  unit("01", "总部", 5);
  unit("0101", "经理", 0, 1);
  // 旧类别 is not among the code-table entries, so it can come from the unit's row alone.
  conn().execute(QStringLiteral("UPDATE tRs_Bm SET fRz = '旧类别', fgzname = 'A级' WHERE fCode = '0101'"));
  staff("001", "01");
  staff("002", "0101");
  // With fzt at 2 this employee is not counted, which leaves two of the three.
  staff("003", "0101", 2);
  auto f = open();
  f->chkTotalMan->click();
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B")), QStringLiteral("某公司\t(共2人)"));
  // The count of a department includes its sub-units: one employee in 01 and one in 0101 make two.
  // The limit 5 is the department's own, and tabs separate the parts.
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B01")), QStringLiteral("总部\t(限5人,共2人)"));
  f->Tree1_NodeClick(QStringLiteral("B0101"));
  EXPECT_EQ(f->selectedCode() + u'|' + f->selectedName(), QStringLiteral("0101|经理"));
  // The caption of the first text page follows the kind of unit: 岗位描述 for a position, 部门职能 for a
  // department.
  EXPECT_EQ(f->optDetail[0]->text(), QStringLiteral("岗位描述"));
  f->chkNoListCode->click();
  // With codes shown the text has a further part in front, so the name is no longer the first one
  // and the selection must not rely on its place.
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B01")), QStringLiteral("01\t总部\t(限5人,共2人)"));
  f->Tree1_NodeClick(QStringLiteral("B01"));
  EXPECT_EQ(f->selectedCode() + u'|' + f->selectedName(), QStringLiteral("01|总部"));
  EXPECT_EQ(f->optDetail[0]->text(), QStringLiteral("部门职能"));

  f->Tree1_NodeClick(QStringLiteral("B0101"));
  f->Tree1_NodeClick(QStringLiteral("B"));
  EXPECT_EQ(f->selectedCode(), QStringLiteral("0101"));
  f->Tree1_DblClick();  // the root is no unit to change
  EXPECT_EQ(f->mode(), frmRs_Dept::None);
  f->cmdChg_Click();  // the button still acts on the unit selected before
  EXPECT_EQ(f->mode(), frmRs_Dept::Changing);
  f->cmdCancel_Click();

  f->Tree1_NodeClick(QStringLiteral("B0101"));
  f->Tree1_DblClick();
  EXPECT_EQ(f->mode(), frmRs_Dept::Changing);
  EXPECT_EQ(f->TxtCode->text(), QStringLiteral("0101"));
  EXPECT_TRUE(f->Check1->isChecked());
  EXPECT_EQ(f->lblCode->text(), QStringLiteral("岗位编号"));
  EXPECT_EQ(f->cboRsType->currentText(), QStringLiteral("旧类别"));  // kept, though the list lacks it
  EXPECT_EQ(f->cboGzType->currentText(), QStringLiteral("A级"));
  // A unit without a limit shows 0 and not an empty box.
  EXPECT_EQ(f->txtNumber->text(), QStringLiteral("0"));
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_EQ(lastText(), QStringLiteral("经理: 岗位修改完毕！"));
  // Saving without an edit writes the same values back, including the type that the list lacks.
  EXPECT_EQ(rows(QStringLiteral("SELECT fRz, fgzname FROM tRs_Bm WHERE fCode = '0101'")), QStringList{"旧类别|A级"});
  EXPECT_TRUE(ui_.shown().size() == 1u);
}

// Each action asks the gate at its own position (mnuRsbm at 366: add 367, change 368,
// delete 369, texts 370) and does nothing when refused; without mnuRsbm in tSysFunc the
// window answers to mnuRsSysBm.
TEST_P(DeptWindow, EveryActionPassesTheGate) {
  unit("01", "总部");
  auto f = open();
  f->Tree1_NodeClick(QStringLiteral("B01"));
  struct Case {
    int position;
    std::function<void()> act;
  };
  const Case cases[] = {
      {367, [&] { f->cmdAdd_Click(); }},
      {368, [&] { f->Tree1_DblClick(); }},
      {369, [&] { f->cmdDel_Click(); }},
      {370, [&] { f->cmdDetail_Click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // The rights are filled anew in each round, so exactly one position is missing at a time.
    rs().myPower = QString(600, u'1');
    // Positions count from 1 and string indexes from 0: position 367 is the character at index
    // 366.
    rs().myPower[c.position - 1] = u'0';
    ui_.answer(ui::vbOK);
    c.act();
    EXPECT_EQ(lastText(), kNoRight);
    EXPECT_EQ(f->mode(), frmRs_Dept::None);
    EXPECT_FALSE(f->textEditing());
    EXPECT_FALSE(f->fraEdit->isVisibleTo(f.get()));
    EXPECT_EQ(units(), QStringList{"01|总部|0|0|"});
  }
  // A refused action leaves no line in the log either.
  EXPECT_TRUE(LogSink::lines.isEmpty());

  conn().execute(QStringLiteral("DELETE FROM tSysFunc"));
  func("mnuRsSysBm", "部门设置", 400);
  rs().myPower = QString(600, u'1');
  // A new window is opened because the model and its caption come from tSysFunc, which has just
  // changed. The log line then begins with the new caption.
  auto g = open();
  EXPECT_EQ(g->rightsModel(), QStringLiteral("mnuRsSysBm"));
  g->cmdAdd_Click();
  EXPECT_EQ(LogSink::lines, QStringList{"部门设置-新增"});
}

// The two texts of a unit: only a changed page is written; Cancel asks about changes.
TEST_P(DeptWindow, UnitTextsSaveWhatChanged) {
  unit("01", "总部");
  conn().execute(QStringLiteral("UPDATE tRs_Bm SET fDetail1 = '旧职能', fDetail2 = '旧备注'"));
  auto f = open();
  // Without a unit there is nothing to keep texts for.
  ui_.answer(ui::vbOK);
  f->cmdDetail_Click();
  EXPECT_EQ(lastText(), QStringLiteral("请选择部门或职务！"));
  EXPECT_FALSE(f->textEditing());

  f->Tree1_NodeClick(QStringLiteral("B01"));
  EXPECT_EQ(f->Text1->toPlainText(), QStringLiteral("旧职能"));
  EXPECT_TRUE(f->Text1->isReadOnly());
  f->cmdDetail_Click();
  EXPECT_TRUE(f->textEditing());
  EXPECT_FALSE(f->Text1->isReadOnly());
  EXPECT_FALSE(f->cmdAdd->isEnabled());
  EXPECT_FALSE(f->chkList->isEnabled());
  // Two lines for two clicks: the first, without a unit, was logged as well, because the gate is
  // asked before the selection is checked.
  EXPECT_EQ(LogSink::lines, (QStringList{"部门与组织架构-审核", "部门与组织架构-审核"}));

  f->cmdPosOk_Click();  // nothing changed: nothing said
  // The count is still that of the first message, so the save without changes showed none.
  EXPECT_EQ(ui_.shown().size(), 1u);
  // The quote and the semicolon have to reach the column as plain text; put into the statement
  // unescaped, they would end it early.
  f->Text1->setPlainText(QStringLiteral("新职能'; 删"));
  ui_.answer(ui::vbOK);
  f->cmdPosOk_Click();
  EXPECT_EQ(lastText(), QStringLiteral("工作职责与流程存盘完毕!"));
  // Saving does not leave the edit; Cancel does that.
  EXPECT_TRUE(f->textEditing());
  // Another station changed the remarks meanwhile: an unchanged page writes nothing.
  conn().execute(QStringLiteral("UPDATE tRs_Bm SET fDetail2 = '别处备注'"));
  EXPECT_EQ(rows(QStringLiteral("SELECT fDetail1, fDetail2 FROM tRs_Bm")), QStringList{"新职能'; 删|别处备注"});

  f->Text2->setPlainText(QStringLiteral("新备注"));
  ui_.answer(ui::vbCancel);
  f->cmdPosCancel_Click();
  EXPECT_EQ(lastText(), QStringLiteral("工作职责与流程内容已经改变，是否存盘？"));
  EXPECT_EQ(ui_.shown().back().style, ui::vbYesNoCancel | ui::vbQuestion);
  // The answer Cancel goes back to the edit, and nothing is written or dropped.
  EXPECT_TRUE(f->textEditing());

  f->Text2->setPlainText(QStringLiteral("新备注"));
  // Two boxes follow each other: Yes answers the question, OK the report of the save. The answers
  // are queued in that order.
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f->cmdPosCancel_Click();
  // Yes saves and stays in the edit, as the save button does.
  EXPECT_TRUE(f->textEditing());
  EXPECT_EQ(rows(QStringLiteral("SELECT fDetail2 FROM tRs_Bm")), QStringList{"新备注"});

  f->Text2->setPlainText(QStringLiteral("不要了"));
  ui_.answer(ui::vbNo);
  escape(*f);  // Esc is the texts' Cancel
  EXPECT_FALSE(f->textEditing());
  EXPECT_TRUE(f->Text2->isReadOnly());
  // No puts the stored text back into the page and locks it again.
  EXPECT_EQ(f->Text2->toPlainText(), QStringLiteral("新备注"));
  EXPECT_EQ(rows(QStringLiteral("SELECT fDetail2 FROM tRs_Bm")), QStringList{"新备注"});

  // A unit deleted meanwhile: the texts are not reported as saved.
  f->cmdDetail_Click();
  // An update that finds no row is no error for the database, so the window has to notice by
  // itself that nothing was saved.
  conn().execute(QStringLiteral("DELETE FROM tRs_Bm"));
  f->Text1->setPlainText(QStringLiteral("无处存"));
  ui_.answer(ui::vbOK);
  f->cmdPosOk_Click();
  EXPECT_EQ(lastText(), QStringLiteral("存盘错误!"));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("部门与组织架构"));
}

// The list: positions, departments or both below the chosen department; the column
// chooser lays it out again; it prints with the chosen department; the tree prints under
// the window's caption.
TEST_P(DeptWindow, ListModeFiltersRelaysAndPrints) {
  unit("01", "总部");
  unit("0101", "经理", 0, 1);
  unit("0102", "会计", 3, 1);
  unit("02", "财务");
  auto f = open();
  // List mode starts with the positions alone: of the four units 0101 and 0102 appear.
  f->chkList->click();
  EXPECT_TRUE(f->listMode());
  EXPECT_TRUE(f->Grid1->isVisibleTo(f.get()));
  EXPECT_FALSE(f->Text1->isVisibleTo(f.get()));
  EXPECT_FALSE(f->cmdDetail->isEnabled());
  f->cmdAdd_Click();
  f->cmdCancel_Click();
  EXPECT_FALSE(f->cmdDetail->isEnabled()) << "the texts stay out of reach in list mode";
  EXPECT_TRUE(f->CmdlistOption->isVisibleTo(f.get()));
  EXPECT_EQ(f->cmdPrint->text(), QStringLiteral("列表打印"));
  EXPECT_EQ(f->Grid1->GetText(1, 0), QStringLiteral("编码"));
  EXPECT_EQ(gridColumn(*f->Grid1, 1), (QStringList{"0101", "0102"}));
  EXPECT_EQ(gridColumn(*f->Grid1, 3), (QStringList{"0", "3"}));
  // Adds the departments to the positions, so all four units appear in the order of their codes.
  f->chkBmList->click();
  EXPECT_EQ(gridColumn(*f->Grid1, 1), (QStringList{"01", "0101", "0102", "02"}));
  // Now the positions are off and the departments on, which leaves 01 and 02. The grid stays as
  // long as one of the two boxes is ticked.
  f->chkList->click();
  EXPECT_EQ(gridColumn(*f->Grid1, 2), (QStringList{"总部", "财务"}));
  // Index 2 is 财务, after the entry for all and 总部. The choice narrows the tree as well as the
  // list.
  f->cboDept->setCurrentIndex(2);
  EXPECT_EQ(gridColumn(*f->Grid1, 2), QStringList{"财务"});
  EXPECT_EQ(f->Tree1->keys(), (QStringList{"B", "B02"}));
  f->chkList->click();
  EXPECT_EQ(gridColumn(*f->Grid1, 2), QStringList{"财务"});
  ui_.answer(ui::vbOK);
  f->chkBmList->click();  // the positions of 财务: none
  EXPECT_EQ(lastText(), QStringLiteral("未有符合条件的记录"));
  EXPECT_EQ(ui_.shown().back().style, ui::vbInformation);
  // Back to 总部, whose two positions fill the list again for the steps that follow.
  f->cboDept->setCurrentIndex(1);
  EXPECT_EQ(f->Grid1->MaxRows(), 2);

  {
    // The braces limit the replacement to this step; the print below gets its own.
    com::ScopedFactory brief(QStringLiteral("zkBrief_ADO.zkBrief"), [] { return std::make_unique<ColumnChooser>(); });
    EXPECT_EQ(f->Grid1->MaxCols(), 4);
    f->CmdlistOption_Click();
    // The hidden limit column was the third, so the employee type moves from column 4 to 3. The
    // rows are loaded again with the same filter and remain two.
    EXPECT_EQ(f->Grid1->MaxCols(), 3);
    EXPECT_EQ(f->Grid1->GetText(3, 0), QStringLiteral("职员类别"));
    EXPECT_EQ(f->Grid1->MaxRows(), 2);
  }
  {
    com::ScopedFactory print(QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<GridPrintSink>(); });
    rs().companyPrintFields = QStringList{"公司编号", "C1"};
    f->cmdPrint_Click();
    EXPECT_EQ(GridPrintSink::title, QStringLiteral("部门职务列表"));
    // The chosen department goes in front as a pair of caption and value, followed by the
    // company's pairs.
    EXPECT_EQ(GridPrintSink::fields, (QStringList{"部门", "总部", "公司编号", "C1"}));
    EXPECT_EQ(GridPrintSink::rows, 2);
  }
  // Drops the controls created so far, the grid print's recorder among them, before the tree is
  // printed.
  releaseEmptyForm();

  // Both boxes are off now, which brings back the tree and the unit texts.
  f->chkList->click();
  EXPECT_FALSE(f->listMode());
  EXPECT_TRUE(f->Text1->isVisibleTo(f.get()));
  zkPrint_Tvw::registerControls();
  bool previewed = false;
  // Registered before the print, since the preview is modal and cmdPrint_Click does not return
  // until it closes. cmdQuit_Click inside ends it.
  ui_.onModal<zkPrint_Tvw::frmTvwPnt>([&](zkPrint_Tvw::frmTvwPnt& p) {
    previewed = true;
    EXPECT_EQ(p.windowTitle(), QStringLiteral("部门与组织架构"));
    EXPECT_EQ(zkPrint_Tvw::treePrintState().Tree, f->Tree1);
    p.cmdQuit_Click();
  });
  f->cmdPrint_Click();
  // The expectations above sit in the handler and would pass unnoticed if no preview opened.
  EXPECT_TRUE(previewed);
}

// The three boxes hold their byte limits by every way text comes in; the limit box takes
// digits only.
TEST_P(DeptWindow, PanelBoxesKeepTheirLimits) {
  if (pg()) GTEST_SKIP() << "no SQL in the boxes";
  auto f = open();
  f->show();
  f->cmdAdd_Click();
  // Enter steps from the code box to the name box.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(f->TxtCode, &enter);
  // focusWidget names the window's own focus child, so the check does not depend on which window
  // is active.
  EXPECT_EQ(f->focusWidget(), f->TxtName);
  // Of seven digits six stay and the too-long message appears; 42 fits and is taken as it is.
  testing::expectLimitHolds(ui_, {f->txtNumber, QStringLiteral("1234567"), QStringLiteral("123456"), true,
                                  QStringLiteral("42")},
                            kTooLong);
  // Characters other than digits are dropped without a message: 12a leaves 12, and -1 below leaves
  // 1, so no negative limit can be entered.
  testing::expectLimitHolds(ui_, {f->txtNumber, QStringLiteral("12a"), QStringLiteral("12"), false, QStringLiteral("7")},
                            kTooLong);
  testing::expectLimitHolds(ui_, {f->txtNumber, QStringLiteral("-1"), QStringLiteral("1"), false, QStringLiteral("0")},
                            kTooLong);
  // Ten of the eleven characters stay, and the message appears as for the digits.
  testing::expectLimitHolds(ui_, {f->TxtName, QString(11, u'名'), QString(10, u'名'), true, QStringLiteral("销售部")},
                            kTooLong);
  testing::expectEveryLimitHolds(ui_, *f, {f->txtNumber, f->TxtName}, kTooLong);
  ui_.answer(ui::vbNo);  // 是否保存?: what was typed goes
  f->cmdCancel_Click();
}

ZK_ON_BOTH_ENGINES(DeptWindow);

// The window as the personnel control opens it for both models on the template, at no
// less than its smallest size.
class DeptFromControl : public testing::AccountSetTest {
 protected:
  DeptFromControl() {
    testing::ensureApplication();
    registerControls();
    // Keeps the shared record as it is before the properties change it; the destructor puts it
    // back, so user and rights do not reach later tests.
    saved_ = rs();
    control.setProp(QStringLiteral("UserPath"), accountSet_.path());
    control.setProp(QStringLiteral("Password"), db::accountSetPassword());
    control.setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
    control.setProp(QStringLiteral("ZgName"), QStringLiteral("主管"));
    control.setProp(QStringLiteral("CompName"), QStringLiteral("星光公司"));
    // Grants each position, so the gate does not stop cmdChg_Click below.
    control.setProp(QStringLiteral("myPower"), QString(600, u'1'));
  }
  ~DeptFromControl() override { rs() = saved_; }
  RsRecord saved_;
  zkRs control;
  testing::UiDriver ui_;
};

TEST_F(DeptFromControl, BothModelsOpenTheWindow) {
  conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售部', 0), "
                                "('0101', '销售经理', 1), ('02', '财务部', 0)"));
  int opened = 0;
  // The second model is in upper case and opens the same window. Both runs answer to mnuRsbm,
  // because the template has a row for it.
  for (const char* model : {"mnuRsbm", "MNURSSYSBM"}) {
    // The handler runs while Refresh waits in the modal window, which is when the connection can
    // be seen open.
    ui_.onModal<frmRs_Dept>([&](frmRs_Dept& f) {
      ++opened;
      EXPECT_EQ(f.windowTitle(), QStringLiteral("部门与组织架构"));
      EXPECT_EQ(f.myTable(), QStringLiteral("trs_bm"));
      EXPECT_EQ(f.rightsModel(), QStringLiteral("mnuRsbm"));
      EXPECT_TRUE(rsConnOpen());
      // Asks for far less than the minimum, so the window has to hold its own size. At 96 dpi,
      // with 15 twips to a pixel, 9720 by 6900 twips are 648 by 460 pixels.
      f.resize(100, 100);
      EXPECT_GE(f.width(), ui::twipsToPx(9720));
      EXPECT_GE(f.height(), ui::twipsToPx(6900));
      EXPECT_EQ(f.Tree1->nodeText(QStringLiteral("B")), QStringLiteral("星光公司"));
      EXPECT_EQ(f.Tree1->parentKey(QStringLiteral("B0101")), QStringLiteral("B01"));
      // The pictures of the tree, the panel and the list are taken in the first run; the second
      // would overwrite them with the same views.
      if (opened == 1) {
        const QString folder = QDir::temp().filePath(QStringLiteral("zk_frmRs_Dept_"));
        f.Tree1_NodeClick(QStringLiteral("B0101"));
        EXPECT_TRUE(testing::grabPng(f, folder + QStringLiteral("tree.png")));
        f.cmdChg_Click();
        EXPECT_TRUE(testing::grabPng(f, folder + QStringLiteral("panel.png")));
        f.cmdCancel_Click();
        f.chkList->click();
        EXPECT_TRUE(testing::grabPng(f, folder + QStringLiteral("list.png")));
      }
      // Closes the modal window; without it Refresh would not return.
      f.cmdQuit_Click();
    });
    control.Refresh(QString::fromLatin1(model), 0);
    EXPECT_FALSE(rsConnOpen());
  }
  // Shows that the handler ran for both models, since its expectations count for nothing if no
  // window opens.
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
