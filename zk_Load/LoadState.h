#pragma once
// The library-wide values of the import/export library: every zkLoad instance, both
// wizard windows and the transfer procedures read the same property values and the
// one account-set connection Conn.
#include "db/Connection.h"
#include "res/StringTable.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace zk_Load {

struct LoadState {
  int16_t SQLData = 0;
  QString Password = QStringLiteral("0");
  QString PowerPath;
  QString UserPath;
  QString CompName;
  QString AccName;
  QString UserName;
  QString ZgName;
  QString myPower = QString(350, QLatin1Char('0'));
  int16_t Language = 0;
  int16_t ShowMode = 0;
  QString UserID;
  QString Default;
  QString helpFile;
  std::shared_ptr<db::Connection> Conn;
};

LoadState& state();

const res::StringTable& strings();
// Text id in the current language (id + 10000 x Language).
QString getResText(int id);

// The text before the last backslash (or slash) of a path; the path when it has none.
QString getPathDir(const QString& path);
// The text after the last backslash (or slash); the path when it has none.
QString getPathFile(const QString& path);
// The path without its one trailing backslash.
QString trimPath(const QString& path);
// The highest value of a column, 1 when the table is empty or the column all Null.
// The names come from the library's own code, never from a file.
int32_t getMaxID(const QString& column, const QString& table);
// A message box whose empty title is CompName.
int showMsgBox(const QString& text, int style, const QString& title);
// Lets the user pick a file: mode 1 open (must exist), 2 a file to write. Empty on cancel.
QString chooseFile(int mode, int filterIndex, const QString& fileName, const QString& title,
                   const QString& filter);
// Opens Conn with the library's values; 1 when open, 0 when not.
int openConn();
void closeConn();

}  // namespace zk_Load
