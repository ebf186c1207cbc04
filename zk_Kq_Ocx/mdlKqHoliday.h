#pragma once
// Holiday and leave types (tKq_Holiday_Set) and their registrations (tKq_Holiday_Detail):
// the cycle texts and box rules of the holiday window, and every read and write it makes.
// All of it runs on kqConn with bound values and throws db::Error when a statement fails;
// each write runs in one transaction.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace zk_Kq_Ocx {

// When a holiday falls: once between two dates, or every year, month or week.
struct HolidayCycle {
  int way = 0;       // fWay: 0 once, 1 year, 2 month, 3 week
  QDate date1;       // fDate1, fDate2: invalid for Null
  QDate date2;
  double month1 = 0;
  double day1 = 0;
  double day2 = 0;   // following days
  QString time1;     // "hh:mm" or ""
  QString time2;
  int week = 1;      // index of weekdayNames()
};

// A type row, or a registration row (id and the scope columns filled).
struct HolidayRow {
  QString code;
  QString name;
  uint32_t color = 0;
  int ynxj = 0;
  int needOk = 0;
  HolidayCycle cycle;
  int64_t id = 0;
  QString rsCode;
  QString rsName;
  QString bmCode;
  QString bzCode;
};

// 星期日 … 星期六, whatever the locale's first weekday: fWeek + 1 counts from Sunday = 1.
const QStringList& weekdayNames();

// The list's cycle text ("每年5月1日, 延续2天", "2024-10-01 => 2024-10-07", ...); "" for an
// unknown kind or a weekday above 6.
QString describeHolidayCycle(const HolidayCycle& cycle);
// fTime1 " => " fTime2, or "" when both are empty.
QString describeTimeRange(const QString& time1, const QString& time2);

// The neutral cycle a type without "假日周期 ?" stores.
HolidayCycle neutralCycle();

// The number boxes of the cycle frame.
enum class CycleBox { Month, Day, Following };
// Most following days a kind allows: once 0, year 360, month 27, week 6.
int followingDaysMax(int way);
// The text a box keeps when left; nullopt when refused (the focus stays). A month is kept
// only when it is one, 1 to 12; a day or a number of days is brought into its range.
std::optional<QString> clampBoxNumber(CycleBox box, const QString& text, int way);

std::optional<HolidayRow> readHolidayType(const QString& code);
std::optional<HolidayRow> readRegistration(int64_t id);
bool holidayTypeExists(const QString& code);
bool registrationExists(int64_t id);

// The refusal of a type save ("" when it may be stored) and which box it concerns
// (0 code, 1 name). pinnedCode/pinnedName: the type opened for change, "" when adding.
QString checkHolidayType(const HolidayRow& row, bool adding, const QString& pinnedCode, const QString& pinnedName,
                         int* field = nullptr);
// Stores the type into the row of pinnedCode when it exists, else as a new row; a type
// without a cycle (ynxj 0) stores the neutral one.
void saveHolidayType(const QString& pinnedCode, const HolidayRow& row);
void deleteHolidayType(const QString& code);

// fDetail1 of the type; "" when it has none.
QString readTypeMemo(const QString& code);
void saveTypeMemo(const QString& code, const QString& text);

// Registration scope, the index of "员工类:" in the editor.
enum RegistrationScope { ScopeAll = 0, ScopeDept = 1, ScopeGroup = 2, ScopeStaff = 3 };
// The refusal of a registration save ("" when it may be stored): no type, or a scope
// without its department, group or employee.
QString checkRegistration(const HolidayRow& row, int scope);
// Stores the registration into the row of id when it exists, else as a new row; answers
// its fID. fYnxj is always 1.
int64_t saveRegistration(int64_t id, const HolidayRow& row);
void deleteRegistration(int64_t id);

// A line of the registration list.
struct RegistrationLine {
  QString rsCode;
  QString rsName;
  QString deptName;
  QString bzCode;
  QString typeName;
  QString cycleText;
  QString timeText;
  int64_t id = 0;
};
// The "员工类:" filter of the list: -1 no item chosen, 0 the empty item, 1 部门, 2 班组, 3 个人.
// Rows whose type code begins with typeCode; with the date filter those whose dates
// overlap from..to by calendar day and those without a start date.
std::vector<RegistrationLine> listRegistrations(const QString& typeCode, bool dateFilter, const QDate& from,
                                                const QDate& to, int scopeFilter);

}  // namespace zk_Kq_Ocx
