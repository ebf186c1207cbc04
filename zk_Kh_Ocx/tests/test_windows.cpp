// The photo settings and document folder windows.
#include "KhTest.h"

#include "settings/Settings.h"
#include "testing/Screenshot.h"
#include "zk_Kh_Ocx/frmFileServer.h"
#include "zk_Kh_Ocx/frmPhoto.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QApplication>

namespace zk_Kh_Ocx::test {
namespace {

QString card(const char* key) { return settings::GetSetting("Belmoth", "zkCard", key, "<none>"); }

class KhPhoto : public KhTest {};

TEST_F(KhPhoto, DefaultsShowAndSaveAsTheyStand) {
  frmPhoto f;
  f.ensureLoaded();
  EXPECT_TRUE(f.optShow[1]->isChecked());
  EXPECT_TRUE(f.optType[1]->isChecked());
  EXPECT_TRUE(f.chkSize->isChecked());
  EXPECT_FALSE(f.txtSize[0]->isEnabled());
  EXPECT_EQ(f.txtSize[0]->text(), "94.62");
  EXPECT_EQ(f.txtSize[1]->text(), "61.9");
  EXPECT_TRUE(f.txtFolder->text().endsWith("\\graphics\\"));
  EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmPhoto.png")));

  // A letter typed into a size box is refused.
  f.chkSize->setChecked(false);
  f.txtSize[0]->setFocus();
  f.txtSize[0]->setCursorPosition(5);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(f.txtSize[0], &key);
  EXPECT_EQ(f.txtSize[0]->text(), "94.62");

  f.optShow[2]->setChecked(true);
  f.optType[0]->setChecked(true);
  f.chkSize->setChecked(true);
  f.txtSize[1]->setText("70");
  f.cmdSave_Click();
  EXPECT_EQ(card("PhotoShow"), "2");
  EXPECT_EQ(card("PhotoType"), "0");
  EXPECT_EQ(card("PhotoSize"), "1");
  EXPECT_EQ(card("PhotoLenth"), "94.62");
  EXPECT_EQ(card("PhotoWidth"), "70");
  const PhotoSettings s = loadPhotoSettings();
  EXPECT_DOUBLE_EQ(s.widthTw, 70 * 56.7);
}

TEST_F(KhPhoto, CancelLeavesTheSettingsAndAnEmptySizeSavesItsDefault) {
  {
    frmPhoto f;
    f.ensureLoaded();
    f.optShow[0]->setChecked(true);
    f.cmdCancel_Click();
  }
  EXPECT_EQ(card("PhotoShow"), "<none>");
  frmPhoto f;
  f.ensureLoaded();
  f.txtSize[0]->clear();
  f.cmdSave_Click();
  EXPECT_EQ(card("PhotoLenth"), "94.62");
}

class KhFileServer : public KhTest {};

TEST_F(KhFileServer, FolderIsMadeOneLevelDeepAndSavedAsTyped) {
  frmFileServer f;
  f.ensureLoaded();
  EXPECT_EQ(f.txtPath->text(), accountSet_.dir() + "\\doc\\");
  EXPECT_EQ(f.lblMemo0->text(), "本套帐的文档服务器路径固定为：");
  EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmFileServer.png")));

  f.txtPath->setText(accountSet_.dir() + "/no/such/doc");
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_TRUE(ui_.shown()[0].text.startsWith("文件服务器路径设置有误！\r\n\r\n"));
  EXPECT_EQ(settings::GetSetting("Belmoth", "zkFileServer", "Path", "<none>"), "<none>");

  const QString typed = accountSet_.dir() + "/docs";
  f.txtPath->setText(typed);
  f.cmdOk_Click();
  EXPECT_TRUE(QDir(typed).exists());
  EXPECT_EQ(settings::GetSetting("Belmoth", "zkFileServer", "Path", "<none>"), typed);
}

TEST_F(KhFileServer, PickerLeftWithExitKeepsThePath) {
  frmFileServer f;
  f.ensureLoaded();
  const QString before = f.txtPath->text();
  ui_.onModal<frmFilePath>([](frmFilePath& p) { p.cmdExit_Click(); });
  f.cmdPath_Click();
  EXPECT_EQ(f.txtPath->text(), before);
  ui_.onModal<frmFilePath>([this](frmFilePath& p) {
    p.setDirListPath(accountSet_.dir());
    p.cmdSave_Click();
  });
  f.cmdPath_Click();
  EXPECT_EQ(f.txtPath->text(), accountSet_.dir() + "\\");
}

}  // namespace
}  // namespace zk_Kh_Ocx::test
