#include "Period.h"

namespace shared {

QDate getStartDate(const QDate& date, int startDay) {
  const QDate last = date.addDays(-date.day());
  if (startDay < 0) return last.addDays(-last.day() - startDay);
  return last.addDays(startDay);
}

QDate getEndDate(const QDate& start) { return start.addMonths(1).addDays(-1); }

}  // namespace shared
