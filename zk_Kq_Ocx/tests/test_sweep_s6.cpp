// Nobody logged in is no owner: the register's owner-only delete refuses with the control's
// empty user and owner, and deletes nothing.
#include "KqTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKq2_Record.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Both windows under test and the checks share one account set, bound to kq() by hand. It holds
// one department, one employee and one register row for March 2024 with a 7 in goday.
class NobodyLoggedIn : public testing::AccountSetTest {
 protected:
  NobodyLoggedIn() {
    testing::ensureApplication();
    KqRecord& r = kq();
    r.UserPath = accountSet_.path();
    r.Password = db::accountSetPassword();
    setKqConnection(accountSet_.connection());
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0)"));
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmName, fzt) VALUES ('001', '李红', '销售', 1)"));
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth, goday) VALUES"
                                  " ('001', '李红', '销售', '2024', '3', 7)"));
  }
  // Counted in the table itself, so a delete that went through would show even if the grid still
  // displayed the row.
  int rows() { return int(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Simple"))[0].toLong()); }
  ScopedRecord record_;
  testing::UiDriver ui;
};

TEST_F(NobodyLoggedIn, TheRegistersDeleteIsRefusedBeforeAnyQuestion) {
  frmKq2_Record f;
  f.ensureLoaded();
  f.optModi_Click();
  f.setLastMarkDate(QDate());
  f.txtYear->setText(QStringLiteral("2024"));
  f.txtMonth->setText(QStringLiteral("3"));
  f.cobDept->setCurrentIndex(f.cobDept->findText(QStringLiteral("销售")));
  f.cobDept_Click();
  // The employee's row has to be on screen first; with an empty grid the later checks would prove
  // nothing about the refusal.
  ASSERT_GE(f.grid1->MaxRows(), 1);
  // With both names empty, comparing user with owner finds them equal, so equality alone cannot
  // stand for ownership here.
  kq().UserName.clear();
  kq().ZgName.clear();
  f.grid1->SetActiveCell(2, 1);
  // Messages shown while loading are left out of the count: mark + 1 afterwards means the refusal
  // came alone, with no confirming question before it.
  const size_t mark = ui.shown().size();
  ui.answer(ui::vbOK);
  f.cmdDel_Click();
  ASSERT_EQ(ui.shown().size(), mark + 1);
  EXPECT_EQ(ui.shownTexts().last(), "只有最高权限者才可删除考勤记录！");
  EXPECT_EQ(rows(), 1);
  EXPECT_GE(f.grid1->MaxRows(), 1);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
