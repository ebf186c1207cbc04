// Punch files the user picks that are no good: the import window answers each with its
// message or its list of refused lines, never blocks, and saves the same rows on both engines.
#include "KqSetTest.h"

#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zkInform/frmInform.h"
#include "zkInform/zkInform.h"
#include "zk_Kq_Ocx/frmKqDataOldLoad.h"
#include "zk_Load/Csv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zk_Kq_Ocx::test {
namespace {

class SweepImport : public KqSetTest {
 protected:
  void SetUp() override {
    KqSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    zkInform::registerControls();
    kq().UserName = QStringLiteral("张三");
    kq().ThisDate = QDate(2003, 5, 20);
    conn().execute("INSERT INTO tKq_Data_InputSet (fItemCode, fItemName, fBegin, fEnd, fSequence, fTimeSet) VALUES"
                   " ('fDate', '日期', 1, 8, 1, 'yyyymmdd'), ('fTime1', '时间', 9, 12, 2, 'hhmm'),"
                   " ('fNum', '班次', 13, 14, 3, ''), ('fCode', '卡号', 15, 24, 4, '')");
    conn().execute("INSERT INTO tKq_Rule (fKqIDMode, fKqIDLenth) VALUES (0, 6)");
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fzt, fKqCardID) VALUES ('001', '甲', 1, '12345')");
  }
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = files_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  std::unique_ptr<frmKqDataOldLoad> window() {
    auto f = std::make_unique<frmKqDataOldLoad>();
    f->ensureLoaded();
    return f;
  }
  std::string punches() {
    QStringList rows;
    for (db::Recordset r = conn().open("SELECT fCode, fTime1, fNum FROM tKq_Data ORDER BY fTime1"); !r.EOF_();
         r.MoveNext())
      rows << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString();
    return rows.join(u'\n').toStdString();
  }

  QTemporaryDir files_;
  testing::UiDriver ui_;
};

// Each bad file as the user picks it and imports it: the sample line, the message or the
// refused lines, and nothing waiting to be saved that should not be.
TEST_P(SweepImport, BadFilesGiveTheirMessageAndNoRows) {
  const QString fifo = files_.filePath("pipe.txt");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  struct Case {
    const char* what;
    QString path;
    QString sample;        // txtMemo after the choice; "<msg>" when the choice is refused, "<any>" unchecked
    QStringList messages;  // shown by the choice and the import
    int refused;           // lines listed as not importable
  };
  const QString unreadable = QStringLiteral("文件[%1]无法读取!");
  const std::vector<Case> cases{
      {"empty file", write("empty.txt", {}), {}, {}, 0},
      {"header only", write("head.txt", zk_Load::toGbk(QStringLiteral("日期时间班次卡号\r\n"))), "日期时间班次卡号", {}, 1},
      {"binary garbage", write("junk.dat", QByteArray("\0\xff\x81\x01\r\n\x7f\xfe", 8)), "<any>", {}, 2},
      {"invalid GBK", write("gbk.txt", QByteArray("\x81\x20\x81", 3)), "<any>", {}, 1},
      {"a huge line", write("huge.txt", QByteArray(1 << 22, '9')), "<any>", {}, 1},
      {"no such day", write("day.txt", "200102300812  12345\r\n"), "200102300812  12345", {}, 1},
      {"a folder", files_.path(), "<msg>", {unreadable.arg(files_.path()), "文件并不存在!"}, 0},
      {"a pipe", fifo, "<msg>", {unreadable.arg(fifo), "文件并不存在!"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = window();
    const qsizetype before = ui_.shown().size();
    ui_.answerFile(c.path);
    if (c.sample == "<msg>") ui_.answer(ui::vbOK);
    f->CmdFile_Click();
    EXPECT_EQ(f->TxtPath->text(), c.path);
    if (c.sample != "<msg>" && c.sample != "<any>") {
      EXPECT_EQ(f->txtMemo->text(), c.sample);
    }
    QString notice;
    if (c.refused > 0) {
      ui_.onModal<zkInform::frmInform>([&](zkInform::frmInform& n) { notice = n.plainText(); });
    } else if (!c.messages.isEmpty()) {
      ui_.answer(ui::vbOK);
    }
    f->importPunchFile();
    EXPECT_EQ(notice.count(QStringLiteral("\r\n")) - (notice.isEmpty() ? 0 : 1), c.refused) << notice.toStdString();
    EXPECT_EQ(ui_.shownTexts().mid(before), c.messages);
    EXPECT_FALSE(f->cmdSave_Click());
    EXPECT_EQ(punches(), "");
  }
}

// A shift item longer than its column is kept to the column's size, so the file saves
// alike on both engines instead of being refused whole on one of them.
TEST_P(SweepImport, LongShiftItemSavesOnBothEngines) {
  conn().execute("UPDATE tKq_Data_InputSet SET fTimeSet = 'hh:mm:ss' WHERE fItemCode = 'fTime1'");
  const QString path = write("tab.txt", zk_Load::toGbk(QStringLiteral("20030507\t08:12\t夜班第三组临时加班班次\t12345\r\n"
                                                                      "20030507\t17:15\tABCDEFGHIJKLMN\t12345\r\n")));
  auto f = window();
  f->TxtPath->setText(path);
  f->importPunchFile();
  ASSERT_EQ(f->Grid2->MaxRows(), 2);
  EXPECT_EQ(f->Grid2->GetText(5, 1), "夜班第三组临时加班班次") << "the preview shows the item unchanged";
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  EXPECT_TRUE(f->cmdSave_Click());
  EXPECT_EQ(ui_.shownTexts().last(), "原始刷卡数据引入保存完毕!");
  EXPECT_EQ(punches(), "001|08:12:00|夜班第三组\n001|17:15:00|ABCDEFGHIJ");
}

// A refused line of a TAB file names its item cut short, so a field of megabytes does not
// hold the notice window laying out one line.
TEST_P(SweepImport, HugeTabFieldIsNamedShortInTheNotice) {
  conn().execute("UPDATE tKq_Data_InputSet SET fTimeSet = 'yyyy-mm-dd' WHERE fItemCode = 'fDate'");
  conn().execute("UPDATE tKq_Data_InputSet SET fTimeSet = 'hh:mm:ss' WHERE fItemCode = 'fTime1'");
  const QByteArray huge(100000, '9');
  const QString path = write("tab.txt", "2003-05-07\t08:12\t\t12345\r\n" + huge + "\t08:12\t\t12345\r\n2003-05-07\t" +
                                            huge + "\t\t12345\r\n");
  auto f = window();
  f->TxtPath->setText(path);
  QString notice;
  ui_.onModal<zkInform::frmInform>([&](zkInform::frmInform& n) { notice = n.plainText(); });
  f->importPunchFile();
  const std::string cut = QString(64, u'9').toStdString() + "...";
  EXPECT_EQ(notice.toStdString(), "以下各行不能引入:\r\n第2行: 日期[" + cut + "]无效\r\n第3行: 时间[" + cut + "]无效\r\n");
  EXPECT_EQ(f->Grid2->MaxRows(), 3);
}

ZK_ON_BOTH_ENGINES(SweepImport);

}  // namespace
}  // namespace zk_Kq_Ocx::test
