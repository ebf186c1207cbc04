#include "zk_Task/tables.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Seed.h"

namespace zk_Task {

using namespace db::decl;

namespace {

constexpr int kNameLen = 50;   // persons and short notes
constexpr int kTitleLen = 50;  // subjects typed in the windows

}  // namespace

std::vector<db::TableDecl> tables() {
  // One row per recurring event; a new event takes the highest key plus one, and the
  // primary key makes a key taken meanwhile fail instead of doubling.
  db::TableDecl taskSet{
      "tTaskSet",
      {
          {"TaskID", db::ColKind::Long, 0, true, {}},
          text("taskTitle", kTitleLen),
          column("tbegin", db::ColKind::Date),
          column("tEnd", db::ColKind::Date),
          number("CircleType", "1"),
          column("CircleValue", db::ColKind::Long),
          column("taskMonth", db::ColKind::Long),
          column("taskday", db::ColKind::Long),
          number("TaskWeek"),
          number("Type", "1"),
          column("TypeValue", db::ColKind::Long),
          text("SetMan", kNameLen),
          text("DoneMan", kNameLen),
          column("Content", db::ColKind::Memo),
      },
      {"TaskID"},
      {},
  };

  // One row per dated entry: occurrences of events, customer visits, schedules.
  db::TableDecl taskList{
      "tTaskList",
      {
          {"fID", db::ColKind::AutoNumber, 0, true, {}},
          number("fType", "0"),
          {"TaskID", db::ColKind::Long, 0, false, "0"},
          // Visits carry "拜访：" and the company name, which may be longer than a typed subject.
          text("taskTitle", 100),
          column("taskTime", db::ColKind::Date),
          column("tDuring1", db::ColKind::Date),
          column("tDuring2", db::ColKind::Date),
          column("fContent", db::ColKind::Memo),
          text("fWay", 20),
          text("fGuest", kNameLen),
          text("fUser", kNameLen),
          text("tDoneMan", kNameLen),
          number("tDone", "0"),
          text("fOther0", kNameLen),
          text("fOther1", kNameLen),
          text("fOther2", kNameLen),
          text("fOther3", kNameLen),
          text("fOther4", kNameLen),
          text("fOther5", kNameLen),
          // 1 on the occurrences the generator wrote for the event in TaskID: other
          // entries may carry the same number (a visit carries its card's key), and an
          // event's regeneration or deletion must reach its own occurrences only.
          number("fSetRow", "0"),
      },
      {"fID"},
      {{"ix_tTaskList_task", {"TaskID", "fSetRow"}, false},
       {"ix_tTaskList_time", {"taskTime"}, false}},
  };

  return {taskSet, taskList};
}

void ensureTaskColumns(db::Connection& conn) {
  const db::Dialect& d = conn.dialect();
  if (!d.tableExists(conn, QStringLiteral("RptListDetail"))) return;
  db::Recordset rs = conn.open(QStringLiteral("SELECT COUNT(*) FROM RptListDetail WHERE ") +
                                   d.equalsNoCase(QStringLiteral("fTable")),
                               {QStringLiteral("ttasklist")});
  if (rs[0].toLong() > 0) return;
  // The rows the template ships, built into the library from the same file.
  db::loadSeedFile(conn, QStringLiteral("RptListDetail"), QStringLiteral(":/zk_Task/RptListDetail.zk_Task.tsv"));
}

}  // namespace zk_Task
