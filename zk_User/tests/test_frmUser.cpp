// The departments and users window in both modes, driven as a person would through the
// users control: the tree by code, the checks of a save in their order, the levels, and
// the rights string that a save stores and the next login hands out.
#include "PrintRecorder.h"
#include "UserTest.h"

#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_User/StatusPanels.h"
#include "zk_User/frmLogin.h"
#include "zk_User/frmUser.h"
#include "zk_User/mdlPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zk_User::test {
namespace {

QString grant(std::initializer_list<int> positions) {
  QString s(kPowerLen, u'0');
  for (int p : positions) s[p - 1] = u'1';
  return s;
}

class UsersWindow : public UserTest {
 protected:
  void SetUp() override {
    struct Person {
      const char *code, *shortName, *name;
      int kind, manager;
      QString power;
    };
    const Person people[] = {
        {"01", "BGS", "办公室", 1, 0, {}},
        {"0101", "ZS", "张三", 2, 0, {}},
        {"0102", "LL", "李丽", 3, 2, grant({1, 111, 116, 117, 127})},
        {"02", "CWB", "财务部", 1, 0, {}},
        {"0201", "WW", "王五", 2, 0, {}},
    };
    for (const Person& p : people)
      set_.conn().execute(
          QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, DeptYesNo, LoginList, "
                         "manager, userpower, Password) VALUES (?, ?, ?, ?, 1, ?, ?, 'pw')"),
          {p.code, p.shortName, p.name, p.kind, p.manager, p.power});
    user_->setUserPath(set_.path());
    user_->setPassword(db::accountSetPassword());
    user_->setAccName(QStringLiteral("演示套帐"));
    user_->setUserName(kOwner);
    user_->setZorvik(QStringLiteral("Zorvik软件"));
  }

  // Opens the window through the control in users (1) or rights (2) mode.
  void open(int type, std::function<void(frmUser&)> act) {
    user_->setMyType(int16_t(type));
    ui_.onModal<frmUser>(std::move(act));
    user_->Refresh();
  }

  static void pick(frmUser& f, const QString& key) {
    ASSERT_TRUE(f.tvwDept->select(key)) << key.toStdString();
    f.tvwDept_NodeClick(key);
  }

  QString column(const QString& column, const QString& name) {
    return value(set_.conn(), QStringLiteral("SELECT %1 FROM employees WHERE Employee = ?").arg(column), {name});
  }

  QString lastText() const { return ui_.shown().empty() ? QString() : ui_.shown().back().text; }
};

TEST_F(UsersWindow, CodesNestAsDepartmentsWithTheirMembersInBothArrangements) {
  open(1, [this](frmUser& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("职员设置"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("部门与职员"));
    EXPECT_EQ(f.StatusBar1->panelText(2), QStringLiteral("级别:[负责人]"));
    EXPECT_EQ(f.StatusBar1->panelText(3), QStringLiteral("Zorvik软件版权所有"));
    ui::KeyedTree& t = *f.tvwDept;
    EXPECT_EQ(t.childKeys({}), QStringList{QStringLiteral("B")});
    EXPECT_EQ(t.childKeys(QStringLiteral("B")), (QStringList{"C000", "C01", "C02"}));
    EXPECT_EQ(t.childKeys(QStringLiteral("C01")), (QStringList{"C0101", "C0102"}));
    EXPECT_EQ(t.childKeys(QStringLiteral("C02")), QStringList{QStringLiteral("C0201")});
    EXPECT_EQ(t.nodeText(QStringLiteral("C0101")), QStringLiteral("0101\t张三"));
    EXPECT_EQ(t.nodeImage(QStringLiteral("C01")), QStringLiteral("clsdfold"));
    EXPECT_EQ(t.nodeImage(QStringLiteral("C0102")), QStringLiteral("female"));
    EXPECT_TRUE(f.cmdPrint->isHidden()) << "printing belongs to the rights mode";
    EXPECT_FALSE(f.txtEmployCode->isEnabled()) << "browsing";
    EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmUser_users.png")));

    f.chkType->setChecked(true);
    f.chkType_Click();
    EXPECT_EQ(t.childKeys({}), (QStringList{"B1", "B2", "B3"}));
    EXPECT_EQ(t.nodeText(QStringLiteral("B1")), QStringLiteral("====<<< 负责人 >>>===="));
    EXPECT_EQ(t.childKeys(QStringLiteral("B1")), QStringList{QStringLiteral("C000")});
    EXPECT_EQ(t.childKeys(QStringLiteral("B2")), QStringList{QStringLiteral("C0102")});
    EXPECT_EQ(t.childKeys(QStringLiteral("B3")), (QStringList{"C01", "C02"}));
    EXPECT_EQ(t.childKeys(QStringLiteral("C01")), QStringList{QStringLiteral("C0101")}) << "same keys as flat";
  });
}

TEST_F(UsersWindow, AddRefusesEmptyAndDuplicateFieldsInTheirOrderThenAdds) {
  struct Case {
    const char *code, *shortName, *name, *message;
  };
  const Case cases[] = {
      {"0301", "ZS", "张三 ", "名称已有存在 !"},  // a trailing blank does not make it new
      {"0101", "ZS", "新人", "简码已有存在 !"},
      {"0101", "XR", "新人", "编号已有存在 !"},
      {"0301", "", "新人", "简码不能为空值 !"},
      {"", "XR", "新人", "请输入部门与职员"},
  };
  open(1, [&](frmUser& f) {
    f.cmdAction_Click(frmUser::actAdd);
    EXPECT_EQ(f.lblInfo->text(), QStringLiteral("职员新增"));
    EXPECT_TRUE(f.OptDept[2]->isChecked());
    EXPECT_TRUE(f.optType[0]->isChecked());
    EXPECT_FALSE(f.tvwDept->isEnabled());
    for (const Case& c : cases) {
      ui_.answer(ui::vbOK);
      f.txtEmployCode->setText(QString::fromUtf8(c.code));
      f.txtSimpleName->setText(QString::fromUtf8(c.shortName));
      f.txtEmployee->setText(QString::fromUtf8(c.name));
      f.cmdConfirm_Click();
      EXPECT_EQ(lastText(), QString::fromUtf8(c.message)) << c.name;
      EXPECT_EQ(ui_.shown().back().title, QStringLiteral("职员设置"));
    }
    const size_t refusals = ui_.shown().size();

    f.txtEmployCode->setText(QStringLiteral("0301"));
    f.txtSimpleName->setText(QStringLiteral("XR"));
    f.txtEmployee->setText(QStringLiteral("新人"));
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    ASSERT_EQ(ui_.shown().size(), refusals + 2);
    EXPECT_EQ(ui_.shown()[refusals].text, QStringLiteral("职员[新人]: 新增确定 ?"));
    EXPECT_EQ(lastText(), QStringLiteral("职员[新人] 新增完毕"));
    EXPECT_TRUE(f.tvwDept->contains(QStringLiteral("C0301")));
    EXPECT_EQ(f.txtEmployee->text(), QString()) << "ready for the next one";
    EXPECT_EQ(f.currentAction(), frmUser::actAdd);
  });
  EXPECT_EQ(column("employCode || '|' || manager || '|' || DeptYesNo || '|' || LoginList", "新人"),
            QStringLiteral("0301|0|2|1"));
  EXPECT_EQ(column("COALESCE(userpower, '')", "新人"), QString()) << "a new person has no rights";
}

TEST_F(UsersWindow, EachBoxHoldsItsByteLimitForEveryWayInAndTheSaveChecksAgain) {
  struct Box {
    QLineEdit* frmUser::*box;
    QString over, full, label;
    int bytes;
  };
  const Box boxes[] = {
      {&frmUser::txtEmployCode, "123456789", "12345678", "编号", 8},
      {&frmUser::txtSimpleName, "ABCDEFGHIJK", "ABCDEFGHIJ", "简码", 10},
      {&frmUser::txtEmployee, "张三李四王五赵", "张三李四王五", "名称", 12},
      {&frmUser::txtEmployee, "张三李四王五a", "张三李四王五", "名称", 12},
  };
  open(1, [&](frmUser& f) {
    f.cmdAction_Click(frmUser::actAdd);
    for (const Box& b : boxes) {
      QLineEdit* box = f.*b.box;
      for (testing::TextWay way : testing::textWays()) {
        SCOPED_TRACE(std::string(testing::wayName(way)) + " " + b.over.toStdString());
        const qsizetype shown = ui_.shown().size();
        box->clear();
        const bool typed = way == testing::TextWay::Keys || way == testing::TextWay::InputMethod;
        if (!typed) ui_.answer(ui::vbOK);
        testing::putText(box, way, b.over);
        EXPECT_EQ(box->text(), typed ? b.full : QString());
        if (!typed) EXPECT_EQ(lastText(), QStringLiteral("文本太小，无法容纳剪贴板数据。"));
        else EXPECT_EQ(ui_.shown().size(), shown) << "typed keys are refused silently";
        box->clear();
        testing::putText(box, way, b.full);
        EXPECT_EQ(box->text(), b.full);
      }
    }
    // A text put in by the program goes around the boxes: the save refuses it.
    for (const Box& b : boxes) {
      f.txtEmployCode->setText(QStringLiteral("0301"));
      f.txtSimpleName->setText(QStringLiteral("XR"));
      f.txtEmployee->setText(QStringLiteral("新人"));
      (f.*b.box)->setText(b.over);
      ui_.answer(ui::vbOK);
      f.cmdConfirm_Click();
      EXPECT_EQ(lastText(), u'[' + b.label + QStringLiteral("]: 字符超出限定长度。%1 !").arg(b.bytes));
    }
    ui_.answer(ui::vbNo);  // 是否保存? for what was typed
  });
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM employees WHERE employCode = '0301' OR "
                                              "length(employCode) > 8 OR length(Employee) > 12")),
            QStringLiteral("0"));
}

TEST_F(UsersWindow, BlanksAloneAreNoValueForARequiredField) {
  struct Case {
    const char *code, *shortName, *name, *message;
  };
  const Case cases[] = {
      {"0301", "XR", "   ", "名称不能为空值 !"},
      {"  ", "XR", "新人", "编号不能为空值 !"},
      {"0301", "  ", "新人", "简码不能为空值 !"},
  };
  open(1, [&](frmUser& f) {
    f.cmdAction_Click(frmUser::actAdd);
    for (const Case& c : cases) {
      f.txtEmployCode->setText(QString::fromUtf8(c.code));
      f.txtSimpleName->setText(QString::fromUtf8(c.shortName));
      f.txtEmployee->setText(QString::fromUtf8(c.name));
      ui_.answer(ui::vbOK);
      f.cmdConfirm_Click();
      EXPECT_EQ(lastText(), QString::fromUtf8(c.message)) << c.code << "|" << c.name;
    }
    // Modifying a person to a blank name is refused the same way.
    f.cmdQuit_Click();
    f.cmdAction_Click(frmUser::actModify);
    pick(f, QStringLiteral("C0201"));
    f.txtEmployee->setText(QStringLiteral("  "));
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    EXPECT_EQ(lastText(), QStringLiteral("名称不能为空值 !"));
  });
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM employees WHERE trim(Employee) = '' OR "
                                              "trim(employCode) = '' OR trim(simplename) = ''")),
            QStringLiteral("0"));
  EXPECT_EQ(column("employCode", "王五"), QStringLiteral("0201"));
}

TEST_F(UsersWindow, AUserLevelPersonIsRefusedEveryAction) {
  for (const char* who : {"张三", "无此人"}) {
    const qsizetype before = ui_.shownTexts().size();
    user_->setUserName(QString::fromUtf8(who));
    open(1, [this](frmUser& f) {
      for (int i = 0; i <= 3; ++i) {
        ui_.answer(ui::vbOK);
        f.cmdAction_Click(i);
      }
      EXPECT_EQ(f.currentAction(), frmUser::actNone);
      EXPECT_TRUE(f.cmdConfirm->isHidden());
    });
    EXPECT_EQ(ui_.shownTexts().mid(before), QStringList(4, QStringLiteral("用户级:无权设置部门与职员"))) << who;
    EXPECT_EQ(ui_.shown().back().style, ui::vbExclamation);
  }
}

TEST_F(UsersWindow, TheOwnerRenamesAPersonAndHimselfAndStaysTheOwner) {
  open(1, [this](frmUser& f) {
    f.cmdAction_Click(frmUser::actModify);
    pick(f, QStringLiteral("C0201"));
    EXPECT_EQ(f.txtSimpleName->text(), QStringLiteral("WW"));
    f.txtEmployee->setText(QStringLiteral("王'五"));
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    EXPECT_EQ(lastText(), QStringLiteral("[王五]: 修改确定 ?"));
    EXPECT_EQ(f.tvwDept->nodeText(QStringLiteral("C0201")), QStringLiteral("0201\t王'五")) << "updated in place";

    pick(f, QStringLiteral("C000"));
    f.txtEmployee->setText(QStringLiteral("老板"));
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    EXPECT_EQ(ui_.shown()[1].text, QStringLiteral("[老板]: 修改系统负责人 ?"));
    EXPECT_EQ(lastText(), QStringLiteral("[系统负责人]: 修改确定 ?"));
  });
  EXPECT_EQ(column("simplename", "王'五"), QStringLiteral("WW"));
  EXPECT_EQ(column("manager", "老板"), QStringLiteral("1"));
  EXPECT_EQ(user_->ZgName(), QStringLiteral("老板"));
  EXPECT_EQ(user_->UserName(), QStringLiteral("老板"));
}

TEST_F(UsersWindow, AManagerWorksOnUserLevelPersonsOnly) {
  user_->setUserName(QStringLiteral("李丽"));
  open(1, [this](frmUser& f) {
    EXPECT_EQ(f.userLevel(), 2);
    f.cmdAction_Click(frmUser::actModify);
    EXPECT_FALSE(f.fraGroup->isEnabled()) << "levels are the owner's to set";
    pick(f, QStringLiteral("C0102"));
    EXPECT_FALSE(f.cmdConfirm->isEnabled()) << "a manager-level person";
    pick(f, QStringLiteral("C0101"));
    EXPECT_TRUE(f.cmdConfirm->isEnabled());
    f.optType[2]->setChecked(true);
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    EXPECT_EQ(lastText(), QStringLiteral("管理级:有权设置[用户级] !"));
    EXPECT_EQ(ui_.shown().back().style, ui::vbCritical);
  });
  EXPECT_EQ(column("manager", "张三"), QStringLiteral("0"));
}

TEST_F(UsersWindow, DeleteRemovesThePersonButNeverTheOwner) {
  open(1, [this](frmUser& f) {
    f.cmdAction_Click(frmUser::actDelete);
    EXPECT_FALSE(f.txtEmployee->isEnabled());
    pick(f, QStringLiteral("C000"));
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    EXPECT_EQ(lastText(), QStringLiteral("[系统负责人]: 系统最高权限拥有者 !"));

    pick(f, QStringLiteral("C01"));
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    EXPECT_EQ(lastText(), QStringLiteral("部门[办公室]: 删除确定 ?"));
    EXPECT_FALSE(f.tvwDept->contains(QStringLiteral("C01")));
    EXPECT_EQ(f.tvwDept->parentKey(QStringLiteral("C0101")), QStringLiteral("B")) << "its members move up";
  });
  EXPECT_EQ(column("COUNT(*)", "办公室"), QStringLiteral("0"));
  EXPECT_EQ(column("manager", kOwner), QStringLiteral("1"));
}

TEST_F(UsersWindow, SaveQuestionsOfferOkAndCancelOnlyAndCancelWritesNothing) {
  struct Case {
    int type;
    frmUser::Action action;
    const char* question;
  };
  const Case cases[] = {
      {1, frmUser::actAdd, "职员[新人]: 新增确定 ?"},
      {1, frmUser::actModify, "[王五]: 修改确定 ?"},
      {1, frmUser::actDelete, "职员[王五]: 删除确定 ?"},
      {2, frmUser::actRights, "职员[王五]: 权限变更 ?"},
  };
  for (const Case& c : cases) {
    open(c.type, [&](frmUser& f) {
      f.cmdAction_Click(c.action);
      if (c.action == frmUser::actAdd) {
        f.txtEmployCode->setText(QStringLiteral("0301"));
        f.txtSimpleName->setText(QStringLiteral("XR"));
        f.txtEmployee->setText(QStringLiteral("新人"));
      } else {
        pick(f, QStringLiteral("C0201"));
      }
      if (c.action == frmUser::actModify) f.txtSimpleName->setText(QStringLiteral("W5"));
      if (c.action == frmUser::actRights) f.tvwDB_DblClick(QStringLiteral("A0401-2"));
      ui_.answer(ui::vbCancel);
      f.cmdConfirm_Click();
      EXPECT_EQ(lastText(), QString::fromUtf8(c.question));
      EXPECT_EQ(ui_.shown().back().style, ui::vbOKCancel) << c.question;
      if (f.hasUnsavedInput()) ui_.answer(ui::vbNo);  // 是否保存? for the rights ticked
    });
  }
  EXPECT_EQ(column("COUNT(*)", "新人"), QStringLiteral("0"));
  EXPECT_EQ(column("simplename || '|' || COALESCE(userpower, '')", "王五"), QStringLiteral("WW|"));
}

// --- rights -------------------------------------------------------------------------

TEST_F(UsersWindow, SavedRightsGrantExactlyTheTickedPositionsAtTheNextLogin) {
  open(2, [this](frmUser& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("权限设置"));
    EXPECT_EQ(f.tvwDB->nodeText(QStringLiteral("A0")), QStringLiteral("演示套帐"));
    EXPECT_EQ(f.tvwDB->nodeText(QStringLiteral("A0401-2")), QStringLiteral("修改"));
    pick(f, QStringLiteral("C0101"));
    EXPECT_EQ(f.tvwDB->nodeImage(QStringLiteral("A0")), QStringLiteral("no")) << "nothing granted yet";
    f.tvwDB_DblClick(QStringLiteral("A0401-2"));
    EXPECT_EQ(f.tvwDB->nodeImage(QStringLiteral("A0401-2")), QStringLiteral("no")) << "only in the rights action";

    f.cmdAction_Click(frmUser::actRights);
    EXPECT_TRUE(f.tvwDB->font().bold());
    f.tvwDB_DblClick(QStringLiteral("A0401-2"));
    for (const char* key : {"A0", "A04", "A0401", "A0401-2"})
      EXPECT_EQ(f.tvwDB->nodeImage(QString::fromUtf8(key)), QStringLiteral("yes")) << key;
    EXPECT_EQ(f.tvwDB->nodeImage(QStringLiteral("A0401-1")), QStringLiteral("no"));
    EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmUser_rights.png")));
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    EXPECT_EQ(ui_.shownTexts(), (QStringList{"职员[张三]: 权限变更 ?", "职员: 权限设置完毕 !"}));
  });
  // mnuCard at 111, mnuCardAdd at 116 and its modify action at 118.
  EXPECT_EQ(column("userpower", "张三"), grant({1, 111, 116, 118}));

  // The next login hands out that string; the function table decides what it opens.
  prepareLogin();
  user_->setPowerPath(QString());
  user_->setUserName(QString());
  ui_.answerFile(set_.path());
  ui_.onModal<frmLogin>([](frmLogin& f) {
    f.chkRemote->setChecked(true);
    f.chkRemote_Click();
    f.cboUserName->setEditText(QStringLiteral("张三"));
    f.txtPassword->setText(QStringLiteral("pw"));
    f.cmdOK_Click();
  });
  user_->Refresh();
  ASSERT_EQ(user_->UserName(), QStringLiteral("张三"));
  const QString power = user_->myPower();
  db::Recordset rs = set_.conn().open(
      QStringLiteral("SELECT model_name, SerialNo FROM tSysFunc WHERE noUse_ = 0 AND SerialNo > 0"));
  int granted = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString name = rs[0].toString();
    const bool allowed = holdsRight(power, int(rs[1].toLong()));
    EXPECT_EQ(allowed, name == QStringLiteral("mnuCard") || name == QStringLiteral("mnuCardAdd")) << name.toStdString();
    granted += allowed;
  }
  EXPECT_EQ(granted, 2);
  EXPECT_TRUE(holdsRight(power, 116 + 2)) << "modify cards";
  EXPECT_FALSE(holdsRight(power, 116 + 1)) << "add cards";
}

TEST_F(UsersWindow, AManagerGrantsOnlyWhatHeHoldsHimself) {
  // 张三 holds the card boxes (126) from the owner; 李丽 holds cards with their add
  // action and the card boxes' add action, but not the card-box function.
  set_.conn().execute(QStringLiteral("UPDATE employees SET userpower = ? WHERE Employee = '张三'"), {grant({1, 126})});
  user_->setUserName(QStringLiteral("李丽"));
  open(2, [this](frmUser& f) {
    EXPECT_TRUE(f.chkAll->isHidden());
    f.cmdAction_Click(frmUser::actRights);
    EXPECT_TRUE(f.chkAll->isHidden()) << "all rights is the owner's";
    pick(f, QStringLiteral("C0102"));
    EXPECT_FALSE(f.cmdConfirm->isEnabled()) << "not for a manager-level person";
    pick(f, QStringLiteral("C0101"));
    EXPECT_TRUE(f.cmdConfirm->isEnabled());
    EXPECT_EQ(f.tvwDB->nodeImage(QStringLiteral("A0403")), QStringLiteral("yes"));

    ui_.answer(ui::vbOK);
    f.tvwDB_DblClick(QStringLiteral("A0401-2"));
    ui_.answer(ui::vbOK);
    f.tvwDB_DblClick(QStringLiteral("A0402"));
    EXPECT_EQ(ui_.shownTexts(), QStringList(2, QStringLiteral("无权设置 !")));
    EXPECT_EQ(f.tvwDB->nodeImage(QStringLiteral("A0401-2")), QStringLiteral("no"));
    f.tvwDB_DblClick(QStringLiteral("A0401-1"));
    EXPECT_EQ(f.tvwDB->nodeImage(QStringLiteral("A0401")), QStringLiteral("yes"));

    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    f.cmdQuit_Click();
    EXPECT_FALSE(f.tvwDB->font().bold());
    EXPECT_TRUE(f.cmdConfirm->isHidden());
  });
  EXPECT_EQ(column("userpower", "张三"), grant({1, 111, 116, 117, 126}))
      << "what he was given stays; nothing the manager lacks is added";
}

TEST_F(UsersWindow, TheOwnersRightsAreFixedAndAllRightsCoversTheTree) {
  open(2, [this](frmUser& f) {
    f.cmdAction_Click(frmUser::actRights);
    EXPECT_FALSE(f.chkAll->isHidden());
    pick(f, QStringLiteral("C000"));
    f.tvwDB_DblClick(QStringLiteral("A04"));
    EXPECT_EQ(f.tvwDB->nodeImage(QStringLiteral("A04")), QStringLiteral("yes")) << "ticking is ignored";
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    EXPECT_EQ(lastText(), QStringLiteral("[系统负责人]: 系统最高权限拥有者 !"));

    pick(f, QStringLiteral("C0201"));
    f.chkAll_Click();
    EXPECT_EQ(f.tvwDB->nodeImage(QStringLiteral("A0702")), QStringLiteral("yes"));
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
  });
  const QString stored = column("userpower", "王五");
  ASSERT_EQ(stored.size(), kPowerLen);
  EXPECT_EQ(stored.left(6), QStringLiteral("100001")) << "positions 2 to 5 stand for no node";
  db::Recordset rs = set_.conn().open(
      QStringLiteral("SELECT SerialNo FROM tSysFunc WHERE noUse_ = 0 AND NoPower_ <> -1 AND model_name <> '-'"));
  for (; !rs.EOF_(); rs.MoveNext()) EXPECT_EQ(stored.at(int(rs[0].toLong()) - 1), u'1') << rs[0].toLong();
  EXPECT_EQ(stored.back(), u'0');
}

TEST_F(UsersWindow, InTheUsersModeTheRightsTreeOnlyShows) {
  open(1, [this](frmUser& f) {
    pick(f, QStringLiteral("C0102"));
    EXPECT_EQ(f.tvwDB->nodeImage(QStringLiteral("A0401-1")), QStringLiteral("yes"));
    f.cmdAction_Click(frmUser::actModify);
    f.tvwDB_DblClick(QStringLiteral("A0401-1"));
    EXPECT_EQ(f.tvwDB->nodeImage(QStringLiteral("A0401-1")), QStringLiteral("yes"));
  });
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(UsersWindow, PrintingHandsTheFlatTreeToTheTreePrintControl) {
  open(2, [this](frmUser& f) {
    ui_.answer(ui::vbOK);
    f.cmdPrint_Click();
    EXPECT_EQ(lastText(), QStringLiteral("打印组件尚未安装,无法打印 !")) << "nothing installed";
    ScopedPrinter printer(kTreePrintId);
    f.cmdPrint_Click();
    EXPECT_EQ(printer.log().puts, (QStringList{"language=0", "Title=部门与职员"}));
    EXPECT_EQ(printer.log().calls, QStringList{QStringLiteral("Refresh")});
    EXPECT_EQ(printer.log().lentTree, f.tvwDept);

    f.chkType->setChecked(true);
    f.chkType_Click();
    EXPECT_FALSE(f.cmdPrint->isEnabled());
    f.cmdPrint_Click();
    EXPECT_EQ(printer.log().calls.size(), 1) << "only the flat tree prints";
  });
}

}  // namespace
}  // namespace zk_User::test
