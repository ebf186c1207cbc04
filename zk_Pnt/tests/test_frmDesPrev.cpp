// The designer and preview window: the default card format on its page, printing at a zoom,
// and the design surface (snap, hover zones, drags, arrow keys, rubber band, stacking).
#include "zk_Pnt/frmDesPrev.h"

#include "DesTest.h"
#include "PdfReadBack.h"
#include "testing/Screenshot.h"
#include "zk_Pnt/mdlDesFunc2.h"

#include <QPageLayout>
#include <QPrinter>
#include <QComboBox>
#include <QPushButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace zk_Pnt::test {
namespace {

using DesPrev = DesTest;

// Both ties, 12.25 and 12.75, go to 12.5: a tie lands on the half, not on the whole millimetre.
// Rounding twice the value and halving it would not do, since 12.75 would give 25.5, then 26, then
// 13.0.
TEST(Snap, LengthsGoToTheHalfMillimetreGrid) {
  const std::pair<float, float> cases[] = {{12.2f, 12.0f}, {12.25f, 12.5f}, {12.75f, 12.5f},
                                           {12.8f, 13.0f}, {-0.3f, -0.5f},  {3.0f, 3.0f}};
  for (const auto& [in, out] : cases) EXPECT_FLOAT_EQ(snapToHalfMillimetre(in), out) << in;
}

// A maximum of 40 gives 40/10 = 4 for the large step. For 10, a fiftieth is 0.2 and the small step
// is still 1, so the bar can move. Below 10 a tenth is less than one step, and the pair 10 and 2
// is used instead, for 0 as well.
TEST(ScrollSteps, ATenthAndAFiftiethOfTheRange) {
  const std::tuple<long, int, int> cases[] = {{9, 10, 2}, {0, 10, 2}, {40, 4, 1}, {100, 10, 2}, {10, 1, 1}};
  for (const auto& [maximum, large, small] : cases)
    EXPECT_EQ(scrollSteps(maximum), std::make_pair(large, small)) << maximum;
}

TEST_F(DesPrev, TheDefaultCardFormatShowsItsItemsOnThePage) {
  state().myPower1 = 1;
  FrmDesPrev form;
  const QString dir = QStringLiteral(ZK_SCREENS_DIR);
  ASSERT_TRUE(testing::grabPng(form, dir + QStringLiteral("/frmDesPrev_preview.png")));
  // The company name, centred in its box, is on the preview page.
  EXPECT_FALSE(form.page().ops.empty());
  EXPECT_FALSE(form.cmdDesign->isEnabled());
  form.cmdlist_Click(0);
  form.rebuildItemControls(0);
  // Item controls are counted from 1. The assertion ends the test before itemControl(1) is
  // dereferenced if the format brought no item.
  ASSERT_EQ(form.itemControlCount(), 1);
  EXPECT_EQ(form.itemControl(1)->text(), QStringLiteral("ZkCompName"));
  // The rectangle is built from two corners, so the box is 150 - 46 = 104 mm wide and 15 - 6 = 9
  // mm high. The drag tests below start from these numbers.
  EXPECT_EQ(form.itemControl(1)->mm(), QRectF(QPointF(46, 6), QPointF(150, 15)));
  EXPECT_EQ(form.itemControl(1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// The question has two outcomes tested here: Cancel prints nothing, while No drops the zoom back
// to 100% and then prints.
TEST_F(DesPrev, PrintingAtAZoomAsksFirst) {
  QTemporaryDir dir;
  state().pdfFile = dir.filePath(QStringLiteral("r.pdf"));
  FrmDesPrev form;
  testing::grabImage(form);   // loads it
  form.Combo1->setCurrentIndex(3);
  form.Combo1_Click();
  EXPECT_DOUBLE_EQ(state().zoom, 0.75);

  // Answers are queued before the click, because the question is put and answered inside
  // cmdPrint_Click.
  ui_.answer(ui::vbCancel);
  form.cmdPrint_Click();
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, QStringLiteral("确定:按原尺寸的缩放率[75%]打印?"));
  EXPECT_FALSE(state().pdf && state().pdf->pageCount() > 0);

  ui_.answer(ui::vbNo);
  form.cmdPrint_Click();
  EXPECT_EQ(form.Combo1->currentText(), QStringLiteral("100%"));
  EXPECT_DOUBLE_EQ(state().zoom, 1.0);
  ASSERT_TRUE(state().pdf);
  EXPECT_EQ(state().pdf->pageCount(), 1);   // "当前页" ticked: page 1 alone
  // Releasing the printer object finishes the file, so its size is read only after this.
  state().pdf.reset();
  EXPECT_TRUE(QFileInfo(state().pdfFile).size() > 0);
}

// Each print to the PDF printer asks for a file of its own: a second print never adds its
// page to the file the first one wrote.
TEST_F(DesPrev, EachPrintAsksForAFileOfItsOwn) {
  if (pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  QTemporaryDir dir;
  FrmDesPrev form;
  testing::grabImage(form);
  // At 100% the print puts no zoom question, so each print below needs a file answer and nothing
  // else.
  ASSERT_EQ(form.Combo1->currentText(), QStringLiteral("100%"));
  const QString first = dir.filePath(QStringLiteral("first.pdf")), second = dir.filePath(QStringLiteral("second.pdf"));
  ui_.answerFile(first);
  form.cmdPrint_Click();
  ui_.answerFile(second);
  form.cmdPrint_Click();
  form.CmdCancel_Click();
  // Had the second print gone on in the first file, that file would hold two pages.
  EXPECT_EQ(boxedPages(first).size(), 1u);
  EXPECT_EQ(boxedPages(second).size(), 1u);
}

TEST_F(DesPrev, DraggingAnItemSnapsOnReleaseAndIsStoredOnlyByModify) {
  FrmDesPrev form;
  testing::grabImage(form);
  ItemLabel* item = form.itemControl(1);
  ASSERT_TRUE(item);
  // The control's tag is the fID of its row in tPntDesDetail; the query below finds the stored
  // place by it.
  const int32_t id = item->property("tag").toInt();
  // Hover inside, press, drag by 0.3, 0.2 mm, release: the place snaps to 46.5, 6.0 and the
  // width, snapped as a length of its own, stays 104.
  form.trackItemPointer(1, 0, 0, 20, 4);
  // Mode 5 moves the whole item. The hover chooses the mode, and the later move with the button
  // held acts on it.
  EXPECT_EQ(form.dragMode, 5);
  form.Label1_MouseDown(1, 1, 0, 20, 4);
  EXPECT_EQ(form.selectedLabel, 1);
  EXPECT_EQ(form.SSTab1->currentIndex(), 2);
  EXPECT_GT(form.cboVarNo->currentIndex(), 0);
  form.trackItemPointer(1, 1, 0, 20.3f, 4.2f);
  // The raw place is 46 + 0.3 = 46.3 and 6 + 0.2 = 6.2, which snap to 46.5 and 6.0; X2 follows as
  // 46.5 + 104 = 150.5. The release passes the press point again, and the item still keeps the
  // place the drag gave it.
  form.Label1_MouseUp(1, 1, 0, 20, 4);
  EXPECT_EQ(item->mm(), QRectF(46.5, 6.0, 104, 9));
  EXPECT_EQ(form.txtX1->text(), QStringLiteral("46.5"));
  EXPECT_EQ(form.txtX2->text(), QStringLiteral("150.5"));
  EXPECT_EQ(form.txtY1->text(), QStringLiteral("6.0"));
  // Queries the table anew on each call, so the same lambda shows the value before and after the
  // item is stored.
  auto stored = [&] {
    return conn().open(QStringLiteral("SELECT fX1 FROM tPntDesDetail WHERE fID = ?"), {id})[0].toDouble();
  };
  EXPECT_EQ(stored(), 46);   // the surface never stores
  ui_.answer(ui::vbOK);
  form.saveItem(2);
  EXPECT_TRUE(ui_.shown().back().text.startsWith(QStringLiteral("确定: 修改项目 [1   "))) << ui_.shown().back().text.toStdString();
  EXPECT_EQ(stored(), 46.5);
  ASSERT_TRUE(testing::grabPng(form, QStringLiteral(ZK_SCREENS_DIR "/frmDesPrev_design.png")));
}

TEST_F(DesPrev, HoverZonesChooseTheDragAndThePointer) {
  FrmDesPrev form;
  testing::grabImage(form);
  ItemLabel* item = form.itemControl(1);
  // A box of 10 x 5 mm; the pointer places in the table are measured from its top left corner, so
  // x = 9.7 is 0.3 mm from the right edge.
  item->setMm(QRectF(20, 20, 10, 5));
  struct Case {
    float x, y;
    int mode;
    Qt::CursorShape shape;
  };
  // Modes 17, 7, 19 and 9 are the top, bottom, left and right edges. Only the top left (18) and
  // bottom right (8) corners resize both ways: at the top right the top edge wins, at the bottom
  // left the left edge does.
  const Case cases[] = {
      {0.2f, 0.2f, 18, Qt::SizeFDiagCursor}, {9.7f, 4.7f, 8, Qt::SizeFDiagCursor}, {0.2f, 2.0f, 19, Qt::SizeHorCursor},
      {5.0f, 0.3f, 17, Qt::SizeVerCursor},   {9.6f, 2.0f, 9, Qt::SizeHorCursor},   {5.0f, 4.6f, 7, Qt::SizeVerCursor},
      {5.0f, 2.0f, 5, Qt::SizeAllCursor},    {9.8f, 0.2f, 17, Qt::SizeVerCursor},  {0.2f, 4.8f, 19, Qt::SizeHorCursor},
  };
  for (const Case& c : cases) {
    form.trackItemPointer(1, 0, 0, c.x, c.y);
    EXPECT_EQ(form.dragMode, c.mode) << c.x << "," << c.y;
    EXPECT_EQ(item->cursor().shape(), c.shape) << c.x << "," << c.y;
  }
  // Dragging the bottom edge above the top changes nothing; the top-left corner resizes both ways.
  form.trackItemPointer(1, 0, 0, 5.0f, 4.6f);
  // Button 1 makes this call a drag in the mode the hover just chose. A bottom edge at -1 would
  // give a negative height, so the box stays as it was.
  form.trackItemPointer(1, 1, 0, 5.0f, -1.0f);
  EXPECT_EQ(item->mm(), QRectF(20, 20, 10, 5));
  form.trackItemPointer(1, 0, 0, 0.2f, 0.2f);
  // No MouseDown is sent here, so the press point is set by hand. The drag is then 1.2 - 0.2 = 1
  // mm each way: the corner goes to 21, 21 while the opposite one stays, leaving 9 x 4 mm.
  form.pressX = form.pressY = 0.2f;
  form.trackItemPointer(1, 1, 0, 1.2f, 1.2f);
  const QRectF r = item->mm();
  EXPECT_NEAR(r.left(), 21, 1e-5);
  EXPECT_NEAR(r.top(), 21, 1e-5);
  EXPECT_NEAR(r.width(), 9, 1e-5);
  EXPECT_NEAR(r.height(), 4, 1e-5);

  // A thin line moves unless a modifier key is held; then its length changes.
  item->setMm(QRectF(10, 10, 80, 0.3));
  form.trackItemPointer(1, 0, 0, 40, 0.1f);
  EXPECT_EQ(form.dragMode, 5);
  form.trackItemPointer(1, 0, 1, 40, 0.1f);
  EXPECT_EQ(form.dragMode, 7);
  form.trackItemPointer(1, 1, 1, 40, 2.0f);
  EXPECT_DOUBLE_EQ(item->mm().height(), 2.0);
  item->setMm(QRectF(10, 10, 0.3, 60));
  // Another modifier value works too, and on an upright line it is the right edge that is taken,
  // mode 9.
  form.trackItemPointer(1, 0, 2, 0.1f, 30);
  EXPECT_EQ(form.dragMode, 9);
}

TEST_F(DesPrev, ArrowKeysSizeWithShiftAndMoveWithCtrl) {
  FrmDesPrev form;
  testing::grabImage(form);
  ItemLabel* item = form.itemControl(1);
  // The arrow keys act on the selected item, so it is selected first.
  form.Label1_MouseDown(1, 1, 0, 1, 1);
  item->setMm(QRectF(10, 10, 0.3, 5));
  // Puts "x" into the field before each key. An arrow that is applied rewrites the corner fields,
  // so an "x" that survives shows the key changed nothing.
  auto key = [&](int k, Qt::KeyboardModifiers m) {
    form.txtX1->setText(QStringLiteral("x"));
    QKeyEvent e(QEvent::KeyPress, k, m);
    QCoreApplication::sendEvent(form.txtX1, &e);
  };
  key(Qt::Key_Left, Qt::ShiftModifier);   // 0.3 − 0.5 below 0: not applied
  EXPECT_DOUBLE_EQ(item->mm().width(), 0.3);
  // With Alt the step is 0.1 mm in place of 0.5, so 0.3 - 0.1 = 0.2 stays above 0 and is applied;
  // X2 becomes 10 + 0.2.
  key(Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_NEAR(item->mm().width(), 0.2, 1e-9);
  EXPECT_EQ(form.txtX2->text(), QStringLiteral("10.2"));   // the field shows the corner, not the key
  key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(item->mm().top(), 10.5);
  // Plain, Alt alone and Shift+Ctrl arrows reach the field and change nothing.
  for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier),
                                   Qt::ShiftModifier | Qt::ControlModifier}) {
    key(Qt::Key_Down, m);
    EXPECT_DOUBLE_EQ(item->mm().top(), 10.5);
    EXPECT_EQ(form.txtX1->text(), QStringLiteral("x"));
  }
}

TEST_F(DesPrev, TheRubberBandEntersCornersAsDrawn) {
  FrmDesPrev form;
  testing::grabImage(form);
  form.SSTab1->setCurrentIndex(2);
  form.picObject_MouseDown(1, 0, 50, 40);
  form.picObject_MouseMove(1, 0, 12.46f, 30.02f);
  EXPECT_EQ(form.lblPos1->text(), QStringLiteral("12.5,30.0"));
  EXPECT_NE(form.bandRect.right(), 0);
  form.picObject_MouseUp(1, 0, 20, 10);
  // The drag runs up and to the left, and the corners are not sorted: the press point stays X1, Y1
  // although it is the larger.
  EXPECT_EQ(QStringList({form.txtX1->text(), form.txtY1->text(), form.txtX2->text(), form.txtY2->text()}),
            QStringList({"50.0", "40.0", "20.0", "10.0"}));
  EXPECT_EQ(form.bandRect, QRect(QPoint(0, 0), QPoint(0, 0)));
  // With the line option, a nearly upright line is made upright.
  ui_.answer(ui::vbNo);  // 是否保存? for the corners drawn, as another item is chosen
  form.Label1_MouseDown(1, 1, 0, 1, 1);
  form.OptType[1]->setChecked(true);
  // The line leans by 0.3 mm over a height of 30, so X2 takes the 10.0 of X1 instead of 10.3.
  form.itemControl(1)->setMm(QRectF(10, 20, 0.3, 30));
  form.showItemCorners(1);
  EXPECT_EQ(form.txtX2->text(), QStringLiteral("10.0"));
}

TEST_F(DesPrev, BringToFrontAndSendToBackChangeOnlyTheStacking) {
  FrmDesPrev form;
  testing::grabImage(form);
  for (const char* t : {"甲", "乙"}) addTextItem(form, QString::fromUtf8(t));
  ASSERT_EQ(form.itemControlCount(), 3);
  // Qt paints sibling widgets in the order of the parent's child list, so a higher index stands
  // further in front.
  auto stackIndex = [&](int16_t i) { return form.picObject->children().indexOf(form.itemControl(i)); };
  form.mnuOrderSet_Click(0);   // no selection: nothing
  // A right-button press with Shift held opens the item menu without selecting the item.
  form.Label1_MouseDown(1, 2, 1, 1, 1);
  EXPECT_TRUE(form.mnuAct->isVisible());
  EXPECT_EQ(form.selectedLabel, 0);
  form.mnuAct->close();
  form.Label1_MouseDown(1, 1, 0, 1, 1);
  EXPECT_GT(stackIndex(1), stackIndex(3));   // selecting brings it to the front
  // Index 1 sends the selected item to the back, index 0 brings it to the front.
  form.mnuOrderSet_Click(1);
  EXPECT_LT(stackIndex(1), stackIndex(2));
  EXPECT_LT(stackIndex(1), stackIndex(3));
  form.mnuOrderSet_Click(0);
  EXPECT_GT(stackIndex(1), stackIndex(3));
  ASSERT_TRUE(testing::grabPng(form, QStringLiteral(ZK_SCREENS_DIR "/frmDesPrev_design_items.png")));
}

}  // namespace
}  // namespace zk_Pnt::test

namespace zk_Pnt::test {
namespace {

TEST_F(DesPrev, TheWrappedTextPanelStepsThroughTheParts) {
  FrmDesPrev form;
  form.load();
  form.show();
  reportState().memoPages = QStringList{"a", "b", "c"};
  // A step of 0 moves nowhere but refreshes the page box and the buttons for the parts just set.
  form.stepMemoPage(0);
  form.PicMemo->show();
  // One digit for each button in array order, 1 when enabled. On the first part the two backward
  // buttons are off, on the last the two forward ones.
  auto enabled = [&] {
    QString e;
    for (QPushButton* b : form.cmdMemo) e += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return e;
  };
  EXPECT_EQ(form.txtMemoPage->text(), QStringLiteral("1"));
  EXPECT_EQ(enabled(), QStringLiteral("0011"));
  form.cmdMemo_Click(3);
  EXPECT_EQ(form.txtMemoPage->text(), QStringLiteral("3"));
  EXPECT_EQ(enabled(), QStringLiteral("1100"));
  // A typed number is held within 1 to 3: 0 shows part 1 and 9 shows part 3.
  for (const auto& [typed, shows] : {std::pair{"0", "1"}, std::pair{"9", "3"}, std::pair{"2", "2"}}) {
    form.txtMemoPage->setText(QString::fromLatin1(typed));
    form.txtMemoPage_LostFocus();
    EXPECT_EQ(form.txtMemoPage->text(), QString::fromLatin1(shows)) << typed;
  }
}

TEST_F(DesPrev, PrinterSetupShowsThePrinterAndItsPaper) {
  FrmDesPrev form;
  form.load();
  // Emptied first, so that text found later can only come from cmdSet_Click.
  form.LabPrinter->clear();
  ui_.answerPrinter(false);   // cancelled: nothing changes, no message
  form.cmdSet_Click();
  EXPECT_TRUE(form.LabPrinter->text().isEmpty());
  ui_.answerPrinter(true);
  form.cmdSet_Click();
  EXPECT_FALSE(form.LabPrinter->text().isEmpty());
  EXPECT_FALSE(form.lblPaperSize->text().isEmpty());
  EXPECT_GT(currentFormat().printerPageWidth, 0);
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(DesPrev, ThePrinterDialogOpensOnThePaperInForceSoAcceptingItUnchangedKeepsIt) {
  FrmDesPrev form;
  form.load();
  ui_.answerPrinter(true, [](QPrinter& p) {
    p.setPageSize(QPageSize(QPageSize::A3));
    p.setPageOrientation(QPageLayout::Landscape);
  });
  form.cmdSet_Click();
  ASSERT_EQ(state().orientation, 2);
  const int paper = state().paperSize;
  QPageLayout opened;
  // This answer only records the layout the dialog opens with and accepts it unchanged, so the
  // checks below cover both what was offered and what is kept.
  ui_.answerPrinter(true, [&](QPrinter& p) { opened = p.pageLayout(); });
  form.cmdSet_Click();
  EXPECT_EQ(opened.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(opened.pageSize().id(), QPageSize::A3);
  EXPECT_EQ(state().orientation, 2);
  EXPECT_EQ(state().paperSize, paper);
}

}  // namespace
}  // namespace zk_Pnt::test

namespace zk_Pnt::test {
namespace {

TEST_F(DesPrev, MouseEventsReachTheItemsAndThePage) {
  FrmDesPrev form;
  form.load();
  form.show();
  form.cmdlist_Click(0);
  ItemLabel* item = form.itemControl(1);
  // Sends real Qt events to the widget, which tests the wiring the other tests pass by when they
  // call the handlers directly. A move carries no button of its own; the one held down goes in the
  // last argument.
  auto send = [](QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  };
  // 10 pixels right of the press is 2.65 mm: the item lands on 48.5 mm.
  const QPointF mid(item->width() / 2.0, item->height() / 2.0);
  // The hover has to come before the press, as it sets the drag mode.
  send(item, QEvent::MouseMove, mid, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(form.dragMode, 5);
  send(item, QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton);
  send(item, QEvent::MouseMove, mid + QPointF(10, 0), Qt::NoButton, Qt::LeftButton);
  send(item, QEvent::MouseButtonRelease, mid, Qt::LeftButton, Qt::NoButton);
  // The item is at 46 + 2.65 = 48.65 mm before the release, nearer to 48.5 than to 49.
  EXPECT_DOUBLE_EQ(item->mm().left(), 48.5);
  EXPECT_EQ(form.txtX1->text(), QStringLiteral("48.5"));
  // Over the empty page the pointer's place shows in mm.
  const QPointF at = form.picObject->toPx(QPointF(100, 200));
  // The point was turned from mm into pixels by toPx, so the label shows that the way back gives
  // the same millimetres.
  send(form.picObject, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(form.lblPos1->text(), QStringLiteral("100.0,200.0"));
}

}  // namespace
}  // namespace zk_Pnt::test
