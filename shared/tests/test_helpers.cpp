#include "shared/Helpers.h"

#include "testing/UiDriver.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(Helpers, TrimPathCutsOneTrailingBackslash) {
  struct Row { QString path, trimmed; };
  const Row rows[] = {{"C:\\", "C:"}, {"C:\\\\", "C:\\"}, {"", ""},
                      {"C:\\zk", "C:\\zk"}, {"/opt/zk", "/opt/zk"}};
  for (const Row& r : rows) EXPECT_EQ(shared::trimPath(r.path), r.trimmed) << r.path.toStdString();
}

TEST(Helpers, CompanyNameSizeFollowsItsByteLength) {
  testing::ensureApplication();
  struct Row { QString text; int size; };
  const Row rows[] = {{QString(20, QChar(0x5B57)), 22}, {QString(21, QChar(0x5B57)), 18},
                      {QString(40, 'a'), 22}, {QString(41, 'a'), 18}};
  for (const Row& r : rows) {
    QWidget form;
    QLabel label(&form);
    label.hide();
    shared::showCompName(label, r.text);
    EXPECT_EQ(label.font().pointSize(), r.size) << r.text.size();
    EXPECT_EQ(label.text(), r.text);
    EXPECT_FALSE(label.isHidden());
  }
}

TEST(Helpers, LibraryFontSwitchReachesEveryControlButMenus) {
  testing::ensureApplication();
  QWidget form;
  auto* cmd = new QPushButton("确定", &form);
  cmd->setObjectName("cmdOK");
  QFont bold = cmd->font();
  bold.setPointSize(14);
  bold.setBold(true);
  cmd->setFont(bold);
  auto* img = new QLabel(&form);
  img->setObjectName("imgAction");
  auto* frame = new QFrame(&form);
  auto* inner = new QLabel("x", frame);
  inner->setObjectName("zkUser1");
  auto* bar = new QMenuBar(&form);
  auto* menu = new QMenu("文件", bar);
  menu->setObjectName("mnuFile");
  bar->addMenu(menu);
  const QString menuFamily = menu->font().family();

  shared::setFormFont(form, 0);
  EXPECT_NE(cmd->font().family(), "MS Sans Serif");

  shared::setFormFont(form, 1);
  for (QWidget* w : {static_cast<QWidget*>(cmd), static_cast<QWidget*>(img),
                     static_cast<QWidget*>(frame), static_cast<QWidget*>(inner)})
    EXPECT_EQ(w->font().family(), "MS Sans Serif") << w->objectName().toStdString();
  EXPECT_EQ(cmd->font().pointSize(), 14);
  EXPECT_TRUE(cmd->font().bold());
  EXPECT_EQ(menu->font().family(), menuFamily);
  EXPECT_EQ(bar->font().family(), menuFamily);
}

TEST(Helpers, WindowsFolderIsTheSystemConfigFolder) {
  EXPECT_EQ(shared::getWinDir(), "/etc");
}

}  // namespace
