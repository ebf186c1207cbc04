// Printing through the print control, created by its identifier: the designed report of
// the entry shown, the grid print, and the message when no print control is installed.
#include "zk_Task/tests/TaskTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "zk_Pnt/PntState.h"
#include "print/Page.h"
#include "zk_Pnt/frmDesPrev.h"
#include "zk_Pnt/tests/PdfReadBack.h"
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
// The task window opened as the reminder opens it, showing the entry of the task given.
void showEntry(frmTaskMain& f, int id) {
  f.setTaskAlert(1);
  f.ensureLoaded();
  f.currentID = id;
  f.currentType = 0;
  f.showCurrentEntry();
}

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
  showEntry(f, id);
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
  showEntry(f, int(conn().open(QStringLiteral("SELECT fID FROM tTaskList"))[0].toLong()));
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

// The entry's texts stay inside their fields on paper and in the preview: a content longer
// than the page and one of ten lines wrap inside the value column, and the rows below move
// down. The PDF's words are read back with their boxes and set against the preview's texts.
TEST_F(Printing, EntryTextsStayInsideTheirFieldsOnPaperAndInThePreview) {
  if (zk_Pnt::test::pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  zk_Pnt::registerControls();
  zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  zk_Pnt::state().printerName = QStringLiteral("PDF");
  state().CompName = QStringLiteral("星光贸易公司");
  QStringList ten;
  for (int i = 1; i <= 10; ++i) ten << QStringLiteral("第%1条：核对发票与付款计划").arg(i);
  const struct {
    const char* name;
    QString content;
  } cases[] = {
      {"one long line", QStringLiteral("请于本周五前与沈阳金桥电子科技有限公司核对一月份全部进货发票与付款计划，确认每一张发票的金额、"
                                       "税额和到期日，同时约定二月份的供货数量、交货地点与运输方式，并把结果报财务部")},
      {"ten lines", ten.join(QLatin1Char('\n'))},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute(QStringLiteral("DELETE FROM tTaskList"));
    conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, taskTitle, tDoneMan, taskTime, fContent, tDone, fOther0) "
                                  "VALUES (0, '交季度报表', '王芳', '2024-03-05', ?, 0, '客户满意')"),
                   {c.content});
    frmTaskMain f;
    showEntry(f, int(conn().open(QStringLiteral("SELECT fID FROM tTaskList"))[0].toLong()));
    const QString pdf = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
    zk_Pnt::state().pdfFile = pdf;
    std::vector<print::Op> shown;   // the preview's texts, at 100 %
    ui_.onModal<zk_Pnt::FrmDesPrev>([&](zk_Pnt::FrmDesPrev& p) {
      p.Combo1->setCurrentIndex(p.Combo1->findText(QStringLiteral("100%")));
      p.Combo1_Click();
      for (const print::Op& op : p.page().ops)
        if (op.kind == print::Op::Kind::Text) shown.push_back(op);
      p.cmdPrint_Click();
      p.CmdCancel_Click();
    });
    f.cmdPrint_Click();
    f.unload();
    zk_Pnt::state().pdfFile.clear();
    const std::vector<zk_Pnt::test::BoxedPage> paper = zk_Pnt::test::boxedPages(pdf);
    ASSERT_FALSE(paper.empty()) << ui_.shownTexts().join(u'|').toStdString();
    const QString pdftoppm = zk_Pnt::test::pdfTool("pdftoppm");
    if (!pdftoppm.isEmpty() && QDir().mkpath(QStringLiteral(ZK_SCREENS_DIR)))
      QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                                   QStringLiteral(ZK_SCREENS_DIR "/task_entry_print_") + QString::fromLatin1(c.name).replace(u' ', u'_')});

    QProcess run;
    run.start(zk_Pnt::test::pdfTool("pdftotext"),
              {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    run.waitForFinished(60000);
    const QMultiHash<QString, QRectF> words = zk_Pnt::test::wordBoxes(QString::fromUtf8(run.readAllStandardOutput()));
    // The value column runs from 26 mm to 190 mm right of the labels' edge.
    constexpr double pt = 72 / 25.4;
    ASSERT_TRUE(words.contains(QStringLiteral("内容：")));
    ASSERT_TRUE(words.contains(QStringLiteral("客户反馈：")));
    const QRectF label = words.value(QStringLiteral("内容："));
    const double left = label.left() + 26 * pt, right = label.left() + 190 * pt;
    EXPECT_LE(right, paper[0].width);
    // The content's words, top to bottom: inside the column, one under the other, whole.
    QMap<double, QString> byTop;
    for (auto it = words.begin(); it != words.end(); ++it)
      if (it.value().left() > left - 2 && it.value().top() > label.top() - 2 && c.content.contains(it.key()))
        byTop.insert(it.value().top(), it.key());
    ASSERT_FALSE(byTop.isEmpty());
    QList<QRectF> content;
    QString joined;
    for (auto it = byTop.begin(); it != byTop.end(); ++it) {
      const QRectF box = words.values(it.value()).constFirst();
      EXPECT_GE(box.left(), left - 1) << it.value().toStdString();
      EXPECT_LE(box.right(), right + 1) << it.value().toStdString();
      if (!content.isEmpty()) EXPECT_GE(box.top(), content.back().bottom() - 1) << it.value().toStdString();
      content << box;
      joined += it.value();
    }
    QString whole = c.content;
    whole.remove(QLatin1Char('\n'));
    EXPECT_EQ(joined, whole);
    EXPECT_GE(words.value(QStringLiteral("客户反馈：")).top(), content.back().bottom()) << "the rows below moved down";
    ASSERT_TRUE(words.contains(QStringLiteral("客户满意")));
    EXPECT_GE(words.value(QStringLiteral("客户满意")).top(), content.back().bottom());
    EXPECT_LE(words.value(QStringLiteral("客户满意")).bottom(), paper[0].height);

    // The preview lays the content out as the paper does: the same lines at the same places,
    // the paper's origin being where its label stands.
    const print::Op* labelShown = nullptr;
    for (const print::Op& op : shown)
      if (op.text == QStringLiteral("内容：")) labelShown = &op;
    ASSERT_TRUE(labelShown);
    const double dx = label.left() - labelShown->p1.x() / 20, dy = label.top() - labelShown->p1.y() / 20;
    QStringList previewLines, paperLines;
    for (const print::Op& op : shown)
      if (op.p1.x() / 20 + dx > left - 2 && op.p1.y() >= labelShown->p1.y() && c.content.contains(op.text)) {
        previewLines << op.text;
        const QRectF box = words.values(op.text).constFirst();
        EXPECT_NEAR(op.p1.x() / 20 + dx, box.left(), 1) << op.text.toStdString();
        EXPECT_NEAR(op.p1.y() / 20 + dy, box.top(), 1) << op.text.toStdString();
      }
    for (auto it = byTop.begin(); it != byTop.end(); ++it) paperLines << it.value();
    EXPECT_EQ(previewLines, paperLines);
  }
  zk_Pnt::setPrinterList({});
}

}  // namespace
}  // namespace zk_Task::test
