// The date box that may be empty: typed dates by real key presses, emptying, refusal of a
// text that is no date, the calendar of an empty box.
#include "testing/UiDriver.h"
#include "ui/Application.h"
#include "ui/DateBox.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A base class rather than a call in the fixture's constructor: bases are built before members, so
// the application exists by the time window_, a QWidget held by value, is constructed.
struct WithApplication {
  WithApplication() { testing::ensureApplication(); }
};

// Holds the date box between two plain line edits, so that a test can move the focus in from one
// and out to the other. The window owns all three, and each test gets a fresh set.
class DateBoxTest : public ::testing::Test, WithApplication {
 protected:
  DateBoxTest() {
    auto* layout = new QVBoxLayout(&window_);
    before_ = new QLineEdit(&window_);
    box_ = new ui::DateBox(&window_);
    after_ = new QLineEdit(&window_);
    layout->addWidget(before_);
    layout->addWidget(box_);
    layout->addWidget(after_);
    window_.show();
    window_.activateWindow();
    // EXPECT, because the ASSERT macros return from the function they stand in, which a
    // constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  // Enters the box by Tab, or by a click as a user does.
  void enter(bool click) {
    // Moving the focus away first makes the entry a real focus change even when the box still has
    // the focus from an earlier step.
    before_->setFocus();
    if (click) {
      QLineEdit* edit = box_->findChild<QLineEdit*>();
      QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 3, edit->height() / 2));
    } else {
      box_->setFocus(Qt::TabFocusReason);
    }
    // The focus is reported on the box, not on the line edit inside it, even after a click on that
    // edit. A failure here ends enter() but not the test that called it.
    ASSERT_EQ(QApplication::focusWidget(), box_);
  }
  // Losing the focus is what makes the box read its typed text, so results are checked after this
  // call.
  void leave() { after_->setFocus(Qt::TabFocusReason); }
  QString shownText() const { return box_->findChild<QLineEdit*>()->text(); }

  QWidget window_;
  QLineEdit* before_;
  ui::DateBox* box_;
  QLineEdit* after_;
};

TEST_F(DateBoxTest, AnEmptyBoxTakesATypedDateWithOrWithoutSeparators) {
  struct Case {
    QDate shown;   // null: the box is empty
    QString typed;
    QDate stored;
  } cases[] = {
      {QDate(), QStringLiteral("1990-05-12"), QDate(1990, 5, 12)},
      {QDate(), QStringLiteral("19900512"), QDate(1990, 5, 12)},
      {QDate(), QStringLiteral("2024/2/29"), QDate(2024, 2, 29)},
      {QDate(), QStringLiteral("2001.1.2"), QDate(2001, 1, 2)},
      {QDate(2026, 12, 31), QStringLiteral("19900512"), QDate(1990, 5, 12)},
  };
  for (const bool click : {false, true})
    for (const Case& c : cases) {
      box_->setValue(c.shown.isValid() ? vb::Variant(c.shown) : vb::Variant::null());
      enter(click);
      QTest::keyClicks(box_, c.typed);
      // Compared before leaving, while the text is still raw: "19900512" stays so until leave(),
      // then shows as "1990-05-12".
      EXPECT_EQ(shownText(), c.typed) << "what is typed shows as typed";
      leave();
      EXPECT_EQ(box_->date(), c.stored) << c.typed.toStdString() << (click ? " click" : " tab");
      EXPECT_FALSE(box_->isNull());
      EXPECT_EQ(shownText(), c.stored.toString(QStringLiteral("yyyy-MM-dd")));
    }
  // A paste (by key, or by the menu or a drop, which insert into the text) is typed text too.
  for (const bool byKey : {true, false}) {
    box_->setNull();
    enter(false);
    if (byKey) {
      QApplication::clipboard()->setText(QStringLiteral("1990-05-12"));
      QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
    } else {
      // Inserting straight into the inner edit sends no key event, so the box has to notice the
      // typed text by the change itself.
      box_->findChild<QLineEdit*>()->insert(QStringLiteral("19900512"));
    }
    leave();
    EXPECT_EQ(box_->date(), QDate(1990, 5, 12)) << (byKey ? "Ctrl+V" : "insert");
  }
  // Enter takes the typed date as well.
  box_->setNull();
  enter(false);
  QTest::keyClicks(box_, QStringLiteral("20240301"));
  // There is no leave() here: the value is read with the focus still in the box, so Return alone
  // must take the text.
  QTest::keyClick(box_, Qt::Key_Return);
  EXPECT_EQ(box_->value(), vb::Variant(QDate(2024, 3, 1)));
}

TEST_F(DateBoxTest, DeleteOrAClearedTextEmptiesTheBox) {
  // Starts each round from a real date, 2020-06-01, so that a null box afterwards can come only
  // from the keys. The shown text is trimmed because blanks count as empty too.
  const auto empties = [&](const std::function<void()>& keys, const char* how) {
    box_->setDate(QDate(2020, 6, 1));
    enter(false);
    keys();
    leave();
    EXPECT_TRUE(box_->isNull()) << how;
    EXPECT_TRUE(box_->value().isNull()) << how;
    EXPECT_EQ(shownText().trimmed(), QString()) << how;
  };
  empties([&] { QTest::keyClick(box_, Qt::Key_Delete); }, "Delete");
  empties(
      [&] {
        QTest::keyClick(box_, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box_, Qt::Key_Backspace);
      },
      "Ctrl+A, Backspace");
  empties(
      [&] {
        // The two digits replace the date shown on entry, so two Backspaces leave no text at all.
        // The old date must not come back.
        QTest::keyClicks(box_, QStringLiteral("19"));
        QTest::keyClick(box_, Qt::Key_Backspace);
        QTest::keyClick(box_, Qt::Key_Backspace);
      },
      "typed and rubbed out");
  // Letters are refused as they are typed: nothing comes into the box.
  box_->setNull();
  enter(false);
  QTest::keyClicks(box_, QStringLiteral("abc"));
  EXPECT_EQ(shownText().trimmed(), QString());
  leave();
  EXPECT_TRUE(box_->isNull());
}

TEST_F(DateBoxTest, ATextThatIsNoDateIsRefusedWithTheDateMessageAndTheFocusStays) {
  // The first two have a complete form but name a day February lacks; "1990" is a year without
  // month and day.
  for (const QString& typed : {QStringLiteral("2026-02-30"), QStringLiteral("20260230"), QStringLiteral("1990")}) {
    // A new driver for each text starts its list of messages empty, so the counts below stay at 1
    // per round.
    testing::UiDriver ui;
    box_->setNull();
    enter(false);
    QTest::keyClicks(box_, typed);
    // The answer is queued before leave(), because the message comes up inside that call.
    ui.answer(ui::vbOK);
    leave();
    ASSERT_EQ(ui.shown().size(), 1u) << typed.toStdString();
    EXPECT_EQ(ui.shown()[0].text,
              QStringLiteral("日期格式输入错误,应如:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(QApplication::focusWidget(), box_) << typed.toStdString();
    EXPECT_EQ(shownText(), typed) << "the text stays to be mended";
    EXPECT_TRUE(box_->isNull()) << "nothing else was taken";
    // A save asks again without a second message; the text stays refused.
    EXPECT_FALSE(ui::DateBox::commitAll(&window_));
    EXPECT_EQ(ui.shown().size(), 1u);
    // Mended, the box takes it.
    QTest::keyClick(box_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box_, QStringLiteral("2026-02-28"));
    EXPECT_TRUE(ui::DateBox::commitAll(&window_));
    EXPECT_EQ(box_->date(), QDate(2026, 2, 28));
  }
  // A window's own message.
  testing::UiDriver ui;
  // This text replaces the whole default message: the check below expects it without the example
  // date.
  box_->setDateMessage(QStringLiteral("日期错误"));
  box_->setNull();
  enter(false);
  QTest::keyClicks(box_, QStringLiteral("2026-13-01"));
  ui.answer(ui::vbOK);
  // Asks the box directly while it keeps the focus, so the refusal does not depend on leaving it.
  EXPECT_FALSE(box_->commit());
  ASSERT_EQ(ui.shown().size(), 1u);
  EXPECT_EQ(ui.shown()[0].text, QStringLiteral("日期错误"));
  box_->setNull();
}

TEST_F(DateBoxTest, TheCalendarOfAnEmptyBoxOpensOnTheCurrentMonthAndItsChoiceIsTaken) {
  box_->setNull();
  QCalendarWidget* cal = box_->calendarWidget();
  ASSERT_NE(cal, nullptr);
  // A click on the box's arrow opens the calendar.
  QTest::mouseClick(box_, Qt::LeftButton, {}, QPoint(box_->width() - 6, box_->height() / 2));
  ASSERT_TRUE(cal->isVisible());
  const QDate today = QDate::currentDate();
  EXPECT_EQ(cal->yearShown(), today.year());
  EXPECT_EQ(cal->monthShown(), today.month());
  // Day 10 exists in every month, so the date is valid whenever the test runs.
  const QDate chosen(today.year(), today.month(), 10);
  cal->setSelectedDate(chosen);
  // Selecting a date in code does not choose it. Return, sent to the table inside the calendar,
  // confirms the selection, which sets the box and closes the popup.
  QTest::keyClick(cal->findChild<QTableView*>(), Qt::Key_Return);
  EXPECT_EQ(box_->date(), chosen);
  EXPECT_FALSE(cal->isVisible());
}

}  // namespace

namespace {

// The month named in a calendar's navigation bar, and its weekday headings.
QString monthShown(QCalendarWidget* cal) {
  // Qt gives the month button this object name internally. If it is not found, the empty string
  // makes the comparison fail instead of crashing on a null pointer.
  auto* button = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  return button ? button->text() : QString();
}

TEST(ProgramLocale, CalendarsNameMonthsInTheProgramsLanguageWhateverTheSystemsLocale) {
  testing::ensureApplication();
  // A default-constructed QLocale copies the current default. That default is shared by the whole
  // process, so it is put back at the end for later tests.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));   // an English system
  ui::DateBox early;   // made before the program's language was set
  early.calendarWidget()->setCurrentPage(2026, 12);
  // Proves that the early calendar really starts in English, so the Chinese names below show that
  // setProgramLocale() reaches calendars already made.
  ASSERT_EQ(monthShown(early.calendarWidget()), QStringLiteral("December"));
  struct Case {
    int language;
    QString month, weekday;
  } cases[] = {{0, QStringLiteral("十二月"), QStringLiteral("周一")}, {1, QStringLiteral("12月"), QStringLiteral("週一")}};
  for (const Case& c : cases) {
    ui::setProgramLocale(ui::languageLocale(c.language));
    ui::DateBox later;
    // In the second round, early has already been switched once, from language 0 to 1, so a change
    // between two program languages is covered too.
    for (QCalendarWidget* cal : {early.calendarWidget(), later.calendarWidget()}) {
      cal->setCurrentPage(2026, 12);
      EXPECT_EQ(monthShown(cal), c.month) << c.language;
      QStringList headings;
      // The headings are in row 0 of the calendar's model. The weekday is looked for among them
      // all, so its column need not be known.
      for (int col = 0; col < 7; ++col)
        headings << cal->findChild<QTableView*>()->model()->index(0, col).data().toString();
      EXPECT_TRUE(headings.contains(c.weekday)) << headings.join(u' ').toStdString();
    }
  }
  ui::setProgramLocale(before);
}

}  // namespace
