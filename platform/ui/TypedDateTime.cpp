#include "ui/TypedDateTime.h"

#include "ui/DateBox.h"
#include "ui/MsgBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <vector>

namespace ui {

namespace {

constexpr char kTypedText[] = "zkTypedText";

// The characters a typed date or time is made of; any other key is refused as it is typed.
const QRegularExpression& allowedText() {
  static const QRegularExpression re(QStringLiteral(R"(^[\d\s\-/.:年月日时分秒]{0,24}$)"));
  return re;
}

// The text being typed into a box, while it is: the box's own text box takes the keys as
// text, with the box's validator set aside and its signals held, so that the box's sections
// do not read (and mend) the text halfway.
class TypedText : public QObject {
 public:
  TypedText(QDateTimeEdit* box, QLineEdit* edit) : QObject(box), edit_(edit), validator_(edit->validator()) {
    setObjectName(QLatin1String(kTypedText));
    edit->setValidator(new QRegularExpressionValidator(allowedText(), this));
    edit->blockSignals(true);
  }
  // Gives the text box back to the date box.
  void release() {
    if (!edit_) return;
    edit_->setValidator(validator_);
    edit_->blockSignals(false);
    edit_ = nullptr;
  }
  QLineEdit* edit() const { return edit_; }

  QString shown;          // the text as last typed; another one was put there by the program
  bool refused = false;   // the message was shown for the text now typed

 private:
  QPointer<QLineEdit> edit_;
  QPointer<const QValidator> validator_;
};

TypedText* typing(const QDateTimeEdit* box) {
  return box ? box->findChild<TypedText*>(QLatin1String(kTypedText), Qt::FindDirectChildrenOnly) : nullptr;
}

// The key being handed to a box's text box.
QEvent* forwarded = nullptr;

// A click that a refusal on leaving the box by the mouse has answered: it is not carried out.
bool pressRefused = false;

// Ends the typing; the box shows its value again unless `keepText`.
void endTyping(QDateTimeEdit* box, bool keepText = false) {
  TypedText* t = typing(box);
  if (!t) return;
  t->release();
  t->setParent(nullptr);
  t->deleteLater();
  // The box puts its value's text back whenever it is set, the same value too.
  if (!keepText) box->setDateTime(box->dateTime());
}

TypedText* startTyping(QDateTimeEdit* box, QLineEdit* edit) {
  auto* t = new TypedText(box, edit);
  // A value set by the program or chosen in the calendar replaces the text.
  QObject::connect(box, &QDateTimeEdit::dateTimeChanged, t, [box] { endTyping(box, true); });
  edit->selectAll();
  return t;
}

bool showsDate(const QDateTimeEdit& box) { return box.displayedSections() & QDateTimeEdit::DateSections_Mask; }

// A year and month without a day: the day of today's example is not what the box asks for.
bool showsMonthOnly(const QDateTimeEdit& box) {
  return (box.displayedSections() & QDateTimeEdit::MonthSection) && !(box.displayedSections() & QDateTimeEdit::DaySection);
}

bool wholeTextSelected(const QLineEdit* edit) {
  return edit->hasSelectedText() && edit->selectionStart() == 0 && edit->selectedText().size() == edit->text().size();
}

int sectionWidth(QDateTimeEdit::Section s) {
  switch (s) {
    case QDateTimeEdit::YearSection: return 4;
    case QDateTimeEdit::MonthSection:
    case QDateTimeEdit::DaySection:
    case QDateTimeEdit::HourSection:
    case QDateTimeEdit::MinuteSection:
    case QDateTimeEdit::SecondSection: return 2;
    case QDateTimeEdit::MSecSection: return 3;
    default: return 0;   // names of months or days, am/pm: typed into their sections
  }
}

bool refuse(QDateTimeEdit* box, TypedText* t) {
  if (!t->refused) {
    t->refused = true;
    MsgBox(showsMonthOnly(*box) ? typedMonthMessage(box->displayFormat())
           : showsDate(*box)    ? typedDateMessage()
                                : typedTimeMessage(),
           vbExclamation);
  }
  box->setFocus();
  if (QLineEdit* edit = t->edit()) edit->selectAll();
  return false;
}

// The editor of a grid or list cell.
bool inCell(const QWidget* box) {
  for (const QWidget* w = box->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(w)) return true;
  return false;
}

bool isWithin(const QWidget* box, const QWidget* w) {
  // Its calendar too, a window of its own.
  for (; w; w = w->parentWidget())
    if (w == box) return true;
  return false;
}

}  // namespace

QString typedDateMessage() {
  const QString example = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  const bool traditional = QLocale().script() == QLocale::TraditionalHanScript;
  return (traditional ? QStringLiteral("日期格式輸入錯誤,應如:") : QStringLiteral("日期格式输入错误,应如:")) + example;
}

QString typedTimeMessage(const QString& format) {
  const QString example = QTime::currentTime().toString(format);
  const bool traditional = QLocale().script() == QLocale::TraditionalHanScript;
  return (traditional ? QStringLiteral("時間格式輸入錯誤,應如:") : QStringLiteral("时间格式输入错误,应如:")) + example;
}

QString typedMonthMessage(const QString& format) {
  const QString example = QDate::currentDate().toString(format);
  const bool traditional = QLocale().script() == QLocale::TraditionalHanScript;
  return (traditional ? QStringLiteral("月份格式輸入錯誤,應為1～12月,如:") : QStringLiteral("月份格式输入错误,应为1～12月,如:")) +
         example;
}

std::optional<QDateTime> parseTypedValue(const QDateTimeEdit& box, const QString& text) {
  const QString s = text.trimmed();
  if (s.isEmpty() || !s.at(0).isDigit() || !allowedText().match(s).hasMatch()) return std::nullopt;
  std::vector<QDateTimeEdit::Section> sections;
  int digitsWanted = 0;
  for (int i = 0; i < box.sectionCount(); ++i) {
    const QDateTimeEdit::Section sec = box.sectionAt(i);
    if (sectionWidth(sec) == 0) return std::nullopt;
    sections.push_back(sec);
    digitsWanted += sectionWidth(sec);
  }
  if (sections.empty()) return std::nullopt;
  std::vector<QString> runs;
  for (int i = 0; i < s.size();) {
    if (!s.at(i).isDigit()) {
      ++i;
      continue;
    }
    const int start = i;
    while (i < s.size() && s.at(i).isDigit()) ++i;
    runs.push_back(s.mid(start, i - start));
  }
  // The seconds may be left out: 7:58, 0758.
  const bool secondsLast = sections.back() == QDateTimeEdit::SecondSection && sections.size() > 1;
  std::vector<QString> parts;
  if (runs.size() == 1 && sections.size() > 1) {
    const QString& digits = runs[0];
    size_t count = sections.size();
    if (digits.size() != digitsWanted) {
      if (!secondsLast || digits.size() != digitsWanted - 2) return std::nullopt;
      --count;
    }
    for (size_t i = 0, at = 0; i < count; at += size_t(sectionWidth(sections[i])), ++i)
      parts.push_back(digits.mid(qsizetype(at), sectionWidth(sections[i])));
  } else {
    if (runs.size() != sections.size() && !(secondsLast && runs.size() + 1 == sections.size())) return std::nullopt;
    for (size_t i = 0; i < runs.size(); ++i) {
      const int width = sectionWidth(sections[i]);
      const bool year = sections[i] == QDateTimeEdit::YearSection;
      if (year ? runs[i].size() != width : runs[i].size() > width) return std::nullopt;
      parts.push_back(runs[i]);
    }
  }
  const QDateTime was = box.dateTime();
  int y = was.date().year(), mo = was.date().month(), d = was.date().day();
  int h = was.time().hour(), mi = was.time().minute(), sec = was.time().second(), ms = was.time().msec();
  bool dayGiven = false;
  if (box.displayedSections() & QDateTimeEdit::TimeSections_Mask) sec = 0, ms = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    const int n = parts[i].toInt();
    switch (sections[i]) {
      case QDateTimeEdit::YearSection: y = n; break;
      case QDateTimeEdit::MonthSection: mo = n; break;
      case QDateTimeEdit::DaySection: d = n, dayGiven = true; break;
      case QDateTimeEdit::HourSection: h = n; break;
      case QDateTimeEdit::MinuteSection: mi = n; break;
      case QDateTimeEdit::SecondSection: sec = n; break;
      case QDateTimeEdit::MSecSection: ms = n; break;
      default: break;
    }
  }
  if (y < 1 || mo < 1 || mo > 12) return std::nullopt;
  // A month box keeps its day, within the month typed.
  if (!dayGiven) d = std::min(d, QDate(y, mo, 1).daysInMonth());
  const QDate date(y, mo, d);
  if (!date.isValid() || h > 23 || mi > 59 || sec > 59 || ms > 999) return std::nullopt;
  const QDateTime value(date, QTime(h, mi, sec, ms), was.timeSpec());
  if (value < box.minimumDateTime() || value > box.maximumDateTime()) return std::nullopt;
  return value;
}

bool isTypedInto(const QDateTimeEdit* box) { return typing(box) != nullptr; }

bool commitTyped(QDateTimeEdit* box) {
  if (auto* d = qobject_cast<DateBox*>(box)) return d->commit();
  TypedText* t = typing(box);
  if (!t) return true;
  QLineEdit* edit = t->edit();
  // Replaced by the program meanwhile: the box's value stands.
  if (!edit || edit->text() != t->shown) {
    endTyping(box);
    return true;
  }
  const QString text = edit->text().trimmed();
  if (text.isEmpty() || text == box->specialValueText().trimmed()) {
    // A box that shows a text of its own at its minimum is empty there: emptied, it takes it.
    if (!box->specialValueText().isEmpty()) {
      endTyping(box, true);
      box->setDateTime(box->minimumDateTime());
      return true;
    }
    endTyping(box);
    return true;
  }
  const std::optional<QDateTime> value = parseTypedValue(*box, text);
  if (!value) return refuse(box, t);
  endTyping(box, true);
  box->setDateTime(*value);   // shows it too, whether it changed or not
  return true;
}

bool commitTypedBoxes(QWidget* window) {
  if (!window) return true;
  for (QDateTimeEdit* box : window->findChildren<QDateTimeEdit*>())
    if (!commitTyped(box)) return false;
  return true;
}

namespace detail {

bool typeWholeValue(QDateTimeEdit* box, QLineEdit* edit, QEvent* event, bool entered) {
  if (qobject_cast<DateBox*>(box)) return false;
  TypedText* t = typing(box);
  switch (event->type()) {
    case QEvent::FocusIn:
      if (!t) return false;
      {
        // Back after a refusal, the calendar or another window: the box would put its value
        // over the text.
        QFocusEvent in(QEvent::FocusIn, static_cast<QFocusEvent*>(event)->reason());
        QCoreApplication::sendEvent(edit, &in);
        edit->selectAll();
      }
      return true;
    case QEvent::FocusOut: {
      if (!t) return false;
      const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
      if (why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason) {
        // The calendar or another window: the text waits for the user's return.
        QFocusEvent out(QEvent::FocusOut, why);
        QCoreApplication::sendEvent(edit, &out);
        return true;
      }
      // Left by the user (a click elsewhere gives the focus before the click arrives): a
      // refusal says so again.
      if (why == Qt::MouseFocusReason || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason ||
          why == Qt::ShortcutFocusReason)
        t->refused = false;
      if (commitTyped(box)) return false;
      if (why == Qt::MouseFocusReason) {
        // The click that left the box is not carried out.
        pressRefused = true;
        QTimer::singleShot(0, [] { pressRefused = false; });
      }
      return true;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // A key the text box passed on comes back to the date box: it goes on from there.
      if (event == forwarded) return false;
      switch (key->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
          return false;
        default:
          break;
      }
      if (t && edit->text() != t->shown) {
        endTyping(box, true);
        t = nullptr;
      }
      if (!t) {
        if (box->isReadOnly() || !box->isEnabled()) return false;
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool digit = plain && key->text().size() == 1 && key->text().at(0).isDigit();
        if (!digit && !key->matches(QKeySequence::Paste)) return false;
        const int pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        if (!wholeTextSelected(edit) && !(entered && pos == 0)) return false;
        t = startTyping(box, edit);
      }
      switch (key->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
          t->refused = false;   // the user asks again: a refusal says so again
          if (commitTyped(box)) return false;   // goes on as it would
          key->accept();
          return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
          t->refused = false;
          if (commitTyped(box)) {
            // The box is left, as a text box is, rather than its next section entered.
            if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier))
              box->setCurrentSectionIndex(box->sectionCount() - 1);
            else
              box->setCurrentSectionIndex(0);
            return false;
          }
          key->accept();
          return true;
        case Qt::Key_Escape:
          // Drops the text and stays in the window: only the next Esc is the window's. A
          // grid cell's box goes on to close the cell, which gives its value back too.
          endTyping(box);
          if (inCell(box)) return false;
          key->accept();
          return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
          key->accept();
          return true;
        default:
          forwarded = key;
          QCoreApplication::sendEvent(edit, key);
          forwarded = nullptr;
          if (edit->text() != t->shown) t->refused = false;
          t->shown = edit->text();
          key->accept();
          return true;
      }
    }
    default:
      return false;
  }
}

bool refuseBeforeElsewhere(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Shortcut && !(type == QEvent::MouseButtonPress && watched->isWidgetType())) return false;
  if (type == QEvent::MouseButtonPress && pressRefused) {
    pressRefused = false;
    event->accept();
    return true;
  }
  auto* box = qobject_cast<QDateTimeEdit*>(QApplication::focusWidget());
  TypedText* t = typing(box);
  if (!t) return false;
  if (type == QEvent::MouseButtonPress && isWithin(box, static_cast<QWidget*>(watched))) return false;
  // A click or shortcut refused says why, however often it is tried; a button that does
  // nothing and says nothing looks broken.
  t->refused = false;
  if (commitTyped(box)) return false;
  event->accept();
  return true;
}

}  // namespace detail

}  // namespace ui
