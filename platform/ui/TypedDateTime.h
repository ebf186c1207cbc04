#pragma once
// A whole value typed into a date or time box. Every date and time box of the program
// (QDateEdit, QTimeEdit, QDateTimeEdit) that is entered and typed into takes the keys as a
// text of its own, as a text box does, rather than into its sections (which would make
// 2026-13-01 of it 2026-01-01):
// - the first key typed into a box just entered, or over its whole text, starts the text;
//   a paste does too; a key that belongs in no date or time is refused as it is typed;
// - the text becomes the box's value when the box is left, on Tab or Enter, before a
//   shortcut or a click elsewhere is carried out, and by commitTyped(); its forms are those
//   of the box's sections with any separators, or their digits alone: "2026-05-01",
//   "2026/5/1", "2026年5月1日", "20260501"; "07:58:00", "7:58", "075800", "0758";
// - a text that is no date or time ("2026-13-01", "2026-02-30", "25:61") is refused with
//   the date or the time message: the box keeps its value and the focus, and the text
//   stays selected to be typed over; an emptied text gives the value back (a box showing a
//   special value text at its minimum takes that minimum, its empty value); every Enter,
//   Tab, click elsewhere or shortcut tried again says the message again;
// - Esc drops the text, giving the box its value back, and the window stays open (the
//   next Esc is the window's); a value set by the program or the calendar replaces it.
// ui::DateBox, which may be empty, types its own way to the same rules.
#include <QDateTime>
#include <QString>
#include <optional>

class QDateTimeEdit;
class QEvent;
class QLineEdit;
class QWidget;

namespace ui {

// "日期格式输入错误,应如:" and today, "时间格式输入错误,应如:" and the time now in the form
// the box takes, in the language of the default locale; a box of a month says what a month is.
QString typedDateMessage();
QString typedTimeMessage(const QString& format = QStringLiteral("HH:mm:ss"));
// A box of a year and month without a day: "月份格式输入错误,应为1～12月,如:" and this month
// in the form the box shows ("2026年05月").
QString typedMonthMessage(const QString& format = QStringLiteral("yyyy-MM"));

// Reads a text typed into the box in the forms above: its sections' numbers in their order,
// or their digits alone. nullopt when it is no value of the box (or lies outside its range).
// Sections the box does not show (the day of a month box, the date of a time box) are the
// box's own.
std::optional<QDateTime> parseTypedValue(const QDateTimeEdit& box, const QString& text);

// True while the box holds a text being typed.
bool isTypedInto(const QDateTimeEdit* box);
// The text being typed, if any, becomes the box's value. False when it is no value: the
// message has been shown (once for one text) and the focus is back in the box.
bool commitTyped(QDateTimeEdit* box);
// Commits every date and time box inside the window, ui::DateBox too; false when one
// refused its text.
bool commitTypedBoxes(QWidget* window);

namespace detail {
// The application's event filter hands the events of date and time boxes here; true when
// the event was dealt with. `entered` tells that the box was entered and nothing has been
// typed or clicked into it since.
bool typeWholeValue(QDateTimeEdit* box, QLineEdit* edit, QEvent* event, bool entered);
// Before a shortcut, or a click outside the box being typed into, the text is committed;
// true when it was refused and the event must be dropped.
bool refuseBeforeElsewhere(QObject* watched, QEvent* event);
}  // namespace detail

}  // namespace ui
