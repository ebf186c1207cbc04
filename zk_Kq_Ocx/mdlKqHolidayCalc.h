#pragma once
// The day records of a range and the holidays written onto them: presetDayRecords makes
// one tKq_Data_Day row per in-service employee and day, expandHolidays turns the
// registrations into dated rows of tKq_Holiday_Tmp, applyHolidays writes their type into
// the day records. All run on kqConn in one transaction each, with bound values; a failing
// statement throws db::Error and the operation is rolled back.
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace zk_Kq_Ocx {

// Adds the missing records of first..last for every in-service employee (fNum "", the
// rest Null) and leaves existing ones as they are; deletes the range's records of
// employees out of service or unknown; stamps fYear and fMonth of ThisDate on the range.
// A reversed range changes nothing.
void presetDayRecords(const QDate& first, const QDate& last);

// 1 January of year, plus month − 1 months when month > 1, plus day − 1 days when day > 1:
// a day beyond its month runs on into the next month.
QDate makeDate(int16_t year, int month, int day);

// An in-service employee as the expansion reads him.
struct HolidayStaff {
  QString code;
  QString deptCode;
  QString group;
};

// Writes one tKq_Holiday_Tmp row for each employee of staff the level covers: 0 all,
// 1 department code beginning with code, 2 work group equal to code, 3 the employee code.
void insertHolidayRows(const std::vector<HolidayStaff>& staff, int level, const QDate& day, const QString& code,
                       const QString& jrCode, const QString& time1, const QString& time2, int flag);

// Empties tKq_Holiday_Tmp and expands every registration over first..last: company,
// department, work group and person registrations in that order. Answers the text to
// report ("" when there is nothing).
QString expandHolidays(const QDate& first, const QDate& last);

// fJrCode of the range's day records: cleared, then set from tKq_Holiday_Tmp by employee
// and day (the most specific, then the later registration wins). Records outside the
// range are never touched. Answers "".
QString applyHolidays(const QDate& first, const QDate& last);

// A line of the holiday list of the period.
struct PeriodHoliday {
  QDate day;
  QString rsCode;
  QString rsName;
  QString deptName;
  QString holidayName;
  QString time1;
  QString time2;
};
// The rows of tKq_Holiday_Tmp with their employee and type names (rows without a known
// employee or type included), by day, department and employee. An empty filter takes
// every row: deptCode and typeCode take their sub-codes in, staffCode is exact.
std::vector<PeriodHoliday> listPeriodHolidays(const QString& deptCode, const QString& typeCode, const QString& staffCode);

// The days one registration's cycle covers over first..last, ascending: every day of an
// occurrence that falls in the window, and the continuation of an occurrence begun in it
// whole, also past last.
struct HolidayCycle;
std::vector<QDate> holidayDays(const HolidayCycle& cycle, const QDate& first, const QDate& last);

}  // namespace zk_Kq_Ocx
