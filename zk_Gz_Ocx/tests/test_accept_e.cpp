// Payroll as a user meets it, on both engines: the same rows, order and pay whichever
// engine holds the account set (Null and pinyin included), the formula grammar through
// the salary sheet, the structure window's name limit and read-only state, and windows
// driven by real keys.
#include "GzSetTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "zk_Brief/tables.h"
#include "shared/frmGz_Select.h"
#include "zk_Gz_Ocx/frmGz_Set.h"
#include "zk_Gz_Ocx/frmGz_SetLevel.h"
#include "zk_Gz_Ocx/frmGz_SetValue.h"
#include "zk_Gz_Ocx/frmPayPieceSet.h"
#include "zk_Gz_Ocx/mdlGzCalc.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzPrint.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Gz_Ocx/mdlPayProc.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace zk_Gz_Ocx::test {
namespace {

class Alike : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gz().PayCode = QStringLiteral("1");
    gz().PayName = QStringLiteral("月薪");
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (1, '月薪')"));
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (1, 1, '基本', '数字栏', 0)"));
    createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  }
  // Salary rows of March 2024: (department, employee code).
  void salaryRows(std::initializer_list<std::pair<const char*, const char*>> rows) {
    for (const auto& [dept, code] : rows)
      conn().execute(QStringLiteral("INSERT INTO GZB1 (fBmCode, fNy, fcode, Col0) VALUES (?, '202403', ?, 1)"),
                     {dept ? vb::Variant(QString::fromLatin1(dept)) : vb::Variant::null(),
                      code ? vb::Variant(QString::fromLatin1(code)) : vb::Variant::null()});
  }
  static QStringList codes(const SalarySheet& s) {
    QStringList out;
    for (int r = 1; r <= s.Grid2->MaxRows(); ++r) out << s.Grid2->GetText(1, r);
    return out;
  }
  testing::UiDriver ui;
};

TEST_P(Alike, SalaryRowsWithoutACodeComeFirst) {
  salaryRows({{"01", "b03"}, {"01", nullptr}, {"01", "A01"}});
  SalarySheet sheet;
  sheet.loadGzbColumns(conn(), QStringLiteral("1"));
  sheet.loadGzbRows(conn(), {QStringLiteral("202403"), {}, {}, {}});
  EXPECT_EQ(codes(sheet), (QStringList{"", "A01", "b03"}));
  EXPECT_EQ(sheet.employeeRows(), 0);
}

TEST_P(Alike, SalarySlipsWithoutADepartmentComeFirst) {
  com::ScopedFactory print{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); }};
  PrintRecorder::clear();
  salaryRows({{"01", "001"}, {nullptr, "002"}});
  printSalarySlip(1, QStringLiteral("GzGzt"), QStringLiteral("GzGzt_01"), QStringLiteral("fNy = ?"),
                  {QStringLiteral("202403")});
  EXPECT_EQ(PrintRecorder::rowCount, 2);
  EXPECT_EQ(PrintRecorder::firstCode, QStringLiteral("002"));
}

TEST_P(Alike, RangeValuedItemsAreListedInPinyinOrder) {
  for (const char* item : {"张补贴", "李补贴", "王补贴"})
    conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (1, ?, '基本')"),
                   {QString::fromUtf8(item)});
  frmGz_SetValue f;
  f.ensureLoaded();
  QStringList shown;
  for (int i = 0; i < f.cboName->count(); ++i) shown << f.cboName->itemText(i);
  EXPECT_EQ(shown, (QStringList{"李补贴", "王补贴", "张补贴"}));
  EXPECT_EQ(f.cboName->currentText(), QStringLiteral("李补贴"));
}

// The formula lines in the salary sheet take the grid's full grammar: And and Or as
// functions and between operands, the built-in functions, text read as its leading
// number, and the error value for a division by zero or a circle.
TEST_P(Alike, FormulaLinesTakeTheGridsGrammar) {
  conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fcd, fNum) VALUES "
                                "(1, 2, '二', '数字栏', 10, 1), (1, 3, '三', '数字栏', 10, 2), (1, 4, '备注', '文字栏', 10, 3)"));
  createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  const struct {
    const char* line;
    double row1, row2;  // the third column; NAN for the error value
  } cases[] = {
      {"[3]=IF([1]=2 Or [1]=1 And [2]=0,1,0)", 0, 1},  // Or weaker than And
      {"[3]=IF(Or(And([1]>1,[2]>10),[1]=1),5,6)", 5, 5},
      {"[3]=IF(NOT([1]=1),1,0)+SUM([1],[2])+MIN([1],[2])+MAX([1],[2])", 0 + 11 + 1 + 10, 1 + 22 + 2 + 20},
      {"[3]=ABS(0-[2])+INT(2.7)+ROUND(2.345,2)", 10 + 2 + 2.35, 20 + 2 + 2.35},
      {"[3]=[4]*2", 24, 0},            // "12元" reads as 12, "" as 0
      {"[3]=NOSUCH([1])+1", 1, 1},     // a function nobody registered answers 0
      {"[3]=[1]/([1]-1)", NAN, 2},     // division by zero
      {"[3]=[2]+1\r\n[2]=[3]*2", NAN, NAN},  // a circle
  };
  for (const auto& k : cases) {
    SalarySheet sheet;
    sheet.salaryMonth = QDate(2024, 3, 1);
    sheet.periodEnd = QDate(2024, 3, 31);
    sheet.loadGzbColumns(conn(), QStringLiteral("1"));
    sheet.Grid1->setMaxRows(2);
    sheet.Grid2->setMaxRows(2);
    for (int r = 1; r <= 2; ++r) {
      sheet.Grid2->SetText(1, r, QStringLiteral("00%1").arg(r));
      sheet.Grid1->SetValue(1, r, double(r));
      sheet.Grid1->SetValue(2, r, double(10 * r));
    }
    sheet.Grid1->SetText(4, 1, QStringLiteral("12元"));
    conn().execute(QStringLiteral("UPDATE tgzb SET fformual = ? WHERE fcode = 1"),
                   {QString::fromUtf8(k.line)});
    sheet.loadFormulas(conn());
    sheet.applyFormulaLines(conn());
    const double want[] = {k.row1, k.row2};
    for (int r = 1; r <= 2; ++r) {
      if (std::isnan(want[r - 1])) {
        EXPECT_TRUE(sheet.Grid1->isError(3, r)) << k.line << " row " << r;
      } else {
        EXPECT_FALSE(sheet.Grid1->isError(3, r)) << k.line << " row " << r;
        EXPECT_NEAR(sheet.Grid1->number(3, r), want[r - 1], 1e-9) << k.line << " row " << r;
      }
    }
    EXPECT_TRUE(sheet.unknownWords.isEmpty()) << k.line;
  }
}

// The structure window's name box holds its 40 bytes on every way in, and tells a paste
// too long in the payroll library's own language, whatever the personnel library's is.
TEST_P(Alike, TheTableNameKeepsFortyBytesAndTellsInPayrollsLanguage) {
  zk_Rs_Ocx::rs().Language = 1;
  gz().Language = 0;
  frmGz_Set f;
  f.ensureLoaded();
  f.cmdAdd_Click();
  testing::expectLimitHolds(ui, {f.TxtName, QString(21, QChar(0x85AA)), QString(20, QChar(0x85AA)), true,
                                 QString(20, QChar(0x85AA))},
                            QStringLiteral("文本太小,无法容纳剪贴板数据."));
  zk_Rs_Ocx::rs().Language = 0;
}

// Two items of one type: the sheet and the bank list take the same one on both engines,
// the first by 序号.
TEST_P(Alike, AnItemFoundByTypeIsTheFirstBySequenceNumber) {
  conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fcd, fNum) VALUES "
                                "(1, 5, '实发甲', '实发栏', 10, 1), (1, 2, '实发乙', '实发栏', 10, 2)"));
  createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  SalarySheet sheet;
  sheet.loadGzbColumns(conn(), QStringLiteral("1"));
  QString name;
  EXPECT_EQ(sheet.FindGzRail(conn(), 4, name), 2);
  EXPECT_EQ(name, QStringLiteral("实发乙"));
}

// Without a current table both engines take the same one, also after a table was saved.
TEST_P(Alike, WithoutACurrentTableTheFirstByCodeIsTaken) {
  conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (2, '年薪')"));
  conn().execute(QStringLiteral("UPDATE tgzb SET fName = '月薪资' WHERE fcode = 1"));
  gz().PayCode.clear();
  EXPECT_TRUE(getPayTable());
  EXPECT_EQ(gz().PayCode, QStringLiteral("1"));
  EXPECT_EQ(gz().PayName, QStringLiteral("月薪资"));
}

// A range-valued item whose source is range-valued too reads it as the same stage order
// leaves it on both engines, also after an assignment was saved again.
TEST_P(Alike, ChainedRangeItemsComputeAlikeOnBothEngines) {
  conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fcd, fNum) VALUES "
                                "(1, 2, '乙', '数字栏', 10, 1), (1, 3, '丙', '数字栏', 10, 2)"));
  createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (1, '乙', '基本'), (1, '丙', '乙')"));
  conn().execute(QStringLiteral("INSERT INTO tgzgs (fGzCode, fName, fbottom, ftop, fformula) VALUES "
                                "(1, '乙', 0, 100, '10'), (1, '丙', 0, 5, '1'), (1, '丙', 5.01, 100, '2')"));
  conn().execute(QStringLiteral("UPDATE tgzgsb SET fproject = '基本' WHERE frail = '乙'"));
  SalarySheet sheet;
  sheet.salaryMonth = QDate(2024, 3, 1);
  sheet.periodEnd = QDate(2024, 3, 31);
  sheet.payCode = QStringLiteral("1");
  sheet.loadGzbColumns(conn(), QStringLiteral("1"));
  sheet.loadFormulas(conn());
  sheet.Grid1->setMaxRows(1);
  sheet.Grid2->setMaxRows(1);
  sheet.Grid2->SetText(1, 1, QStringLiteral("001"));
  sheet.Grid1->SetValue(1, 1, 50.0);
  const CalcOutcome out = calcSalary(conn(), sheet, QDate(2024, 3, 1), nullptr);
  ASSERT_TRUE(out.ok) << out.error.toStdString();
  EXPECT_EQ(sheet.Grid1->number(2, 1), 10);
  // 丙 comes before 乙 by name: it reads 乙 as it stood before the stage.
  EXPECT_EQ(sheet.Grid1->number(3, 1), 1);
}

// The grades of the grade-amount and hourly-rate windows come in code order on both
// engines, whatever plan the server picks (a sequential scan returns a renamed grade last).
TEST_P(Alike, GradesAreListedByTheirCodes) {
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldBriefType) "
                                "VALUES ('tRsBasic', 'fGzName', 'GZDJ')"));
  for (const auto& [code, name] : {std::pair{"01", "一级"}, {"02", "二级"}, {"03", "三级"}})
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('GZDJ', ?, ?)"),
                   {QString::fromLatin1(code), QString::fromUtf8(name)});
  conn().execute(QStringLiteral("UPDATE BriefDetail SET BriefName = '初级' WHERE BriefCode = '01'"));
  if (conn().engine() == db::Engine::PostgreSQL) {
    conn().execute(QStringLiteral("SET enable_indexscan = off"));
    conn().execute(QStringLiteral("SET enable_bitmapscan = off"));
  }
  const QStringList expected = {"初级", "二级", "三级"};
  EXPECT_EQ(gradeNames(conn()), expected);      // the grade amounts' rows
  EXPECT_EQ(readGradeNames(conn()), expected);  // the hourly rates' rows
  if (conn().engine() == db::Engine::PostgreSQL) {
    conn().execute(QStringLiteral("RESET enable_indexscan"));
    conn().execute(QStringLiteral("RESET enable_bitmapscan"));
  }
}

// A current code that names no table opens the chooser; cancelled, the window shows no
// table and takes nothing that its "确认" would silently drop.
TEST_P(Alike, ACodeWithoutATableLeavesTheStructureWindowReadOnly) {
  gz().PayCode = QStringLiteral("9");
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& f) { f.asAssisPopup2_Click(); });
  frmGz_Set f;
  f.ensureLoaded();
  EXPECT_EQ(f.mode(), 0);
  EXPECT_TRUE(f.TxtName->isReadOnly());
  EXPECT_TRUE(f.TxtFormual->isReadOnly());
  EXPECT_TRUE(f.Grid1->Lock(2, 1));
  EXPECT_FALSE(f.CmdEdit[0]->isVisibleTo(&f));
}

// A new table numbered by the keyboard: Enter in the name box, then Enter in "隐藏" of
// the last row, as the keys arrive.
TEST_P(Alike, EnterKeysNumberANewTablesItems) {
  frmGz_Set f;
  f.ensureLoaded();
  f.cmdAdd_Click();
  f.TxtName->setText(QStringLiteral("年薪"));
  auto press = [](QWidget* target) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &up);
  };
  press(f.TxtName);
  EXPECT_EQ(f.Grid1->GetText(1, 1), QStringLiteral("1"));
  EXPECT_EQ(f.Grid1->GetText(9, 1), QStringLiteral("0"));
  f.Grid1->SetActiveCell(8, 1);
  press(f.Grid1->view());
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  EXPECT_EQ(f.Grid1->GetText(1, 2), QStringLiteral("2"));
  EXPECT_EQ(f.Grid1->GetText(9, 2), QStringLiteral("1"));
}

// The price window as the keys drive it: a typed price is written when the cursor goes to
// another row, and only that one.
TEST_P(Alike, ATypedPriceIsWrittenOnLeavingItsRow) {
  conn().execute(QStringLiteral("INSERT INTO tgzpro (fcode, fName) VALUES ('101', '切割'), ('102', '打磨'), ('103', '抛光')"));
  frmPayPieceSet f;
  f.ensureLoaded();
  f.show();
  f.activateWindow();
  QCoreApplication::processEvents();
  f.Grid1->view()->setFocus();
  f.Grid1->SetActiveCell(3, 1);
  auto press = [](int key, const QString& text = {}) {
    testing::pressKey(key, text);
    QCoreApplication::processEvents();
  };
  press(Qt::Key_unknown, QStringLiteral("7"));
  press(Qt::Key_Down);
  press(Qt::Key_Down);
  QStringList prices;
  for (db::Recordset rs = conn().open(QStringLiteral("SELECT fcode, fdj FROM tgzpro ORDER BY fcode")); !rs.EOF_(); rs.MoveNext())
    prices << rs[0].toString() + u'=' + (rs[1].isNull() ? QStringLiteral("-") : rs[1].toString());
  EXPECT_EQ(prices, (QStringList{"101=7", "102=-", "103=-"}));
  f.unload();
}

// The range window's lines grid: Enter in its last cell adds a locked row.
TEST_P(Alike, EnterInTheLastCellOfTheLinesAddsARow) {
  conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (1, '基本', '[工龄3]')"));
  frmGz_SetValue f;
  f.ensureLoaded();
  f.show();
  f.activateWindow();
  QCoreApplication::processEvents();
  ASSERT_EQ(f.Grid1->MaxRows(), 10);
  f.Grid1->view()->setFocus();
  f.Grid1->SetActiveCell(3, 10);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(QApplication::focusWidget(), &down);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(QApplication::focusWidget(), &up);
  EXPECT_EQ(f.Grid1->MaxRows(), 11);
  EXPECT_TRUE(f.Grid1->Lock(1, 11));
  f.unload();
}

ZK_ON_BOTH_ENGINES(Alike);

}  // namespace
}  // namespace zk_Gz_Ocx::test
