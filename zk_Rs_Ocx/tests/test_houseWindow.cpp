// The dormitory window on both engines: room editing with its checks, refusals and log
// texts, the code change carried to the employees, the note, the occupant list, the room
// pick that hands back only a double-clicked room, and the two prints.
#include "RsSetTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zkPrint_Tvw/frmTvwPnt.h"
#include "zkPrint_Tvw/zkTvwPnt.h"
#include "zk_Brief/tables.h"
#include "zk_Rs_Ocx/frmRs_House.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsHouse.h"
#include "zk_Rs_Ocx/zkRs.h"

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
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

// Stands in for the print control: what a grid print was given.
class GridPrintRecorder : public QObject, public com::Control {
 public:
  // Keeps the myName value as the title and answers true for every other name too, so the caller
  // sees no property refused.
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("myName")) title = value.toString();
    return true;
  }
  // Takes its input at the moment a real control would print. Heading fields and grid come from
  // the object's own properties, not from setProp, and a Pgrid that is missing or is no Grid gives
  // -1 rows, which can't be mistaken for an empty grid.
  void Refresh() override {
    fields = property("PFunt").toStringList();
    auto* g = qobject_cast<grid::Grid*>(property("Pgrid").value<QObject*>());
    rows = g ? g->MaxRows() : -1;
  }
  // Static because the factory hands the recorder to the window and the test never holds the
  // instance; the values can still be read after the control is gone. They also carry over from
  // one print to the next.
  static inline QString title;
  static inline QStringList fields;
  static inline int rows = -1;
};

// Fixture for the window tests, run once per engine. It fills the tables directly, drives the
// window through its handlers and reads the result back with SQL, so a check doesn't depend on
// what the window shows. Log texts come from a recorder registered in place of the user control.
class House : public RsSetTest {
 protected:
  // Without an account set it returns early, leaving the dictionary, the connection and the
  // session record untouched.
  void SetUp() override {
    if (!makeSet()) return;
    // The occupant grid's dictionary: code, name and room.
    int id = 0;
    // FieldID runs 0, 1, 2 in this order, which puts code, name and room in grid columns 1, 2 and
    // 3, where the occupant test reads them.
    for (const char* f : {"fCode", "fName", "neckline"})
      conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldID, FieldSelected, FieldDataType, "
                                    "FieldGridWidth, FieldName_0, FieldName_1) VALUES ('tRs_House', ?, ?, 1, 1, 10, ?, ?)"),
                     {QString::fromLatin1(f), id++, QString::fromLatin1(f), QString::fromLatin1(f)});
    RsRecord& r = connect();
    r.CompName = QStringLiteral("某公司");
    r.UserName = QStringLiteral("张三");
    r.Language = 0;
    r.appTitle.clear();
    // A stale pick is planted here, so that a test can tell a pick the window cleared from one
    // that was never set.
    r.pickedCode = QStringLiteral("旧房");
    r.pickedName = QStringLiteral("旧名");
  }
  // The kind goes to fYnxj: 0 is a node that is no room, such as a building, while 1 and 2 are
  // men's and women's rooms. The limit is stored as 0, so a test that needs another one updates
  // the row.
  void room(const char* code, const char* name, int kind = 1, const char* note = "") {
    conn().execute(QStringLiteral("INSERT INTO tRs_House (fCode, fName, fLimited, fYnxj, fDetail1) VALUES (?, ?, 0, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), kind, QString::fromUtf8(note)});
  }
  // The neckline column holds the code of the employee's room. A zt of 1 means in service; the
  // tests use 2 for someone who has left.
  void staff(const char* code, const char* name, const char* neckline, int zt = 1) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt, neckline) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), zt, QString::fromUtf8(neckline)});
  }
  QString scalar(const QString& sql, const db::Params& params = {}) {
    db::Recordset r = conn().open(sql, params);
    return r.EOF_() ? QStringLiteral("<none>") : r[0].toString();
  }
  // One string per row, "code name kind", sorted by code, so that a single comparison covers the
  // whole table and shows an extra row as well as a missing one.
  QStringList rooms() {
    QStringList out;
    for (db::Recordset r = conn().open(QStringLiteral("SELECT fCode, fName, fYnxj FROM tRs_House ORDER BY fCode"));
         !r.EOF_(); r.MoveNext())
      out << r[0].toString() + u' ' + r[1].toString() + u' ' + r[2].toString();
    return out;
  }
  QStringList necklines() {
    QStringList out;
    for (db::Recordset r = conn().open(QStringLiteral("SELECT fCode, neckline FROM tRsBasic ORDER BY fCode")); !r.EOF_();
         r.MoveNext())
      out << r[0].toString() + u'=' + r[1].toString();
    return out;
  }
  // If the control in use is not the recorder, the list is empty instead of the cast failing the
  // test.
  QStringList logged() {
    auto* users = dynamic_cast<UsersRecorder*>(rsControl(QStringLiteral("zkUser1")));
    return users ? users->logged : QStringList();
  }
  // Opens the window loaded in a state, as its caller would before showing it.
  std::unique_ptr<frmRs_House> window(int state) {
    // State is set before ensureLoaded, since the caption and the visible buttons checked right
    // after loading depend on it.
    auto f = std::make_unique<frmRs_House>();
    f->State = state;
    f->ensureLoaded();
    return f;
  }
  // Expects the panel to be open already. Check1 is clicked only when it differs, because a click
  // toggles it; unlike setChecked, a click also emits the clicked signal. The number box and the
  // two kind options are left as the test set them.
  static void add(frmRs_House& f, const QString& code, const QString& name, bool isRoom) {
    f.TxtCode->setText(code);
    f.TxtName->setText(name);
    if (f.Check1->isChecked() != isRoom) f.Check1->click();
    f.cmdSave_Click();
  }

  com::ScopedFactory users_{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  testing::UiDriver ui_;
};

// One long run on one window: each step builds on the rooms and the open panel the step before
// left. Answers are queued before the call that shows the box, and the list of shown boxes keeps
// growing to the end.
TEST_P(House, EditingChecksSavesKindsAndLogs) {
  auto f = window(1);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("房间号设置"));
  EXPECT_TRUE(f->cmdAdd->isVisibleTo(f.get()));
  EXPECT_FALSE(f->CmdlistOption->isVisibleTo(f.get()));
  EXPECT_EQ(rs().pickedCode + rs().pickedName, QString()) << "opening clears the last pick";

  f->cmdAdd_Click();
  EXPECT_TRUE(f->Picture1->isVisibleTo(f.get()));
  EXPECT_FALSE(f->cmdQuit->isEnabled());
  EXPECT_EQ((std::vector<int>{ui::byteLimit(f->TxtCode), ui::byteLimit(f->TxtName), ui::byteLimit(f->txtNumber)}),
            (std::vector<int>{15, 20, 6}));
  // Enter in the code box goes on to the name box and is not typed.
  f->show();
  // A widget reports hasFocus only in the active window, so the window is shown and activated
  // before focus is set.
  QApplication::setActiveWindow(f.get());
  f->TxtCode->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(f->TxtCode, &enter);
  EXPECT_TRUE(f->TxtName->hasFocus());
  // The picture has a fixed file name, so only one engine's run writes it.
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_frmRs_House_panel.png"))));
  }
  // Required boxes are checked trimmed.
  ui_.answer(ui::vbOK);
  // Each of the two attempts has just one blank box, so each message can come only from the box it
  // names.
  add(*f, QStringLiteral("  "), QStringLiteral("一号楼"), false);
  ui_.answer(ui::vbOK);
  add(*f, QStringLiteral("01"), QStringLiteral(" "), false);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"住宿房间编码不能为空。", "住宿房间名称不能为空。"}));
  EXPECT_EQ(ui_.shown()[0].style, ui::vbOKOnly);
  EXPECT_TRUE(rooms().isEmpty());

  add(*f, QStringLiteral("01"), QStringLiteral("一号楼"), false);
  EXPECT_EQ(f->lblCode->text(), QStringLiteral("分类编码"));
  // Mode 1 is adding, 2 is changing and 0 means the panel is closed. Adding stays in mode 1 with
  // emptied boxes, which lets the following add calls type straight away.
  EXPECT_EQ(f->editMode(), 1) << "the panel stays open for the next node";
  EXPECT_TRUE(f->Picture1->isVisibleTo(f.get()));
  EXPECT_EQ(f->TxtCode->text() + f->TxtName->text(), QString());
  // A room with neither 男生 nor 女生 chosen is a women's room.
  f->txtNumber->setText(QStringLiteral("4"));
  add(*f, QStringLiteral("0101"), QStringLiteral("101室"), true);
  EXPECT_EQ(f->lblCode->text(), QStringLiteral("房间号"));
  f->optMale0->setChecked(true);
  add(*f, QStringLiteral("0102"), QStringLiteral("102室"), true);
  // The three saves cover the three kinds: Check1 off gives 0, a room with no option chosen gives
  // 2, and optMale0 gives 1.
  EXPECT_EQ(rooms(), (QStringList{"01 一号楼 0", "0101 101室 2", "0102 102室 1"}));
  EXPECT_EQ(scalar(QStringLiteral("SELECT fLimited FROM tRs_House WHERE fCode = '0101'")), QStringLiteral("4"));
  // The number box was not touched for 0102, so its 0 shows that the 4 typed for 0101 was not
  // carried over.
  EXPECT_EQ(scalar(QStringLiteral("SELECT fLimited FROM tRs_House WHERE fCode = '0102'")), QStringLiteral("0"));
  EXPECT_EQ(logged(), (QStringList{"增加住宿房间:一号楼", "增加住宿房间:101室", "增加住宿房间:102室"}));
  // A tree key is "B" plus the code, and the root is "B" alone. The parent follows from the code's
  // prefix: 0101 hangs under 01.
  EXPECT_EQ(f->Tree1->parentKey(QStringLiteral("B0101")), QStringLiteral("B01"));
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B0101")), QStringLiteral("0101\t101室"));

  ui_.answer(ui::vbOK);
  // Code 03 is new and only the name clashes; the next attempt turns this round, with a new name
  // and a code in use. Each message is thus tied to its own check.
  add(*f, QStringLiteral("03"), QStringLiteral("一号楼"), false);
  ui_.answer(ui::vbOK);
  add(*f, QStringLiteral("01"), QStringLiteral("三号楼"), false);
  EXPECT_EQ(ui_.shownTexts().mid(2), (QStringList{"名称已存在。", "编号已存在。"}));
  EXPECT_EQ(ui_.shown().back().style, ui::vbExclamation);
  ui_.answer(ui::vbNo);  // 是否保存?: what was typed goes
  f->cmdCancel_Click();
  EXPECT_FALSE(f->Picture1->isVisibleTo(f.get()));
  EXPECT_TRUE(f->cmdQuit->isEnabled());
  EXPECT_EQ(rooms().size(), 3);

  // Changing 0101: the panel shows the row; keeping its own name is accepted, and the
  // employees of the old code move with it.
  staff("001", "甲", "0101");
  staff("002", "乙", "0101", 2);
  // This code begins with 0101 but is another room. Only an exact match may be moved: replacing
  // the prefix would turn 01019 into 01059. Employee 002, who has left, is moved all the same.
  staff("003", "丙", "01019");
  // The click picks the node and the double-click then opens it, so the two calls must come in
  // this order.
  f->Tree1_NodeClick(QStringLiteral("B0101"));
  f->Tree1_DblClick();
  EXPECT_EQ(f->editMode(), 2);
  EXPECT_EQ(f->TxtCode->text(), QStringLiteral("0101"));
  EXPECT_EQ(f->txtNumber->text(), QStringLiteral("4"));
  EXPECT_TRUE(f->Check1->isChecked());
  EXPECT_TRUE(f->optMale1->isChecked());
  f->TxtCode->setText(QStringLiteral("0105"));
  f->cmdSave_Click();
  // A change closes the panel after saving, where adding keeps it open.
  EXPECT_EQ(f->editMode(), 0);
  EXPECT_FALSE(f->Picture1->isVisibleTo(f.get()));
  EXPECT_EQ(rooms(), (QStringList{"01 一号楼 0", "0102 102室 1", "0105 101室 2"}));
  EXPECT_EQ(necklines(), (QStringList{"001=0105", "002=0105", "003=01019"}));
  EXPECT_EQ(logged().back(), QStringLiteral("修改住宿房间:101室"));
  // The saved node is the one shown, so the note buttons act on what is in view.
  EXPECT_EQ(f->selectedCode(), QStringLiteral("0105"));
  EXPECT_EQ(f->lblList->text(), QStringLiteral("(101室)"));
  EXPECT_EQ(f->Tree1->selectedKey(), QStringLiteral("B0105"));
  // Two empty boxes, two duplicates and the question on cancel make five; the successful saves
  // showed no box.
  EXPECT_EQ(ui_.shown().size(), 5u);
}

// A save or delete that fails changes nothing, the employees' rooms included; an empty
// old code carries nothing.
TEST_P(House, FailedSaveLeavesRoomsAndEmployeesAsTheyWere) {
  room("0101", "101室");
  room("0102", "102室");
  staff("001", "甲", "0101");
  HouseNode clash;
  clash.code = QStringLiteral("0109");
  // The name belongs to 0102, so moving 0101 to 0109 must fail as a whole. If the employees were
  // moved regardless, 001 would be left in 0109, a room that doesn't exist.
  clash.name = QStringLiteral("102室");
  EXPECT_FALSE(saveHouseNode(conn(), false, QStringLiteral("0101"), clash));
  EXPECT_EQ(rooms(), (QStringList{"0101 101室 1", "0102 102室 1"}));
  EXPECT_EQ(necklines(), QStringList{"001=0101"});

  HouseNode fresh;
  fresh.code = QStringLiteral("0201");
  fresh.name = QStringLiteral("201室");
  // With an empty old code there is no row to change, yet the node is stored as a new one even
  // though the second argument is false.
  EXPECT_TRUE(saveHouseNode(conn(), false, QString(), fresh));
  EXPECT_EQ(necklines(), QStringList{"001=0101"});
  EXPECT_EQ(scalar(QStringLiteral("SELECT fColor FROM tRs_House WHERE fCode = '0201'")), QStringLiteral("-2147483643"));

}

// 01 has rooms below it, 0101 has an employee and 0102 has neither, so each refusal has one cause
// and just the last can be deleted.
TEST_P(House, DeleteRefusesSubRowsAndOccupants) {
  room("01", "一号楼", 0);
  room("0101", "101室");
  room("0102", "102室");
  staff("001", "甲", "0101", 2);  // a former occupant still names the room
  auto f = window(1);
  struct Case {
    const char* key;
    const char* message;
  };
  for (const Case& c : {Case{"B01", "该住宿房间尚有下级,不能删除。"}, Case{"B0101", "该住宿房间尚有职员,不能删除。"}}) {
    f->Tree1_NodeClick(QString::fromLatin1(c.key));
    ui_.answer(ui::vbOK);
    f->cmdDel_Click();
    EXPECT_EQ(ui_.shownTexts().back(), QString::fromUtf8(c.message)) << c.key;
  }
  EXPECT_EQ(rooms().size(), 3);

  f->Tree1_NodeClick(QStringLiteral("B0102"));
  // No comes first, to show that the question alone deletes nothing; the same node is still picked
  // for the second try.
  ui_.answer(ui::vbNo);
  f->cmdDel_Click();
  EXPECT_EQ(rooms().size(), 3);
  ui_.answer(ui::vbYes);
  f->cmdDel_Click();
  EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("是否删除 住宿房间 ( 102室 ) ?"));
  EXPECT_EQ(rooms(), (QStringList{"01 一号楼 0", "0101 101室 1"}));
  EXPECT_FALSE(f->Tree1->contains(QStringLiteral("B0102")));
  EXPECT_EQ(logged(), QStringList{"删除住宿房间:0102-102室"});
  // The delete also drops the pick, and the calls below rely on that to start with nothing picked.
  EXPECT_EQ(f->selectedCode(), QString());
  // Nothing picked: delete, change and the note do nothing.
  f->cmdDel_Click();
  f->cmdChg_Click();
  f->cmdDetail_Click();
  EXPECT_EQ(f->editMode(), 0);
  EXPECT_FALSE(f->noteEditing());
}

// With codes hidden and counts shown, a click still picks the node by its name; the root
// keeps the node picked before.
TEST_P(House, NodeClickPicksByCodeOrByName) {
  room("01", "一号楼", 0);
  // The helper stores a limit of 0, so the 3 expected in the node text is set here.
  conn().execute(QStringLiteral("UPDATE tRs_House SET fLimited = 3 WHERE fCode = '01'"));
  room("0101", "101室");
  staff("001", "甲", "0101");
  auto f = window(1);
  f->chkNoListCode->click();
  f->chkTotalMan->click();
  // Employee 001 lives in 0101, yet the building shows one person: the count takes in the rooms
  // below the node.
  EXPECT_EQ(f->Tree1->nodeText(QStringLiteral("B01")), QStringLiteral("一号楼\t(限3人,共1人)"));
  f->Tree1_NodeClick(QStringLiteral("B0101"));
  EXPECT_EQ(f->selectedCode(), QStringLiteral("0101"));
  EXPECT_EQ(f->lblList->text(), QStringLiteral("(101室)"));
  f->Tree1_NodeClick(QStringLiteral("B"));
  EXPECT_EQ(f->selectedCode(), QStringLiteral("0101"));
  // The pick is still 0101 at this point, so a double-click that went by selectedCode alone would
  // wrongly open that room.
  f->Tree1_DblClick();
  EXPECT_EQ(f->editMode(), 0) << "the root is no node to change";
}

TEST_P(House, NoteSavesWhenChangedAndAsksBeforeLeaving) {
  room("0101", "101室", 1, "旧备注");
  room("0102", "102室");
  auto f = window(1);
  f->Tree1_NodeClick(QStringLiteral("B0101"));
  EXPECT_EQ(f->Text1->toPlainText(), QStringLiteral("旧备注"));
  EXPECT_TRUE(f->Text1->isReadOnly());
  f->cmdDetail_Click();
  EXPECT_TRUE(f->noteEditing());
  EXPECT_FALSE(f->cmdQuit->isEnabled());
  // No answer is queued for this call, as an unchanged note brings up neither a question nor a
  // message.
  f->cmdPosOk_Click();  // unchanged: nothing
  EXPECT_TRUE(ui_.shown().empty());
  f->Text1->setPlainText(QStringLiteral("新备注"));
  ui_.answer(ui::vbOK);
  f->cmdPosOk_Click();
  EXPECT_EQ(ui_.shownTexts(), QStringList{"备注说明存盘完毕!"});
  EXPECT_EQ(scalar(QStringLiteral("SELECT fDetail1 FROM tRs_House WHERE fCode = '0101'")), QStringLiteral("新备注"));
  // Saving doesn't end the editing; only leaving through cmdPosCancel does.
  EXPECT_TRUE(f->noteEditing());

  f->Text1->setPlainText(QStringLiteral("不要的"));
  // Cancel keeps the user in the note, whereas No below drops the typed text and brings back the
  // last stored one, not the text the note had when editing began.
  ui_.answer(ui::vbCancel);
  f->cmdPosCancel_Click();
  EXPECT_TRUE(f->noteEditing());
  ui_.answer(ui::vbNo);
  f->cmdPosCancel_Click();
  EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("备注说明内容已经改变，是否存盘？"));
  EXPECT_FALSE(f->noteEditing());
  EXPECT_EQ(f->Text1->toPlainText(), QStringLiteral("新备注"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT fDetail1 FROM tRs_House WHERE fCode = '0101'")), QStringLiteral("新备注"));

  // A node removed meanwhile: the note is not reported as stored.
  f->Tree1_NodeClick(QStringLiteral("B0102"));
  f->cmdDetail_Click();
  // An UPDATE that matches no row is no SQL error, so a statement that ran without failing doesn't
  // prove that the note was stored.
  conn().execute(QStringLiteral("DELETE FROM tRs_House WHERE fCode = '0102'"));
  f->Text1->setPlainText(QStringLiteral("无处存"));
  ui_.answer(ui::vbOK);
  f->cmdPosOk_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("存盘错误!"));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("房间号设置"));
}

// Besides the two plain occupants there are three edge cases: 002 has left, 004 has no room, and
// 005 names 0201, which has no row in the room table.
TEST_P(House, OccupantsAreTheStaffInServiceUnderTheNodeCode) {
  room("01", "一号楼", 0);
  room("0101", "101室");
  room("0102", "102室");
  staff("003", "丙", "0102");
  staff("001", "甲", "0101");
  staff("002", "乙", "0101", 2);
  staff("004", "丁", "");
  staff("005", "戊", "0201");
  auto f = window(2);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("住宿查询统计"));
  EXPECT_EQ(f->optDetail0->text(), QStringLiteral("职员住宿清单"));
  EXPECT_FALSE(f->cmdAdd->isVisibleTo(f.get()));
  EXPECT_TRUE(f->CmdlistOption->isVisibleTo(f.get()));
  EXPECT_TRUE(f->gridColumns().toLower().startsWith(QStringLiteral("fcode,fname")));
  // Grid rows and columns count from 1; the three columns are code, name and room.
  auto listed = [&f] {
    QStringList out;
    for (int r = 1; r <= f->Grid1->MaxRows(); ++r)
      out << f->Grid1->GetText(1, r) + u' ' + f->Grid1->GetText(2, r) + u' ' + f->Grid1->GetText(3, r);
    return out;
  };
  f->Tree1_NodeClick(QStringLiteral("B01"));
  // Node 01 lists everyone whose room code begins with 01, so 0101 and 0102 but not 0201. 003 was
  // inserted first and still comes after 001, so the order isn't that of insertion.
  EXPECT_EQ(listed(), (QStringList{"001 甲 0101", "003 丙 0102"}));
  f->Tree1_NodeClick(QStringLiteral("B0101"));
  EXPECT_EQ(listed(), QStringList{"001 甲 0101"});
  f->Tree1_NodeClick(QStringLiteral("B"));
  EXPECT_EQ(f->lblList->text(), QStringLiteral("==全部房间=="));
  // The root lists everyone in service who has a room code. 005 is therefore included although
  // 0201 is no known room, while 004 with the empty code is left out.
  EXPECT_EQ(listed(), (QStringList{"001 甲 0101", "003 丙 0102", "005 戊 0201"}));
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_frmRs_House_2.png"))));
  }

  // The grid print takes the room and the heading.
  com::ScopedFactory print(QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<GridPrintRecorder>(); });
  rs().companyPrintFields = QStringList{"公司编号", "C1"};
  f->Tree1_NodeClick(QStringLiteral("B0102"));
  f->cmdPrint_Click();
  EXPECT_EQ(GridPrintRecorder::title, QStringLiteral("职员住宿清单"));
  // The fields alternate between heading and value: the room's pair comes first and the company's
  // pairs follow.
  EXPECT_EQ(GridPrintRecorder::fields, (QStringList{"房间", "(102室)", "公司编号", "C1"}));
  EXPECT_EQ(GridPrintRecorder::rows, 1);
}

// The pick hands back a room only when the user double-clicks one; every other ending
// leaves no room, also when one was clicked and a stale pick was left from before.
TEST_P(House, PickHandsBackOnlyADoubleClickedRoom) {
  room("01", "一号楼", 0);
  room("0101", "101室");
  auto key = [](QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
  };
  // Each ending must close the window by itself, because pickHouseRoom returns only once the modal
  // window is gone. The string names the ending in a failure message.
  const std::vector<std::pair<const char*, std::function<void(frmRs_House&)>>> endings = {
      {"退出", [](frmRs_House& f) { f.cmdQuit->click(); }},
      {"Esc", [&key](frmRs_House& f) { key(&f, Qt::Key_Escape); }},
      {"close box", [](frmRs_House& f) { f.close(); }},
      {"root", [](frmRs_House& f) {
         // A room was clicked before, but a double-click on the root neither picks it nor closes
         // the window, so this ending still has to quit.
         f.Tree1_NodeClick(QStringLiteral("B"));
         f.Tree1_DblClick();
         f.cmdQuit->click();
       }},
  };
  for (const auto& [name, end] : endings) {
    // Planted again in every round, since the round before has cleared it.
    rs().pickedCode = QStringLiteral("旧房");
    rs().pickedName = QStringLiteral("旧名");
    // Set up before pickHouseRoom, which blocks while the window is open. The capture is written
    // "&end = end" because C++17 doesn't let a lambda capture a structured binding by its plain
    // name.
    ui_.onModal<frmRs_House>([&end = end](frmRs_House& f) {
      EXPECT_EQ(f.windowTitle(), QStringLiteral("房间号设置"));
      EXPECT_FALSE(f.cmdAdd->isVisibleTo(&f));
      EXPECT_FALSE(f.cmdDetail->isVisibleTo(&f));
      f.Tree1_NodeClick(QStringLiteral("B0101"));
      EXPECT_EQ(f.Text1->toPlainText(), QString());
      end(f);
    });
    EXPECT_FALSE(pickHouseRoom().has_value()) << name;
    EXPECT_EQ(rs().pickedCode + rs().pickedName, QString()) << name;
  }
  // Through the tree's own signals, as a mouse double-click gives them.
  ui_.onModal<frmRs_House>([](frmRs_House& f) {
    // Emitting the signals tests the connections to the handlers as well, which direct calls would
    // skip.
    QTreeWidgetItem* item = f.Tree1->node(QStringLiteral("B0101"));
    emit f.Tree1->itemClicked(item, 0);
    emit f.Tree1->itemDoubleClicked(item, 0);
    // The double-click has already unloaded the window, so nothing is left to close here.
    EXPECT_FALSE(f.isLoaded());
  });
  const std::optional<PickedRoom> picked = pickHouseRoom();
  // An assertion that stops the test, because reading an empty optional below would be undefined.
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->code, QStringLiteral("0101"));
  EXPECT_EQ(picked->name, QStringLiteral("101室"));
  EXPECT_EQ(rs().pickedCode, QStringLiteral("0101"));
  EXPECT_EQ(rs().pickedName, QStringLiteral("101室"));
}

// The tree prints through the tree-print control under the window's caption.
TEST_P(House, TreePrintIsTitledWithTheCaption) {
  zkPrint_Tvw::registerControls();
  room("01", "一号楼", 0);
  auto f = window(1);
  // The checks sit inside the handler and would be skipped silently if no print window appeared;
  // this flag turns that into a failure.
  bool shown = false;
  ui_.onModal<zkPrint_Tvw::frmTvwPnt>([&](zkPrint_Tvw::frmTvwPnt& p) {
    shown = true;
    EXPECT_EQ(p.windowTitle(), QStringLiteral("房间号设置"));
    // Compares pointers: the print works on the window's own tree, not on a copy.
    EXPECT_EQ(zkPrint_Tvw::treePrintState().Tree, f->Tree1);
    p.cmdQuit_Click();
  });
  f->cmdPrint_Click();
  EXPECT_TRUE(shown);
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_frmRs_House_1.png"))));
  }
}

// Tests written with TEST_P run only when instantiated; this does so for both engines.
ZK_ON_BOTH_ENGINES(House);

// The two menu models open the window in their states through zkRs.
TEST(HouseModels, RefreshOpensTheWindowInTheModelsState) {
  testing::ensureApplication();
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  registerControls();
  // The session record is shared by the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  const RsRecord saved = rs();
  auto control = com::registry().createAs<zkRs>(QStringLiteral("zk_Rs_Ocx.zkRs"));
  control->setProp(QStringLiteral("UserPath"), set.path());
  control->setProp(QStringLiteral("Password"), db::accountSetPassword());
  control->setProp(QStringLiteral("CompName"), QStringLiteral("星光公司"));
  testing::UiDriver ui;
  QStringList captions;
  // The second name is in capitals on purpose: a model is recognised whatever its case. The first
  // opens state 1, the second state 2.
  for (const char* model : {"mnuRsHouseSet", "MNURSHOUSELOOK"}) {
    // A handler is set up for each round, and Refresh returns once it has closed the window.
    ui.onModal<frmRs_House>([&captions](frmRs_House& f) {
      captions << QString::number(f.State) + f.windowTitle();
      f.cmdQuit_Click();
    });
    control->Refresh(QString::fromLatin1(model), 0);
  }
  EXPECT_EQ(captions, (QStringList{"1房间号设置", "2住宿查询统计"}));
  // Checked while the control still exists, so it is Refresh that closes the connection, not the
  // control's end.
  EXPECT_FALSE(rsConnOpen());
  // The control goes before the record is restored, so nothing its destructor does to the record
  // can undo the restore.
  control.reset();
  rs() = saved;
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
