// Time texts: minutes of a time text and the tidy time of what was typed.
#include "zk_Kq_Ocx/KqTimeBox.h"
#include "zk_Kq_Ocx/mdlKqTime.h"

#include "testing/UiDriver.h"
#include "ui/MsgBox.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

TEST(TimeText, MinutesOfATimeText) {
  const std::pair<const char*, int> cases[] = {
      {"08:30", 510}, {"8:30:45", 510}, {"45", 45}, {"24:00", 1440}, {"", 0},      {"  :  ", 0},
      {"ab:30", 30},  {"8:xy", 480},    {"1.5:00", 90}, {"-1:30", -30}, {"2.5", 2}, {" 7 : 05 ", 425},
      {"1e300", 32767}, {"-1e300", -32768}, {"1e300:00", 32767}, {"1e308:-1e308", 32767},
  };
  for (const auto& [text, minutes] : cases) EXPECT_EQ(getMinutes(QString::fromLatin1(text)), minutes) << text;
}

// Plain times take a quick reading by their digits: it gives what reading each part as a
// number gives, for them and for every near miss.
TEST(TimeText, QuickReadingOfPlainTimesGivesTheNumberReading) {
  const char* const tails[] = {"", ":00", ":59", ":", "::", ":x", "x", " ", "0", ".5", ":5:6", "e1"};
  const char* const heads[] = {"", " ", "-", "0", "x"};
  int checked = 0;
  for (int h = 0; h < 100; ++h)
    for (int m : {0, 5, 9, 10, 30, 59, 60, 99})
      for (const QString& hours : {QString::number(h), QString::number(h).rightJustified(2, u'0'), QString::number(h).rightJustified(3, u'0')})
        for (const QString& minutes : {QString::number(m), QString::number(m).rightJustified(2, u'0'), QString::number(m).rightJustified(3, u'0')})
          for (const char* head : heads)
            for (const char* tail : tails) {
              const QString text = QLatin1String(head) + hours + u':' + minutes + QLatin1String(tail);
              ASSERT_EQ(getMinutes(text), zk_Kq_Ocx::detail::parsedMinutes(text)) << text.toStdString();
              ++checked;
            }
  for (const char* text : {"8:05", "08:05:31", "8:5", ":05", "08:", "8", "08", "0805", "8::05", "08:05 ", "1e1:05", "٠٨:٠٥", "０８:０５"})
    EXPECT_EQ(getMinutes(QString::fromUtf8(text)), zk_Kq_Ocx::detail::parsedMinutes(QString::fromUtf8(text))) << text;
  EXPECT_GT(checked, 100000);
}

TEST(TimeText, TidyTimeOrRefusal) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "00:00"},      {"  :  ", "00:00"}, {"24:00", "23:59"}, {"8:30", "08:30"}, {"8:75", "09:15"},
      {"23:90", "24:30"}, {"123:05", "23:05"}, {"08:3 ", "08:03"}, {"90", "1:30"},    {"  :90", "1:30"},
      {"  :5", "0:05"},   {"8:", "8:00"},     {"8 :  ", "8 :00"}, {"abc", "-1"},     {":", "-1"},
      {"ab:30", "-1"},    {"8:xy", "-1"},     {" : ", "-1"},
      // Numbers no tidy time can show read as no time.
      {"1e300", "-1"}, {"-1e300", "-1"}, {"123456789012345678901", "-1"}, {"123456789012345678901:00", "-1"},
      {"1e300:05", "-1"}, {"8:1e300", "-1"}, {"1e300:", "-1"}, {"9007199254740992", "150119987579016:32"},
  };
  for (const auto& [text, time] : cases) EXPECT_EQ(getTimeText(QString::fromLatin1(text)), time) << text;
}

TEST(TimeBox, UntouchedReadsBlankMaskAndLeavingNormalises) {
  testing::ensureApplication();
  KqTimeBox box;
  EXPECT_EQ(box.value(), "  :  ");
  int left = 0;
  QObject::connect(&box, &KqTimeBox::timeLeft, [&] { ++left; });
  box.setText(QStringLiteral("8:30"));
  EXPECT_TRUE(box.leave());
  EXPECT_EQ(box.value(), "08:30");
  box.setValue(QStringLiteral("1:30"));  // the minutes form is filled to five characters
  EXPECT_EQ(box.value(), "01:30");
  box.clear();
  EXPECT_TRUE(box.leave());
  EXPECT_EQ(box.value(), "00:00");
  EXPECT_EQ(left, 2);
  box.setText(QStringLiteral("24:00"));
  EXPECT_TRUE(box.leave());
  EXPECT_EQ(box.value(), "23:59");
}

// A time that does not exist is refused with the time message, never carried into another
// time: the box shows its last value again.
TEST(TimeBox, ATimeThatDoesNotExistIsRefusedAndTheBoxKeepsItsValue) {
  testing::ensureApplication();
  testing::UiDriver ui;
  KqTimeBox box;
  box.setValue(QStringLiteral("07:30"));
  int left = 0;
  QObject::connect(&box, &KqTimeBox::timeLeft, [&] { ++left; });
  for (const char* typed : {"8:75", "25:61", "24:30", "99:99", "23:60"}) {
    ui.answer(ui::vbOK);
    box.setText(QString::fromLatin1(typed));
    EXPECT_FALSE(box.leave()) << typed;
    EXPECT_EQ(box.value(), "07:30") << typed;
    ASSERT_FALSE(ui.shown().empty()) << typed;
    EXPECT_TRUE(ui.shown().back().text.startsWith(QStringLiteral("时间格式输入错误,应如:"))) << typed;
    // The example is a time the box takes, "hh:mm".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^时间格式输入错误,应如:\\d\\d:\\d\\d$"))
                    .match(ui.shown().back().text)
                    .hasMatch())
        << ui.shown().back().text.toStdString();
  }
  EXPECT_EQ(ui.shown().size(), 5u);
  EXPECT_EQ(left, 0);
  box.setText(QStringLiteral("  :45"));   // minutes alone are a number of minutes
  EXPECT_TRUE(box.leave());
  EXPECT_EQ(box.value(), "00:45");
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
