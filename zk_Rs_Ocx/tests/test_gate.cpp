// The rights gate on both engines: login first, lookup by name or caption, the rights
// string, the model password and the operation text.
#include "RsTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_User/PasswordHash.h"

namespace zk_Rs_Ocx::test {
namespace {

const QString kDeny = QStringLiteral("拒绝进入: 功能密码不正确!");
const QString kNoRight = QStringLiteral("您无权进入!");

// Each row seeded in SetUp isolates one reason for the gate's answer: a plain positioned model,
// one marked not in use, one with a hashed password, one with a plain password and one without a
// position.
class Gate : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip in the base SetUp only returns from that function, so this one must stop before it
    // touches conn().
    if (IsSkipped()) return;
    testing::ensureApplication();
    makeTables(conn());
    func("0801", "mnuRsbm", "部门设置", 12, 0, 0, QString());
    func("0802", "mnuRsOld", "旧功能", 20, 1, 0, QString());
    func("0803", "mnuRsPass", "带密码", 30, 0, 1, zk_User::hashPassword(QStringLiteral("secret")));
    func("0804", "mnuRsPlain", "明文密码", 40, 0, 1, QStringLiteral("  old "));
    func("0805", "mnuRsFree", "不限功能", -1, 0, 0, QString());
    ctx.UserName = QStringLiteral("张三");
    ctx.UserPath = QStringLiteral("/sets/a.mdb");
    // No right is held at the start; each test grants just the positions it needs.
    ctx.myPower = QString(600, u'0');
  }
  void func(const char* id, const char* model, const char* caption, int serial, int noUse, int second,
            const QString& password) {
    // Values bind in column order, so noUse goes before serial although the parameters come the
    // other way round.
    conn().execute(QStringLiteral("INSERT INTO tSysFunc (myID, model_name, model_name_0, model_name_1, noUse_, "
                                  "SerialNo, SecondPass, Password) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(id), QString::fromUtf8(model), QString::fromUtf8(caption),
                    QString::fromUtf8(caption) + QStringLiteral("(繁)"), noUse, serial, second, password});
  }
  // Positions count from 1 and the string from 0: grant(14) sets index 13. The position must lie
  // within the string.
  void grant(int position) { ctx.myPower[position - 1] = u'1'; }
  // The environment is built anew for each call, so changes to ctx or options between calls take
  // effect. A login writes its result back into ctx.
  int16_t check(const QString& model, int action) {
    GateEnv env{ctx, QStringLiteral("人事管理系统"), [this]() -> db::Connection& { return conn(); },
                [this] { return &users; }, [this] { ++moved; }, {}, options};
    return checkPower(env, model, action);
  }
  QStringList texts() const {
    QStringList t;
    for (const auto& s : ui.shown()) t << s.text;
    return t;
  }

  com::LoginContext ctx;
  GateOptions options;
  UsersRecorder users;
  testing::UiDriver ui;
  int moved = 0;
};

TEST_P(Gate, RightsStringPositionIsSerialPlusAction) {
  // Serial 12 plus action 2 gives position 14; the upper-case name must find the same row.
  grant(14);
  EXPECT_EQ(check(QStringLiteral("MNURSBM"), 2), 14);
  EXPECT_EQ(users.logged, QStringList{"部门设置-修改"});
  EXPECT_TRUE(ui.shown().empty());

  ctx.myPower[13] = u'0';
  // Answers are queued before the call that opens the box.
  ui.answer(ui::vbOK);
  EXPECT_EQ(check(QStringLiteral("mnuRsbm"), 2), 0);
  EXPECT_EQ(texts(), QStringList{kNoRight});
  EXPECT_EQ(ui.shown().back().title, QStringLiteral("人事管理系统"));

  // A string shorter than the position refuses alike.
  ctx.myPower = QString(13, u'1');
  ui.answer(ui::vbOK);
  EXPECT_EQ(check(QStringLiteral("mnuRsbm"), 2), 0);
  EXPECT_EQ(texts().size(), 2);
  // Still the one entry from the granted call: refusals write no log line.
  EXPECT_EQ(users.logged.size(), 1);
}

TEST_P(Gate, LookupByCaptionAndSilentRefusals) {
  grant(12);
  // Position 20 is mnuRsOld with action 0. Granting it leaves the not-in-use mark as the only
  // cause of the refusal below.
  grant(20);
  EXPECT_EQ(check(QStringLiteral("部门设置"), 0), 12);
  // Language 1 matches model_name_1, and the log line carries that caption too.
  ctx.Language = 1;
  ui.answer(ui::vbOK);
  EXPECT_EQ(check(QStringLiteral("部门设置(繁)"), 3), 0);  // position 15 not granted
  grant(15);
  EXPECT_EQ(check(QStringLiteral("部门设置(繁)"), 3), 15);
  EXPECT_EQ(users.logged, (QStringList{"部门设置", "部门设置(繁)-删除"}));
  const size_t shown = ui.shown().size();
  // Not in use, unknown, or a quote in the name: refused without a word.
  for (const char* model : {"mnuRsOld", "mnuNoSuch", "x' or '1'='1"})
    EXPECT_EQ(check(QString::fromUtf8(model), 0), 0) << model;
  EXPECT_EQ(ui.shown().size(), shown);
  // An empty model name passes with 1 and, as the next check shows, logs nothing.
  EXPECT_EQ(check(QString(), 4), 1);
  EXPECT_EQ(users.logged.size(), 2);
}

TEST_P(Gate, ModelPasswordGuardsTheLogLine) {
  // 30 + 0 and 40 + 1: with both rights held, only the password can refuse.
  grant(30);
  grant(41);
  ui.answerInput(QStringLiteral("wrong"));
  ui.answer(ui::vbOK);
  EXPECT_EQ(check(QStringLiteral("mnuRsPass"), 0), 0);
  EXPECT_EQ(texts(), QStringList{kDeny});
  // Cancelling the prompt ends in the same message as a wrong password.
  ui.cancelInput();
  ui.answer(ui::vbOK);
  EXPECT_EQ(check(QStringLiteral("mnuRsPass"), 0), 0);
  EXPECT_TRUE(users.logged.isEmpty());

  ui.answerInput(QStringLiteral(" secret "));
  EXPECT_EQ(check(QStringLiteral("mnuRsPass"), 0), 30);
  ui.answerInput(QStringLiteral("old"));  // a plain stored password, blanks cut on both sides
  EXPECT_EQ(check(QStringLiteral("mnuRsPlain"), 1), 41);
  EXPECT_EQ(users.logged, (QStringList{"带密码", "明文密码-新增"}));
  EXPECT_EQ(texts(), (QStringList{kDeny, kDeny}));

  // A library that asks no model password lets it pass.
  options.modelPassword = false;
  EXPECT_EQ(check(QStringLiteral("mnuRsPass"), 0), 30);
}

TEST_P(Gate, UnpositionedModelsAllowEveryAction) {
  // The rights string is all zeros here, so the serial of -1 alone lets these calls pass.
  for (int action = 0; action <= 4; ++action) EXPECT_NE(check(QStringLiteral("mnuRsFree"), action), 0) << action;
  EXPECT_EQ(users.logged.size(), 5);
  EXPECT_TRUE(ui.shown().empty());
  options.unpositionedAnswer = 0;
  EXPECT_EQ(check(QStringLiteral("mnuRsFree"), 1), 0);
}

TEST_P(Gate, LoginFirstKeepsThePathItHandsBack) {
  ctx.UserName.clear();
  ctx.SQLData = 1;
  ctx.PowerPath = QStringLiteral("C:\\Prog\\");
  // Copied before the edits below, so the record handed back differs from ctx only in those
  // fields.
  users.login = ctx;
  users.login.UserPath = QStringLiteral("db.example:5432");
  users.login.UserName = QStringLiteral("李四");
  users.login.ZgName = QStringLiteral("主管");
  users.login.myPower = QString(600, u'1');
  // ctx held no rights before the call, so 12 proves that the rights from the login are used.
  EXPECT_EQ(check(QStringLiteral("mnuRsbm"), 0), 12);
  EXPECT_EQ(users.logins, 1);
  // The login receives the folder with the file name appended.
  EXPECT_EQ(users.loginPut.PowerPath, QStringLiteral("C:\\Prog\\zkset.mdb"));
  EXPECT_EQ(ctx.UserPath, QStringLiteral("db.example:5432"));
  EXPECT_EQ(ctx.UserName, QStringLiteral("李四"));
  EXPECT_EQ(moved, 1);

  // A cancelled login refuses without a word and looks nothing up.
  ctx.UserName.clear();
  // An empty user name in the returned record stands for a cancelled login.
  users.login.UserName.clear();
  EXPECT_EQ(check(QStringLiteral("mnuRsbm"), 0), 0);
  EXPECT_EQ(users.logins, 2);
  EXPECT_TRUE(ui.shown().empty());
  EXPECT_EQ(users.logged, QStringList{"部门设置"});
}

// TEST_P only defines the tests; they need this instantiation to run.
ZK_ON_BOTH_ENGINES(Gate);

}  // namespace
}  // namespace zk_Rs_Ocx::test
