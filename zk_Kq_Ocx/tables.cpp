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
  // Lost cards: the import leaves their punches out.
  db::TableDecl idLost{
      "tKq_IDLost",
      {text("fKqCardID", 20)},
      {},
      {{"tKq_IDLost_fKqCardID", {"fKqCardID"}, false}},
  };
  // Raw punches, waiting (fUserName the operator) or checked in (fUserName "").
  db::TableDecl data{
      "tKq_Data",
      {
          text("fCode", 20),
          column("fDate", db::ColKind::Date),
          text("fTime1", 8),
          text("fNum", 10),
          text("fUserName", 20),
      },
      {},
      {{"tKq_Data_fCode_fDate", {"fCode", "fDate"}, false}},
  };
  // The layout of punch files: four rows, keyed by fItemCode, shipped with the template.
  db::TableDecl inputSet{
      "tKq_Data_InputSet",
      {
          text("fItemCode", 10, true),
          text("fItemName", 20),
          number("fBegin", "0"),
          number("fEnd", "0"),
          number("fSequence", "0"),
          text("fTimeSet", 30),
      },
      {"fItemCode"},
      {},
  };
  return {workTimes, machine, ruleClock, idLost, data, inputSet};
}

}  // namespace zk_Kq_Ocx
