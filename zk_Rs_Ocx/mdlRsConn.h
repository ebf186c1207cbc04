#pragma once
// The personnel library's shared state: the login context that every zkRs instance puts
// (one record for the whole library), the department limits and company print fields
// that Refresh sets, the library's one connection rsConn, its string table and the
// controls of its hidden form.
#include "com/Control.h"
#include "com/LoginContext.h"
#include "db/Connection.h"
#include "res/StringTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zk_Rs_Ocx {

// The current employee's department data beside curStaffCode and curStaffName.
struct StaffDept {
  QString code;    // fBmCode
  QString name;    // fBmName
  QString group;   // fother2, work group
  QString shifts;  // fGzCode, shift list
  QString card;    // fKqCardID
};

struct RsRecord : com::LoginContext {
  QString appTitle;            // title of the library's messages that give none (text 99)
  QString deptLimit;           // department-code prefix of the limited lists; "" no limit
  QString officeDeptLimit;     // the same for the office record lists
  QStringList companyPrintFields;  // name, value, name, value, ... (loadCompanyInfo)
  QString curStaffCode;        // the current employee (getStaffInfo, the picker); "" none
  QString curStaffName;
  StaffDept curStaffDept;
  int editState = 0;           // mode of the record page opened last: 0 view, 1 add, 2 change
  QString pickedCode;          // the result of a pick window (the room pick); "" none
  QString pickedName;
};

// The one record of the library.
RsRecord& rs();

// The library's string table (res/strings.tsv, compiled in).
const res::StringTable& strings();
// Text id + 10000 × Language. Throws res::MissingText for an unknown id.
QString getResText(int id);

// A message box; an empty title shows the library's title. Answers the button pressed.
int showMessage(const QString& prompt, int buttons = 0, const QString& title = {});

// A window about to close, or to show another record's text, while its own text editor
// holds a changed text asks what that editor's 取消 asks: caption + "内容已经改变，是否存盘？"
// (是 saves, 否 drops, 取消 stays; icon as the editor's). False when the window stays as it
// is: 取消, or a save that did not go through.
bool settleChangedText(const QString& caption, int icon, const std::function<bool()>& save);

// The library's connection; a closed one until it is opened.
db::Connection& rsConn();
std::shared_ptr<db::Connection> rsConnection();
bool rsConnOpen();
// 0 at once when conn is open; otherwise openConnection's answer: 1 open, 0 not.
int openConnectionOnce(int16_t sqlMode, std::shared_ptr<db::Connection>& conn, const QString& dataPath,
                       const QString& password, const QString& userId, const QString& defaultDb);
// openConnectionOnce on rsConn with the record's connection values. True when rsConn is
// open afterwards.
bool openRsConn();
void closeRsConn();
// Puts a connection in place of the library's (tests, callers that hold one already).
void setRsConnection(std::shared_ptr<db::Connection> conn);

// A control of the hidden form by its instance name ("zkUser1", "zkPrint1", "zkBrief1",
// "zkTvwPnt1", "zkProBar1"), made from the com registry on first use and kept until the
// form is released. nullptr when its library is not installed. The form's file dialog
// is the window layer's (ui::getOpenFileName).
com::Control* rsControl(const QString& instance);
// Releases the hidden form's controls.
void releaseEmptyForm();
bool emptyFormLoaded();

}  // namespace zk_Rs_Ocx
