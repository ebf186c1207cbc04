/*
 * Arranges a button bar above two columns, the tree on the left and text with an optional picture
 * on the right, and runs the actions on that content. Form_Resize works outward: frames first,
 * then Text1, then the bar, picture and buttons measured from them. It leaves the full text height
 * in contentHeight_, which optDetail_Click and Image2_MouseUp divide between Text1 and imgPath
 * around Image2. The event filter turns mouse events on Image2 into those splitter calls. Storing
 * and deleting report failure through callbacks handed in by the caller.
 */
#include "zk_Rs_Ocx/frmWd_Layout.h"

#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlWdDoc.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace zk_Rs_Ocx {

namespace {

// The bar starts above the window's edge and ends at -90 + 600 = 510, so the columns at 405
// overlap its lower part. The right column likewise starts 15 before the left one ends.
constexpr int kTopTop = -90;
constexpr int kTopH = 600;
constexpr int kColumnsTop = 405;
constexpr int kLeftW = 4560;
constexpr int kRightLeft = 4545;
constexpr int kBarH = 15;

QFrame* frame(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

}  // namespace

frmWd_Layout::frmWd_Layout(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowMinimizeButtonHint);
  // Below kMinWidth by kMinHeight, so a normal window still at this size when Form_Resize runs is
  // centred and enlarged.
  setSizeTw(9630, 6795);
  fraTop = frame(this);
  fraLeft = frame(this);
  fraRight = frame(this);
  ui::place(fraTop, 0, kTopTop, 9630, kTopH);
  ui::place(fraLeft, 0, kColumnsTop, kLeftW, 6390);
  ui::place(fraRight, kRightLeft, kColumnsTop, 5085, 6390);

  Tree1 = new ui::KeyedTree(fraLeft);
  Tree1->setHeaderHidden(true);
  chkNoListCode = new QCheckBox(fraLeft);
  Text1 = new QPlainTextEdit(fraRight);
  Text1->setReadOnly(true);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  imgPath = new QLabel(fraRight);
  imgPath->setScaledContents(true);
  imgPath->hide();
  Image2 = new QFrame(fraRight);
  Image2->setFrameShape(QFrame::Box);
  Image2->setCursor(Qt::SizeVerCursor);
  Image2->hide();
  optDetail1 = new QRadioButton(QStringLiteral("内容"), fraRight);
  optDetail0 = new QRadioButton(QStringLiteral("内容+图片"), fraRight);
  optDetail1->setChecked(true);
  ui::place(Text1, 30, 465, 5025, 5520);
  ui::place(Tree1, 60, 465, kLeftW - 120, 5520);
  ui::place(imgPath, 30, 465, 5025, 5520);
  ui::place(Image2, 30, 465 + 2760, 5025, kBarH);
  Image2->installEventFilter(this);

  connect(optDetail0, &QRadioButton::clicked, this, [this] { optDetail_Click(0); });
  connect(optDetail1, &QRadioButton::clicked, this, [this] { optDetail_Click(1); });
}

frmWd_Layout::~frmWd_Layout() = default;

void frmWd_Layout::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  Form_Resize();
}

// Positions are read back from the placed widgets, not from the constants, so each step depends on
// the ones before it.
void frmWd_Layout::Form_Resize() {
  if (isMinimized()) return;
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && (widthTw() < kMinWidth || heightTw() < kMinHeight)) {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    // Half the screen less half the window, shifted by the screen's origin for a second monitor. A
    // screen 28800 twips wide at x 0 gives 14400 - 4860 = 9540.
    const int left = ui::pxToTwips(area.width()) / 2 - kMinWidth / 2 + ui::pxToTwips(area.x());
    const int top = ui::pxToTwips(area.height()) / 2 - kMinHeight / 2 + ui::pxToTwips(area.y());
    moveTw(left, top);
    setSizeTw(kMinWidth, kMinHeight);
    return;
  }
  const int w = widthTw();
  const int h = heightTw();
  ui::place(fraTop, 0, kTopTop, w, kTopH);
  const QRect right = ui::rectTw(fraRight);
  // The right column keeps its corner and takes the rest of the window; the lower bounds keep its
  // size positive in a tiny one.
  ui::place(fraRight, right.x(), right.y(), std::max(w - right.x(), 300), std::max(h - right.y(), 900));
  const QRect r = ui::rectTw(fraRight);
  const QRect left = ui::rectTw(fraLeft);
  ui::place(fraLeft, left.x(), r.y(), left.width(), r.height());

  const QRect tree = ui::rectTw(Tree1);
  const int textLeft = ui::rectTw(Text1).x();
  const int textTop = tree.y();
  // Leaves 400 twips under the text for the row of buttons. A column 6495 high with the tree at
  // 465 gives 6495 - 465 - 400 = 5630.
  const int textH = std::max(r.height() - textTop - 400, 300);
  ui::place(Text1, textLeft, textTop, std::max(r.width() - 20 - textLeft, 300), textH);
  ui::place(Tree1, tree.x(), tree.y(), tree.width(), ui::rectTw(Text1).height());
  const QRect text = ui::rectTw(Text1);
  contentHeight_ = text.height();
  // The bar returns to half the content height, so a position the user dragged it to does not
  // survive a resize.
  ui::place(Image2, ui::rectTw(Image2).x(), contentHeight_ / 2, ui::rectTw(Image2).width(), kBarH);
  ui::place(imgPath, text.x(), text.y(), text.width(), text.height());
  // Split again around the moved bar: a picture laid over the whole area would hide the text.
  if (!Text1->isHidden() && !imgPath->isHidden()) {
    // With both widgets showing, optDetail_Click(0) returns at once; hiding the picture first
    // makes it split anew from the text's full height.
    imgPath->hide();
    optDetail_Click(0);
  }

  const int rowTop = text.y() + text.height() + 50;
  const auto atRow = [rowTop](QWidget* wdg, int leftTw, int widthTw) {
    if (wdg) ui::place(wdg, leftTw, rowTop, widthTw, ui::rectTw(wdg).height());
  };
  // The right margin mirrors the left one: the distance of cmdAdd from the edge, when that button
  // exists.
  const int margin = cmdAdd ? ui::rectTw(cmdAdd).x() : quitMargin_;
  if (cmdPosCancel) {
    const QRect c = ui::rectTw(cmdPosCancel);
    atRow(cmdPosCancel, r.width() - margin - c.width(), c.width());
    if (cmdPosOk) atRow(cmdPosOk, r.width() - margin - c.width() - 30 - ui::rectTw(cmdPosOk).width(), ui::rectTw(cmdPosOk).width());
  }
  if (hasViews_) {
    atRow(optDetail1, ui::rectTw(optDetail1).x(), ui::rectTw(optDetail1).width());
    atRow(optDetail0, ui::rectTw(optDetail0).x(), ui::rectTw(optDetail0).width());
  }
  atRow(chkNoListCode, ui::rectTw(chkNoListCode).x(), ui::rectTw(chkNoListCode).width());

  // Buttons run leftward from the right edge, 30 apart, and a missing one leaves no gap. With w
  // 9720, margin 200 and widths of 900, cmdQuit lands at 8620 and cmdPrint at 7690.
  int x = w;
  for (QPushButton* b : {cmdQuit, cmdPrint, cmdDetail}) {
    if (!b) continue;
    const QRect g = ui::rectTw(b);
    x = b == cmdQuit ? w - margin - g.width() : x - 30 - g.width();
    ui::place(b, x, g.y(), g.width(), g.height());
  }
  // Must follow the split above, which cuts the bar to the text's width.
  ui::place(Image2, ui::rectTw(Image2).x(), ui::rectTw(Image2).y(), r.width(), kBarH);
  if (Picture1) centerControl(*Picture1, *this);
}

// Checking a radio button from code emits no clicked signal, so the switch is called here
// directly.
void frmWd_Layout::selectView(int index) {
  (index == 0 ? optDetail0 : optDetail1)->setChecked(true);
  optDetail_Click(index);
}

void frmWd_Layout::optDetail_Click(int index) {
  const QRect text = ui::rectTw(Text1);
  // isHidden tells whether a widget was itself hidden, so this also holds before the window is
  // shown.
  const bool both = !Text1->isHidden() && !imgPath->isHidden();
  if (index == 0) {
    // Already split: returning keeps the bar where the user left it.
    if (both) return;
    Text1->show();
    imgPath->show();
    const int barTop = ui::rectTw(Image2).y();
    ui::place(Image2, text.x(), barTop, text.width(), kBarH);
    Image2->show();
    Image2->raise();
    // With the text at 465, height 5520 and the bar at 3225, the text gets 3225 - 465 - 15 = 2745.
    // The picture starts at 3240 with 5520 - 3225 + 465 - 15 = 2745, ending at 5985, where the
    // unsplit text ended.
    ui::place(Text1, text.x(), text.y(), text.width(), std::max(barTop - text.y() - kBarH, 0));
    ui::place(imgPath, text.x(), barTop + kBarH, text.width(), std::max(contentHeight_ - barTop + text.y() - kBarH, 0));
  } else {
    if (both) {
      // Gives the text back the height the split took; the next split relies on finding it whole.
      ui::place(Text1, text.x(), text.y(), text.width(), contentHeight_);
      ui::place(imgPath, text.x(), text.y(), text.width(), contentHeight_);
    }
    Text1->show();
    imgPath->hide();
    Image2->hide();
  }
}

// Moves only the bar; text and picture keep their sizes until Image2_MouseUp.
void frmWd_Layout::Image2_MouseMove(bool leftButton, int dyTw) {
  if (!leftButton || dyTw == 0) return;
  const QRect bar = ui::rectTw(Image2);
  const QRect text = ui::rectTw(Text1);
  const QRect pic = ui::rectTw(imgPath);
  const int top = bar.y() + dyTw;
  // With the text at 465 and the picture ending at 5985, the bar may stand between 735 and 5715,
  // both excluded. A step longer than the text's present height is dropped, and without a picture
  // the bar stays put.
  if (top > text.y() + kSplitMargin && top < pic.y() + pic.height() - kSplitMargin && std::abs(dyTw) <= text.height() &&
      hasPicture())
    ui::place(Image2, bar.x(), top, bar.width(), bar.height());
}

void frmWd_Layout::Image2_MouseUp() {
  if (!optDetail0->isChecked()) return;
  const int barTop = ui::rectTw(Image2).y();
  const QRect text = ui::rectTw(Text1);
  // A split that would leave either part without height is ignored, and the old sizes stay.
  if (barTop - text.y() - kBarH <= 0 || text.y() + contentHeight_ - barTop - kBarH <= 0) return;
  ui::place(Text1, text.x(), text.y(), text.width(), barTop - text.y() - kBarH);
  const int picTop = barTop + kBarH;
  ui::place(imgPath, text.x(), picTop, text.width(), text.y() + contentHeight_ - picTop);
}

bool frmWd_Layout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image2) {
    if (event->type() == QEvent::MouseButtonPress) {
      dragFrom_ = static_cast<QMouseEvent*>(event)->position().toPoint().y();
    } else if (event->type() == QEvent::MouseMove) {
      const auto* m = static_cast<QMouseEvent*>(event);
      // The bar moves under the pointer, so the offset is from where it was pressed.
      const int from = dragFrom_ < 0 ? 0 : dragFrom_;
      Image2_MouseMove(m->buttons() & Qt::LeftButton, ui::pxToTwips(m->position().toPoint().y() - from));
    } else if (event->type() == QEvent::MouseButtonRelease) {
      dragFrom_ = -1;
      Image2_MouseUp();
    }
  }
  return ui::Form::eventFilter(watched, event);
}

bool frmWd_Layout::loadPicture(const QString& path) {
  QImageReader reader(path);
  const QImage image = reader.read();
  // Tested before the label is touched, so a failed read leaves the earlier picture in place.
  if (image.isNull()) return false;
  imgPath->setPixmap(QPixmap::fromImage(image));
  return true;
}

void frmWd_Layout::clearPicture() { imgPath->clear(); }

bool frmWd_Layout::hasPicture() const { return !imgPath->pixmap().isNull(); }

void frmWd_Layout::openDocumentFile(const QString& path) {
  if (path.isEmpty()) return;
  if (!QFileInfo(path).isFile()) {
    showMessage(getResText(174) + getResText(94) + u'!', ui::vbExclamation);
    return;
  }
  openWithDesktop(path);
}

void frmWd_Layout::Form_QueryUnload(int& cancel, int mode) {
  // The question comes last in the chain, so it is put only for a close not made by code, with the
  // text editable and changed. A false answer from it keeps the window open.
  if (mode != ui::vbFormCode && !Text1->isReadOnly() && contentChanged() &&
      !settleChangedText(cmdDetail->text(), ui::vbQuestion, [this] { return saveContent(); }))
    cancel = 1;
}

void frmWd_Layout::cmdQuit_Click() {
  if (!confirmDropInput()) return;
  ui::WaitCursor wait;
  unload();
}

bool frmWd_Layout::storeContent(const QString& table, const QString& code, const QString& noRowText,
                                const std::function<void()>& saveError) {
  WdContentSave result;
  {
    // The block ends the wait cursor before a message can appear.
    ui::WaitCursor wait;
    result = saveWdContent(rsConn(), table, code, Text1->toPlainText());
  }
  if (result == WdContentSave::Failed) {
    saveError();
    return false;
  }
  if (result == WdContentSave::NoRow) {
    // Nothing selected, or the row was renamed or deleted elsewhere: the text stays to be kept.
    showMessage(noRowText, ui::vbExclamation);
    return false;
  }
  return true;
}

// After Yes the flag is left as it is, so the save passed in has to clear it. A failed save counts
// like Cancel.
bool frmWd_Layout::settleChangedContent(bool& changed, const QString& saved, const std::function<bool()>& save) {
  if (!changed) return true;
  const int answer = showMessage(cmdDetail->text() + QStringLiteral("内容已经改变，是否存盘？"), ui::vbYesNoCancel | ui::vbQuestion);
  if (answer == ui::vbCancel) return false;
  if (answer == ui::vbYes && !save()) return false;
  if (answer == ui::vbNo) {
    // Setting the text emits textChanged, whose handler may raise the flag again, so the flag is
    // cleared afterwards.
    Text1->setPlainText(saved);
    changed = false;
  }
  return true;
}

bool frmWd_Layout::deleteNode(const QString& table, const QString& code, bool category, const QString& label,
                              const QString& childWord, const std::function<void()>& saveError) {
  try {
    // Looked up before the user is asked, so a category that cannot go is refused without a
    // pointless question. The lookup may throw, which is logged and reported as a failure; nothing
    // is deleted then.
    if (category && wdHasSubRows(rsConn(), table, code)) {
      showMessage(label + QStringLiteral(" 尚有下级") + childWord + QStringLiteral(",不能删除。"), ui::vbInformation);
      return false;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: %s cmdDel_Click: %s\n", qPrintable(objectName()), e.what());
    saveError();
    return false;
  }
  if (showMessage(QStringLiteral("是否删除: ") + label + QStringLiteral(" ?"), ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return false;
  bool deleted;
  {
    ui::WaitCursor wait;
    deleted = deleteWdNode(rsConn(), table, code);
  }
  if (!deleted) saveError();
  return deleted;
}

}  // namespace zk_Rs_Ocx
