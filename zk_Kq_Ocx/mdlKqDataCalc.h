#pragma once
// Steps of the daily attendance run that work on the day records of a range: the shift
// of every employee-day. Each step runs on kqConn in one transaction with bound values;
// a failing statement throws db::Error and the step's writes are rolled back.
#include <QDate>
#include <QString>
#include <QStringList>

namespace zk_Kq_Ocx {

// The entries of a rotation rule: cut at every comma, each trimmed; a trailing comma
// gives no entry.
QStringList rotationEntries(const QString& rule);

// The entry of entries that day takes in a rotation started on start, counted also
// backwards before start; "" for no entries.
QString rotationShift(const QStringList& entries, const QDate& start, const QDate& day);

// fNum2 of the range's records still empty, from the employee's rotation rule.
void applyRotation(const QDate& first, const QDate& last);

// fNum2 of the range's records: the hand shift fNum, else the rotation, else the fixed
// list fGzCode of an in-service employee; a list of several shifts then resolved to the
// one whose first time lies nearest the day's first punch. Answers the problem lines,
// "" when there are none.
QString assignShifts(const QDate& first, const QDate& last);

}  // namespace zk_Kq_Ocx
