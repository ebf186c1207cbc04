#include "zk_Kq_Ocx/tables.h"

#include <QByteArray>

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
  // The rules: no key, every reader takes the first row. The clock columns belong to the
  // time-clock model window; until it saves they stay Null.
  db::TableDecl rule{
      "tKq_Rule",
      {
          text("fNoTime", 5),
          text("fLateTime", 5),
          text("fAbsentTime", 5),
          text("fInvalidTime", 5),
          number("fOverTimeNeed"),
          text("fJrCode", 15),
          number("fMachineType"),
          number("fKqIDMode"),
          number("fKqIDLenth"),
      },
      {},
      {},
  };
  // Holiday and leave types, a levelled code table; a type without its own cycle carries
  // the neutral one (once, no dates, no time range, weekday 1).
  auto cycle = [] {
    return std::vector<db::ColumnDecl>{
        number("fWay", "0"),
        column("fDate1", db::ColKind::Date),
        column("fDate2", db::ColKind::Date),
        {"fMonth1", db::ColKind::Double, 0, false, "0"},
        {"fday1", db::ColKind::Double, 0, false, "0"},
        {"fday2", db::ColKind::Double, 0, false, "0"},
        text("fTime1", 5),
        text("fTime2", 5),
        number("fWeek", "1"),
    };
  };
  db::TableDecl holidaySet{
      "tKq_Holiday_Set",
      {
          text("fCode", 15, true),
          text("fName", 20),
          {"fLimited", db::ColKind::Long, 0, false, "0"},
          {"fColor", db::ColKind::Long, 0, false, "0"},
          number("fYnxj", "0"),
          number("fNeedOk", "0"),
      },
      {"fCode"},
      {},
  };
  for (db::ColumnDecl& col : cycle()) holidaySet.columns.push_back(col);
  holidaySet.columns.push_back(column("fDetail1", db::ColKind::Memo));
  db::TableDecl holidayDetail{
      "tKq_Holiday_Detail",
      {
          column("fID", db::ColKind::AutoNumber),
          text("fCode", 15),
          text("fName", 20),
          {"fLimited", db::ColKind::Long, 0, false, "0"},
          {"fColor", db::ColKind::Long, 0, false, "0"},
          number("fYnxj", "1"),
          number("fNeedOk", "0"),
      },
      {"fID"},
      {},
  };
  for (db::ColumnDecl& col : cycle()) holidayDetail.columns.push_back(col);
  for (const char* name : {"fRsCode", "fRsName"}) holidayDetail.columns.push_back(text(name, 10));
  holidayDetail.columns.push_back(text("fBmCode", 15));
  holidayDetail.columns.push_back(text("fBzCode", 40));
  // Attendance items: what the daily calculation writes into each item column.
  db::TableDecl variable{
      "tKq_Variable",
      {
          column("fID", db::ColKind::AutoNumber),
          text("fCode", 10),
          text("fName", 50),
          text("fbc", 2),
          number("fOvertime", "0"),
          text("ftime", 15),
          number("fContent", "0"),
          text("fFilter", 20),
          number("fSumType", "0"),
      },
      {"fID"},
      {},
  };
  // The half-day register: one row per employee, register month and department, a morning
  // and an afternoon mark per day number, and the day totals worked out when it is saved.
  db::TableDecl simple{
      "tKq_Data_Simple",
      {
          text("fcode", 10),
          text("fName", 10),
          text("depart", 20),
          text("demo", 50),
          {"goday", db::ColKind::Double, 0, false, "0"},
          {"lostday", db::ColKind::Double, 0, false, "0"},
          {"noworkday", db::ColKind::Double, 0, false, "0"},
          {"sickday", db::ColKind::Double, 0, false, "0"},
          {"thingday", db::ColKind::Double, 0, false, "0"},
          {"elseday", db::ColKind::Double, 0, false, "0"},
          {"seeparentday", db::ColKind::Double, 0, false, "0"},
          text("fYear", 4),
          text("fmonth", 2),
          text("chgman", 10),
          text("kqman", 10),
      },
      {"fAutoID"},
      {{"ix_tKq_Data_Simple_month", {"fYear", "fmonth", "depart"}, false}},
  };
  static const QByteArray markNames = [] {
    QByteArray names;
    for (const char half : {'m', 'a'})
      for (int d = 1; d <= 31; ++d) names += half + QByteArray::number(d) + '\0';
    return names;
  }();
  for (const char* n = markNames.constData(); n < markNames.constData() + markNames.size(); n += qstrlen(n) + 1)
    simple.columns.push_back(text(n, 2));
  // The row key keeps the register's rows in the order they were saved on either engine.
  simple.columns.push_back(column("fAutoID", db::ColKind::AutoNumber));
  // Daily records: one row per employee and day. The key (fCode, fDate) is unique and
  // serves the reads of one employee's range of days.
  db::TableDecl dataDay{
      "tKq_Data_Day",
      {
          text("fCode", 10, true),
          {"fDate", db::ColKind::Date, 0, true, {}},
          number("fYear"),
          number("fMonth"),
          text("fNum", 2),
          text("fNum2", 50),
          text("fJrCode", 15),
          number("fOvertime"),
      },
      {"fCode", "fDate"},
      {},
  };
  for (const char* name : {"fTime1", "fTime2", "fTime3", "fTime4", "fTime5", "fTime6", "fTime7", "fTime8"})
    dataDay.columns.push_back(text(name, 8));
  dataDay.columns.push_back(number("fDayTimes2"));
  dataDay.columns.push_back(number("fReport"));
  for (const char* name : {"t01", "t02", "t03", "t04", "t05", "t06", "t07", "t08", "t09", "t10", "t11", "t12",
                           "t13", "t14", "t15"})
    dataDay.columns.push_back(column(name, db::ColKind::Double));  // numeric, as their RptListDetail rows give them
  // Time clocks: found, updated and deleted by factory number; the port columns hold
  // positions in the settings lists, 0 being the first entry. fAutoID keeps the order the
  // clocks were added in, which is the order an unsorted list shows on either engine.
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
          column("fAutoID", db::ColKind::AutoNumber),
      },
      {"fAutoID"},
      {{"tKq_Machine_fMachineID", {"fMachineID"}, false}},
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
  // The holidays of the last expansion, one row per registration, employee and day. fID
  // is the insert order: a later row comes from a more specific or later registration.
  db::TableDecl holidayTmp{
      "tKq_Holiday_Tmp",
      {
          column("fID", db::ColKind::AutoNumber),
          column("fDate", db::ColKind::Date),
          text("fRsCode", 10),
          text("fJrCode", 15),
          text("fTime1", 5),
          text("fTime2", 5),
          number("fNeedOk", "0"),
      },
      {"fID"},
      {{"ix_tKq_Holiday_Tmp_day", {"fRsCode", "fDate"}, false}},
  };
  // Attendance variables of the salary tables: fID the position within its table.
  db::TableDecl gzSet{
      "tKq_Gz_Set",
      {
          number("fID"),
          number("fgzb"),
          text("fCode", 30),
          text("fName", 50),
          text("fbc", 10),
          text("ftime", 10),
          text("fContent", 20),
          text("fFilter", 30),
          number("fSumType", "0"),
      },
      {},
      {{"ix_tKq_Gz_Set_fgzb", {"fgzb", "fID"}, false}},
  };
  return {workTimes, rule, holidaySet, holidayDetail, variable, simple, dataDay, machine, idLost, data, inputSet, holidayTmp,
          gzSet};
}

}  // namespace zk_Kq_Ocx
