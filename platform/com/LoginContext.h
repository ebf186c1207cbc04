#pragma once
// The login context: the values every control takes before its entry call.
#include <QString>
#include <cstdint>

namespace com {

struct LoginContext {
  QString UserPath;   // account-set database path, or the SQL database
  QString PowerPath;  // system database, program folder or account set, by control
  QString Password;   // account-set database password; never logged or shown
  int16_t SQLData = 0;  // 0 embedded account set, other values SQL server
  QString UserID;     // SQL-server login
  QString Default;    // SQL-server default database
  QString UserName;   // "" when nobody is logged in
  QString ZgName;     // the account set's system owner
  QString CompName;
  QString AccName;
  QString myPower = QString(600, QLatin1Char('0'));  // rights string, one character a position
  int16_t Language = 0;  // 0 simplified, 1 traditional Chinese
  int16_t ShowMode = 0;
  QString machine;    // this computer's name

  bool operator==(const LoginContext&) const = default;
};

}  // namespace com
