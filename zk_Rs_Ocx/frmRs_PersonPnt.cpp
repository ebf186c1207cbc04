/*
 * Shows one employee's résumé as a draggable page and prints it in several copies, both through
 * one drawing routine. Preview and print each begin with prepareValues, which settles whether the
 * sheet is blank or filled and sets the shared curStaffCode to match; then they set printPage_,
 * and DrawRS packs these into a request for drawResume. What differs is the back end under the
 * canvas: an in-memory sheet for the preview, and for printing a test back end, a PDF session or
 * the default printer. Form_Load must note the employee's code before the first preview, because
 * later drawings restore it from there.
 */
#include "zk_Rs_Ocx/frmRs_PersonPnt.h"

#include "db/Error.h"
#include "print/Canvas.h"
#include "print/PageRenderer.h"
#include "print/PdfBackend.h"
#include "print/PdfSession.h"
#include "print/PreviewBackend.h"
#include "print/PrinterBackend.h"
#include "print/PrinterService.h"
#include "ui/ByteLimit.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsResume.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// Both are in twips, 1440 to the inch: 11907 / 1440 × 25.4 gives 210 mm.
constexpr double kPaperWidth = 11907, kPaperHeight = 16726.5;   // 210 × 295 mm
const QString kCaption = QStringLiteral("个人简历");

// Returns a reference to the one static pointer, so the setter assigns through it. It starts as
// null, and cmdPrint_Click then goes on to the system's printer.
print::Backend*& testPrinter() {
  static print::Backend* printer = nullptr;
  return printer;
}

// The preview page is the sheet itself: drawing starts at its corner.
class SheetPreview : public print::PreviewBackend {
 public:
  QRect printableArea(const QSize& sheet) const override { return QRect(QPoint(), sheet); }
};

// QChar::isDigit also accepts the digits of other scripts, full-width ones among them, so the
// limit of 127 keeps this to 0 to 9. Empty text passes.
bool allDigits(const QString& text) {
  for (const QChar c : text)
    if (!c.isDigit() || c.unicode() > 127) return false;
  return true;
}

}  // namespace

void setResumePrinterForTests(print::Backend* printer) { testPrinter() = printer; }

ResumePaper::ResumePaper(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

// Keeps its own copy, since the preview back end that made the page is a local of cmdPreview_Click
// and is gone when the widget repaints.
void ResumePaper::setPage(const print::Page& page) {
  page_ = page;
  update();
}

void ResumePaper::clear() { setPage({}); }

void ResumePaper::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // The page is recorded in twips, so the painter is scaled down by 15 once and the drawing needs
  // no conversion: 11907 twips come out about 794 pixels wide.
  p.scale(1.0 / ui::kTwipsPerPixel, 1.0 / ui::kTwipsPerPixel);
  print::renderPage(p, page_, print::PenWidth::DevicePixels);
}

frmRs_PersonPnt::frmRs_PersonPnt(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(kCaption);
  setSizeTw(9165, 5730);

  Picture1 = new QWidget(this);
  place(Picture1, 0, 0, 9165, 450);
  // The three side options share Picture1 as parent, which makes them exclude each other; checking
  // one in code unchecks the others.
  optPaper1 = new QRadioButton(QStringLiteral("正面"), Picture1);
  ui::place(optPaper1, 120, 90, 800, 270);
  optPaper1->setChecked(true);
  optPaper2 = new QRadioButton(QStringLiteral("反面"), Picture1);
  ui::place(optPaper2, 960, 90, 800, 270);
  optPaper0 = new QRadioButton(QStringLiteral("全部"), Picture1);
  ui::place(optPaper0, 1800, 90, 800, 270);
  ChkPai = new QCheckBox(QStringLiteral("空白简历"), Picture1);
  ui::place(ChkPai, 2760, 90, 1200, 270);
  Label1 = new QLabel(QStringLiteral("份数:"), Picture1);
  ui::place(Label1, 4080, 120, 540, 240);
  TxtMany = new QLineEdit(QStringLiteral("1"), Picture1);
  ui::place(TxtMany, 4620, 75, 600, 300);
  cmdPreview = new QPushButton(QStringLiteral("预览(&L)"), Picture1);
  ui::place(cmdPreview, 5820, 45, 1000, 360);
  cmdPreview->hide();
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), Picture1);
  ui::place(cmdPrint, 6870, 45, 1000, 360);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), Picture1);
  ui::place(cmdQuit, 7920, 45, 1000, 360);
  setCancelButton(cmdQuit);

  Picture2 = new QWidget(this);
  Picture2->setAutoFillBackground(true);
  QPalette desk = Picture2->palette();
  desk.setColor(QPalette::Window, QColor(128, 128, 128));
  Picture2->setPalette(desk);
  place(Picture2, 0, 450, 9165, 5280);
  picPaper = new ResumePaper(Picture2);
  picPaper->setCursor(Qt::ArrowCursor);

  // At most four digits, however they come in.
  ui::ByteLimitRules copies;
  // Four digits cap the request at 9999 copies.
  copies.maxBytes = 4;
  copies.numeric = true;
  copies.isNumber = allDigits;
  copies.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
  ui::limitBytes(TxtMany, copies);

  // These are clicked signals, which setChecked does not raise. Code that changes an option itself
  // has to call the handler too, as cmdPreview_Click does.
  connect(ChkPai, &QCheckBox::clicked, this, &frmRs_PersonPnt::ChkPai_Click);
  connect(optPaper1, &QRadioButton::clicked, this, &frmRs_PersonPnt::optPaper1_Click);
  connect(optPaper2, &QRadioButton::clicked, this, &frmRs_PersonPnt::optPaper2_Click);
  connect(cmdPreview, &QPushButton::clicked, this, &frmRs_PersonPnt::cmdPreview_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmRs_PersonPnt::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmRs_PersonPnt::cmdQuit_Click);
  connect(TxtMany, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  picPaper->installEventFilter(this);
}

void frmRs_PersonPnt::Form_Load() {
  setWindowState(windowState() | Qt::WindowMaximized);
  picPaper->setGeometry(ui::twipsToPx(300), ui::twipsToPx(150), ui::twipsToPx(int(kPaperWidth)),
                        ui::twipsToPx(int(kPaperHeight)));
  // Must come before the preview: prepareValues copies savedStaffCode_ back into curStaffCode, and
  // an unset one would wipe the chosen employee.
  savedStaffCode_ = rs().curStaffCode;
  cmdPreview_Click();
}

void frmRs_PersonPnt::Form_Unload(int&) {
  // The blank résumé's empty code does not outlive the window.
  rs().curStaffCode = savedStaffCode_;
}

void frmRs_PersonPnt::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  const int inner = heightTw(), wide = widthTw();
  const int bar = Picture1->height() * ui::kTwipsPerPixel;
  Picture1->resize(width(), Picture1->height());
  // The desk takes what the bar leaves; the maximum keeps its height from going negative in a very
  // low window.
  place(Picture2, 0, bar, wide, std::max(inner - bar, 0));
  // The buttons are placed from the right edge inwards, each from the left side of the one before.
  // In a window 9165 twips wide, a button of 66 pixels counts as 990 twips and lands at 9165 - 990
  // - 150 = 8025.
  const int quitLeft = wide - cmdQuit->width() * ui::kTwipsPerPixel - 150;
  cmdQuit->move(ui::twipsToPx(quitLeft), cmdQuit->y());
  const int printLeft = quitLeft - cmdPrint->width() * ui::kTwipsPerPixel - 50;
  cmdPrint->move(ui::twipsToPx(printLeft), cmdPrint->y());
  cmdPreview->move(ui::twipsToPx(printLeft - cmdPreview->width() * ui::kTwipsPerPixel - 50), cmdPreview->y());
}

// Has to run before every DrawRS, which reads both values set here. Unticking the blank box brings
// the employee back from savedStaffCode_.
void frmRs_PersonPnt::prepareValues() {
  if (ChkPai->isChecked()) {
    withValues_ = false;
    rs().curStaffCode.clear();
  } else {
    rs().curStaffCode = savedStaffCode_;
    withValues_ = true;
  }
}

bool frmRs_PersonPnt::DrawRS(print::Canvas& target, bool onPrinter) {
  ResumeRequest request;
  request.printPage = printPage_;
  request.withValues = withValues_;
  request.staffCode = rs().curStaffCode;
  request.staffName = rs().curStaffName;
  request.companyName = rs().CompName;
  request.language = rs().Language;
  // Handlers are tried in order, so the two specific errors stand before the general one. A
  // ResumeError brings its own text for the user; the others go to stderr in detail and show a
  // fixed message.
  try {
    drawResume(target, onPrinter, request);
    return true;
  } catch (const ResumeError& e) {
    showMessage(e.text(), ui::vbExclamation);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmRs_PersonPnt.DrawRS: %s\n", e.what());
    showMessage(QStringLiteral("读取员工资料出错,无法生成个人简历!"), ui::vbCritical);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frmRs_PersonPnt.DrawRS: %s\n", e.what());
    showMessage(onPrinter ? kPrinterFault : QStringLiteral("预览出错,无法显示个人简历!"), ui::vbCritical);
  }
  return false;
}

void frmRs_PersonPnt::cmdPreview_Click() {
  prepareValues();
  // Cleared first, so a drawing that fails or yields no page leaves an empty sheet and not the
  // previous one.
  picPaper->clear();
  if (optPaper0->isChecked()) {
    // Both sides print; the preview shows one.
    optPaper1->setChecked(true);
    // This calls cmdPreview_Click again, but only one level deep, since optPaper0 is unchecked by
    // now. The selection stays on the front side afterwards.
    optPaper1_Click();
  }
  printPage_ = optPaper2->isChecked() ? 2 : 1;
  SheetPreview preview;
  print::Canvas canvas(preview);
  canvas.setWidth(kPaperWidth);
  canvas.setHeight(kPaperHeight);
  const bool drawn = DrawRS(canvas, false);
  if (drawn && preview.pageCount() > 0) picPaper->setPage(*preview.page(0));
}

void frmRs_PersonPnt::ChkPai_Click() { cmdPreview_Click(); }
void frmRs_PersonPnt::optPaper1_Click() { cmdPreview_Click(); }
void frmRs_PersonPnt::optPaper2_Click() { cmdPreview_Click(); }

void frmRs_PersonPnt::printCopies(print::Backend& printer, int copies) {
  // One canvas serves all copies, so they go to the same back end one after another.
  print::Canvas canvas(printer);
  // A failing copy is reported by the drawing; the next copy tries again. A database
  // error would fail every copy alike, so it stops them.
  for (int i = 1; i <= copies; ++i)
    if (!DrawRS(canvas, true)) return;
}

void frmRs_PersonPnt::cmdPrint_Click() {
  ui::WaitCursor hourglass;
  prepareValues();
  printPage_ = optPaper0->isChecked() ? 0 : optPaper1->isChecked() ? 1 : 2;
  // An empty box or a 0 gives 0, and the next line then prints nothing.
  const int copies = int(vb::roundHalfEven(vb::Val(TxtMany->text())));
  if (copies <= 0) return;
  // Checked before the printer lookup, so a test back end needs no installed printer and meets no
  // file dialog.
  if (print::Backend* test = testPrinter()) {
    printCopies(*test, copies);
    return;
  }
  const QString name = print::PrinterService::defaultPrinterName();
  if (print::PrinterService::isPdfPrinter(name)) {
    // The file dialog of every print: its own name in the folder chosen last, a file replaced when confirmed.
    const std::optional<QString> path = zk_Pnt::askPdfFile(kCaption, windowTitle());
    // No path means the dialog was given up, and nothing is printed.
    if (!path) return;
    // One file for the whole request: every side of every copy.
    print::PdfSession session(*path, kCaption);
    print::PdfBackend backend(session);
    printCopies(backend, copies);
    // Closed only after the last copy, because all of them go into this one session.
    session.close();
    return;
  }
  print::PrinterBackend backend(name);
  backend.setDocName(kCaption);
  printCopies(backend, copies);
}

void frmRs_PersonPnt::picPaper_MouseDown(int, int, double x, double y) {
  picPaper->setCursor(Qt::ClosedHandCursor);
  // Stores the page position less the grip point. With the page at 300 twips and a press at 1500,
  // dragX_ is -1200; a release at 1800 puts the page at 600, moved by the 300 the mouse travelled.
  // This works because the page stands still during the drag, so both points are measured from the
  // same corner.
  dragX_ = picPaper->x() * ui::kTwipsPerPixel - x;
  dragY_ = picPaper->y() * ui::kTwipsPerPixel - y;
}

void frmRs_PersonPnt::picPaper_MouseUp(int, int, double x, double y) {
  picPaper->setCursor(Qt::ArrowCursor);
  // The page follows the mouse once, when the button is released.
  picPaper->move(ui::twipsToPx(int(std::lround(dragX_ + x))), ui::twipsToPx(int(std::lround(dragY_ + y))));
}

bool frmRs_PersonPnt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picPaper &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
    auto* m = static_cast<QMouseEvent*>(event);
    const double x = m->position().x() * ui::kTwipsPerPixel, y = m->position().y() * ui::kTwipsPerPixel;
    // Buttons are coded 1 left, 2 right, 4 for others, and the modifiers are added up as 1 Shift,
    // 2 Ctrl, 4 Alt, so Ctrl with Shift gives 3. The two handlers ignore both values, so a drag
    // works with any button.
    const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
    const int shift = (m->modifiers() & Qt::ShiftModifier ? 1 : 0) | (m->modifiers() & Qt::ControlModifier ? 2 : 0) |
                      (m->modifiers() & Qt::AltModifier ? 4 : 0);
    if (event->type() == QEvent::MouseButtonPress) picPaper_MouseDown(button, shift, x, y);
    else picPaper_MouseUp(button, shift, x, y);
    // The press and release end here; other events go on to the form's own filter.
    return true;
  }
  return ui::Form::eventFilter(watched, event);
}

void openPersonPnt() {
  // An empty code is also what a blank sheet is drawn with, so a missing choice has to be caught
  // before the window opens.
  if (rs().curStaffCode.isEmpty()) {
    showMessage(QStringLiteral("请选择员工。"), ui::vbInformation, QStringLiteral("人事管理"));
    return;
  }
  frmRs_PersonPnt f;
  f.setPrintPage(0);
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
