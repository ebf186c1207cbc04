#pragma once
// The attendance library's one time box: mask "##:##" with a blank prompt, so that an
// untouched box reads "  :  ". Leaving it normalises the text with getTimeText: a text
// that is no time keeps the focus without a message; any other answer is written back
// (filled to "hh:mm") and timeLeft() tells the window, which may check its range.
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

  // What leaving the box does; false when the text is no time (the focus stays).
  bool leave();

 signals:
  void timeLeft();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zk_Kq_Ocx
