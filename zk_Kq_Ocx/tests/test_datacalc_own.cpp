// The run window opened from the menu works on its own record copy and connection.
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqDataCalc.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zkProbar/zkProBar.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

TEST(KqScope, AnswersItsOwnUntilLiftedOrGone) {
  ScopedRecord record;
  kq().ThisDay = 1;
  const auto library = db::Connection::closed(), own = db::Connection::closed(), later = db::Connection::closed();
  setKqConnection(library);
  KqRecord mine = kq();
  mine.ThisDay = 2;
  {
    KqScope scope(mine, own);
    EXPECT_EQ(kq().ThisDay, 2);
    EXPECT_EQ(kqConnection(), own);
    EXPECT_EQ(&kqConn(), own.get());
    setKqConnection(later);  // the library moves on; the scope does not
    kq().ThisDay = 3;
    EXPECT_EQ(kqConnection(), own);
    {
      KqScope::Lift lifted;
      EXPECT_EQ(kq().ThisDay, 1);
      EXPECT_EQ(kqConnection(), later);
    }
    EXPECT_EQ(kqConnection(), own);
  }
  EXPECT_EQ(mine.ThisDay, 3);
  EXPECT_EQ(kq().ThisDay, 1);
  EXPECT_EQ(kqConnection(), later);
}

class DataCalcOwnSet : public testing::AccountSetTest {
 protected:
  DataCalcOwnSet() {
    testing::ensureApplication();
    KqRecord& r = kq();
    r.ThisDate = QDate(2001, 1, 10);
    bindAccountSet(accountSet_);
    for (db::Connection* c : {&conn(), &other_.conn()}) {
      for (const char* t : {"tKq_Rule", "tRsBasic", "tKq_Data", "tKq_Data_Day", "tKq_Variable", "tKq_WorkTimes"})
        c->execute(QStringLiteral("DELETE FROM ") + t);
      c->execute("INSERT INTO tRsBasic (fCode, fName, fzt, fGzCode) VALUES ('E1', '张三', 1, '1')");
      c->execute("INSERT INTO tKq_WorkTimes (fCode, fName, fDayTimes, fWorktime, fTime1, fTime2) VALUES"
                 " ('1', 'day', 2, '08:00', '08:00', '17:00')");
      c->execute("INSERT INTO tKq_Variable (fCode, fName, fContent, fSumType) VALUES ('t01', 'absent', 5, 0)");
    }
  }
  static frmKqDataCalc* openWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmKqDataCalc*>(w); f && f->isVisible()) return f;
    return nullptr;
  }
  static long count(db::Connection& c, const char* sql) { return c.open(QString::fromUtf8(sql))[0].toLong(); }
  ScopedRecord record_;
  testing::AccountSetFixture other_;
  testing::UiDriver ui;
};

// The library is switched to another set and month while the window is open: the run
// still works on the set and month it was opened with, and the library keeps its switch.
TEST_F(DataCalcOwnSet, ModelessRunKeepsItsSetWhileTheLibrarySwitches) {
  const std::shared_ptr<db::Connection> host = kqConnection();
  std::optional<WindowRequest> request = windowRequest(QStringLiteral("mnuKqDayGet"), 0);
  ASSERT_TRUE(request && request->modeless);
  request->props = {{QStringLiteral("getDate1"), QDate(2001, 1, 1)}, {QStringLiteral("getDate2"), QDate(2001, 1, 3)}};
  openDataCalcWindow(*request);
  QPointer<frmKqDataCalc> f = openWindow();
  ASSERT_TRUE(f);

  kq().UserPath = other_.path();
  kq().ThisDate = QDate(2005, 6, 1);
  setKqConnection(other_.connection());
  ui.answer(ui::vbOK);
  f->cmdStep_Click();
  EXPECT_EQ(ui.shownTexts(), QStringList{"本期考勤数据处理完毕!"});
  EXPECT_EQ(count(conn(), "SELECT COUNT(*) FROM tKq_Data_Day WHERE fYear = 2001 AND fMonth = 1"), 3);
  EXPECT_EQ(count(other_.conn(), "SELECT COUNT(*) FROM tKq_Data_Day"), 0);
  EXPECT_EQ(kqConnection(), other_.connection());
  EXPECT_EQ(kq().ThisDate, QDate(2005, 6, 1));

  f->cmdQuit_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f);
  EXPECT_TRUE(host->isOpen());
  EXPECT_EQ(host->transactionLevel(), 0);
  EXPECT_EQ(kqConnection(), other_.connection());
  EXPECT_TRUE(other_.connection()->isOpen());
}

// The progress window lets events through during the run: what they reach sees the
// library's own record, and a close of the run window waits for the run's end.
TEST_F(DataCalcOwnSet, EventsDuringTheRunSeeTheLibraryAndDoNotCloseTheWindow) {
  zkProbar::registerControls();
  std::optional<WindowRequest> request = windowRequest(QStringLiteral("mnuKqDayGet"), 0);
  ASSERT_TRUE(request);
  request->props = {{QStringLiteral("getDate1"), QDate(2001, 1, 1)}, {QStringLiteral("getDate2"), QDate(2001, 1, 3)}};
  openDataCalcWindow(*request);
  QPointer<frmKqDataCalc> f = openWindow();
  ASSERT_TRUE(f);
  kq().ThisDate = QDate(2005, 6, 1);
  bool fired = false, closed = true;
  QDate seen;
  QTimer::singleShot(0, f, [&] {
    fired = true;
    seen = kq().ThisDate;
    closed = f->close();
  });
  ui.answer(ui::vbOK);
  f->cmdStep_Click();
  EXPECT_TRUE(fired);
  EXPECT_EQ(seen, QDate(2005, 6, 1));
  EXPECT_FALSE(closed);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(ui.shownTexts(), QStringList{"本期考勤数据处理完毕!"});
  EXPECT_EQ(count(conn(), "SELECT COUNT(*) FROM tKq_Data_Day WHERE fYear = 2001"), 3);
  EXPECT_TRUE(f->close());
}

// Without an open connection to copy the window does not open: it could not run.
TEST_F(DataCalcOwnSet, ModelessWithoutAConnectionIsRefused) {
  setKqConnection(nullptr);
  std::optional<WindowRequest> request = windowRequest(QStringLiteral("mnuKqDayGet"), 0);
  ASSERT_TRUE(request);
  ui.answer(ui::vbOK);
  openDataCalcWindow(*request);
  EXPECT_EQ(ui.shownTexts(), QStringList{"套帐数据库连接失败，请检查套帐文件或数据库服务器后重试。"});
  EXPECT_EQ(openWindow(), nullptr);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
