// A caption two functions share finds the first of them in the function tree on both engines,
// also after a row was changed (PostgreSQL then moves it to the end of its table).
#include "zk_Task/tests/TaskTest.h"

#include "testing/EngineFixture.h"
#include "zk_Task/mdlTask.h"

namespace zk_Task::test {
namespace {

class StoredOrder : public TaskEngineTest {};

TEST_P(StoredOrder, ASharedCaptionFindsTheFirstFunctionOfTheTree) {
  conn().execute("CREATE TABLE tSysFunc (myID VARCHAR(20) PRIMARY KEY, model_name VARCHAR(30), model_name_0 VARCHAR(30),"
                 " model_name_1 VARCHAR(30), noUse_ INTEGER, SerialNo INTEGER, SecondPass INTEGER, Password VARCHAR(20))");
  conn().execute("INSERT INTO tSysFunc VALUES ('0501', 'mnuTask1', '任务', '任務', 0, 3, 0, ''),"
                 " ('0502', 'mnuTask2', '任务', '任務', 0, 7, 0, '')");
  conn().execute("UPDATE tSysFunc SET myID = '9' WHERE myID = '0501'");
  conn().execute("UPDATE tSysFunc SET myID = '0501' WHERE myID = '9'");
  // Only the first function's right is granted: the second one's is refused.
  const QString power = QStringLiteral("0010000000");
  EXPECT_EQ(checkPower(QStringLiteral("任务"), 0, 0, power), 3);
}

ZK_ON_BOTH_ENGINES(StoredOrder);

}  // namespace
}  // namespace zk_Task::test
