// Reads whose row order shows or decides something give the same rows in the same order on
// both engines, also after a row was changed (PostgreSQL then moves it to the end of its table).
#include "KqSetTest.h"

#include "db/Recordset.h"
#include "db/Schema.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "zk_Kq_Ocx/frmKq2_Record.h"
#include "zk_Kq_Ocx/mdlKqImport.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Kq_Ocx/tables.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

class StoredOrder : public KqSetTest {};

// Two shifts of one name: the one with the lower code is found, whichever was changed last.
TEST_P(StoredOrder, ANameSharedByShiftsFindsTheLowestCode) {
  conn().execute("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班'), ('2', '早班'), ('3', '晚班')");
  conn().execute("UPDATE tKq_WorkTimes SET fCode = '9' WHERE fCode = '1'");
  conn().execute("UPDATE tKq_WorkTimes SET fCode = '1' WHERE fCode = '9'");
  EXPECT_EQ(getCodeByName("tKq_WorkTimes", "早班"), "1");
}

// Fields of the punch-file layout with the same field number keep one order: by their key.
TEST_P(StoredOrder, LayoutFieldsWithOneNumberComeByKey) {
  conn().execute("DELETE FROM tKq_Data_InputSet");
  conn().execute("INSERT INTO tKq_Data_InputSet (fItemCode, fItemName, fBegin, fEnd, fSequence, fTimeSet) VALUES"
                 " ('fCode', '卡号', 15, 24, 0, ''), ('fDate', '日期', 1, 8, 0, 'yyyymmdd'),"
                 " ('fNum', '班次', 13, 14, 0, ''), ('fTime1', '时间', 9, 12, 1, 'hhmm')");
  conn().execute("UPDATE tKq_Data_InputSet SET fItemCode = 'x' WHERE fItemCode = 'fCode'");
  conn().execute("UPDATE tKq_Data_InputSet SET fItemCode = 'fCode' WHERE fItemCode = 'x'");
  QStringList keys;
  for (const LayoutRow& r : loadFileLayout()) keys << r.key;
  EXPECT_EQ(keys, QStringList({"fCode", "fDate", "fNum", "fTime1"}));
}

// The register query lists the month's rows in the order they were saved.
TEST_P(StoredOrder, RegisterQueryListsRowsInTheOrderTheyWereSaved) {
  testing::ensureApplication();
  kq().UserName = kq().ZgName = QStringLiteral("主管");
  conn().execute("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0)");
  conn().execute("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth) VALUES"
                 " ('002', '王五', '销售', '2024', '3'), ('001', '李红', '销售', '2024', '3'),"
                 " ('003', '赵六', '销售', '2024', '3')");
  conn().execute("UPDATE tKq_Data_Simple SET depart = '生产' WHERE fcode = '002'");
  conn().execute("UPDATE tKq_Data_Simple SET depart = '销售' WHERE fcode = '002'");
  testing::UiDriver ui;
  frmKq2_Record q;
  q.ensureLoaded();
  q.optask_Click();
  q.Text2->setText(QStringLiteral("2024"));
  q.Text3->setText(QStringLiteral("03"));
  q.cmdAsk_Click();
  ASSERT_EQ(q.grid1->MaxRows(), 6);
  EXPECT_EQ(QStringList({q.grid1->GetText(2, 1), q.grid1->GetText(2, 3), q.grid1->GetText(2, 5)}),
            QStringList({"002", "001", "003"}));
}

// Dictionary columns that share a place come by their name: captions and the first match.
TEST_P(StoredOrder, DictionaryColumnsSharingAPlaceComeByName) {
  conn().execute("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldID, FieldSelected) VALUES"
                 " ('tKq_X', 'fName', '姓名', 1, 1), ('tKq_X', 'fCode', '编号', 1, 1), ('tKq_X', 'fAge', '编号', 1, 1)");
  conn().execute("UPDATE RptListDetail SET FieldName = 'x' WHERE FieldName = 'fAge'");
  conn().execute("UPDATE RptListDetail SET FieldName = 'fAge' WHERE FieldName = 'x'");
  EXPECT_EQ(getFieldCaptions("tKq_X"), "编号\t编号\t姓名");
  EXPECT_EQ(getFieldName("tKq_X", "编号", -1), "fAge");
}

// A register of an older set gets its row key on opening, its rows and other columns kept.
TEST_P(StoredOrder, AnOlderRegisterGetsItsRowKeyKeepingItsRows) {
  conn().execute("DROP TABLE tKq_Data_Simple");
  conn().execute("CREATE TABLE tKq_Data_Simple (fcode VARCHAR(10), fName VARCHAR(10), depart VARCHAR(20),"
                 " fYear VARCHAR(4), fmonth VARCHAR(2), zkOwn VARCHAR(5))");
  conn().execute("INSERT INTO tKq_Data_Simple VALUES ('002', '王五', '销售', '2024', '3', 'b'),"
                 " ('001', '李红', '销售', '2024', '3', 'a')");
  for (const db::TableDecl& t : tables())
    if (t.name == QLatin1String("tKq_Data_Simple")) db::ensureTable(conn(), t);
  QStringList rows;
  for (db::Recordset r = conn().open("SELECT fcode, zkOwn, fAutoID FROM tKq_Data_Simple ORDER BY fAutoID"); !r.EOF_();
       r.MoveNext())
    rows << r[0].toString() + u'/' + r[1].toString() + (r[2].isNull() ? QStringLiteral("/null") : QString());
  EXPECT_EQ(rows, QStringList({"002/b", "001/a"}));
}

ZK_ON_BOTH_ENGINES(StoredOrder);

}  // namespace
}  // namespace zk_Kq_Ocx::test
