// What both engines must agree on in the payroll windows: the order of a month's salary
// rows and of the salary slips, Null included, and the range-valued items in pinyin order.
#include "GzTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "zk_Gz_Ocx/frmGz_SetValue.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzPrint.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QComboBox>

namespace zk_Gz_Ocx::test {
namespace {

class Alike : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    makeTables(conn());
    resetRecord(conn_);
    gz().PayCode = QStringLiteral("1");
    gz().PayName = QStringLiteral("月薪");
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (1, '月薪')"));
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (1, 1, '基本', '数字栏', 0)"));
    createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  }
  void TearDown() override {
    releaseEmptyForm();
    setGzConnection(nullptr);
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

ZK_ON_BOTH_ENGINES(Alike);

}  // namespace
}  // namespace zk_Gz_Ocx::test
