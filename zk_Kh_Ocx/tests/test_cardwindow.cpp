// The card window: opening, the list and its counts, showing a card, adding and changing,
// the modes and their rights, the stored selection; key allocation and pinyin order on
// both engines.
#include "KhTest.h"

#include "db/Schema.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/tables.h"
#include "zk_Kh_Ocx/zkkh.h"

#include <QApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace zk_Kh_Ocx::test {
namespace {

class KhCardWindow : public KhTest {
 protected:
  void card(int id, const QString& name, const QString& comp, int toprint = 1, int box = 1) {
    conn().execute("INSERT INTO cards (fID, BoxID, name, compname, toprint, type, fMoneyA) VALUES (?, ?, ?, ?, ?, '3', 12.5)",
                   {id, box, name, comp, toprint});
  }
  // A window as the control opens it: loaded, mode, box, not shown.
  std::unique_ptr<frmKh> open(int box = -1, int state = 0) {
    auto f = std::make_unique<frmKh>();
    f->setCardState(state);
    f->setBoxID(box);
    return f;
  }
  QString lastShown() const { return ui_.shownTexts().isEmpty() ? QString() : ui_.shownTexts().last(); }
};

TEST_F(KhCardWindow, ListsTheSelectionWithCountsInBothLanguages) {
  for (int i = 1; i <= 120; ++i) card(i + 1, QStringLiteral("客户%1").arg(i), "公司", i <= 15 ? 1 : 0);
  for (int lang : {0, 1}) {
    kh().Language = lang;
    auto f = open();
    EXPECT_EQ(f->selectQty, 15);
    EXPECT_EQ(f->listModel()->rowCount(), 15);
    EXPECT_EQ(f->statusText(2), lang == 0 ? "共有卡片: 120 张" : "共有卡片: 120 張");
    EXPECT_EQ(f->statusText(3), lang == 0 ? "选入卡片: 15 张" : "選入卡片: 15 張");
    EXPECT_EQ(f->statusText(4), lang == 0 ? "第1张" : "第1張");
    EXPECT_EQ(f->windowTitle(), lang == 0 ? "Zorvik客户管理系统" : "Zorvik客戶管理系統");
    EXPECT_EQ(f->cboIndex->itemText(0), "按 [姓名]");
    EXPECT_EQ(f->cboIndex->count(), 8);
    EXPECT_EQ(f->SSTab2->tabText(1), lang == 0 ? "其他信息" : "家庭信息");
    // The first card of the list is on the pages.
    EXPECT_EQ(f->txtName2->text(), f->listModel()->data(f->listModel()->index(0, 1), Qt::DisplayRole).toString());
    EXPECT_EQ(f->txtMoneyA1->text(), "12.50");
    EXPECT_EQ(f->txtLevel2->text(), "3");
    EXPECT_EQ(f->dtpDate1->date(), QDate(1899, 12, 30));  // Null birthday shows empty
    f->resize(1000, 680);
    EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_%1.png").arg(lang)));
    // The search panel in place of the list, and the second card page in add mode.
    f->chkList->setChecked(false);
    f->cmdAction_Click(1);
    f->SSTab2->setCurrentIndex(1);
    EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_add_%1.png").arg(lang)));
    f->cmdCancel_Click();
    EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_search_%1.png").arg(lang)));
    f->unload();
  }
}

TEST_F(KhCardWindow, ListSortsInPinyinOrder) {
  card(2, "张三", "");
  card(3, "李四", "");
  card(4, "阿明", "");
  card(5, "王五", "");
  auto f = open();
  QStringList names;
  for (int r = 0; r < f->listModel()->rowCount(); ++r)
    names << f->listModel()->data(f->listModel()->index(r, 1), Qt::DisplayRole).toString();
  EXPECT_EQ(names, QStringList({"阿明", "李四", "王五", "张三"}));
}

TEST_F(KhCardWindow, RefusedConditionListsNothingAndSaysSo) {
  card(2, "张三", "甲");
  auto f = open();
  f->listWhere = "nosuchcolumn=1";
  ui_.answer(ui::vbOK);
  f->refreshCardList();
  EXPECT_EQ(f->selectQty, 0);
  EXPECT_EQ(f->listModel()->rowCount(), 0);
  EXPECT_FALSE(f->listError.isEmpty());
  EXPECT_TRUE(lastShown().startsWith("卡片查询条件无法执行: ")) << lastShown().toStdString();
}

TEST_F(KhCardWindow, AddTakesKeyAboveBothTablesAndKeepsProvinceAndCity) {
  auto f = open(-1, 1);
  ASSERT_EQ(f->cardState(), 1);
  // Empty name and company (blanks only) are refused.
  f->txtName2->setText("   ");
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_EQ(lastShown(), "请输入卡片信息!");
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards"), 0);

  f->txtName2->setText("张三");
  f->cboProv2->setEditText("广东");
  f->cboCity2->setEditText("广州");
  ui_.answer(ui::vbYes);
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shownTexts().last(), "[张三]: 是否卡片新增?");
  EXPECT_EQ(value("SELECT fID FROM cards WHERE name = '张三'"), "2");
  EXPECT_EQ(value("SELECT toprint FROM cards WHERE fID = 2"), "1");
  EXPECT_EQ(f->txtName2->text(), "");
  EXPECT_EQ(f->cboProv2->currentText(), "广东");
  EXPECT_EQ(f->cboCity2->currentText(), "广州");
  EXPECT_EQ(f->selectQty, 1);

  // The bin holds a higher key: the next card goes above it.
  conn().execute("INSERT INTO cards_del (fID, name) VALUES (40, 'x')");
  f->txtComp2->setText("乙公司");
  ui_.answer(ui::vbYes);
  f->cmdSave_Click();
  EXPECT_EQ(value("SELECT fID FROM cards WHERE compname = '乙公司'"), "41");

  // Declining stores nothing and keeps the typed card.
  f->txtName2->setText("王五");
  ui_.answer(ui::vbNo);
  f->cmdSave_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards"), 2);
  EXPECT_EQ(f->txtName2->text(), "王五");
  EXPECT_TRUE(f->needRefresh);
}

TEST_F(KhCardWindow, ChangeAsksWithTheLoadedNameAndStores) {
  card(2, "张三", "甲");
  auto f = open();
  f->cmdAction_Click(2);
  ASSERT_EQ(f->cardState(), 2);
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_EQ(lastShown(), "卡片信息未有修改!");
  f->txtName2->setText("张三丰");
  f->txtMoneyA1->setText("7.5");
  f->cardChanged = true;
  ui_.answer(ui::vbYes);
  f->cmdSave_Click();
  EXPECT_EQ(lastShown(), "[张三] ：是否卡片修改?");
  EXPECT_EQ(value("SELECT name FROM cards WHERE fID = 2"), "张三丰");
  EXPECT_EQ(value("SELECT fMoneyA FROM cards WHERE fID = 2"), "7.5");
  EXPECT_EQ(value("SELECT toprint FROM cards WHERE fID = 2"), "1");
  EXPECT_TRUE(value("SELECT Birthday FROM cards WHERE fID = 2").isEmpty());  // Null stays Null
  EXPECT_EQ(f->cardState(), 2);
}

TEST_F(KhCardWindow, ModesFollowTheRights) {
  card(2, "张三", "甲");
  auto f = open();
  // Delete mode: the save button carries the delete caption.
  f->cmdAction_Click(3);
  EXPECT_EQ(f->cmdSave->text(), "删除(&D)");
  EXPECT_TRUE(f->txtName2->isReadOnly());
  EXPECT_EQ(f->statusText(6), "状态: [删除]");
  f->cmdCancel_Click();
  EXPECT_EQ(f->cardState(), 0);
  EXPECT_TRUE(f->cmdAction[1]->isVisibleTo(f.get()));
  EXPECT_FALSE(f->cmdSave->isVisibleTo(f.get()));

  // No right to add: refused, nothing changes.
  QString p = kh().myPower;
  p[f->rightsBase] = u'0';  // position base + 1
  kh().myPower = p;
  ui_.answer(ui::vbOK);
  f->cmdAction_Click(1);
  EXPECT_EQ(lastShown(), "您无权进行新增 !");
  EXPECT_EQ(f->cardState(), 0);
  f->unload();
}

TEST_F(KhCardWindow, MissingFunctionRefusesEveryMode) {
  conn().execute("DELETE FROM tSysFunc WHERE model_name IN ('mnuCardAdd', 'mnuCard')");
  ui_.answer(ui::vbOK);
  auto f = open();
  EXPECT_EQ(f->rightsBase, 1000);
  EXPECT_EQ(lastShown(), "您无权进行查询 !");
  ui_.answer(ui::vbOK);
  f->cmdAction_Click(2);
  EXPECT_EQ(lastShown(), "您无权进行修改 !");
}

TEST_F(KhCardWindow, ClosingStoresTheSelectionInOneGo) {
  card(2, "张三", "甲", 1);
  card(3, "李四", "乙", 0);
  card(4, "王五", "丙", 0);
  auto f = open();
  f->listWhere = "name='李四'";
  f->refreshCardList();
  ui_.answer(ui::vbCancel);
  EXPECT_FALSE(f->unload(ui::vbFormControlMenu));
  EXPECT_EQ(lastShown(), "退出: 是否保存本次查询结果 ?");
  ui_.answer(ui::vbYes);
  EXPECT_TRUE(f->unload(ui::vbFormControlMenu));
  EXPECT_EQ(value("SELECT group_concat(fID) FROM cards WHERE toprint=1"), "3");
}

TEST_F(KhCardWindow, ControlModeOneOpensTheWindowModeless) {
  card(2, "张三", "甲");
  const KhRecord keep = kh();
  zkkh c;  // a new control starts the library's context afresh
  static_cast<com::LoginContext&>(kh()) = keep;
  c.Refresh(1, 0);
  frmKh* f = frmKh::instance();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->cardState(), 0);
  EXPECT_EQ(f->selectQty, 1);
  f->unload();
}

TEST_F(KhCardWindow, SearchPanelAddsAndRemovesFromTheSelection) {
  card(2, "张三", "甲", 1);
  card(3, "李四", "乙", 0);
  card(4, "张五", "丙", 0);
  auto f = open();
  f->show();
  ASSERT_EQ(f->selectQty, 1);
  // Add the cards named 张*: the question, then "(toprint=1 Or (...))".
  f->seekCheck("name")->setChecked(true);
  f->seekText("name")->setText("张*");
  ui_.answer(ui::vbYes);
  f->seekCards();
  EXPECT_TRUE(lastShown().startsWith("目前选入卡片1张:")) << lastShown().toStdString();
  EXPECT_TRUE(f->listWhere.startsWith("(toprint=1 Or (")) << f->listWhere.toStdString();
  EXPECT_EQ(f->selectQty, 2);
  // Removing with nothing ticked leaves no card, silently.
  f->seekCheck("name")->setChecked(false);
  const int shown = ui_.shownTexts().size();
  f->cmdSelDel_Click();
  EXPECT_EQ(f->listWhere, "Not 1=1");
  EXPECT_EQ(f->selectQty, 0);
  EXPECT_EQ(ui_.shownTexts().size(), shown);
  // A quote typed into the panel reaches the database as a value.
  f->seekCheck("compname")->setChecked(true);
  f->seekText("compname")->setText("x' Or '1'='1");
  ui_.answer(ui::vbOK);
  f->seekCards();  // nothing selected: replaces without a question
  EXPECT_EQ(f->selectQty, 0);
  EXPECT_EQ(lastShown(), "目前未有选入卡片!");
  f->hide();
}

TEST_F(KhCardWindow, ProvinceAndCityFillTheirPage) {
  auto f = open(-1, 1);
  f->cboProv2->setEditText("广东省");
  f->cboProv_LostFocus(0);
  EXPECT_GE(f->cboCity2->findText("广州市"), 0);
  EXPECT_EQ(f->cboProv1->currentText(), "广东省");
  f->cboCity2->setEditText("广州市");
  f->cboCity_LostFocus(0);
  EXPECT_EQ(f->txtTel2->text(), "020-");
  EXPECT_EQ(f->txtPost2->text(), "510000");
  EXPECT_EQ(f->cboCity1->currentText(), "广州市");
  EXPECT_TRUE(f->cardChanged);
  // A full number stays when the city changes.
  f->txtTel2->setText("020-88886666");
  f->cboCity2->setEditText("上海市");
  f->cboCity_LostFocus(0);
  EXPECT_EQ(f->txtTel2->text(), "020-88886666");
  // The account column takes 30 characters.
  f->txtAcnt1->setText(QString(30, u'9'));
  EXPECT_EQ(f->txtAcnt1->text().size(), 30);
}

TEST_F(KhCardWindow, FieldEditorsCompleteWhatIsTyped) {
  conn().execute("INSERT INTO cards (fID, CompCode, name) VALUES (2, 'KH000009', 'a'), (3, 'ABC', 'b')");
  auto f = open(-1, 1);
  auto focus = [](QWidget* w, QEvent::Type t) {
    QFocusEvent ev(t, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &ev);
  };
  // Web box: the prefix while it has the focus; leaving untouched marks nothing.
  f->cardChanged = false;
  focus(f->txtHttp2, QEvent::FocusIn);
  EXPECT_EQ(f->txtHttp2->text(), "http://");
  focus(f->txtHttp2, QEvent::FocusOut);
  EXPECT_EQ(f->txtHttp2->text(), "");
  EXPECT_FALSE(f->cardChanged);
  focus(f->txtHttp2, QEvent::FocusIn);
  f->txtHttp2->setText("http://x.cn");
  focus(f->txtHttp2, QEvent::FocusOut);
  EXPECT_TRUE(f->cardChanged);
  // Amount: a number is written with two decimals, anything else is 0.00.
  for (const auto& [typed, shown] : std::vector<std::pair<QString, QString>>{{"12.5", "12.50"}, {"abc", "0.00"}, {"", "0.00"}}) {
    f->txtMoneyA1->setText(typed);
    focus(f->txtMoneyA1, QEvent::FocusOut);
    EXPECT_EQ(f->txtMoneyA1->text(), shown) << typed.toStdString();
  }
  // Automatic numbering proposes the next code of eight characters.
  f->codeNoMode = 1;
  f->cboCode2->setEditText("typed");
  focus(f->cboCode2, QEvent::FocusIn);
  EXPECT_EQ(f->cboCode2->currentText(), "KH000010");
  f->cboCode2->setEditText("abc");
  focus(f->cboCode2, QEvent::FocusOut);
  EXPECT_EQ(f->cboCode2->currentText(), "ABC");
  EXPECT_EQ(nextCustomerCode(conn()), "KH000010");
  conn().execute("DELETE FROM cards");
  EXPECT_EQ(nextCustomerCode(conn()), "00000001");
}

// ---------------------------------------------------------------- both engines

class KhCardEngine : public ::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);
  }
};

TEST_P(KhCardEngine, KeysAndPinyinOrder) {
  EXPECT_EQ(nextCardKey(conn()), 2);
  conn().execute("INSERT INTO cards_del (fID, name) VALUES (9, 'x')");
  EXPECT_EQ(nextCardKey(conn()), 10);

  db::Recordset rs = conn().open("select * from cards");
  QString error;
  int calls = 0;
  // The first attempt collides with a row of the same key: the next key is taken.
  const qint64 key = storeNewCard(conn(), rs, [&] {
    rs.setValue("name", QString("张三"));
    if (calls++ == 0) conn().execute("INSERT INTO cards (fID, name) VALUES (10, 'other')");
  }, &error);
  EXPECT_EQ(key, 11) << error.toStdString();
  EXPECT_EQ(calls, 2);
  db::Recordset back = conn().open("select fID from cards where name = ?", {QString("张三")});
  ASSERT_FALSE(back.EOF_());
  EXPECT_EQ(back[0].toLong(), 11);

  for (const char* n : {"李四", "阿明", "王五", "赵六", "钱七"})
    conn().execute("INSERT INTO cards (fID, name) VALUES (?, ?)", {nextCardKey(conn()), QString::fromUtf8(n)});
  QStringList names;
  for (db::Recordset r = conn().open("select name from cards Order by " + cardOrderBy(conn(), 0)); !r.EOF_(); r.MoveNext())
    names << r[0].toString();
  EXPECT_EQ(names, QStringList({"阿明", "李四", "钱七", "王五", "张三", "赵六"}));
}

TEST_P(KhCardEngine, CardsWithoutNameOrDateListFirstOnBothEngines) {
  conn().execute("INSERT INTO cards (fID, name, CompDate) VALUES (1, ?, NULL)", {QString("李四")});
  conn().execute("INSERT INTO cards (fID, name, CompDate) VALUES (2, NULL, ?)", {QDate(2024, 3, 1)});
  conn().execute("INSERT INTO cards (fID, name, CompDate) VALUES (3, ?, ?)", {QString("阿明"), QDate(2024, 1, 1)});
  auto keys = [&](int index) {
    QStringList out;
    for (db::Recordset r = conn().open("select fID from cards Order by " + cardOrderBy(conn(), index)); !r.EOF_(); r.MoveNext())
      out << r[0].toString();
    return out;
  };
  EXPECT_EQ(keys(0), QStringList({"2", "3", "1"}));  // by name
  EXPECT_EQ(keys(6), QStringList({"1", "3", "2"}));  // by date
}

ZK_ON_BOTH_ENGINES(KhCardEngine);

}  // namespace
}  // namespace zk_Kh_Ocx::test
