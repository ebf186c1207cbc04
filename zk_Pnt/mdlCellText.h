#pragma once
// Text on the print canvas: a font record applied and measured, one cell's text aligned,
// wrapped and shrunk to fit, the grand-total line with the amount in capitals.
#include "zk_Pnt/PntState.h"

#include <QString>
#include <cstdint>

namespace print {
class Canvas;
}

namespace zk_Pnt {

// An amount text in capital numerals, unit by unit ("1001" gives 壹仟零佰零拾壹元零角零分);
// a negative amount gets "负" in front.
QString amountInWords(const QString& amount);

// Puts the record's font on the canvas at its size × zoom; answers half the width and the
// height of "繁", rounded.
void applyFontRecord(print::Canvas& canvas, const FontSpec& font, int16_t& halfWidth, int16_t& lineHeight);

// Draws text between left and right at y. Alignment -1 wrapped, 0 left, 1 centred, 2 right,
// 3 spread; anything else draws nothing. Vertical mode 0 raises by half the leading less
// 48 twips, 1 lowers by as much. The font shrinks in quarter points to fit and is set back;
// wrapped lines that do not fit the row even at the smallest size are left out.
// rightInset: how far inside right a thicker rule there reaches (the table's frame); right-
// aligned text keeps its margin from that inner edge.
void printCellText(print::Canvas& canvas, const QString& text, int left, int right, int32_t y, int rowHeight,
                   int alignment, int verticalMode, double leading, double rightInset = 0);

// The lines a wrapped (alignment -1) text takes between left and right in the canvas's font,
// unshrunk; 1 for a ruled text.
int wrappedLineCount(const print::Canvas& canvas, const QString& text, int left, int right);

// A column heading as it prints: without the sort mark (a trailing "↑" or "↓") the screen
// shows on the column a list is sorted by.
QString printedHeading(const QString& heading);

// The grand-total line: "总计: ", cNumber and eNumber between left and right at y.
void printAmountLine(print::Canvas& canvas, int left, int right, int y);

// Where a column heading's first line ends: a carriage return, a line feed or both
// together, as a caller breaks it (at: -1 for a heading of one line; length: the
// characters of the break).
struct HeadBreak {
  int at = -1;
  int length = 0;
};
HeadBreak firstBreak(const QString& text);

}  // namespace zk_Pnt
