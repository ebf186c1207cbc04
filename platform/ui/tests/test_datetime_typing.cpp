// Date and time boxes take a whole typed value by real key presses, however the box was
// entered and whatever it showed; a date text box selects its whole text when clicked.
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/Application.h"

#include <QDateEdit>
#include <QLineEdit>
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
    QTest::keyClicks(QApplication::focusWidget(), keys);
    after_->setFocus(Qt::TabFocusReason);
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
