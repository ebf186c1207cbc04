#pragma once
// The payroll library's shared state: the login context that every zkGz instance puts
// (one record for the whole library, read by every payroll window), the values Refresh
// prepares, the current salary table and employee, the library's one connection, its
// string table and the controls of its hidden form.
#include "com/Control.h"
#include "com/LoginContext.h"
#include "db/Connection.h"
#include "res/StringTable.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace zk_Gz_Ocx {

struct GzRecord : com::LoginContext {
  GzRecord() { myPower = QString(350, QLatin1Char('0')); }

  QDate InitDate;               // account-set start
  QDate ThisDate;               // a day of the current salary month
  int16_t ThisDay = 0;          // start day of the salary period
  QString PayCode;              // current salary table ("" none), a number as text
  QString PayName;
  int16_t selectFlag = 0;       // the chooser's result: 1 confirmed, 0 not
  QString dateDelim = QStringLiteral("#");
  QString deptLimit;            // "" no limit; else a department-code prefix ("false-false": none matches)
  QString baseMoneyCode;        // SystemSets.moneyCode
  QString procCodeLevels;       // SystemSets.fGx
  QStringList companyPrintFields;  // name, value, name, value, ...
  QString curStaffCode;         // the current employee; "" none
  QString curStaffName;
  zk_Rs_Ocx::StaffDept curStaffDept;
};

// The one record of the library.
GzRecord& gz();

// The library's string table (texts 144 and 148).
const res::StringTable& strings();
QString getResText(int id);

// A message box; an empty title shows the application's.
int showMessage(const QString& prompt, int buttons = 0, const QString& title = {});
// Runs work; a database failure is logged under the window's name and shown. False after one.
bool dbGuarded(const char* window, const std::function<void()>& work);

// The library's connection; a closed one until it is opened.
db::Connection& gzConn();
bool gzConnOpen();
// Opens the connection from the record. An open one is kept while it serves the account
// set the record names; otherwise it is closed and opened anew. True when open.
bool openGzConn();
void closeGzConn();
// Puts a connection in place of the library's (tests, callers that hold one already).
// It counts as the connection of the record's account set at the time.
void setGzConnection(std::shared_ptr<db::Connection> conn);

// A control of the hidden form by its instance name ("zkPrint1", "zkBrief1", "zkUser1",
// "zkProBar1", "zkInform1", "zkTvwPnt1"), made from the com registry on first use and
// kept until the form is released. nullptr when its library is not installed.
com::Control* gzControl(const QString& instance);
void releaseEmptyForm();
bool emptyFormLoaded();

}  // namespace zk_Gz_Ocx
