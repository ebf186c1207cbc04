#include "zk_Kq_Ocx/tables.h"

namespace zk_Kq_Ocx {

using namespace db::decl;

std::vector<db::TableDecl> tables() {
  // Shifts: the code names a shift in every shift list, schedule and day record.
  db::TableDecl workTimes{
      "tKq_WorkTimes",
      {
          text("fCode", 2, true),
          text("fName", 20),
          number("fDayTimes", "0"),
          text("fWorktime", 5),
          text("fTime1", 5),
          text("fTime2", 5),
          text("fTime3", 5),
          text("fTime4", 5),
          text("fTime5", 5),
          text("fTime6", 5),
          number("fAddMoreTimes", "0"),
          number("fNotLeftNeed", "0"),
          number("fOvertimeOk", "0"),
      },
      {"fCode"},
      {},
  };
  return {workTimes};
}

}  // namespace zk_Kq_Ocx
