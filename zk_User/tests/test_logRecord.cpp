// The login-log viewer: the search condition on both engines, and the window listing,
// colouring, clearing, restoring, refusing quotes and printing.
#include "PrintRecorder.h"
#include "UserTest.h"

#include "db/Schema.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "zk_User/StatusPanels.h"
#include "zk_User/frmLogRecord.h"
#include "zk_User/mdlLogRecord.h"
#include "zk_User/mdlPrint.h"
#include "zk_User/tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zk_User::test {
namespace {

// One LogRecord row. typeNo1 0 means still running; with typeNo1 1, typeNo2 tells a normal end (0)
// from an abnormal one (1). A null logout stands for a login that was never closed. Seeds 4 and 5
// share user, machine and minute on purpose: restoring works by minute and has to take both.
struct LogSeed {
  const char *machine, *employee, *login, *logout;
  int typeNo1, typeNo2;
  const char* memo;
};

// Newest last; the list shows them the other way round.
const LogSeed kLog[] = {
    {"PC-A", "张三", "2024-03-01 08:00:00", "2024-03-01 17:00:00", 1, 0, "用户登录,客户卡片管理(08:10),退出!"},
    {"PC-B", "李四", "2024-03-02 00:00:00", nullptr, 1, 1, "用户登录,往来帐目管理(09:00),"},
    {"PC-TEST", "王五", "2024-03-03 09:05:30", nullptr, 0, 0, "用户登录,"},
    {"PC-C", "张三", "2024-03-03 10:00:00", nullptr, 0, 0, "用户登录,"},
    {"PC-C", "张三", "2024-03-03 10:00:40", nullptr, 0, 0, "打开,"},
    {"PC-D", "赵六", "2024-03-03 23:59:59", "2024-03-04 00:10:00", 1, 0, "用户登录,退出!"},
};

void seedLog(db::Connection& conn) {
  // A missing logout is stored as SQL NULL and not as an empty string.
  for (const LogSeed& r : kLog)
    conn.execute(QStringLiteral("INSERT INTO LogRecord (machine, Employee, LoginDate, logoutDate, TypeNo1, "
                                "TypeNo2, InputMemo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {r.machine, r.employee, r.login, r.logout ? vb::Variant(r.logout) : vb::Variant::null(),
                  r.typeNo1, r.typeNo2, r.memo});
}

// Rows of the seed by number (1 oldest), as the list shows their login minute.
QStringList logins(std::initializer_list<int> rows) {
  // Seed numbers start at 1, hence r - 1. Cutting to 16 characters turns "2024-03-01 08:00:00"
  // into "2024-03-01 08:00", so seeds 4 and 5 give the same text and these lists cannot tell which
  // of the two comes first.
  QStringList out;
  for (int r : rows) out << QString::fromUtf8(kLog[r - 1].login).left(16);
  return out;
}

// Brings search results into the same form as the seed numbers above, so that both sides compare
// as string lists.
QStringList logins(const std::vector<LogRow>& rows) {
  QStringList out;
  for (const LogRow& r : rows) out << r.loginTime;
  return out;
}

// --- the condition, on both engines ------------------------------------------------

class LogSearch : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip raised in the base SetUp() only returns from that function, so it has to be checked
    // here before the connection is used.
    if (IsSkipped()) return;
    for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);
    seedLog(conn());
  }
  // The condition is built for the dialect of the engine under test and then run on it, so each
  // case checks the SQL text and its result together.
  std::vector<LogRow> find(const LogFilter& f) { return readLogRows(conn(), buildLogCondition(f, conn().dialect())); }
};

TEST_P(LogSearch, FiltersSelectTheirRowsNewestFirst) {
  auto states = [](bool normal, bool running, bool abnormal) {
    LogFilter f;
    f.normal = normal;
    f.running = running;
    f.abnormal = abnormal;
    return f;
  };
  auto days = [](const char* from, const char* to) {
    LogFilter f;
    f.byDate = true;
    f.from = QDate::fromString(QString::fromUtf8(from), Qt::ISODate);
    f.to = QDate::fromString(QString::fromUtf8(to), Qt::ISODate);
    return f;
  };
  auto memo = [](const char* text) {
    LogFilter f;
    f.byMemo = true;
    f.memo = QString::fromUtf8(text);
    return f;
  };
  auto who = [](const char* text) {
    LogFilter f;
    f.byEmployee = true;
    f.employee = QString::fromUtf8(text);
    return f;
  };
  LogFilter station;
  station.byStation = true;
  station.station = QStringLiteral("PC-C");
  LogFilter stationClosed = station;
  // Both PC-C rows are running, so without the running state this filter must find nothing.
  stationClosed.running = false;

  // The day filter goes by login time and takes in whole days: 2 to 3 March finds seed 2 at
  // 00:00:00 as well as seed 6 at 23:59:59. Seed 6 logs out on 4 March, yet a search for that day
  // finds nothing. The employee text is trimmed, and a % in it works as a wildcard.
  const std::pair<LogFilter, QStringList> cases[] = {
      {LogFilter{}, logins({6, 5, 4, 3, 2, 1})},
      {states(true, false, false), logins({6, 1})},
      {states(false, true, false), logins({5, 4, 3})},
      {states(false, false, true), logins({2})},
      {states(false, true, true), logins({5, 4, 3, 2})},
      {states(true, false, true), logins({6, 2, 1})},
      {states(true, true, false), logins({6, 5, 4, 3, 1})},
      {days("2024-03-01", "2024-03-01"), logins({1})},  // not the next day's midnight
      {days("2024-03-02", "2024-03-03"), logins({6, 5, 4, 3, 2})},
      {days("2024-03-04", "2024-03-04"), {}},
      {station, logins({5, 4})},
      {stationClosed, {}},
      {memo("卡片"), logins({1})},
      {memo("用户登录,往来%"), logins({2})},
      {memo("往来%"), {}},  // a pattern of its own matches from the start
      {who(" 张三 "), logins({5, 4, 1})},
      {who("张%"), logins({5, 4, 1})},
  };
  int i = 0;
  for (const auto& [filter, expected] : cases) EXPECT_EQ(logins(find(filter)), expected) << "case " << i++;
}

TEST_P(LogSearch, ClearKeepsRunningRowsAndRestoreClosesTheMinutesRows) {
  LogFilter day;
  day.byDate = true;
  day.from = day.to = QDate(2024, 3, 3);
  // 3 March holds seeds 3 to 6. Three of them are running and stay, so only seed 6 is deleted.
  EXPECT_EQ(clearLogRecords(conn(), buildLogCondition(day, conn().dialect())), 1);
  EXPECT_EQ(logins(find(LogFilter{})), logins({5, 4, 3, 2, 1}));

  EXPECT_EQ(countRunningLogins(conn()), 3);
  // The time is given to the minute, so the logins at 10:00:00 and 10:00:40 are both closed, and
  // of three running rows one is left.
  EXPECT_EQ(restoreLogin(conn(), QStringLiteral("张三"), QStringLiteral("2024-03-03 10:00")), 2);
  EXPECT_EQ(countRunningLogins(conn()), 1);
  LogFilter abnormal;
  // With the other two states off, only abnormal rows are found: seed 2 from the start, and seeds
  // 4 and 5 because restoring marked them so.
  abnormal.normal = abnormal.running = false;
  EXPECT_EQ(logins(find(abnormal)), logins({5, 4, 2}));
}

// Gives the TEST_P cases above their engines; a parameterised suite runs only once it is
// instantiated.
ZK_ON_BOTH_ENGINES(LogSearch);

TEST(LogRules, StatesColoursAndPatterns) {
  EXPECT_EQ(logState(0, 1), logRunning);
  EXPECT_EQ(logState(1, 1), logAbnormal);
  EXPECT_EQ(logState(1, 0), logNormal);
  // A pair that is neither running nor abnormal counts as normal.
  EXPECT_EQ(logState(2, 5), logNormal);

  const QString here = QStringLiteral("PC-TEST");
  EXPECT_EQ(logStateColor(logNormal, here, here, {}), QColor(255, 255, 255));
  EXPECT_EQ(logStateColor(logAbnormal, here, here, {}), QColor(255, 192, 192));
  // The arguments are the state, the row's machine, this machine and the user logged in. A running
  // row is yellow only if it belongs to this machine while nobody is logged in; otherwise it is
  // green.
  EXPECT_EQ(logStateColor(logRunning, here, here, {}), QColor(255, 255, 192)) << "this machine, nobody in";
  EXPECT_EQ(logStateColor(logRunning, here, here, QStringLiteral("王五")), QColor(192, 255, 192));
  EXPECT_EQ(logStateColor(logRunning, QStringLiteral("PC-C"), here, {}), QColor(192, 255, 192));

  // The text is trimmed first. Without a % of its own it is wrapped in two, so it matches
  // anywhere; with one it is left as typed.
  EXPECT_EQ(memoPattern(QStringLiteral(" 卡片 ")), QStringLiteral("%卡片%"));
  EXPECT_EQ(memoPattern(QStringLiteral("用户% ")), QStringLiteral("用户%"));
}

// --- the window ----------------------------------------------------------------------

class LogViewer : public UserTest {
 protected:
  // The rows are seeded before open(), so they are there when the window first lists the log.
  void SetUp() override {
    seedLog(set_.conn());
    user_->setUserPath(set_.path());
    user_->setPassword(db::accountSetPassword());
    user_->setMyType(svcLogViewer);
  }

  // The handler must be registered before Refresh(), which shows the window modally and runs the
  // handler inside that call.
  void open(std::function<void(frmLogRecord&)> act) {
    ui_.onModal<frmLogRecord>(std::move(act));
    user_->Refresh();
  }

  // Reads a column as shown, from row 1 to MaxRows(); data rows of the grid count from 1.
  static QStringList column(const frmLogRecord& f, int col) {
    QStringList out;
    for (int r = 1; r <= f.vaSpread1->MaxRows(); ++r) out << f.vaSpread1->GetText(col, r);
    return out;
  }

  QString lastText() const { return ui_.shown().empty() ? QString() : ui_.shown().back().text; }

  // Asks the table and not the grid, so a test can tell a real change from one that is only
  // displayed.
  int running() {
    return value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM LogRecord WHERE TypeNo1 = 0")).toInt();
  }
};

TEST_F(LogViewer, ListsEveryRowNewestFirstInItsStateColour) {
  open([this](frmLogRecord& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("登录日志监察"));
    EXPECT_EQ(column(f, frmLogRecord::colLogin), logins({6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(column(f, frmLogRecord::colStateText),
              (QStringList{"正常态", "运行态", "运行态", "运行态", "异常态", "正常态"}));
    EXPECT_EQ(f.vaSpread1->GetText(frmLogRecord::colLogout, 1), QStringLiteral("2024-03-04 00:10"));
    EXPECT_EQ(f.vaSpread1->GetText(frmLogRecord::colLogout, 2), QString());
    EXPECT_TRUE(f.vaSpread1->ColHidden(frmLogRecord::colState));
    EXPECT_EQ(f.vaSpread1->ColsFrozen(), 2);
    // The newest row comes first, so list row r is seed 7 - r. Row 4 is seed 3, the running login
    // of this machine, and is yellow because no user is logged in yet.
    const QColor colours[] = {QColor(255, 255, 255), QColor(192, 255, 192), QColor(192, 255, 192),
                              QColor(255, 255, 192), QColor(255, 192, 192), QColor(255, 255, 255)};
    for (int r = 1; r <= 6; ++r)
      for (int c : {1, 4, 6}) EXPECT_EQ(f.vaSpread1->BackColor(c, r), colours[r - 1]) << r << "," << c;
    EXPECT_EQ(f.lblTotle->text(), QStringLiteral("Totle Record: 6"));
    EXPECT_EQ(f.lblWS->text(), QStringLiteral("网站: PC-TEST"));
    EXPECT_EQ(f.lblDataPath->text(), set_.path());
    EXPECT_EQ(f.StatusBar1->panelText(2), QStringLiteral("级别:[No Power]"));
    EXPECT_FALSE(f.chkDate->isChecked()) << "preset, not applied";
    EXPECT_EQ(f.txtDate[2]->date(), f.txtDate[1]->date().addDays(1));
    EXPECT_EQ(f.cboIndex[0]->count(), 6);

    f.cmdFilter_Click();
    EXPECT_TRUE(f.filterShown());
    EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmLogRecord.png")));

    // Somebody logged in: every running row is green.
    state().UserName = QStringLiteral("王五");
    // The colour depends on the user in the shared state, so the list has to be searched again
    // before row 4 turns from yellow to green.
    f.cmdSeek_Click();
    EXPECT_EQ(f.vaSpread1->BackColor(2, 4), QColor(192, 255, 192));

    f.chkType[1]->setChecked(false);
    f.chkType[0]->setChecked(false);
    f.chkType[2]->setChecked(false);
    // Qt's setChecked() does not emit clicked(), so the test calls the handler itself after the
    // last box is cleared.
    f.chkType_Click(2);
    EXPECT_TRUE(f.chkType[0]->isChecked()) << "one state stays ticked";

    f.cboIndex[0]->setCurrentIndex(2);  // by login time, ascending
    // Sorting rearranges the rows already listed. Two state boxes are still unticked here, but no
    // search has applied them, so all six rows remain.
    f.cboIndex_Click();
    EXPECT_EQ(column(f, frmLogRecord::colLogin), logins({1, 2, 3, 4, 5, 6}));
    // The tick turns the order round, again without a new search.
    f.chkIndex[0]->setChecked(true);
    f.cboIndex_Click();
    EXPECT_EQ(column(f, frmLogRecord::colLogin), logins({6, 5, 4, 3, 2, 1}));
  });
}

TEST_F(LogViewer, ClearDeletesOnlyFinishedRowsThatTheLastSearchListed) {
  open([this](frmLogRecord& f) {
    f.chkDate->setChecked(true);
    f.txtDate[1]->setDate(QDate(2024, 3, 3));
    f.txtDate[2]->setDate(QDate(2024, 3, 3));
    f.cmdSeek_Click();
    // If clearing went by the boxes as they stand now, seeds 1 and 2 would be deleted as well and
    // three rows would be left in the table instead of five.
    f.chkDate->setChecked(false);  // not searched again: clearing keeps to the last search

    ui_.answer(ui::vbCancel);
    f.cmdDel_Click();
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("登录日志清空: 删除列表中的所有[非运行态]记录 ?"));
    EXPECT_EQ(ui_.shown().back().style, ui::vbOKCancel + ui::vbQuestion);
    // Cancel leaves the listing alone: seeds 3 to 6, the four logins of 3 March.
    EXPECT_EQ(f.vaSpread1->MaxRows(), 4);

    ui_.answer(ui::vbOK);
    f.cmdDel_Click();
    EXPECT_EQ(column(f, frmLogRecord::colLogin), logins({5, 4, 3}));
    // Seed 3 was in list row 4 and moves up to row 3 when seed 6 goes; its yellow has to come
    // along.
    EXPECT_EQ(f.vaSpread1->BackColor(1, 3), QColor(255, 255, 192)) << "colours move with their rows";
    EXPECT_EQ(f.lblTotle->text(), QStringLiteral("Totle Record: 3"));
  });
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM LogRecord")), QStringLiteral("5"));
  EXPECT_EQ(running(), 3);
}

TEST_F(LogViewer, RestoreMarksTheChosenRunningLoginAbnormal) {
  // Seed 3 is this user's own login on this machine. It has to be still running at the end, when
  // the window says there is nothing to restore.
  user_->setUserName(QStringLiteral("王五"));
  open([this](frmLogRecord& f) {
    // SetActiveCell() takes the column first, then the row. Row 1 is seed 6, which has ended, so
    // the button only shows a message, and the queued OK answers it.
    f.vaSpread1->SetActiveCell(1, 1);  // a normal row
    ui_.answer(ui::vbOK);
    f.cmdCHK_Click();
    EXPECT_EQ(lastText(), QStringLiteral("请先选定错误的[运行态]记录(有待恢复) !"));

    // List row 3 is seed 4. Its twin at 10:00:40 is in row 2 and is not selected.
    f.vaSpread1->SetActiveCell(2, 3);  // 张三 at 10:00
    ui_.answer(ui::vbNo);
    f.cmdCHK_Click();
    EXPECT_EQ(lastText(), QStringLiteral("日志记录恢复: 将列表中选定的[运行态]记录强制复位，即取消其[运行态]，并标记为[异常态]。"));
    EXPECT_EQ(running(), 3) << "No changes nothing";

    ui_.answer(ui::vbYes);
    f.cmdCHK_Click();
    EXPECT_EQ(f.vaSpread1->GetText(frmLogRecord::colStateText, 3), QStringLiteral("异常态"));
    EXPECT_EQ(f.vaSpread1->BackColor(5, 3), QColor(255, 192, 192));
    EXPECT_EQ(f.vaSpread1->GetText(frmLogRecord::colStateText, 4), QStringLiteral("运行态"));
    EXPECT_EQ(running(), 1) << "the same user's logins of that minute go together";

    ui_.answer(ui::vbOK);
    f.cmdCHK_Click();
    EXPECT_EQ(lastText(), QStringLiteral("系统运行正常,无须恢复(异常处理) !")) << "only the user's own login runs";
  });
  // Checks the twin that was not selected: both type numbers are 1, and the logout is still NULL,
  // which COALESCE shows as "-". Restoring does not make up a logout time.
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT TypeNo1 || TypeNo2 || COALESCE(logoutDate, '-') FROM LogRecord "
                                              "WHERE LoginDate = '2024-03-03 10:00:40'")),
            QStringLiteral("11-"));
}

TEST_F(LogViewer, AQuoteInAFilterBoxIsRefusedWhenItLosesTheFocus) {
  open([this](frmLogRecord& f) {
    QWidget* boxes[] = {f.txtCompID, f.txtMemo, f.cboEmployee};
    for (QWidget* box : boxes) {
      // The cast gives null for the combo box, which takes its text through setEditText() instead.
      if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setText(QStringLiteral("O'Neil"));
      else
        f.cboEmployee->setEditText(QStringLiteral("O'Neil"));
      ui_.answer(ui::vbOK);
      EXPECT_FALSE(f.filterBox_LostFocus(box)) << box->metaObject()->className();
      EXPECT_EQ(ui_.shown().back().text, QStringLiteral("文本中不可含有引号或单引号!"));
      EXPECT_EQ(ui_.shown().back().style, ui::vbExclamation);
      EXPECT_EQ(ui_.shown().back().title, QStringLiteral("登录日志监察"));
    }
    // Double quotes are accepted in this box, so the handler returns true.
    f.txtMemo->setText(QStringLiteral("卡片\"甲\""));
    EXPECT_TRUE(f.filterBox_LostFocus(f.txtMemo));
  });
  // One message for each refused box and none for the accepted text.
  EXPECT_EQ(ui_.shown().size(), 3u);
}

TEST_F(LogViewer, PrintHandsTheGridAndTheFilterTextsToTheGridPrintControl) {
  open([this](frmLogRecord& f) {
    // Has to exist before the click, since it records what the window passes to the print control.
    ScopedPrinter printer(kGridPrintId);
    f.txtCompID->setText(QStringLiteral("PC-C"));
    f.cboEmployee->setEditText(QStringLiteral("张三"));
    f.cmdPrint_Click();
    // The list alternates names and values. The date value is empty because the date filter is not
    // ticked.
    EXPECT_EQ(printer.log().pageVariables, (QStringList{"起止日期", "", "网站", "PC-C", "用户", "张三"}))
        << "station and user are given even when not filtered by";
    EXPECT_EQ(printer.log().lentGrid, f.vaSpread1);
    EXPECT_EQ(printer.log().calls, QStringList{QStringLiteral("Refresh")});
    QStringList names;
    // Each put is recorded as "name=value", and section() keeps the part before the first "=". The
    // names are compared as a list, so their order counts too.
    for (const QString& put : printer.log().puts) names << put.section(u'=', 0, 0);
    EXPECT_EQ(names, (QStringList{"Language", "myType", "userpath", "Password", "SqlData", "UserID", "Default",
                                  "FullName", "AcctName", "myName", "UserName", "myPower1", "showmode",
                                  "intVar1", "intVar2", "cTitle", "cNumber", "eNumber"}));
    EXPECT_TRUE(printer.log().puts.contains(QStringLiteral("FullName=Zorvik Software")));
    EXPECT_TRUE(printer.log().puts.contains(QStringLiteral("myName=登录日志监察")));
    EXPECT_TRUE(printer.log().puts.contains(QStringLiteral("userpath=") + set_.path()));

    f.chkDate->setChecked(true);
    f.txtDate[1]->setDate(QDate(2024, 3, 3));
    f.txtDate[2]->setDate(QDate(2024, 3, 3));
    f.cmdPrint_Click();
    // Index 1 is the value of the first pair. The page variables hold the latest print only,
    // whereas the calls checked below add up over all three.
    EXPECT_EQ(printer.log().pageVariables.at(1), QStringLiteral("2024-03-03 至 2024-03-03"));

    f.chkType[0]->setChecked(false);
    f.chkType[1]->setChecked(false);
    f.cmdSeek_Click();  // abnormal rows of the 3rd: none
    f.cmdPrint_Click();
    EXPECT_EQ(printer.log().calls.size(), 3) << "an empty list goes to the control, which says there is nothing to print";
  });
}

}  // namespace
}  // namespace zk_User::test
