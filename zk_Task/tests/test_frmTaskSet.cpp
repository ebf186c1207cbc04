// The event window: new keys, the save button's refusals in their order, the unique
// subject, saving with and without generation, and changing an event.
#include "zk_Task/tests/TaskTest.h"

#include "testing/InputRule.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "ui/MsgBox.h"
#include "zk_Task/frmTaskSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace zk_Task::test {
namespace {

class EventWindow : public TaskTest {
 protected:
  int64_t events() { return conn().open(QStringLiteral("SELECT COUNT(*) FROM tTaskSet"))[0].toLong(); }
};

struct SaveCase {
  const char* name;
  int circleType;
  QString every, alert;
  int option;  // 1 before, 2 after, 3 both
  QDate begin, end;
  QString refusal;  // empty: saved
};

TEST_F(EventWindow, SaveButtonRefusesOverlapsAndLongSpans) {
  const std::vector<SaveCase> cases = {
      {"monthly with 28 alert days fits", 1, "1", "28", 1, {2024, 1, 1}, {2024, 12, 31}, {}},
      {"monthly with 29 alert days overlaps", 1, "1", "29", 1, {2024, 1, 1}, {2024, 12, 31},
       "报警时间区段有重叠 , 请缩小报警提示时间范围!"},
      {"daily both ways doubles the window", 2, "1", "1", 3, {2024, 1, 1}, {2024, 12, 31},
       "报警时间区段有重叠 , 请缩小报警提示时间范围!"},
      {"daily before with one day fits", 2, "1", "1", 1, {2024, 1, 1}, {2024, 12, 31}, {}},
      {"years five apart pass whatever the days", 3, "1", "0", 1, {2020, 1, 1}, {2025, 12, 31}, {}},
      {"years six apart are refused", 3, "1", "0", 1, {2020, 12, 31}, {2026, 1, 1},
       "任务设置规定不超过五年计划,请缩小任务设置时间范围!"},
      {"an every-n of 0 is refused at save", 2, "0", "0", 1, {2024, 1, 1}, {2024, 2, 1},
       "[安排日期]中的[每]单位数必须大于零!"},
      {"empty alert days are refused", 2, "1", "", 1, {2024, 1, 1}, {2024, 2, 1}, "[报警范围]中[天]的不能为空!"},
  };
  int n = 0;
  for (const SaveCase& c : cases) {
    testing::UiDriver ui;
    frmTaskSet f;
    f.setTaskID(0);
    f.ensureLoaded();
    f.txtTaskTitle->setText(QStringLiteral("事件%1").arg(++n));
    f.cobCircleType->setCurrentIndex(c.circleType);
    f.txtCircleValue->setText(c.every);
    f.txtUpDown->setText(c.alert);
    (c.option == 1 ? f.optEarlyCall : c.option == 2 ? f.optLastCall : f.optBothCall)->setChecked(true);
    f.dateBegin->setDate(c.begin);
    f.dateEnd->setDate(c.end);
    f.chkTaskSet->setChecked(false);
    const int64_t before = events();
    ui.answer(ui::vbOK);  // the save message or the refusal
    f.cmdOK_Click();
    ASSERT_EQ(ui.shown().size(), 1u) << c.name;
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(ui.shown()[0].text, QStringLiteral("任务新增完毕!")) << c.name;
      EXPECT_EQ(events(), before + 1) << c.name;
      EXPECT_FALSE(f.isLoaded()) << c.name;
    } else {
      EXPECT_EQ(ui.shown()[0].text, c.refusal) << c.name;
      EXPECT_EQ(events(), before) << c.name;
      EXPECT_TRUE(f.isLoaded()) << c.name;
    }
  }
}

// An event typed and not saved is asked about before Esc, the close box or 返回 drops it; 是
// saves it as 确定 does.
TEST_F(EventWindow, TypedEventIsAskedAboutAndYesSavesIt) {
  const auto open = [] {
    auto f = std::make_unique<frmTaskSet>();
    f->setTaskID(0);
    return f;
  };
  const auto typeTitle = [](ui::Form& form) {
    auto& f = dynamic_cast<frmTaskSet&>(form);
    f.txtTaskTitle->setFocus();
    testing::putText(f.txtTaskTitle, testing::TextWay::Keys, QStringLiteral("月度盘点"));
  };
  testing::expectTypedInputIsAsked(ui_, {QStringLiteral("frmTaskSet"), open, typeTitle});
  EXPECT_EQ(events(), 0);

  auto f = open();
  ui::showModeless(f.get());
  typeTitle(*f);
  f->chkTaskSet->setChecked(false);
  ui_.answer(ui::vbYes);  // 是否保存?
  ui_.answer(ui::vbOK);   // 任务新增完毕!
  QTest::mouseClick(f->cmdExit, Qt::LeftButton);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(events(), 1);
}

TEST_F(EventWindow, NewEventTakesTheNextKeyAndMayGenerate) {
  frmTaskSet f;
  f.setTaskID(0);
  f.ensureLoaded();
  EXPECT_EQ(f.txtTaskID->text(), QStringLiteral("1"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("事件生成器"));
  EXPECT_EQ(f.txtSetMan->text(), QStringLiteral("张三"));
  EXPECT_EQ(f.cobCircleType->currentIndex(), 1);
  EXPECT_TRUE(f.txtDay->isVisibleTo(&f));
  EXPECT_FALSE(f.txtMonth->isVisibleTo(&f));
  f.txtTaskTitle->setText(QStringLiteral("月度盘点"));
  f.txtDay->setText(QStringLiteral("31"));
  f.dateBegin->setDate(QDate(2024, 1, 1));
  f.dateEnd->setDate(QDate(2024, 4, 30));
  f.txtTaskCon->setPlainText(QStringLiteral("盘点仓库"));
  testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/zk_Task_frmTaskSet.png"));
  ui_.answer(ui::vbOK);   // saved
  ui_.answer(ui::vbYes);  // generate
  ui_.answer(ui::vbOK);   // generated
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("任务新增完毕!"), QStringLiteral("开始生成任务..."),
                                           QStringLiteral("[生成任务]执行完毕!")}));
  db::Recordset rs = conn().open(QStringLiteral("SELECT taskTime FROM tTaskList WHERE TaskID=1 ORDER BY taskTime"));
  ASSERT_EQ(rs.RecordCount(), 4);
  rs.MoveLast();
  EXPECT_EQ(rs["taskTime"].toDate(), QDate(2024, 4, 30));

  frmTaskSet g;
  g.setTaskID(0);
  g.ensureLoaded();
  EXPECT_EQ(g.txtTaskID->text(), QStringLiteral("2"));
  g.txtTaskTitle->setText(QStringLiteral("月度盘点"));
  ui_.answer(ui::vbOK);
  g.cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("主题已有存在!!"));
  EXPECT_EQ(events(), 1);
}

TEST_F(EventWindow, ChangingKeepsTheKeyAndRefusesAnotherEventsSubject) {
  conn().execute(QStringLiteral("INSERT INTO tTaskSet (TaskID, taskTitle, tbegin, tEnd, CircleType, CircleValue, "
                                "taskMonth, taskday, TaskWeek, Type, TypeValue, SetMan) "
                                "VALUES (4, '周报', '2024-01-01', '2024-12-31', 3, 1, 1, 1, 5, 2, 1, '李四')"));
  conn().execute(QStringLiteral("INSERT INTO tTaskSet (TaskID, taskTitle) VALUES (9, '年检')"));
  frmTaskSet f;
  f.setTaskID(4);
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("事件生成器: 修改"));
  EXPECT_EQ(f.txtTaskTitle->text(), QStringLiteral("周报"));
  EXPECT_EQ(f.cobWeek->currentIndex(), 5);
  EXPECT_TRUE(f.optLastCall->isChecked());
  EXPECT_TRUE(f.cobWeek->isVisibleTo(&f));
  EXPECT_EQ(f.txtSetMan->text(), QStringLiteral("李四"));

  f.txtTaskTitle->setText(QStringLiteral("年检"));
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("主题已有存在!!"));
  EXPECT_TRUE(f.isLoaded());

  f.txtTaskTitle->setText(QStringLiteral("周报"));
  f.txtUpDown->setText(QStringLiteral("3"));
  f.chkTaskSet->setChecked(false);
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("任务修改完毕!"));
  db::Recordset rs = conn().open(QStringLiteral("SELECT TypeValue FROM tTaskSet WHERE TaskID=4"));
  EXPECT_EQ(rs[0].toLong(), 3);

  frmTaskSet gone;
  gone.setTaskID(30);
  ui_.answer(ui::vbOK);
  gone.ensureLoaded();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("无此任务列示,请查证后再试一次!"));
}

TEST_F(EventWindow, YearlyMonthAndDayAreChecked) {
  frmTaskSet f;
  f.setTaskID(0);
  f.ensureLoaded();
  f.txtTaskTitle->setText(QStringLiteral("年检"));
  f.cobCircleType->setCurrentIndex(0);
  f.txtMonth->setText(QStringLiteral("0"));
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("月份输入有误!"));
  f.txtMonth->setText(QStringLiteral("2"));
  f.txtDay->setText(QStringLiteral("0"));
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("日期输入有误!"));
  EXPECT_EQ(events(), 0);
}

}  // namespace
}  // namespace zk_Task::test

namespace zk_Task::test {
namespace {

// The event's dates typed by real keys: stored as typed, or refused with the date message
// and nothing stored.
TEST_F(EventWindow, TypedDatesAreStoredAsTypedAndOnesThatDoNotExistAreRefused) {
  const struct {
    const char* typed;
    QDate end;   // invalid: refused
  } cases[] = {{"2024-13-01", {}}, {"2024-02-30", {}}, {"2024-06-30", QDate(2024, 6, 30)}, {"20241231", QDate(2024, 12, 31)}};
  const QString message =
      QStringLiteral("日期格式输入错误,应如:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  int n = 0;
  for (const auto& c : cases) {
    testing::UiDriver ui;
    frmTaskSet f;
    f.setTaskID(0);
    f.ensureLoaded();
    f.show();
    QApplication::setActiveWindow(&f);
    f.txtTaskTitle->setText(QStringLiteral("盘点%1").arg(++n));
    f.txtDay->setText(QStringLiteral("1"));
    f.dateBegin->setDate(QDate(2024, 1, 1));
    f.dateEnd->setDate(QDate(2024, 3, 31));
    f.chkTaskSet->setChecked(false);
    QLineEdit* edit = f.dateEnd->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), f.dateEnd) << c.typed;
    QTest::keyClicks(f.dateEnd, QString::fromLatin1(c.typed));
    const int64_t before = events();
    ui.answer(ui::vbOK);
    QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    ASSERT_EQ(ui.shown().size(), 1u) << c.typed;
    if (c.end.isValid()) {
      EXPECT_EQ(ui.shown()[0].text, QStringLiteral("任务新增完毕!")) << c.typed;
      db::Recordset rs = conn().open(QStringLiteral("SELECT tEnd FROM tTaskSet WHERE taskTitle = ?"), {f.txtTaskTitle->text()});
      ASSERT_FALSE(rs.EOF_()) << c.typed;
      EXPECT_EQ(rs["tEnd"].toDate(), c.end) << c.typed;
    } else {
      EXPECT_EQ(ui.shown()[0].text, message) << c.typed;
      EXPECT_EQ(events(), before) << c.typed;
      EXPECT_EQ(f.dateEnd->date(), QDate(2024, 3, 31)) << c.typed;
      EXPECT_TRUE(f.isVisible()) << c.typed;
    }
  }
}

}  // namespace
}  // namespace zk_Task::test
