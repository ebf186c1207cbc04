// Import of report formats from another database file: a name with an apostrophe, the main
// row and its items together or not at all, the outcome as it happened.
#include "zk_Pnt/mdlRptLoad.h"

#include "PntTest.h"
#include "db/Connect.h"
#include "db/Error.h"
#include "zk_Pnt/tables.h"
#include "zk_Pnt/frmRptLoad.h"
#include "zk_Pnt/zkPrint.h"
#include "testing/PgServer.h"
#include "testing/Screenshot.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <QTemporaryDir>

namespace zk_Pnt::test {
namespace {

class RptLoad : public PntTest {
 protected:
  std::shared_ptr<db::Connection> makeSource(const QString& file, const QString& password) {
    auto src = db::createDatabaseFile(dir_.filePath(file), password);
    for (const db::TableDecl& t : tables()) db::ensureTable(*src, t);
    return src;
  }
  static void addFormat(db::Connection& c, const QString& name, const QStringList& items) {
    c.execute(QStringLiteral("INSERT INTO tPntDes (fName, fTabType, fwidth) VALUES (?, 'cardfiler', 180)"), {name});
    for (const QString& text : items)
      c.execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fType, ftext) VALUES (?, 1, ?)"), {name, text});
  }
  long count(const QString& sql, const QString& name) { return long(conn().open(sql, {name})[0].toDouble()); }

  QTemporaryDir dir_;
};

TEST_F(RptLoad, FormatsComeInWithTheirItemsOrNotAtAll) {
  auto src = makeSource(QStringLiteral("other.mdb"), db::accountSetPassword());
  addFormat(*src, QStringLiteral("O'Brien卡"), {QStringLiteral("甲"), QStringLiteral("乙")});
  addFormat(*src, QStringLiteral("坏"), {QStringLiteral("好"), QStringLiteral("boom")});
  src->close();
  QStringList names;
  ASSERT_TRUE(listImportNames(dir_.filePath(QStringLiteral("other.mdb")), 1, names));
  EXPECT_EQ(names.size(), 2);
  // A destination that refuses one item.
  conn().execute(QStringLiteral("CREATE TRIGGER tNoBoom BEFORE INSERT ON tPntDesDetail WHEN NEW.ftext = 'boom' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

  const ImportOutcome out = importFormats(dir_.filePath(QStringLiteral("other.mdb")), 1, {}, true);
  EXPECT_EQ(out.imported, 1);
  ASSERT_EQ(out.failed.size(), 1);
  EXPECT_TRUE(out.failed[0].startsWith(QStringLiteral("坏: "))) << out.failed[0].toStdString();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDes WHERE fName = ?"), QStringLiteral("O'Brien卡")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), QStringLiteral("O'Brien卡")), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDes WHERE fName = ?"), QStringLiteral("坏")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), QStringLiteral("坏")), 0);

  // Again with replace: still one copy of each row.
  const ImportOutcome again = importFormats(dir_.filePath(QStringLiteral("other.mdb")), 1, {QStringLiteral("O'Brien卡")}, true);
  EXPECT_EQ(again.imported, 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), QStringLiteral("O'Brien卡")), 2);
  // A name the source lacks is reported, not counted.
  const ImportOutcome missing = importFormats(dir_.filePath(QStringLiteral("other.mdb")), 1, {QStringLiteral("无")}, true);
  EXPECT_EQ(missing.imported, 0);
  EXPECT_EQ(missing.failed, QStringList{QStringLiteral("无: 未有报表数据引入！")});
  // Without replacing, a name already here is refused in plain words and its rows stay single.
  const ImportOutcome kept = importFormats(dir_.filePath(QStringLiteral("other.mdb")), 1, {QStringLiteral("O'Brien卡")}, false);
  EXPECT_EQ(kept.failed, QStringList{QStringLiteral("O'Brien卡: 该[表单名]已有存在!")});
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), QStringLiteral("O'Brien卡")), 2);
}

TEST_F(RptLoad, DesignDatabasesOpenWithTheDesignPassword) {
  auto src = makeSource(QStringLiteral("design0.mdb"), kDesignPasswordDefault);
  addFormat(*src, QStringLiteral("信封"), {QStringLiteral("邮编")});
  src->close();
  EXPECT_EQ(importPassword(dir_.filePath(QStringLiteral("design0.mdb"))), QStringLiteral("kbw"));
  // Everything of a kind the source has none of: said so, nothing touched.
  const ImportOutcome none = importFormats(dir_.filePath(QStringLiteral("design0.mdb")), 0, {}, true);
  EXPECT_EQ(none.imported, 0);
  EXPECT_EQ(none.failed, QStringList{QStringLiteral("报表 -- (tPntSet): 未有报表数据引入！")});
  const ImportOutcome out = importFormats(dir_.filePath(QStringLiteral("design0.mdb")), 1, {}, false);
  EXPECT_EQ(out.imported, 1);
  EXPECT_TRUE(out.failed.isEmpty());
}

TEST_F(RptLoad, TheWindowListsTheSourceAndReportsWhatCameIn) {
  auto src = makeSource(QStringLiteral("other.mdb"), db::accountSetPassword());
  addFormat(*src, QStringLiteral("中文卡"), {QStringLiteral("甲")});
  addFormat(*src, QStringLiteral("安全卡"), {QStringLiteral("乙")});
  src->close();
  FrmRptLoad form;
  form.txtLoadPath->setText(dir_.filePath(QStringLiteral("other.mdb")));
  form.txtLoadPath_LostFocus();
  ASSERT_EQ(form.List1->count(), 2);
  EXPECT_EQ(form.List1->item(0)->text(), QStringLiteral("安全卡"));   // pinyin order
  ASSERT_TRUE(testing::grabPng(form, QStringLiteral(ZK_SCREENS_DIR "/frmRptLoad.png")));
  ui_.answer(ui::vbOK);   // nothing ticked
  form.cmdLoad_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请选定引入报表。"));
  // Everything ticked, then one name unticked: no longer everything, the other stays ticked;
  // clearing the box itself leaves the ticks alone.
  form.chkSelectAll->setChecked(true);
  form.List1->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(form.chkSelectAll->isChecked());
  EXPECT_EQ(form.List1->item(1)->checkState(), Qt::Checked);
  form.chkSelectAll->setChecked(true);
  form.chkSelectAll->setChecked(false);
  EXPECT_EQ(form.List1->item(0)->checkState(), Qt::Checked);
  form.List1->item(0)->setCheckState(Qt::Unchecked);
  // The other kind from a file without print tasks: the path stays for the way back.
  form.OptTable[0]->setChecked(true);
  EXPECT_EQ(form.List1->count(), 0);
  form.OptTable[1]->setChecked(true);
  ASSERT_EQ(form.List1->count(), 2);
  EXPECT_TRUE(form.cmdLoad->isEnabled());
  form.List1->item(1)->setCheckState(Qt::Checked);
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  form.cmdLoad_Click();
  const QString outcome = ui_.shown().back().text;
  EXPECT_TRUE(outcome.contains(QStringLiteral("已引入: 1"))) << outcome.toStdString();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDes WHERE fName = ?"), form.List1->item(1)->text()), 1);
  // A path to nothing: the data-path message once, the box emptied.
  form.txtLoadPath->setText(dir_.filePath(QStringLiteral("none.mdb")));
  ui_.answer(ui::vbOK);
  form.txtLoadPath_LostFocus();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("数据路径错误!"));
  EXPECT_TRUE(form.txtLoadPath->text().isEmpty());
  EXPECT_FALSE(form.cmdLoad->isEnabled());
}

// The host's import menu: the control holds only the account set's login, no open connection.
TEST_F(RptLoad, TheHostsImportRequestCopiesIntoTheAccountSet) {
  auto src = makeSource(QStringLiteral("other.mdb"), db::accountSetPassword());
  addFormat(*src, QStringLiteral("档案卡"), {QStringLiteral("甲"), QStringLiteral("乙")});
  src->close();
  clearState();
  zkPrint c;
  c.setProp(QStringLiteral("userpath"), QString(set_.path()).replace(QLatin1Char('/'), QLatin1Char('\\')));
  c.setProp(QStringLiteral("Password"), db::accountSetPassword());
  c.setProp(QStringLiteral("SqlData"), 0);
  c.setProp(QStringLiteral("myType"), 100);
  ui_.onModal<FrmRptLoad>([&](FrmRptLoad& f) {
    // Not the account set in use, whichever way its path is written.
    f.txtLoadPath->setText(set_.path());
    f.txtLoadPath_LostFocus();
    ui_.answer(ui::vbOK);
    f.cmdLoad_Click();
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("数据库文件当前正在使用。"));
    f.txtLoadPath->setText(dir_.filePath(QStringLiteral("other.mdb")));
    f.txtLoadPath_LostFocus();
    ASSERT_EQ(f.List1->count(), 1);
    f.List1->item(0)->setCheckState(Qt::Checked);
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdLoad_Click();
  });
  c.Refresh();
  ASSERT_FALSE(ui_.shown().empty());
  EXPECT_TRUE(ui_.shown().back().text.contains(QStringLiteral("已引入: 1"))) << ui_.shown().back().text.toStdString();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), QStringLiteral("档案卡")), 2);
}

// The host's import request on a server set whose server is stopped: the window names the
// server out of reach and claims nothing finished; once it is back the same import is done.
TEST_F(RptLoad, AServerOutOfReachIsNamedAndNothingClaimedDone) {
  testing::PgServer server;
  ZK_REQUIRE_PG_SERVER(server);
  {
    auto pg = server.createDatabase(QStringLiteral("rpt"));
    ASSERT_TRUE(pg);
    for (const db::TableDecl& t : tables()) db::ensureTable(*pg, t);
    pg->close();
  }
  auto src = makeSource(QStringLiteral("other.mdb"), db::accountSetPassword());
  addFormat(*src, QStringLiteral("档案卡"), {QStringLiteral("甲")});
  src->close();
  clearState();
  zkPrint c;
  c.setProp(QStringLiteral("userpath"), server.server());
  c.setProp(QStringLiteral("Password"), server.password());
  c.setProp(QStringLiteral("SqlData"), 1);
  c.setProp(QStringLiteral("UserID"), server.user());
  c.setProp(QStringLiteral("Default"), QStringLiteral("rpt"));
  c.setProp(QStringLiteral("myType"), 100);
  ASSERT_TRUE(server.stop());
  ui_.onModal<FrmRptLoad>([&](FrmRptLoad& f) {
    f.txtLoadPath->setText(dir_.filePath(QStringLiteral("other.mdb")));
    f.txtLoadPath_LostFocus();
    f.chkSelectAll->setChecked(true);
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdLoad_Click();
    ASSERT_TRUE(server.start());
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdLoad_Click();
  });
  c.Refresh();
  const QStringList shown = ui_.shownTexts();
  ASSERT_EQ(shown.size(), 4) << shown.join(" | ").toStdString();
  EXPECT_EQ(shown[1], QStringLiteral("报表引入中断：无法连接数据库服务器，请检查网络或服务器后重试。") +
                          QStringLiteral("\n已引入: 0"))
      << shown[1].toStdString();
  EXPECT_EQ(ui_.shown()[1].style, ui::vbExclamation);
  EXPECT_EQ(shown[3], QStringLiteral("报表引入完毕。\n已引入: 1"));
  auto pg = server.connect(QStringLiteral("rpt"));
  ASSERT_TRUE(pg);
  EXPECT_EQ(pg->open(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), {QStringLiteral("档案卡")})[0]
                .toLong(),
            1);
  pg->close();
}

}  // namespace
}  // namespace zk_Pnt::test
