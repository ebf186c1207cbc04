// A payroll month as a new user goes through it: a salary table made in the structure
// step, calculated, saved and closed in the salary table window, then opened again on the
// next month; and the limits of the piece-work entry boxes.
#include "GzHostTest.h"
#include "GzSetTest.h"

#include "grid/Grid.h"
#include "zkKh/frmHost.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tests/DemoHost.h"
#include "zk_Gz_Ocx/zkGz.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_Gzb.h"
#include "zk_Gz_Ocx/frmGz_Jz.h"
#include "zk_Gz_Ocx/frmGz_Report.h"
#include "zk_Gz_Ocx/frmPayPiece.h"
#include "zk_Gz_Ocx/frmPayQuiry.h"
#include "zk_Gz_Ocx/mdlGzClose.h"
#include "zk_Gz_Ocx/mdlGzMonth.h"
#include "zk_Gz_Ocx/mdlGzSet.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>

namespace zk_Gz_Ocx::test {
namespace {

class AcceptMonth : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute(QStringLiteral("INSERT INTO SystemSets (fID, SysDate) VALUES (1, ?)"), {QDate(2024, 3, 1)});
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fZt) VALUES ('001', '张三', 1), ('002', '李四', 1)"));
    gz().ThisDate = QDate(2024, 3, 15);
  }
  static ItemRow item(const char* seq, const char* name, const char* type, int num) {
    ItemRow r;
    r.frow = QString::fromUtf8(seq);
    r.fName = QString::fromUtf8(name);
    r.fsx = QString::fromUtf8(type);
    r.fNum = num;
    r.flj = true;
    return r;
  }
  // code|基本|奖金|转下月|补上月|实发 of one month, by code.
  QStringList month(const char* ny) {
    QStringList out;
    db::Recordset rs = conn().open(
        QStringLiteral("SELECT fcode, Col0, Col1, Col2, Col3, Col4 FROM GZB1 WHERE fNy = ? ORDER BY fcode"),
        {QString::fromLatin1(ny)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      QStringList line{rs[0].toString()};
      for (int c = 1; c <= 5; ++c)
        line << (rs[c].isNull() ? QStringLiteral("-") : QString::number(vb::Val(rs[c].toString())));
      out << line.join(u'|');
    }
    return out;
  }
  testing::UiDriver ui;
};

TEST_P(AcceptMonth, MadeCalculatedSavedClosedAndReopenedOnTheNextMonth) {
  // The structure: five items, two formula lines.
  Structure s = newStructure();
  s.name = QStringLiteral("月薪");
  s.formula = QStringLiteral("[3]=[1]*0.1\r\n[5]=[1]+[2]+[4]-[3]");
  s.rows = {item("1", "基本", "数字栏", 0), item("2", "奖金", "数字栏", 1), item("3", "转下月", "数字栏", 2),
            item("4", "补上月", "数字栏", 3), item("5", "实发", "实发栏", 4)};
  SaveContext ctx;
  ctx.baseMoneyCode = QStringLiteral("RMB");
  ctx.employeeCaptions = employeeFieldCaptions(conn());
  ctx.message = [](const QString& text, int) {
    ADD_FAILURE() << text.toStdString();
    return int(ui::vbCancel);
  };
  ASSERT_TRUE(saveStructure(conn(), s, ctx));
  ASSERT_EQ(gz().PayCode, QStringLiteral("1"));

  {
    frmGz_Gzb f;
    f.setState(1);
    f.ensureLoaded();
    // A new table is paid by department: with no department yet it opens on everybody,
    // without the notice for a chosen "(所有部门)".
    EXPECT_EQ(f.Combo1->currentIndex(), 0);
    EXPECT_TRUE(ui.shownTexts().isEmpty());
    ASSERT_EQ(f.Grid2->MaxRows(), 2);  // the staff merged into the new month
    EXPECT_EQ(f.Grid2->GetText(1, 1), QStringLiteral("001"));
    f.Grid1->SetValue(1, 1, 1000);
    f.Grid1->SetValue(2, 1, 200);
    f.Grid1->SetValue(1, 2, 500.5);
    f.mnuCalc->trigger();
    EXPECT_EQ(f.Grid1->number(3, 1), 100.0);
    EXPECT_EQ(f.Grid1->number(5, 1), 1100.0);
    EXPECT_EQ(f.Grid1->number(5, 2), 450.45);
    ui.answer(ui::vbOK);
    f.mnuSave->trigger();
    EXPECT_EQ(ui.shownTexts().last(), QStringLiteral("工资数据存盘OK!"));
  }
  EXPECT_EQ(month("202403"), (QStringList{"001|1000|200|100|-|1100", "002|500.5|-|50.05|-|450.45"}));

  // Closed from the posting window, as the user does.
  {
    frmGz_Jz j;
    j.ensureLoaded();
    ui.answer(ui::vbYes);
    ui.answer(ui::vbOK);
    j.mnuZXY->trigger();
  }
  EXPECT_EQ(ui.shownTexts().mid(1), (QStringList{"是否要为月薪作月结!", "月结完毕!"}));
  EXPECT_EQ(gz().ThisDate, QDate(2024, 4, 1));

  // Reopened: April holds the carried amounts, March is kept.
  frmGz_Gzb f;
  f.setState(1);
  f.ensureLoaded();
  EXPECT_EQ(f.lblMonth->text(), QStringLiteral("2024年04月"));
  ui.answer(ui::vbOK);
  f.Combo1->setCurrentIndex(0);
  emit f.Combo1->activated(0);
  ASSERT_EQ(f.Grid2->MaxRows(), 2);
  EXPECT_EQ(f.Grid1->number(4, 1), 100.0);
  EXPECT_EQ(f.Grid1->number(4, 2), 50.05);
  EXPECT_EQ(month("202403"), (QStringList{"001|1000|200|100|-|1100", "002|500.5|-|50.05|-|450.45"}));
  EXPECT_EQ(month("202404"), (QStringList{"001|-|-|-|100|-", "002|-|-|-|50.05|-"}));
  EXPECT_EQ(ui.shownTexts().size(), 4u);
}

// A server whose collation is not character order (an en_US one puts "b" before "B") hands
// the month's rows over in that order: the merge still adds nobody twice.
TEST_P(AcceptMonth, TheMergeAddsNoShownEmployeeAgainWhateverOrderTheRowsCameIn) {
  conn().execute(QStringLiteral("DELETE FROM tRsBasic"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fZt) VALUES ('B', '乙', 1), ('b', '丙', 1), "
                                "('C', '丁', 1), ('a', '甲', 1)"));
  SalarySheet sheet;
  sheet.Grid2->setMaxRows(2);
  sheet.Grid1->setMaxRows(2);
  sheet.Grid2->SetText(1, 1, QStringLiteral("b"));
  sheet.Grid2->SetText(1, 2, QStringLiteral("B"));
  EXPECT_EQ(addMissingStaff(conn(), sheet, GzbFilter{}), 2);
  QStringList codes;
  for (int r = 1; r <= sheet.Grid2->MaxRows(); ++r) codes << sheet.Grid2->GetText(1, r);
  codes.sort();
  EXPECT_EQ(codes, (QStringList{"B", "C", "a", "b"}));
  EXPECT_EQ(sheet.Grid1->MaxRows(), 4);
}

// The grouping of the definition language's own example, built with the group picker.
TEST_P(AcceptMonth, TheGroupPickerBuildsAGroupingOfTwoFixedItems) {
  frmGz_Report f;
  f.ensureLoaded();
  f.mnuNew_Click();
  f.Check1->setChecked(true);
  for (int row : {2, 3}) {  // 部门编号, then 部门名称
    f.Text4->setCursorPosition(f.Text4->text().size());
    f.Command8_Click();
    f.List2->setCurrentRow(row);
    f.asAssisPopup1_Click();
  }
  EXPECT_EQ(f.Text4->text(), QStringLiteral("[部门编号],[部门名称]"));
  // Typed keys still stop at the box's 20 bytes.
  f.Text4->clear();
  testing::putText(f.Text4, testing::TextWay::Keys, QStringLiteral("[部门编号],[部门名称]"));
  EXPECT_EQ(f.Text4->text(), QStringLiteral("[部门编号],[部门名称"));
}

ZK_ON_BOTH_ENGINES(AcceptMonth);

TEST(AcceptPieceBoxes, YearMonthAndNameKeepTheirByteLimitsEveryWay) {
  testing::ensureApplication();
  testing::UiDriver ui;
  frmPayPiece f;
  EXPECT_EQ(ui::byteLimit(f.TxtYear), 4);
  EXPECT_EQ(ui::byteLimit(f.TxtMonth), 2);
  EXPECT_EQ(ui::byteLimit(f.TxtName), 20);
  const QString tooLong = QStringLiteral("文本太小,无法容纳剪贴板数据.");
  testing::expectLimitHolds(ui, {f.TxtName, QStringLiteral("一二三四五六七八九十一"), QStringLiteral("一二三四五六七八九十"),
                                 true, QStringLiteral("一二三四五六七八九十")},
                            tooLong);
  testing::expectLimitHolds(ui, {f.TxtYear, QStringLiteral("20245"), QStringLiteral("2024"), true, QStringLiteral("2024")},
                            tooLong);
  testing::expectLimitHolds(ui, {f.TxtMonth, QStringLiteral("1a"), QStringLiteral("1"), false, QStringLiteral("12")},
                            tooLong);
  // The time-work window limits none of them.
  frmPayTime t;
  EXPECT_EQ(ui::byteLimit(t.TxtName), 0);
}

// The day-sum grid's corner heading "日" is drawn, as the other headings are.
TEST_P(AcceptMonth, TheQueryCornerHeadingIsDrawn) {
  frmPayQuiry f;
  f.State = 1;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->GetText(0, 0), QStringLiteral("日"));
  const QImage with = testing::grabImage(*f.Grid1);
  f.Grid1->SetText(0, 0, QString());
  const QImage without = testing::grabImage(*f.Grid1);
  ASSERT_FALSE(with.isNull());
  const QRect corner(0, 0, 20, 16);
  EXPECT_NE(with.copy(corner), without.copy(corner));
}

// Through the stand-in host: the payroll control works on the account set's month, period
// start day and start date, as attendance does, so that a closed month stays closed.
class AcceptHost : public GzHostTest {};

TEST_F(AcceptHost, PayrollWindowsOpenOnTheStoredMonthAndPeriodStart) {
  const QString owner = QStringLiteral("系统负责人");
  testing::answerLogin(ui_, owner);
  zkKh::frmHost f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  ASSERT_NE(f.menuItem("mnuGzGxJs"), nullptr);
  zkKh::host().conn->execute(QStringLiteral("UPDATE SystemSets SET SysDate = ?, SysDay = '-25'"), {QDate(2003, 1, 1)});
  QDate thisDate;
  int thisDay = 0;
  ui_.onModal<frmPayTime>([&](frmPayTime& w) {
    thisDate = gz().ThisDate;
    thisDay = gz().ThisDay;
    w.unload();
  });
  f.menuItem("mnuGzGxJs")->trigger();
  EXPECT_EQ(thisDate, QDate(2003, 1, 1));
  EXPECT_EQ(thisDay, -25);
  zkKh::host().UserName.clear();
}

// The menu keys of the entry window work while a box has the cursor, Ctrl+C included,
// which a text box would otherwise take as its copy.
TEST(AcceptPieceKeys, MenuKeysReachTheMenuFromABox) {
  testing::ensureApplication();
  testing::UiDriver ui;
  frmPayPiece f;
  f.ensureLoaded();
  f.show();
  f.activateWindow();
  QApplication::processEvents();
  const struct {
    QAction* action;
    Qt::Key key;
  } cases[] = {{f.mnuAsk, Qt::Key_C}, {f.mnuDel, Qt::Key_D}, {f.mnuRCount, Qt::Key_R}, {f.mnuSetDj, Qt::Key_S}};
  for (const auto& c : cases) {
    int fired = 0;
    QObject::disconnect(c.action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(c.action, &QAction::triggered, [&] { ++fired; });
    f.TxtCode->setFocus();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::ControlModifier);
    QApplication::sendEvent(f.windowHandle(), &press);
    EXPECT_EQ(fired, 1) << c.action->text().toStdString();
  }
}

}  // namespace
}  // namespace zk_Gz_Ocx::test
