#pragma once
// The attendance library's one time box: mask "##:##" with a blank prompt, so that an
// untouched box reads "  :  ". Leaving it normalises the text with getTimeText (filled to
// "hh:mm") and timeLeft() tells the window, which may check its range. A time that does not
// exist (hours past 23, minutes past 59, no number) is refused with the time message: the
// box keeps its last value and the focus. "24:00" stays the day's last minute, "23:59".
// What is no part of a time (a letter typed, pasted, dropped or committed by an input
// method) is refused with that message as it comes in, the box keeping what it shows; a
// message or another window taking the focus does not leave the box.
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
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // True when text holds what no time is made of; the message has then been shown.
  bool refuses(const QString& text);

  QString last_;   // the value shown before the text now typed; "" when empty
  bool told_ = false;  // the refusal of what came in has been said, until the text changes
  bool tabbing_ = false;  // Tab has left the box already
};

}  // namespace zk_Kq_Ocx
