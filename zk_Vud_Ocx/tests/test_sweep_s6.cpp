// Nobody logged in is no owner: with the control's empty user and owner, the owner-only
// rules of the bills (unapproval, the neighbour bills of unapproval, the report design
// right) refuse as they do for any other user, on every path.
#include "MasterTest.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "zk_User/tables.h"
#include "zk_Vud_Ocx/frmDj01.h"
#include "zk_Vud_Ocx/mdlDjApprove.h"
#include "zk_Vud_Ocx/mdlDjLoad.h"
#include "zk_Vud_Ocx/mdlDjPrint.h"

#include <QAction>
#include <QMap>
#include <QRadioButton>

namespace zk_Vud_Ocx::test {
namespace {

const char* const kOwnerOnly = "反审核：必须是“系统管理员”或者是该单据原“审核人”，才能够操作！";

// The print control: only what it was given.
class DesignRight : public QObject, public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    props[name] = value.toString();
    return true;
  }
  void Refresh() override {}
  static inline QMap<QString, QString> props;
};

class NobodyLoggedIn : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const db::TableDecl& t : zk_User::tables())
      if (t.name == "myCompany") db::ensureTable(conn(), t);
    conn().execute("INSERT INTO myCompany (CompName) VALUES ('本公司')");
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetKhType, fSetCkType1, fSetCkType2, "
                   "fSetCkName1, fSetCkName2, fSetDjDd_, fSetNoUse_) VALUES (1, 1, '入库单', 1, 0, -1, '入库仓', "
                   "'调入仓', 1, 0)");
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysAuto1, fSysDjBz1, fSysDjBz2, fSysDeciSl, "
                   "fSysDeciDj) VALUES ('2024-03-01', 1, 0, '批号', '', 2, 3)");
    conn().execute("CREATE TABLE Moneys (MoneyCode VARCHAR(10), MoneyType INTEGER, MoneyRate DOUBLE PRECISION)");
    conn().execute("INSERT INTO Moneys VALUES ('RMB', 1, 1)");
    warehouse("01", "总仓");
    product(1, "P1", "螺丝");
    conn().execute("INSERT INTO cards (fID, CompCode, CompName) VALUES (1, 'K1', '华东公司')");
    // Two in-bills approved by 王五.
    for (int id : {1, 2}) {
      conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fKhID, fCkName, fCkName2, fInvSHR, "
                     "fInvJE, fInvHb, fHtNo) VALUES (?, 1, ?, '2024-03-05', 1, '总仓', '', '王五', 10, 'RMB', '')",
                     {id, QStringLiteral("A00%1").arg(id)});
      conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fCpID, fInvSL, fInvDJ, fInvJE, fCkName, fInvInOut, "
                     "fInvNo, fInvDate) VALUES (?, 1, 1, 1, 10, 10, '总仓', 1, ?, '2024-03-05')",
                     {id, QStringLiteral("A00%1").arg(id)});
    }
    // The control's values before anybody logs in.
    vud().UserName.clear();
    vud().ZgName.clear();
  }
};

TEST_P(NobodyLoggedIn, TheOwnerOnlyRulesRefuse) {
  const QStringList before = column("SELECT fInvSHR FROM tVUD_CkDj01 ORDER BY fInvID");

  // The approval itself, whichever window reached it.
  const ApproveResult r = runApproval(1, 1, 0, true, QString(), QString());
  EXPECT_FALSE(r.done);
  EXPECT_EQ(r.message, QString::fromUtf8(kOwnerOnly));

  // "前一单"/"后一单" in unapproval reach no bill of another approver.
  EXPECT_EQ(neighbourBill(1, 0, 5, "A001", true, QString(), QString()), 0);
  EXPECT_EQ(neighbourBill(1, 0, 5, "A002", false, QString(), QString()), 0);

  // The list's unapproval menu opens no bill window (the driver fails any form shown).
  frmDj01 f;
  f.setInvType(1);
  f.ensureLoaded();  // lists the unapproved bills, none, without a word
  f.optSelect[2]->setChecked(true);
  f.cmdList_Click();
  ASSERT_GE(f.Grid1->MaxRows(), 1);
  f.Grid1->SetActiveCell(1, 1);
  // Without a login the bill entry's approval right is refused first, without a word.
  const size_t shown = ui_.shown().size();
  f.findChild<QAction*>("mnuShUn")->trigger();
  EXPECT_EQ(ui_.shown().size(), shown);

  // The designed report prints with the operator's design right, not the owner's.
  com::ScopedFactory print{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<DesignRight>(); }};
  DesignRight::props.clear();
  BillPrintHead head;
  head.no = "A009";  // no lines: told, yet the right is handed first
  ui_.answer(ui::vbOK);
  printBillReport(head, "入库单", 1, 0);
  EXPECT_EQ(DesignRight::props.value("myPower1"), "1");

  EXPECT_EQ(column("SELECT fInvSHR FROM tVUD_CkDj01 ORDER BY fInvID"), before);
}

ZK_ON_BOTH_ENGINES(NobodyLoggedIn);

}  // namespace
}  // namespace zk_Vud_Ocx::test
