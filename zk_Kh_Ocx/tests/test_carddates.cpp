// The card's dates and the search panel's dates typed by real keys on both engines: a date
// typed into an empty box is stored and shown again, an emptied one is stored as Null, a
// text that is no date is refused with the date message and stores nothing.
#include "db/Schema.h"
#include "db/Seed.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Brief/tables.h"
#include "zk_Kh_Ocx/tables.h"
#include "zkKh/tables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace zk_Kh_Ocx::test {
namespace {

class KhCardDates : public ::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    ::testing::ensureApplication();
    // The card tables, the functions whose rights the window checks, the list columns.
    for (const auto& decls : {tables(), zkKh::tables(), zk_Brief::tables()})
      for (const db::TableDecl& t : decls) db::ensureTable(conn(), t);
    db::loadSeedFile(conn(), "tSysFunc", ::testing::seedFile("tSysFunc"));
    db::loadSeedFile(conn(), "RptListDetail", ::testing::seedFile("RptListDetail.zk_Kh_Ocx"));
    conn().execute("INSERT INTO cardBox (BoxID, CardName) VALUES (1, 'one')");
    KhRecord& r = kh();
    static_cast<com::LoginContext&>(r) = com::LoginContext{};
    r.UserName = r.ZgName = QStringLiteral("系统负责人");
    r.myPower = QString(350, u'1');
    setKhConnection(conn_);
  }
  void TearDown() override {
    unloadEmptyForm();
    setKhConnection(nullptr);
  }

  // The stored day of a date column of the card named, "" for Null.
  QString stored(const char* column, const QString& name) {
    db::Recordset rs = conn().open(QStringLiteral("select %1 from cards where name = ?").arg(QLatin1String(column)), {name});
    if (rs.EOF_() || rs[0].isNull()) return {};
    return rs[0].toDate().toString(QStringLiteral("yyyy-MM-dd"));
  }
  // Types over the box's whole text, as after entering it.
  static void type(ui::DateBox* box, const QString& keys) {
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, keys);
  }
  static QString shownText(ui::DateBox* box) { return box->findChild<QLineEdit*>()->text().trimmed(); }

  ::testing::UiDriver ui_;
};

TEST_P(KhCardDates, TypedDatesAreStoredEmptiedOnesAreNullAndNoDateIsRefused) {
  frmKh f;
  f.setCardState(1);
  f.setBoxID(-1);
  f.show();
  QApplication::setActiveWindow(&f);
  f.SSTab2->setCurrentIndex(1);
  const QString example = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  const QString dateMessage = QStringLiteral("日期格式输入错误,应如:") + example;

  // A new card: the empty birthday and the anniversary (today) take typed dates; the
  // anniversary is still being typed when the card is saved.
  f.txtName2->setText(QStringLiteral("张三"));
  ASSERT_TRUE(f.dtpDate1->isNull());
  type(f.dtpDate1, QStringLiteral("19900512"));
  EXPECT_EQ(shownText(f.dtpDate1), QStringLiteral("19900512"));
  type(f.dtpDate2, QStringLiteral("2024-03-01"));
  ui_.answer(ui::vbYes);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("[张三]: 是否卡片新增?"));
  EXPECT_EQ(stored("Birthday", QStringLiteral("张三")), QStringLiteral("1990-05-12"));
  EXPECT_EQ(stored("CompDate", QStringLiteral("张三")), QStringLiteral("2024-03-01"));

  // Read back, emptied by Delete and by rubbing the text out: Null both.
  f.cmdAction_Click(2);
  ASSERT_EQ(f.txtName2->text(), QStringLiteral("张三"));
  EXPECT_EQ(f.dtpDate1->date(), QDate(1990, 5, 12));
  EXPECT_EQ(shownText(f.dtpDate1), QStringLiteral("1990-05-12"));
  f.dtpDate1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f.dtpDate1, Qt::Key_Delete);
  type(f.dtpDate2, QStringLiteral("2"));
  QTest::keyClick(f.dtpDate2, Qt::Key_Backspace);
  f.txtName2->setFocus();
  ui_.answer(ui::vbYes);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("[张三] ：是否卡片修改?"));
  EXPECT_EQ(stored("Birthday", QStringLiteral("张三")), QString());
  EXPECT_EQ(stored("CompDate", QStringLiteral("张三")), QString());

  // A day that no month has is refused when the box is left and again at the save, which
  // stores nothing and asks nothing.
  const qsizetype before = ui_.shownTexts().size();
  type(f.dtpDate1, QStringLiteral("2026-02-30"));
  ui_.answer(ui::vbOK);
  f.txtName2->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(ui_.shownTexts().size(), before + 1);
  EXPECT_EQ(ui_.shownTexts().last(), dateMessage);
  EXPECT_TRUE(f.dtpDate1->hasFocus());
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shownTexts().size(), before + 1) << "no question, no second message";
  EXPECT_EQ(shownText(f.dtpDate1), QStringLiteral("2026-02-30"));
  EXPECT_EQ(stored("Birthday", QStringLiteral("张三")), QString());
  // Mended, it is stored.
  QTest::keyClick(f.dtpDate1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(f.dtpDate1, QStringLiteral("2026-02-28"));
  ui_.answer(ui::vbYes);
  f.cmdSave_Click();
  EXPECT_EQ(stored("Birthday", QStringLiteral("张三")), QStringLiteral("2026-02-28"));

  // Leaving the card with a text that is no date: refused, the box keeps its date, and the
  // card's other edits are still offered and stored.
  f.txtComp2->setText(QStringLiteral("三友公司"));
  f.cardChanged = true;
  type(f.dtpDate1, QStringLiteral("2026-13-01"));
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbYes);
  f.offerCardSave();
  EXPECT_TRUE(ui_.shownTexts().contains(dateMessage));
  EXPECT_EQ(f.dtpDate1->date(), QDate(2026, 2, 28));
  EXPECT_EQ(stored("Birthday", QStringLiteral("张三")), QStringLiteral("2026-02-28"));
  db::Recordset comp = conn().open("select compname from cards where name = ?", {QStringLiteral("张三")});
  ASSERT_FALSE(comp.EOF_());
  EXPECT_EQ(comp[0].toString(), QStringLiteral("三友公司"));
  f.cardChanged = false;
  f.hide();
}

TEST_P(KhCardDates, TheSearchPanelsDatesTakeTypedDatesAndRefuseNoDate) {
  conn().execute("INSERT INTO cards (fID, BoxID, name, Birthday, toprint) VALUES (2, 1, ?, ?, 0), (3, 1, ?, NULL, 0)",
                 {QStringLiteral("张三"), QDate(1990, 5, 12), QStringLiteral("李四")});
  frmKh f;
  f.setCardState(0);
  f.setBoxID(-1);
  f.show();
  QApplication::setActiveWindow(&f);
  f.chkList->setChecked(false);
  f.chkDate[0]->setChecked(true);
  f.cboDate[0]->setCurrentIndex(2);   // 等于 ==
  ASSERT_EQ(f.selectQty, 0);

  // Today shown, emptied, then typed with and without separators.
  for (const QString& typed : {QStringLiteral("19900512"), QStringLiteral("1990-05-12")}) {
    f.dtpDate[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.dtpDate[0], Qt::Key_Delete);
    ASSERT_TRUE(f.dtpDate[0]->isNull());
    QTest::keyClicks(f.dtpDate[0], typed);
    if (f.selectQty > 0) ui_.answer(ui::vbNo);   // the first round's selection is replaced
    f.seekCards();
    EXPECT_EQ(f.dtpDate[0]->date(), QDate(1990, 5, 12)) << typed.toStdString();
    EXPECT_EQ(f.selectQty, 1) << typed.toStdString();
    EXPECT_EQ(f.txtName2->text(), QStringLiteral("张三"));
  }

  // No date: refused with the message, the list stays.
  type(f.dtpDate[0], QStringLiteral("20260230"));
  ui_.answer(ui::vbOK);
  f.seekCards();
  EXPECT_EQ(ui_.shownTexts().last(),
            QStringLiteral("日期格式输入错误,应如:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
  EXPECT_EQ(f.selectQty, 1);
  EXPECT_TRUE(f.dtpDate[0]->hasFocus());
  f.dtpDate[0]->setNull();
  f.hide();
}

ZK_ON_BOTH_ENGINES(KhCardDates);

}  // namespace
}  // namespace zk_Kh_Ocx::test
