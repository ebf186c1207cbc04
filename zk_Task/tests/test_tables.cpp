// The task tables: made alike on both engines, numbered by the database, and present in
// the template account set.
#include "zk_Task/tests/TaskTest.h"

#include "db/Probes.h"

namespace zk_Task::test {
namespace {

class TaskTables : public TaskEngineTest {};

TEST_P(TaskTables, EntriesAreNumberedByTheDatabaseAndDefaultToTaskAlerts) {
  for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);  // again: no harm
  conn().execute(QStringLiteral("INSERT INTO tTaskList (TaskID, taskTitle, taskTime) VALUES (1, 'a', ?)"),
                 {QDate(2024, 1, 2)});
  conn().execute(QStringLiteral("INSERT INTO tTaskList (TaskID, taskTitle, taskTime) VALUES (1, 'b', ?)"),
                 {QDate(2024, 1, 3)});
  db::Recordset rs = conn().open(QStringLiteral("SELECT fID, fType, tDone, fSetRow FROM tTaskList ORDER BY fID"));
  ASSERT_EQ(rs.RecordCount(), 2);
  const int64_t first = rs["fID"].toLong();
  EXPECT_EQ(rs["fType"].toLong(), 0);
  EXPECT_EQ(rs["tDone"].toLong(), 0);
  EXPECT_EQ(rs["fSetRow"].toLong(), 0);
  rs.MoveNext();
  EXPECT_GT(rs["fID"].toLong(), first);
  // A second event with a key in use fails instead of doubling.
  conn().execute(QStringLiteral("INSERT INTO tTaskSet (TaskID, taskTitle) VALUES (1, 'x')"));
  EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO tTaskSet (TaskID, taskTitle) VALUES (1, 'y')")), db::Error);
}

ZK_ON_BOTH_ENGINES(TaskTables);

class TemplateTables : public TaskTest {};

TEST_F(TemplateTables, TemplateHoldsBothTablesEmpty) {
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tTaskSet")), 0);
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tTaskList")), 0);
}

}  // namespace
}  // namespace zk_Task::test
