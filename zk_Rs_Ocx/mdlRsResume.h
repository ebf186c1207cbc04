#pragma once
// The résumé sheet ("个人简历") drawn on a print canvas: the cell-text and font primitives,
// the page and grid geometry every step shares, the drawing sequence with one print job
// per side, the heading, the front grid with its values, photo and history tables, and the
// back with family, spouse, results and rewards. One routine serves the preview, the printer,
// the PDF printer and the recorder; only a printer target ends or cancels jobs.
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace print {
class Canvas;
}

namespace zk_Rs_Ocx {

// Colour of the grid's rules; its high byte is none of a system colour, so it draws as red 8.
inline constexpr uint32_t kRuleColour = 0x08000008;
inline constexpr uint32_t kSheetTextColour = 0x80000008;

extern const QString kPrinterFault;   // "打印机出错,..."

// A drawing that cannot start; text() is the message for the user.
class ResumeError : public std::runtime_error {
 public:
  explicit ResumeError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// The state of one drawing: the target, the geometry and the positions the steps advance.
// Sheet positions are 16-bit twips, as stored; a rule may still lie on a half twip.
struct ResumeSheet {
  print::Canvas* target = nullptr;
  bool onPrinter = false;
  bool printAborted = false;   // a printer failure cancelled the job; nothing more is drawn

  int16_t pageWidthMm = 210, pageHeightMm = 295;
  int16_t marginLeftMm = 10, marginRightMm = 10, marginTopMm = 30, marginBottomMm = 10;
  int16_t printableWidth = 0, printableHeight = 0;
  int16_t charWidth = 0, charHeight = 0, rowGap = 0;
  std::array<int16_t, 10> columnChars{};
  std::array<int16_t, 10> columnEdges{};
  int16_t sheetOffsetX = -240;
  int16_t cursorY = 0, valuesStartY = 0;
  int16_t gridTopLineY = 0, rowTopLineY = 0, bottomRowWidth = 0;

  // Edge k as drawn: columnEdges(k) + sheetOffsetX.
  int edge(int k) const { return columnEdges[size_t(k)] + sheetOffsetX; }
};

// What one drawing shows.
struct ResumeRequest {
  int printPage = 1;           // 0 both sides, 1 front, 2 back; anything else draws nothing
  bool withValues = true;      // false: the blank résumé
  QString staffCode;           // the employee; "" for the blank résumé
  QString staffName;           // the name printed for it (curStaffName)
  QString companyName;         // the title
  int language = 0;            // the captions' language
};

// Rounds a sheet figure to whole twips, halves to even.
int16_t sheetTwips(double x);

// Selects the font on the target (not italic, underlined or struck through) and reports the
// half-width cell: half the width of "繁" and the height of a line, both rounded.
void setSheetFont(print::Canvas& target, const QString& fontName, double size, bool bold, int16_t& charWidth,
                  int16_t& charHeight);

// One text in the cell left..right (inner width right - left - 48) with its top at y: mode 0
// left, 1 centred, 2 right, -1 wrapped onto lines that fit the row, 3 spread; other modes
// draw nothing. A text wider than the cell is drawn in a font lowered by 0.25 point at a
// time, never below the first size under 4 points; the size found is given back. On the
// printer a failure of the target shows kPrinterFault, cancels the job and sets
// printAborted; a preview failure is thrown to the caller.
void drawCellText(ResumeSheet& sheet, const QString& text, int left, int right, int y, int textHeight, int rowGap,
                  int mode);

// A rule in kRuleColour, guarded as drawCellText's texts are.
void drawRule(ResumeSheet& sheet, double x1, double y1, double x2, double y2);

// The base font, the page settings, rowGap, the column widths scaled to the printable width
// and the edges E0..E8.
void setupSheet(ResumeSheet& sheet);

// A caption of the sheet: the column's caption of tRsBasic in the language, or fallback
// when the column settings have none. Throws db::Error.
QString sheetCaption(const QString& column, const QString& fallback, int language);

// The heading of a side: the title in the middle third, the code line on the left and the
// branch line (when the employee has one) on the right. branch is the employee's fUnit.
void drawHeading(ResumeSheet& sheet, const ResumeRequest& request, const QString& branch);

// Grid rows 1 to 17 of the front: captions and rules, from cursorY (row 1's text top).
void drawFrontGrid(ResumeSheet& sheet, const ResumeRequest& request);

// The employee's photo from a row's stored bytes: a null picture when there are none or they
// are no readable picture. Nothing is written to disk.
QImage readPhotoBlob(const QByteArray& bytes);

// Draws the sides the request selects; on the printer each side is one print job. Each side's
// frame comes first, then its values; the blank résumé draws frames only and queries no table
// of the values. A printer
// failure is reported and ends the drawing (printAborted in the answer). An employee asked
// for with values but not found throws ResumeError; a database or preview error is thrown
// too, after any open job is cancelled.
ResumeSheet drawResume(print::Canvas& target, bool onPrinter, const ResumeRequest& request);

}  // namespace zk_Rs_Ocx
