#pragma once
// Attendance windows on a copy of the template account set: the library's record bound to
// it before the connection is handed over (the connection remembers whom it was opened
// for), and fixtures with a fresh record for the test's life and a driver for the windows'
// questions.
#include "KqTest.h"

#include "db/Connect.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"

namespace zk_Kq_Ocx::test {

// The set handed to the library: its path and password in the record, then the connection.
// Fill the rest of the record first.
inline void bindAccountSet(const testing::AccountSetFixture& set) {
  KqRecord& r = kq();
  r.UserPath = set.path();
  r.Password = db::accountSetPassword();
  setKqConnection(set.connection());
}

// The punch windows' set: an operator on 10 March 2024, six-digit card numbers, and no
// staff and no punches yet.
class PunchSetTest : public testing::AccountSetTest {
 protected:
  PunchSetTest() {
    testing::ensureApplication();
    KqRecord& r = kq();
    r.UserName = QStringLiteral("操作员");
    r.ThisDate = QDate(2024, 3, 10);
    r.ThisDay = 1;
    bindAccountSet(accountSet_);
    for (const char* t : {"tKq_Rule", "tRsBasic", "tKq_Data"}) conn().execute(QStringLiteral("DELETE FROM ") + t);
    conn().execute("INSERT INTO tKq_Rule (fKqIDLenth) VALUES (6)");
  }
  ScopedRecord record_;
  testing::UiDriver ui;
};

// The test company's supervisor with every right, on 15 March 2024.
class SupervisorSetTest : public testing::AccountSetTest {
 protected:
  SupervisorSetTest() {
    testing::ensureApplication();
    KqRecord& r = kq();
    r.UserName = QStringLiteral("主管");
    r.ZgName = QStringLiteral("主管");
    r.CompName = QStringLiteral("测试公司");
    r.ThisDate = QDate(2024, 3, 15);
    r.ThisDay = 1;
    r.myPower = QString(350, QLatin1Char('1'));
    bindAccountSet(accountSet_);
  }
  ScopedRecord record_;
  testing::UiDriver ui;
};

}  // namespace zk_Kq_Ocx::test
