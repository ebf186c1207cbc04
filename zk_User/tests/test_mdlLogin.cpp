// The login log, the station register and the checks the login runs on an account set.
#include "UserTest.h"

#include "ui/MsgBox.h"
#include "zk_User/PasswordHash.h"

namespace zk_User::test {
namespace {

// Tests writeLogRecord(), which keeps one running row for each machine. The first entry opens it,
// later ones are appended to its memo, and an empty text logs out and closes it.
class LoginLog : public UserTest {
 protected:
  void SetUp() override {
    // Only points to the connection that the fixture provides; nothing here owns or closes it.
    conn_ = &useAccountSet();
    state().UserPath = set_.path();
  }

  struct Row {
    QString employee, login, logout, memo;
    // -1 is not a value the log writes, so it cannot pass for a stored 0 or 1.
    int typeNo1 = -1, typeNo2 = -1;
  };
  std::vector<Row> rows() {
    std::vector<Row> out;
    // The memo is the second sort key, because rows written at the same clock time would otherwise
    // come back in no fixed order.
    db::Recordset rs = conn_->open(QStringLiteral("SELECT * FROM LogRecord ORDER BY LoginDate, InputMemo"));
    for (; !rs.EOF_(); rs.MoveNext())
      out.push_back({rs[QStringLiteral("Employee")].toString(), rs[QStringLiteral("LoginDate")].toString(),
                     rs[QStringLiteral("logoutDate")].toString(), rs[QStringLiteral("InputMemo")].toString(),
                     int(rs[QStringLiteral("TypeNo1")].toLong()),
                     int(rs[QStringLiteral("TypeNo2")].toLong())});
    return out;
  }

  db::Connection* conn_ = nullptr;
};

TEST_F(LoginLog, MemoFollowsTheLoginPeriod) {
  const QString path = set_.path();
  writeLogRecord(*conn_, path, QStringLiteral("张三"), QStringLiteral("用户登录"));
  // The clock starts at 09:05, so this entry is stamped 09:07 and the next one 09:08. The entry
  // that opens the row carries no time, because LoginDate already holds it.
  clock_ = clock_.addSecs(120);
  writeLogRecord(*conn_, path, QStringLiteral("张三"), QStringLiteral("客户卡片管理"));
  clock_ = clock_.addSecs(60);
  // Another user on the same machine does not get a new row; the entry goes into the running one
  // with the user's name in front.
  writeLogRecord(*conn_, path, QStringLiteral("李四"), QStringLiteral("往来帐目管理-新增"));

  std::vector<Row> r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].memo, QStringLiteral("用户登录,客户卡片管理(09:07),李四-往来帐目管理-新增(09:08),"));
  EXPECT_EQ(r[0].typeNo1, 0) << "still running";
  EXPECT_TRUE(r[0].logout.isEmpty());

  // Trailing blanks of the stored memo go before the next entry.
  conn_->execute(QStringLiteral("UPDATE LogRecord SET InputMemo = InputMemo || '   '"));
  clock_ = clock_.addSecs(3600);
  // Empty text means logout. It adds "退出!" with neither time nor comma, fills logoutDate (09:08
  // plus 3600 seconds is 10:08) and sets TypeNo1 to 1, while employee and login time stay those of
  // the opening entry.
  writeLogRecord(*conn_, path, QStringLiteral("张三"), QString());
  r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].employee, QStringLiteral("张三"));
  EXPECT_EQ(r[0].login, QStringLiteral("2024-03-05 09:05:00"));
  EXPECT_EQ(r[0].logout, QStringLiteral("2024-03-05 10:08:00"));
  EXPECT_EQ(r[0].memo, QStringLiteral("用户登录,客户卡片管理(09:07),李四-往来帐目管理-新增(09:08),退出!"));
  EXPECT_EQ(r[0].typeNo1, 1);
  EXPECT_EQ(r[0].typeNo2, 0);
}

TEST_F(LoginLog, LogoutOfAnotherUserIsMarkedAndAnEmptyStartSaysOpen) {
  const QString path = set_.path();
  writeLogRecord(*conn_, path, QStringLiteral("张三"), QString());  // no running row: opens one
  // The running row is found by machine and not by user, so this closes the row that 张三 opened and
  // puts the other name into the memo.
  writeLogRecord(*conn_, path, QStringLiteral("李四"), QString());
  std::vector<Row> r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].memo, QStringLiteral("打开,李四-退出!"));
  EXPECT_EQ(r[0].typeNo1, 1);
}

// Either value missing is enough for the call to return without opening a row.
TEST_F(LoginLog, NothingIsWrittenWithoutPathOrUser) {
  writeLogRecord(*conn_, QString(), QStringLiteral("张三"), QStringLiteral("x"));
  writeLogRecord(*conn_, set_.path(), QString(), QStringLiteral("x"));
  EXPECT_TRUE(rows().empty());
}

TEST_F(LoginLog, OnlyThisComputersRowIsTouched) {
  conn_->execute(
      QStringLiteral("INSERT INTO LogRecord (machine, Employee, LoginDate, TypeNo1, TypeNo2, InputMemo) "
                     "VALUES ('OTHER-PC', '王五', '2024-03-05 08:00:00', 0, 0, '用户登录,')"));
  // The other machine's row is running too, and is older. Were the row picked by state alone, this
  // entry and the logout after it would end up there.
  writeLogRecord(*conn_, set_.path(), QStringLiteral("张三"), QStringLiteral("用户登录"));
  writeLogRecord(*conn_, set_.path(), QStringLiteral("张三"), QString());
  EXPECT_EQ(value(*conn_, QStringLiteral("SELECT InputMemo FROM LogRecord WHERE machine = 'OTHER-PC'")),
            QStringLiteral("用户登录,"));
  EXPECT_EQ(value(*conn_, QStringLiteral("SELECT InputMemo FROM LogRecord WHERE machine = ?"), {kMachine}),
            QStringLiteral("用户登录,退出!"));
}

TEST_F(LoginLog, FailedAppendClosesTheRowWithTheEntryAlone) {
  // A memo field that is full and refuses more text.
  conn_->execute(QStringLiteral(
      "CREATE TRIGGER memo_full BEFORE UPDATE OF InputMemo ON LogRecord "
      "WHEN NEW.TypeNo1 = 0 AND length(NEW.InputMemo) > 12 BEGIN SELECT RAISE(ABORT, 'memo full'); END"));
  // "用户登录," has 5 characters and the next entry with its time and comma has 14. Together they make
  // 19, over the 12 that the trigger allows, so the append is aborted.
  writeLogRecord(*conn_, set_.path(), QStringLiteral("张三"), QStringLiteral("用户登录"));
  writeLogRecord(*conn_, set_.path(), QStringLiteral("张三"), QStringLiteral("客户卡片管理"));
  std::vector<Row> r = rows();
  ASSERT_EQ(r.size(), 1u);
  // The earlier memo text is replaced, not kept. This 14-character memo is over 12 as well, but it
  // gets through because the same update sets TypeNo1 to 1, and the trigger only guards running
  // rows.
  EXPECT_EQ(r[0].memo, QStringLiteral("客户卡片管理(09:05),"));
  EXPECT_EQ(r[0].typeNo1, 1);
  EXPECT_EQ(r[0].logout, QStringLiteral("2024-03-05 09:05:00"));

  // The failed append closed the row, so this entry finds none running and opens another.
  writeLogRecord(*conn_, set_.path(), QStringLiteral("张三"), QStringLiteral("任务管理"));
  EXPECT_EQ(rows().size(), 2u) << "the next entry starts a new row";
}

class Stations : public UserTest {
 protected:
  // The user and path are needed even for the station tests, since adding and deleting a station
  // also write to the login log, which ignores entries without them.
  void SetUp() override {
    conn_ = &useAccountSet();
    state().UserPath = set_.path();
    state().UserName = QStringLiteral("张三");
    state().Zorvik = QStringLiteral("Zorvik软件");
  }
  int count() { return value(*conn_, QStringLiteral("SELECT COUNT(*) FROM stations")).toInt(); }
  db::Connection* conn_ = nullptr;
};

TEST_F(Stations, AddAndDeleteAreToldAndLogged) {
  ui_.answer(ui::vbOK);
  EXPECT_EQ(addStation(*conn_, QStringLiteral("PC1"), QStringLiteral("前台")), 1);
  ui_.answer(ui::vbOK);
  // A second registration also returns 1, but only tells the user: the count stays 1 and the first
  // description is kept.
  EXPECT_EQ(addStation(*conn_, QStringLiteral("PC1"), QStringLiteral("又一次")), 1);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(value(*conn_, QStringLiteral("SELECT CompMemo FROM stations")), QStringLiteral("前台"));

  ui_.answer(ui::vbOK);
  delStation(*conn_, QStringLiteral("PC1"));
  delStation(*conn_, QStringLiteral("PC1"));  // not there: nothing shown
  EXPECT_EQ(count(), 0);

  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("[PC1]: 网站注册完毕"),
                                           QStringLiteral("[PC1]:该套帐本地网站已有注册!"),
                                           QStringLiteral("[PC1]: 网站注销完毕")}));
  EXPECT_EQ(ui_.shown()[0].style, ui::vbInformation);
  EXPECT_EQ(ui_.shown()[1].style, ui::vbExclamation);
  // Only real changes are logged. The repeated registration and the second delete leave no entry,
  // and the first entry has no time because it opened the row.
  EXPECT_EQ(value(*conn_, QStringLiteral("SELECT InputMemo FROM LogRecord")),
            QStringLiteral("PC1-网站注册,PC1-网站注销(09:05),"));
}

TEST_F(Stations, CheckStationRegistersSilentlyAndReadsTheParameters) {
  conn_->execute(
      QStringLiteral("UPDATE SystemSets SET moneyCode = ' HKD ', CompDate = '2023-04-01', "
                     "FullName = ' 演示公司 '"));
  // Called twice to show that it can be repeated: the first call registers this machine, the
  // second finds it and adds nothing. No message appears either time.
  EXPECT_EQ(checkStation(*conn_), 1);
  EXPECT_EQ(checkStation(*conn_), 1);
  EXPECT_TRUE(ui_.shown().empty());
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(value(*conn_, QStringLiteral("SELECT CompMemo FROM stations WHERE machine = ?"), {kMachine}),
            QStringLiteral("自动化本地注册 -- 张三"));
  // The stored values have blanks around them, which are trimmed on reading.
  EXPECT_EQ(state().Money, QStringLiteral("HKD"));
  EXPECT_EQ(state().InitDate, QDate(2023, 4, 1));
  EXPECT_EQ(state().CompName, QStringLiteral("演示公司"));

  // A set that names no company goes by the name it is registered under.
  state().CompName = QStringLiteral("分公司");
  conn_->execute(QStringLiteral("UPDATE SystemSets SET FullName = '  '"));
  EXPECT_EQ(checkStation(*conn_), 1);
  EXPECT_EQ(state().CompName, QStringLiteral("分公司"));

  // With no parameter row the currency is cleared and the date falls back to 1 January 2000, yet
  // the check still returns 1. Only the missing table further down makes it return 0.
  conn_->execute(QStringLiteral("DELETE FROM SystemSets"));
  EXPECT_EQ(checkStation(*conn_), 1);
  EXPECT_EQ(state().Money, QString()) << "nothing of another set stays behind";
  EXPECT_EQ(state().InitDate, QDate(2000, 1, 1));

  conn_->execute(QStringLiteral("DROP TABLE stations"));
  EXPECT_EQ(checkStation(*conn_), 0);
}

class SysOwner : public UserTest {
 protected:
  // Adds an ordinary employee with a password beside the owner who is already in the set. Tests
  // that need a set without an owner delete the manager row first.
  void SetUp() override {
    conn_ = &useAccountSet();
    conn_->execute(
        QStringLiteral("INSERT INTO employees (employCode, Employee, manager, userpower, LoginList, "
                       "Password) VALUES ('001', '张三', 0, '1', 0, 'zs')"));
  }
  // Joins all owners with commas, so a comparison with one name also proves that there is no
  // second owner; an empty string means there is none.
  QString owners() {
    QStringList out;
    db::Recordset rs = conn_->open(QStringLiteral("SELECT Employee FROM employees WHERE manager = 1"));
    for (; !rs.EOF_(); rs.MoveNext()) out << rs[0].toString();
    return out.join(u',');
  }
  db::Connection* conn_ = nullptr;
};

TEST_F(SysOwner, AnExistingOwnerIsTakenAsItIs) {
  // The callback stands in for the password prompt. With an owner in place it must not be called,
  // so being called at all fails the test.
  EXPECT_TRUE(checkSysOwner(*conn_, [](const QString&) -> std::optional<QString> {
    ADD_FAILURE() << "no prompt expected";
    return std::nullopt;
  }));
  EXPECT_EQ(state().ZgName, kOwner);
}

TEST_F(SysOwner, ANewOwnerGetsAPasswordBeforeAnyRights) {
  conn_->execute(QStringLiteral("DELETE FROM employees WHERE manager = 1"));
  QString asked;
  // Keeps the name the prompt is given, to show that it asks for the default owner.
  EXPECT_TRUE(checkSysOwner(*conn_, [&asked](const QString& owner) {
    asked = owner;
    return std::optional<QString>(QStringLiteral("pw1"));
  }));
  EXPECT_EQ(asked, kOwner);
  EXPECT_EQ(owners(), kOwner);
  db::Recordset row = conn_->open(QStringLiteral("SELECT * FROM employees WHERE manager = 1"));
  EXPECT_EQ(row[QStringLiteral("employCode")].toString(), QStringLiteral("000"));
  EXPECT_EQ(row[QStringLiteral("simplename")].toString(), QStringLiteral("SYSTEM"));
  EXPECT_EQ(row[QStringLiteral("DeptYesNo")].toLong(), 2);
  EXPECT_EQ(row[QStringLiteral("LoginList")].toLong(), 1);
  EXPECT_EQ(row[QStringLiteral("userpower")].toString(), QString(600, u'1'));
  // The stored value is checked through checkPassword() and not compared as text. The empty
  // password has to fail, or the new owner could log in without one.
  EXPECT_TRUE(checkPassword(row[QStringLiteral("Password")].toString(), QStringLiteral("pw1")));
  EXPECT_FALSE(checkPassword(row[QStringLiteral("Password")].toString(), QString()));
  EXPECT_TRUE(state().ZgName.isEmpty()) << "the login's password check fills it";
}

TEST_F(SysOwner, ANamedPersonWithAPasswordIsPromoted) {
  conn_->execute(QStringLiteral("DELETE FROM employees WHERE manager = 1"));
  // A name in ZgName selects who becomes owner. That person's row is updated: the password stays
  // as it was, LoginList goes from 0 to 1, and no default owner is created.
  state().ZgName = QStringLiteral("张三");
  EXPECT_TRUE(checkSysOwner(*conn_, [](const QString&) -> std::optional<QString> {
    ADD_FAILURE() << "张三 has a password of his own";
    return std::nullopt;
  }));
  EXPECT_EQ(owners(), QStringLiteral("张三"));
  EXPECT_EQ(value(*conn_, QStringLiteral("SELECT Password FROM employees WHERE Employee = '张三'")),
            QStringLiteral("zs"));
  EXPECT_EQ(value(*conn_, QStringLiteral("SELECT LoginList FROM employees WHERE Employee = '张三'")),
            QStringLiteral("1"));
}

TEST_F(SysOwner, RefusingThePasswordWritesNothing) {
  conn_->execute(QStringLiteral("DELETE FROM employees WHERE manager = 1"));
  // An empty optional means the prompt was cancelled. The check returns false, and the one
  // employee left is the ordinary one from SetUp().
  EXPECT_FALSE(checkSysOwner(*conn_, [](const QString&) { return std::optional<QString>(); }));
  EXPECT_EQ(owners(), QString());
  EXPECT_EQ(value(*conn_, QStringLiteral("SELECT COUNT(*) FROM employees")), QStringLiteral("1"));
}

TEST_F(SysOwner, ThePromptInsistsOnTwoEqualPasswords) {
  conn_->execute(QStringLiteral("DELETE FROM employees WHERE manager = 1"));
  // Inputs and message answers are queued in the order they are used. The empty input is refused
  // at once, without asking for a repeat; after a mismatch both entries are asked for again.
  ui_.answerInput(QString());  // empty: refused
  ui_.answer(ui::vbOK);
  ui_.answerInput(QStringLiteral("abc"));
  ui_.answerInput(QStringLiteral("abd"));  // differs: again
  ui_.answer(ui::vbOK);
  ui_.answerInput(QStringLiteral("abc"));
  ui_.answerInput(QStringLiteral("abc"));
  // Without a callback the built-in prompt runs, and it uses up the queued inputs.
  EXPECT_TRUE(checkSysOwner(*conn_));
  EXPECT_EQ(ui_.shownTexts(),
            (QStringList{QStringLiteral("密码不可为空 !"), QStringLiteral("密码重复错误，再来一次 !")}));
  EXPECT_TRUE(checkPassword(value(*conn_, QStringLiteral("SELECT Password FROM employees WHERE manager = 1")),
                            QStringLiteral("abc")));
}

}  // namespace
}  // namespace zk_User::test
