// The card window: opening, the list and its counts, showing a card, adding and changing,
// the modes and their rights, the stored selection; key allocation and pinyin order on
// both engines.
#include "KhTest.h"

#include "db/Connect.h"
#include "db/Probes.h"
#include "db/Schema.h"
#include "settings/Settings.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/tables.h"
#include "zk_Kh_Ocx/zkkh.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <atomic>
#include <thread>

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

// A second station stores the code this window proposed: the save takes the next free one,
// while a code the user typed is stored as typed.
TEST_F(KhCardWindow, ProposedCodeTakenMeanwhileGivesTheNextFree) {
  settings::SaveSetting("Belmoth", "zkCard", "AutoID", "1");
  std::shared_ptr<db::Connection> other;
  ASSERT_EQ(db::openFromConnectionString(conn().connectionString(), other), 1);
  auto f = open(-1, 1);
  f->cboCode2_GotFocus();
  ASSERT_EQ(f->cboCode2->currentText(), "00000001");
  other->execute("INSERT INTO cards (fID, CompCode, name) VALUES (50, '00000001', '他站')");
  f->txtName2->setText("张三");
  ui_.answer(ui::vbYes);
  f->cmdSave_Click();
  EXPECT_EQ(value("SELECT CompCode FROM cards WHERE name = '张三'"), "00000002");

  f->cboCode2_GotFocus();
  f->cboCode2->setEditText("00000001");
  f->txtName2->setText("李四");
  ui_.answer(ui::vbYes);
  f->cmdSave_Click();
  EXPECT_EQ(value("SELECT CompCode FROM cards WHERE name = '李四'"), "00000001");
  f->unload();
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

// Every way into a mode the user lacks: refused before anything moves. The window keeps its
// mode, controls and card, and its save button stores nothing afterwards.
TEST_F(KhCardWindow, RefusedModeLeavesModeControlsAndDataAsTheyWere) {
  card(2, "张三", "甲");
  card(3, "李四", "乙");
  enum Path { Property, Button, ControlRefresh, OpenWindow };
  struct Case {
    Path path;
    int from;  // mode before the request (the path's window is new when it opens one)
    int to;
  };
  const std::vector<Case> cases = {
      {Property, 0, 1}, {Property, 0, 2}, {Property, 0, 3}, {Property, 2, 3}, {Property, 3, 1},
      {Button, 0, 1},   {Button, 0, 2},   {Button, 0, 3},   {ControlRefresh, 0, 1}, {ControlRefresh, 0, 2},
      {ControlRefresh, 0, 3}, {OpenWindow, 0, 1}, {OpenWindow, 0, 2}, {OpenWindow, 0, 3},
  };
  const QString captions[] = {"查询", "新增", "修改", "删除"};
  const QString all = kh().myPower;
  const int base = open()->rightsBase;
  const KhRecord keep = kh();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "path " << c.path << ", mode " << c.from << " -> " << c.to);
    kh() = keep;
    frmKh* f = nullptr;
    std::unique_ptr<frmKh> own;
    if (c.path == Property || c.path == Button) {
      own = open(-1, c.from);
      f = own.get();
      ASSERT_EQ(f->cardState(), c.from);
    }
    const QString nameShown = f ? f->txtName2->text() : QString();
    QString power = all;
    power[base + c.to - 1] = u'0';
    kh().myPower = power;
    const int shownBefore = int(ui_.shown().size());
    ui_.answer(ui::vbOK);
    switch (c.path) {
      case Property: f->setCardState(c.to); break;
      case Button: f->cmdAction_Click(c.to); break;
      case ControlRefresh: {
        zkkh ctl;
        kh() = keep;
        kh().myPower = power;
        ctl.Refresh(1, int16_t(c.to));
        f = frmKh::instance();
        break;
      }
      case OpenWindow: f = frmKh::openWindow(-1, c.to); break;
    }
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(int(ui_.shown().size()), shownBefore + 1);
    EXPECT_EQ(lastShown(), "您无权进行" + captions[c.to] + " !");
    EXPECT_EQ(f->cardState(), c.from);
    EXPECT_EQ(f->cmdSave->isVisibleTo(f), c.from != 0);
    EXPECT_EQ(f->cmdAction[1]->isVisibleTo(f), c.from == 0);
    EXPECT_EQ(f->txtName2->isReadOnly(), c.from == 0 || c.from == 3);
    if (own) {
      EXPECT_EQ(f->txtName2->text(), nameShown);
    }
    // Save runs the mode the window is in, not the refused one: in query mode it does nothing.
    if (c.from == 0) f->cmdSave_Click();
    EXPECT_EQ(int(ui_.shown().size()), shownBefore + 1);
    EXPECT_EQ(value("SELECT group_concat(fID || name) FROM cards"), "2张三,3李四");
    EXPECT_EQ(count("SELECT COUNT(*) FROM cards_del"), 0);
    f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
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

// The card pages show the dictionary's captions: no placeholder mark is left on any
// label, the two province labels included.
TEST_F(KhCardWindow, CardPagesShowDictionaryCaptionsWithoutPlaceholderMarks) {
  conn().execute("UPDATE RptListDetail SET FieldName_0 = '家庭省份' WHERE fTable = 'cards' AND FieldName = 'HomeProv'");
  auto f = open();
  EXPECT_EQ(f->lblProv[0]->text(), "省份");
  EXPECT_EQ(f->lblProv[1]->text(), "家庭省份");
  for (int page = 0; page < f->SSTab2->count(); ++page)
    for (const QLabel* l : f->SSTab2->widget(page)->findChildren<QLabel*>())
      EXPECT_FALSE(l->text().startsWith(u'*')) << "page " << page << ": " << l->text().toStdString();
  f->resize(1000, 680);
  f->SSTab2->setCurrentIndex(1);
  EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_other.png")));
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

// A code the window proposes, and what it fills in when a field is left, change the card as
// typing does: a proposed code is stored in add and in change mode.
TEST_F(KhCardWindow, AValueTheWindowFillsInIsAChange) {
  card(2, "李四", "银行");
  struct Case {
    int state, numbering;
    QString name;
  };
  for (const Case& c : {Case{2, 2, "李四"}, Case{1, 2, "王五"}, Case{1, 1, "赵六"}}) {
    SCOPED_TRACE(c.name.toStdString());
    auto f = open();
    f->codeNoMode = c.numbering;
    f->cmdAction_Click(c.state);
    if (c.state == 1) {
      f->txtName2->setText(c.name);
      f->txtComp2->setText("银行");
    }
    f->cardChanged = false;
    f->cboCode2_GotFocus();
    const QString proposed = f->cboCode2->currentText();
    ASSERT_FALSE(proposed.isEmpty());
    EXPECT_TRUE(f->cardChanged);
    ui_.answer(ui::vbYes);
    f->cmdSave_Click();
    EXPECT_EQ(lastShown(), c.state == 2 ? "[李四] ：是否卡片修改?" : "[" + c.name + "]: 是否卡片新增?");
    EXPECT_EQ(value("SELECT CompCode FROM cards WHERE name = ?", {c.name}), proposed);
    f->unload();
  }
  // Leaving the box with a code written in capitals is a change too.
  auto f = open();
  f->cmdAction_Click(2);
  f->cboCode2->setEditText("yh1");
  f->cardChanged = false;
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(f->cboCode2, &out);
  EXPECT_EQ(f->cboCode2->currentText(), "YH1");
  EXPECT_TRUE(f->cardChanged);
  ui_.answer(ui::vbNo);  // 客户信息已修改,是否保存?
  f->unload();

  // So is the area code that leaving the city puts into an empty telephone box.
  conn().execute("UPDATE cards SET cityname = ?, HomeCity = ?, province = ? WHERE fID = 2",
                 {QString("广州市"), QString("广州市"), QString("广东省")});
  f = open();
  f->cmdAction_Click(2);
  ASSERT_EQ(f->cboCity2->currentText(), "广州市");
  f->cardChanged = false;
  for (QEvent::Type t : {QEvent::FocusIn, QEvent::FocusOut}) {
    QFocusEvent ev(t, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f->cboCity2, &ev);
  }
  EXPECT_EQ(f->txtTel2->text(), "020-");
  EXPECT_TRUE(f->cardChanged);
  ui_.answer(ui::vbNo);
  f->unload();
}

// Closing the window with a card being typed offers it for storing, as leaving the card
// does (the host's log-out closes it this way too): Yes stores it, No drops it.
TEST_F(KhCardWindow, ClosingWithAnUnsavedCardOffersToStoreIt) {
  card(2, "李四", "银行");
  for (int answer : {ui::vbNo, ui::vbYes}) {
    auto f = open();
    f->cmdAction_Click(2);
    f->txtOther2->setText(answer == ui::vbYes ? "存了" : "丢了");
    f->cardChanged = true;
    ui_.answer(answer);  // [李四] ：客户信息已修改,是否保存?
    EXPECT_TRUE(f->unload(ui::vbFormControlMenu));
    EXPECT_EQ(ui_.shownTexts().last(), "[李四] ：客户信息已修改,是否保存?");
    EXPECT_EQ(value("SELECT others FROM cards WHERE fID = 2"), answer == ui::vbYes ? "存了" : "");
  }
}

TEST_F(KhCardWindow, ACodePickedFromTheProposedListStays) {
  card(2, "李四", "银行");
  auto f = open();
  f->codeNoMode = 2;
  f->show();
  QApplication::setActiveWindow(f.get());
  f->cmdAction_Click(2);
  f->cboCode2->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  ASSERT_GE(f->cboCode2->count(), 2);
  const QString picked = f->cboCode2->itemText(1);
  const int offered = f->cboCode2->count();
  f->cboCode2->showPopup();
  QAbstractItemView* list = f->cboCode2->view();
  ASSERT_TRUE(list->isVisible());
  const QRect item = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  QCoreApplication::processEvents();
  EXPECT_EQ(f->cboCode2->currentText(), picked);
  EXPECT_EQ(f->cboCode2->count(), offered);
  ui_.answer(ui::vbYes);
  f->cmdSave_Click();
  EXPECT_EQ(value("SELECT CompCode FROM cards WHERE fID = 2"), picked);
  f->unload();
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

// Two stations save cards with the code each was proposed. The second save waits for the
// first one's transaction and then finds the code taken.
TEST_P(KhCardEngine, TwoStationsNeverStoreOneProposedCode) {
  std::shared_ptr<db::Connection> other;
  ASSERT_EQ(db::openFromConnectionString(conn().connectionString(), other), 1);
  auto store = [](db::Connection& c, const QString& proposed, const std::function<void()>& inside = {}) {
    db::Recordset rs = c.open("select * from cards where 1=0");
    QString stored, error;
    const qint64 key = storeNewCard(c, rs, [&] {
      stored = claimCustomerCode(c, proposed);
      rs.setValue("CompCode", stored);
      if (inside) inside();
    }, &error);
    EXPECT_GT(key, 0) << error.toStdString();
    return stored;
  };
  const QString proposed = nextFreeCustomerCode(conn());
  ASSERT_EQ(nextFreeCustomerCode(*other), proposed);
  EXPECT_EQ(store(*other, proposed), "00000001");
  EXPECT_EQ(store(conn(), proposed), "00000002");
  if (!pg()) return;  // SQLite saves begin IMMEDIATE: the engine's own write lock orders them

  // While the first station is inside its save, the second one's save waits for it.
  const QString next = nextFreeCustomerCode(conn());
  std::shared_ptr<db::Connection> watch;
  ASSERT_EQ(db::openFromConnectionString(conn().connectionString(), watch), 1);
  QString second;
  std::atomic<bool> secondDone{false};
  std::thread station;
  const QString first = store(conn(), next, [&] {
    if (station.joinable()) return;
    station = std::thread([&] {
      second = store(*other, next);
      secondDone = true;
    });
    // Until the second station either waits for a lock or has stored its card.
    while (!secondDone &&
           db::getSqlValue(*watch, "select count(*) from pg_locks where not granted and database = "
                                          "(select oid from pg_database where datname = current_database())").toInt() == 0)
      std::this_thread::yield();
  });
  station.join();
  EXPECT_EQ(first, next);
  EXPECT_NE(second, first);
  EXPECT_EQ(second, getNextCode(next));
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
