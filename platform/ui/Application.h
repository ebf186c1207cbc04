#pragma once
// The application object of every host and test. An exception that leaves an event
// handler (a button's click, a timer, a queued call) stops at the application instead
// of ending the program with the user's unsaved work: it is written to standard error
// and shown in a message box, and the program goes on with the next event.
#include <QApplication>
#include <exception>

class QLineEdit;
class QLocale;

namespace ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Date and time boxes (every QDateEdit, QTimeEdit and QDateTimeEdit of the application) take a
// whole typed value: "1990-05-01" or "07:58:00", with or without the separators, gives that
// value whether the box was entered by Tab or by a click, and whatever it showed or had
// selected; a value that does not exist is refused (ui/TypedDateTime.h). Entering a box by a
// click selects its whole text; a click into the box once it has the focus types into the
// section clicked. A box placed narrower than its value shows the whole value in a smaller font.
// The application installs this; the two calls are for tests and other hosts.
void installDateTimeTyping(QCoreApplication& app);
// A text box that selects its whole text whenever it is entered, by a click too (a date
// text box: what is typed replaces the date shown).
void selectAllOnEntry(QLineEdit* box);

// The program's locale follows its own language, whatever the system's: the month and
// weekday names of calendars and the dates of Qt's dialogs come out in it. Sets the
// default locale and passes it to every window open that has no locale of its own.
void setProgramLocale(const QLocale& locale);
// The locale of a language of the string tables: 0 simplified Chinese (China), 1 traditional
// Chinese (Taiwan).
QLocale languageLocale(int language);

// What the application does with an exception that reached it: one line on standard
// error naming the receiver, the event and the error, then a message box (only the line
// while an earlier one's box is still open, or outside the window thread).
void reportUnhandled(const std::exception& e, const QObject* receiver, const QEvent* event);

}  // namespace ui
