/*
 * Turns drawing calls in scale units into operations in twips and hands them to the back end. Each
 * operation goes through push, which begins a page if none is open, so paper and orientation are
 * read at that moment. The current position is kept in twips and the scale is applied on the way
 * in and out. NewPage, Cls, EndDoc and KillDoc close that page or the whole job and put the
 * position back to the corner.
 */
#include "print/Canvas.h"

#include <QRegularExpression>
#include <cmath>

#include "print/Color.h"
#include "print/Units.h"

namespace print {

// Dots per metre x 0.0254 gives dots per inch. At 96 dpi a pixel is 1440 / 96 = 15 twips, so 200
// pixels measure 3000. Each axis uses its own resolution.
QSizeF imageSizeTwips(const QImage& image) {
  const auto twipsPerPixel = [](int dotsPerMeter) {
    return dotsPerMeter > 0 ? kTwipsPerInch / (dotsPerMeter * 0.0254) : kTwipsPerInch / 96.0;
  };
  return QSizeF(image.width() * twipsPerPixel(image.dotsPerMeterX()),
                image.height() * twipsPerPixel(image.dotsPerMeterY()));
}

namespace {

// The list has at least one entry: an empty text gives one empty line, which is why Print without
// arguments moves down a line.
QStringList splitLines(const QString& text) {
  // Most texts are one line: no expression run for them.
  if (!text.contains(u'\n') && !text.contains(u'\r')) return {text};
  // "\r\n" must stand first, or a CR LF pair would count as two breaks.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return text.split(breaks);
}

}  // namespace

Canvas::Canvas(Backend& backend) : backend_(backend), paperSize_(backend.defaultPaperSize()) {
  // sheet() uses the result of findPaper without a test, so paperSize_ must hold a code that
  // findPaper knows.
  if (!findPaper(paperSize_)) paperSize_ = kPaperA4;
}

// ---- paper

void Canvas::setPaperSize(int code) {
  if (!findPaper(code)) return;
  if (code == kPaperUser && paperSize_ != kPaperUser) {
    // Changing to custom paper keeps the present size. It has to be read before paperSize_
    // changes, because sheet() depends on that code.
    const QSize s = sheet();
    customSheet_ = orientation_ == vbPRORLandscape ? s.transposed() : s;
  }
  paperSize_ = code;
}

void Canvas::setOrientation(int orientation) {
  if (orientation == vbPRORPortrait || orientation == vbPRORLandscape) orientation_ = orientation;
}

QSize Canvas::sheet() const {
  // customSheet_ is held in portrait form and turned here; until one has been set, the table's
  // size for the code is used.
  const QSize portrait = paperSize_ == kPaperUser && customSheet_.isValid() ? customSheet_
                                                                             : findPaper(paperSize_)->sheet;
  return orientation_ == vbPRORLandscape ? portrait.transposed() : portrait;
}

double Canvas::Width() const { return sheet().width(); }
double Canvas::Height() const { return sheet().height(); }

void Canvas::setWidth(double twips) {
  // Written as a negation so that NaN is refused as well.
  if (!(twips >= 1)) return;
  QSize s = sheet();
  s.setWidth(int(std::lround(twips)));
  paperSize_ = kPaperUser;
  // Turned back to portrait form for storing: a landscape sheet of 16000 x 11000 given width 15000
  // is stored as 11000 x 15000, and sheet() returns it as 15000 x 11000.
  customSheet_ = orientation_ == vbPRORLandscape ? s.transposed() : s;
}

void Canvas::setHeight(double twips) {
  if (!(twips >= 1)) return;
  QSize s = sheet();
  s.setHeight(int(std::lround(twips)));
  paperSize_ = kPaperUser;
  customSheet_ = orientation_ == vbPRORLandscape ? s.transposed() : s;
}

PageSetup Canvas::pageSetup() const {
  PageSetup setup;
  setup.paperSize = paperSize_;
  setup.orientation = orientation_;
  setup.sheet = sheet();
  setup.printable = backend_.printableArea(setup.sheet);
  return setup;
}

// ---- scale

double Canvas::kx() const {
  if (scaleMode_ != vbUser) return twipsPerUnit(scaleMode_, false);
  // A user scale is stretched over the printable area of the present paper, so the factor follows
  // paper changes. userWidth_ is never zero; when negative, it reverses the axis.
  return pageSetup().printable.width() / userWidth_;
}

double Canvas::ky() const {
  if (scaleMode_ != vbUser) return twipsPerUnit(scaleMode_, true);
  return pageSetup().printable.height() / userHeight_;
}

void Canvas::freezeUserScale() {
  if (scaleMode_ == vbUser) return;
  const QRect area = pageSetup().printable;
  userLeft_ = 0;
  userTop_ = 0;
  userWidth_ = area.width() / kx();
  userHeight_ = area.height() / ky();
  // The mode changes last, since kx() and ky() above must still answer for the old one.
  scaleMode_ = vbUser;
}

void Canvas::setScaleMode(int mode) {
  if (mode == vbUser) {
    freezeUserScale();
    return;
  }
  if (twipsPerUnit(mode, false) > 0) scaleMode_ = mode;
}

double Canvas::ScaleLeft() const { return scaleMode_ == vbUser ? userLeft_ : 0.0; }
double Canvas::ScaleTop() const { return scaleMode_ == vbUser ? userTop_ : 0.0; }
// In a user scale the area cancels out and this gives userWidth_ back.
double Canvas::ScaleWidth() const { return pageSetup().printable.width() / kx(); }
double Canvas::ScaleHeight() const { return pageSetup().printable.height() / ky(); }

void Canvas::setScaleLeft(double v) {
  // Freezing comes first because it resets the left edge to 0 and would wipe out a value stored
  // before it.
  freezeUserScale();
  userLeft_ = v;
}

void Canvas::setScaleTop(double v) {
  freezeUserScale();
  userTop_ = v;
}

void Canvas::setScaleWidth(double v) {
  // Zero would make kx() divide by zero.
  if (v == 0 || !std::isfinite(v)) return;
  freezeUserScale();
  userWidth_ = v;
}

void Canvas::setScaleHeight(double v) {
  if (v == 0 || !std::isfinite(v)) return;
  freezeUserScale();
  userHeight_ = v;
}

void Canvas::Scale(double x1, double y1, double x2, double y2) {
  if (x1 == x2 || y1 == y2) return;
  scaleMode_ = vbUser;
  userLeft_ = x1;
  userTop_ = y1;
  userWidth_ = x2 - x1;
  userHeight_ = y2 - y1;
}

// The user values stay behind but are not reused: the next change to a user scale computes them
// afresh.
void Canvas::Scale() { scaleMode_ = vbTwips; }

// ---- position

double Canvas::CurrentX() const { return x_ / kx() + ScaleLeft(); }
double Canvas::CurrentY() const { return y_ / ky() + ScaleTop(); }
// Stored in twips, so a later change of scale leaves the spot on the paper and alters only the
// number read back.
void Canvas::setCurrentX(double x) { x_ = toTwipsX(x); }
void Canvas::setCurrentY(double y) { y_ = toTwipsY(y); }

// ---- font and pens

void Canvas::setFont(const Font& font) {
  font_ = font;
  font_.size = snapFontSize(font.size);
}

void Canvas::setFillStyle(int style) {
  if (style >= vbFSSolid && style <= vbDiagonalCross) fillStyle_ = style;
}

void Canvas::setDrawWidth(int pixels) {
  if (pixels >= 1 && pixels <= 32767) drawWidth_ = pixels;
}

void Canvas::setDrawStyle(int style) {
  if (style >= vbSolid && style <= vbInsideSolid) drawStyle_ = style;
}

void Canvas::setDrawMode(int mode) {
  if (mode >= 1 && mode <= 16) drawMode_ = mode;
}

// ---- drawing

void Canvas::ensurePage() {
  if (pageOpen_) return;
  backend_.beginPage(pageSetup());
  pageOpen_ = true;
  // Stays set across NewPage and Cls, so that EndDoc and KillDoc still reach the back end when no
  // page is open.
  docOpen_ = true;
}

Op Canvas::makeOp(Op::Kind kind) const {
  Op op;
  op.kind = kind;
  op.color = vbColor(foreColor_);
  op.drawWidth = drawWidth_;
  op.drawStyle = drawStyle_;
  return op;
}

void Canvas::push(const Op& op) {
  ensurePage();
  backend_.draw(op);
}

void Canvas::Print(const QString& text, bool newLine) {
  const TextMetrics& m = metrics();
  const double lineHeight = m.lineHeight(font_);
  const QStringList lines = splitLines(text);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    Op op = makeOp(Op::Kind::Text);
    op.p1 = QPointF(x_, y_);
    op.text = lines[i];
    op.font = font_;
    op.ascent = m.ascent(font_);
    push(op);
    // A break returns to the left edge of the printable area, not to where the text began. "a\nb"
    // without newLine ends one line lower, just after the b.
    if (newLine || i + 1 < lines.size()) {
      x_ = 0;
      y_ += lineHeight;
    } else {
      x_ += m.width(font_, lines[i]);
    }
  }
}

double Canvas::TextWidth(const QString& text) const {
  double widest = 0;
  for (const QString& line : splitLines(text)) widest = std::max(widest, metrics().width(font_, line));
  return widest / kx();
}

double Canvas::TextHeight(const QString& text) const {
  return splitLines(text).size() * metrics().lineHeight(font_) / ky();
}

double Canvas::LineSpacing() const {
  return std::max(metrics().spacing(font_), metrics().lineHeight(font_)) / ky();
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<uint32_t> colour,
                  LineKind kind) {
  Op op = makeOp(kind == LineKind::Line ? Op::Kind::Line : Op::Kind::Box);
  op.p1 = QPointF(toTwipsX(x1), toTwipsY(y1));
  op.p2 = QPointF(toTwipsX(x2), toTwipsY(y2));
  // The colour must be settled before the fill below, which copies it for BoxFilled.
  if (colour) op.color = vbColor(*colour);
  if (kind == LineKind::BoxFilled) {
    op.fillStyle = vbFSSolid;
    op.fillColor = op.color;
  } else if (kind == LineKind::Box) {
    op.fillStyle = fillStyle_;
    op.fillColor = vbColor(fillColor_);
  }
  push(op);
  // Taken from the operation's twips, so no rounding comes in from converting to units and back.
  x_ = op.p2.x();
  y_ = op.p2.y();
}

void Canvas::LineTo(double x2, double y2, std::optional<uint32_t> colour, LineKind kind) {
  Line(CurrentX(), CurrentY(), x2, y2, colour, kind);
}

void Canvas::PaintPicture(const QImage& picture, double x, double y, std::optional<double> width,
                          std::optional<double> height) {
  // Leaving before push means that a null picture does not begin a page.
  if (picture.isNull()) return;
  const QSizeF natural = imageSizeTwips(picture);
  Op op = makeOp(Op::Kind::Picture);
  op.p1 = QPointF(toTwipsX(x), toTwipsY(y));
  // A given size is in scale units and is converted; the natural size is in twips already. Each
  // axis is decided alone, so giving just the width does not keep the proportions.
  op.p2 = op.p1 + QPointF(width ? *width * kx() : natural.width(), height ? *height * ky() : natural.height());
  op.image = picture;
  push(op);
}

void Canvas::Cls() {
  if (pageOpen_) backend_.clearPage();
  // The page number stays, as the next drawing begins the same page again.
  pageOpen_ = false;
  x_ = y_ = 0;
}

// ---- document

void Canvas::NewPage() {
  if (pageOpen_) {
    backend_.endPage();
    pageOpen_ = false;
    // Counted only for a page that was begun, so repeated calls do not skip numbers.
    ++page_;
  }
  x_ = y_ = 0;
}

bool Canvas::EndDoc() {
  // The open page is ended before the job, and a job without any page does not touch the back end.
  if (pageOpen_) backend_.endPage();
  const bool ok = docOpen_ ? backend_.endDoc() : true;
  pageOpen_ = docOpen_ = false;
  page_ = 1;
  x_ = y_ = 0;
  return ok;
}

void Canvas::KillDoc() {
  if (docOpen_) backend_.killDoc();
  pageOpen_ = docOpen_ = false;
  page_ = 1;
  x_ = y_ = 0;
}

}  // namespace print
