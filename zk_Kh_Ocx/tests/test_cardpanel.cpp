// The card window's search panel (lookups, scrolling, keys, the box row) and the card
// pages (the warning about the same card, the notes copy, quotes in the lists, Enter).
#include "KhTest.h"

#include "db/Connect.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "testing/Screenshot.h"
#include "ui/KeyedTree.h"
#include "zk_Brief/frmBrief2.h"
#include "zk_Brief/frmCity.h"
#include "zk_Brief/frmSeek.h"
#include "zk_Brief/zkBrief.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/frmKh.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace zk_Kh_Ocx::test {
namespace {

class KhCardPanel : public KhTest {
 protected:
  KhCardPanel() {
    zk_Brief::registerControls();
    kh().Password = db::accountSetPassword();
  }
  void card(int id, const QString& name, const QString& comp, int box = 1) {
    conn().execute("INSERT INTO cards (fID, BoxID, name, compname, toprint) VALUES (?, ?, ?, ?, 1)", {id, box, name, comp});
  }
  std::unique_ptr<frmKh> open(int state = 0) {
    auto f = std::make_unique<frmKh>();
    f->setCardState(state);
    f->setBoxID(-1);
    return f;
  }
  static void focus(QWidget* w, QEvent::Type t) {
    QFocusEvent ev(t, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &ev);
  }
  static void key(QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
  }
};

TEST_F(KhCardPanel, LookupsFillTheRowAndRefreshTheCardsList) {
  auto f = open(2);
  conn().execute("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName, BriefTag) VALUES ('1002', '901', '总监', 0)");
  ui_.onModal<zk_Brief::frmBrief2>([](zk_Brief::frmBrief2& b) {
    for (const QString& k : b.TreeView1->keys())
      if (b.TreeView1->nodeText(k).section(u'\t', -1) == "经理") {
        b.TreeView1_NodeClick(k);
        b.TreeView1_DblClick();
        return;
      }
    b.cmdExit_Click();
  });
  f->cmdSeekBrief_Click("position");
  EXPECT_EQ(f->seekText("position")->text(), "经理");
  EXPECT_GE(f->cboPosi2->findText("总监"), 0) << "the card's list is read again";
  EXPECT_FALSE(f->cardChanged);
  // Given up: the row keeps its text.
  ui_.onModal<zk_Brief::frmBrief2>([](zk_Brief::frmBrief2& b) { b.cmdExit_Click(); });
  f->cmdSeekBrief_Click("position");
  EXPECT_EQ(f->seekText("position")->text(), "经理");

  // The city table opens on the row's province; the chosen row fills both rows.
  f->seekText("province")->setText("广东省");
  QString city;
  ui_.onModal<zk_Brief::frmCity>([&](zk_Brief::frmCity& c) {
    ASSERT_GT(c.vaSpread1->MaxRows(), 0);
    EXPECT_EQ(c.vaSpread1->GetText(2, 1), "广东省");
    city = c.vaSpread1->GetText(3, 1);
    c.vaSpread1_DblClick(3, 1);
  });
  f->CmdSeekCity_Click();
  EXPECT_EQ(f->seekText("province")->text(), "广东省");
  EXPECT_EQ(f->seekText("cityname")->text(), city);
  // Quit gives nothing back: the rows stay.
  ui_.onModal<zk_Brief::frmCity>([](zk_Brief::frmCity& c) { c.cmdQuit_Click(); });
  f->CmdSeekCity_Click();
  EXPECT_EQ(f->seekText("cityname")->text(), city);

  // The condition search window given up leaves the selection as it was.
  const QString before = f->listWhere;
  ui_.onModal<zk_Brief::frmSeek>([](zk_Brief::frmSeek& s) { s.cmdCancel_Click(); });
  f->selectCards(2);
  EXPECT_EQ(f->listWhere, before);
}

TEST_F(KhCardPanel, PinyinNumberingProposesTheCompanyInitials) {
  auto f = open(1);
  f->codeNoMode = 2;
  struct Case { QString comp, typed, code; };
  const Case cases[] = {{"北京电脑", "", "BJDN"}, {"北京电脑", "KH01", "KH01"}, {"", "", ""}};
  for (const Case& c : cases) {
    f->txtComp2->setText(c.comp);
    f->cboCode2->setEditText(c.typed);
    focus(f->cboCode2, QEvent::FocusIn);
    EXPECT_EQ(f->cboCode2->currentText(), c.code) << c.comp.toStdString() << c.typed.toStdString();
  }
}

TEST_F(KhCardPanel, PanelScrollsToTheRowThatTakesTheFocusAndKeysWalkItsRows) {
  auto f = open();
  f->show();
  QApplication::setActiveWindow(f.get());
  ASSERT_TRUE(f->chkSel_OneByOne->isChecked());
  f->chkList->setChecked(false);
  QCoreApplication::processEvents();
  EXPECT_FALSE(f->chkExpand->isVisible()) << "no list to expand";
  EXPECT_FALSE(f->chkSel_OneByOne->isChecked()) << "a double click no longer drops a card";
  QScrollBar* bar = f->searchScroll()->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible()) << "the panel is taller than its pane";
  struct Row { QWidget* w; int expected; };  // -1 top, 1 bottom, 0 stays
  const Row rows[] = {{f->seekText("fax"), 1},      {f->seekText("province"), -1}, {f->chkPhoto, 1},
                      {f->seekText("telphone"), 0}, {f->chkBoxID, -1},             {f->txtMoneyA[0], 1},
                      {f->txtLevel, -1},            {f->seekText("postcode"), 0}};
  for (const Row& r : rows) {
    const int before = bar->value();
    focus(r.w, QEvent::FocusIn);
    EXPECT_EQ(bar->value(), r.expected < 0 ? 0 : r.expected > 0 ? bar->maximum() : before) << r.w->metaObject()->className();
  }
  f->chkDate[1]->setChecked(true);
  focus(f->seekText("fax"), QEvent::FocusIn);
  testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/kh_search_panel_bottom.png"));
  // Down and Up walk the rows; Down leaves the notes for the first date operator.
  f->seekText("fKhJbr")->setFocus();
  key(f->seekText("fKhJbr"), Qt::Key_Down);
  EXPECT_TRUE(f->txtLevel->hasFocus());
  f->seekText("detail")->setFocus();
  key(f->seekText("detail"), Qt::Key_Down);
  EXPECT_TRUE(f->cboDate[0]->hasFocus());
  f->seekText("province")->setFocus();
  key(f->seekText("province"), Qt::Key_Up);
  EXPECT_TRUE(f->cboBoxID->hasFocus());
  // A box row closed to the user: Up stays where it is.
  f->cboBoxID->setEnabled(false);
  f->seekText("province")->setFocus();
  key(f->seekText("province"), Qt::Key_Up);
  EXPECT_TRUE(f->seekText("province")->hasFocus());
  // A quote is refused each time the row is left.
  f->seekText("name")->setText("O'Neil");
  for (int i = 0; i < 2; ++i) {
    ui_.answer(ui::vbOK);
    focus(f->seekText("name"), QEvent::FocusOut);
  }
  EXPECT_EQ(ui_.shownTexts(), QStringList(2, "文本错误: 文本中不可含有<引号>或<单引号> !"));
  f->seekText("name")->clear();
  // Enter in a tick box goes on to its editor.
  f->seekCheck("name")->setFocus();
  key(f->seekCheck("name"), Qt::Key_Return);
  EXPECT_TRUE(f->seekText("name")->hasFocus());
  f->hide();
}

TEST_F(KhCardPanel, CityLookupFollowsTheRightOfTheCityTable) {
  const int city = count("SELECT SerialNo FROM tSysFunc WHERE model_name = 'mnuToolCity'");
  ASSERT_GT(city, 0);
  struct Case { QString user; bool right; bool enabled; };
  const Case cases[] = {{"王五", false, false}, {"王五", true, true}, {kOwner, false, true}};
  for (const Case& c : cases) {
    kh().UserName = c.user;
    QString power(350, u'1');
    if (!c.right) power[city - 1] = u'0';
    kh().myPower = power;
    auto f = open();
    EXPECT_EQ(f->CmdSeekCity->isEnabled(), c.enabled) << c.user.toStdString() << c.right;
  }
}

TEST_F(KhCardPanel, BoxRowWithoutABoxAsksForBoxZero) {
  card(2, "张三", "甲");
  auto f = open();
  f->chkBoxID->setChecked(true);
  f->cboBoxID->setCurrentIndex(-1);
  const CardCondition c = f->getSeekWhere();
  EXPECT_EQ(c.where, "(BoxID=?)");
  EXPECT_TRUE(f->searchScroll()->widget()->isAncestorOf(f->cmdCardOpen)) << "the box manager opens from beside the row";
  f->applySeekWhere(c);
  EXPECT_EQ(f->selectQty, 0);
}

TEST_F(KhCardPanel, SameNameAndCompanyAreWarnedAbout) {
  card(2, "张三", "华通公司");
  auto f = open(1);
  struct Case { int state; QString name, comp; QString warning; };
  const Case cases[] = {
      {1, "张三", "华通公司", "系统套帐中已有相同[姓名]与[单位]者."},
      {1, "李四", "华通公司", "系统套帐中已有相同[单位]者."},
      {1, "张三", "", ""},
      {1, "张三", "别家", ""},
      {2, "张三", "华通公司", ""},  // the shown card left as it is
  };
  for (const Case& c : cases) {
    if (c.state == 2) f->cmdAction_Click(2);
    f->txtName2->setText(c.name);
    f->txtComp2->setText(c.comp);
    const int shown = ui_.shownTexts().size();
    if (!c.warning.isEmpty()) ui_.answer(ui::vbOK);
    focus(f->txtComp2, QEvent::FocusOut);
    const QStringList texts = ui_.shownTexts().mid(shown);
    EXPECT_EQ(texts, c.warning.isEmpty() ? QStringList() : QStringList{c.warning}) << c.name.toStdString() << c.comp.toStdString();
  }
}

TEST_F(KhCardPanel, NotesCopyQuotesAndEnterOnTheCardPages) {
  auto f = open(1);
  f->resize(1000, 720);
  f->show();
  QApplication::setActiveWindow(f.get());
  QCoreApplication::processEvents();
  ASSERT_TRUE(f->txtDetail2_BAK->isVisible()) << "the first page has room for the notes";
  // The two note boxes hold one text.
  f->txtDetail2->setPlainText("年底回访");
  EXPECT_EQ(f->txtDetail2_BAK->toPlainText(), "年底回访");
  f->txtDetail2_BAK->setPlainText("已寄样品");
  EXPECT_EQ(f->txtDetail2->toPlainText(), "已寄样品");
  // Enter in the trade list goes on to the notes copy.
  f->cboType2->setFocus();
  key(f->cboType2, Qt::Key_Return);
  EXPECT_TRUE(f->txtDetail2_BAK->hasFocus());
  f->chkDetail2->click();
  EXPECT_EQ(f->SSTab2->currentIndex(), 2);
  EXPECT_FALSE(f->chkDetail2->isChecked());
  testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/kh_card_notes_copy.png"));

  // A quote in a list is refused before the list is left: no code is offered.
  f->SSTab2->setCurrentIndex(0);
  f->cboPosi2->setEditText("O'Neil");
  ui_.answer(ui::vbOK);
  focus(f->cboPosi2, QEvent::FocusOut);
  EXPECT_EQ(ui_.shownTexts(), QStringList{"文本错误: 文本中不可含有<引号>或<单引号> !"});
  EXPECT_EQ(count("SELECT COUNT(*) FROM BriefDetail WHERE BriefName = 'O''Neil'"), 0);
  f->cboPosi2->setEditText(QString());
  f->hide();
}

TEST_F(KhCardPanel, NotesSearchSelectsTheFoundTextOnTheShownPage) {
  card(2, "张三", "甲");
  card(3, "李四", "乙");
  conn().execute("UPDATE cards SET detail = ? WHERE fID = 2", {QStringLiteral("春节前寄样品, 样品已收")});
  conn().execute("UPDATE cards SET detail = ? WHERE fID = 3", {QStringLiteral("Sample sent")});
  auto f = open();
  f->resize(1000, 720);
  f->show();
  QApplication::setActiveWindow(f.get());
  QCoreApplication::processEvents();
  ASSERT_TRUE(f->txtDetail2_BAK->isVisible());
  f->seekCheck("detail")->setChecked(true);
  f->seekText("detail")->setText("样品");
  ui_.answer(ui::vbNo);
  f->applySeekWhere(f->getSeekWhere());
  ASSERT_EQ(f->selectQty, 1);
  // The first occurrence, in the copy on the first page.
  EXPECT_TRUE(f->txtDetail2_BAK->hasFocus());
  EXPECT_EQ(f->txtDetail2_BAK->textCursor().selectedText(), "样品");
  EXPECT_EQ(f->txtDetail2_BAK->textCursor().selectionStart(), 4);
  testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/kh_card_notes_found.png"));
  // On the notes page the notes box itself; a case that differs finds nothing.
  f->SSTab2->setCurrentIndex(2);
  f->showCardInfo();
  EXPECT_TRUE(f->txtDetail2->hasFocus());
  EXPECT_EQ(f->txtDetail2->textCursor().selectedText(), "样品");
  f->seekText("detail")->setText("sample");
  ui_.answer(ui::vbNo);
  f->applySeekWhere(f->getSeekWhere());
  ASSERT_EQ(f->selectQty, 1) << "the search itself ignores the case";
  EXPECT_FALSE(f->txtDetail2->textCursor().hasSelection());
  f->hide();
}

TEST_F(KhCardPanel, UpAndDownWalkTheColumnsOfEachCardPage) {
  card(2, "张三", "甲");
  auto f = open(2);
  f->resize(1000, 720);
  f->show();
  QApplication::setActiveWindow(f.get());
  QCoreApplication::processEvents();
  // Form of address and anniversary stand on the second page.
  EXPECT_TRUE(f->SSTab2->widget(1)->isAncestorOf(f->cboCalling2));
  EXPECT_TRUE(f->SSTab2->widget(1)->isAncestorOf(f->dtpDate2));
  struct Case { int state, page; QWidget* from; int key; QWidget* to; };
  const Case cases[] = {
      {2, 0, f->txtName2, Qt::Key_Up, f->cmdSave},       {2, 0, f->txtComp2, Qt::Key_Down, f->cboProv2},
      {2, 0, f->txtAdd2, Qt::Key_Up, f->cboProv2},       {2, 0, f->txtPost2, Qt::Key_Up, f->cboType0},
      {2, 0, f->txtHomephone2, Qt::Key_Down, f->cboPosi2}, {2, 0, f->txtOther2, Qt::Key_Down, f->txtDetail2_BAK},
      {2, 1, f->txtComp1, Qt::Key_Down, f->cboProv1},    {2, 1, f->txtFax1, Qt::Key_Down, f->dtpDate1},
      {2, 1, f->txtMoneyA1, Qt::Key_Up, f->dtpDate2},    {2, 1, f->txtMoneyA1, Qt::Key_Down, f->cmdSave},
      {2, 1, f->txtBank1, Qt::Key_Down, f->txtBank1},    {2, 1, f->txtAcnt1, Qt::Key_Return, f->txtMoneyA1},
      {2, 1, f->txtMoneyA1, Qt::Key_Return, f->cmdSave},
      // Locked: the lists and pickers are passed over, the hidden Save button is not reached.
      {0, 0, f->txtComp2, Qt::Key_Down, f->txtAdd2},     {0, 1, f->txtFax1, Qt::Key_Down, f->txtAcnt1},
      {0, 1, f->txtMoneyA1, Qt::Key_Up, f->txtFax1},     {0, 1, f->txtMoneyA1, Qt::Key_Down, f->txtMoneyA1},
  };
  for (const Case& c : cases) {
    if (f->cardState() != c.state) f->cmdAction_Click(c.state);
    f->SSTab2->setCurrentIndex(c.page);
    c.from->setFocus();
    QCoreApplication::processEvents();
    key(c.from, c.key);
    EXPECT_TRUE(c.to->hasFocus()) << c.from->metaObject()->className() << " page " << c.page << " key " << c.key
                                  << " state " << c.state << " focus " << qPrintable(QApplication::focusWidget()->objectName());
    EXPECT_EQ(f->SSTab2->currentIndex(), c.page);
  }
  f->SSTab2->setCurrentIndex(1);
  testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/kh_card_page1.png"));
  // Dragged too small it springs back to its least size.
  f->resize(500, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(f->size(), QSize(ui::twipsToPx(11700), ui::twipsToPx(8650)));
  f->cardChanged = false;
  f->hide();
}

TEST_F(KhCardPanel, CancelGoesBackToTheCardBoxes) {
  card(2, "张三", "甲");
  auto f = open();
  f->optBox_Click(1);
  ASSERT_TRUE(f->recycleView);
  f->cmdAction_Click(3);
  f->cmdCancel_Click();
  EXPECT_EQ(f->cardState(), 0);
  EXPECT_FALSE(f->recycleView);
  EXPECT_EQ(f->selectQty, 1);
}

TEST_F(KhCardPanel, ClosingTheWindowClosesTheBoxManagerItOpened) {
  card(2, "张三", "甲");
  auto f = open();
  f->cmdCardOpen->click();
  QPointer<frmCardBox> boxes = frmCardBox::instance();
  ASSERT_TRUE(boxes && boxes->isVisible());
  f->unload();
  EXPECT_TRUE(!boxes || !boxes->isVisible()) << "no manager is left on a closed connection";
}

}  // namespace
}  // namespace zk_Kh_Ocx::test
