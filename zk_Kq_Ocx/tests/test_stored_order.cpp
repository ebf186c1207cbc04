// Reads whose row order shows or decides something give the same rows in the same order on
// both engines, also after a row was changed (PostgreSQL then moves it to the end of its table).
#include "KqSetTest.h"

#include "testing/EngineFixture.h"
#include "zk_Kq_Ocx/mdlKqImport.h"
#include "zk_Kq_Ocx/mdl_Public.h"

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

ZK_ON_BOTH_ENGINES(StoredOrder);

}  // namespace
}  // namespace zk_Kq_Ocx::test
