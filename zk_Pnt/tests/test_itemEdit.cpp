// The item editor's store: one body frame a format, deleting an entry, and the colour of an
// item that is not printed.
#include "zk_Pnt/mdlItemEdit.h"

#include "PntTest.h"
#include "zk_Pnt/mdlDesFunc2.h"

namespace zk_Pnt::test {
namespace {

class ItemEdit : public PntTest {
 protected:
  ItemEdit() {
    closeFormatItems();
    state().myName = QStringLiteral("账单");
    state().TableType = QStringLiteral("bill");
    loadFormatPage();
    loadFormatItems();   // the company-name item
  }
  ~ItemEdit() override { closeFormatItems(); }

  static ItemFields textItem(const QString& t) {
    ItemFields f;
    f.ftext = t;
    f.fX1 = 10;
    f.fX2 = 40;
    f.fY1 = 20;
    f.fY2 = 25;
    return f;
  }
};

TEST_F(ItemEdit, DeletingAnEntryKeepsTheOthersNumbers) {
  for (const char* t : {"甲", "乙", "丙", "丁"}) ASSERT_GT(saveItem(1, textItem(QString::fromUtf8(t)), 0, {}), 0);
  QStringList entries = fillItemList();
  ASSERT_EQ(entries.size(), 6);
  EXPECT_EQ(entries[0], QStringLiteral("新项目"));
  const int32_t gone = entryItemId(entries[2]);
  ASSERT_TRUE(deleteItem(entries, 2));
  ASSERT_EQ(entries.size(), 5);
  QStringList numbers;
  for (int i = 1; i < entries.size(); ++i) numbers << entries[i].left(4).trimmed();
  EXPECT_EQ(numbers, (QStringList{"1", "3", "4", "5"}));
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fID = ?"), {gone})[0].toDouble(), 0);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), {state().myName})[0].toDouble(), 4);
}

TEST_F(ItemEdit, ASecondBodyFrameIsRefused) {
  ItemFields frame;
  frame.fType = 3;
  frame.fTabType = 2;
  frame.fDataFrame = 1;
  frame.fX2 = frame.fY2 = 50;
  const int32_t first = saveItem(1, frame, 0, QStringLiteral("报表"));
  ASSERT_GT(first, 0);
  ui_.answer(ui::vbOK);
  EXPECT_EQ(saveItem(1, frame, 0, QStringLiteral("报表")), 0);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, QStringLiteral("本表单的[表体框]已有设置 !"));
  // The frame itself may still be changed.
  frame.fX2 = 60;
  EXPECT_EQ(saveItem(2, frame, first, QStringLiteral("报表")), first);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fDataFrame = 1"))[0].toDouble(), 1);
}

TEST_F(ItemEdit, NotPrintedKeepsTheItemsOwnColour) {
  ItemFields f = textItem(QStringLiteral("备注"));
  f.colour = 0x0000FF;
  f.notPrinted = true;
  const int32_t id = saveItem(1, f, 0, {});
  ASSERT_TRUE(formatItems().Find(QStringLiteral("fID = %1").arg(id)));
  ItemFields shown = showItemFields();
  EXPECT_TRUE(shown.notPrinted);
  EXPECT_EQ(shown.colour, 0x0000FFu);
  shown.notPrinted = false;
  saveItem(2, shown, id, {});
  db::Recordset rs = conn().open(QStringLiteral("SELECT FColor, FViewMode FROM tPntDesDetail WHERE fID = ?"), {id});
  EXPECT_EQ(rs[0].toDouble(), 255);
  EXPECT_EQ(rs[1].toDouble(), 0);
}

TEST_F(ItemEdit, CornersAreOrderedAndNearlyStraightLinesStraightened) {
  ItemFields line;
  line.fType = 2;
  line.fX1 = 60;
  line.fY1 = 20.4;
  line.fX2 = 10;
  line.fY2 = 20;
  const int32_t id = saveItem(1, line, 0, {});
  db::Recordset rs = conn().open(QStringLiteral("SELECT fX1, fX2, fY1, fY2 FROM tPntDesDetail WHERE fID = ?"), {id});
  EXPECT_EQ(rs[0].toDouble(), 10);
  EXPECT_EQ(rs[1].toDouble(), 60);
  EXPECT_EQ(rs[2].toDouble(), 20);
  EXPECT_EQ(rs[3].toDouble(), 20);
  // A narrow box is no line: it keeps its width.
  ItemFields box = line;
  box.fType = 3;
  box.fX1 = 10;
  box.fX2 = 10.3;
  box.fY1 = 20;
  box.fY2 = 50;
  const int32_t boxId = saveItem(1, box, 0, {});
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fX2 FROM tPntDesDetail WHERE fID = ?"), {boxId})[0].toDouble(), 10.3);
}

}  // namespace
}  // namespace zk_Pnt::test
