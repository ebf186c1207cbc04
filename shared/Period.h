#pragma once
// The accounting-period rule that every library with a month start day shares.
#include <QDate>

namespace shared {

// First day of the accounting period of the calendar month of `date`. With L the last
// day of the month before: a start day d > 0 gives L + d, d < 0 gives day -d counted
// from the end of the month before L, 0 gives L. No day is clamped to a month's length:
// a day past the month's end runs on into the next month.
QDate getStartDate(const QDate& date, int startDay);

// Last day of the period that starts on `start`: one calendar month later (the last day
// of a shorter month standing in for a missing day) less one day.
QDate getEndDate(const QDate& start);

}  // namespace shared
