// Lists of the clock and card windows on both engines: a row without a factory or card
// number comes first, as it does on SQLite.
#include "KqSetTest.h"

#include "testing/EngineFixture.h"
#include "zk_Kq_Ocx/mdlKqClock.h"
#include "zk_Kq_Ocx/mdlKqImport.h"
#include "zk_Kq_Ocx/mdlKqImportCards.h"

#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

class ListOrder : public KqSetTest {};

TEST_P(ListOrder, RowsWithoutANumberComeFirst) {
  conn().execute("INSERT INTO tKq_Machine (fMachineID, fcode, fPortComm) VALUES ('M2', 'B', 2), (NULL, 'X', 7), ('M1', 'A', 1)");
  PortPositions first;
  QStringList codes;
  for (const ClockRow& r : loadClocks(true, &first)) codes << r.code;
  EXPECT_EQ(codes, QStringList({"X", "A", "B"}));
  EXPECT_EQ(first.comm, 7) << "the ports of the first listed clock";

  conn().execute("INSERT INTO tKq_IDLost (fKqCardID) VALUES ('0002'), (NULL), ('0001')");
  EXPECT_EQ(lostCards(), QStringList({"", "0001", "0002"}));
}

// Unsorted, the clocks come in the order they were added, also after one of them was
// changed (PostgreSQL moves a changed row to the end of its table).
TEST_P(ListOrder, UnsortedClocksKeepTheOrderTheyWereAddedIn) {
  conn().execute("INSERT INTO tKq_Machine (fMachineID, fcode, fLocation, fPortComm) VALUES "
                 "('M2', '2', '门口', 3), ('M1', '1', '后门', 1), ('M3', '3', '仓库', 2)");
  ASSERT_TRUE(saveClockPorts("M2", PortPositions{4, 0, 0, 0, 0}));
  conn().execute("UPDATE tKq_Machine SET fLocation = '大门' WHERE fMachineID = 'M2'");
  PortPositions first;
  QStringList codes;
  for (const ClockRow& r : loadClocks(false, &first)) codes << r.code;
  EXPECT_EQ(codes, QStringList({"2", "1", "3"}));
  EXPECT_EQ(first.comm, 4);
  EXPECT_EQ(clockChoices(), QStringList({"2\t大门", "1\t后门", "3\t仓库"}));
}

ZK_ON_BOTH_ENGINES(ListOrder);

}  // namespace
}  // namespace zk_Kq_Ocx::test
