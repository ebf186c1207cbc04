// The rules window, the shift editor and the shift list on a fresh account set.
#include "KqSetTest.h"
#include "GridFit.h"
#include "KqAccountSetTest.h"

#include "com/Registry.h"
#include "db/Error.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/PgServer.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "zk_Brief/frmColSet.h"
#include "zk_Kq_Ocx/KqTimeBox.h"
#include "zk_Kq_Ocx/frmKqBc.h"
#include "zk_Kq_Ocx/frmKqBcSet.h"
#include "zk_Kq_Ocx/frmKqRuleSet.h"
#include "zk_Kq_Ocx/mdlKqSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zk_Brief {
// Declared by hand instead of through a header, so the signature must match the definition
// exactly; a mismatch shows up only when linking.
void registerControls();
}

namespace zk_Kq_Ocx::test {
namespace {

// Keeps the operation texts the library sends to the users control.
class LogRecorder : public com::Control {
 public:
  // One list for all instances: the factory makes a new recorder per request, and the tests read
  // the texts without holding any of them. It outlives a test, so the Setup constructor clears it.
  static QStringList& texts() {
    static QStringList t;
    return t;
  }
  // Only myType is caught here, whatever the case of its name; every other property goes to the
  // base class, from which Refresh later reads CompName().
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name.compare(QLatin1String("myType"), Qt::CaseInsensitive) == 0) {
      myType = value.toLong();
      return true;
    }
    return com::Control::setProp(name, value);
  }
  // Records only when myType is 9, so the caller has to put both the type and the text before it
  // calls Refresh. A Refresh with another type leaves no trace in texts().
  void Refresh() override {
    if (myType == 9) texts() << CompName();
  }
  long myType = 0;
};

// Fixture for the window tests. Its members are built before the constructor body runs, so
// record_, the replaced users control and the UI driver are in place when kq() is filled and the
// account set is bound. A test then queues its answers in ui and drives the windows through their
// handlers.
class Setup : public testing::AccountSetTest {
 protected:
  Setup() {
    testing::ensureApplication();
    LogRecorder::texts().clear();
    KqRecord& r = kq();
    r.UserName = QStringLiteral("张三");
    // One character per right, '1' meaning granted. Rights are counted from 1 and the string from
    // 0, so a test refuses position 250 by writing '0' at index 249.
    r.myPower = QString(350, QLatin1Char('1'));
    bindAccountSet(accountSet_);
  }
  static QString shot(const char* name) { return QDir::temp().filePath(QStringLiteral("zk_%1.png").arg(QLatin1String(name))); }
  QString value(const QString& sql, const db::Params& params = {}) {
    db::Recordset r = conn().open(sql, params);
    return r.EOF_() ? QStringLiteral("<none>") : r[0].toString();
  }
  // Inserts a two-punch shift directly, past the editor's checks and its log entry. Only code and
  // name vary; the work time is 08:00 for punches at 09:00 and 17:00.
  void shift(const char* code, const char* name) {
    conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName, fDayTimes, fWorktime, fTime1, fTime2)"
                                  " VALUES (?, ?, 2, '08:00', '09:00', '17:00')"),
                   {QString::fromUtf8(code), QString::fromUtf8(name)});
  }
  ScopedRecord record_;
  // While this lives, a request for the users control yields a LogRecorder, which is how the
  // operation texts get into texts().
  com::ScopedFactory users_{"zkUser_ADO.zkUser", [] { return std::make_unique<LogRecorder>(); }};
  testing::UiDriver ui;
};

// ---- rules

TEST_F(Setup, RulesOpenWithDefaultsAndSaveOneRow) {
  // Answers are queued before the call that raises the message, because the message box is
  // answered while that call is still running. The message comes up here because no holiday type
  // exists yet.
  ui.answer(ui::vbOK);
  frmKqRuleSet f;
  f.ensureLoaded();
  EXPECT_EQ(ui.shownTexts(), QStringList{"注意：请先设置好假日类型（包括员工休息日）。"});
  EXPECT_EQ(f.mskTime[0]->value(), "00:10");
  EXPECT_EQ(f.mskTime[1]->value(), "01:00");
  EXPECT_EQ(f.mskTime[2]->value(), "  :  ");
  EXPECT_EQ(f.mskTime[3]->value(), "03:00");
  EXPECT_EQ(f.txtRestShift->text(), " 0");
  EXPECT_TRUE(testing::grabPng(f, shot("frmKqRuleSet")));
  f.cmdSave_Click();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(value("SELECT fAbsentTime FROM tKq_Rule"), "  :  ");
  EXPECT_EQ(value("SELECT fKqIDLenth FROM tKq_Rule"), "");

  // There are still no holiday types, so the message returns and needs a new answer. The second
  // window must then change the row the first one stored: the count stays 1 while fLateTime goes
  // from 01:00 to 02:00.
  ui.answer(ui::vbOK);
  frmKqRuleSet again;
  again.ensureLoaded();
  again.mskTime[1]->setValue(QStringLiteral("02:00"));
  again.cmdSave_Click();
  EXPECT_EQ(value("SELECT COUNT(*) FROM tKq_Rule"), "1");
  EXPECT_EQ(value("SELECT fLateTime FROM tKq_Rule"), "02:00");
}

TEST_F(Setup, RulesRangeChecksResetTheField) {
  conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Set (fCode, fName) VALUES ('01', '休息日')"));
  frmKqRuleSet f;
  ui.answer(ui::vbOK);
  f.ensureLoaded();
  EXPECT_EQ(ui.shownTexts().last(), "注意：请选定休息日类型。");
  // The cases run in order on one window, each starting from what the one before left. A value out
  // of range is replaced, not merely refused: 00:45 in field 0 becomes the limit 00:30, not the
  // 00:10 the window opens with. The limits themselves pass, as 00:30, 06:00 and 12:00 show.
  struct Case {
    int field;
    const char* typed;
    const char* warning;  // nullptr: passes
    const char* shown;
  };
  const Case cases[] = {
      {0, "00:45", "连续刷卡：无效刷卡间距应在30分钟以内!", "00:30"},
      {0, "00:30", nullptr, "00:30"},
      {0, "24:00", "连续刷卡：无效刷卡间距应在30分钟以内!", "00:30"},
      {1, "24:00", "延时加班的延时量应在6小时(360分钟)以内!", "01:00"},
      {1, "06:00", nullptr, "06:00"},
      {2, "24:00", "[旷工]判断的迟到时间应在8小时以内!", "01:00"},
      {3, "24:00", "实际刷卡与应刷卡时间相差:介于(1:00 - 12:00)之间．", "03:00"},
      {3, "00:59", "实际刷卡与应刷卡时间相差:介于(1:00 - 12:00)之间．", "03:00"},
      {3, "12:00", nullptr, "12:00"},
  };
  for (const Case& c : cases) {
    // Counted anew for each case, so that a case answers only for its own message and a silent one
    // is seen to add none.
    const size_t before = ui.shown().size();
    if (c.warning) ui.answer(ui::vbOK);
    KqTimeBox* box = f.mskTime[size_t(c.field)];
    box->setText(QString::fromLatin1(c.typed));
    // leave() is true even when the range check warns: the value has already been replaced by a
    // valid one, so the focus need not be held.
    EXPECT_TRUE(box->leave());
    EXPECT_EQ(box->value(), QString::fromLatin1(c.shown)) << c.field << c.typed;
    if (c.warning) {
      ASSERT_EQ(ui.shown().size(), before + 1) << c.typed;
      EXPECT_EQ(ui.shown().back().text, QString::fromUtf8(c.warning));
    } else {
      EXPECT_EQ(ui.shown().size(), before) << c.typed;
    }
  }
}

TEST_F(Setup, RulesSaveCheckAndTheRestDayType) {
  conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Set (fCode, fName) VALUES ('01', '休息日'), ('02', '法定假')"));
  conn().execute(QStringLiteral("DELETE FROM tKq_Rule"));  // in place of the row a new set ships
  conn().execute(QStringLiteral("INSERT INTO tKq_Rule (fNoTime, fLateTime, fAbsentTime, fInvalidTime, fJrCode,"
                                " fKqIDLenth) VALUES ('00:20', '01:00', '', '03:00', '09', 8)"));
  // The list is company-wide: an operator without an employee row sees every type.
  kq().deptLimit = QStringLiteral("false-false");
  ui.answer(ui::vbOK);  // the stored type "09" is not in the list
  frmKqRuleSet f;
  f.ensureLoaded();
  EXPECT_EQ(f.cboJr->count(), 2);
  EXPECT_EQ(f.mskTime[2]->value(), "  :  ");

  // 00:30 between repeated punches against 00:20 of allowed difference: the first is larger, so
  // the save is refused.
  f.mskTime[0]->setValue(QStringLiteral("00:30"));
  f.mskTime[3]->setValue(QStringLiteral("00:20"));
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shownTexts().last(), "注意：<连续无效刷卡时差>应该小于<实际/标准刷卡的无效时差> !");
  EXPECT_TRUE(f.isLoaded());
  // This 00:20 is the fNoTime inserted above, not the value just put into field 3. Had the refused
  // save written anything, it would read 00:30.
  EXPECT_EQ(value("SELECT fNoTime FROM tKq_Rule"), "00:20");

  f.mskTime[3]->setValue(QStringLiteral("00:30"));  // equal passes
  f.cmdSave_Click();
  EXPECT_EQ(value("SELECT fJrCode FROM tKq_Rule"), "09");  // kept, not cleared
  EXPECT_EQ(value("SELECT fKqIDLenth FROM tKq_Rule"), "8");

  frmKqRuleSet g;
  // Type "09" is still stored and still not in the list, so opening asks again. Index 1 is then
  // the second type, "02", and an actual choice does replace the stored code.
  ui.answer(ui::vbOK);
  g.ensureLoaded();
  g.cboJr->setCurrentIndex(1);
  g.cmdSave_Click();
  EXPECT_EQ(value("SELECT fJrCode FROM tKq_Rule"), "02");
}

// ---- shift editor

TEST_F(Setup, NewShiftProposalStepsPastTakenCodes) {
  // Codes count as numbers, not as text: of "9" and "10" the text order would put "9" last and
  // propose "10", which is taken. Codes with letters do not count, so "A1" and "B2" leave "1"
  // free, and "A1", "1", "2" give "3".
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{}, "1"}, {{"9", "10"}, "11"}, {{"A1", "B2"}, "1"}, {{"A1", "1", "2"}, "3"}};
  for (const auto& [codes, proposal] : cases) {
    conn().execute(QStringLiteral("DELETE FROM tKq_WorkTimes"));
    int n = 0;
    // Each shift gets its own name. The temporary UTF-8 bytes live until the end of this
    // statement, so the pointer from constData() is valid for the whole call.
    for (const char* code : codes) shift(code, QStringLiteral("班%1").arg(++n).toUtf8().constData());
    EXPECT_EQ(proposeShiftCode(), QString::fromLatin1(proposal)) << proposal;
  }
}

TEST_F(Setup, ShiftEditorCountsPairsAndSaves) {
  // In mskWorkTime index 0 is the day's work time and the punches start at 1. A new shift opens
  // with four punches, so box 4 is shown and box 5 is hidden.
  frmKqBcSet f;
  f.ensureLoaded();
  EXPECT_EQ(f.txtCode->text(), "1");
  EXPECT_EQ(f.cboTimes->currentText(), "4");
  EXPECT_EQ(f.mskWorkTime[4]->value(), "00:00");
  EXPECT_EQ(f.mskWorkTime[0]->value(), "  :  ");
  EXPECT_TRUE(f.mskWorkTime[4]->isVisibleTo(&f));
  EXPECT_FALSE(f.mskWorkTime[5]->isVisibleTo(&f));

  // The list starts at 1, so index 2 is the entry "3". Punches come in pairs, in and out, which is
  // why an odd count is raised to the next even one.
  f.cboTimes->setCurrentIndex(2);  // 3 punches: raised to 4
  f.cboTimes_Click();
  EXPECT_EQ(f.cboTimes->currentText(), "4");
  const char* times[] = {"08:00", "12:00", "13:00", "17:30"};
  for (int i = 1; i <= 4; ++i) {
    f.mskWorkTime[size_t(i)]->setText(QString::fromLatin1(times[i - 1]));
    f.mskWorkTime[size_t(i)]->leave();
  }
  // The sum of the pairs: 08:00 to 12:00 is 4:00 and 13:00 to 17:30 is 4:30, together 08:30.
  EXPECT_EQ(f.mskWorkTime[0]->value(), "08:30");
  ui::setBoxText(f.txtName, QStringLiteral("早班早班早班早班早班早班早班早班"));  // 15 characters, 30 bytes
  // Leaving the box cuts the name to ten characters. The log entry checked at the end carries the
  // cut name, not the one typed.
  f.txtName_LostFocus();
  EXPECT_EQ(f.txtName->text(), "早班早班早班早班早班");
  EXPECT_TRUE(testing::grabPng(f, shot("frmKqBcSet")));
  f.cmdSave_Click();
  EXPECT_EQ(kq().dialogResult, 1);
  // Nothing after the last bar means that the unused fTime5 is stored as an empty text; a NULL
  // would read 'null'. COALESCE is needed because one NULL would turn the whole joined text into
  // NULL.
  EXPECT_EQ(value("SELECT fDayTimes || '|' || fWorktime || '|' || fTime4 || '|' || COALESCE(fTime5, 'null')"
                  " FROM tKq_WorkTimes WHERE fCode = '1'"),
            "4|08:30|17:30|");
  EXPECT_EQ(LogRecorder::texts(), QStringList{"增加班次 :早班早班早班早班早班"});
}

TEST_F(Setup, ShiftEditorRefusals) {
  shift("1", "早班");
  shift("2", "中班");
  struct Case {
    const char* code;
    const char* name;
    const char* message;
  };
  // Each case breaks one rule only: "2" is a taken code with a free name, and "3" is a free code
  // with a taken name. Every case gets a new window, and the window must stay open after the
  // refusal.
  const Case cases[] = {{"", "新班", "班次编号不能为空。"},
                        {"3", "", "班次名称不能为空。"},
                        {"2", "新班", "班次编号已存在。"},
                        {"3", "中班", "班次名称已存在。"}};
  for (const Case& c : cases) {
    frmKqBcSet f;
    f.ensureLoaded();
    f.txtCode->setText(QString::fromUtf8(c.code));
    f.txtName->setText(QString::fromUtf8(c.name));
    ui.answer(ui::vbOK);
    f.cmdSave_Click();
    EXPECT_EQ(ui.shownTexts().last(), QString::fromUtf8(c.message));
    EXPECT_TRUE(f.isLoaded());
  }
  // One pair past midnight leaves the work time blank, and saving asks for it.
  frmKqBcSet f;
  f.ensureLoaded();
  f.txtCode->setText(QStringLiteral("n"));
  f.txtCode_LostFocus();
  EXPECT_EQ(f.txtCode->text(), "N");
  f.txtName->setText(QStringLiteral("夜班"));
  f.cboTimes->setCurrentIndex(1);
  f.cboTimes_Click();
  f.mskWorkTime[1]->setText(QStringLiteral("22:00"));
  f.mskWorkTime[1]->leave();
  f.mskWorkTime[2]->setText(QStringLiteral("06:00"));
  f.mskWorkTime[2]->leave();
  EXPECT_EQ(f.mskWorkTime[0]->value(), "  :  ");
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shownTexts().last(), "请输入<日工作时间> !");
  // Still the two shifts inserted at the start: none of the five refused saves wrote a row, and
  // none left an operation text either.
  EXPECT_EQ(value("SELECT COUNT(*) FROM tKq_WorkTimes"), "2");
  EXPECT_TRUE(LogRecorder::texts().isEmpty());
}

// A shift time typed by keys is stored as typed or, when no such time exists, refused with
// the time message where the box is left or the shift is saved: the box keeps its last
// value and nothing of the refused text is stored. "24:00" is the day's last minute.
TEST_F(Setup, ShiftTimesThatDoNotExistAreRefusedAndNothingOfThemIsStored) {
  // Ten inputs, each left in three ways. Past 23 hours only 2400 is taken, and stored as 23:59;
  // 2430 and 2500 are refused, as is 0875 for its minutes. Letters are a case of their own,
  // because the box never holds a complete wrong time.
  const struct {
    const char* typed;  // keys into the mask "##:##"
    const char* stored; // null: refused
    bool asTyped = false;  // refused key by key: the box keeps its time and may be left with it
  } cases[] = {{"2561", nullptr}, {"0875", nullptr}, {"2430", nullptr}, {"9999", nullptr}, {"2500", nullptr},
               {"abc", nullptr, true}, {"1a", nullptr, true},
               {"0758", "07:58"}, {"2400", "23:59"}, {"1730", "17:30"}};
  enum How { Tab, ClickOn, Save };  // leaving by Tab, by a click into the next time, by 存盘
  int code = 0;
  for (const auto& c : cases)
    for (const How how : {Tab, ClickOn, Save}) {
      const std::string what = std::string(c.typed) + (how == Save ? " saved" : how == Tab ? " tabbed" : " clicked off");
      frmKqBcSet f;
      f.ensureLoaded();
      // Every run has its own code and name. Otherwise the duplicate checks would refuse the save,
      // and the lookup by fCode below could find the row of an earlier run.
      f.txtCode->setText(QString::number(++code));
      f.txtName->setText(QStringLiteral("班%1").arg(code));
      f.show();
      // Keyboard focus goes only to a widget in the active window; without this the focus check
      // below fails and the typed keys prove nothing.
      QApplication::setActiveWindow(&f);
      KqTimeBox* box = f.mskWorkTime[1];
      box->setValue(QStringLiteral("08:00"));
      f.mskWorkTime[2]->setValue(QStringLiteral("17:00"));
      // Typed below the pairs' nine hours (an hour's lunch): a refusal must not work it out anew.
      f.mskWorkTime[0]->setValue(QStringLiteral("08:00"));
      box->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), box) << what;
      // With everything selected the typed keys replace 08:00 from the first position on, instead
      // of being added at the cursor.
      box->selectAll();
      const size_t before = ui.shown().size();
      if (!c.stored) ui.answer(ui::vbOK);
      QTest::keyClicks(box, QString::fromLatin1(c.typed));
      if (c.asTyped) {
        EXPECT_EQ(box->value(), "08:00") << what << ": the box keeps its value";
        EXPECT_EQ(f.mskWorkTime[0]->value(), "08:00") << what << ": nothing derived changes";
      }
      if (how == Save) f.cmdSave_Click();   // as the shortcut does: the box is not left first
      else if (how == Tab) QTest::keyClick(box, Qt::Key_Tab);
      else QTest::mouseClick(f.mskWorkTime[2], Qt::LeftButton);
      QApplication::processEvents();   // a refused box takes the focus back once the event is done
      if (c.stored) {
        EXPECT_EQ(ui.shown().size(), before) << what;
        EXPECT_EQ(box->value(), QString::fromLatin1(c.stored)) << what;
      } else {
        ASSERT_EQ(ui.shown().size(), before + 1) << what << ": said once";
        EXPECT_TRUE(ui.shown().back().text.startsWith(QStringLiteral("时间格式输入错误,应如:"))) << what;
        EXPECT_EQ(ui.shown().back().text.size(), QStringLiteral("时间格式输入错误,应如:").size() + 5) << what << ": an hh:mm example";
        EXPECT_EQ(box->value(), "08:00") << what << ": the box keeps its value";
      }
      if (!c.stored && !c.asTyped) {
        EXPECT_EQ(QApplication::focusWidget(), box) << what;
        // The message box takes the focus while it is shown, and gives it back.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box, &out);
        // Punches at 08:00 and 17:00 are nine hours apart, so a calculation set off by this focus
        // change would show here as something other than the 08:00 entered by hand.
        EXPECT_EQ(f.mskWorkTime[0]->value(), "08:00") << what << ": nothing derived changes";
      }
      // In the Save runs the save has already been made above. After Tab or a click it comes only
      // now, once the box has been given back its last value.
      if (how != Save) f.cmdSave_Click();
      // Three outcomes. An accepted time is stored. A complete wrong time such as 2561 stops a
      // direct save, so there is no row. In the remaining refusals the box is back at 08:00 by the
      // time of the save, and that is stored.
      const QString saved = value(QStringLiteral("SELECT fTime1 FROM tKq_WorkTimes WHERE fCode = ?"), {QString::number(code)});
      if (c.stored) {
        EXPECT_EQ(saved, QString::fromLatin1(c.stored)) << what;
      } else if (how == Save && !c.asTyped) {
        EXPECT_EQ(saved, "<none>") << what << ": the save does not go on";
      } else {
        EXPECT_EQ(saved, "08:00") << what << ": the last value is stored";
      }
    }
}

// A shift saved while the server is stopped names the server out of reach and keeps what
// was typed; once the server is back the same window stores it.
TEST(ShiftServerGone, ASaveWhileDownSaysWhyAndOneAfterItIsBackStores) {
  testing::PgServer server;
  ZK_REQUIRE_PG_SERVER(server);
  testing::ensureApplication();
  ScopedRecord record;
  com::ScopedFactory users{"zkUser_ADO.zkUser", [] { return std::make_unique<LogRecorder>(); }};
  testing::UiDriver ui;
  std::shared_ptr<db::Connection> conn = server.createDatabase(QStringLiteral("zkshifts"));
  ASSERT_TRUE(conn);
  makeTables(*conn);
  setKqConnection(conn);
  kq().UserName = QStringLiteral("张三");
  kq().myPower = QString(350, QLatin1Char('1'));

  frmKqBcSet f;
  f.ensureLoaded();
  f.txtCode->setText(QStringLiteral("7"));
  f.txtName->setText(QStringLiteral("夜班"));
  f.mskWorkTime[1]->setValue(QStringLiteral("20:00"));
  f.mskWorkTime[2]->setValue(QStringLiteral("23:30"));
  f.mskWorkTime[0]->setValue(QStringLiteral("03:30"));
  // Stopped only after the window has loaded and been filled in, so that the save is the first
  // step to meet the lost server.
  ASSERT_TRUE(server.stop());
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  ASSERT_EQ(ui.shownTexts().size(), 1);
  EXPECT_EQ(ui.shownTexts().last(),
            QStringLiteral("数据存盘错误，操作取消！\n") + db::Error::kindText(db::ErrorKind::Lost, 0));
  EXPECT_TRUE(f.isLoaded()) << "the window stays with what was typed";
  EXPECT_EQ(f.txtName->text(), "夜班");
  EXPECT_EQ(f.mskWorkTime[2]->value(), "23:30");

  ASSERT_TRUE(server.start());
  f.cmdSave_Click();
  // Still one message, the one from the failed save: the second attempt went through silently. The
  // same connection object is used before and after the restart, so it has to recover by itself.
  EXPECT_EQ(ui.shownTexts().size(), 1) << ui.shownTexts().last().toStdString();
  EXPECT_FALSE(f.isLoaded());
  db::Recordset rs = conn->open(QStringLiteral("SELECT fName, fTime2 FROM tKq_WorkTimes WHERE fCode = '7'"));
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs[0].toString() + rs[1].toString(), "夜班23:30");
}

TEST_F(Setup, LoweringTheCountStoresTheHiddenPairsEmpty) {
  conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName, fDayTimes, fWorktime, fTime1, fTime2, fTime3,"
                                " fTime4, fTime5, fTime6) VALUES ('1', '早班', 6, '09:00', '08:00', '10:00', '11:00',"
                                " '12:00', '13:00', '18:00')"));
  frmKqBcSet f;
  // The code has to be set before loading: with it the window opens the stored shift for change,
  // without it a new one.
  f.Code = QStringLiteral("1");
  f.ensureLoaded();
  EXPECT_EQ(f.mskWorkTime[6]->value(), "18:00");
  // Index 1 is two punches. The boxes of the other pairs are only hidden, so going back to six
  // would show their times again; it is the save that goes by the count and writes fTime3 to
  // fTime6 empty.
  f.cboTimes->setCurrentIndex(1);
  f.cboTimes_Click();
  EXPECT_FALSE(f.mskWorkTime[3]->isVisibleTo(&f));
  EXPECT_EQ(f.mskWorkTime[3]->value(), "11:00");  // hidden, not cleared
  f.txtName->setText(QStringLiteral("早班二"));
  f.cmdSave_Click();
  EXPECT_EQ(value("SELECT fDayTimes || fName || fTime2 || '|' || COALESCE(fTime3, 'null') || COALESCE(fTime6, 'null')"
                  " FROM tKq_WorkTimes WHERE fCode = '1'"),
            "2早班二10:00|");
  // The entry names the shift as it was before the change, 早班, although the row already holds 早班二.
  EXPECT_EQ(LogRecorder::texts(), QStringList{"修改班次 :1-早班"});
}

// ---- shift list

TEST_F(Setup, ShiftListDeletesAfterTheQuestion) {
  zk_Brief::registerControls();
  frmKqBc f;
  f.ensureLoaded();  // an empty table opens silently
  EXPECT_TRUE(ui.shown().empty());
  // Eleven characters are exactly "fCode,fName"; the columns after these two are left open.
  EXPECT_EQ(f.fieldList().left(11), "fCode,fName");
  EXPECT_EQ(f.lblUser->text(), "操作人:张三");
  ui.answer(ui::vbOK);
  f.cmdRefresh_Click();
  EXPECT_EQ(ui.shownTexts(), QStringList{"未有符合条件的记录"});

  // Inserted as 2 and then 1, so finding 早班 in the first row shows that the list sorts by code.
  // The grid calls take the column first and then the row.
  shift("2", "晚班");
  shift("1", "早班");
  f.cmdRefresh_Click();
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  EXPECT_EQ(f.Grid1->GetText(2, 1), "早班");
  // Compared as one joined text, so that a failure prints the texts that do not fit their cells.
  EXPECT_EQ(cutTexts(f).join(u'|').toStdString(), "");
  EXPECT_TRUE(testing::grabPng(f, shot("frmKqBc")));
  f.Grid1->SetActiveCell(1, 1);
  ui.answer(ui::vbNo);
  f.cmdDel_Click();
  EXPECT_EQ(ui.shown().back().text, "确认: 删除班次 ( 1 - 早班 ) ？");
  EXPECT_EQ(ui.shown().back().title, "考勤管理");
  EXPECT_EQ(f.Grid1->MaxRows(), 2);
  EXPECT_EQ(value("SELECT COUNT(*) FROM tKq_WorkTimes"), "2");
  ui.answer(ui::vbYes);
  f.cmdDel_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 1);
  EXPECT_EQ(value("SELECT fName FROM tKq_WorkTimes"), "晚班");
  // Two entries for a single deletion: the operation is also recorded when the question is
  // answered with No.
  EXPECT_EQ(LogRecorder::texts(), (QStringList{"班次时间表-删除", "班次时间表-删除"}));

  // After the column chooser, code and name still come first.
  ui.onModal<zk_Brief::frmColSet>([&](zk_Brief::frmColSet& w) {
    conn().execute(QStringLiteral("UPDATE RptListDetail SET FieldID = 40 WHERE fTable = 'tKq_Worktimes'"
                                  " AND FieldName IN ('fCode', 'fName')"));
    w.cmdOk_Click();
  });
  f.cmdColumns_Click();
  EXPECT_EQ(f.fieldList().left(11), "fCode,fName");
  EXPECT_EQ(f.Grid1->GetText(1, 1), "2");
}

// Esc in the editor with a new shift typed asks "是否保存?"; 是 stores it, and the list, told
// that the editor saved, shows it.
TEST_F(Setup, EscAnsweredYesInTheShiftEditorStoresTheShiftAndTheListShowsIt) {
  shift("1", "早班");
  frmKqBc f;
  f.ensureLoaded();
  // The editor is modal, so everything done in it happens in this callback while cmdAdd_Click
  // below is still running. The work time is filled in because saving is refused without it, and
  // the answer is queued just before Esc raises the question.
  ui.onModal<frmKqBcSet>([&](frmKqBcSet& e) {
    QApplication::setActiveWindow(&e);
    e.mskWorkTime[0]->setValue(QStringLiteral("08:00"));
    e.txtName->setFocus();
    QTest::keyClicks(e.txtName, QStringLiteral("N2"));
    ui.answer(ui::vbYes);
    QTest::keyClick(e.txtName, Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
  });
  f.cmdAdd_Click();
  EXPECT_EQ(ui.shownTexts(), QStringList{"是否保存?"});
  EXPECT_EQ(kq().dialogResult, 1);
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  // Code 1 is taken, so the editor proposed 2, and the new shift comes second in the list.
  EXPECT_EQ(f.Grid1->GetText(2, 2), "N2");
  EXPECT_EQ(value("SELECT fName FROM tKq_WorkTimes WHERE fCode = '2'"), "N2");
}

TEST_F(Setup, ShiftListRightsAndReadOnly) {
  shift("1", "早班");
  // Position 250 (add) refused: the editor does not open.
  kq().myPower[249] = QLatin1Char('0');
  frmKqBc f;
  f.ensureLoaded();
  ui.answer(ui::vbOK);
  f.cmdAdd_Click();
  EXPECT_EQ(ui.shownTexts(), QStringList{"您无权进入!"});
  // Change: the editor opens on the active row's code; leaving it reloads nothing.
  f.Grid1->SetActiveCell(1, 1);
  QString opened;
  // The text is copied out through opened because the editor is gone once cmdModi_Click returns.
  // cmdExit_Click leaves dialogResult at 0, where a save sets 1.
  ui.onModal<frmKqBcSet>([&](frmKqBcSet& e) {
    opened = e.txtName->text();
    e.cmdExit_Click();
  });
  f.cmdModi_Click();
  EXPECT_EQ(opened, "早班");
  EXPECT_EQ(kq().dialogResult, 0);

  frmKqBc r;
  // Set before loading, which is when the buttons are switched. The operator still has the rights
  // to change and delete, so it is this flag that disables those two.
  r.BcReadOnly = true;
  r.ensureLoaded();
  EXPECT_FALSE(r.cmdAdd->isEnabled());
  EXPECT_FALSE(r.cmdModi->isEnabled());
  EXPECT_FALSE(r.cmdDel->isEnabled());
  EXPECT_TRUE(r.cmdRefresh->isEnabled() && r.cmdPrint->isEnabled() && r.cmdColumns->isEnabled());
}

}  // namespace
}  // namespace zk_Kq_Ocx::test

namespace zk_Kq_Ocx::test {
namespace {

// The set-up statements on both engines.
class SetupData : public KqSetTest {};

TEST_P(SetupData, RulesShiftsAndTypes) {
  EXPECT_FALSE(readRules().has_value());
  KqRules rules;
  rules.jrCode = QStringLiteral("02");
  // Saved twice with no row at first: the first call has to insert and the second to update, or
  // the count below would be 2.
  saveRules(rules);
  rules.noTime = QStringLiteral("00:20");
  saveRules(rules);
  ASSERT_TRUE(readRules().has_value());
  EXPECT_EQ(readRules()->noTime, "00:20");
  EXPECT_EQ(readRules()->absentTime, "  :  ");
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Rule"))[0].toLong(), 1);

  conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Set (fCode, fName) VALUES ('02', '法定假'), ('01', '休息日')"));
  EXPECT_EQ(holidayTypeNames(), (QStringList{"休息日", "法定假"}));
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fWeek FROM tKq_Holiday_Set WHERE fCode = '01'"))[0].toLong(), 1);

  KqShift s;
  s.code = QStringLiteral("9");
  s.name = QStringLiteral("早班");
  s.dayTimes = 2;
  s.times = {QStringLiteral("08:00"), QStringLiteral("17:00"), {}, {}, {}, {}};
  // The first argument is the code the shift is stored under, empty for a new one. With "10" and
  // s.code "12" the same row is found under its old code and renamed.
  saveShift(QString(), s);
  s.code = QStringLiteral("10");
  s.name = QStringLiteral("晚班");
  saveShift(QString(), s);
  EXPECT_EQ(proposeShiftCode(), "11");
  s.code = QStringLiteral("12");
  saveShift(QStringLiteral("10"), s);  // a change may rename the code
  EXPECT_FALSE(readShift(QStringLiteral("10")).has_value());
  ASSERT_TRUE(readShift(QStringLiteral("12")).has_value());
  // times counts the punches from 0, so index 1 is the second punch, whereas in the editor's boxes
  // that punch has index 2.
  EXPECT_EQ(readShift(QStringLiteral("12"))->times[1], "17:00");
  deleteShift(QStringLiteral("9"));
  // Only "12" is left. The proposal goes one past the highest code and does not fill the gaps, not
  // even the "9" just freed.
  EXPECT_EQ(proposeShiftCode(), "13");
}

// The shift's switches read 是 and 否 in the list, and so on paper; an unset one stays empty.
TEST_P(SetupData, ShiftListShowsSwitchesAsWords) {
  testing::ensureApplication();
  kq().UserName = QStringLiteral("张三");
  // The stored column choice is replaced by six known columns, numbered from 1 in the order of
  // fields, so that the cells can be compared by position.
  conn().execute(QStringLiteral("DELETE FROM RptListDetail WHERE fTable = 'tKq_Worktimes'"));
  const char* const fields[] = {"fCode", "fName", "fAddMoreTimes", "fNotLeftNeed", "fOvertimeOk", "fDayTimes"};
  for (int i = 0; i < 6; ++i)
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldID, FieldSelected,"
                                  " FieldDataType) VALUES ('tKq_Worktimes', ?, ?, ?, 1, ?)"),
                   {QString::fromLatin1(fields[i]), QString::fromLatin1(fields[i]), i + 1, i < 2 ? 1 : 3});
  conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName, fDayTimes, fAddMoreTimes, fNotLeftNeed,"
                                " fOvertimeOk) VALUES ('1', '早班', 2, 1, 0, NULL), ('2', '晚班', 4, 0, 1, 1)"));
  frmKqBc f;
  f.ensureLoaded();
  QStringList rows;
  for (int r = 1; r <= f.Grid1->MaxRows(); ++r) {
    QStringList cells;
    for (int c = 1; c <= 6; ++c) cells << f.Grid1->GetText(c, r);
    rows << cells.join(u'|');
  }
  // 1 reads 是, 0 reads 否, and the NULL in fOvertimeOk gives the empty cell between the two bars.
  // fDayTimes has the same FieldDataType as the switches but keeps its number, so the words cannot
  // depend on that type alone.
  EXPECT_EQ(rows, (QStringList{"1|早班|是|否||2", "2|晚班|否|是|是|4"}));
}

// The TEST_P bodies above run only through this instantiation, once for each engine.
ZK_ON_BOTH_ENGINES(SetupData);

}  // namespace
}  // namespace zk_Kq_Ocx::test

namespace zk_Kq_Ocx::test {
namespace {

// Stands in for the print control: keeps the puts and what was lent at Refresh.
class PrintRecorder : public QObject, public com::Control {
 public:
  // Takes every property, known or not, and keeps it as name=value in the order of arrival; unlike
  // in LogRecorder nothing reaches the base class.
  bool setProp(const QString& name, const vb::Variant& value) override {
    puts << name + u'=' + value.toString();
    return true;
  }
  // PFunt is read as a Qt property of the object and does not come through setProp, so it has to
  // be set before Refresh is called.
  void Refresh() override {
    ++refreshes;
    fields = property("PFunt").toStringList();
  }
  // Static, so that the test can read them without holding the control that the factory handed
  // out.
  static inline QStringList puts;
  static inline QStringList fields;
  static inline int refreshes = 0;
};

TEST_F(Setup, ShiftListPrintsItsOperatorThenTheCompany) {
  com::ScopedFactory factory(QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); });
  kq().printFields = QStringList{"公司编号", "C1"};
  kq().CompName = QStringLiteral("某公司");
  frmKqBc f;
  f.ensureLoaded();
  f.cmdPrint_Click();  // no rows: the control is asked all the same, and says there is nothing to print
  EXPECT_EQ(PrintRecorder::refreshes, 1);
  shift("1", "早班");
  f.cmdRefresh_Click();
  f.cmdPrint_Click();
  EXPECT_EQ(PrintRecorder::refreshes, 2);
  // The operator's label and name come first, then the pairs from kq().printFields in their own
  // order.
  EXPECT_EQ(PrintRecorder::fields, (QStringList{"操作人:", "张三", "公司编号", "C1"}));
  for (const char* put : {"myType=0", "myName=班次时间表", "FullName=某公司", "intVar1=0", "intVar2=0", "showmode=1"})
    EXPECT_TRUE(PrintRecorder::puts.contains(QString::fromUtf8(put))) << put;
  EXPECT_EQ(kq().ShowMode, 1);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
