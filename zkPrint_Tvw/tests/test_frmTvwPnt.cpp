#include "zkPrint_Tvw/frmTvwPnt.h"
#include "zkPrint_Tvw/zkTvwPnt.h"

#include "com/Registry.h"
#include "print/RecorderBackend.h"
#include "print/TextMetrics.h"
#include "testing/InputRule.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/ImageList.h"
#include "ui/KeyedTree.h"
#include "vb/Errors.h"
#include "zk_Brief/mdlBrief.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zkPrint_Tvw {
namespace {

class TreePrint : public ::testing::Test {
 protected:
  void SetUp() override {
    ::testing::ensureApplication();
    tree.setImageList(ui::ImageList::standard());
    control.setLanguageText("0");
    control.setTitle({});
  }
  void TearDown() override { setPrinterForTests(nullptr); }
  void nodes(int n) {
    (void)tree.add({}, "A", "公司", "mycomp");
    for (int i = 1; i < n; ++i) (void)tree.add("A", QString("B%1").arg(i), QString("%1\t职员%1").arg(i), "male");
  }
  // Opens the window through the control as a caller does and runs the action in it.
  void open(const std::function<void(frmTvwPnt&)>& action) {
    std::unique_ptr<com::Control> c = com::registry().create("zkPrint_Treeview.zkTvwPnt");
    ASSERT_TRUE(c);
    dynamic_cast<QObject*>(c.get())->setProperty("getTvw", QVariant::fromValue<QObject*>(&tree));
    ui.onModal<frmTvwPnt>(action);
    c->call("Refresh", {});
  }
  static void type(frmTvwPnt& f, const QString& text) {
    f.txtMemoPage->setText(text);
    f.txtMemoPage_LostFocus();
  }
  zkTvwPnt control;
  ui::KeyedTree tree;
  ::testing::UiDriver ui;
};

TEST_F(TreePrint, OnePageTreeCorrectsEveryTypedPage) {
  registerControls();
  nodes(10);
  open([](frmTvwPnt& f) {
    EXPECT_EQ(f.windowTitle(), "Zorvik打印");
    EXPECT_EQ(f.pageCount(), 1);
    for (QPushButton* b : f.cmdMemo) EXPECT_FALSE(b->isEnabled());
    const int draws = f.previewDraws();
    type(f, "1");   // the page shown: nothing drawn
    EXPECT_EQ(f.previewDraws(), draws);
    for (const char* typed : {"5", "0", "-2", "ab"}) {
      type(f, typed);
      EXPECT_EQ(f.txtMemoPage->text(), "1") << typed;
      EXPECT_EQ(f.pageShown(), 1);
    }
  });
}

TEST_F(TreePrint, ArrowsWalkThePagesAndADragIsUndone) {
  registerControls();
  nodes(120);
  open([](frmTvwPnt& f) {
    ASSERT_EQ(f.pageCount(), 3);
    EXPECT_FALSE(f.cmdMemo[0]->isEnabled());
    EXPECT_TRUE(f.cmdMemo[3]->isEnabled());
    const QPoint home = f.Picture1->pos();
    f.Picture1->move(home + QPoint(40, 30));
    f.cmdMemo[3]->click();
    EXPECT_EQ(f.txtMemoPage->text(), "3");
    EXPECT_EQ(f.pageShown(), 3);
    EXPECT_EQ(f.Picture1->pos(), home);
    EXPECT_FALSE(f.cmdMemo[2]->isEnabled());
    f.cmdMemo[1]->click();
    EXPECT_EQ(f.pageShown(), 2);
    type(f, "9");
    EXPECT_EQ(f.txtMemoPage->text(), "3");
    EXPECT_TRUE(::testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmTvwPnt.png")));
  });
}

TEST_F(TreePrint, PreviewShowsEveryTextWhateverTheWindowColours) {
  registerControls();
  nodes(10);
  open([](frmTvwPnt& f) {
    QPalette dark = f.Picture1->palette();
    dark.setColor(QPalette::WindowText, Qt::white);   // a dark desktop theme
    f.Picture1->setPalette(dark);
    const QImage shown = f.Picture1->grab().toImage();
    const print::Page& page = f.Picture1->page();
    const print::TextMetrics& m = print::referenceMetrics();
    QStringList missing;
    for (const print::Op& op : page.ops) {
      if (op.kind != print::Op::Kind::Text || op.text.trimmed().isEmpty()) continue;
      const QPointF at = (op.p1 + page.setup.printable.topLeft()) / 15.0;
      const QRect box = QRectF(at, QSizeF(m.width(op.font, op.text), m.lineHeight(op.font)) / 15.0).toRect();
      int dark = 0;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
          if (shown.valid(x, y) && qGray(shown.pixel(x, y)) < 128) ++dark;
      if (dark == 0) missing << op.text;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('|')).toStdString();
  });
}

TEST_F(TreePrint, PrintSendsEachPageAsAJob) {
  registerControls();
  nodes(120);
  print::RecorderBackend recorder;
  setPrinterForTests(&recorder);
  open([](frmTvwPnt& f) {
    f.cmdMemo[2]->click();
    f.cmdPrint->click();   // ticked: the page shown only
    f.chkThisPage->setChecked(false);
    f.cmdPrint->click();
  });
  ASSERT_EQ(recorder.jobs().size(), 4u);
  EXPECT_EQ(recorder.jobs()[0].pages.size(), 1u);
  const auto label = [&](size_t job) {
    QString last;
    for (const print::Op& op : recorder.jobs()[job].pages[0].ops)
      if (op.kind == print::Op::Kind::Text) last = op.text;
    return last;
  };
  EXPECT_EQ(label(0), "Page: 2 / 3");
  EXPECT_EQ(label(1), "Page: 1 / 3");
  EXPECT_EQ(label(3), "Page: 3 / 3");
}

TEST_F(TreePrint, TraditionalCaptionsAndTitle) {
  registerControls();
  nodes(3);
  control.setProp("language", "1");
  control.setProp("Title", "部门与职员");
  open([](frmTvwPnt& f) {
    EXPECT_EQ(f.windowTitle(), "部门与职员");
    EXPECT_EQ(f.chkThisPage->text(), "當前頁");
    EXPECT_EQ(f.cmdPrint->text(), "打印(&P)");
    EXPECT_EQ(f.cmdQuit->text(), "退出>>");
    EXPECT_EQ(f.chkThisPage->font().family(), "MS Sans Serif");
  });
  EXPECT_THROW(control.setLanguageText("abc"), vb::TypeMismatch);
  EXPECT_EQ(treePrintState().Language, 1);
}

TEST_F(TreePrint, EmptyTreeShowsNoNavigationAndPrintsNothing) {
  registerControls();
  print::RecorderBackend recorder;
  setPrinterForTests(&recorder);
  open([](frmTvwPnt& f) {
    EXPECT_FALSE(f.PicMemo->isVisible());
    EXPECT_FALSE(f.chkThisPage->isVisible());
    f.cmdPrint->click();
  });
  EXPECT_TRUE(recorder.jobs().empty());
}

}  // namespace
}  // namespace zkPrint_Tvw

namespace zkPrint_Tvw {
namespace {

// The control's one window is a preview: a page number typed there is no work to keep, so
// Esc and the close box close it at once, with nothing asked.
TEST_F(TreePrint, ThePreviewHoldsNoTypedWorkAndClosesAtOnce) {
  registerControls();
  nodes(200);
  for (const bool esc : {true, false}) {
    open([&](frmTvwPnt& f) {
      ASSERT_GT(f.pageCount(), 1);
      EXPECT_FALSE(f.tracksInput());
      QWidget* box = ::testing::firstEditableBox(f);
      ASSERT_NE(box, nullptr);
      box->setFocus();
      QTest::keyClicks(box, "2");
      ::testing::expectClosesAtOnce(ui, f, esc);
    });
  }
}

TEST_F(TreePrint, CodeTablesPrintTheirTreeThroughTheControl) {
  registerControls();
  nodes(4);
  QString title;
  int rows = 0;
  ui.onModal<frmTvwPnt>([&](frmTvwPnt& f) {
    title = f.windowTitle();
    rows = f.rows().count();
  });
  zk_Brief::treePrinter()(tree, QStringLiteral("代码设置"), 0);
  EXPECT_EQ(title, "代码设置");
  EXPECT_EQ(rows, 4);
}

}  // namespace
}  // namespace zkPrint_Tvw
