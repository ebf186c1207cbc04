// Date and time boxes take a whole typed value by real key presses, however the box was
// entered and whatever it showed; a date text box selects its whole text when clicked.
#include "grid/Grid.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/Application.h"
#include "ui/DateBox.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/TypedDateTime.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

enum class Entry { Tab, ClickStart, ClickMiddle, ClickEnd, WholeSelected, ClickIntoGivenFocus };

const char* entryName(Entry e) {
  switch (e) {
    case Entry::Tab: return "Tab";
    case Entry::ClickStart: return "click at the start";
    case Entry::ClickMiddle: return "click in the middle";
    case Entry::ClickEnd: return "click at the end";
    case Entry::WholeSelected: return "whole text selected";
    case Entry::ClickIntoGivenFocus: return "click into the box the window put the focus in";
  }
  return "?";
}

struct WithApplication {
  WithApplication() { testing::ensureApplication(); }
};

class DateTimeTyping : public ::testing::Test, WithApplication {
 protected:
  DateTimeTyping() {
    auto* layout = new QVBoxLayout(&window_);
    before_ = new QLineEdit(&window_);
    date_ = new QDateEdit(&window_);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    time_ = new QTimeEdit(&window_);
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    masked_ = new QLineEdit(&window_);
    masked_->setInputMask(QStringLiteral("99:99; "));
    ui::selectAllOnEntry(masked_);
    after_ = new QLineEdit(&window_);
    for (QWidget* w : {static_cast<QWidget*>(before_), static_cast<QWidget*>(date_), static_cast<QWidget*>(time_),
                       static_cast<QWidget*>(masked_), static_cast<QWidget*>(after_)})
      layout->addWidget(w);
    window_.show();
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  // Puts the focus into box the way named, from the box before it.
  void enter(QWidget* box, Entry how) {
    QWidget* previous = box == masked_ ? static_cast<QWidget*>(time_) : box == time_ ? static_cast<QWidget*>(date_) : before_;
    previous->setFocus();
    QLineEdit* edit = box == masked_ ? masked_ : box->findChild<QLineEdit*>();
    const int y = edit->height() / 2;
    switch (how) {
      case Entry::Tab:
        box->setFocus(Qt::TabFocusReason);
        break;
      case Entry::ClickStart: QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, y)); break;
      case Entry::ClickMiddle: QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, y)); break;
      case Entry::ClickEnd: QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, y)); break;
      case Entry::WholeSelected:
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        break;
      case Entry::ClickIntoGivenFocus:   // as a window does on opening or after a save
        box->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, y));
        break;
    }
    ASSERT_EQ(QApplication::focusWidget(), box) << entryName(how);
  }
  // Types keys into whatever has the focus, then leaves the box with Tab, as a user does.
  void type(const QString& keys) {
    typeKeys(QApplication::focusWidget(), keys);
    after_->setFocus(Qt::TabFocusReason);
  }
  // Key by key; one that is not on the keyboard comes as an input method gives it.
  static void typeKeys(QWidget* w, const QString& keys) {
    for (const QChar c : keys)
      if (c.unicode() < 128)
        QTest::keyClicks(w, QString(c));
      else
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  QWidget window_;
  QLineEdit* before_;
  QDateEdit* date_;
  QTimeEdit* time_;
  QLineEdit* masked_;
  QLineEdit* after_;
};

const Entry kEntries[] = {Entry::Tab,     Entry::ClickStart,    Entry::ClickMiddle,
                          Entry::ClickEnd, Entry::WholeSelected, Entry::ClickIntoGivenFocus};

TEST_F(DateTimeTyping, ADateBoxTakesTheTypedDate) {
  struct Case {
    QDate shown;   // a box shows a date always: the earliest it takes stands for an empty one
    QString typed;
    QDate stored;
  } cases[] = {
      {QDate(2026, 12, 31), QStringLiteral("1990-05-01"), QDate(1990, 5, 1)},
      {QDate(2026, 12, 17), QStringLiteral("19900501"), QDate(1990, 5, 1)},
      {QDate(2026, 12, 31), QStringLiteral("2024-2-29"), QDate(2024, 2, 29)},
      {QDate(1752, 9, 14), QStringLiteral("2023-11-30"), QDate(2023, 11, 30)},
      {QDate(2026, 1, 5), QStringLiteral("1999/12/1"), QDate(1999, 12, 1)},
  };
  for (const Entry how : kEntries)
    for (const Case& c : cases) {
      date_->setDate(c.shown);
      enter(date_, how);
      type(c.typed);
      EXPECT_EQ(date_->date(), c.stored) << entryName(how) << " " << c.typed.toStdString();
    }
}

TEST_F(DateTimeTyping, ATimeBoxTakesTheTypedTimeAndTheArrowKeysStillStep) {
  struct Case {
    QTime shown;
    QString typed;
    QTime stored;
  } cases[] = {
      {QTime(0, 0), QStringLiteral("07:58:00"), QTime(7, 58)},
      {QTime(0, 0), QStringLiteral("17:05:00"), QTime(17, 5)},
      {QTime(12, 34, 56), QStringLiteral("075800"), QTime(7, 58)},
      {QTime(12, 34, 56), QStringLiteral("23:59:59"), QTime(23, 59, 59)},
      {QTime(12, 34, 56), QStringLiteral("7:5:3"), QTime(7, 5, 3)},
  };
  for (const Entry how : kEntries)
    for (const Case& c : cases) {
      time_->setTime(c.shown);
      enter(time_, how);
      type(c.typed);
      EXPECT_EQ(time_->time(), c.stored) << entryName(how) << " " << c.typed.toStdString();
    }
  time_->setTime(QTime(8, 0));
  enter(time_, Entry::Tab);
  QTest::keyClick(time_, Qt::Key_Up);
  EXPECT_EQ(time_->time(), QTime(9, 0));
}

// A typed text erased gives the box its value back; a box that shows a text of its own at
// its minimum (its empty value) takes the minimum instead.
TEST_F(DateTimeTyping, AnErasedTextGivesTheValueBackOrTheEmptyValueOfABoxThatHasOne) {
  for (const bool hasEmpty : {false, true}) {
    time_->setSpecialValueText(hasEmpty ? QStringLiteral("  :  :  ") : QString());
    time_->setTime(QTime(8, 0));
    enter(time_, Entry::WholeSelected);
    typeKeys(time_, QStringLiteral("09"));
    QTest::keyClick(time_, Qt::Key_Backspace);
    QTest::keyClick(time_, Qt::Key_Backspace);
    after_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(time_->time(), hasEmpty ? QTime(0, 0) : QTime(8, 0)) << hasEmpty;
  }
  time_->setSpecialValueText(QString());
}

TEST_F(DateTimeTyping, AClickIntoABoxThatHasTheFocusTypesIntoTheSectionClicked) {
  time_->setTime(QTime(12, 34, 56));
  enter(time_, Entry::Tab);
  QLineEdit* edit = time_->findChild<QLineEdit*>();
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
  type(QStringLiteral("07"));
  EXPECT_EQ(time_->time(), QTime(12, 34, 7));
}

TEST_F(DateTimeTyping, AMaskedTimeTextBoxTakesTheTypedTimeHoweverEntered) {
  for (const QString& shown : {QString(), QStringLiteral("08:30")})
    for (const Entry how : kEntries)
      for (const QString& typed : {QStringLiteral("07:58"), QStringLiteral("0758")}) {
        masked_->setText(shown);
        enter(masked_, how);
        type(typed);
        EXPECT_EQ(masked_->displayText(), QStringLiteral("07:58"))
            << "[" << shown.toStdString() << "] " << entryName(how) << " " << typed.toStdString();
      }
  // A box without the mark keeps the cursor where the click put it.
  before_->setText(QStringLiteral("abc"));
  after_->setFocus();
  QTest::mouseClick(before_, Qt::LeftButton, {}, QPoint(before_->width() - 4, before_->height() / 2));
  EXPECT_FALSE(before_->hasSelectedText());
}

// What is typed is the value, or it is refused: a date or time that does not exist never
// becomes another one. The table goes through a date, a month and a time box, each entered
// as a user enters it.
TEST_F(DateTimeTyping, ATypedValueIsTakenAsTypedOrRefusedWithTheMessageAndTheBoxKeepsItsValue) {
  auto* month = new QDateEdit(&window_);
  month->setDisplayFormat(QStringLiteral("yyyy-MM"));
  window_.layout()->addWidget(month);
  month->show();
  const QString dateMessage =
      QStringLiteral("日期格式输入错误,应如:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  // A month box asks for a month, with this month as its example, not for a day.
  const QString monthMessage =
      QStringLiteral("月份格式输入错误,应为1～12月,如:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
  struct Case {
    QDateTimeEdit* box;
    QString typed;
    QDateTime stored;   // invalid: refused
  };
  const QDate d0(2025, 6, 30);
  const QTime t0(12, 34, 56);
  const Case cases[] = {
      {date_, QStringLiteral("2026-13-01"), {}},
      {date_, QStringLiteral("2026-02-30"), {}},
      {date_, QStringLiteral("20261301"), {}},
      {date_, QStringLiteral("2026-2"), {}},
      {date_, QStringLiteral("26-02-01"), {}},
      {date_, QStringLiteral("2026-02-28"), QDateTime(QDate(2026, 2, 28), QTime(0, 0))},
      {date_, QStringLiteral("2024/2/29"), QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
      {date_, QStringLiteral("2026.1.5"), QDateTime(QDate(2026, 1, 5), QTime(0, 0))},
      {date_, QStringLiteral("2026年5月1日"), QDateTime(QDate(2026, 5, 1), QTime(0, 0))},
      {date_, QStringLiteral("20261231"), QDateTime(QDate(2026, 12, 31), QTime(0, 0))},
      {time_, QStringLiteral("25:61"), {}},
      {time_, QStringLiteral("256100"), {}},
      {time_, QStringLiteral("23:60:00"), {}},
      {time_, QStringLiteral("12:30:61"), {}},
      {time_, QStringLiteral("7"), {}},
      {time_, QStringLiteral("23:59:59"), QDateTime(QDate(2000, 1, 1), QTime(23, 59, 59))},
      {time_, QStringLiteral("7:58"), QDateTime(QDate(2000, 1, 1), QTime(7, 58))},
      {time_, QStringLiteral("0758"), QDateTime(QDate(2000, 1, 1), QTime(7, 58))},
      {time_, QStringLiteral("075809"), QDateTime(QDate(2000, 1, 1), QTime(7, 58, 9))},
      {time_, QStringLiteral("00:00:00"), QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
      {month, QStringLiteral("2026-13"), {}},
      {month, QStringLiteral("3.5"), {}},
      {month, QStringLiteral("13"), {}},
      {month, QStringLiteral("2026-02"), QDateTime(QDate(2026, 2, 28), QTime(0, 0))},   // the day kept within the month
      {month, QStringLiteral("202611"), QDateTime(QDate(2026, 11, 30), QTime(0, 0))},
  };
  const QString timeMessagePrefix = QStringLiteral("时间格式输入错误,应如:");
  for (const Entry how : kEntries)
    for (const Case& c : cases) {
      const std::string what = std::string(entryName(how)) + " " + c.typed.toStdString();
      if (c.box == time_)
        c.box->setTime(t0);
      else
        c.box->setDate(d0);
      const QDateTime before = c.box->dateTime();
      QSignalSpy changed(c.box, &QDateTimeEdit::dateTimeChanged);
      testing::UiDriver ui;
      if (!c.stored.isValid()) ui.answer(ui::vbOK);
      if (c.box == month) {
        c.box->setFocus(Qt::TabFocusReason);
        if (how != Entry::Tab) QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
      } else {
        enter(c.box, how);
      }
      type(c.typed);
      QLineEdit* edit = c.box->findChild<QLineEdit*>();
      if (c.stored.isValid()) {
        if (c.box == time_)
          EXPECT_EQ(c.box->time(), c.stored.time()) << what;
        else
          EXPECT_EQ(c.box->date(), c.stored.date()) << what;
        EXPECT_EQ(changed.size(), 1) << what;
        EXPECT_EQ(edit->text(), c.box->dateTime().toString(c.box->displayFormat())) << what;
        EXPECT_TRUE(ui.shown().empty()) << what;
        EXPECT_EQ(QApplication::focusWidget(), after_) << what;
        continue;
      }
      ASSERT_EQ(ui.shown().size(), 1u) << what;
      if (c.box == time_)
        EXPECT_TRUE(ui.shown()[0].text.startsWith(timeMessagePrefix)) << what << " " << ui.shown()[0].text.toStdString();
      else
        EXPECT_EQ(ui.shown()[0].text, c.box == month ? monthMessage : dateMessage) << what;
      EXPECT_EQ(c.box->dateTime(), before) << what;
      EXPECT_EQ(changed.size(), 0) << what << ": nothing was taken, not even halfway";
      EXPECT_EQ(QApplication::focusWidget(), c.box) << what;
      EXPECT_EQ(edit->text(), c.typed) << what << ": the text stays to be mended";
      EXPECT_EQ(edit->selectedText(), c.typed) << what;
      // Left again, or saved, it is refused again without a second message; Esc drops it.
      EXPECT_FALSE(ui::commitTypedBoxes(&window_)) << what;
      EXPECT_EQ(ui.shown().size(), 1u) << what;
      QTest::keyClick(c.box, Qt::Key_Escape);
      EXPECT_FALSE(ui::isTypedInto(c.box)) << what;
      EXPECT_EQ(edit->text(), before.toString(c.box->displayFormat())) << what;
      after_->setFocus(Qt::TabFocusReason);
      EXPECT_EQ(c.box->dateTime(), before) << what;
    }
}

// The typed text is taken, or refused, however the box is left: Enter, a click on a button,
// the button's shortcut, a save that commits the window's boxes. A refused text stops the
// button; the click or shortcut of a taken one is carried out with the typed value.
TEST_F(DateTimeTyping, ATypedValueIsTakenOrRefusedBeforeAButtonActs) {
  auto* save = new QPushButton(QStringLiteral("存盘(&S)"), &window_);
  window_.layout()->addWidget(save);
  save->show();
  QList<QDate> saved;
  QObject::connect(save, &QPushButton::clicked, [&] { saved << date_->date(); });
  enum class Leave { Enter, Tab, Click, Shortcut, Commit };
  for (const Leave how : {Leave::Enter, Leave::Tab, Leave::Click, Leave::Shortcut, Leave::Commit})
    for (const QString& typed : {QStringLiteral("2026-13-01"), QStringLiteral("2026-07-15")}) {
      const bool good = typed.endsWith(QLatin1String("15"));
      const std::string what = std::to_string(int(how)) + " " + typed.toStdString();
      date_->setDate(QDate(2025, 1, 1));
      saved.clear();
      testing::UiDriver ui;
      if (!good) ui.answer(ui::vbOK);
      enter(date_, Entry::Tab);
      for (const QChar c : typed) {
        // As a keyboard gives them: a modifier pressed alone, a key the text box passes on.
        QTest::keyPress(date_, Qt::Key_Shift);
        QTest::keyRelease(date_, Qt::Key_Shift);
        QTest::keyClicks(date_, QString(c));
        QTest::keyClick(date_, Qt::Key_F12);
      }
      switch (how) {
        case Leave::Enter: QTest::keyClick(date_, Qt::Key_Return); break;
        case Leave::Tab:
          QTest::keyClick(date_, Qt::Key_Tab);
          if (good) {
            EXPECT_EQ(QApplication::focusWidget(), time_) << what << ": the box is left";
          }
          break;
        case Leave::Click: QTest::mouseClick(save, Qt::LeftButton); break;
        case Leave::Shortcut:
          QTest::keyClick(&window_, Qt::Key_S, Qt::AltModifier);
          QTest::qWait(250);   // the shortcut's click shows itself first
          break;
        case Leave::Commit:
          if (ui::commitTypedBoxes(&window_)) save->click();
          break;
      }
      EXPECT_EQ(ui.shown().size(), good ? 0u : 1u) << what;
      EXPECT_EQ(date_->date(), good ? QDate(2026, 7, 15) : QDate(2025, 1, 1)) << what;
      if (how != Leave::Enter && how != Leave::Tab) {
        EXPECT_EQ(saved, good ? QList<QDate>{QDate(2026, 7, 15)} : QList<QDate>{}) << what;
      }
      if (!good) {
        EXPECT_EQ(QApplication::focusWidget(), date_) << what;
        QTest::keyClick(date_, Qt::Key_Escape);
      }
      after_->setFocus();
    }
}

// A refused text is said again for every try to leave it: Enter, a click on a button, the
// button's shortcut; the button does nothing.
TEST_F(DateTimeTyping, EveryTryToLeaveARefusedTextSaysWhyAgain) {
  auto* query = new QPushButton(QStringLiteral("查询(&Q)"), &window_);
  window_.layout()->addWidget(query);
  query->show();
  int clicks = 0;
  QObject::connect(query, &QPushButton::clicked, [&] { ++clicks; });
  date_->setDate(QDate(2025, 1, 1));
  testing::UiDriver ui;
  for (int i = 0; i < 5; ++i) ui.answer(ui::vbOK);
  enter(date_, Entry::Tab);
  typeKeys(date_, QStringLiteral("2026-02-30"));
  QTest::keyClick(date_, Qt::Key_Return);
  QTest::keyClick(date_, Qt::Key_Tab);
  QTest::mouseClick(query, Qt::LeftButton);
  QTest::mouseClick(query, Qt::LeftButton);
  QTest::keyClick(&window_, Qt::Key_Q, Qt::AltModifier);
  QTest::qWait(250);
  const QString message =
      QStringLiteral("日期格式输入错误,应如:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  EXPECT_EQ(ui.shownTexts(), QStringList(5, message));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(date_->date(), QDate(2025, 1, 1));
  EXPECT_EQ(QApplication::focusWidget(), date_);
  QTest::keyClick(date_, Qt::Key_Escape);
}

// Esc in a box being typed into drops the text: the box shows its value again and the
// window stays open with everything else typed into it; the next Esc is the window's.
TEST(DateTimeBoxes, EscInABoxBeingTypedIntoGivesItsValueBackAndKeepsTheWindow) {
  testing::ensureApplication();
  ui::Form window;
  auto* layout = new QVBoxLayout(&window);
  auto* name = new QLineEdit(&window);
  auto* date = new QDateEdit(QDate(2025, 6, 30), &window);
  date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  auto* time = new QTimeEdit(QTime(8, 30), &window);
  time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  auto* empty = new ui::DateBox(&window);
  auto* quit = new QPushButton(QStringLiteral("退出>>"), &window);
  for (QWidget* w : std::initializer_list<QWidget*>{name, date, time, empty, quit}) layout->addWidget(w);
  window.setCancelButton(quit);
  QObject::connect(quit, &QPushButton::clicked, &window, [&] { window.unload(); });
  testing::UiDriver ui;   // fails any message
  for (QDateTimeEdit* box : std::initializer_list<QDateTimeEdit*>{date, time, empty}) {
    const std::string what = box->metaObject()->className();
    ui::showModeless(&window);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    name->setText(QStringLiteral("card 0006"));
    const QString shown = box->findChild<QLineEdit*>()->text();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, QStringLiteral("12"));
    ASSERT_TRUE(ui::isTypedInto(box) || (box == empty && empty->typesFreely())) << what;
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible()) << what;
    EXPECT_EQ(name->text(), QStringLiteral("card 0006")) << what;
    EXPECT_EQ(box->findChild<QLineEdit*>()->text(), shown) << what;
    EXPECT_EQ(QApplication::focusWidget(), box) << what;
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << what << ": the second Esc closes the window";
  }
}

// A date cell of a grid is a date box too: typed over, its date is taken as typed or refused,
// the cell keeping its date.
TEST(DateTimeBoxes, AGridDateCellTakesTheTypedDateOrRefusesIt) {
  testing::ensureApplication();
  grid::Grid g;
  g.resize(480, 240);
  g.setMaxCols(2);
  g.setMaxRows(2);
  g.setCellType(1, -1, grid::CellType::Date);
  g.SetText(1, 1, QStringLiteral("2025-06-30"));
  g.show();
  g.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
  const struct {
    const char* typed;
    const char* kept;
    bool refused;
  } cases[] = {{"2026-13-01", "2025-06-30", true},
               {"2026-02-30", "2025-06-30", true},
               {"2026-05-01", "2026-05-01", false},
               {"20240229", "2024-02-29", false}};
  for (const auto& c : cases) {
    testing::UiDriver ui;
    if (c.refused) ui.answer(ui::vbOK);
    g.view()->setFocus();
    g.SetActiveCell(1, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    auto* editor = qobject_cast<QDateEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << c.typed;
    QTest::keyClicks(editor, QString::fromLatin1(c.typed));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(ui.shown().size(), c.refused ? 1u : 0u) << c.typed;
    if (c.refused) {
      EXPECT_EQ(QApplication::focusWidget(), editor) << c.typed << ": the cell stays open to be mended";
      QTest::keyClick(editor, Qt::Key_Escape);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(g.GetText(1, 1), QString::fromLatin1(c.kept)) << c.typed;
  }
}

// Boxes placed narrower than their value, as windows laid out in twips place them: the
// whole date and time shows ("2026-12-31", never "2026-12-3").
TEST(DateTimeBoxes, ANarrowBoxShowsItsWholeValue) {
  testing::ensureApplication();
  for (const int width : {77, 82, 90, 140}) {
    QWidget window;
    QFont font = window.font();
    font.setPointSizeF(9);
    window.setFont(font);
    auto* date = new QDateEdit(QDate(2026, 12, 31), &window);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date->setCalendarPopup(true);
    date->setGeometry(0, 0, width, 20);
    auto* time = new QTimeEdit(QTime(23, 59, 58), &window);
    time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    time->setGeometry(0, 30, width, 20);
    EXPECT_EQ(testing::cutDateTimeBoxes(window), QStringList()) << width;
    if (width == 140) {
      EXPECT_EQ(date->font().pointSizeF(), 9);   // room enough: the font stays
    }
  }
}

}  // namespace
