// The stand-in host with the attendance menu: a real login, the host's rights check and
// the attendance control opening the code-table control's column chooser.
#include "KqTest.h"

#include "com/Registry.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "testing/Screenshot.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "zkKh/frmHost.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tests/DemoHost.h"
#include "zk_Brief/frmColSet.h"
#include "zk_Kq_Ocx/zkKq.h"
#include "zk_User/zkUser.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zk_Brief {
// Drives the host window through a login and its attendance menu, as a user would. Each test
// queues the login answer, loads frmHost, reaches menu items by object name and reads the outcome
// from the globals behind kq() and zkKh::host(). Those globals outlive a test, so both tests end
// by clearing the host's UserName. The declaration here gives the fixture the column chooser's
// registration function, which it calls before a window is loaded.
void registerControls();
}

namespace zk_Kq_Ocx::test {
namespace {

class Host : public ::testing::Test {
 protected:
  Host() {
    // The members declared below are already built when this body runs, so the demo host and the
    // login factory exist before the controls are registered. The unqualified call after this one
    // is looked up from zk_Kq_Ocx::test outwards and so never means the zk_Brief function.
    zk_Brief::registerControls();
    registerControls();
  }

  testing::TempSettings settings_;
  ScopedRecord record_;
  com::ScopedFactory users_{"zkUser_ADO.zkUser", [] { return std::make_unique<zk_User::zkUser>(); }};
  testing::UiDriver ui_;
  testing::DemoHost host_;  // last: torn down first
};

TEST_F(Host, OwnerOpensTheAttendanceItemColumnChooser) {
  const QString owner = QStringLiteral("系统负责人");
  // The answer has to be queued before ensureLoaded, because the login is answered while the
  // window loads.
  testing::answerLogin(ui_, owner);
  zkKh::frmHost f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  ASSERT_NE(f.menuItem("mnuKq"), nullptr);
  EXPECT_EQ(f.menuItem("mnuKqContent")->text(), "考勤项目选择");
  EXPECT_EQ(f.menuItem("mnuKqGzData_1")->text(), "考勤变量数据统计");

  // The table's rows are cleared first, so the one row inserted next is its whole content. Its
  // made-up caption then proves that the chooser read this table.
  zkKh::host().conn->execute(QStringLiteral("DELETE FROM RptListDetail WHERE fTable = 'tkq_data_day'"));
  zkKh::host().conn->execute(
      QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldName_1, FieldID, FieldSelected)"
                     " VALUES ('tkq_data_day', 't01', '试验项', '試驗項', 1, 1)"));
  QStringList offered;
  // The handler must be in place before the trigger below. It reads every list in the dialog,
  // since the item may stand in any of them, and cancels so that the chooser closes without an
  // answer from a user.
  ui_.onModal<zk_Brief::frmColSet>([&](zk_Brief::frmColSet& w) {
    for (QListWidget* l : w.findChildren<QListWidget*>())
      for (int i = 0; i < l->count(); ++i) offered << l->item(i)->text();
    w.cmdCancel_Click();
  });
  // trigger() runs the connected slot before it returns, so the lists have been read by the time
  // the checks below look at them.
  f.menuItem("mnuKqContent")->trigger();
  // The control got the host's context: the owner has no department limit.
  EXPECT_EQ(kq().UserName, owner);
  EXPECT_TRUE(kq().deptLimit.isEmpty());
  EXPECT_TRUE(kq().ThisDate.isValid());
  EXPECT_TRUE(kqConnOpen());
  // filter() matches part of a text, so the caption is found even if the list adds something
  // around it.
  EXPECT_FALSE(offered.filter(QStringLiteral("试验项")).isEmpty()) << offered.join('|').toStdString();
  zkKh::host().UserName.clear();
}

// The attendance menu in submenus that fit a 1024 x 768 screen, every model of the function
// table offered, captions as the table gives them: the two sources of the State models are
// told apart by their submenu, not by a mark.
TEST_F(Host, AttendanceMenuIsGroupedAndFitsTheScreen) {
  testing::answerLogin(ui_, QStringLiteral("系统负责人"));
  zkKh::frmHost f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  QMenu* menu = f.menuItem("mnuKq")->menu();
  ASSERT_NE(menu, nullptr);
  // actions() counts separators too, so they use up part of the twelve.
  EXPECT_LE(menu->actions().size(), 12);
  QStringList names;
  std::vector<QMenu*> subs;
  for (QAction* a : menu->actions()) {
    if (a->menu()) subs.push_back(a->menu());
    else if (!a->isSeparator()) names << a->objectName();
  }
  EXPECT_GE(subs.size(), 5u);
  // Matches one digit in brackets at the end of a caption: "X(1)" is caught, "X(12)" and "X(1) Y"
  // are not.
  const QRegularExpression mark(QStringLiteral("\\(\\d\\)$"));
  QMap<QString, QMenu*> home;
  for (QMenu* sub : subs) {
    EXPECT_LE(sub->sizeHint().height(), 700) << sub->title().toStdString();
    for (QAction* a : sub->actions()) {
      if (a->isSeparator()) continue;
      names << a->objectName();
      // Holds submenu entries only; an item directly in the top menu is in names but not here.
      home.insert(a->objectName(), sub);
      EXPECT_FALSE(a->text().contains(mark)) << a->text().toStdString();
      EXPECT_FALSE(a->text().startsWith(QLatin1String("mnu"))) << a->text().toStdString();
    }
  }
  EXPECT_LE(menu->sizeHint().height(), 700);
  // Each of these models must be offered twice, for example as mnuKqStep_0 and mnuKqStep_1.
  for (const char* model : {"mnuKqStep", "mnuKqGzSet", "mnuKqGzData"}) {
    EXPECT_TRUE(names.contains(QStringLiteral("%1_0").arg(QLatin1String(model)))) << model;
    EXPECT_TRUE(names.contains(QStringLiteral("%1_1").arg(QLatin1String(model)))) << model;
  }
  EXPECT_NE(home.value("mnuKqGzData_0"), home.value("mnuKqGzData_1"));
  EXPECT_EQ(home.value("mnuKqGzData_0"), home.value("mnuKqLogin_1"));
  EXPECT_EQ(home.value("mnuKqGzData_1"), home.value("mnuKqDayGet"));
  db::Recordset r = zkKh::host().conn->open(QStringLiteral("SELECT model_name FROM tSysFunc WHERE Local_ID LIKE '25%'"));
  int models = 0;
  for (; !r.EOF_(); r.MoveNext(), ++models) {
    const QString model = r[0].toString();
    // A model counts as offered under its own name or with one digit added: mnuKqStep is met by
    // mnuKqStep_0, while the anchors keep a longer name such as mnuKqStepX_0 from passing for it.
    EXPECT_TRUE(names.contains(model) || !names.filter(QRegularExpression(QStringLiteral("^") + model + "_\\d$")).isEmpty())
        << model.toStdString();
  }
  // Pins the number of rows, so an empty result cannot pass the loop unnoticed; it has to change
  // along with the function table.
  EXPECT_EQ(models, 39);

  // The picture: the menu opened with the half-day register's submenu beside it.
  menu->popup(QPoint(0, 0));
  QMenu* register_ = home.value("mnuKqLogin_1");
  register_->popup(QPoint(menu->sizeHint().width(), 0));
  const QImage top = testing::grabImage(*menu), side = testing::grabImage(*register_);
  QImage both(top.width() + side.width(), std::max(top.height(), side.height()), QImage::Format_ARGB32);
  // A new QImage has undefined pixels, and the shorter menu leaves a strip that neither drawing
  // covers.
  both.fill(Qt::white);
  QPainter p(&both);
  p.drawImage(0, 0, top);
  p.drawImage(top.width(), 0, side);
  p.end();
  EXPECT_TRUE(both.save(QDir::temp().filePath(QStringLiteral("zk_zkhost_mnuKq.png"))));
  register_->hide();
  menu->hide();
  zkKh::host().UserName.clear();
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
