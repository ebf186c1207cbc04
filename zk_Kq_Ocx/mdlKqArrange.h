#pragma once
// The procedures of the staff scheduling window: the staff list, shift texts, the fixed
// shift lists and rotation rules of tRsBasic, and the day records of a period (the
// scheduled shift and the overtime flag). All of them run on kqConn and throw db::Error
// when a statement fails; every write runs in one transaction.
#include <QColor>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace zk_Kq_Ocx {

// The staff grid row last entered; it outlives the window. 0 = none.
int& arrangeCurrentRow();

struct ArrangeStaff {
  QString code;
  QString name;
  QString dept;       // fBmName
  QString group;      // fother2
  QString shifts;     // fGzCode
  QString startDate;  // fKqArrangeDate as yyyy-mm-dd; "" none
  QString rule;       // fKqArrangeRule
};

// In-service employees by code: deptCode a prefix of fBmCode (sub-departments included),
// group equal to fother2, shiftCode equal to fGzCode; an empty filter takes everybody.
std::vector<ArrangeStaff> readArrangeStaff(const QString& deptCode, const QString& group, const QString& shiftCode);

// A shift text: trimmed empty, or entries cut at "," (untrimmed; a comma at the end adds
// none) each blank, the rest code "0", or one of shiftCodes.
bool isValidShiftText(const QString& text, const QStringList& shiftCodes);
// The entries of a shift text, each trimmed; a comma at the very end adds none.
QStringList shiftEntries(const QString& text);

// fGzCode of each employee (code, shift text).
void saveFixedShifts(const std::vector<std::pair<QString, QString>>& codeShifts);

// Who a rotation rule is saved for.
enum class RotationTarget { Staff, Dept, Group };
// Sets the start date, the rule and an empty fGzCode on every row of tRsBasic whose
// fCode (Staff), fBmCode (Dept) or fother2 (Group) equals the key of each target.
void saveRotationRule(const QDate& start, const QString& rule,
                      const std::vector<std::pair<RotationTarget, QString>>& targets);

// The distinct rules of the in-service staff, ascending; a missing rule gives "".
QStringList arrangeRules();

// The long weekday name from a fixed list, 星期日 … 星期六.
QString weekdayName(const QDate& date);

// The shift of each of days days from first by the rule counted from start: day d takes
// entry (d − start) modulo the number of entries, also before the start. Empty for a
// rule without entries.
QStringList ruleDays(const QDate& start, const QString& rule, const QDate& first, int days);

// Background of a day cell.
QColor dayCellColour(const QString& shift, const QString& holiday, int overtime);

struct DayRecord {
  QString num;      // fNum; "" when missing
  QString holiday;  // fJrCode
  int overtime = 0;
};
// Key of a day record: code, "|", yyyy-mm-dd.
QString dayKey(const QString& code, const QDate& day);
// The day records of first to last whose employee is one of codes, in one query.
QHash<QString, DayRecord> readDayRecords(const QStringList& codes, const QDate& first, const QDate& last);

struct DayShift {
  QString code;
  QDate day;
  QString shift;  // trimmed
};
// fNum of each day: a missing record is added (fJrCode "", fOvertime 0, fNum left Null
// for an empty shift); an existing one gets the shift when it differs.
void saveDayShifts(const std::vector<DayShift>& days);
// fOvertime of each employee and day; a missing record is added with the flag.
void writeOvertimeFlags(const std::vector<std::pair<QString, QDate>>& days, bool overtime);

}  // namespace zk_Kq_Ocx
