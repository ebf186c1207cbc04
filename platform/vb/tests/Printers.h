#pragma once
// Readable failure messages for Qt values.
#include <QDateTime>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QDateTime& d, std::ostream* os) {
  *os << (d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString() : "(invalid)");
}
