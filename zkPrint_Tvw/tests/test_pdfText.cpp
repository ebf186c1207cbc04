// A tree printed to PDF reads back, without normalising, as it was printed.
#include "zkPrint_Tvw/frmTvwPnt.h"
#include "zkPrint_Tvw/zkTvwPnt.h"

#include "com/Registry.h"
#include "print/PdfBackend.h"
#include "print/PrinterService.h"
#include "ui/MsgBox.h"
#include "zk_Pnt/PntState.h"
#include "testing/UiDriver.h"
#include "ui/ImageList.h"
#include "ui/KeyedTree.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zkPrint_Tvw {
namespace {

TEST(TreePdf, ATreePdfHoldsItsCodesAndCharacters) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  ::testing::ensureApplication();
  registerControls();
  ui::KeyedTree tree;
  tree.setImageList(ui::ImageList::standard());
  (void)tree.add({}, "A", "公司", "mycomp");
  for (int i = 1; i < 60; ++i)
    (void)tree.add("A", QString("B%1").arg(i), QString("R%1\t负责人页").arg(i, 4, 10, QLatin1Char('0')), "male");
  QTemporaryDir dir;
  const QString file = dir.filePath("tree.pdf");
  print::PdfSession session(file);
  print::PdfBackend backend(session);
  setPrinterForTests(&backend);
  ::testing::UiDriver ui;
  ui.onModal<frmTvwPnt>([](frmTvwPnt& f) {
    f.chkThisPage->setChecked(false);
    f.cmdPrint->click();
  });
  std::unique_ptr<com::Control> c = com::registry().create("zkPrint_Treeview.zkTvwPnt");
  ASSERT_TRUE(c);
  dynamic_cast<QObject*>(c.get())->setProperty("getTvw", QVariant::fromValue<QObject*>(&tree));
  c->call("Refresh", {});
  setPrinterForTests(nullptr);

  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("R0001"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("R0059")));
  EXPECT_TRUE(text.contains(QStringLiteral("负责人页")));
  for (const QChar ch : text) EXPECT_FALSE(ch.unicode() >= 0x2E80 && ch.unicode() <= 0x2FDF);
}

// On the PDF printer the print asks for its file as every print of the suite does: its own name in
// the folder chosen last, the next free name once that exists, and a file replaced only when the
// user confirms under the window's caption.
TEST(TreePdf, APdfPrintProposesItsOwnNameInTheFolderChosenLastAndAsksBeforeReplacing) {
  if (!print::PrinterService::isPdfPrinter(print::PrinterService::defaultPrinterName()))
    GTEST_SKIP() << "a system printer is the default";
  ::testing::ensureApplication();
  registerControls();
  ui::KeyedTree tree;
  tree.setImageList(ui::ImageList::standard());
  (void)tree.add({}, "A", "公司", "mycomp");
  (void)tree.add("A", "B1", "R0001\t销售部", "male");
  QTemporaryDir dir;
  zk_Pnt::state().lastPdfFile = dir.filePath(QStringLiteral("客户表.pdf"));   // the folder a print before chose
  const QString own = dir.filePath(QStringLiteral("部门列表.pdf"));
  ::testing::UiDriver ui;
  QString caption;
  ui.onModal<frmTvwPnt>([&](frmTvwPnt& f) {
    caption = f.windowTitle();
    ui.answerFile(own);
    f.cmdPrint->click();
    EXPECT_EQ(ui.lastFileRequest().fileName, own) << "its own name in the folder chosen last";
    EXPECT_FALSE(ui.lastFileRequest().askOverwrite) << "asked once, by the print";
    ASSERT_TRUE(QFile::exists(own));
    {
      QFile mark(own);   // a file of the user's that must stay as it is
      ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
      mark.write("keep");
    }
    ui.answerFile(own);
    ui.answer(ui::vbCancel);
    f.cmdPrint->click();
    EXPECT_EQ(ui.lastFileRequest().fileName, dir.filePath(QStringLiteral("部门列表(2).pdf")));
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("该文件已经存在，是否覆盖？"));
    EXPECT_EQ(ui.shown().back().title, caption);
    QFile kept(own);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep")) << "not confirmed: kept";
  });
  std::unique_ptr<com::Control> c = com::registry().create("zkPrint_Treeview.zkTvwPnt");
  ASSERT_TRUE(c);
  c->setProp("Title", "部门列表");
  dynamic_cast<QObject*>(c.get())->setProperty("getTvw", QVariant::fromValue<QObject*>(&tree));
  c->call("Refresh", {});
  EXPECT_EQ(caption, QStringLiteral("部门列表"));
  zk_Pnt::state().lastPdfFile.clear();
}

}  // namespace
}  // namespace zkPrint_Tvw
