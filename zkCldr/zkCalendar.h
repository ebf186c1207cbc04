#pragma once
// The calendar control. The host sets the connection properties, UserName, myDate and
// showmode and calls Refresh: 0 the perpetual calendar, 1 the same with the user's
// arrangements, 2 the schedule window, 9 the lunar date of myDate without a window.
//
// Its values live in one set per thread (calendarState()), shared by every control of the
// thread and read by the calendar windows directly.
#include "com/Control.h"

#include <QDate>
#include <QPointer>
#include <QVariantMap>

namespace zkCldr {

class frmCldr2;
class frmCldr3;
class frmCldrAbout;

struct CalendarState {
  QString UserPath, Password, UserID, Default, UserName, Zorvik;
  int16_t SQLData = 0, myType = 0, Language = 0, showmode = 0, myHour = 0;
  int16_t calendarLayout = 0;   // 0 calendar only, 1 with the arrangements
  QDate myDate;
  // Results of the last conversion.
  QString NL_Year1, NL_Month1, NL_Day1, NL_Hour1;
  int16_t NL_Year2 = 0, NL_Month2 = 0, NL_Day2 = 0;
  // The windows, made on first use and reused.
  QPointer<frmCldr2> cldr2;
  QPointer<frmCldr3> cldr3;
  QPointer<frmCldrAbout> about;
};

// The thread's calendar values.
CalendarState& calendarState();
// For tests: closes and deletes the thread's windows and sets every value back.
void resetCalendarState();

// The brand text that lets the picture open the about box.
inline const QString kBrand = QStringLiteral("Zorvik软件");

// Sets the conversion results of state for its myDate and myHour from the year's row;
// false (nothing changed) when the snapshot holds no row for that year.
bool convertDate(CalendarState& state);

class zkCalendar : public com::Control {
 public:
  zkCalendar();

  void Refresh() override { Refresh(0); }
  void Refresh(int16_t Index);

  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

  // The property bag.
  void readProperties(const QVariantMap& stored);
  QVariantMap writeProperties() const;
};

void registerControls();

}  // namespace zkCldr
