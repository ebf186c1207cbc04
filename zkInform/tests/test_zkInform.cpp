#include "zkInform/frmInform.h"
#include "zkInform/zkInform.h"

#include "testing/Screenshot.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zkInform {
namespace {

class Inform : public ::testing::Test {
 protected:
  void SetUp() override {
    ::testing::ensureApplication();
    notice.setLanguage(0);
  }
  zkInform notice;
  ::testing::UiDriver ui;
};

TEST_F(Inform, PiecesAreJoinedWithNothingBetween) {
  notice.Refresh();
  notice.textCHG("a");
  notice.setProp("textCHG", "b");
  QString seen;
  ui.onModal<frmInform>([&](frmInform& f) { seen = f.Text1->toPlainText(); });
  notice.call("show", {});
  EXPECT_EQ(seen, "ab");
}

TEST_F(Inform, ClosingDiscardsTheText) {
  notice.textCHG("old");
  ui.onModal<frmInform>([](frmInform& f) { f.cmdQuit->click(); });
  notice.show();
  notice.textCHG("new");
  QString seen;
  ui.onModal<frmInform>([&](frmInform& f) { seen = f.Text1->toPlainText(); });
  notice.show();
  EXPECT_EQ(seen, "new");
}

TEST_F(Inform, SaveWritesThePlainTextAndReplacesAFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("notice");   // no extension is added
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("an older and longer file");
  }
  notice.Refresh();
  notice.textCHG("张三: 缺勤\r\n李四: 迟到\r\n");
  ui.answerFile(path);
  ui.cancelFile();   // the second press is cancelled: nothing written, nothing shown
  ui.onModal<frmInform>([](frmInform& f) {
    f.cmdOK->click();
    f.cmdOK->click();
  });
  notice.show();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), "张三: 缺勤\r\n李四: 迟到\r\n");
  EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Inform, TraditionalCaptions) {
  notice.setLanguage(1);
  QStringList captions;
  ui.onModal<frmInform>([&](frmInform& f) {
    captions << f.windowTitle() << f.lblTip->text() << f.cmdOK->text() << f.cmdQuit->text()
             << f.Text1->font().family();
    f.appendText("第1行\r\n第2行");
    EXPECT_TRUE(::testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmInform.png")));
  });
  notice.Refresh();
  notice.show();
  EXPECT_EQ(captions, (QStringList{"信息提示", "提示內容:", "保存(&O)", "退出>>", "MS Sans Serif"}));
}

}  // namespace
}  // namespace zkInform
