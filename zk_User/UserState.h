#pragma once
// The users control's property values, held once per process: every zkUser instance and
// every window of the library reads and writes this one record. The two connections live
// here only for the length of one Refresh.
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>

namespace zk_User {

inline constexpr int kPowerLen = 600;

struct UserState {
  QString PowerPath;
  QString UserPath;
  QString accName;
  QString UserName;
  QString CompName;
  QString ZgName;
  QString myPower = QString(kPowerLen, QLatin1Char('0'));
  int16_t myType = 1;
  int16_t myType1 = 0;
  int16_t Language = 0;
  QString machine;
  int16_t SQLData = 0;
  std::shared_ptr<db::Recordset> FuncPower;
  QString Money;
  QDate InitDate = QDate(2000, 1, 1);
  QString Zorvik;  // kept for the library's titles; the property reads back empty
  QString Password = QStringLiteral("0");
  QString UserID;
  QString Default;
  // Tab choice of the parameters window, set from myType1 before it opens.
  int16_t myState = 0;

  // Open only inside Refresh.
  std::shared_ptr<db::Connection> conn;     // the account set
  std::shared_ptr<db::Connection> sysConn;  // the system database
};

UserState& state();

// Puts the new-instance values back; connections are left alone.
void resetState();

// The account-set connection; a closed one (whose statements throw) when none is open.
db::Connection& accountConn();
db::Connection& systemConn();

}  // namespace zk_User
