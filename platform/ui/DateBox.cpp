#include "ui/DateBox.h"

#include "ui/MsgBox.h"
#include "ui/TypedDateTime.h"
#include "vb/Conv.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace ui {

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
  setCalendarPopup(true);
  setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  setMinimumDate(emptyDate());
  // A blank, not "": an empty special text would show the lowest date.
  setSpecialValueText(QStringLiteral(" "));
  setDate(emptyDate());
  if (QCalendarWidget* cal = calendarWidget()) cal->installEventFilter(this);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { refused_ = false; });
  // A date set by the calendar or the program replaces the text being typed.
  connect(this, &QDateEdit::dateChanged, this, [this] {
    if (!starting_) endTyping();
  });
}

QDate DateBox::emptyDate() { return QDate(1899, 12, 30); }

bool DateBox::isNull() const { return date() <= minimumDate(); }

void DateBox::setNull() {
  endTyping();
  setDate(minimumDate());
  showValue();
}

void DateBox::showValue() {
  const QString shown = isNull() ? specialValueText() : textFromDateTime(QDateTime(date(), QTime(0, 0)));
  if (lineEdit()->text() != shown) lineEdit()->setText(shown);
}

vb::Variant DateBox::value() const { return isNull() ? vb::Variant::null() : vb::Variant(date()); }

void DateBox::setValue(const vb::Variant& v) {
  const QDate d = v.isNull() || v.isEmpty() ? QDate() : v.toDate();
  if (!d.isValid() || d <= minimumDate()) {
    setNull();
    return;
  }
  endTyping();
  setDate(d);
}

void DateBox::clear() { setNull(); }

QDate DateBox::parseTyped(const QString& text) {
  const QString s = text.trimmed();
  static const QRegularExpression digits(QStringLiteral(R"(^(\d{4})(\d{2})(\d{2})$)"));
  const QRegularExpressionMatch m = digits.match(s);
  if (m.hasMatch()) return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  // A date alone, with its separators; a time or a two-digit year is no date here.
  static const QRegularExpression separated(QStringLiteral(R"(^\d{4}\s*[-/.年]\s*\d{1,2}\s*[-/.月]\s*\d{1,2}\s*日?$)"));
  if (!separated.match(s).hasMatch()) return {};
  QDateTime dt;
  return vb::parseDate(s, dt) ? dt.date() : QDate();
}

void DateBox::setDateMessage(const QString& message) { message_ = message; }

QString DateBox::dateMessage() const {
  if (!message_.isEmpty()) return message_;
  return typedDateMessage();
}

bool DateBox::typesFreely() const { return typing_ || isNull() || wholeTextSelected(); }

bool DateBox::wholeTextSelected() const {
  const QLineEdit* edit = lineEdit();
  return edit->hasSelectedText() && edit->selectionStart() == 0 && edit->selectedText().size() == edit->text().size();
}

void DateBox::startTyping() {
  // The box is empty while it is typed into, so that the date's sections stay out of the way.
  before_ = date();
  starting_ = true;
  setDate(minimumDate());
  starting_ = false;
  typing_ = true;
  refused_ = false;
  lineEdit()->clear();
}

void DateBox::endTyping() {
  typing_ = false;
  refused_ = false;
}

bool DateBox::commit() {
  if (!typing_) return true;
  const QString text = lineEdit()->text().trimmed();
  if (text.isEmpty()) {
    setNull();
    return true;
  }
  const QDate d = parseTyped(text);
  if (d.isValid() && d > minimumDate() && d <= maximumDate()) {
    endTyping();
    setDate(d);
    showValue();
    return true;
  }
  if (!refused_) {
    refused_ = true;
    MsgBox(dateMessage(), vbExclamation);
  }
  setFocus();
  lineEdit()->selectAll();
  return false;
}

void DateBox::revert() {
  if (!typing_) return;
  setValue(before_.isValid() ? vb::Variant(before_) : vb::Variant::null());
  showValue();
}

bool DateBox::commitAll(QWidget* window) { return commitTypedBoxes(window); }

void DateBox::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly()) {
    QDateEdit::keyPressEvent(event);
    return;
  }
  const int key = event->key();
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (!typing_) {
    if (plain && (key == Qt::Key_Delete || (key == Qt::Key_Backspace && (isNull() || wholeTextSelected())))) {
      setNull();
      event->accept();
      return;
    }
    const bool printable = plain && !event->text().isEmpty() && event->text().at(0).isPrint();
    if (!(printable || event->matches(QKeySequence::Paste)) || !typesFreely()) {
      QDateEdit::keyPressEvent(event);
      return;
    }
    startTyping();
  }
  switch (key) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
      if (!commit()) {
        event->accept();
        return;
      }
      QDateEdit::keyPressEvent(event);
      return;
    case Qt::Key_Escape:
      // Drops the text and stays in the window: only the next Esc is the window's.
      revert();
      event->accept();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      event->accept();
      return;
    default:
      // Past the date's sections: the text box takes the key as text.
      QAbstractSpinBox::keyPressEvent(event);
  }
}

void DateBox::focusInEvent(QFocusEvent* event) {
  if (typing_) {
    // Back after a refusal or the calendar: the date box would put its value over the text.
    QAbstractSpinBox::focusInEvent(event);
    lineEdit()->selectAll();
    return;
  }
  QDateEdit::focusInEvent(event);
  const Qt::FocusReason why = event->reason();
  // Entered, the box is typed over whole, as a text box is.
  if (!typing_ && why != Qt::MouseFocusReason && why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
    selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  if (typing_) {
    const Qt::FocusReason why = event->reason();
    if (why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason) {
      // The calendar or another window: the text waits for the user's return.
      QWidget::focusOutEvent(event);
      return;
    }
    if (!commit()) return;
  }
  QDateEdit::focusOutEvent(event);
}

bool DateBox::focusNextPrevChild(bool next) {
  // Tab leaves the box, as it leaves a text box, rather than walking its sections.
  return QWidget::focusNextPrevChild(next);
}

void DateBox::stepBy(int steps) {
  if (typing_) return;
  if (isNull()) {
    setDate(QDate::currentDate());
    return;
  }
  QDateEdit::stepBy(steps);
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
  if (!typing_) {
    // A paste, a drop or an input method's text into an empty box is typed text.
    if (!isNull() || input == specialValueText() || input.isEmpty()) return QDateEdit::validate(input, pos);
    typing_ = true;
  }
  static const QRegularExpression allowed(QStringLiteral(R"(^[\d\s\-/.年月日]{0,12}$)"));
  return allowed.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void DateBox::fixup(QString& input) const {
  if (!typing_) QDateEdit::fixup(input);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
  // The calendar of an empty box opens on the current month, not on the lowest date's.
  if (event->type() == QEvent::Show && isNull()) {
    if (auto* cal = qobject_cast<QCalendarWidget*>(watched)) {
      const QDate today = QDate::currentDate();
      cal->setCurrentPage(today.year(), today.month());
    }
  }
  return QDateEdit::eventFilter(watched, event);
}

}  // namespace ui
