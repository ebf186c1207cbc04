#pragma once
// The attendance set-up's data: the rules row of tKq_Rule, the shifts of tKq_WorkTimes
// and the holiday types the rules window offers. All of it runs on kqConn and throws
// db::Error when a statement fails; every value is bound.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zk_Kq_Ocx {

// The rule columns of tKq_Rule's first row.
struct KqRules {
  QString noTime = QStringLiteral("00:10");      // fNoTime
  QString lateTime = QStringLiteral("01:00");    // fLateTime
  QString absentTime = QStringLiteral("  :  ");  // fAbsentTime; blank: not set
  QString invalidTime = QStringLiteral("03:00"); // fInvalidTime
  int overTimeNeed = 0;                           // fOverTimeNeed
  QString jrCode;                                 // fJrCode, rest-day holiday type
};

// The stored rules; nullopt without a row (the window then shows its defaults).
std::optional<KqRules> readRules();
// Writes the rule columns in one transaction: adds the row when there is none, else
// updates the rule row (never a second row). The clock columns stay as they are.
void saveRules(const KqRules& rules);

// The range rule of a rules time field (0 fNoTime, 1 fLateTime, 2 fAbsentTime,
// 3 fInvalidTime): the warning and the value to reset to when minutes lie outside;
// nullopt when they pass.
struct RangeRefusal {
  QString warning;
  QString reset;
};
std::optional<RangeRefusal> checkRuleRange(int field, const QString& time);

// Names of the holiday types in code order: company-wide codes, no department limit.
QStringList holidayTypeNames();

// One shift of tKq_WorkTimes.
struct KqShift {
  QString code;
  QString name;
  int dayTimes = 0;
  QString workTime;
  std::array<QString, 6> times;
  std::array<int, 3> flags{};  // fAddMoreTimes, fNotLeftNeed, fOvertimeOk
};

std::optional<KqShift> readShift(const QString& code);
// The proposed code of a new shift: the highest code (text order) read as a number, plus
// 1, stepping on past codes that exist; "1" for an empty table.
QString proposeShiftCode();
// Writes the shift in one transaction: the row of oldCode when it exists (its code may
// change), else a new row.
void saveShift(const QString& oldCode, const KqShift& shift);
void deleteShift(const QString& code);

}  // namespace zk_Kq_Ocx
