#pragma once
// The procedures every attendance window shares: the file chooser, the code-table bridge,
// the current employee, code and shift lookups, list-grid layouts from RptListDetail,
// the period from SystemSets, year and month lists, the byte cut of texts, and the staff
// picker. All of them run on kqConn and throw db::Error when a query fails.
#include "grid/FitColumns.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace db {
class Connection;
}

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

// A month typed into a month box: one or two digits (blanks round them allowed) naming
// 1 to 12; 0 otherwise ("13", "0", "3.", "3.5", "", letters).
int typedMonth(const QString& text);
// The message for a month box's text that typedMonth refuses: a whole number from 1 to
// 12, with this month as the example.
QString typedMonthMessage();

// The open-file dialog (mode 1: an existing file). The chosen path; "" when cancelled.
QString chooseFile(int mode, int filterIndex, const QString& fileName, const QString& title, const QString& filter);

// Drives zkBrief1 with the attendance context: request 1 or 2 answers the chosen code of
// briefType ("" when briefType is empty), 3 the condition built on table, 5 the table
// name once its columns were confirmed; any other request, or no code-table library, "".
QString gotoBrief(const QString& table, const QString& briefType, int request);

// Loads the in-service employee of that code, of any department, into the current
// employee values (all "" when there is none) and answers curStaffName.
QString getStaffInfo(const QString& code);

// A code typed into a list window's employee box, taken as the staff picker takes an
// employee: the code trimmed and looked up with getStaffInfo. True when an employee in
// service has it, or when it is empty (no employee current then); otherwise "无此员工编号，
// 请重新输入" has been said and no employee is current. Throws db::Error.
bool takeTypedStaff(const QString& typed);

// fcode of the first row whose fname equals name; "" for a name that is blank or unknown
// (the name itself is looked up untrimmed). table is checked before it reaches the SQL.
QString getCodeByName(const QString& table, const QString& name);
// fName of the first row whose fCode equals code; "" for a blank or unknown code.
QString getNameByCode(const QString& table, const QString& code);

// Clears the list (or combo) and adds "code\tname" of every shift by code.
void fillShiftList(QListWidget& list);
void fillShiftList(QComboBox& combo);

// Lays the grid out from table's shown RptListDetail columns from firstColumn on and
// answers their names comma-separated. forceCodeName -1 puts fcode and fname first for
// good when they are not. Every cell ends locked.
QString setGridColumns(const QString& table, grid::Grid& grid, int16_t forceCodeName, uint8_t firstColumn);
using grid::fitColumnsToContent;
// fcode gets fieldId -2 and fname -1, both shown, in one transaction.
void forceCodeNameColumns(const QString& table);
// Captions of the table's shown columns in column order, TAB-separated.
QString getFieldCaptions(const QString& table);
// toFieldName -1: the FieldName of the shown column captioned text; otherwise the caption
// of the shown column named text. "" when there is none.
QString getFieldName(const QString& table, const QString& text, int16_t toFieldName);

// ThisDate, ThisDay, periodStart and periodEnd from SystemSets; nothing without a row.
void readSystemSets();
// The period start for a date and start day: day d of the month (d >= 0), day -d of the
// month before (d < 0). Days past a month's end run on into the next month.
QDate periodStartOf(const QDate& date, int startDay);

// Years from InitDate's (lowered to ThisDate when later) to the later of that + 1 and
// ThisDate's; the text is ThisDate's year. A missing ThisDate counts as today, a missing
// InitDate as ThisDate.
void fillYearList(QComboBox& combo);
// Months 1 to 12, ThisDate's month selected.
void fillMonthList(QComboBox& combo);

// The text when it fits limit bytes of the Chinese code page; otherwise its longest head
// that fits, after label + "长度超出限定字符(" + limit + "个),自动截取!" when label is not empty.
QString limitTextLength(const QString& text, int limit, const QString& label);

// The key filter of a text box on the window layer's byte filter: maxBytes of the Chinese
// code page hold however the text gets in, and a paste or drop that does not fit is refused
// with text 144. isNumber, when given, is the box's number rule.
void checkKeyLen(QLineEdit* box, int maxBytes, std::function<bool(const QString&)> isNumber = {});

// The staff picker: after it closes the current employee is the one chosen; Cancel keeps
// the one before.
void pickStaff();

// The personnel library's code procedures (trees, code lists) run on its connection and
// record: for the life of this object they get the attendance connection and company, and
// have their own back after.
class OnAttendanceConn {
 public:
  OnAttendanceConn();
  ~OnAttendanceConn();
  OnAttendanceConn(const OnAttendanceConn&) = delete;
  OnAttendanceConn& operator=(const OnAttendanceConn&) = delete;

 private:
  std::shared_ptr<db::Connection> conn_;
  QString comp_;
};

// Runs work; a database error is written to standard error under "window.where", shown to
// the user, and answered false.
bool dbGuarded(const char* window, const char* where, const std::function<void()>& work);

}  // namespace zk_Kq_Ocx
