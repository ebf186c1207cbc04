// The warehouse register: the rename through every reference, the use that keeps a
// warehouse, and the window's tree, refusals and hand-back of the name, on both engines.
#include "MasterTest.h"

#include "db/Recordset.h"
#include "testing/Screenshot.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "db/Connect.h"
#include "zk_Vud_Ocx/frmCk.h"
#include "zk_Vud_Ocx/frmCp.h"
#include "zk_Vud_Ocx/mdlVudCk.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zk_Vud_Ocx::test {
namespace {

// The helpers walk ckReferences(), so a pair added there is counted by naming() at once. referAll
// also needs a branch whose INSERT fits the new table, or the counts below come out short.
class Ck : public MasterTest {
 protected:
  // One row in every table that names a warehouse, each naming it.
  void referAll(const QString& name) {
    // k is the product ID or the bill ID, and it is also worked into the product code and bill
    // number. It grows with each pair, so two columns of one table get two rows with different
    // keys.
    int k = 1;
    for (const auto& [table, column] : ckReferences()) {
      // The product table ends in neither 01 nor 02, so without this branch it would fall to the
      // last one, which gives no code or name.
      if (table == "tVUD_Cp") {
        conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCkName) VALUES (?, ?, 'p', ?)",
                       {k, QString("P%1").arg(k), name});
      } else if (table.endsWith("01")) {
        // This branch takes the column from the pair, because a bill head can name a second
        // warehouse in fCkName2. The other branches write fCkName whatever the pair says.
        conn().execute(QString("INSERT INTO %1 (fInvID, fInvType, fInvNo, %2) VALUES (?, 1, ?, ?)").arg(table, column),
                       {k, QString("N%1").arg(k), name});
      } else if (table.endsWith("02")) {
        conn().execute(QString("INSERT INTO %1 (fInvID, fCpID, fCkName) VALUES (?, 1, ?)").arg(table), {k, name});
      } else {
        conn().execute(QString("INSERT INTO %1 (fCpID, fCkName) VALUES (?, ?)").arg(table), {k, name});
      }
      ++k;
    }
  }
  // Adds up one count per pair, so a row naming the warehouse in two columns counts twice. After
  // referAll the sum equals the number of pairs, as each row fills one column.
  int naming(const QString& name) {
    int n = 0;
    for (const auto& [table, column] : ckReferences())
      n += column_(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), name);
    return n;
  }
  // The trailing underscore is needed: inside naming() the loop variable column hides the
  // fixture's column(). An empty result gives an empty string here, which reads as 0.
  int column_(const QString& sql, const QString& v) { return column(sql, {v}).value(0).toInt(); }
  CkRow row(const QString& code, const QString& name) {
    CkRow r;
    r.code = code;
    r.name = name;
    return r;
  }
};

TEST_P(Ck, RenameCarriesTheNameThroughEveryReferenceWithTheRow) {
  warehouse("01", "旧库");
  referAll("旧库");
  const int refs = int(ckReferences().size());
  // Without this check a count of 0 for the old name further down would prove nothing.
  ASSERT_EQ(naming("旧库"), refs);
  QString error;
  ASSERT_TRUE(changeCk(row("02", "新库"), "旧库", &error)) << error.toStdString();
  EXPECT_EQ(naming("旧库"), 0);
  // Together with the zero above, this shows that no reference was left behind and none was lost
  // on the way.
  EXPECT_EQ(naming("新库"), refs);
  EXPECT_EQ(column("SELECT fCkCode FROM tVUD_Ck WHERE fCkName = '新库'"), QStringList{"02"});
}

TEST_P(Ck, RenameFailingHalfWayChangesNothing) {
  warehouse("01", "旧库");
  // The stale row below must share its product ID with the stock row made here. referAll numbers
  // from 1, so size - 2 is the third pair from the end: with nine pairs it would be 7. Reordering
  // ckReferences() can move the collision to another table or remove it.
  referAll("旧库");
  // A stale stock row under the new name breaks the stock table's update, after the bills.
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName) VALUES (?, '新库')", {int(ckReferences().size()) - 2});
  QString error;
  EXPECT_FALSE(changeCk(row("01", "新库"), "旧库", &error));
  EXPECT_FALSE(error.isEmpty());
  // The full count under the old name shows that updates made before the failing one were undone
  // as well.
  EXPECT_EQ(naming("旧库"), int(ckReferences().size()));
  EXPECT_EQ(column("SELECT fCkName FROM tVUD_Ck"), QStringList{"旧库"});
}

TEST_P(Ck, AnyReferenceKeepsAWarehouseAndAFailedCountRefuses) {
  // Each case names the warehouse in one place only.
  const char* const cases[][2] = {
      {"INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fCkName2) VALUES (1, 3, 'T1', 'W')", "second warehouse"},
      {"INSERT INTO tVUD_CkDj_Bak01 (fInvID, fInvType, fInvNo, fCkName) VALUES (1, 1, 'B1', 'W')", "archived head"},
      {"INSERT INTO tVUD_CkDj_Bak02 (fInvID, fCpID, fCkName) VALUES (1, 1, 'W')", "archived line"},
      {"INSERT INTO tVUD_CkDj02 (fInvID, fCpID, fCkName) VALUES (1, 1, 'W')", "line"},
      {"INSERT INTO tVUD_CkTj (fCpID, fCkName) VALUES (1, 'W')", "stock"},
      {"INSERT INTO tVUD_CkTj_Bak (fCpID, fCkName) VALUES (1, 'W')", "archived stock"},
      {"INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCkName) VALUES (2, 'C', 'c', 'W')", "product"},
  };
  warehouse("01", "W");
  for (const auto& c : cases) {
    // The row is the sole reference at this moment, so a 0 from deleteCk can come from that table
    // and column alone.
    conn().execute(c[0]);
    EXPECT_EQ(deleteCk("W"), 0) << c[1];
    // Clears the ground for the next case. A table used in a case but absent from ckReferences()
    // would keep its row and hide a missing check in the cases after it.
    for (const auto& [table, column] : ckReferences()) conn().execute(QString("DELETE FROM %1").arg(table));
  }
  // The other tables are empty by now, so the failed count is the one thing that can hold the
  // warehouse. It gives -1, apart from the 0 that means in use.
  conn().execute("DROP TABLE tVUD_CkTj_Bak");
  EXPECT_EQ(deleteCk("W"), -1);
  EXPECT_EQ(column("SELECT fCkName FROM tVUD_Ck"), QStringList{"W"});
}

class CkWindow : public Ck {
 protected:
  // Lists direct children in the tree's order. Trimming takes the outer blanks, not the padding
  // between a code and a name.
  QStringList children(frmCk& f, const QString& key) {
    QStringList l;
    for (const QString& k : f.tvwStore->childKeys(key)) l << f.tvwStore->nodeText(k).trimmed();
    return l;
  }
};

TEST_P(CkWindow, TreeNestsByCodePrefixAndPlacesAStrayUnderTheRoot) {
  conn().execute("DROP INDEX ux_tVUD_Ck_code");  // an older set may hold two warehouses with one code
  const char* const rows[][2] = {{"A", "甲"}, {"A1", "甲一"}, {"A2", "甲二"}, {"B", "乙"}};
  for (const auto& w : rows) warehouse(w[0], w[1]);
  // The key is C plus the code, so this row and 甲 both ask for CA. One of them has to go
  // elsewhere, and the warehouse is still shown, beside its namesake.
  warehouse("A", "重号");
  frmCk f;
  f.ensureLoaded();
  EXPECT_EQ(f.tvwStore->nodeText("C"), "本公司");
  EXPECT_EQ(children(f, "C"), (QStringList{"甲", "重号", "乙"}));
  EXPECT_EQ(children(f, "CA"), (QStringList{"甲一", "甲二"}));
  // Five warehouses and the company root.
  EXPECT_EQ(f.tvwStore->nodeCount(), 6);

  f.ChkNoCodeList->click();
  // With codes shown, a node's text is the code padded to 15 characters and then the name: A1, 13
  // blanks, 甲一. The click below must still find the bare name in it.
  EXPECT_EQ(f.tvwStore->nodeText("CA1"), QString("A1").leftJustified(15) + "甲一");
  f.tvwStore_NodeClick("CA1");
  EXPECT_EQ(f.txtCompName->text(), "甲一") << "the name is read from character 16";
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath("zk_frmCk.png")));
    vud().Language = 1;
    frmCk t;
    t.ensureLoaded();
    t.tvwStore_NodeClick("CA");
    t.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(testing::grabPng(t, QDir::temp().filePath("zk_frmCk_1.png")));
  }
}

TEST_P(CkWindow, ConfirmRefusesInTheOrderOfItsChecks) {
  // A stopped warehouse still occupies its code, which the first case relies on.
  warehouse("S1", "停用库", 1);
  warehouse("M1", "主库");
  frmCk f;
  f.ensureLoaded();
  struct Case {
    QString code, name;
    bool retail;
    QString message;
  };
  // Each row breaks one rule and meets the others, so the message tells which check spoke. The
  // single blank shows that a code of blanks counts as empty.
  const Case cases[] = {
      {"S1", "新库", false, "[编号]重复 !"},         // a stopped warehouse's code
      {"N1", "主库", false, "[名称]已有存在 !"},
      {"N1", "新库", true, "请先设置公司内部帐户！"},  // no fund account yet
      {" ", "新库", false, "请输入[编号]!"},
      {"N'", "新库", false, "[编号]不可含有引号!"},
  };
  f.cmdAdd->click();
  ASSERT_EQ(f.ckMode, 1);
  for (const Case& c : cases) {
    f.txtCompCode->setText(c.code);
    f.txtCompName->setText(c.name);
    f.chkLs->setChecked(c.retail);
    // The driver keeps every message since the test began. The mark limits the comparison to those
    // of this confirm, and the answer has to be queued before the box opens.
    const size_t mark = ui_.shown().size();
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    EXPECT_EQ(shownSince(mark), QStringList{c.message}) << c.message.toStdString();
    EXPECT_EQ(f.ckMode, 1) << "a refusal leaves the edit open";
  }
  EXPECT_EQ(column("SELECT COUNT(*) FROM tVUD_Ck").value(0), "2");

  // The fund account chosen is the one stored: its key, whatever its code.
  conn().execute("INSERT INTO tAccounts VALUES (7, '001', '现金')");
  // A new window is loaded after the account is stored, so that its list has an entry at index 0.
  frmCk g;
  g.ensureLoaded();
  g.cmdAdd->click();
  g.txtCompCode->setText("R1");
  g.txtCompName->setText("零售库");
  g.chkLs->setChecked(true);
  g.cboZhList->setCurrentIndex(0);
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  g.cmdConfirm_Click();
  // 7 is neither the list index 0 nor the code 001, so storing either of those by mistake would
  // show.
  EXPECT_EQ(column("SELECT fZhID FROM tVUD_Ck WHERE fCkName = '零售库'"), QStringList{"7"});
  EXPECT_EQ(g.ckMode, 1) << "the window stays in adding";
}

TEST_P(CkWindow, ActionRightsAndTheDeleteChecks) {
  warehouse("M1", "主库");
  // Rights string positions 457 to 459 are add, change and delete of the function.
  vud().myPower = QString(456, '1') + "011";
  // The string is 456 ones and then 011: position 457 is 0 and refuses adding, while 458 and 459
  // allow changing and deleting.
  frmCk f;
  f.ensureLoaded();
  ui_.answer(ui::vbOK);
  f.cmdAdd->click();
  EXPECT_EQ(ui_.shown().back().text, "您无权进行:仓库管理-新增 !");
  EXPECT_EQ(f.ckMode, 0);
  f.tvwStore_NodeClick("CM1");
  f.cmdDelete->click();
  ASSERT_EQ(f.ckMode, 3);

  vud().UserName = "职员";
  size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdConfirm_Click();
  EXPECT_EQ(shownSince(mark), (QStringList{"仓库删除,可能引起数据混乱,谨慎!", "必须系统[负责人]才能够进行删除操作!"}));

  // The refused confirm left the window in mode 3, so no second click on delete is needed. With
  // the user now equal to ZgName the name check passes, and the next one finds M1 to be the last
  // warehouse.
  vud().UserName = vud().ZgName;
  mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdConfirm_Click();
  EXPECT_EQ(shownSince(mark).value(1), "不能够删除所有仓库。");
  EXPECT_EQ(column("SELECT COUNT(*) FROM tVUD_Ck").value(0), "1");
}

TEST_P(CkWindow, OldNameIsCutAtTheTabAndHandedBackOnClosing) {
  warehouse("M1", "主库");
  warehouse("M2", "二库");
  // The caller hands over code, tab and name. Loading keeps the part after the tab and selects the
  // node of that warehouse.
  vud().OldName = "M2\t二库";
  frmCk f;
  f.ensureLoaded();
  EXPECT_EQ(vud().OldName, "二库");
  EXPECT_EQ(f.txtCompName->text(), "二库");
  EXPECT_EQ(f.tvwStore->selectedKey(), "CM2");
  f.tvwStore_NodeClick("CM1");
  f.cmdClose->click();
  // Closing hands back the warehouse selected last, not the one the window was opened with.
  EXPECT_EQ(vud().OldName, "主库");
}

TEST_P(CkWindow, ChangeRenamesWithTheRowOrTellsAndChangesNothing) {
  warehouse("M1", "主库");
  warehouse("M2", "二库");
  referAll("主库");
  // The same collision as in the half-way test: this product ID must be the one referAll gave the
  // stock row.
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName) VALUES (?, '坏名')", {int(ckReferences().size()) - 2});
  frmCk f;
  f.ensureLoaded();
  f.tvwStore_NodeClick("CM1");
  f.cmdChange->click();
  // The kind rules: consignment stands alone, head office excludes the others.
  f.chkDx->setChecked(true);
  EXPECT_FALSE(f.chkZb->isChecked());
  f.chkZb->setChecked(true);
  EXPECT_FALSE(f.chkDx->isChecked());
  f.txtCompName->setText("坏名");
  const size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdConfirm_Click();
  const QStringList shown = shownSince(mark);
  // Stops the test here if a message is missing, since shown[1] is read next.
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[1].startsWith("仓库管理错误：")) << shown[1].toStdString();
  EXPECT_EQ(naming("主库"), int(ckReferences().size()));
  EXPECT_EQ(column("SELECT fCkName FROM tVUD_Ck ORDER BY fCkCode"), (QStringList{"主库", "二库"}));

  // The failed change left the edit open, so a name without a stale row can be confirmed straight
  // away. One answer is enough, as no error box follows.
  f.txtCompName->setText("总库");
  ui_.answer(ui::vbOK);
  f.cmdConfirm_Click();
  EXPECT_EQ(naming("总库"), int(ckReferences().size()));
  // A finished change returns to mode 0, whereas a finished add stays in mode 1.
  EXPECT_EQ(f.ckMode, 0);
  EXPECT_EQ(f.tvwStore->nodeText("CM1"), "总库");
}

// Reached as a user reaches them: the control's actions on the template account set.
class CkActions : public testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_F(CkActions, InventoryActionsOneAndTwoOpenTheirWindows) {
  testing::ensureApplication();
  registerControls();
  zkVud control;
  control.setProp("UserPath", accountSet_.path());
  control.setProp("Password", db::accountSetPassword());
  control.setProp("UserName", "主管");
  QStringList opened;
  // The handlers must be in place before Refresh, which opens the windows modally and returns
  // after they close.
  ui_.onModal<frmCk>([&](frmCk& f) { opened << f.windowTitle(); });
  ui_.onModal<frmCp>([&](frmCp& f) { opened << f.windowTitle() + QString::number(f.CpNoEdit); });
  control.Refresh(1);
  control.Refresh(2);
  // The 0 after the second title is CpNoEdit: action 2 opens the product window for editing, not
  // as a picker.
  EXPECT_EQ(opened, (QStringList{"仓库管理", "产品管理0"}));
}

// A TEST_P suite runs only when instantiated, and a derived fixture is a suite of its own, so each
// needs its line.
ZK_ON_BOTH_ENGINES(Ck);
ZK_ON_BOTH_ENGINES(CkWindow);

}  // namespace
}  // namespace zk_Vud_Ocx::test
