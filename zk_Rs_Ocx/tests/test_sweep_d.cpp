// Files the user names that are no good, through the windows that read them: the photo of
// the employee card, the document register's path, picture and copied text, the document
// browser. A folder or a pipe is told like a missing file and never blocks the window.
#include "RsSetTest.h"

#include "com/Registry.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Rs_Ocx/frmBg_Meeting.h"
#include "zk_Rs_Ocx/frmRs_PersonBasic.h"
#include "zk_Rs_Ocx/frmWd_DeptDict.h"
#include "zk_Rs_Ocx/frmWd_Filer.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlWdDoc.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace zk_Rs_Ocx::test {
namespace {

class SweepFiles : public RsSetTest {
 protected:
  void SetUp() override {
    if (!makeSet()) return;
    connect();
    RsRecord& r = asManager();
    r.CompName = QStringLiteral("某公司");
    r.appTitle.clear();
    pipe_ = files_.filePath(QStringLiteral("pipe.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe_).constData(), 0600), 0);
  }
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = files_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // A category "1" with one document "11" of that path, a picture when bz is 1.
  void document(const QString& path, int bz, const QString& detail = {}) {
    conn().execute(QStringLiteral("DELETE FROM tWd_File1"));
    conn().execute(QStringLiteral("INSERT INTO tWd_File1 (fCode, fName, fYnxj, fBmCode, fFilePath, fBz, fDetail1) "
                                  "VALUES ('1', '乙类', 0, '', '', 0, ''), ('11', '文档', 1, '', ?, ?, ?)"),
                   {path, bz, detail});
  }
  std::string last() const { return ui_.shownTexts().value(ui_.shownTexts().size() - 1).toStdString(); }
  template <class F>
  std::unique_ptr<F> window() {
    auto f = std::make_unique<F>();
    f->ensureLoaded();
    return f;
  }

  com::ScopedFactory users_{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  QTemporaryDir files_;
  QString pipe_;
  testing::UiDriver ui_;
};

// The photo menu refuses what is no picture file, with the card's message, and keeps the
// photo it had.
TEST_P(SweepFiles, PhotoThatIsNoPictureFileIsRefused) {
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES ('0001', '张三', 1)"));
  rs().curStaffCode = QStringLiteral("0001");
  auto f = std::make_unique<frmRs_PersonBasic>();
  f->editState = 2;
  f->ensureLoaded();
  const struct {
    const char* what;
    QString path;
  } cases[] = {
      {"a folder", files_.path()},
      {"a pipe", pipe_},
      {"a missing file", files_.filePath(QStringLiteral("none.bmp"))},
      {"a truncated bitmap", write(QStringLiteral("cut.bmp"), QByteArray("BM\x36\x00\x01\x00", 6))},
      {"garbage", write(QStringLiteral("junk.jpg"), QByteArray(4096, '\xA5'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.answerFile(c.path);
    ui_.answer(ui::vbOK);
    f->mnuPicEdit_Click();
    EXPECT_EQ(last(), QStringLiteral("照片文件格式错误 !   ").toStdString());
    EXPECT_TRUE(f->shownPhoto().isEmpty());
  }
}

// A typed path that names a folder or a pipe is told as missing and emptied, in the
// register and when a stored picture document is shown in the register or the browser.
TEST_P(SweepFiles, PathsThatAreNoFileAreToldAsMissing) {
  for (const QString& path : {files_.path(), pipe_}) {
    SCOPED_TRACE(path.toStdString());
    document(path, 1);
    auto filer = window<frmWd_Filer>();
    ui_.answer(ui::vbOK);
    filer->Tree1_NodeClick(QStringLiteral("B11"));
    EXPECT_EQ(last(), (path + QStringLiteral(" 文件已不存在")).toStdString());
    EXPECT_FALSE(filer->hasPicture());

    auto browser = window<frmWd_DeptDict>();
    ui_.answer(ui::vbOK);
    browser->Tree1_NodeClick(QStringLiteral("R11"));
    EXPECT_EQ(last(), (path + QStringLiteral(" 文件已不存在")).toStdString());

    for (bool picture : {true, false}) {
      filer->chkImage->setChecked(picture);
      filer->txtPath->setText(path);
      ui_.answer(ui::vbOK);
      filer->txtPath_LostFocus();
      EXPECT_EQ(last(), QStringLiteral("该文件不存在!").toStdString());
      EXPECT_EQ(filer->txtPath->text(), QString());
    }
  }
}

// Copying a text document appends its paragraphs, the last one too when the file does
// not end in a line end; a file without text appends nothing; a file without line ends is
// cut, so the content box is not held for minutes laying out one line of megabytes.
TEST_P(SweepFiles, CopiedDocumentKeepsItsLastLineAndCutsAHugeOne) {
  const struct {
    const char* name;
    QByteArray bytes;
    QString appended;
  } cases[] = {
      {"one.txt", QStringLiteral("一行").toUtf8(), QStringLiteral("\n一行\n")},
      {"two.txt", QStringLiteral("甲\r\n乙").toUtf8(), QStringLiteral("\n甲\n乙\n")},
      {"cr.txt", QStringLiteral("甲\r乙").toUtf8(), QStringLiteral("\n甲\n乙\n")},
      {"lf.txt", QStringLiteral("甲\n乙\n").toUtf8(), QStringLiteral("\n甲\n乙\n")},
      {"gbk.txt", QByteArray("\xd6\xd0\xce\xc4"), QStringLiteral("\n中文\n")},
      {"long.txt", QByteArray(100000, 'x'), u'\n' + QString(kDocumentHeadChars, u'x') + QStringLiteral("\n ...")},
      {"empty.txt", QByteArray(), QString()},
      {"data.bin", QByteArray("\x01\x00\x02\x00", 4), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    document(write(QString::fromLatin1(c.name), c.bytes), 0, QStringLiteral("原有"));
    auto f = window<frmWd_Filer>();
    f->Tree1_NodeClick(QStringLiteral("B11"));
    f->cmdDetail_Click();
    f->cmdDocCopy_Click();
    EXPECT_EQ(f->Text1->toPlainText().toStdString(), (QStringLiteral("原有") + c.appended).toStdString());
  }
  // The meeting and report windows append their heads the same way.
  EXPECT_EQ(documentHead(files_.filePath(QStringLiteral("long.txt")), 300),
            QStringLiteral("\r\n") + QString(kDocumentHeadChars, u'x') + QStringLiteral("\r\n ..."));
  EXPECT_EQ(documentHead(files_.filePath(QStringLiteral("one.txt")), 300), QStringLiteral("\r\n一行\r\n"));
}

ZK_ON_BOTH_ENGINES(SweepFiles);

}  // namespace
}  // namespace zk_Rs_Ocx::test
