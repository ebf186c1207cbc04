#include <gtest/gtest.h>

#include "print/Canvas.h"
#include "print/RecorderBackend.h"
#include "print/Units.h"

namespace print {
namespace {

std::vector<Op::Kind> kinds(const std::vector<Op>& ops) {
  std::vector<Op::Kind> out;
  for (const Op& op : ops) out.push_back(op.kind);
  return out;
}

using K = Op::Kind;

TEST(CanvasPages, PageBreakFollowedByNothingMakesNoSheet) {
  RecorderBackend backend;
  Canvas c(backend);
  c.Print("一");
  c.NewPage();
  c.NewPage();   // nothing drawn since the last break
  EXPECT_EQ(c.Page(), 2);
  c.Print("二");
  c.NewPage();
  EXPECT_TRUE(c.EndDoc());
  EXPECT_EQ(c.Page(), 1);

  ASSERT_EQ(backend.jobs().size(), 1u);
  EXPECT_EQ(backend.jobs()[0].pages.size(), 2u);
  EXPECT_EQ(kinds(backend.ops()), (std::vector<K>{K::Text, K::NewPage, K::Text, K::EndDoc}));

  // An empty line is drawing: feed lines after the last break make a page of their own.
  c.Print("三");
  c.NewPage();
  c.Print();
  c.EndDoc();
  EXPECT_EQ(backend.jobs().at(1).pages.size(), 2u);

  // EndDoc or KillDoc with nothing drawn starts no job.
  c.NewPage();
  EXPECT_TRUE(c.EndDoc());
  c.KillDoc();
  EXPECT_EQ(backend.jobs().size(), 2u);
}

TEST(CanvasPages, KillDocDropsTheJobAndClsThePage) {
  RecorderBackend backend;
  Canvas c(backend);
  c.Print("作废");
  c.NewPage();
  c.Print("作废");
  c.KillDoc();
  ASSERT_EQ(backend.jobs().size(), 1u);
  EXPECT_TRUE(backend.jobs()[0].killed);
  EXPECT_EQ(backend.endedPageCount(), 0);
  EXPECT_EQ(c.CurrentY(), 0);

  c.Print("保留");
  c.NewPage();
  c.Print("清除");
  c.Cls();   // drops page 2 only
  EXPECT_EQ(c.CurrentX(), 0);
  c.EndDoc();
  EXPECT_EQ(backend.endedPageCount(), 1);
  EXPECT_EQ(backend.jobs().back().pages.at(0).ops.at(0).text, "保留");
}

TEST(CanvasPages, PaperChangesApplyFromTheNextPageBegun) {
  RecorderBackend backend;
  Canvas c(backend);
  EXPECT_EQ(c.PaperSize(), kPaperA4);
  c.setPaperSize(8);   // A3, before the page's first drawing: this page
  c.setPaperSize(42);  // no such code: ignored
  c.Print("A3");
  c.setOrientation(vbPRORLandscape);   // the page has drawing: from the next page on
  EXPECT_DOUBLE_EQ(c.Width(), 23814);   // 420 mm
  c.NewPage();
  c.Print("A3 横向");
  c.NewPage();
  c.setOrientation(vbPRORPortrait);
  c.setHeight(5000);   // a custom sheet, as continuous paper is cut
  EXPECT_EQ(c.PaperSize(), kPaperUser);
  EXPECT_DOUBLE_EQ(c.Width(), 16840);   // 297 mm, kept from A3
  EXPECT_DOUBLE_EQ(c.ScaleHeight(), 5000 - 480);
  c.Print("续");
  c.EndDoc();

  const std::vector<Page>& pages = backend.jobs().at(0).pages;
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].setup.sheet, QSize(16840, 23814));
  EXPECT_EQ(pages[0].setup.orientation, vbPRORPortrait);
  EXPECT_EQ(pages[1].setup.sheet, QSize(23814, 16840));
  EXPECT_EQ(pages[1].setup.printable, QRect(240, 240, 23814 - 480, 16840 - 480));
  EXPECT_EQ(pages[2].setup.paperSize, kPaperUser);
  EXPECT_EQ(pages[2].setup.sheet, QSize(16840, 5000));
}

}  // namespace
}  // namespace print
