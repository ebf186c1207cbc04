#pragma once
// The calendar's database side and the month grid's arithmetic: the calendar rows read once
// per thread into a detached snapshot, the connection of a calendar window, the day note
// (tBg_Diary) and the arrangements of a user (tBg_Arrange). Days are selected by their ISO
// date text, the same on both engines.
#include "zkCldr/mdlLunar.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace db {
class Connection;
enum class ErrorKind;
}

class QWidget;

namespace zkCldr {

inline constexpr int kFirstYear = 1901;
inline constexpr int kLastYear = 2050;
// The day note and the arrangement hold at most this many bytes of the Chinese code page.
inline constexpr int kDetailBytes = 250;

// The connection properties a calendar window opens with.
struct CalendarSource {
  int SQLData = 0;
  QString UserPath, Password, UserID, Default;
};

// The calendar rows of the thread, by year; empty until a first load.
const std::vector<CalendarRow>& calendarRows();
// The row of a year; nullptr when the snapshot holds none.
const CalendarRow* calendarRow(int year);
bool calendarLoaded();
// Reads tBg_calendar through conn into the thread's snapshot unless it is loaded already.
// Throws db::Error when the table cannot be read.
void loadCalendarRows(db::Connection& conn);
// For tests: forgets the thread's snapshot.
void resetCalendarRows();

// Opens conn with the source and loads the snapshot. False when the connection does not
// open (conn is then a closed one; failure, when given, says why); a table that cannot be
// read throws db::Error.
bool openCalendarTable(std::shared_ptr<db::Connection>& conn, const CalendarSource& source,
                       db::ErrorKind* failure = nullptr);

// A calendar window's load: openCalendarTable, and when the table cannot be had, the message
// "数据库打开错误！" (with the server named when it is out of reach) and every control of the
// window disabled. False in that case: the window then unloads, leaving no empty window.
bool openForWindow(QWidget& window, std::shared_ptr<db::Connection>& conn, const CalendarSource& source,
                   const char* who);

// The label under a day of the month grids: the term name when a solar term falls on the
// day, else the lunar month's name on its first day ("正月", "二月", "闰四") or the lunar day.
struct DayLabel {
  QString text;
  bool term = false;       // a solar term: shown in red
  bool monthStart = false; // the first day of a lunar month
  LunarDate lunar;
};
DayLabel dayLabel(const CalendarRow& row, const QDate& date);

// Place of a day in a month grid: column 0 (Sunday) to 6, week row 0 to 5.
struct Cell {
  int row = 0;
  int column = 0;
};
Cell cellOf(const QDate& date);

// "yyyy年mm月dd日  星期X" of a date, as the windows show today.
QString todayText(const QDate& date);

// The day note of a date; "" when there is none. Throws db::Error.
QString readDiary(db::Connection& conn, const QDate& day);
// Makes the stored note of the day equal text: a new row, a changed text, or the row deleted
// when text is empty. Answers true when it wrote. Throws db::Error.
bool writeDiary(db::Connection& conn, const QDate& day, const QString& text);

// The arrangement of a user for a date; "" when there is none. Throws db::Error.
QString readArrangement(db::Connection& conn, const QString& userName, const QDate& day);
// As writeDiary, for the user's arrangement of the day.
bool writeArrangement(db::Connection& conn, const QString& userName, const QDate& day, const QString& text);
// The user's arrangements of a month, by day of the month. Throws db::Error.
std::map<int, QString> monthArrangements(db::Connection& conn, const QString& userName, int year, int month);

}  // namespace zkCldr
