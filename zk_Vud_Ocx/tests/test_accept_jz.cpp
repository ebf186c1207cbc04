// The month-end closing and its undo reached as a user reaches them (the stand-in host on
// the demo account set, a real login, the inventory menu, real clicks and key presses),
// and the cases a user meets on either engine.
#include "VudHostTest.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zkKh/frmHost.h"
#include "zkKh/mdlMain.h"
#include "zk_Vud_Ocx/frmJz_Step.h"
#include "zk_Vud_Ocx/frmJz_unStep.h"
#include "zk_Vud_Ocx/mdlVudJz.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zk_Vud_Ocx::test {
namespace {

// A left click as the mouse gives it: press and release in the middle of the button.
void click(QPushButton* b) {
  const QPointF at = QRectF(b->rect()).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(b, &press);
  QApplication::sendEvent(b, &release);
}

class HostClosing : public VudHostTest {
 protected:
  db::Connection& c() { return *zkKh::host().conn; }
  void logIn(zkKh::frmHost& host) {
    testing::answerLogin(ui_);
    host.ensureLoaded();
    ASSERT_TRUE(host.isVisible());
  }
  // January 2004: A ends with 27 at 8.25, B with 5 at 2.50.
  void january() {
    // The test's own settings in place of the shipped ones.
    c().execute("DELETE FROM tVUD_InvSys");
    c().execute("DELETE FROM tVUD_InvSet");
    c().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay) VALUES ('2004-01-01', 1)");
    c().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetTjType, fSetAutoNo) VALUES "
                "(1, 0, 0, 'YYYYMMDDQCXXX'), (2, 1, 1, ''), (3, 2, 2, '')");
    c().execute("DELETE FROM Moneys");
    c().execute("INSERT INTO Moneys (MoneyCode, MoneyType) VALUES ('RMB', 1)");
    c().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES "
                "(5, 1, 'R1', '2004-01-10', '系统负责人')");
    c().execute("INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fInvNo, fInvDate, fCpID, fCkName, fInvSL, fInvDJ, "
                "fInvHbDl, fInvJE, fInvInOut) VALUES (5, 1, 'R1', '2004-01-10', 1, 'A', 27, 8.25, 1, 222.75, 1), "
                "(5, 2, 'R1', '2004-01-10', 2, 'B', 5, 2.5, 1, 12.5, 1)");
  }
  QStringList rows(const QString& sql) {
    QStringList out;
    for (db::Recordset rs = c().open(sql); !rs.EOF_(); rs.MoveNext()) {
      QStringList cols;
      for (int i = 0; i < rs.fieldCount(); ++i) cols << rs[i].toString();
      out << cols.join('|');
    }
    return out;
  }
  QString shots() { return QCoreApplication::applicationDirPath() + "/screenshots/"; }
};

// Watches the boxes greyed as the steps start.
class StepWatch : public QObject {
 public:
  std::function<void(int)> onStep;
  std::array<QCheckBox*, 6> boxes{};
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::EnabledChange)
      for (int i = 0; i < 6; ++i)
        if (o == boxes[size_t(i)] && !boxes[size_t(i)]->isEnabled()) onStep(i);
    return false;
  }
};

// From the inventory menu as a user: the closing greys its boxes one by one under the
// hourglass with the month hidden, ends with the new month in red, Esc closes it; the
// undo then takes the month back.
TEST_F(HostClosing, ClosingAndUndoRunFromTheMenuStepByStep) {
  zkKh::frmHost host;
  logIn(host);
  january();
  const QString title = host.windowTitle();
  auto run = [&](frmJz_Step& f, const QString& name, int boxes, const QString& before, const QString& after) {
    EXPECT_EQ(f.lblNewMonth->text(), before);
    EXPECT_TRUE(testing::grabPng(f, shots() + name + "_before.png"));
    QStringList seen;
    StepWatch watch;
    watch.boxes = f.chkAddTime;
    watch.onStep = [&](int i) {
      QString st;
      for (int k = 0; k < boxes; ++k) st += f.chkAddTime[size_t(k)]->isEnabled() ? u'E' : u'g';
      seen << QString("%1:%2:%3:%4").arg(i).arg(st).arg(f.lblNewMonth->isVisible()).arg(
                  QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
      if (i == 3) {
        EXPECT_TRUE(testing::grabPng(f, shots() + name + "_during.png"));
      }
    };
    for (QCheckBox* b : f.chkAddTime) b->installEventFilter(&watch);
    for (int i = 0; i < 3; ++i) ui_.answer(ui::vbOK);
    click(f.cmdStep);
    for (QCheckBox* b : f.chkAddTime) b->removeEventFilter(&watch);
    QStringList expected;
    for (int i = 0; i < boxes; ++i)
      expected << QString("%1:%2%3:0:1").arg(i).arg(QString(i + 1, u'g')).arg(QString(boxes - i - 1, u'E'));
    EXPECT_EQ(seen.mid(0, boxes), expected);
    EXPECT_EQ(ui_.shown().back().text, f.windowTitle() + "处理完毕!");
    EXPECT_EQ(f.lblNewMonth->text(), after);
    EXPECT_TRUE(f.lblNewMonth->isVisible());
    EXPECT_FALSE(f.cmdStep->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(testing::grabPng(f, shots() + name + "_after.png"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&f, &esc);
    EXPECT_FALSE(f.isVisible());
  };
  ui_.onModal<frmJz_Step>([&](frmJz_Step& f) { run(f, "accept_jz", 6, "本期年月为：2004年01月", "本期年月为：2004年02月"); });
  host.menuItem("mnuVud7_1")->trigger();
  EXPECT_EQ(rows("SELECT fInvNo, fInvDate, fInvSHR, fInvJE FROM tVUD_CkDj01 ORDER BY fInvID"),
            QStringList({"20040201QC001|2004-02-01|系统负责人|222.75", "20040201QC002|2004-02-01|系统负责人|12.5"}));
  ui_.onModal<frmJz_unStep>([&](frmJz_unStep& f) { run(f, "accept_unjz", 5, "本期年月为：2004年02月", "本期年月为：2004年01月"); });
  host.menuItem("mnuVud7_0")->trigger();
  EXPECT_EQ(rows("SELECT fInvID, fInvNo FROM tVUD_CkDj01"), QStringList({"5|R1"}));
  EXPECT_EQ(host.windowTitle(), title);
}

// The closing on a bare set of either engine.
class JzAccept : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
    conn().execute("CREATE TABLE Moneys (MoneyCode VARCHAR(10), MoneyType INTEGER)");
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetTjType, fSetAutoNo) VALUES (1, 0, 0, 'QCXXX')");
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay) VALUES ('2004-01-01', 1)");
    setVudConnection(conn_);
    vud().UserName = "张三";
  }
  QStringList rows(const QString& sql) {
    QStringList out;
    for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext()) {
      QStringList cols;
      for (int i = 0; i < rs.fieldCount(); ++i) cols << rs[i].toString();
      out << cols.join('|');
    }
    return out;
  }
  ScopedRecord record_;
  testing::UiDriver ui_;
};

// Warehouses take their opening bills' keys and numbers in pinyin order, the same on both
// engines, as every list of warehouses shows them.
TEST_P(JzAccept, OpeningBillsFollowTheWarehousesInPinyinOrder) {
  int key = 0;
  for (const char* ck : {"上海仓", "北京仓", "成都仓", "Beta", "alpha"}) {
    ++key;
    conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES (?, 0, ?, '2004-01-02', '张三')",
                   {key, QString("N%1").arg(key)});
    conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fInvNo, fInvDate, fCpID, fCkName, fInvSL, fInvDJ, fInvHbDl, "
                   "fInvInOut) VALUES (?, 1, ?, '2004-01-02', 1, ?, 1, 1, 1, 1)",
                   {key, QString("N%1").arg(key), QString::fromUtf8(ck)});
  }
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  EXPECT_EQ(rows("SELECT fInvID, fInvNo, fCkName FROM tVUD_CkDj01 ORDER BY fInvID").join(", ").toStdString(),
            "6|QC001|北京仓, 7|QC002|成都仓, 8|QC003|上海仓, 9|QC004|alpha, 10|QC005|Beta");
}

// A set without a current month closes nothing and goes back nowhere, also after another
// set's period was loaded in this process (a new login).
TEST_P(JzAccept, ASetWithoutACurrentMonthIsNeitherClosedNorUndone) {
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES (1, 1, 'N1', '2004-01-02', '张三')");
  conn().execute("INSERT INTO tVUD_CkDj_Bak01 (fInvID, fInvType, fInvNo, fInvDate, fMonth) VALUES (9, 0, 'Q9', '2003-12-01', '2003-12-01')");
  getInvSys();
  conn().execute("DELETE FROM tVUD_InvSys");
  const JzResult closing = runClosing();
  EXPECT_EQ(closing.end, JzEnd::Failed);
  EXPECT_EQ(closing.error, "系统参数中尚未设置本期年月！");
  const UnJzResult undo = runUndoClosing();
  EXPECT_EQ(undo.end, UnJzEnd::Failed);
  EXPECT_EQ(rows("SELECT fInvID FROM tVUD_CkDj01 UNION ALL SELECT fInvID FROM tVUD_CkDj_Bak01 ORDER BY 1"),
            QStringList({"1", "9"}));
}

ZK_ON_BOTH_ENGINES(JzAccept);

}  // namespace
}  // namespace zk_Vud_Ocx::test
