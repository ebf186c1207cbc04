/*
 * Checks the host's text table, language setting, message box and font switch through the calls
 * the host itself uses. The language is state shared by the whole process: a test sets it first,
 * and later calls that take no language argument follow it. Value 0 selects the simplified texts
 * and 1 the traditional ones. The font test builds a small form and compares font families before
 * and after each switch.
 */
#include "zkKh/resource.h"

#include "testing/UiDriver.h"
#include "ui/MsgBox.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

// Puts the host language back whatever a test leaves.
class ResourceTest : public ::testing::Test {
 protected:
  // Qt needs an application object before the first widget is created.
  void SetUp() override { testing::ensureApplication(); }
  void TearDown() override { zkKh::setHostLanguage(0); }
};

TEST_F(ResourceTest, EveryHostTextStandsInBothLanguages) {
  struct Row { int id; QString simplified, traditional; };
  // The pairs are stored texts, not character conversions: 149 uses different words in each
  // language and 153 different spacing, so both columns are spelled out.
  const Row rows[] = {
      {0, "0", "1"},
      {3, "Zorvik软件", "Zorvik軟件"},
      {16, "删除", "刪除"},
      {90, "宋体", "宋體"},
      {146, "您无权进行", "您無權進行"},
      {149, "您已对套帐数据进行了切换,请重新登录!", "您已進行套帳數据調整,請重新登錄!"},
      {153, "系统退出:重新登录,刷新引入数据!", "系統退出: 重新登錄,刷新引入數據 !"},
  };
  for (const Row& r : rows) {
    zkKh::setHostLanguage(0);
    EXPECT_EQ(zkKh::getResText(r.id), r.simplified) << r.id;
    zkKh::setHostLanguage(1);
    EXPECT_EQ(zkKh::getResText(r.id), r.traditional) << r.id;
  }
  // These ids are only checked for being non-empty, with the language passed explicitly, so the
  // host language left by the loop above has no effect.
  for (int id : {2, 4, 5, 8, 13, 15, 17, 19, 94, 145, 174, 180})
    for (int language : {0, 1})
      EXPECT_FALSE(res::getResText(zkKh::strings(), id, language).isEmpty()) << id << "/" << language;
}

TEST_F(ResourceTest, UnknownIdReachesTheCaller) {
  EXPECT_THROW(zkKh::getResText(9999), res::MissingText);
}

TEST_F(ResourceTest, LanguageOtherThanOneCountsAsZero) {
  zkKh::setHostLanguage(5);
  EXPECT_EQ(zkKh::hostLanguage(), 0);
  zkKh::setHostLanguage(1);
  EXPECT_EQ(zkKh::hostLanguage(), 1);
}

TEST_F(ResourceTest, MessageBoxTitleDefaultsToTheBrand) {
  testing::UiDriver driver;
  zkKh::setHostLanguage(1);
  // The answer is queued before the call because the box waits for one.
  driver.answer(ui::vbCancel);
  // An empty title falls back to the brand in the current language, the same text as id 3.
  EXPECT_EQ(zkKh::resMsgBox("q?", 33, ""), ui::vbCancel);
  driver.answer(ui::vbOK);
  EXPECT_EQ(zkKh::resMsgBox("n", 64, "自己的标题"), ui::vbOK);
  ASSERT_EQ(driver.shown().size(), 2u);
  EXPECT_EQ(driver.shown()[0].title, "Zorvik軟件");
  EXPECT_EQ(driver.shown()[0].style, 33);
  EXPECT_EQ(driver.shown()[1].title, "自己的标题");
}

// The main window in small: controls the language switch must leave alone by their
// names, some inside a frame that does change.
class FontForm {
 public:
  FontForm() {
    add<QPushButton>("cmdLan", &form);
    auto* title = add<QLabel>("lblFullName", &form);
    // Copying the font and changing only its size lets the test prove that a switch replaces the
    // family and keeps the 22 points.
    QFont big = title->font();
    big.setPointSize(22);
    title->setFont(big);
    add<QStatusBar>("StatusBar1", &form);
    add<QLabel>("imgAction", &form);
    add<QLabel>("imgMain", &form);
    add<QWidget>("zkUser1", &form);
    auto* frame = add<QFrame>("fraQuick", &form);
    // Qt passes a parent's font down to its children, so these two would follow fraQuick unless
    // the switch holds them back.
    add<QFrame>("Line1", frame);
    add<QFrame>("Shape2", frame);
    auto* bar = new QMenuBar(&form);
    auto* menu = new QMenu("文件", bar);
    menu->setObjectName("mnuFile");
    bar->addMenu(menu);
    designed = form.findChild<QWidget*>("cmdLan")->font().family();
  }
  // The search is recursive, so it also finds controls inside the frame; the name must exist on
  // the form.
  QString family(const char* name) { return form.findChild<QWidget*>(name)->font().family(); }

  QWidget form;
  QString designed;

 private:
  template <class W>
  W* add(const char* name, QWidget* parent) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
  }
};

TEST_F(ResourceTest, FontSwitchSkipsLinesShapesImagesMenusAndHostedControls) {
  FontForm f;
  const char* changes[] = {"cmdLan", "lblFullName", "StatusBar1", "fraQuick"};
  const char* keeps[] = {"imgAction", "imgMain", "mnuFile", "Line1", "Shape2", "zkUser1"};

  zkKh::setHostLanguage(0);
  zkKh::setFormFont(f.form, false);  // start-up in language 0: as designed
  for (const char* n : changes) EXPECT_EQ(f.family(n), f.designed) << n;

  zkKh::setHostLanguage(1);
  zkKh::setFormFont(f.form, true);
  for (const char* n : changes) EXPECT_EQ(f.family(n), "MS Sans Serif") << n;
  for (const char* n : keeps) EXPECT_EQ(f.family(n), f.designed) << n;
  EXPECT_EQ(f.form.findChild<QWidget*>("lblFullName")->font().pointSize(), 22);

  // Going back to 0 with true gives 宋体, not the designed family.
  zkKh::setHostLanguage(0);
  zkKh::setFormFont(f.form, true);
  for (const char* n : changes) EXPECT_EQ(f.family(n), "宋体") << n;
  for (const char* n : keeps) EXPECT_EQ(f.family(n), f.designed) << n;
}

}  // namespace
