// The stations window: open logins and registered workstations, registering and
// deleting by level, and the workstation that is in use.
#include "UserTest.h"

#include "grid/Grid.h"
#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "zk_User/StatusPanels.h"
#include "zk_User/frmStation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zk_User::test {
namespace {

// Prepares an account set with one user, two workstations and three logins, and points user_ at it
// as the owner. A test may change user_ before calling open, which shows the window through
// Refresh.
class StationsWindow : public UserTest {
 protected:
  void SetUp() override {
    db::Connection& c = set_.conn();
    // manager 0 makes this person an ordinary user. The test on missing rights opens the window
    // under this name.
    c.execute(QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, manager) "
                             "VALUES ('01', 'ZS', '张三', 0)"));
    for (const char* m : {"PC-A", "PC-B"})
      c.execute(QStringLiteral("INSERT INTO stations (machine, CompMemo) VALUES (?, ?)"),
                {m, QStringLiteral("前台") + QString::fromUtf8(m)});
    // An open login on PC-B, a closed one on PC-A, and an open one of a workstation
    // that is not registered.
    const char* logins[][4] = {{"PC-B", "张三", "2024-03-05 08:30:00", "0"},
                               {"PC-A", "李四", "2024-03-05 08:00:00", "1"},
                               {"PC-X", "王五", "2024-03-05 09:00:00", "0"}};
    // TypeNo1 0 is an open login and 1 a closed one. Of the three, just PC-B is both open and
    // registered.
    for (const auto& l : logins)
      c.execute(QStringLiteral("INSERT INTO LogRecord (machine, Employee, LoginDate, TypeNo1, TypeNo2, InputMemo) "
                               "VALUES (?, ?, ?, ?, 0, '用户登录,')"),
                {l[0], l[1], l[2], QString::fromUtf8(l[3]).toInt()});
    user_->setUserPath(set_.path());
    user_->setPassword(db::accountSetPassword());
    user_->setUserName(kOwner);
    user_->setMyType(svcStations);
  }

  // The handler must be registered before Refresh, because the window is modal and act runs while
  // it is showing. Controls are reached inside act; the database can be checked after open
  // returns.
  void open(std::function<void(frmStation&)> act) {
    ui_.onModal<frmStation>(std::move(act));
    user_->Refresh();
  }

  // Joins the visible cells of each row, counting from 1. Hidden columns are left out, so the
  // login view gives five parts and the view of registered workstations two.
  static QStringList rows(const frmStation& f) {
    QStringList out;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) {
      QStringList cells;
      for (int c = 1; c <= 5; ++c)
        if (!f.Grid1->ColHidden(c)) cells << f.Grid1->GetText(c, r);
      out << cells.join(u'|');
    }
    return out;
  }

  // Gives empty text if no message has been shown yet, so a missing message fails a comparison
  // instead of reading from an empty list.
  QString lastText() const { return ui_.shown().empty() ? QString() : ui_.shown().back().text; }
};

// optNet[1] is the view of open logins, which the window starts in and where registering and
// deleting are disabled. optNet[0] lists the registered workstations and enables registering.
TEST_F(StationsWindow, OpensOnTheOpenLoginsOfRegisteredWorkstations) {
  open([this](frmStation& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("网站维护"));
    EXPECT_TRUE(f.optNet[1]->isChecked());
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_FALSE(f.cmdDel->isEnabled());
    EXPECT_EQ(rows(f), QStringList{QStringLiteral("PC-B|前台PC-B|张三|2024-03-05 08:30|用户登录,")});
    EXPECT_EQ(f.lblDataPath->text(), set_.path());
    EXPECT_EQ(f.StatusBar1->panelText(2), QStringLiteral("级别:[负责人]"));
    EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmStation.png")));

    f.optNet[0]->setChecked(true);
    // setChecked does not emit the clicked signal, so the handler is called directly to switch the
    // view.
    f.optNet_Click(0);
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    EXPECT_EQ(rows(f), (QStringList{"PC-A|前台PC-A", "PC-B|前台PC-B"}));
  });
}

// The handlers check the level themselves. Each click ends in a message, the entry panel stays
// hidden and both registrations remain.
TEST_F(StationsWindow, AUserLevelPersonMayNeitherRegisterNorDelete) {
  user_->setUserName(QStringLiteral("张三"));
  open([this](frmStation& f) {
    f.optNet_Click(0);
    ui_.answer(ui::vbOK);
    f.cmdAdd_Click();
    ui_.answer(ui::vbOK);
    f.cmdDel_Click();
    EXPECT_TRUE(f.picSave->isHidden());
  });
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"用户级:无权设置新建注册", "用户级:无权设置删除注册"}));
  EXPECT_EQ(ui_.shown().front().title, QStringLiteral("网站维护"));
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM stations")), QStringLiteral("2"));
}

// The entry panel stays open after a registration so that several can follow. cmdCancel_Click
// closes it.
TEST_F(StationsWindow, RegisteringAddsARowAlsoForOneRegisteredAlready) {
  open([this](frmStation& f) {
    f.optNet_Click(0);
    f.cmdAdd_Click();
    EXPECT_FALSE(f.picSave->isHidden());
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_EQ(lastText(), QStringLiteral("网站不能为空值 !")) << "an empty workstation is refused with a word";
    f.txtWs->setText(QStringLiteral("PC-NEW"));
    f.txtWsMemo->setText(QStringLiteral("财务室"));
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_EQ(lastText(), QStringLiteral("[PC-NEW]: 网站注册完毕"));
    EXPECT_EQ(f.txtWs->text(), QString()) << "ready for the next one";
    EXPECT_FALSE(f.picSave->isHidden());

    f.txtWs->setText(QStringLiteral("PC-A"));
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_EQ(lastText(), QStringLiteral("[PC-A]:该套帐本地网站已有注册!"));
    // The grid gains a fourth row for PC-A, with an empty memo because nothing was typed for it.
    // The table does not: the count after closing is 3, the two from SetUp and PC-NEW.
    EXPECT_EQ(rows(f), (QStringList{"PC-A|前台PC-A", "PC-B|前台PC-B", "PC-NEW|财务室", "PC-A|"}));
    f.cmdCancel_Click();
    EXPECT_TRUE(f.picSave->isHidden());
  });
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT CompMemo FROM stations WHERE machine = 'PC-NEW'")),
            QStringLiteral("财务室"));
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM stations")), QStringLiteral("3"));
}

TEST_F(StationsWindow, AWorkstationInUseKeepsItsRegistrationUntilItsUserLeaves) {
  open([this](frmStation& f) {
    f.optNet_Click(0);
    // The grid click copies the row's workstation into txtWs. Row 2 is PC-B, the one with an open
    // login.
    f.Grid1->SetActiveCell(1, 2);
    f.Grid1_Click(1, 2);
    EXPECT_EQ(f.txtWs->text(), QStringLiteral("PC-B"));
    ui_.answer(ui::vbOK);
    f.cmdDel_Click();
    EXPECT_EQ(lastText(), QStringLiteral("网站 [PC-B] 正在使用中, 用户:张三 ."));

    // Closing the login in the table is enough: the next click no longer reports the workstation
    // as in use and goes on to the question.
    set_.conn().execute(QStringLiteral("UPDATE LogRecord SET TypeNo1 = 1 WHERE machine = 'PC-B'"));
    ui_.answer(ui::vbCancel);
    f.cmdDel_Click();
    EXPECT_EQ(lastText(),
              QStringLiteral("删除网站 [PC-B] : 删除后的网站将不再允许进入本套帐系统，除非重新[网站注册]。"));
    EXPECT_EQ(f.Grid1->MaxRows(), 2);

    // Two answers are needed, one for the question whether to delete and one for the notice that
    // it is done. They must be queued before the click.
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdDel_Click();
    EXPECT_EQ(lastText(), QStringLiteral("[PC-B]: 网站注销完毕"));
    EXPECT_EQ(rows(f), QStringList{QStringLiteral("PC-A|前台PC-A")});
  });
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM stations WHERE machine = 'PC-B'")),
            QStringLiteral("0"));
}

// SQLData 1 marks a set on SQL Server, for which the path label shows a fixed text instead of a
// file path. The form is built here directly, after the state is set, and shown without going
// through Refresh.
TEST_F(StationsWindow, ASqlServerSetNamesNoPath) {
  useAccountSet();
  state().SQLData = 1;
  frmStation f;
  ui_.onModal<frmStation>([](frmStation& shown) {
    EXPECT_EQ(shown.lblDataPath->text(), QStringLiteral("Data : << SQL Server >>"));
  });
  ui::showModal(f);
  f.rethrowIfFailed();
}

}  // namespace
}  // namespace zk_User::test
