#pragma once
// The attendance library's one time box: mask "##:##" with a blank prompt, so that an
// untouched box reads "  :  ". Leaving it normalises the text with getTimeText (filled to
// "hh:mm") and timeLeft() tells the window, which may check its range. A time that does not
// exist (hours past 23, minutes past 59, no number) is refused with the time message: the
// box keeps its last value and the focus. "24:00" stays the day's last minute, "23:59".
#include <QLineEdit>

namespace zk_Kq_Ocx {

class KqTimeBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit KqTimeBox(QWidget* parent = nullptr);

  // The text as the box shows it, blanks included ("  :  " when untouched).
  QString value() const { return displayText(); }
  // Shows a time text; "" empties the box. A short "h:mm" is filled to "hh:mm".
  void setValue(const QString& text);

  // What leaving the box does; false when the text is refused (the focus stays).
  bool leave();
  // Leaves the time box of the window that holds the focus, before the window acts on
  // what its boxes show (a shortcut leaves no box); false when its text was refused.
  static bool commitFocused(QWidget* window);

 signals:
  void timeLeft();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString last_;   // the value shown before the text now typed; "" when empty
};

}  // namespace zk_Kq_Ocx
