// A tree printed to PDF reads back, without normalising, as it was printed.
#include "zkPrint_Tvw/frmTvwPnt.h"
#include "zkPrint_Tvw/zkTvwPnt.h"

#include "com/Registry.h"
#include "print/PdfBackend.h"
#include "testing/UiDriver.h"
#include "ui/ImageList.h"
#include "ui/KeyedTree.h"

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

}  // namespace
}  // namespace zkPrint_Tvw
