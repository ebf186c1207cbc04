#pragma once
// Dates kept as text by the personnel windows: the basic page's date cells, the spouse's
// birth date, the period and date columns of the detail grids. A text box or cell takes a
// date that exists or refuses it with the date message; it never puts another date in its
// place.
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace zk_Rs_Ocx {

// "[日期格式] 应如: " followed by today as "yyyy-mm-dd" and ".".
QString rsDateMessage();

// True when text is empty or reads as a date.
bool isDateText(const QString& text);

// The first date written in text that names no day or month of the calendar: a year of four
// digits, then its month and maybe its day, between "-", "/", "." or 年 月 日 ("2026-02-30",
// "2026-13", "1990.13-1994.7" gives "1990.13"); empty when every date written there exists.
// Free text around and between dates ("1990.9-1994.7", "2019年春", "至今") is no concern.
QString missingDateIn(const QString& text);

// Watches a text box that holds a date as text:
// - leaving it (Tab, Enter's move, a click elsewhere in the window) with a text it does not
//   take says the message and keeps the text, selected, with the focus, to be mended; a focus
//   change made by another window (a message box) checks nothing;
// - Esc while the box is being typed into, or holds a refused text, gives it back the text
//   from before the typing and keeps the window open: only the next Esc is the window's.
class DateTextBox : public QObject {
  Q_OBJECT

 public:
  // accepts: the texts the box takes; message and title: what a refused one is told with.
  DateTextBox(QLineEdit* box, std::function<bool(const QString&)> accepts, std::function<QString()> message,
              const QString& title);

  QLineEdit* box() const { return box_; }
  // Leaving the box: true when it takes its text; otherwise the message has been said and the
  // focus is back in the box with the text selected.
  bool leave();
  // The save's check: as leave, but a text that leaving the box has just refused is not said
  // again.
  bool check();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refuse(bool say);

  QLineEdit* box_;
  std::function<bool(const QString&)> accepts_;
  std::function<QString()> message_;
  QString title_;
  QString before_;   // the text when the box was entered, before any typing
  QString told_;     // the text the message was last said for, until it is typed over
  bool typed_ = false;
  bool refused_ = false;
};

}  // namespace zk_Rs_Ocx
