// The tips window and the about box, as the users control opens them.
#include "UserTest.h"

#include "settings/Settings.h"
#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "zk_User/frmAbout.h"
#include "zk_User/frmTip.h"
#include "zk_User/mdlResource.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStringEncoder>
#include <QPushButton>
#include <QTemporaryDir>

namespace zk_User::test {
namespace {

class Tips : public UserTest {
 protected:
  void SetUp() override { user_->setMyType(svcTips); }

  void writeTips(const QString& name, const QByteArray& bytes) {
    QFile f(dir_.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  QString startupFlag() const { return settings::GetSetting(kTipsApp, kTipsSection, kTipsKey, QStringLiteral("<none>")); }

  QTemporaryDir dir_;
};

TEST_F(Tips, TheLanguageChoosesTheFileAndEveryLineIsATip) {
  writeTips(QStringLiteral("zkTip0.txt"), "简体提示\n");
  writeTips(QStringLiteral("zkTip1.txt"), "第一條\r\n\r\n第三條\r\n");
  user_->setPowerPath(dir_.path() + QStringLiteral("\\"));  // a trailing backslash is dropped
  user_->setLanguage(1);
  ui_.onModal<frmTip>([](frmTip& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("日積月累"));
    EXPECT_EQ(f.tipFileName(), QStringLiteral("zkTip1.txt"));
    EXPECT_EQ(f.tipList(), (QStringList{"第一條", "", "第三條"})) << "an empty line is a tip too";
    EXPECT_TRUE(f.tipList().contains(f.lblTipText->text()));
  });
  user_->Refresh();

  user_->setLanguage(0);
  ui_.onModal<frmTip>([](frmTip& f) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(f.lblTipText->text(), QStringLiteral("简体提示"));
      f.cmdNextTip_Click();
    }
    EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmTip.png")));
  });
  user_->Refresh();
  EXPECT_EQ(startupFlag(), QStringLiteral("<none>")) << "the close box writes nothing";
}

TEST_F(Tips, AFileInTheOldCodePageReadsAlike) {
  writeTips(QStringLiteral("zkTip0.txt"), QStringEncoder("GB18030").encode(QStringLiteral("旧文件的提示\r\n")));
  user_->setPowerPath(dir_.path());
  ui_.onModal<frmTip>([](frmTip& f) { EXPECT_EQ(f.lblTipText->text(), QStringLiteral("旧文件的提示")); });
  user_->Refresh();
}

TEST_F(Tips, AMissingFileExplainsHowToMakeOne) {
  user_->setPowerPath(dir_.path());
  ui_.onModal<frmTip>([](frmTip& f) {
    EXPECT_EQ(f.lblTipText->text(),
              QStringLiteral("[zkTip0.txt]: 文件已不存在.\r\n\r\n使用记事本,在应用程序所在目录下创建一个该名称的文本文件,"
                             "其中每行为一个技巧说明."));
    f.cmdNextTip_Click();
    EXPECT_TRUE(f.lblTipText->text().startsWith(QStringLiteral("[zkTip0.txt]")));
  });
  user_->Refresh();
}

TEST_F(Tips, OkAndEscStoreTheStartUpChoice) {
  user_->setPowerPath(dir_.path());
  ui_.onModal<frmTip>([](frmTip& f) {
    EXPECT_FALSE(f.chkLoadTipsAtStartup->isChecked());
    f.chkLoadTipsAtStartup->setChecked(true);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&f, &esc);
  });
  user_->Refresh();
  EXPECT_EQ(startupFlag(), QStringLiteral("1"));

  ui_.onModal<frmTip>([](frmTip& f) {
    EXPECT_TRUE(f.chkLoadTipsAtStartup->isChecked());
    f.chkLoadTipsAtStartup->setChecked(false);
    f.cmdOK_Click();
  });
  user_->Refresh();
  EXPECT_EQ(startupFlag(), QStringLiteral("0"));
}

TEST_F(Tips, TheShippedFilesHoldTheSameTipsInBothLanguages) {
  user_->setPowerPath(shell::appPath());
  QList<qsizetype> counts;
  for (int16_t language : {0, 1}) {
    user_->setLanguage(language);
    ui_.onModal<frmTip>([&counts](frmTip& f) {
      counts << f.tipList().size();
      EXPECT_FALSE(f.lblTipText->text().startsWith(u'['));
    });
    user_->Refresh();
  }
  ASSERT_EQ(counts.size(), 2);
  EXPECT_GE(counts[0], 10);
  EXPECT_EQ(counts[0], counts[1]);
}

// --- about ---------------------------------------------------------------------------

class About : public UserTest {
 protected:
  void SetUp() override {
    user_->setMyType(svcAbout);
    user_->setAccName(QStringLiteral("客户管理"));
    user_->setUserName(QStringLiteral("2.6.1"));
  }
};

TEST_F(About, ShowsTitleVersionAndTheMakersItemsForTheOwnBrand) {
  user_->setZorvik(QStringLiteral("Zorvik软件"));
  ui_.onModal<frmAbout>([this](frmAbout& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("关于 客户管理"));
    EXPECT_EQ(f.Lbltitle->text(), QStringLiteral("客户管理"));
    EXPECT_EQ(f.lblVer->text(), QStringLiteral("版本:"));
    EXPECT_EQ(f.lblVersion->text(), QStringLiteral("2.6.1"));
    EXPECT_TRUE(f.lblCopyRight->text().startsWith(QStringLiteral("Zorvik软件版权所有")));
    EXPECT_FALSE(f.cmdMail->isHidden());
    EXPECT_GT(f.imgBrand->x(), f.Lbltitle->x() + f.Lbltitle->sizeHint().width());
    EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmAbout.png")));
    f.cmdMail_Click();
    f.cmdHome_Click();
    EXPECT_EQ(opened_, (QStringList{"mailto:service@zorvik.example", "http://www.zorvik.example"}));
  });
  user_->Refresh();
}

TEST_F(About, AnotherBrandReplacesTheNoticeAndHidesTheMakersItems) {
  user_->setZorvik(QStringLiteral("星河商贸"));
  ui_.onModal<frmAbout>([](frmAbout& f) {
    EXPECT_EQ(f.lblCopyRight->text(), QStringLiteral("星河商贸 版权所有"));
    for (QWidget* w : {static_cast<QWidget*>(f.cmdHome), static_cast<QWidget*>(f.cmdMail),
                       static_cast<QWidget*>(f.lblCompany), static_cast<QWidget*>(f.Label1),
                       static_cast<QWidget*>(f.lblWeb)})
      EXPECT_TRUE(w->isHidden()) << w->metaObject()->className();
  });
  user_->Refresh();
}

TEST_F(About, AnUnsetBrandAlsoHidesTheMakersItems) {
  ui_.onModal<frmAbout>([](frmAbout& f) {
    EXPECT_EQ(f.lblCopyRight->text(), QStringLiteral(" 版权所有"));
    EXPECT_TRUE(f.cmdMail->isHidden());
    EXPECT_TRUE(f.lblCompany->isHidden());
  });
  user_->Refresh();
}

TEST_F(About, SystemInformationStartsTheDesktopsProgramOrSaysItCannot) {
  // A PATH of one empty folder, put back however the test ends.
  struct PathGuard {
    QByteArray kept = qgetenv("PATH");
    ~PathGuard() { qputenv("PATH", kept); }
  } pathGuard;
  QTemporaryDir bin;
  qputenv("PATH", bin.path().toUtf8());
  ui_.onModal<frmAbout>([this](frmAbout& f) {
    ui_.answer(ui::vbOK);
    EXPECT_FALSE(f.StartSysInfo());
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("System Information Error"));
    EXPECT_EQ(ui_.shown().back().title, QStringLiteral("关于 客户管理"));
  });
  user_->Refresh();

  QFile program(bin.filePath(QStringLiteral("hardinfo")));
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  program.write("#!/bin/sh\n");
  program.close();
  program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  ui_.onModal<frmAbout>([](frmAbout& f) { EXPECT_TRUE(f.StartSysInfo()); });
  user_->Refresh();
  EXPECT_EQ(started_, QStringList{program.fileName()});
  EXPECT_EQ(ui_.shown().size(), 1u);
}

TEST_F(About, TheLibrarysAboutBoxPutsBackWhatItBorrowed) {
  ui_.onModal<frmAbout>([](frmAbout& f) {
    EXPECT_EQ(f.Lbltitle->text(), QStringLiteral("演示套帐"));
    EXPECT_FALSE(f.lblVersion->text().isEmpty());
  });
  showAboutBox(QStringLiteral("演示套帐"));
  EXPECT_EQ(user_->accName(), QStringLiteral("客户管理"));
  EXPECT_EQ(user_->UserName(), QStringLiteral("2.6.1"));
}

}  // namespace
}  // namespace zk_User::test
