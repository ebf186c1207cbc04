#include "ui/Application.h"
#include "db/Error.h"

#include "ui/DateBox.h"
#include "ui/MsgBox.h"
#include "ui/TypedDateTime.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QThread>
#include <cstdio>
#include <utility>
#include <vector>

namespace ui {

namespace {

constexpr char kSelectOnEntry[] = "zkSelectOnEntry";
constexpr char kMouseEntry[] = "zkMouseEntry";   // entered by the click now under way
// The focus came from the program (a window opening, a save moving on), not from the
// user; the user's first click is the entry then.
constexpr char kAwaitingEntry[] = "zkAwaitingEntry";
constexpr char kTypedSection[] = "zkTypedSection";   // section of the last digit typed, -1 none
// Entered, and nothing typed or clicked into it since: a digit starts a whole value.
constexpr char kEntered[] = "zkEntered";
constexpr char kPlacedFontSize[] = "zkPlacedFontSize";   // the box's point size before fitting
constexpr int kLineEditMargin = 2;   // a line edit keeps this many pixels each side of its text
constexpr double kSmallestFont = 6;

// The digit runs of a box's text: one a section for the numeric formats the suite uses.
std::vector<std::pair<int, int>> digitRuns(const QString& text) {
  std::vector<std::pair<int, int>> runs;
  for (int i = 0; i < text.size();) {
    if (!text.at(i).isDigit()) {
      ++i;
      continue;
    }
    const int start = i;
    while (i < text.size() && text.at(i).isDigit()) ++i;
    runs.emplace_back(start, i - start);
  }
  return runs;
}

// The run a cursor position belongs to: the one holding it, or the next one after it.
int runAt(const std::vector<std::pair<int, int>>& runs, int pos) {
  for (int i = 0; i < int(runs.size()); ++i)
    if (pos <= runs[size_t(i)].first + runs[size_t(i)].second) return i;
  return int(runs.size()) - 1;
}

bool isModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

class DateTimeTyping : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (detail::refuseBeforeElsewhere(watched, event)) return true;
    if (type == QEvent::Show) {
      if (auto* box = qobject_cast<QDateTimeEdit*>(watched)) fitWholeValue(box);
      return false;
    }
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease && type != QEvent::KeyPress)
      return false;
    if (!watched->isWidgetType()) return false;
    auto* box = qobject_cast<QDateTimeEdit*>(watched);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!box && edit) box = qobject_cast<QDateTimeEdit*>(edit->parentWidget());
    if (box) edit = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!edit || (!box && !edit->property(kSelectOnEntry).toBool())) return false;
    QWidget* holder = box ? static_cast<QWidget*>(box) : edit;

    switch (type) {
      case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        holder->setProperty(kTypedSection, -1);
        holder->setProperty(kMouseEntry, reason == Qt::MouseFocusReason);
        holder->setProperty(kAwaitingEntry, reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason &&
                                                reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason &&
                                                reason != Qt::PopupFocusReason);
        holder->setProperty(kEntered, true);
        return box && watched == box && detail::typeWholeValue(box, edit, event, true);
      }
      case QEvent::FocusOut:
        holder->setProperty(kMouseEntry, false);
        holder->setProperty(kAwaitingEntry, false);
        holder->setProperty(kTypedSection, -1);
        holder->setProperty(kEntered, false);
        return box && watched == box && detail::typeWholeValue(box, edit, event, false);
      case QEvent::MouseButtonPress:
        // The first click into a box the program put the focus in enters it; a click into
        // a box the user has entered already starts typing where it points.
        if (holder->property(kAwaitingEntry).toBool()) {
          holder->setProperty(kAwaitingEntry, false);
          if (watched == edit) holder->setProperty(kMouseEntry, true);
        }
        if (!holder->property(kMouseEntry).toBool()) {
          holder->setProperty(kTypedSection, -1);
          holder->setProperty(kEntered, false);
        }
        return false;
      case QEvent::MouseButtonRelease:
        // The click that entered the box has put the cursor where it pointed; unless it
        // dragged a selection, the box is entered as by Tab: its whole text selected.
        if (watched != edit || !holder->property(kMouseEntry).toBool()) return false;
        holder->setProperty(kMouseEntry, false);
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !edit->hasSelectedText()) {
          if (box)
            box->selectAll();
          else
            edit->selectAll();
        }
        return false;
      default:
        break;
    }
    // A key typed into the box: the user is in it.
    if (!isModifierKey(static_cast<QKeyEvent*>(event)->key())) holder->setProperty(kAwaitingEntry, false);
    if (!box || watched != box) return false;
    if (detail::typeWholeValue(box, edit, event, box->property(kEntered).toBool())) return true;
    if (!isModifierKey(static_cast<QKeyEvent*>(event)->key())) box->setProperty(kEntered, false);
    return typeInto(box, edit, static_cast<QKeyEvent*>(event));
  }

 private:
  // A box placed narrower than its value shows the whole value in a smaller font, as a
  // printed cell does, rather than cut to "2026-12-0".
  static void fitWholeValue(QDateTimeEdit* box) {
    QLineEdit* edit = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!edit) return;
    QFont font = box->font();
    const QVariant base = box->property(kPlacedFontSize);
    if (base.isValid())
      font.setPointSizeF(base.toDouble());
    else if (font.pointSizeF() > 0)
      box->setProperty(kPlacedFontSize, font.pointSizeF());
    if (font.pointSizeF() <= 0) return;   // sized in pixels: left as it is
    const int room = edit->contentsRect().width() - 2 * kLineEditMargin;
    const QString text = edit->text();
    while (QFontMetricsF(font).horizontalAdvance(text) > room && font.pointSizeF() > kSmallestFont)
      font.setPointSizeF(font.pointSizeF() - 0.25);
    if (font != box->font()) box->setFont(font);
  }

  static bool typeInto(QDateTimeEdit* box, QLineEdit* edit, QKeyEvent* key) {
    if (isModifierKey(key->key())) return false;
    // A date box that may be empty reads what is typed over it as a text of its own.
    if (auto* d = qobject_cast<DateBox*>(box); d && d->typesFreely()) {
      box->setProperty(kTypedSection, -1);
      return false;
    }
    const QString text = key->text();
    const auto runs = digitRuns(edit->text());
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!plain || text.size() != 1 || runs.empty() || int(runs.size()) != box->sectionCount()) {
      box->setProperty(kTypedSection, -1);
      return false;
    }
    const QChar c = text.at(0);
    const int typed = box->property(kTypedSection).isValid() ? box->property(kTypedSection).toInt() : -1;
    if (c.isDigit()) {
      if (typed < 0) {
        // The first digit goes into one whole section: the first of a selection that
        // spans several (the whole text), else the section of the selection or cursor.
        const int pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int target = runAt(runs, pos);
        box->setCurrentSectionIndex(target);
        box->setSelectedSection(box->sectionAt(target));
      }
      box->setProperty(kTypedSection, box->currentSectionIndex());
      return false;
    }
    if (typed < 0 || c.isLetter() || !c.isPrint()) {
      box->setProperty(kTypedSection, -1);
      return false;
    }
    // A separator ends the section being typed; after a section that filled itself up
    // the box has moved on already.
    if (box->currentSectionIndex() == typed && typed + 1 < box->sectionCount()) {
      box->setCurrentSectionIndex(typed + 1);
      box->setSelectedSection(box->sectionAt(typed + 1));
    }
    box->setProperty(kTypedSection, -1);
    return true;
  }
};

}  // namespace

void installDateTimeTyping(QCoreApplication& app) {
  static const char* const kInstalled = "zkDateTimeTyping";
  if (app.property(kInstalled).toBool()) return;
  app.setProperty(kInstalled, true);
  app.installEventFilter(new DateTimeTyping(&app));
}

void selectAllOnEntry(QLineEdit* box) { box->setProperty(kSelectOnEntry, true); }

void setProgramLocale(const QLocale& locale) {
  QLocale::setDefault(locale);
  // A widget takes the default locale when it is made; windows made before are told. Each
  // passes it on to its children that have none of their own (a calendar then renames its
  // months and weekdays).
  if (!qApp) return;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->testAttribute(Qt::WA_SetLocale)) w->unsetLocale();
}

QLocale languageLocale(int language) {
  return language == 1 ? QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan)
                       : QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { installDateTimeTyping(*this); }

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    reportUnhandled(e, receiver, event);
  }
  return false;
}

void reportUnhandled(const std::exception& e, const QObject* receiver, const QEvent* event) {
  // Errors of this suite name the statement and never its bound values, so no password
  // or connection string reaches the line.
  QString what = QString::fromUtf8(e.what()).simplified();
  if (what.size() > 500) what = what.left(500) + QStringLiteral("...");
  QString where = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("?");
  if (receiver && !receiver->objectName().isEmpty()) where += QLatin1Char(' ') + receiver->objectName();
  std::fprintf(stderr, "zk: unhandled error in %s, event %d: %s\n", where.toUtf8().constData(),
               event ? int(event->type()) : 0, what.toUtf8().constData());
  std::fflush(stderr);
  // A handler that fails again while the box is open (a paint, a timer) adds lines, not
  // boxes; a box belongs to the window thread.
  static bool showing = false;
  if (showing || !qApp || QThread::currentThread() != qApp->thread()) return;
  showing = true;
  try {
    MsgBox(QStringLiteral("程序出错, 这一步操作未能完成:\n\n") + db::userText(e), vbCritical);
  } catch (...) {
  }
  showing = false;
}

}  // namespace ui
