#pragma once
// Steps of the daily attendance run that work on the day records of a range: the shift
// of every employee-day. Each step runs on kqConn in one transaction with bound values;
// a failing statement throws db::Error and the step's writes are rolled back.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <utility>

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

// Employee-days, by code and day.
using DaySet = std::set<std::pair<QString, QDate>>;

// Takes off first punches that lie further from the shift's first time than the rule's
// invalid-punch limit: one before a hand-scheduled shift goes to the day before when
// that day holds an odd count of punches, one after it is dropped. A rotation or list
// shift (fNum empty, fNum2 a shift) gets the move to the day before only. Only days in
// checked are touched when given, so a repeated run takes nothing more away. No rule
// row or a blank limit takes nothing off. Answers the report lines.
QString checkFirstPunch(const QDate& first, const QDate& last, const std::optional<DaySet>& checked = std::nullopt);

}  // namespace zk_Kq_Ocx
