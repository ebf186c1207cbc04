/*
 * Checks how captions, fonts, the wait cursor and the clipboard behave on real Qt widgets, reading
 * results back through Qt's own getters. The widgets sit under a Form on the stack, which deletes
 * them when the test ends. Each test calls ensureApplication() first, because Qt allows no widget
 * before its application object exists.
 */
#include "testing/UiDriver.h"
#include "ui/Captions.h"
#include "ui/Clipboard.h"
#include "ui/Form.h"
#include "ui/WaitCursor.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

TEST(Captions, EachKindOfControlTakesItsCaption) {
  testing::ensureApplication();
  ui::Form f;
  auto* lbl = new QLabel(&f);
  auto* cmd = new QPushButton(&f);
  auto* fra = new QGroupBox(&f);
  auto* tabs = new QTabWidget(&f);
  auto* page = new QWidget;
  tabs->addTab(page, QStringLiteral("旧"));
  auto* txt = new QLineEdit(page);

  EXPECT_TRUE(ui::setCaption(&f, QStringLiteral("用户登录")));
  EXPECT_TRUE(ui::setCaption(lbl, QStringLiteral("套帐名")));
  EXPECT_TRUE(ui::setCaption(cmd, QStringLiteral("确定(&O)")));
  EXPECT_TRUE(ui::setCaption(fra, QStringLiteral("级别")));
  // A tab page shows no title of its own, so its caption has to end up as the text of the tab that
  // holds it, read below with tabText(0).
  EXPECT_TRUE(ui::setCaption(page, QStringLiteral("基本资料")));
  EXPECT_FALSE(ui::setCaption(txt, QStringLiteral("无")));

  EXPECT_EQ(f.windowTitle(), QStringLiteral("用户登录"));
  EXPECT_EQ(lbl->text(), QStringLiteral("套帐名"));
  EXPECT_EQ(cmd->text(), QStringLiteral("确定(&O)"));
  EXPECT_EQ(fra->title(), QStringLiteral("级别"));
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("基本资料"));
  EXPECT_TRUE(txt->text().isEmpty());
}

TEST(Captions, LanguageFontChangesTheFamilyOnlyAndSkipsWhatTheCallerSays) {
  testing::ensureApplication();
  ui::Form f;
  auto* lblFullName = new QLabel(&f);
  lblFullName->setObjectName(QStringLiteral("lblFullName"));
  lblFullName->setFont(QFont(QStringLiteral("楷体_GB2312"), 18, QFont::Bold));
  auto* imgMain = new QLabel(&f);
  imgMain->setObjectName(QStringLiteral("imgMain"));
  imgMain->setFont(QFont(QStringLiteral("宋体"), 9));

  // The predicate returns true for a control to leave alone: imgMain starts with "img" and keeps
  // its family, while lblFullName gets the new one and stays bold at 18 points.
  ui::setControlsFont(f, QStringLiteral("MS Sans Serif"), [](const QWidget& w) {
    return w.objectName().startsWith(QStringLiteral("img"));
  });
  EXPECT_EQ(lblFullName->font().family(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(lblFullName->font().pointSize(), 18);
  EXPECT_TRUE(lblFullName->font().bold());
  EXPECT_EQ(imgMain->font().family(), QStringLiteral("宋体"));
}

TEST(Desktop, HourglassSwitchIsBalancedAndClipboardKeepsText) {
  testing::ensureApplication();
  ui::setHourglass(true);
  ui::setHourglass(true);
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  ui::setHourglass(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a second 'on' must not need a second 'off'";
  {
    // The override lasts as long as this object, so the block has to close before the check that
    // no cursor is left.
    ui::WaitCursor busy;
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  ui::setClipboardText(QStringLiteral("0101\t办公室"));
  EXPECT_EQ(ui::clipboardText(), QStringLiteral("0101\t办公室"));
}

}  // namespace
