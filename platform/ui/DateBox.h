#pragma once
// A date box that may be empty (a Null date). It is a QDateEdit whose lowest date stands
// for empty and shows as a blank, so date(), setDate(), minimumDate(), the signals and
// enabling work as on any date box. Beyond that:
// - an empty box, or one whose whole text is selected (as it is on entry), takes a typed
//   date as text: "1990-05-12", "1990/5/12", "1990.5.12" or "19900512"; a paste or a drop
//   is taken the same way; letters are refused as they are typed;
// - the typed text is taken when the box is left, on Enter, or by commit(): an empty text
//   empties the box, a text that is no date is refused with the date message and the
//   focus stays in the box;
// - Delete, or Backspace on the whole text, empties the box;
// - the calendar of an empty box opens on the current month.
#include "vb/Variant.h"

#include <QDateEdit>

namespace ui {

class DateBox : public QDateEdit {
  Q_OBJECT

 public:
  explicit DateBox(QWidget* parent = nullptr);

  // The date that stands for empty: the box's lowest date.
  static QDate emptyDate();

  bool isNull() const;
  void setNull();
  // Null when empty, else the date.
  vb::Variant value() const;
  // Null, Empty or a value that is no date empties the box.
  void setValue(const vb::Variant& v);
  void clear() override;

  // The text being typed, if any, becomes the box's value. False when it is no date: the
  // date message has been shown (once for one text) and the focus is back in the box.
  bool commit();
  // Drops the text being typed: the box shows the date it had before the typing began.
  void revert();
  // Commits every date and time box inside the window (commitTypedBoxes); false when one
  // refused its text.
  static bool commitAll(QWidget* window);

  // The message shown for a typed text that is no date; by default the system's
  // "日期格式输入错误,应如:" with today's date, in the language of the default locale.
  void setDateMessage(const QString& message);
  QString dateMessage() const;

  // True while keys go into the box as free text (the box is empty, being typed into,
  // or entered with its whole text selected), not into the date's sections.
  bool typesFreely() const;

  // Reads a typed date: "1990-05-12", "1990/5/12", "1990.5.12", "1990年5月12日" or
  // "19900512". An invalid QDate when the text is no date.
  static QDate parseTyped(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void startTyping();
  void endTyping();
  bool wholeTextSelected() const;
  // The text box shows the box's value: the date, or the blank of an empty box.
  void showValue();

  mutable bool typing_ = false;
  QDate before_;           // the date the box had when the typing began
  bool starting_ = false;  // the box empties itself as typing starts
  bool refused_ = false;   // the message was shown for the text now typed
  QString message_;
};

}  // namespace ui
