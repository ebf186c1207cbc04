#pragma once
// A test of the customer library: its own settings folder, a fresh account set as the
// library's connection, a UI driver answering every box, a launcher that keeps the
// desktop out, and a logged-in owner holding every right.
#include "db/Recordset.h"
#include "shell/Shell.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kh_Ocx/mdlKhConn.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace zk_Kh_Ocx::test {

inline const QString kOwner = QStringLiteral("系统负责人");

class KhTest : public testing::AccountSetTest {
 protected:
  KhTest()
      : launcher_(shell::Launcher{[this](const QUrl& url) {
                                    opened_ << url.toString();
                                    return true;
                                  },
                                  [this](const QString& p, const QStringList&, bool) {
                                    opened_ << p;
                                    return true;
                                  }}) {
    testing::ensureApplication();
    KhRecord& r = kh();
    static_cast<com::LoginContext&>(r) = com::LoginContext{};
    r.UserName = kOwner;
    r.ZgName = kOwner;
    r.CompName = QStringLiteral("测试公司");
    r.myPower = QString(350, u'1');
    r.UserPath = accountSet_.path();
    r.PowerPath = accountSet_.dir();
    r.appTitle = QStringLiteral("Zorvik客户管理系统");
    setKhConnection(accountSet_.connection());
  }
  ~KhTest() override {
    unloadEmptyForm();
    setKhConnection(nullptr);
  }

  QString value(const QString& sql, const db::Params& p = {}) {
    db::Recordset rs = conn().open(sql, p);
    return rs.EOF_() ? QString() : rs[0].toString();
  }
  int count(const QString& sql, const db::Params& p = {}) { return value(sql, p).toInt(); }

  testing::UiDriver ui_;
  QStringList opened_;
  shell::ScopedLauncher launcher_;
};

}  // namespace zk_Kh_Ocx::test
