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
  // Time clocks: found, updated and deleted by factory number; the port columns hold
  // positions in the settings lists, 0 being the first entry.
  db::TableDecl machine{
      "tKq_Machine",
      {
          text("fMachineID", 20),
          text("fcode", 10),
          text("fName", 20),
          text("fLocation", 40),
          column("flasttime", db::ColKind::Date),
          number("fPortComm", "0"),
          number("fPortRate", "0"),
          number("fPortData", "0"),
          number("fPortOdd", "0"),
          number("fPortStop", "0"),
      },
      {},
      {{"tKq_Machine_fMachineID", {"fMachineID"}, false}},
  };
  // The clock columns of the one-row rules table; the rules window owns the rest.
  db::TableDecl ruleClock{
      "tKq_Rule",
      {
          number("fMachineType", "0"),
          number("fKqIDMode", "0"),
          column("fKqIDLenth", db::ColKind::Double),
      },
      {},
      {},
  };
  return {workTimes, machine, ruleClock};
}

}  // namespace zk_Kq_Ocx
