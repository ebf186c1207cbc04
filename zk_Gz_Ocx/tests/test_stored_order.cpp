// Reads whose row order shows or decides something give the same rows in the same order on
// both engines, also after a row was changed (PostgreSQL then moves it to the end of its table).
#include "GzSetTest.h"

#include "testing/EngineFixture.h"
#include "zk_Gz_Ocx/frmGz_PayBank.h"
#include "zk_Gz_Ocx/mdlGzSet.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

namespace zk_Gz_Ocx::test {
namespace {

class StoredOrder : public GzSetTest {};

// The attendance variables offered to a formula come in the order they were saved in.
TEST_P(StoredOrder, AttendanceVariablesComeInTheirSavedOrder) {
  conn().execute(QStringLiteral("CREATE TABLE tKq_Gz_Set (fID INTEGER, fgzb VARCHAR(10), fCode VARCHAR(30),"
                                " fName VARCHAR(50))"));
  conn().execute(QStringLiteral("CREATE INDEX ix_tKq_Gz_Set_fgzb ON tKq_Gz_Set (fgzb, fID)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Gz_Set (fID, fgzb, fCode, fName) VALUES"
                                " (1, '1', 'KQ03', '迟到'), (2, '1', 'KQ01', '出勤'), (3, '1', 'KQ02', '早退')"));
  conn().execute(QStringLiteral("UPDATE tKq_Gz_Set SET fgzb = '9' WHERE fCode = 'KQ03'"));
  conn().execute(QStringLiteral("UPDATE tKq_Gz_Set SET fgzb = '1' WHERE fCode = 'KQ03'"));
  EXPECT_EQ(payVariableEntries(conn(), QStringLiteral("1")),
            QStringList({"KQ03\t(迟到)", "KQ01\t(出勤)", "KQ02\t(早退)"}));
}

// Two net-pay items under one sequence number: the bank list pays from the lower item number.
TEST_P(StoredOrder, BankListTakesTheFirstNetPayItemByNumber) {
  conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (7, '月薪')"));
  conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES"
                                " (7, 1, '实发二', '实发栏', 2), (7, 1, '实发一', '实发栏', 1)"));
  createGzbTable(conn(), QStringLiteral("GZB7"), QStringLiteral("7"));
  conn().execute(QStringLiteral("INSERT INTO GZB7 (fNy, fcode, Fname, Col1, Col2) VALUES ('202403', 'A01', '张三', 100, 200)"));
  std::vector<BankRow> rows;
  ASSERT_EQ(queryBankList(conn(), QStringLiteral("7"), BankConditions{}, rows), BankResult::Listed);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].pay.toString(2), QStringLiteral("100.00"));
}

// Employee captions offered to a formula: those sharing a place come by their name.
TEST_P(StoredOrder, EmployeeCaptionsSharingAPlaceComeByName) {
  conn().execute(QStringLiteral("DELETE FROM RptListDetail"));
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, OrderID, FieldID, FieldName, FieldName_0) VALUES"
                                " ('tRsBasic', 1, 1, 'fName', '姓名'), ('tRsBasic', 1, 1, 'fCode', '编号'),"
                                " ('tRsBasic', 1, 1, 'fAge', '年龄')"));
  conn().execute(QStringLiteral("UPDATE RptListDetail SET FieldName = 'x' WHERE FieldName = 'fAge'"));
  conn().execute(QStringLiteral("UPDATE RptListDetail SET FieldName = 'fAge' WHERE FieldName = 'x'"));
  EXPECT_EQ(employeeFieldCaptions(conn()), QStringList({"年龄", "编号", "姓名"}));
}

ZK_ON_BOTH_ENGINES(StoredOrder);

}  // namespace
}  // namespace zk_Gz_Ocx::test
