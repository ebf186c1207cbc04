// The design surface of the designer window: one control an item at its corners, selecting,
// dragging edges and corners, arrow-key moves, the rubber band that enters an item's corners,
// stacking order and the item menu. The surface never stores an item: it writes the item
// editor's corner fields, which "修改" stores.
#include "zk_Pnt/frmDesPrev.h"

#include "print/Color.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/mdlItemEdit.h"
#include "zk_Pnt/mdlPnt.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

namespace zk_Pnt {

namespace {

// Mouse events arrive in pixels, become mm from the margins' corner at 15 twips a pixel, and go on
// to FrmDesPrev, which keeps the drag mode, press point and selection. rebuildItemControls makes
// the controls from the format's rows. A move without a button picks the drag mode, a plain press
// selects the item, moves with the left button reshape the control, and the release fills the
// corner fields. The form and the surface share Label1, imgObj and bandRect; a control's "tag"
// holds the fID that ties it to its row and its editor entry.
constexpr double kPxPerMm = kTwipsPerMm / 15.0;

QString mmText(double v) { return vb::Format(vb::Variant(v), QStringLiteral("0.0")); }

// VB's button bits: left 1, right 2, middle 4. Press and release handlers pass the one button that
// changed, move handlers the set still held, so left and right together give 3.
int buttonsOf(Qt::MouseButtons b) {
  return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}

// VB's shift bits: Shift 1, Ctrl 2, Alt 4; Form_KeyDown takes the same sums apart with > 4 and %
// 4.
int shiftOf(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

// Reads the current row. Null counts as 0, so callers cannot tell an unset field from a stored 0;
// where that matters, as for FColor, they test isNull themselves.
double fieldNum(const db::Recordset& rs, const char* c) {
  const vb::Variant& v = rs[QLatin1String(c)];
  return v.isNull() ? 0 : vb::Val(v.toString());
}

}  // namespace

// ---- The page and its item controls ----

DesignSurface::DesignSurface(FrmDesPrev* form, QWidget* parent) : QWidget(parent), form_(form) {
  setAutoFillBackground(false);
  // Without tracking, Qt reports moves only while a button is down, and the position readout in
  // lblPos1 would stand still.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  form->imgObj = new QFrame(this);
  form->imgObj->setFrameShape(QFrame::Box);
  // The frame reaches past the item it surrounds; letting the mouse through keeps it from taking
  // presses meant for what lies below.
  form->imgObj->setAttribute(Qt::WA_TransparentForMouseEvents);
  form->imgObj->hide();
  // Slot 0 stays null, so that a control's index is its place in Label1 and 0 can mean "none".
  form->Label1.assign(1, nullptr);

  QMenu* menu = new QMenu(QStringLiteral("编排"), form);
  QMenu* order = menu->addMenu(QStringLiteral("项目顺序"));
  QAction* front = order->addAction(QStringLiteral("置前(&B)"));
  front->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
  QAction* back = order->addAction(QStringLiteral("置后(&S)"));
  back->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  menu->addSeparator();
  QAction* change = menu->addAction(QStringLiteral("项目修改(&C)"));
  QAction* remove = menu->addAction(QStringLiteral("项目删除(&D)"));
  menu->addSeparator();
  QAction* refresh = menu->addAction(QStringLiteral("刷新(&R)"));
  // The shortcuts work while the menu is closed too.
  form->addAction(front);
  form->addAction(back);
  connect(front, &QAction::triggered, form, [form] { form->mnuOrderSet_Click(0); });
  connect(back, &QAction::triggered, form, [form] { form->mnuOrderSet_Click(1); });
  connect(change, &QAction::triggered, form, [form] { form->saveItem(2); });
  connect(remove, &QAction::triggered, form, &FrmDesPrev::CmdDel_Click);
  connect(refresh, &QAction::triggered, form, &FrmDesPrev::mnuRefresh_Click);
  form->mnuAct = menu;
}

// Page pixels to item mm. With a left margin of 10, a point 25 mm from the paper's edge gives x =
// 15, and a point inside the margin gives a negative x.
QPointF DesignSurface::toMm(QPointF px) const {
  const ReportFormat& f = currentFormat();
  return px / kPxPerMm - QPointF(f.marginLeft, f.marginTop);
}

QPointF DesignSurface::toPx(QPointF mm) const {
  const ReportFormat& f = currentFormat();
  return (mm + QPointF(f.marginLeft, f.marginTop)) * kPxPerMm;
}

void DesignSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const ReportFormat& f = currentFormat();
  // The margins, dotted: item places count from their corner.
  p.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
  p.drawRect(QRectF(toPx(QPointF(0, 0)), QSizeF((f.pageWidth - f.marginLeft - f.marginRight) * kPxPerMm,
                                                 (f.pageHeight - f.marginTop - f.marginBottom) * kPxPerMm)));
  const QRect& band = form_->bandRect;
  // Only the right and bottom edges are tested: a band pressed at the very corner still shows once
  // it is dragged away from 0,0.
  if (band.right() != 0 || band.bottom() != 0) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // Dragging up or left puts right before left or bottom above top; normalized() turns the
    // corners round for drawing and leaves the press point in bandRect alone.
    p.drawRect(QRect(QPoint(band.left(), band.top()), QPoint(band.right(), band.bottom())).normalized());
  }
}

void DesignSurface::mousePressEvent(QMouseEvent* e) {
  const QPointF mm = toMm(e->position());
  form_->picObject_MouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), float(mm.x()), float(mm.y()));
}

void DesignSurface::mouseMoveEvent(QMouseEvent* e) {
  const QPointF mm = toMm(e->position());
  form_->picObject_MouseMove(buttonsOf(e->buttons()), shiftOf(e->modifiers()), float(mm.x()), float(mm.y()));
}

void DesignSurface::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF mm = toMm(e->position());
  form_->picObject_MouseUp(buttonsOf(e->button()), shiftOf(e->modifiers()), float(mm.x()), float(mm.y()));
}

// The parent must be a DesignSurface, because setMm and itemOffset cast it without a check.
ItemLabel::ItemLabel(FrmDesPrev* form, int16_t index, QWidget* parent) : QLabel(parent), form_(form), index_(index) {
  setMouseTracking(true);
  setMm(mm_);
}

// The mm place is kept unrounded and the pixels are derived from it, so the two-pixel minimum
// never leaks into the item's size. The pixels use the margins of the moment: after a margin
// change the controls need setMm again, as a full rebuild does.
void ItemLabel::setMm(const QRectF& r) {
  mm_ = r;
  auto* surface = static_cast<DesignSurface*>(parentWidget());
  const QPointF tl = surface->toPx(r.topLeft());
  const QPointF br = surface->toPx(r.bottomRight());
  // At least two pixels, so that a line can be picked.
  setGeometry(int(std::lround(tl.x())), int(std::lround(tl.y())), std::max(2, int(std::lround(br.x() - tl.x()))),
              std::max(2, int(std::lround(br.y() - tl.y()))));
}

void ItemLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (opaque) p.fillRect(rect(), palette().color(QPalette::Button));
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  // One pixel less on the right and bottom, since drawRect puts those edges just outside the
  // rectangle's width and height and they would be clipped.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (text().isEmpty()) return;
  p.setFont(font());
  p.setPen(print::vbColor(colour));
  p.drawText(rect().adjusted(2, 1, -2, -1), int(alignment()) | Qt::AlignTop, text());
}

// The pointer in mm from the item's top left corner. It goes through the parent's coordinates and
// the unrounded mm place, so pixel rounding of the control does not add up during a drag.
static QPointF itemOffset(const ItemLabel* label, QMouseEvent* e) {
  auto* surface = static_cast<DesignSurface*>(label->parentWidget());
  return surface->toMm(label->mapToParent(e->position())) - label->mm().topLeft();
}

void ItemLabel::mousePressEvent(QMouseEvent* e) {
  const QPointF at = itemOffset(this, e);
  form_->Label1_MouseDown(index_, buttonsOf(e->button()), shiftOf(e->modifiers()), float(at.x()), float(at.y()));
}

void ItemLabel::mouseMoveEvent(QMouseEvent* e) {
  const QPointF at = itemOffset(this, e);
  form_->trackItemPointer(index_, buttonsOf(e->buttons()), shiftOf(e->modifiers()), float(at.x()), float(at.y()));
}

void ItemLabel::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF at = itemOffset(this, e);
  form_->Label1_MouseUp(index_, buttonsOf(e->button()), shiftOf(e->modifiers()), float(at.x()), float(at.y()));
}

// Gives nullptr for 0, negative and too large indexes, so callers may pass a selectedLabel that no
// longer has a control.
ItemLabel* FrmDesPrev::itemControl(int16_t i) const {
  if (i <= 0 || size_t(i) >= Label1.size()) return nullptr;
  return Label1[size_t(i)];
}

// Copies the current row of formatItems() into the control; the caller must have moved to the
// right row first. Nothing is written back to the record.
void FrmDesPrev::applyRecordToControl(ItemLabel* label) {
  const db::Recordset& rs = formatItems();
  auto text = [&](const char* c) {
    const vb::Variant& v = rs[QLatin1String(c)];
    return v.isNull() ? QString() : v.toString();
  };
  const int type = int(fieldNum(rs, "fType"));
  label->type = type;
  label->opaque = false;
  if (type == 1 || type == 4) {
    QFont f = label->font();
    f.setFamily(text("fFontName").isEmpty() ? getResText(521) : text("fFontName"));
    const double size = fieldNum(rs, "fFontSize");
    if (size > 0) f.setPointSizeF(size);
    f.setBold(fieldNum(rs, "fFontBold") != 0);
    f.setItalic(fieldNum(rs, "fFontItalic") != 0);
    f.setUnderline(fieldNum(rs, "fFontUnderline") != 0);
    f.setStrikeOut(fieldNum(rs, "fFontStrikethru") != 0);
    label->setFont(f);
    QString caption = text("ftext");
    if (fieldNum(rs, "fSource") == 1) {
      // For a system variable the control shows the variable's key instead of the stored text;
      // when the lookup finds nothing, the stored text stays.
      QString key, name, value;
      if (systemVariableValue(caption, key, name, value) > 0) caption = key;
    }
    label->setText(caption);
  } else if (type == 2) {
    label->setText(text("ftext"));
    label->opaque = true;
  } else {
    label->setText(text("ftext"));
  }
  const int align = int(fieldNum(rs, "falign"));
  label->setAlignment(align == 0 ? Qt::AlignLeft : align == 1 ? Qt::AlignHCenter : Qt::AlignRight);
  // Colour numbers may be stored negative. Going through int64_t keeps the low 32 bits, so
  // -2147483633 becomes 0x8000000F; a negative double converted straight to an unsigned type is
  // undefined.
  if (!rs[QStringLiteral("FColor")].isNull()) label->colour = uint32_t(int64_t(fieldNum(rs, "FColor")));
  // An item that is not printed shows grey; its own colour stays in the record.
  if (fieldNum(rs, "FViewMode") != 0) label->colour = print::vbInactiveCaptionText;
  const double x1 = fieldNum(rs, "fX1"), y1 = fieldNum(rs, "fY1"), x2 = fieldNum(rs, "fX2"), y2 = fieldNum(rs, "fY2");
  // Corners in reverse order are not applied: the control keeps the place it had, which for a new
  // one is ItemLabel's default.
  if (x2 - x1 >= 0 && y2 - y1 >= 0) label->setMm(QRectF(x1, y1, x2 - x1, y2 - y1));
  label->update();
}

// The frame lies about a quarter of a millimetre outside the item: one from 10 to 40 mm gets a
// frame from 9.74 to 40.27. That is why it can sit behind the controls and still be seen.
void FrmDesPrev::placeFrame(ItemLabel* label) {
  const QRectF r = label->mm().adjusted(-0.26, -0.26, 0.27, 0.27);
  const QPointF tl = picObject->toPx(r.topLeft()), br = picObject->toPx(r.bottomRight());
  imgObj->setGeometry(QRect(QPoint(int(std::lround(tl.x())), int(std::lround(tl.y()))),
                            QPoint(int(std::lround(br.x())), int(std::lround(br.y())))));
}

// Above 0, refreshes that one control from the current row and leaves the others alone. With 0,
// deletes every control and makes one a row, in row order, so later rows lie on top; the recordset
// ends on its first row, not on the one it had.
void FrmDesPrev::rebuildItemControls(int16_t index) {
  if (index > 0) {
    ItemLabel* label = itemControl(index);
    if (!label || !formatItemsOpen() || formatItems().EOF_()) return;
    applyRecordToControl(label);
    placeFrame(label);
    return;
  }
  imgObj->hide();
  for (size_t i = Label1.size(); i-- > 1;) delete Label1[i];
  Label1.assign(1, nullptr);
  picObject->setFixedSize(int(currentFormat().pageWidth * kPxPerMm), int(currentFormat().pageHeight * kPxPerMm));
  if (!formatItemsOpen()) return;
  db::Recordset& rs = formatItems();
  if (rs.RecordCount() == 0) return;
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
    auto* label = new ItemLabel(this, int16_t(Label1.size()), picObject);
    label->setProperty("tag", int(fieldNum(rs, "fID")));
    applyRecordToControl(label);
    // A child made after its parent is already on screen stays hidden until it is shown.
    label->show();
    Label1.push_back(label);
  }
  rs.MoveFirst();
  picObject->update();
}

void FrmDesPrev::selectItemControl(int16_t index) {
  ItemLabel* label = itemControl(index);
  if (!label) return;
  // Another item replaces the one being typed; a new item added builds the controls anew.
  if (itemTyped_ && label->property("tag").toInt() != currentItemId) {
    // A changed count means the controls were rebuilt during the question, and label would then
    // point to a deleted one; it must not be used after that.
    const int count = cboVarNo->count();
    if (!mayLeaveItem() || cboVarNo->count() != count) return;
  }
  label->raise();
  placeFrame(label);
  imgObj->lower();
  imgObj->show();
  selectedLabel = index;
  const int id = label->property("tag").toInt();
  // Entry 0 is passed over, as it is not matched to a stored item. With no matching entry the
  // control stays selected and framed, but the editor keeps its fields.
  for (int i = 1; i < cboVarNo->count(); ++i) {
    if (entryItemId(cboVarNo->itemText(i)) == id) {
      cboVarNo->setCurrentIndex(i);
      // Comes after the entry change, so that the corner fields end up with the control's place
      // whatever that change filled in.
      showItemCorners(index);
      return;
    }
  }
}

// Writes the control's place into the editor with one decimal. For a line, a slant of up to 0.4 mm
// is straightened: X1 12.0 and X2 12.3 give X2 12.0, an upright line. Only when X is not evened
// out is Y looked at.
void FrmDesPrev::showItemCorners(int16_t index) {
  ItemLabel* label = itemControl(index);
  if (!label) return;
  const QRectF r = label->mm();
  txtX1->setText(mmText(r.left()));
  txtX2->setText(mmText(r.left() + r.width()));
  txtY1->setText(mmText(r.top()));
  txtY2->setText(mmText(r.top() + r.height()));
  if (!OptType[1]->isChecked()) return;
  if (std::fabs(vb::Val(txtX2->text()) - vb::Val(txtX1->text())) <= 0.4) txtX2->setText(txtX1->text());
  else if (std::fabs(vb::Val(txtY2->text()) - vb::Val(txtY1->text())) <= 0.4) txtY2->setText(txtY1->text());
}

// x and y count from the item's current corner, which itself moves during the drag. With the left
// button alone down, the mode chosen earlier is applied; otherwise the pointer's place chooses the
// mode and cursor for the next press.
void FrmDesPrev::trackItemPointer(int16_t index, int button, int shift, float x, float y) {
  ItemLabel* label = itemControl(index);
  if (!label) return;
  const QRectF r = label->mm();
  double L = r.left(), T = r.top(), W = r.width(), H = r.height();
  if (button == 1) {
    imgObj->hide();
    switch (dragMode) {
      // Mode 5 moves the whole item. At L = 20, pressed 3 mm in, a pointer now 10 mm in gives L =
      // 27; measured from there the pointer is again 3 mm in, so a repeated event changes nothing.
      case 5: L = L - pressX + x; T = T - pressY + y; break;
      case 7: if (y > 0) H = y; break;
      case 17:
        if (H + pressY - y > 0) {
          T = T - pressY + y;
          H = H + pressY - y;
        }
        break;
      case 9: if (x > 0) W = x; break;
      case 19:
        if (W + pressX - x > 0) {
          L = L - pressX + x;
          W = W + pressX - x;
        }
        break;
      case 8:
        if (x > 0 && y > 0) {
          W = x;
          H = y;
        }
        break;
      case 18:
        // Top left corner: place and size change by opposite amounts, so the far corner stands
        // still. L 20, W 10, pressed at 0.2 and now at 2.2 gives L 22, W 8. A move that would
        // bring a size to 0 or below is ignored.
        if (W + pressX - x > 0 && H + pressY - y > 0) {
          L = L - pressX + x;
          W = W + pressX - x;
          T = T - pressY + y;
          H = H + pressY - y;
        }
        break;
      default: return;
    }
    label->setMm(QRectF(L, T, W, H));
    ui::Form::noteTyped(txtX1);  // the item's place is the clerk's work
    return;
  }
  Qt::CursorShape shape = Qt::SizeAllCursor;
  if (W > 0.5 && H > 0.5) {
    // Corners are tested before edges, since a point within 0.5 mm of a corner also passes the
    // edge tests.
    if (x < 0.5 && y < 0.5) { dragMode = 18; shape = Qt::SizeFDiagCursor; }
    else if (H - y < 0.5 && W - x < 0.5) { dragMode = 8; shape = Qt::SizeFDiagCursor; }
    else if (x < 0.5) { dragMode = 19; shape = Qt::SizeHorCursor; }
    else if (y < 0.5) { dragMode = 17; shape = Qt::SizeVerCursor; }
    else if (W - x < 0.5) { dragMode = 9; shape = Qt::SizeHorCursor; }
    else if (H - y < 0.5) { dragMode = 7; shape = Qt::SizeVerCursor; }
    else { dragMode = 5; shape = Qt::SizeAllCursor; }
  } else if (shift != 0) {
    // A thin line: with a modifier key held its length changes instead.
    if (W > 0.5) { dragMode = 7; shape = Qt::SizeVerCursor; }
    else { dragMode = 9; shape = Qt::SizeHorCursor; }
  } else {
    dragMode = 5;
  }
  label->setCursor(shape);
}

// With a modifier held, neither the selection nor the press point changes, so a right press then
// opens the menu for the item selected before.
void FrmDesPrev::Label1_MouseDown(int16_t index, int button, int shift, float x, float y) {
  if (shift == 0) {
    pressX = x;
    pressY = y;
    selectItemControl(index);
    if (SSTab1->currentIndex() != 2) SSTab1->setCurrentIndex(2);
    txtX1->setFocus();
  }
  if (button == 2) mnuAct->popup(QCursor::pos());
}

void FrmDesPrev::Label1_MouseUp(int16_t index, int /*button*/, int shift, float, float) {
  ItemLabel* label = itemControl(index);
  if (!label) return;
  if (shift == 0) {
    dragMode = 0;
    const QRectF r = label->mm();
    // Place and size are snapped one by one: left 12.8 and width 30.3 become 13 and 30.5, so X2 is
    // 43.5. This happens on a plain click too, not only after a drag.
    label->setMm(QRectF(snapToHalfMillimetre(float(r.left())), snapToHalfMillimetre(float(r.top())),
                        snapToHalfMillimetre(float(r.width())), snapToHalfMillimetre(float(r.height()))));
    placeFrame(label);
    imgObj->lower();
    imgObj->show();
  }
  showItemCorners(index);
}

// Reached only for bare paper, as a press on an item goes to its own control. The corner fields
// are written just when the item tab is open; the band is drawn on any tab.
void FrmDesPrev::picObject_MouseDown(int button, int, float x, float y) {
  if (!(button & 1)) return;
  if (SSTab1->currentIndex() == 2) {
    txtX1->setText(mmText(x));
    txtY1->setText(mmText(y));
    ui::Form::noteTyped(txtX1);
  }
  const QPointF px = picObject->toPx(QPointF(x, y));
  const QPoint at(int(std::lround(px.x())), int(std::lround(px.y())));
  bandRect = QRect(at, at);
  picObject->update();
}

void FrmDesPrev::picObject_MouseMove(int button, int, float x, float y) {
  lblPos1->setText(mmText(x) + QStringLiteral(",") + mmText(y));
  if (!(button & 1)) return;
  const QPointF px = picObject->toPx(QPointF(x, y));
  // Only the moving corner changes; left and top keep the press point.
  bandRect.setRight(int(std::lround(px.x())));
  bandRect.setBottom(int(std::lround(px.y())));
  picObject->update();
}

void FrmDesPrev::picObject_MouseUp(int button, int, float x, float y) {
  if (!(button & 1)) return;
  if (SSTab1->currentIndex() == 2) {
    txtX2->setText(mmText(x));
    txtY2->setText(mmText(y));
  }
  // Right and bottom of 0 are what paintEvent reads as no band; an empty QRect() would have -1
  // there.
  bandRect = QRect(QPoint(0, 0), QPoint(0, 0));
  picObject->update();
}

bool FrmDesPrev::Form_KeyDown(int key, int shift) {
  ItemLabel* label = itemControl(selectedLabel);
  if (!label) return false;
  if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) return false;
  // Above 4 means Alt with another modifier: Alt+Shift (5) sizes and Alt+Ctrl (6) moves by 0.1 mm.
  // Alt alone (4), or Shift and Ctrl together (3 or 7), leaves mode at 0 or 3 and the key unused.
  const double step = shift > 4 ? 0.1 : 0.5;
  QRectF r = label->mm();
  const int mode = shift % 4;
  if (mode == 1) {
    if (key == Qt::Key_Left) r.setWidth(r.width() - step);
    else if (key == Qt::Key_Right) r.setWidth(r.width() + step);
    else if (key == Qt::Key_Up) r.setHeight(r.height() - step);
    else r.setHeight(r.height() + step);
  } else if (mode == 2) {
    if (key == Qt::Key_Left) r.translate(-step, 0);
    else if (key == Qt::Key_Right) r.translate(step, 0);
    else if (key == Qt::Key_Up) r.translate(0, -step);
    else r.translate(0, step);
  } else {
    return false;
  }
  // A size below 0 is not applied (the key is used all the same).
  if (r.width() >= -1e-9 && r.height() >= -1e-9) label->setMm(QRectF(r.x(), r.y(), std::max(0.0, r.width()),
                                                                       std::max(0.0, r.height())));
  placeFrame(label);
  showItemCorners(selectedLabel);
  ui::Form::noteTyped(txtX1);
  return true;
}

// Changes the stacking on screen only; no record is touched, and a full rebuild goes back to row
// order.
void FrmDesPrev::mnuOrderSet_Click(int index) {
  ItemLabel* label = itemControl(selectedLabel);
  if (!label) return;
  if (index == 0) label->raise();
  else label->lower();
}

// Puts the selected control back to its stored place and look, dropping a drag not yet stored;
// with nothing selected, all controls are rebuilt. If its row is gone, the control stays as it is.
void FrmDesPrev::mnuRefresh_Click() {
  ItemLabel* label = itemControl(selectedLabel);
  if (!label) return rebuildItemControls(0);
  // The selected control from its own record, not from whichever row is current.
  db::Recordset& rs = formatItems();
  if (!formatItemsOpen() || rs.RecordCount() == 0) return;
  rs.MoveFirst();
  if (!rs.Find(QStringLiteral("fID = %1").arg(label->property("tag").toInt())) || rs.EOF_()) return;
  rebuildItemControls(selectedLabel);
}

}  // namespace zk_Pnt
