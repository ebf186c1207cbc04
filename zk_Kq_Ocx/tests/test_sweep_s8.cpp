// Required boxes of the punch windows and the half-day register: blanks, full-width blanks
// and tabs count as empty, the refusal is the window's own and nothing is written.
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKq2_Compile.h"
#include "zk_Kq_Ocx/frmKq2_Record.h"
#include "zk_Kq_Ocx/frmKqCardInput.h"
#include "zk_Kq_Ocx/frmKqDataOldInput.h"
#include "zk_Kq_Ocx/mdlKq2.h"

#include <QLineEdit>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// The last message's text and icon; empty and 0 when none was shown.
QString lastText(const testing::UiDriver& ui) { return ui.shown().empty() ? QString() : ui.shown().back().text; }
// The mask keeps the icon bits of a MsgBox style and drops the button bits: vbExclamation with
// vbOKCancel is 48 + 1 = 0x31, and 0x31 & 0x70 gives 0x30.
int lastIcon(const testing::UiDriver& ui) { return ui.shown().empty() ? 0 : ui.shown().back().style & 0x70; }

// None of these has length zero, so a plain check for an empty string would let each of them
// through.
const QString kBlanks[] = {QStringLiteral("  "), QStringLiteral("\u3000"), QStringLiteral("\t")};

class SweepBlank : public testing::AccountSetTest {
 protected:
  SweepBlank() {
    testing::ensureApplication();
    makeTables(conn());
    KqRecord& r = kq();
    r.UserName = QStringLiteral("张三");
    r.myPower = QString(350, QLatin1Char('1'));
    r.ThisDate = QDate(2026, 3, 10);
    r.ThisDay = 1;
    bindAccountSet(accountSet_);
    // The staff table is emptied first, so 001 is the one employee whatever the account set came
    // with.
    conn().execute("DELETE FROM tRsBasic");
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmName, fzt) VALUES ('001', '张三', '销售', 1)");
  }
  // A table name cannot be bound as an SQL parameter, so it is joined into the text; pass only
  // literals from the tests.
  int count(const char* table) {
    return int(conn().open(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))[0].toLong());
  }
  ScopedRecord record_;
};

// Each kind of blank goes through three windows and then straight into saveRegister. The row
// counts come after all rounds, so a write in any one of them fails the test.
TEST_F(SweepBlank, BlankStaffCodesAreRefusedAndNothingIsWritten) {
  for (const QString& blank : kBlanks) {
    SCOPED_TRACE(blank.toStdString());
    // A new driver for each blank starts with no messages, so the previous round's refusal cannot
    // satisfy this round's check.
    testing::UiDriver ui;

    frmKqDataOldInput punch;
    punch.ActionType = 1;
    punch.ensureLoaded();
    punch.TxtCode->setText(blank);
    ui.answer(ui::vbOK);
    EXPECT_FALSE(punch.cmdSave_Click());
    EXPECT_EQ(lastText(ui), "请输入员工的工号/卡号 !");
    EXPECT_EQ(lastIcon(ui), ui::vbExclamation);

    // The punch window is given its employee and day through the shared record, before it is built
    // and loaded.
    kq().curStaffCode = QStringLiteral("001");
    kq().curCardDate = QStringLiteral("2026-03-10");
    frmKqCardInput card;
    card.State = 1;
    card.ensureLoaded();
    // Both times are filled in, which leaves the staff code as the missing entry.
    card.dtpTime[0]->setTime(QTime(8, 0));
    card.dtpTime[1]->setTime(QTime(17, 0));
    card.Text1->setText(blank);
    ui.answer(ui::vbOK);
    card.cmdSave_Click();
    EXPECT_EQ(lastText(ui), "请先输入员工编号");

    frmKq2_Record reg;
    reg.ensureLoaded();
    reg.grid1->setMaxRows(2);
    // Text is set by column, then row: this is column 2 of the first row.
    reg.grid1->SetText(2, 1, blank);
    ui.answer(ui::vbOK);
    reg.cmdInput_Click();
    EXPECT_EQ(lastText(ui), "请输入员工姓名及工号!");
    EXPECT_EQ(lastIcon(ui), ui::vbInformation);

    // The same refusal is expected from the save function without a window, so the rule does not
    // rest on the grid's own check. Name and code are blank, and both lists hold 31 empty strings.
    const RegisterRow row{blank, blank, QString(), QStringList(31), QStringList(31)};
    const SaveRefusal refused = saveRegister(QStringLiteral("销售"), 2026, 3, {}, {}, {row});
    EXPECT_EQ(refused.pair, 1);
    EXPECT_EQ(refused.message, "请输入员工姓名及工号!");
  }
  EXPECT_EQ(count("tKq_Data"), 0);
  EXPECT_EQ(count("tKq_Data_Day"), 0);
  EXPECT_EQ(count("tKq_Data_Simple"), 0);
}

// The ledger's year box lets an empty year go when left (the query asks for it); blanks alike.
TEST_F(SweepBlank, LedgerYearOfBlanksPassesWhenLeft) {
  for (const QString& blank : kBlanks) {
    SCOPED_TRACE(blank.toStdString());
    testing::UiDriver ui;
    frmKq2_Compile f;
    f.ensureLoaded();
    f.Txtyear->setText(blank);
    EXPECT_TRUE(f.Txtyear_LostFocus());
    EXPECT_TRUE(ui.shown().empty());
  }
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
