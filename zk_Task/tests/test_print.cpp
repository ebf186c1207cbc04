// Printing through the print control, created by its identifier: the designed report of
// the entry shown, the grid print, and the message when no print control is installed.
#include "zk_Task/tests/TaskTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmDesPrev.h"
#include "zk_Pnt/zkPrint.h"
#include "zk_Task/frmTask.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zk_Task::test {
namespace {

// Stands in for the print control: keeps what it was given.
class PrintRecorder : public QObject, public com::Control {
 public:
  static inline QVariantMap props;
  static inline int refreshes = 0;
  bool setProp(const QString& name, const vb::Variant& v) override {
    props.insert(name.toLower(), v.toString());
    return true;
  }
  vb::Variant call(const QString& method, const std::vector<vb::Variant>&) override {
    if (method == QLatin1String("Refresh")) ++refreshes;
    return {};
  }
};

class Printing : public TaskTest {
 protected:
  Printing() {
    PrintRecorder::props.clear();
    PrintRecorder::refreshes = 0;
    state().myPower = QString(350, QLatin1Char('1'));
    state().ZgName = QStringLiteral("张三");
  }
};

TEST_F(Printing, EntryPrintHandsTwelvePairsAndTheOwnersDesignLevel) {
  com::ScopedFactory fake(kPrintId, [] { return std::make_unique<PrintRecorder>(); });
  conn().execute(QStringLiteral("INSERT INTO tTaskList (taskTitle, taskTime) VALUES ('交报表', '2024-03-01')"));
  frmTaskMain f;
  f.setTaskAlert(1);
  f.ensureLoaded();
  f.txtTitle2->setText(QStringLiteral("交报表"));
  f.cmdPrint_Click();
  ASSERT_EQ(PrintRecorder::refreshes, 1);
  EXPECT_EQ(PrintRecorder::props.value("mytype").toString(), QStringLiteral("1"));
  EXPECT_EQ(PrintRecorder::props.value("mypower1").toString(), QStringLiteral("3"));  // the owner designs
  EXPECT_EQ(PrintRecorder::props.value("tabletype").toString(), QStringLiteral("zkTask01"));
  EXPECT_EQ(PrintRecorder::props.value("myname").toString(), QStringLiteral("Customer Report"));
  EXPECT_EQ(PrintRecorder::props.value("printtitle").toString(), QStringLiteral("任务报告"));
  const QStringList& vars = state().printVars;
  ASSERT_EQ(vars.size(), 24);
  EXPECT_EQ(vars[0], QStringLiteral("(主  题:)\tTaskTitle"));
  EXPECT_EQ(vars[1], QStringLiteral("交报表"));
  EXPECT_EQ(vars[22], QStringLiteral("(备注五:)\tTaskOther5"));
  f.unload();
}

TEST_F(Printing, NothingToPrintAndNoPrintControlAreSaid) {
  {
    com::ScopedFactory none(kPrintId, {});
    ui_.answer(ui::vbOK);
    printTaskReport(1, QStringLiteral("zkTask01"), QStringLiteral("Customer Report"), QString(), QString());
    EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("未有可供打印的数据记录！")});
    conn().execute(QStringLiteral("INSERT INTO tTaskList (taskTitle) VALUES ('x')"));
    ui_.answer(ui::vbOK);
    printTaskReport(1, QStringLiteral("zkTask01"), QStringLiteral("Customer Report"), QString(), QString());
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("打印组件尚未安装,无法打印 !"));
  }
  com::ScopedFactory fake(kPrintId, [] { return std::make_unique<PrintRecorder>(); });
  grid::Grid g;
  printGrid(&g, 0, QStringLiteral("客户生日报警"), QString());  // the control says there is nothing to print
  EXPECT_EQ(PrintRecorder::refreshes, 1);
  g.setMaxRows(1);
  printGrid(&g, 1, QStringLiteral("客户生日报警"), QString());
  EXPECT_EQ(PrintRecorder::refreshes, 2);
  EXPECT_EQ(PrintRecorder::props.value("fullname").toString(), QStringLiteral("Zorvik 软件公司"));
  EXPECT_EQ(PrintRecorder::props.value("mytype").toString(), QStringLiteral("0"));
}

// The entry shown, printed by the format the template ships for the task list: every print
// variable the format names carries the entry's value, and one page, however many tasks.
TEST_F(Printing, EntryPrintsEveryValueByTheShippedFormat) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  zk_Pnt::registerControls();
  zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  zk_Pnt::state().printerName = QStringLiteral("PDF");
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("task.pdf"));
  zk_Pnt::state().pdfFile = pdf;
  state().CompName = QStringLiteral("星光贸易公司");
  for (int n = 0; n < 30; ++n)
    conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, taskTitle, taskTime) VALUES (0, ?, '2024-03-01')"),
                   {QStringLiteral("别的任务%1").arg(n)});
  conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, taskTitle, tDoneMan, taskTime, fContent, tDone, fOther0, "
                                "fOther1, fOther2, fOther3, fOther4, fOther5) VALUES (0, '交季度报表', '王芳', "
                                "'2024-03-05', '第一季度的报表交财务部', 0, '客户满意', '备一', '备二', '备三', '备四', '备五')"));
  const int id = int(conn().open(QStringLiteral("SELECT fID FROM tTaskList WHERE taskTitle = '交季度报表'"))[0].toLong());
  frmTaskMain f;
  f.setTaskAlert(1);
  f.ensureLoaded();
  f.currentID = id;
  f.currentType = 0;
  f.showCurrentEntry();
  ASSERT_EQ(f.txtTitle2->text(), QStringLiteral("交季度报表"));
  ui_.onModal<zk_Pnt::FrmDesPrev>([&](zk_Pnt::FrmDesPrev& p) {
    p.Combo1->setCurrentIndex(p.Combo1->findText(QStringLiteral("100%")));
    p.Combo1_Click();
    p.cmdPrint_Click();
    p.CmdCancel_Click();
  });
  f.cmdPrint_Click();
  zk_Pnt::setPrinterList({});
  zk_Pnt::state().pdfFile.clear();
  ASSERT_TRUE(QFile::exists(pdf)) << ui_.shownTexts().join(u'|').toStdString();
  QProcess p;
  p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(text.count(u'\f'), 1) << "one page";
  // The print variables the window handed over, by key, and the format's references to them.
  QHash<QString, QString> values;
  const QStringList& vars = state().printVars;
  for (int i = 0; i + 1 < vars.size(); i += 2) values.insert(vars[i].section(u'\t', 1), vars[i + 1]);
  db::Recordset items = conn().open(QStringLiteral("SELECT ftext FROM tPntDesDetail WHERE fName = 'Customer Report' "
                                                   "AND fSource = 1 ORDER BY fID"));
  QStringList named;
  for (; !items.EOF_(); items.MoveNext()) named << items[0].toString();
  for (const QString& key : values.keys()) EXPECT_TRUE(named.contains(key)) << key.toStdString();
  for (const QString& key : named) {
    if (key.startsWith(QStringLiteral("Zk"))) continue;  // system variables
    ASSERT_TRUE(values.contains(key)) << key.toStdString();
    EXPECT_FALSE(values[key].isEmpty()) << key.toStdString();
    EXPECT_TRUE(text.contains(values[key])) << key.toStdString() << " " << text.toStdString();
  }
  EXPECT_TRUE(text.contains(QStringLiteral("星光贸易公司")));
  EXPECT_EQ(values.value(QStringLiteral("TaskDate")), QStringLiteral("2024-03-05"));
  EXPECT_FALSE(text.contains(QStringLiteral("别的任务")));
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (!pdftoppm.isEmpty() && QDir().mkpath(QStringLiteral(ZK_SCREENS_DIR)))
    QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                 pdf, QStringLiteral(ZK_SCREENS_DIR "/task_entry_print")});
  f.unload();
}

// Printed to the PDF printer, the entry proposes a file named by the print's Chinese title,
// while the stored format is still found by its own name.
TEST_F(Printing, EntryPrintProposesTheTitleAsItsFileName) {
  zk_Pnt::registerControls();
  zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  zk_Pnt::state().printerName = QStringLiteral("PDF");
  zk_Pnt::state().pdfFile.clear();
  zk_Pnt::state().lastPdfFile.clear();
  state().CompName = QStringLiteral("星光贸易公司");
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("任务报告.pdf"));
  conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, taskTitle, taskTime) VALUES (0, '交报表', '2024-03-05')"));
  frmTaskMain f;
  f.setTaskAlert(1);
  f.ensureLoaded();
  f.currentID = int(conn().open(QStringLiteral("SELECT fID FROM tTaskList"))[0].toLong());
  f.currentType = 0;
  f.showCurrentEntry();
  QString format;
  ui_.answerFile(pdf);
  ui_.onModal<zk_Pnt::FrmDesPrev>([&](zk_Pnt::FrmDesPrev& p) {
    format = zk_Pnt::state().myName;
    p.cmdPrint_Click();
    p.CmdCancel_Click();
  });
  f.cmdPrint_Click();
  zk_Pnt::setPrinterList({});
  EXPECT_EQ(format, QStringLiteral("Customer Report"));
  EXPECT_EQ(QFileInfo(ui_.lastFileRequest().fileName).fileName(), QStringLiteral("任务报告.pdf"));
  EXPECT_TRUE(QFile::exists(pdf)) << ui_.shownTexts().join(u'|').toStdString();
  f.unload();
}

}  // namespace
}  // namespace zk_Task::test
