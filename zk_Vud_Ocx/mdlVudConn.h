#pragma once
// The inventory library's shared state: the login context that every zkVud instance puts
// (one record for the whole library, read by every window and module), the print
// variables, the period loaded by getInvSys, the library's one connection, its string
// table and the controls of its hidden form.
#include "com/Control.h"
#include "com/LoginContext.h"
#include "db/Connection.h"
#include "res/StringTable.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace zk_Vud_Ocx {

struct VudRecord : com::LoginContext {
  VudRecord() { myPower = QStringLiteral("0000"); }

  QString OldName;             // warehouse name handed to and read back from the warehouse window
  int16_t myType = -1;         // variant number some actions hand to their window
  QString dateDelim = QStringLiteral("#");  // follows SQLData
  QStringList printVariables;  // name, value, name, value, ... (getCompany first)

  // The period and number settings (getInvSys, getCompDate).
  QDate sysDate;
  int16_t sysDay = 0;
  QDate periodStart;
  QDate periodEnd;
  int16_t qtyDecimals = 0;
  int16_t priceDecimals = 0;
  uint8_t costWay = 0;
  QDate compDate;

  QString pickedName;  // result of the column-caption window
};

// The one record of the library.
VudRecord& vud();
// Puts SQLData and the date delimiter that follows it ("#" for 0, "'" otherwise).
void setSQLData(int16_t value);

// The library's string table (res/strings.tsv, compiled in).
const res::StringTable& strings();
// Text id + 10000 × Language. Throws res::MissingText for an unknown id.
QString getResText(int id);

// The connector's contract: opens conn from the values given (conn may be replaced).
// 1 when open, 0 when not.
int openConnection(int16_t sqlMode, std::shared_ptr<db::Connection>& conn, const QString& dataPath,
                   const QString& password, const QString& userId, const QString& defaultDb);

// The library's connection; a closed one until it is opened.
db::Connection& vudConn();
bool vudConnOpen();
// Opens the library's connection from the record unless it is open. True when open.
bool openVudConn();
// Closes and releases the connection, so that the next Refresh starts with a new one.
void closeVudConn();
// Puts a connection in place of the library's (tests, callers that hold one already).
void setVudConnection(std::shared_ptr<db::Connection> conn);

// A control of the hidden form by its instance name ("zkBrief1", "zkPrint1",
// "zkTvwPnt1", "zkInform1"), made from the com registry on first use. nullptr when its
// library is not installed.
com::Control* vudControl(const QString& instance);
// Releases the hidden form's controls; the next use makes them anew.
void releaseEmptyForm();
bool emptyFormLoaded();

}  // namespace zk_Vud_Ocx
