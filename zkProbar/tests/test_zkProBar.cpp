#include "zkProbar/frmProBar.h"
#include "zkProbar/zkProBar.h"

#include "print/Color.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"

#include <QApplication>
#include <QProcess>
#include <cstdlib>
#include <string>
#include <gtest/gtest.h>

namespace zkProbar {
namespace {

class ProBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ::testing::ensureApplication();
    bar.setLanguage(0);
    bar.setStopAction(1);   // close what an earlier test left open
  }
  void TearDown() override { bar.setStopAction(1); }
  zkProBar bar;
};

TEST_F(ProBar, ValueAboveHundredIsStoredAsHundredAndShowsAFullBar) {
  bar.Refresh();
  frmProBar& w = window();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.Label1->text(), "0%");
  EXPECT_GT(w.Label2->width(), 0);   // a sliver at 0 %
  bar.setValue(150);
  EXPECT_EQ(bar.Value(), 100);
  EXPECT_EQ(bar.getProp("Value").toString(), "100");
  EXPECT_EQ(w.Label1->text(), "100%");
  EXPECT_EQ(w.Label2->width(), w.Picture1->contentsRect().width());
  bar.setValue(0);
  EXPECT_EQ(w.Label1->text(), "0%");
  EXPECT_EQ(w.Label2->width(), 0);
}

TEST_F(ProBar, OnlyRefreshResetsStopAction) {
  bar.Refresh();
  EXPECT_EQ(bar.getStopAction(), 0);
  window().cmdCancel->click();   // the user presses Stop between two steps
  EXPECT_EQ(bar.getStopAction(), 1);
  EXPECT_FALSE(window().isVisible());
  bar.setStopAction(0);
  EXPECT_EQ(bar.getStopAction(), 1);
  bar.Refresh();
  EXPECT_EQ(bar.getStopAction(), 0);
  EXPECT_TRUE(window().isVisible());
  // A second control shares the flag and the window.
  zkProBar other;
  other.setProp("StopAction", 1);
  EXPECT_EQ(bar.getStopAction(), 1);
  EXPECT_FALSE(window().isVisible());
}

TEST_F(ProBar, StopPutWithoutAWindowStillStops) {
  bar.Refresh();
  bar.setStopAction(1);
  bar.Refresh();
  window().close();   // the close box leaves the flag alone
  EXPECT_EQ(bar.getStopAction(), 0);
  bar.setStopAction(1);
  EXPECT_EQ(bar.getStopAction(), 1);
}

TEST_F(ProBar, WindowStaysOnTopWithoutTakingTheFocus) {
  bar.Refresh();
  const Qt::WindowFlags f = window().windowFlags();
  EXPECT_TRUE(f.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(f.testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(window().testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(window().windowTitle(), "Zorvik软件");
  bar.setSubTitle("");
  EXPECT_EQ(window().windowTitle(), "Zorvik软件");
  bar.setSubTitle("导入卡片");
  EXPECT_EQ(window().windowTitle(), "导入卡片");
}

TEST_F(ProBar, LanguageAndColoursReachTheirControls) {
  bar.setLanguage(1);
  EXPECT_EQ(window().cmdCancel->text(), "取消");
  bar.setStopTitle("停止");
  EXPECT_EQ(window().cmdCancel->text(), "停止");
  bar.setBackColor(print::vbRed);   // the bar, not the trough
  EXPECT_EQ(window().Label2->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(window().Picture1->palette().color(QPalette::Window), QColor(255, 255, 255));
  bar.Refresh();
  bar.setTitle("正在导入...");
  bar.setValue(40);
  EXPECT_EQ(window().lblTitle->font().family(), "MS Sans Serif");
  EXPECT_TRUE(::testing::grabPng(window(), QStringLiteral(ZK_SCREENS_DIR "/zkProBar.png")));
  bar.setLanguage(0);
  bar.setStopTitle("Stop");
}

// "100%" is wider than the "0%" the window opens with, and the traditional-Chinese font
// differs: the percentage is shown whole and centred on the trough at every value.
TEST_F(ProBar, ThePercentageShowsWholeAndCentred) {
  for (int16_t language : {0, 1}) {
    bar.setLanguage(language);
    bar.Refresh();
    const frmProBar& w = window();
    for (int value : {0, 7, 48, 100}) {
      bar.setValue(value);
      SCOPED_TRACE(w.Label1->text().toStdString() + " language " + std::to_string(language));
      EXPECT_GE(w.Label1->width(), w.Label1->sizeHint().width());
      EXPECT_GE(w.Label1->height(), w.Label1->sizeHint().height());
      EXPECT_TRUE(w.Picture1->rect().contains(w.Label1->geometry()));
      EXPECT_LE(std::abs(2 * w.Label1->x() + w.Label1->width() - w.Picture1->contentsRect().width()), 1);
    }
    if (language == 0) EXPECT_TRUE(::testing::grabPng(window(), QStringLiteral(ZK_SCREENS_DIR "/zkProBar_full.png")));
  }
  bar.setLanguage(0);
}

// One run of the program: the window shown, then the end, with or without the
// application torn down first. ZK_PROBAR_EXIT names the way.
TEST(ProBarExitWorker, ShowsTheWindowAndEnds) {
  const QString way = qEnvironmentVariable("ZK_PROBAR_EXIT");
  if (way.isEmpty()) GTEST_SKIP() << "run by ProBarExit";
  zkProBar bar;
  bar.Refresh();
  bar.setValue(50);
  if (way == "app") {
    delete QCoreApplication::instance();  // as the end of main does
    EXPECT_EQ(existingWindow(), nullptr);
  }
}

TEST(ProBarExit, TheProgramEndsCleanlyWithTheWindowOpen) {
  for (const char* way : {"app", "leaked"}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZK_PROBAR_EXIT"), QString::fromUtf8(way));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ProBarExitWorker.*")});
    ASSERT_TRUE(p.waitForFinished(60000)) << way;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << way;
    EXPECT_EQ(p.exitCode(), 0) << way << p.readAllStandardOutput().toStdString();
  }
}

}  // namespace
}  // namespace zkProbar
