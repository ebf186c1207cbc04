#pragma once
// The application object of every host and test. An exception that leaves an event
// handler (a button's click, a timer, a queued call) stops at the application instead
// of ending the program with the user's unsaved work: it is written to standard error
// and shown in a message box, and the program goes on with the next event.
#include <QApplication>
#include <exception>

namespace ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// What the application does with an exception that reached it: one line on standard
// error naming the receiver, the event and the error, then a message box (only the line
// while an earlier one's box is still open, or outside the window thread).
void reportUnhandled(const std::exception& e, const QObject* receiver, const QEvent* event);

}  // namespace ui
