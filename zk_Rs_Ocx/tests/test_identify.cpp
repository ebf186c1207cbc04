// Staff certificates: the save with its checks and its key, the search with its operators
// and department limit, the delete, and the brief types written back, on both engines.
#include "RsSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/Seed.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Brief/frmBrief2.h"
#include "zk_Brief/tables.h"
#include "zk_Brief/zkBrief.h"
#include "zk_Rs_Ocx/frmRs_Goods.h"
#include "zk_Rs_Ocx/frmRs_Identify.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsIdentify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zk_Rs_Ocx::test {
namespace {

class Identify : public RsSetTest {
 protected:
  void SetUp() override {
    if (!makeSet()) return;
    db::loadSeedFile(conn(), QStringLiteral("RptListDetail"),
                     testing::seedFile(QStringLiteral("RptListDetail.zk_Rs_Ocx")));
    db::loadSeedFile(conn(), QStringLiteral("tSysFunc"), testing::seedFile(QStringLiteral("tSysFunc.zk_Rs_Ocx")));
    connect();
    rs().Language = 0;
    rs().UserName = QStringLiteral("张三");
    rs().myPower = QString(600, u'1');
    rs().deptLimit.clear();
    rs().appTitle.clear();
    for (const auto& [code, name, bm] : {std::tuple{"001", "甲", "01"}, std::tuple{"002", "乙", "0102"},
                                         std::tuple{"003", "丙", "1001"}, std::tuple{"004", "丁", "0201"}})
      conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES (?, ?, ?, 1)"),
                     {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(bm)});
  }
  void card(const char* code, const char* number, const QDate& issued, const QDate& valid, double fee = 0,
            const char* name = "证") {
    conn().execute(
        QStringLiteral("INSERT INTO trsCard (fcode, fName, cardname, cardcode, cardjg, cardtime, usetime, pxfy) "
                       "VALUES (?, '某', ?, ?, '局', ?, ?, ?)"),
        {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(number), vb::Variant(issued),
         vb::Variant(valid), fee});
  }
  QStringList column(const QString& sql) {
    QStringList out;
    for (db::Recordset r = conn().open(sql); !r.EOF_(); r.MoveNext()) out << r[0].toString();
    return out;
  }
  static QStringList listed(const frmRs_Identify& f) {
    QStringList out;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) out << f.Grid1->GetText(1, r) + u'/' + f.Grid1->GetText(4, r);
    return out;
  }
  static void fill(frmRs_Identify& f, const QStringList& t) {
    for (int i : {0, 1, 2, 3, 4, 7, 8}) f.Text3[size_t(i)]->setText(t.value(i));
  }
  testing::UiDriver ui_;
};

// Saving checks the entry, stores the certificate, keeps the panel open for the next one
// and writes the seven brief types back.
TEST_P(Identify, SaveChecksTheEntryAndWritesTheBriefTypesBack) {
  frmRs_Identify f;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("员工持证情况"));
  f.cmdAdd_Click();
  EXPECT_EQ(f.Text3[8]->text(), QStringLiteral("0.00"));
  struct Case {
    QStringList texts;
    const char* message;
  };
  const Case refused[] = {
      {{"001", "甲", "", "A1", "局"}, "证件名：不能为空，请输入内容！"},
      {{"009", "甲", "电工证", "A1", "局"}, "此工号不存在,请查证!"},
      {{"001", "乙", "电工证", "A1", "局"}, "此人工号与姓名不符,请查证!"},
      {{"001", "甲", "电工证", "A1", "局", "", "", "", "12a"}, "培训费用必须为数字型!"},
  };
  for (const Case& c : refused) {
    fill(f, c.texts);
    ui_.answer(ui::vbOK);
    f.cmdSave_Click();
    EXPECT_EQ(ui_.shown().back().text, QString::fromUtf8(c.message));
  }
  // Bind 发证机关 and 培训费用; nothing is stored before a save.
  for (const auto& [index, type] : {std::pair{4, "7001"}, std::pair{8, "7002"}}) {
    f.Label4_RightClick(index, QPoint(1, 1));
    f.txtLblTag->setText(QString::fromLatin1(type));
    f.cmdItem_Click();
  }
  EXPECT_EQ(f.Label4Name->text(), QStringLiteral("培训费用"));
  EXPECT_TRUE(column(QStringLiteral("SELECT fieldbrieftype FROM RptListDetail WHERE fTable = 'trscard' AND "
                                    "fieldbrieftype <> ''"))
                  .isEmpty());
  // A name with blanks around passes and is stored as typed; an empty fee stores 0.
  rs().deptLimit = QStringLiteral("01");
  fill(f, {"002", " 乙 ", "电工证", "A1", "局"});
  f.DTPUser->setDate(QDate(2030, 1, 1));
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shownTexts().mid(ui_.shownTexts().size() - 2), (QStringList{"确定：保存当前记录？", "存盘完毕!"}));
  EXPECT_TRUE(f.Pict->isVisibleTo(&f));
  EXPECT_TRUE(f.Text3[0]->text().isEmpty());
  EXPECT_EQ(column(QStringLiteral(
                "SELECT fcode || '/' || fName || '/' || usetime || '/' || CAST(pxfy AS INTEGER) FROM trsCard")),
            QStringList{"002/ 乙 /2030-01-01/0"});
  EXPECT_EQ(column(QStringLiteral("SELECT COALESCE(fieldbrieftype, '') FROM RptListDetail WHERE fTable = 'trscard' "
                                  "ORDER BY OrderID")),
            (QStringList{"", "", "7001", "", "", "", "7002", "", ""}));
  // Outside the limit: refused.
  fill(f, {"003", "丙", "电工证", "A1", "局"});
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("此人不属于你部门,无权录入!"));
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmRs_Identify.png"))));
    EXPECT_EQ(testing::cutDateTimeBoxes(f), QStringList());
  }
}

// The search: the validity condition as it opens finds the expired certificates, the
// department limit is a code prefix, and more than 500 rows ask first.
TEST_P(Identify, SearchListsOnlyTheRowsItMeans) {
  const QDate today = QDate::currentDate();
  card("001", "A1", QDate(2024, 1, 5), today.addDays(-1), 12);
  card("002", "A2", QDate(2024, 1, 1), today, 300);
  card("003", "A3", QDate(2024, 2, 1), today.addDays(-30));
  card("004", "A4", QDate(2024, 3, 1), today.addDays(-30));
  card("009", "A9", QDate(2024, 3, 1), today.addDays(-30));  // no such employee
  frmRs_Identify f;
  f.ensureLoaded();
  auto search = [&] {
    f.cmdSeek_Click();
    return listed(f);
  };
  EXPECT_EQ(search(), (QStringList{"002/A2", "001/A1", "003/A3", "004/A4"}));
  EXPECT_EQ(f.Grid1->GetText(6, 2), QStringLiteral("2024-01-05"));
  EXPECT_EQ(f.Grid1->GetText(9, 1), QStringLiteral("300"));
  // Ticked as it opens: expired before today.
  f.Check1[6]->click();
  EXPECT_TRUE(f.Combo1->isEnabled());
  EXPECT_EQ(search(), (QStringList{"001/A1", "003/A3", "004/A4"}));
  f.Check1[6]->click();
  // The issue range includes both ends; an empty text condition is unticked.
  f.Check1[5]->click();
  f.DtpTime1->setDate(QDate(2024, 1, 1));
  f.DTPTime2->setDate(QDate(2024, 2, 1));
  f.Check1[2]->click();
  EXPECT_EQ(search(), (QStringList{"002/A2", "001/A1", "003/A3"}));
  EXPECT_FALSE(f.Check1[2]->isChecked());
  EXPECT_FALSE(f.Text4[2]->isEnabled());
  f.Check1[5]->click();
  // The fee with its operator.
  f.Check1[8]->click();
  f.Combo2->setCurrentText(QStringLiteral(">="));
  f.Text4[8]->setText(QStringLiteral("12"));
  EXPECT_EQ(search(), (QStringList{"002/A2", "001/A1"}));
  f.Check1[8]->click();
  // Limited to 01: 01 and 0102, not 1001 or 0201.
  rs().deptLimit = QStringLiteral("01");
  EXPECT_EQ(search(), (QStringList{"002/A2", "001/A1"}));
  rs().deptLimit.clear();
  // A quote in a ticked condition stops the search.
  f.Check1[3]->click();
  f.Text4[3]->setText(QStringLiteral("A'"));
  ui_.answer(ui::vbOK);
  search();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("您不能输入单引号,请删除!"));
  f.Check1[3]->click();

  // 501 listed rows ask; Yes leaves the grid empty.
  db::Transaction tx = conn().begin();
  for (int i = 0; i < 497; ++i) card("001", qPrintable(QStringLiteral("B%1").arg(i)), QDate(2025, 1, 1), today);
  tx.commit();
  ui_.answer(ui::vbYes);
  EXPECT_TRUE(search().isEmpty());
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("要列示的记录太多,是否增加过滤条件!"));
  ui_.answer(ui::vbNo);
  EXPECT_EQ(search().size(), 501);
}

// A change rewrites the certificate it opened and refuses a number the employee holds
// already; a delete removes only that employee's row, and the grid row only once it is gone.
TEST_P(Identify, ChangeAndDeleteTouchOnlyTheirCertificate) {
  card("001", "A1", QDate(2024, 1, 1), QDate(2030, 1, 1));
  card("001", "A2", QDate(2024, 1, 2), QDate(2030, 1, 1));
  card("002", "A1", QDate(2024, 1, 3), QDate(2030, 1, 1));
  frmRs_Identify f;
  f.ensureLoaded();
  f.cmdSeek_Click();
  ASSERT_EQ(listed(f), (QStringList{"001/A1", "001/A2", "002/A1"}));

  f.Grid1->SetActiveCell(1, 1);
  f.cmdChg_Click();
  EXPECT_EQ(f.Text3[3]->text(), QStringLiteral("A1"));
  f.Text3[1]->setText(QStringLiteral("甲"));
  f.Text3[3]->setText(QStringLiteral("A2"));
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_TRUE(ui_.shown().back().text.contains(QStringLiteral("A2"))) << ui_.shown().back().text.toStdString();
  f.Text3[3]->setText(QStringLiteral("A3"));
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("存盘完毕!"));
  EXPECT_EQ(column(QStringLiteral("SELECT fcode || '/' || cardcode FROM trsCard ORDER BY fcode, cardcode")),
            (QStringList{"001/A2", "001/A3", "002/A1"}));
  EXPECT_FALSE(f.Pict->isVisibleTo(&f));
  // Adding a number the employee holds already is refused too.
  f.cmdAdd_Click();
  fill(f, {"002", "乙", "证", "A1", "局"});
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM trsCard")), QStringList{"3"});
  f.cmdSaveCancel_Click();

  // Delete 002/A1: 001's rows stay.
  f.cmdSeek_Click();
  ASSERT_EQ(listed(f), (QStringList{"001/A3", "001/A2", "002/A1"}));
  f.Grid1->SetActiveCell(1, 3);
  ui_.answer(ui::vbYes);
  f.cmdDel_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("某: 真的要删除证件号码为[A1]的记录吗？"));
  EXPECT_EQ(column(QStringLiteral("SELECT fcode || '/' || cardcode FROM trsCard ORDER BY fcode, cardcode")),
            (QStringList{"001/A2", "001/A3"}));
  EXPECT_EQ(listed(f), (QStringList{"001/A3", "001/A2"}));
  // A delete the database refuses keeps the row in the list.
  if (!pg()) {
    conn().execute(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON trsCard BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    f.Grid1->SetActiveCell(1, 1);
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbOK);
    f.cmdDel_Click();
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("存盘错误!"));
    EXPECT_EQ(listed(f), (QStringList{"001/A3", "001/A2"}));
  }
}

ZK_ON_BOTH_ENGINES(Identify);

// Both windows on the template account set: a label's brief type offers its codes through
// the code-table control, Enter looks the employee up, the staff picker fills code and name,
// and the certificate model's rights gate the panel.
class StaffAffairPicks : public testing::AccountSetTest {
 protected:
  StaffAffairPicks() {
    testing::ensureApplication();
    zk_Brief::registerControls();
    saved_ = rs();
    RsRecord& r = rs();
    r.UserPath = accountSet_.path();
    r.Password = db::accountSetPassword();
    r.SQLData = 0;
    r.Language = 0;
    r.UserName = QStringLiteral("张三");
    r.myPower = QString(600, u'1');
    r.deptLimit.clear();
    setRsConnection(accountSet_.connection());
    conn().execute(QStringLiteral("DELETE FROM BriefDetail WHERE BriefType = '7001'"));
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName, BriefTag) VALUES "
                                  "('7001', '01', ?, 0)"),
                   {QStringLiteral("国家安全生产监督管理总局培训中心")});
    conn().execute(
        QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES ('001', '甲', '01', 1), "
                       "('002', '乙', '01', 2)"));
  }
  ~StaffAffairPicks() override {
    releaseEmptyForm();
    setRsConnection(nullptr);
    rs() = saved_;
  }
  static std::function<void(zk_Brief::frmBrief2&)> pickFirst() {
    return [](zk_Brief::frmBrief2& b) {
      for (const QString& k : b.TreeView1->keys())
        if (b.TreeView1->nodeText(k).contains(QStringLiteral("培训中心"))) {
          b.TreeView1_NodeClick(k);
          b.TreeView1_DblClick();
          return;
        }
      b.cmdExit_Click();
    };
  }
  RsRecord saved_;
  testing::UiDriver ui_;
};

TEST_F(StaffAffairPicks, LabelsOfferTheirCodesAndEnterFindsTheEmployee) {
  const QString name = QStringLiteral("国家安全生产监督管理总局培训中心");  // 32 bytes
  // Lending: the name is cut to the box silently.
  frmRs_Goods g;
  g.State = 1;
  g.ensureLoaded();
  g.cmdAdd_Click();
  g.Label3_RightClick(8, QPoint(1, 1));
  g.txtLblTag->setText(QStringLiteral("7001"));
  g.cmdItem_Click();
  ui_.onModal<zk_Brief::frmBrief2>(pickFirst());
  g.Label3_DblClick(8);
  EXPECT_EQ(g.Text3[8]->text(), name.left(10));
  // Enter in the name box finds the code; an unknown code keeps the focus.
  g.Text3[1]->setText(QStringLiteral("乙"));
  EXPECT_TRUE(g.Text3_Enter(1));
  EXPECT_EQ(g.Text3[0]->text(), QStringLiteral("002"));
  g.Text3[0]->setText(QStringLiteral("009"));
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(g.Text3_Enter(0));
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("此人个人档案不存在,请查证!"));
  // The staff picker fills code and name.
  ui_.onModal<frmRs_list>([](frmRs_list& l) {
    l.lstLook->setCurrentRow(0);
    l.cmdSel_Click();
  });
  g.cmdStaff2_Click();
  EXPECT_EQ(g.Text3[0]->text() + g.Text3[1]->text(), QStringLiteral("001甲"));

  // Certificates: cut with the label's message; the code box finds staff in service only.
  frmRs_Identify f;
  f.ensureLoaded();
  f.Label4_RightClick(4, QPoint(1, 1));
  EXPECT_EQ(f.Label4Name->text(), QStringLiteral("发证机关"));
  f.txtLblTag->setText(QStringLiteral("7001"));
  f.cmdItem_Click();
  f.cmdAdd_Click();
  ui_.onModal<zk_Brief::frmBrief2>(pickFirst());
  ui_.answer(ui::vbOK);
  f.Label4_DblClick(4);
  EXPECT_EQ(f.Text3[4]->text(), name.left(15));
  EXPECT_TRUE(ui_.shown().back().text.startsWith(QStringLiteral("发证机关：")))
      << ui_.shown().back().text.toStdString();
  ui_.answer(ui::vbOK);
  f.Label4_RightClick(1, QPoint(1, 1));
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("无须备选项目设置!"));
  for (const auto& [code, found] : {std::pair{"001", true}, std::pair{"002", false}}) {
    f.Text3[1]->clear();
    f.Text3[0]->setText(QString::fromLatin1(code));
    if (!found) ui_.answer(ui::vbOK);
    EXPECT_EQ(f.Text3_Enter(0), found) << code;
    EXPECT_EQ(f.Text3[1]->text(), found ? QStringLiteral("甲") : QString());
  }
  ui_.answer(ui::vbNo);  // 是否保存?: what was typed goes
  f.cmdSaveCancel_Click();

  // Without the add right of the certificate model the panel stays shut.
  rs().myPower = QString(600, u'0');
  ui_.answer(ui::vbOK);
  f.cmdAdd_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("您无权进入!"));
  EXPECT_FALSE(f.Pict->isVisibleTo(&f));
  EXPECT_TRUE(f.cmdAdd->isEnabled());
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
