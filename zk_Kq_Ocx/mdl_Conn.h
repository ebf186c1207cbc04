#pragma once
// The attendance library's shared state: the login context that every zkKq instance puts
// (one record for the whole library, the last value put wins), the values Refresh derives
// (date delimiter, department limit, company print fields), the current employee and
// period, the library's one connection kqConn, its string table and the controls of its
// hidden form frmEmpty.
#include "com/Control.h"
#include "com/LoginContext.h"
#include "db/Connection.h"
#include "res/StringTable.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace zk_Kq_Ocx {

struct KqRecord : com::LoginContext {
  KqRecord() {
    myPower = QString(350, QLatin1Char('0'));
    Password.clear();  // no built-in password: the host puts the account set's
  }

  QDate InitDate;               // start date of the account set
  QDate ThisDate;               // a date inside the current attendance month
  int16_t ThisDay = 0;          // start day of the monthly period
  QString PayCode;              // current salary table
  QString PayName;
  int16_t selectFlag = 0;       // the salary-table chooser's result: 1 confirmed, 0 not

  QString dateDelim = QStringLiteral("#");  // "'" when SQLData > 0
  QString deptLimit;            // department-code prefix; "" no limit, "false-false" none
  QStringList printFields;      // name, value, name, value ... (loadCompanyInfo)

  // The current employee (getStaffInfo, the staff picker); "" none.
  QString curStaffCode;
  QString curStaffName;
  QString curStaffDeptCode;
  QString curStaffDeptName;
  QString curStaffGroup;        // fother2
  QString curStaffShifts;       // fGzCode
  QString curStaffCard;         // fKqCardID
  QString curCardDate;          // the day handed to the punch time editor

  QDate periodStart;            // readSystemSets
  QDate periodEnd;

  int16_t dialogResult = 0;     // 1 when the last modal editor or picker confirmed
};

// The one record of the library.
KqRecord& kq();

// The library's string table (res/strings.tsv, compiled in).
const res::StringTable& strings();
// Text id + 10000 × Language. Throws res::MissingText for an unknown id.
QString getResText(int id);
// A message box; an empty title shows the library's title (text 99).
int showMessage(const QString& prompt, int buttons = 0, const QString& title = {});

// The library's connection; a closed one until Refresh opens it.
db::Connection& kqConn();
// The connection itself: a modeless window keeps it, so that a later Refresh that opens
// another one leaves it open under the window.
std::shared_ptr<db::Connection> kqConnection();
bool kqConnOpen();
// Opens kqConn from the record unless it is open on the same account set and login;
// another account set or login gets a new connection (the old one stays with whoever
// holds it). Throws db::Error when it does not open.
void openKqConn();
// Opens kqConn when it is closed (the model lookup's rule); false when it does not open.
bool ensureKqConn();
// Puts a connection in place of the library's (tests, callers that hold one already).
void setKqConnection(std::shared_ptr<db::Connection> conn);

// A window's own record and connection: while a scope lives on this thread, kq(),
// kqConn(), kqConnection() and kqConnOpen() answer them instead of the library's, so a
// modeless run keeps its account set whatever the library is switched to meanwhile.
// openKqConn and setKqConnection still change the library's own. Scopes nest.
class KqScope {
 public:
  KqScope(KqRecord& record, std::shared_ptr<db::Connection> conn);
  ~KqScope();
  KqScope(const KqScope&) = delete;
  KqScope& operator=(const KqScope&) = delete;

  // The library's own state answers again while one lives: events let through during a
  // run reach other windows, which must not see the run's set.
  class Lift {
   public:
    Lift();
    ~Lift();
    Lift(const Lift&) = delete;
    Lift& operator=(const Lift&) = delete;

   private:
    KqScope* lifted_;
  };

 private:
  friend KqRecord& kq();
  friend db::Connection& kqConn();
  friend std::shared_ptr<db::Connection> kqConnection();
  KqRecord& record_;
  std::shared_ptr<db::Connection> conn_;
  KqScope* outer_;
};

// A control of the hidden form by its instance name ("zkProBar1", "zkInform1",
// "zkTvwPnt1", "zkPrint1", "zkBrief1", "zkUser1"), made from the com registry on first
// use and kept until the form is released. nullptr when its library is not installed.
// The form's file dialog is the window layer's (ui::getOpenFileName).
com::Control* kqControl(const QString& instance);
void releaseEmptyForm();
bool emptyFormLoaded();

}  // namespace zk_Kq_Ocx
