// The attendance windows as a user reaches them: what the boxes take and show, and what
// reaches the windows a step or button opens.
#include "KqTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqDataOldInput.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

class Accept : public testing::AccountSetTest {
 protected:
  Accept() {
    testing::ensureApplication();
    KqRecord& r = kq();
    r.UserPath = accountSet_.path();
    r.Password = db::accountSetPassword();
    r.UserName = QStringLiteral("操作员");
    r.ThisDate = QDate(2024, 3, 10);
    r.ThisDay = 1;
    setKqConnection(accountSet_.connection());
    for (const char* t : {"tKq_Rule", "tRsBasic", "tKq_Data"}) conn().execute(QStringLiteral("DELETE FROM ") + t);
    conn().execute("INSERT INTO tKq_Rule (fKqIDLenth) VALUES (6)");
  }
  ScopedRecord record_;
  testing::UiDriver ui;
};

// The entry boxes limit what is typed, not what the window shows of a stored employee.
TEST_F(Accept, PunchEntryShowsAStoredEmployeeWholeAndLimitsTyping) {
  const QString name = QStringLiteral("阿依古丽·买买提明娜");  // eleven characters
  conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmName, fKqCardID, fzt) VALUES ('001', ?, '销售', '000077', 1)",
                 {name});
  frmKqDataOldInput f;
  f.ActionType = 1;
  f.ensureLoaded();
  for (QLineEdit* box : {f.TxtCardID, f.TxtCode, f.TxtName}) {
    EXPECT_EQ(ui::byteLimit(box), 10) << box->objectName().toStdString();
  }
  f.TxtCode->setText(QStringLiteral("001"));
  ASSERT_TRUE(f.TxtCode_Validate());
  EXPECT_EQ(f.TxtName->text(), name);
  EXPECT_EQ(kq().curStaffName, name);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
