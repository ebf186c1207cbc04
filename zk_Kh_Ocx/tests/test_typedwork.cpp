// Typed work in the customer library's windows on the demo account set: every window the
// control's entry modes open, and the card window's own windows, either asks before Esc,
// the close box or its return drops what was typed, asks its own question (the card
// window), or holds nothing typed to keep.
#include "KhTest.h"

#include "db/Connect.h"
#include "db/IdleRelease.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "testing/InputRule.h"
#include "testing/TextInput.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/frmFileServer.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/frmKh_VIP.h"
#include "zk_Kh_Ocx/frmPhoto.h"
#include "zk_Kh_Ocx/zkkh.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace zk_Kh_Ocx::test {
namespace {

class CardsOnDemoSet : public KhTest {
 protected:
  void SetUp() override {
    path_ = testing::AccountSetFixture::copyDemoSet(dir_);
    ASSERT_FALSE(path_.isEmpty()) << "the demo set is not built";
    ASSERT_EQ(db::openConnection(0, demo_, path_, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
    // The control made its record new: the owner logs in on the demo set.
    KhRecord& r = kh();
    r.UserName = kOwner;
    r.ZgName = kOwner;
    r.myPower = QString(600, u'1');
    r.UserPath = path_;
    r.PowerPath = accountSet_.dir();
    r.Password = db::accountSetPassword();
    setKhConnection(demo_);
  }
  void TearDown() override {
    if (frmKh* f = frmKh::instance()) f->unload();
  }
  // The window an entry mode shows, modeless.
  ui::Form* refresh(int16_t index) {
    control_.Refresh(index, 0);
    return ui_.modeless<ui::Form>();
  }
  QString scalar(const QString& sql) {
    db::Recordset rs = demo_->open(sql);
    return rs.EOF_() ? QString() : rs[0].toString();
  }

  QTemporaryDir dir_;
  QString path_;
  std::shared_ptr<db::Connection> demo_;
  zkkh control_;
};

using testing::typeKeys;

void typeNewBox(ui::Form& form) {
  auto& f = dynamic_cast<frmCardBox&>(form);
  QTest::mouseClick(f.cmdNew, Qt::LeftButton);
  typeKeys(f.txtCardName, QStringLiteral("1"));
}

void typeNewEntry(ui::Form& form) {
  auto& f = dynamic_cast<frmKh_VIP&>(form);
  QTest::mouseClick(f.cmdAction[1], Qt::LeftButton);
  typeKeys(f.txtOther, QStringLiteral("1"));
}

QString card(const char* key) { return settings::GetSetting("Belmoth", "zkCard", key, {}); }

void showIt(ui::Form& f) {
  f.activateWindow();
  QApplication::setActiveWindow(&f);
}

TEST_F(CardsOnDemoSet, EveryWindowOfTheControlAsksBeforeTypedWorkIsDroppedOrHoldsNone) {
  // The windows that store what is typed, and how a clerk starts typing there.
  const QMap<QString, std::function<void(ui::Form&)>> editing = {
      {QStringLiteral("zk_Kh_Ocx::frmCardBox"), typeNewBox},
      {QStringLiteral("zk_Kh_Ocx::frmKh_VIP"), typeNewEntry},
      {QStringLiteral("zk_Kh_Ocx::frmFileServer"), {}},
      {QStringLiteral("zk_Kh_Ocx::frmPhoto"), [](ui::Form& form) {
         QRadioButton* original = dynamic_cast<frmPhoto&>(form).optShow[0];
         QTest::mouseClick(original, Qt::LeftButton, {}, QPoint(6, original->height() / 2));
       }},
  };
  // A folder picked closes its picker at once.
  const QStringList holdsNone = {QStringLiteral("zk_Kh_Ocx::frmFilePath")};
  QStringList checked;
  const auto check = [&](ui::Form& f, bool typed) {
    const QString name = QString::fromLatin1(f.metaObject()->className());
    SCOPED_TRACE(name.toStdString());
    showIt(f);
    if (holdsNone.contains(name)) {
      f.unload(ui::vbFormControlMenu);
      return;
    }
    ASSERT_TRUE(editing.contains(name)) << "a window neither checked for typed work nor listed as holding none";
    if (!typed) {
      testing::expectClosesAtOnce(ui_, f);
      return;
    }
    testing::expectTypedIsAsked(ui_, f, editing[name]);
    checked << name;
  };

  // Mode 0, the card boxes, and mode 4, the consumption entries, open modeless.
  for (const int16_t mode : {0, 4}) {
    SCOPED_TRACE(mode);
    for (const bool typed : {false, true}) {
      ui::Form* f = refresh(mode);
      ASSERT_NE(f, nullptr) << "the mode opens its window";
      check(*f, typed);
    }
  }

  // Mode 1, the card window, asks its own question about a card being typed.
  frmKh* cards = dynamic_cast<frmKh*>(refresh(1));
  ASSERT_NE(cards, nullptr);
  showIt(*cards);
  cards->cmdAction_Click(2);
  typeKeys(cards->txtOther2, QStringLiteral("1"));
  ui_.answer(ui::vbNo);
  QTest::keyClick(cards->txtOther2, Qt::Key_Escape);
  EXPECT_TRUE(ui_.shownTexts().last().endsWith(QStringLiteral("客户信息已修改,是否保存?")));
  EXPECT_EQ(cards->cardState(), 0) << "否 leaves the card";

  // The card window's own windows: the consumption entries, the document folder with its
  // picker, the photo settings.
  const std::vector<std::function<void()>> opens = {
      [&] {
        ui_.answer(ui::vbOK);  // 未有符合条件的帐款纪录！
        cards->mnuKhZj2_Click();
      },
      [&] { cards->mnuFileServer_Click(); }, [&] { cards->mnuPhotoSet_Click(); }};
  for (const auto& open : opens) {
    for (const bool typed : {false, true}) {
      ui_.onModal<ui::Form>([&](ui::Form& f) { check(f, typed); });
      open();
    }
  }
  ui_.onModal<frmFileServer>([&](frmFileServer& f) {
    ui_.onModal<ui::Form>([&](ui::Form& picker) { check(picker, false); });
    QTest::mouseClick(f.cmdPath, Qt::LeftButton);
  });
  cards->mnuFileServer_Click();
  checked.removeDuplicates();
  EXPECT_EQ(checked.size(), editing.size()) << checked.join(u' ').toStdString();
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cardBox")), QStringLiteral("2")) << "否 stored nothing";
}

// Work that needs the set to itself (a compaction) closes the library's windows as the clerk
// closes them: a box being typed is asked about, and 取消 keeps the window open.
TEST_F(CardsOnDemoSet, AWindowReleasedForACompactionAsksAboutWhatWasTyped) {
  auto* boxes = dynamic_cast<frmCardBox*>(refresh(0));
  ASSERT_NE(boxes, nullptr);
  showIt(*boxes);
  typeNewBox(*boxes);
  ui_.answer(ui::vbCancel);  // 是否保存?
  EXPECT_EQ(db::closeWindowsOn(path_), boxes->windowTitle());
  EXPECT_TRUE(boxes->isVisible());
  EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("是否保存?"));
  ui_.answer(ui::vbNo);
  EXPECT_EQ(db::closeWindowsOn(path_), QString());
  EXPECT_EQ(ui_.modeless<frmCardBox>(), nullptr);
}

// 是 stores what was typed as the window's own 确定 does: a box, the consumption limit, the
// document folder and the photo settings; another entry clicked while one is typed asks
// first, and 取消 keeps the entry and its row.
TEST_F(CardsOnDemoSet, YesStoresWhatWasTypedAndAnotherEntryClickedAsksFirst) {
  auto* boxes = dynamic_cast<frmCardBox*>(refresh(0));
  ASSERT_NE(boxes, nullptr);
  showIt(*boxes);
  typeNewBox(*boxes);
  ui_.answer(ui::vbYes);  // 是否保存?
  QTest::keyClick(boxes->txtCardName, Qt::Key_Escape);
  EXPECT_TRUE(boxes->isVisible()) << "Esc leaves the editor after the save";
  EXPECT_FALSE(boxes->Frame1->isVisible());
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cardBox WHERE CardName LIKE '%1'")), QStringLiteral("1"));
  boxes->unload(ui::vbFormControlMenu);

  for (int i = 1; i <= 2; ++i)
    demo_->execute(QStringLiteral("INSERT INTO tAccountDetail (fDate, fCompID, fType1, fType2, fAcntNo, fMoneyB, "
                                  "fBrief) VALUES (?, 1, 0, 1, ?, 10, ?)"),
                   {QDate::currentDate().toString(Qt::ISODate), QStringLiteral("X%1").arg(i),
                    QStringLiteral("第%1笔").arg(i)});
  auto* vip = dynamic_cast<frmKh_VIP*>(refresh(4));
  ASSERT_NE(vip, nullptr);
  showIt(*vip);
  vip->chkKh->setChecked(false);  // every customer's entries
  vip->cmdAction_Click(0);
  ASSERT_EQ(vip->Grid1->MaxRows(), 2);
  vip->Grid1->SetActiveCell(1, 1);
  emit vip->Grid1->Click(1, 1);
  QTest::mouseClick(vip->cmdAction[2], Qt::LeftButton);
  vip->txtOther->setFocus();
  vip->txtOther->end(false);
  testing::putText(vip->txtOther, testing::TextWay::Keys, QStringLiteral("改"));
  ui_.answer(ui::vbCancel);
  vip->Grid1->SetActiveCell(1, 2);
  emit vip->Grid1->Click(1, 2);
  EXPECT_EQ(vip->txtOther->text(), QStringLiteral("第2笔改"));
  EXPECT_EQ(vip->Grid1->ActiveRow(), 1) << "the row of the entry being typed stays";
  ui_.answer(ui::vbNo);
  QTest::mouseClick(vip->cmdSaveCancel, Qt::LeftButton);
  vip->cmdSet_Click();
  vip->txtLimited->selectAll();
  typeKeys(vip->txtLimited, QStringLiteral("500"));
  ui_.answer(ui::vbYes);  // 是否保存?
  EXPECT_TRUE(vip->unload(ui::vbFormControlMenu));
  EXPECT_EQ(card("LimitedMoney"), QStringLiteral("500"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tAccountDetail WHERE fBrief LIKE '%改'")), QStringLiteral("0"));

  frmKh* cards = dynamic_cast<frmKh*>(refresh(1));
  ASSERT_NE(cards, nullptr);
  const QString folder = dir_.filePath(QStringLiteral("docs"));
  ui_.onModal<frmFileServer>([&](frmFileServer& f) {
    f.txtPath->selectAll();
    typeKeys(f.txtPath, folder);
    ui_.answer(ui::vbYes);  // 是否保存?
    QTest::keyClick(f.txtPath, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
  });
  cards->mnuFileServer_Click();
  EXPECT_EQ(settings::GetSetting("Belmoth", "zkFileServer", "Path", {}), folder);
  ui_.onModal<frmPhoto>([&](frmPhoto& f) {
    QTest::mouseClick(f.optShow[2], Qt::LeftButton, {}, QPoint(6, f.optShow[2]->height() / 2));
    ui_.answer(ui::vbYes);  // 是否保存?
    EXPECT_TRUE(f.unloadAsked());
  });
  cards->mnuPhotoSet_Click();
  EXPECT_EQ(card("PhotoShow"), QStringLiteral("2"));
}

}  // namespace
}  // namespace zk_Kh_Ocx::test
