// Typed work in the users library's windows on the demo account set: every window a service
// opens either asks before Esc, the close box or its return drops what was typed, or is a
// login, a run or a list that holds nothing typed to keep.
#include "UserTest.h"

#include "testing/InputRule.h"
#include "testing/TextInput.h"
#include "db/Error.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_User/ServiceHooks.h"
#include "zk_User/frmConn.h"
#include "zk_User/frmFileSysSet.h"
#include "zk_User/frmStation.h"
#include "zk_User/frmUser.h"
#include "zk_User/frmmyComp.h"
#include "grid/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace zk_User::test {
namespace {

class UsersOnDemoSet : public UserTest {
 protected:
  void SetUp() override {
    demo_ = testing::AccountSetFixture::copyDemoSet(dir_);
    ASSERT_FALSE(demo_.isEmpty()) << "the demo set is not built";
    // A clerk whose rights the owner sets.
    openFile(demo_)->execute(QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, manager) "
                                            "VALUES ('0101', 'ZS', '张三', 0)"));
  }
  void refresh(int type, int type1 = 0) {
    user_->setUserPath(demo_);
    user_->setPowerPath(set_.systemPath());
    user_->setPassword(db::accountSetPassword());
    user_->setSQLData(0);
    user_->setUserName(kOwner);
    user_->setZgName(kOwner);
    user_->setMyPower(QString(600, u'1'));
    user_->setMyType1(int16_t(type1));
    user_->setMyType(int16_t(type));
    user_->Refresh();
  }
  QString scalar(const QString& sql) { return value(*openFile(demo_), sql); }

  QTemporaryDir dir_;
  QString demo_;
};

using testing::typeKeys;

// The person's code after 新增.
void typeNewPerson(ui::Form& form) {
  auto& f = dynamic_cast<frmUser&>(form);
  QTest::mouseClick(f.cmdAction[frmUser::actAdd], Qt::LeftButton);
  typeKeys(f.txtEmployCode, QStringLiteral("1"));
}

// A right of 张三 ticked by the space key.
void tickRight(ui::Form& form) {
  auto& f = dynamic_cast<frmUser&>(form);
  QTest::mouseClick(f.cmdAction[frmUser::actRights], Qt::LeftButton);
  f.tvwDept_NodeClick(QStringLiteral("C0101"));
  const QString node = f.tvwDB->childKeys(QStringLiteral("A0")).value(0);
  ASSERT_FALSE(node.isEmpty());
  f.tvwDB->select(node);
  f.tvwDB->setFocus();
  QTest::keyClick(f.tvwDB, Qt::Key_Space);
}

void typeStation(ui::Form& form) {
  auto& f = dynamic_cast<frmStation&>(form);
  f.optNet[0]->click();
  QTest::mouseClick(f.cmdAdd, Qt::LeftButton);
  typeKeys(f.txtWs, QStringLiteral("1"));
}

TEST_F(UsersOnDemoSet, EveryWindowOfTheControlAsksBeforeTypedWorkIsDroppedOrHoldsNone) {
  struct Editing {
    QString form;
    std::function<void(ui::Form&)> type;  // empty: "1" into the first editable box
  };
  // The services whose windows store what is typed, and how a clerk starts typing there.
  const QMap<int, Editing> editing = {
      {svcUsers, {QStringLiteral("zk_User::frmUser"), typeNewPerson}},
      {svcRights, {QStringLiteral("zk_User::frmUser"), tickRight}},
      {svcStations, {QStringLiteral("zk_User::frmStation"), typeStation}},
      {svcCompanyData, {QStringLiteral("zk_User::frmmyComp"), {}}},
      {svcParameters, {QStringLiteral("zk_User::frmFileSysSet"), {}}},
      {svcSqlSets, {QStringLiteral("zk_User::frmConn"), {}}},
  };
  // A typed password is no work to keep (the login, its change); the rest are runs and the
  // log, tips and about windows.
  const QStringList holdsNone = {
      QStringLiteral("zk_User::frmLogin"),  QStringLiteral("zk_User::frmPWD"),     QStringLiteral("zk_User::frmAcc1"),
      QStringLiteral("zk_User::frmAcc2"),   QStringLiteral("zk_User::frmBuild"),   QStringLiteral("zk_User::frmAccLoad"),
      QStringLiteral("zk_User::frmLogRecord"), QStringLiteral("zk_User::frmTip"), QStringLiteral("zk_User::frmAbout")};
  // Services that open no window; those above 20 but the new set start outside programs.
  const QList<int> noWindow = {svcWriteLog, svcLogout, svcLoadFuncPower};
  QList<int> services;
  for (int type = svcUsers; type <= svcSqlSets; ++type)
    if (!noWindow.contains(type)) services << type;
  services << svcNewAccountSet;
  int checked = 0;
  for (const int type : services) {
    SCOPED_TRACE(type);
    QString opened;
    ui_.onModal<ui::Form>([&](ui::Form& f) {
      opened = QString::fromLatin1(f.metaObject()->className());
      if (editing.contains(type)) {
        EXPECT_EQ(opened, editing[type].form);
        testing::expectClosesAtOnce(ui_, f);
      }
    });
    refresh(type);
    ASSERT_FALSE(opened.isEmpty()) << "the service opens its window";
    if (!editing.contains(type)) {
      EXPECT_TRUE(holdsNone.contains(opened))
          << opened.toStdString() << ": a window neither checked for typed work nor listed as holding none";
      continue;
    }
    ui_.onModal<ui::Form>([&](ui::Form& f) { testing::expectTypedIsAsked(ui_, f, editing[type].type); });
    refresh(type);
    ++checked;
  }
  EXPECT_EQ(checked, editing.size()) << "every editing window was checked";
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM employees")), QStringLiteral("2")) << "否 stored nothing";
}

// 是 stores what was typed as the window's own save does; a save that refuses keeps the
// window with the typing.
TEST_F(UsersOnDemoSet, YesStoresWhatWasTypedAndARefusedSaveKeepsTheWindow) {
  ui_.onModal<frmUser>([&](frmUser& f) {
    typeNewPerson(f);
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // 请输入部门与职员
    EXPECT_FALSE(f.unload(ui::vbFormControlMenu)) << "a code alone is refused";
    EXPECT_EQ(f.txtEmployCode->text(), QStringLiteral("1"));
    typeKeys(f.txtSimpleName, QStringLiteral("LS"));
    typeKeys(f.txtEmployee, QStringLiteral("李四"));
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // 职员[李四]: 新增确定 ?
    ui_.answer(ui::vbOK);   // 新增完毕
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  });
  refresh(svcUsers);
  EXPECT_EQ(scalar(QStringLiteral("SELECT employCode || simplename FROM employees WHERE Employee = '李四'")),
            QStringLiteral("1LS"));

  ui_.onModal<frmUser>([&](frmUser& f) {
    tickRight(f);
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // 职员[张三]: 权限变更 ?
    ui_.answer(ui::vbOK);   // 权限设置完毕
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "Esc ends the rights action first";
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  });
  refresh(svcRights);
  EXPECT_EQ(scalar(QStringLiteral("SELECT SUBSTR(userpower, 1, 1) FROM employees WHERE Employee = '张三'")),
            QStringLiteral("1"));

  ui_.onModal<frmmyComp>([&](frmmyComp& f) {
    typeKeys(f.txtName2, QStringLiteral("王经理"));
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // 存盘完毕!
    QTest::keyClick(f.txtName2, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
  });
  refresh(svcCompanyData);
  EXPECT_EQ(scalar(QStringLiteral("SELECT name FROM myCompany")), QStringLiteral("王经理"));

  // Two tabs typed into: 是 saves both, each as its own 存盘 would.
  ui_.onModal<frmFileSysSet>([&](frmFileSysSet& f) {
    f.SSTab1->setCurrentIndex(frmFileSysSet::tabPersonnel);
    f.TxtBm->selectAll();
    typeKeys(f.TxtBm, QStringLiteral("24"));
    f.SSTab1->setCurrentIndex(frmFileSysSet::tabPayroll);
    f.txtbwbmc->selectAll();
    typeKeys(f.txtbwbmc, QStringLiteral("人民币元"));
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // 是否改变本位币？
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  });
  refresh(svcParameters, 4);
  EXPECT_EQ(scalar(QStringLiteral("SELECT fbm || '|' || moneyName FROM SystemSets")), QStringLiteral("24|人民币元"));

  ui_.onModal<frmStation>([&](frmStation& f) {
    typeStation(f);
    testing::putText(f.txtWs, testing::TextWay::Keys, QStringLiteral("PC-9"));
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // [1PC-9]: 网站注册完毕
    EXPECT_TRUE(f.unloadAsked());
  });
  refresh(svcStations);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stations WHERE machine = '1PC-9'")), QStringLiteral("1"));
}

// 是 with a workstation's description only says its name is missing and leaves the window on
// the name box; with both boxes emptied again there is nothing to register.
TEST_F(UsersOnDemoSet, YesWithoutTheWorkstationsNameSaysSo) {
  ui_.onModal<frmStation>([&](frmStation& f) {
    f.optNet[0]->click();
    QTest::mouseClick(f.cmdAdd, Qt::LeftButton);
    typeKeys(f.txtWsMemo, QStringLiteral("前台"));
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);
    EXPECT_FALSE(f.unload(ui::vbFormControlMenu));
    EXPECT_TRUE(f.txtWs->hasFocus());
    EXPECT_EQ(f.txtWsMemo->text(), QStringLiteral("前台"));
    f.txtWsMemo->selectAll();
    f.txtWsMemo->setFocus();
    QTest::keyClick(f.txtWsMemo, Qt::Key_Backspace);
    ASSERT_TRUE(f.hasUnsavedInput());
    ui_.answer(ui::vbYes);  // 是否保存?
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  });
  refresh(svcStations);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("是否保存?"), QStringLiteral("网站不能为空值 !"),
                                           QStringLiteral("是否保存?")}));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stations WHERE CompMemo = '前台'")), QStringLiteral("0"));
}

// A save by 是 that fails in the database closes the window, the close box's or Esc's alike,
// and the failure reaches the caller of the service.
TEST_F(UsersOnDemoSet, AFailedSaveByYesClosesTheWindowAndReachesTheCaller) {
  struct Case {
    int service;
    int type1;
    const char* table;  // gone before the save
    std::function<void(ui::Form&)> type;
    bool byEsc;
  };
  const auto typeLevels = [](ui::Form& form) {
    auto& f = dynamic_cast<frmFileSysSet&>(form);
    f.SSTab1->setCurrentIndex(frmFileSysSet::tabPersonnel);
    typeKeys(f.TxtBm, QStringLiteral("24"));
  };
  const Case cases[] = {
      {svcCompanyData, 0, "myCompany", testing::typeIntoFirstBox, false},
      {svcCompanyData, 0, "myCompany", testing::typeIntoFirstBox, true},
      {svcParameters, 4, "SystemSets", typeLevels, false},
      {svcParameters, 4, "SystemSets", typeLevels, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.service).arg(c.byEsc ? "Esc" : "close box").toStdString());
    bool shown = false;
    ui_.onModal<ui::Form>([&](ui::Form& f) {
      c.type(f);
      openFile(demo_)->execute(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(QLatin1String(c.table)));
      ui_.answer(ui::vbYes);  // 是否保存?
      if (c.byEsc)
        QTest::keyClick(&f, Qt::Key_Escape);
      else
        f.unload(ui::vbFormControlMenu);
      shown = f.isVisible();
    });
    EXPECT_THROW(refresh(c.service, c.type1), db::Error);
    EXPECT_FALSE(shown) << "the window closed";
    openFile(demo_)->execute(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(QLatin1String(c.table)));
  }
  EXPECT_EQ(ui_.shownTexts(), QStringList(4, QStringLiteral("是否保存?")));
}

// 存盘 is offered while the tab in front holds what was typed there: a year typed counts, and
// a tab saved leaves 存盘 to another tab still typed.
TEST_F(UsersOnDemoSet, SaveButtonFollowsTheTabInFront) {
  ui_.onModal<frmFileSysSet>([&](frmFileSysSet& f) {
    f.SSTab1->setCurrentIndex(frmFileSysSet::tabPeriod);
    EXPECT_FALSE(f.cmdApply->isEnabled());
    const QString year = f.comYear->currentText();
    typeKeys(f.comYear->lineEdit(), year);
    EXPECT_TRUE(f.cmdApply->isEnabled()) << "a year typed";
    f.SSTab1->setCurrentIndex(frmFileSysSet::tabPersonnel);
    EXPECT_FALSE(f.cmdApply->isEnabled()) << "nothing typed on this tab";
    typeKeys(f.TxtBm, QStringLiteral("24"));
    EXPECT_TRUE(f.cmdApply->isEnabled());
    QTest::mouseClick(f.cmdApply, Qt::LeftButton);
    EXPECT_FALSE(f.cmdApply->isEnabled());
    f.SSTab1->setCurrentIndex(frmFileSysSet::tabPeriod);
    EXPECT_TRUE(f.cmdApply->isEnabled()) << "the year is still to be saved";
    ui_.answer(ui::vbYes);  // 是否确认：本期年月为 …
    QTest::mouseClick(f.cmdApply, Qt::LeftButton);
    EXPECT_FALSE(f.cmdApply->isEnabled());
    EXPECT_FALSE(f.hasUnsavedInput());
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  });
  refresh(svcParameters, 4);
  EXPECT_EQ(scalar(QStringLiteral("SELECT fbm FROM SystemSets")), QStringLiteral("24"));
  EXPECT_EQ(ui_.shownTexts().size(), 1);
}

// A pick of another record while one is being typed asks; 取消 keeps the record and the
// typing, 否 loads the one picked.
TEST_F(UsersOnDemoSet, AnotherRecordPickedWhileTypingAsksFirst) {
  ui_.onModal<frmUser>([&](frmUser& f) {
    ASSERT_TRUE(f.tvwDept->select(QStringLiteral("C0101")));
    f.tvwDept_NodeClick(QStringLiteral("C0101"));
    QTest::mouseClick(f.cmdAction[frmUser::actModify], Qt::LeftButton);
    typeKeys(f.txtSimpleName, QStringLiteral("ZSZ"));
    ui_.answer(ui::vbCancel);
    f.tvwDept->select(QStringLiteral("C000"));
    f.tvwDept_NodeClick(QStringLiteral("C000"));
    EXPECT_EQ(f.txtEmployee->text(), QStringLiteral("张三"));
    EXPECT_EQ(f.txtSimpleName->text(), QStringLiteral("ZSZ"));
    EXPECT_EQ(f.tvwDept->selectedKey(), QStringLiteral("C0101"));
    ui_.answer(ui::vbNo);
    f.tvwDept_NodeClick(QStringLiteral("C000"));
    EXPECT_EQ(f.txtEmployee->text(), kOwner);
    EXPECT_FALSE(f.hasUnsavedInput());
  });
  refresh(svcUsers);

  auto system = openFile(set_.systemPath());
  for (const char* name : {"甲套帐", "乙套帐"})
    system->execute(QStringLiteral("INSERT INTO company (CompID, CompName, CompPath, CompVersion, CompUID) "
                                   "VALUES (0, ?, 'host', 'db', 'sa')"),
                    {QString::fromUtf8(name)});
  ui_.onModal<frmConn>([&](frmConn& f) {
    ASSERT_EQ(f.currentName(), QStringLiteral("甲套帐"));
    typeKeys(f.txtConn[1], QStringLiteral("db2"));
    ui_.answer(ui::vbCancel);
    f.cboCompany->setCurrentIndex(1);
    emit f.cboCompany->activated(1);
    EXPECT_EQ(f.cboCompany->currentText(), QStringLiteral("甲套帐"));
    EXPECT_EQ(f.txtConn[1]->text(), QStringLiteral("db2"));
    ui_.answer(ui::vbNo);
    f.cboCompany->setCurrentIndex(1);
    emit f.cboCompany->activated(1);
    EXPECT_EQ(f.currentName(), QStringLiteral("乙套帐"));
    EXPECT_EQ(f.txtConn[1]->text(), QStringLiteral("db"));
  });
  refresh(svcSqlSets);

  openFile(demo_)->execute(QStringLiteral("INSERT INTO stations (machine, CompMemo) VALUES ('PC-A', '前台')"));
  ui_.onModal<frmStation>([&](frmStation& f) {
    typeStation(f);
    ASSERT_EQ(f.Grid1->GetText(1, 1), QStringLiteral("PC-A"));
    ui_.answer(ui::vbCancel);
    emit f.Grid1->Click(1, 1);
    EXPECT_EQ(f.txtWs->text(), QStringLiteral("1"));
    ui_.answer(ui::vbNo);
    emit f.Grid1->Click(1, 1);
    EXPECT_EQ(f.txtWs->text(), QStringLiteral("PC-A"));
    QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(f.picSave->isVisible()) << "a row taken over is no typing";
  });
  refresh(svcStations);
  EXPECT_EQ(ui_.shownTexts().count(QStringLiteral("是否保存?")), 6);
}

}  // namespace
}  // namespace zk_User::test
