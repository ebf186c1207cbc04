#pragma once
// The check-in of raw punches (tKq_Data) into the day records (tKq_Data_Day): each
// employee-day's punches in time order, too-close and surplus punches dropped with a
// warning, the rest written into fTime1..fTime8, and the punches read marked checked in.
#include <QDate>
#include <QString>
#include "vb/Variant.h"
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zk_Kq_Ocx {

struct CheckInResult {
  int32_t count = 0;  // employee-days written
  QString warnings;   // one line (CR LF ended) per dropped punch, "" when none
  std::vector<std::pair<QString, QDate>> days;  // those employee-days, in code and day order
};

// Checks in the punches of in-service employees dated first..last, of that one employee
// when code is given (also an empty code, which reads nothing), of waiting punches only
// when onlyNew is 1. Otherwise a day of theirs that holds punch times but has no punch
// stored any more has them emptied, as a first check-in leaves it (not counted). Runs in one transaction on kqConn; a failing statement throws
// db::Error and nothing is changed.
CheckInResult checkInPunches(const QDate& first, const QDate& last, const std::optional<QString>& code, int onlyNew);

// One employee-day of a check-in: the code, the day as its record is found by (the day as
// read when a whole day), the day itself and the eight punch slots, an empty one ""; punched
// is false for a day emptied because its punches are gone.
using CheckInWrite = std::function<void(const QString& code, const vb::Variant& dayValue, const QDate& day,
                                        const std::array<QString, 8>& times, bool punched)>;

// checkInPunches with the days handed to write instead of written, in the caller's
// transaction: the same punches read, warnings, count and mark.
CheckInResult checkInPunchesTo(const QDate& first, const QDate& last, const std::optional<QString>& code, int onlyNew,
                               const CheckInWrite& write);

// Deletes the raw punches without a time dated first..last and those without a date, of
// that one employee when code is given. Answers the number deleted; throws db::Error.
int dropUnusablePunches(const QDate& first, const QDate& last, const std::optional<QString>& code);

}  // namespace zk_Kq_Ocx
