// Length limits of the payroll boxes: the range value box of the line editor holds its
// bytes however text comes in, an item picked into it goes in whole, and a stored value
// opens whole and goes back whole; the report page's boxes of many lines show stored texts
// whole.
#include "GzSetTest.h"

#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/frmGz_Report.h"
#include "zk_Gz_Ocx/frmGz_SetValue.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace zk_Gz_Ocx::test {
namespace {

class SweepLimits : public GzSetTest {
 protected:
  SweepLimits() : GzSetTest(CodeTables::Left) {}
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (3, '月薪')"));
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fjs, fNum) VALUES "
                                  "(3, 1, '基本', '数字栏', 0, 1), (3, 2, '津贴', '数字栏', 0, 2)"));
    conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (3, '津贴', '基本')"));
    // A value longer than forty characters, within the column's eighty bytes.
    conn().execute(QStringLiteral("INSERT INTO tgzgs (fGzCode, fName, fbottom, ftop, fformula) VALUES (3, '津贴', 0, 1000, ?)"),
                   {kLong});
    gz().PayCode = QStringLiteral("3");
    gz().PayName = QStringLiteral("月薪");
  }
  QString storedValue() {
    const std::vector<RangeLine> l = assignmentLines(conn(), QStringLiteral("3"), QStringLiteral("津贴"));
    return l.empty() ? QString() : l.front().value;
  }
  const QString kLong = QStringLiteral("[基本]*0.1+[基本]*0.2+[基本]*0.3+[基本]*0.4+[基本]*0.5");
  testing::UiDriver ui;
};

TEST_P(SweepLimits, RangeValueBoxKeepsItsBytesAndLetsWholeItemsAndStoredValuesThrough) {
  ASSERT_GT(kLong.size(), 40);
  frmGz_SetValue f;
  f.ensureLoaded();

  // A stored value opens whole and goes back whole.
  f.editLine(1);
  EXPECT_EQ(f.TxtValue->text(), kLong);
  f.cmdRecord_Click();
  EXPECT_EQ(f.Grid1->GetText(3, 1), kLong);
  ui.answer(ui::vbYes);
  f.mnuReturn_Click();
  EXPECT_EQ(storedValue(), kLong);

  frmGz_SetValue g;
  g.ensureLoaded();
  g.editLine(2);
  // Typed, pasted or dropped: forty double-byte characters at most.
  testing::expectLimitHolds(ui, {g.TxtValue, QString(41, u'资'), QString(40, u'资'), false, QString(40, u'资')}, {});

  // An item picked near the limit goes in whole, never cut inside its brackets.
  const QString near(37, u'1');
  for (const QString& start : {near, QString(39, u'资')}) {
    SCOPED_TRACE(start.size());
    g.TxtValue->setText(start);
    g.TxtValue->end(false);
    g.cmdYg_Click();
    g.List1->setCurrentRow(1);  // 津贴
    g.cmdList_Click();
    // Whole, or, past the column's bytes, not at all.
    EXPECT_EQ(g.TxtValue->text(), start.size() == 37 ? start + QStringLiteral("[津贴]") : start);
  }
}

TEST_P(SweepLimits, ReportConditionAndSourceLongerThanTheirBoxesShowWhole) {
  frmGz_Report f;
  ReportPage p;
  p.name = QStringLiteral("月报");
  const QString source = QStringLiteral("[基本]+[津贴]").repeated(7);  // 98 bytes
  const QString condition = QString(45, u'件');                          // 90 bytes
  p.columns = {{QStringLiteral("合计"), source, true}};
  p.condition = condition;
  f.showPage(p);
  f.List1->setCurrentRow(0);
  f.List1_Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(f.Text6->toPlainText(), condition);
  EXPECT_EQ(f.Text2->toPlainText(), source);
  EXPECT_TRUE(ui.shown().empty());
  // Nothing more gets in by hand.
  f.Text6->moveCursor(QTextCursor::End);
  testing::putText(f.Text6, testing::TextWay::Keys, QStringLiteral("x"));
  EXPECT_EQ(f.Text6->toPlainText(), condition);
}

ZK_ON_BOTH_ENGINES(SweepLimits);

}  // namespace
}  // namespace zk_Gz_Ocx::test
