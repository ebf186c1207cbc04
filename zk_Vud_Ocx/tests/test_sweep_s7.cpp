// Opening an older account set whose bill lines have no row key yet: every line gets its
// own key on both engines, and what the set added of its own stays.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zk_Vud_Ocx/tables.h"

#include <gtest/gtest.h>

namespace zk_Vud_Ocx {
namespace {

class SweepUpgrade : public testing::EngineTest {};

TEST_P(SweepUpgrade, OlderLinesGetTheirRowKeysAndKeepTheirOwnColumn) {
  db::Connection& c = conn();
  c.execute("create table tVUD_CkDj02 (fInvID integer, fRowID smallint, fCpID integer, fInvSL double precision, "
            "fOwnNote varchar(20))");
  c.execute("create index ix_own_note on tVUD_CkDj02 (fOwnNote)");
  c.execute("insert into tVUD_CkDj02 (fInvID, fRowID, fCpID, fInvSL, fOwnNote) values "
            "(2, 1, 7, 3, '自带'), (2, 2, 8, 4, null), (3, 1, 7, 1.5, null)");
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(upgradeTables(c), 0);
    EXPECT_EQ(c.open("select count(distinct fAutoID) from tVUD_CkDj02 where fAutoID is not null")[0].toLong(), 3);
    EXPECT_EQ(c.open("select count(*) from tVUD_CkDj02 where fOwnNote = '自带' and fInvSL = 3")[0].toLong(), 1);
    EXPECT_EQ(c.open("select count(*) from tVUD_CkDj02 where fOwnNote is null")[0].toLong(), 2);
    // A declared default reaches the older rows.
    EXPECT_EQ(c.open("select count(*) from tVUD_CkDj02 where fInv1 = 0")[0].toLong(), 3);
  }
  // The set's own index stays: dropping it succeeds.
  EXPECT_TRUE(c.executeTolerant("drop index ix_own_note"));
  c.execute("insert into tVUD_CkDj02 (fInvID, fRowID, fCpID) values (4, 1, 9)");
  EXPECT_EQ(c.open("select count(distinct fAutoID) from tVUD_CkDj02")[0].toLong(), 4);
}

ZK_ON_BOTH_ENGINES(SweepUpgrade);

}  // namespace
}  // namespace zk_Vud_Ocx
