// The key filter of the attendance boxes: each box's byte limit holds however the text
// comes in (typed, input method, Ctrl+V, the context menu's Paste, middle click, drop), and
// a paste or drop too long for it is refused with the library's own text 144.
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "testing/AccountSetFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "zk_Kq_Ocx/frmKqCardLost.h"
#include "zk_Kq_Ocx/frmKqHolidaySet.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

const QString kTooSmall[] = {QStringLiteral("文本太小,无法容纳剪贴板数据."),
                             QStringLiteral("文本太小,無法容納剪貼板數據.")};

class SweepLimits : public SupervisorSetTest {
 protected:
  SweepLimits() { makeTables(conn()); }
};

TEST_F(SweepLimits, HolidayTypeBoxesRefuseAPasteTooLongWithTheLibraryText) {
  conn().execute(QStringLiteral("DELETE FROM tKq_Holiday_Set"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Set (fCode, fName, fColor, fYnxj, fWay, fMonth1, fday1, fday2,"
                                " fWeek, fDetail1) VALUES ('01', '年假', 0, 1, 1, 5, 1, 2, 1, '')"));
  frmKqHolidaySet f;
  f.ensureLoaded();
  f.Tree1_NodeClick(QStringLiteral("B01"));
  f.cmdChg_Click();  // a yearly type: month, day and following days open
  const testing::LimitCase cases[] = {
      {f.TxtCode, QString(8, u'假'), QString(7, u'假'), true, QStringLiteral("A1")},
      {f.TxtName, QString(11, u'假'), QString(10, u'假'), true, QStringLiteral("年假")},
      {f.txtNumber, QStringLiteral("1234567"), QStringLiteral("123456"), true, QStringLiteral("255")},
      {f.txtMonth1, QStringLiteral("123"), QStringLiteral("12"), true, QStringLiteral("5")},
      {f.txtDay1, QStringLiteral("123"), QStringLiteral("12"), true, QStringLiteral("31")},
      {f.txtDay2, QStringLiteral("1234"), QStringLiteral("123"), true, QStringLiteral("360")},
      {f.txtDay2, QStringLiteral("3a"), QStringLiteral("3"), false, QStringLiteral("7")},  // digits only, refused silently
  };
  for (const testing::LimitCase& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.over.toStdString());
    testing::expectLimitHolds(ui, c, kTooSmall[0]);
  }
}

TEST_F(SweepLimits, LostCardPasteTooLongIsToldInTheControlsLanguage) {
  for (int16_t language : {0, 1}) {
    SCOPED_TRACE(language);
    kq().Language = language;
    frmKqCardLost f;
    f.ensureLoaded();
    ASSERT_EQ(f.cardLength, 6);
    testing::expectLimitHolds(ui, {f.TxtCard, QStringLiteral("1234567"), QStringLiteral("123456"), true,
                                   QStringLiteral("123")},
                              kTooSmall[language]);
  }
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
