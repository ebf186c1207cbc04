#pragma once
// The payroll windows' shared procedures: the rights check, the current salary table,
// the code-table requests, the payroll settings, one-value queries, centring a panel, the
// current employee, the staff picker and the salary-table chooser. They work on the
// library's record and connection; a failed query throws db::Error to the calling window.
#include "zk_Rs_Ocx/mdlPasschk.h"

#include <QDate>
#include <QString>
#include <cstdint>

class QWidget;

namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

// The personnel gate with payroll's options: no login and no model password; a missing
// operator or account set refuses silently; a model without a rights position answers
// action - 1. 0 refused, 1 for an empty model, else SerialNo + action.
zk_Rs_Ocx::GateEnv gzGate();
int16_t checkPower(const QString& model, int action);

// True when a salary table is current afterwards: PayCode kept when set, else the first
// row of tgzb (its code in plain digits). No table at all: "尚无工资表建立，请先建立工资表。",
// PayCode emptied, false.
bool getPayTable();

// The code-table control: request 1 or 2 (a brief type or a code of briefType; "" when
// the type is empty), 3 (a condition for table), 5 (a table's columns); "" for any other
// request or when the control is missing.
QString gotoBrief(const QString& table, const QString& briefType, int request);

// A month typed in a box: one or two digits (blanks around them aside) naming 1 to 12.
bool isMonthText(const QString& text);
// A year-month typed as yyyymm: six digits whose last two name a month 1 to 12.
bool isYearMonthText(const QString& text);
// What a month box takes, for its refusal, with today's month as the example: "应为 1 至 12
// 的整数，例如本月为 3（也可写 03）"; with the year, as a year and month pair of boxes take it.
QString monthRule(const QDate& today, bool withYear = false);

// baseMoneyCode and procCodeLevels from the first SystemSets row; both kept without one.
void loadPaySettings();

// The first field of the first row of sql on the library's connection, "" for none or Null.
QString getSqlValue(const QString& sql);

// Centres box on form, 255 twips above the middle.
void centerPicture(QWidget& box, const QWidget& form);

// Loads the in-service employee of that code into curStaffCode, curStaffName and
// curStaffDept, or empties them all; answers the name.
QString getStaffInfo(const QString& staffCode);

// The staff picker (personnel's, payroll's options): true when an employee was chosen
// and loaded; a cancel keeps the current employee.
bool pickStaff();

// The salary-table chooser; confirms on a double-click. True when selectFlag is 1.
bool selectPayTable();

// The company print fields from the connection into the record. Throws db::Error.
void loadCompanyInfo();

// The toolbar's scroll keys "Left", "Right", "Up" and "Down": one column or row at a time
// within the grid; "Down" moves only while more than downMargin rows lie below the top
// one. False for any other key.
bool scrollByKey(grid::Grid& grid, const QString& key, int downMargin);

}  // namespace zk_Gz_Ocx
