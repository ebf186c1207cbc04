// The rights check, the quote refusal and the period settings on the template account set.
#include "VudTest.h"

#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"

#include <gtest/gtest.h>

namespace zk_Vud_Ocx::test {
namespace {

class Public : public testing::AccountSetTest {
 protected:
  // The base class and the members are built before this body runs, so the account set's
  // connection can be used here and record_ is already in place.
  Public() {
    testing::ensureApplication();
    setVudConnection(accountSet_.connection());
    makeTables(conn());
  }
  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_F(Public, CheckPowerAnswersByTheRightsStringWithoutPasswordOrLog) {
  // SerialNo is the function's position in the rights string, counted from 1, and the offset of
  // the action is added to it. With SerialNo 2 and offset 1 the third character decides.
  conn().execute(
      "INSERT INTO tSysFunc (myID, Upper_ID, Local_ID, model_name, model_name_0, model_name_1, noUse_, noPower_,"
      " SerialNo, SecondPass, Password) VALUES"
      " ('9901', 99, '9901', 'mnuVudT1', '测试一', '測試一', 0, 0, 2, 1, 'secret'),"
      " ('9902', 99, '9902', 'mnuVudT2', '测试二', '測試二', 0, -1, -1, 0, ''),"
      " ('9903', 99, '9903', 'mnuVudT3', '测试三', '測試三', 1, 0, 1, 0, ''),"
      " ('9904', 99, '9904', 'mnuVudT4', '测试四', '測試四', 0, 0, 5, 0, '')");
  // A refusal names the function and the action refused, in the language.
  const QString refused = QStringLiteral("您无权进行:测试一 !");
  struct Row {
    QString user, model;
    int offset;
    QString power;
    int language;
    int expected;
    QString message;
  };
  // A granted call returns SerialNo plus offset: 2 + 0 = 2 for mnuVudT1, and for mnuVudT2, which
  // needs no right, -1 + 0 = -1 and -1 + 2 = 1. A refusal returns 0, with a message only when the
  // right is lacking; a function that is unknown or switched off, or a missing user, is refused
  // silently.
  const Row rows[] = {
      {"", "mnuVudT1", 0, "1111", 0, 0, ""},           // nobody logged in
      {"", "", 0, "1111", 0, 0, ""},
      {"张三", "", 0, "0000", 0, 1, ""},               // an empty model needs no right
      {"张三", "mnuVudT1", 0, "0100", 0, 2, ""},
      {"张三", "MNUVUDT1", 0, "0100", 0, 2, ""},       // letter case ignored
      {"张三", "测试一", 0, "0100", 0, 2, ""},         // the caption of the language
      {"张三", "測試一", 0, "0100", 1, 2, ""},
      {"张三", "mnuVudT1", 1, "0100", 0, 0, "您无权进行:测试一-新增 !"},  // position 3 holds 0
      {"张三", "mnuVudT1", 2, "01000", 0, 0, "您无权进行:测试一-修改 !"},
      {"张三", "mnuVudT1", 3, "011000", 0, 0, "您无权进行:测试一-删除 !"},
      {"张三", "mnuVudT1", 4, "0111000", 1, 0, "您無權進行:測試一-審核 !"},
      {"张三", "mnuVudT1", 0, "0000", 0, 0, refused},  // the control's default
      {"张三", "mnuVudT1", 0, "0x00", 0, 0, refused},  // no digit
      {"张三", "mnuVudT4", 0, "1111", 0, 0, "您无权进行:测试四 !"},  // beyond the string's end
      {"张三", "mnuVudT2", 0, "0000", 0, -1, ""},      // open to all
      {"张三", "mnuVudT2", 2, "0000", 0, 1, ""},
      {"张三", "mnuVudT3", 0, "1111", 0, 0, ""},       // switched off
      {"张三", "mnuNoSuch", 0, "1111", 0, 0, ""},
  };
  for (const Row& r : rows) {
    vud().UserName = r.user;
    vud().myPower = r.power;
    vud().Language = int16_t(r.language);
    // The driver keeps the boxes of all earlier rows, so only those added after this mark belong
    // to the current one.
    const size_t before = ui_.shown().size();
    // An answer is queued only where a box is expected, so none is left over for a later row.
    if (!r.message.isEmpty()) ui_.answer(ui::vbOK);
    // Starting from true shows that the flag is written on silent paths too, where it has to come
    // back false.
    bool said = true;
    EXPECT_EQ(checkPower(r.model, int16_t(r.offset), &said), r.expected) << r.model.toStdString() << " " << r.offset;
    EXPECT_EQ(said, !r.message.isEmpty()) << r.model.toStdString() << " " << r.offset;
    QStringList shown;
    for (size_t i = before; i < ui_.shown().size(); ++i) shown << ui_.shown()[i].text;
    EXPECT_EQ(shown, r.message.isEmpty() ? QStringList{} : QStringList{r.message}) << r.model.toStdString();
  }
  EXPECT_FALSE(emptyFormLoaded()) << "no users control is asked for a password or a log line";
  // The name is both input and output: it is looked up without regard to case and comes back in
  // its stored spelling. The last row above left Language at 0, hence the caption from
  // model_name_0.
  QString name = "mnuvudt1", caption, password;
  EXPECT_EQ(getFuncSerial(name, caption, password), 2);
  EXPECT_EQ(name, "mnuVudT1");
  EXPECT_EQ(caption, "测试一");
  EXPECT_EQ(password, "secret");
}

TEST_F(Public, CheckQuoteRefusesOnlyTheSingleQuote) {
  EXPECT_TRUE(checkQuote(""));
  EXPECT_TRUE(checkQuote("他说\"好\""));
  EXPECT_TRUE(ui_.shown().empty());
  // Two answers are queued ahead for the two refusals below; the accepted texts before them must
  // not open a box.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(checkQuote("O'Neil"));
  vud().Language = 1;
  EXPECT_FALSE(checkQuote("'"));
  ASSERT_EQ(ui_.shown().size(), 2u);
  EXPECT_EQ(ui_.shown()[0].text, "文本错误: 文本中不可含有<引号>或<单引号> !");
  EXPECT_EQ(ui_.shown()[1].text, "文本錯誤: 文本中不可含有<引號>或<單引號> !");
  // The mask keeps only icon bits of the box style, so the check does not depend on the buttons.
  EXPECT_EQ(ui_.shown()[0].style & 0x30, ui::vbExclamation);
}

TEST_F(Public, InvSysLoadsThePeriodAndAnEmptyTableChangesNothing) {
  conn().execute("DELETE FROM tVUD_InvSys");  // the template's row
  VudRecord& r = vud();
  // The 7 is a marker: it must survive a call that finds no row, and the period must stay unset.
  r.sysDay = 7;
  getInvSys();
  EXPECT_EQ(r.sysDay, 7);
  EXPECT_FALSE(r.periodStart.isValid());
  conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysDeciSl, fSysDeciDj, fSysCostWay)"
                 " VALUES ('2004-01-01', 31, 3, 4, 2)");
  getInvSys();
  EXPECT_EQ(r.sysDate, QDate(2004, 1, 1));
  EXPECT_EQ(r.sysDay, 31);
  // Day 31 exists in January, so the period starts there. One month on, the day is limited to 29
  // February in the leap year 2004, and the period ends the day before, on the 28th.
  EXPECT_EQ(r.periodStart, QDate(2004, 1, 31));
  EXPECT_EQ(r.periodEnd, QDate(2004, 2, 28));
  EXPECT_EQ(r.qtyDecimals, 3);
  EXPECT_EQ(r.priceDecimals, 4);
  EXPECT_EQ(r.costWay, 2);

  conn().execute("DELETE FROM SystemSets");
  conn().execute("INSERT INTO SystemSets (CompDate) VALUES ('2003-07-01')");
  getCompDate();
  EXPECT_EQ(r.compDate, QDate(2003, 7, 1));
  conn().execute("DELETE FROM SystemSets");
  getCompDate();
  // The expected date equals the fSysDate inserted above, so the 2003-07-01 of the previous call
  // is replaced and not kept.
  EXPECT_EQ(r.compDate, QDate(2004, 1, 1)) << "without a row the current month stands in";
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
