#pragma once
// The grid print engine: the job and its pages on the print target (the preview's canvas or
// the printer's), and the table body of one page. Also the printer canvas of a request and
// the task list of a category.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QListWidget;

namespace print {
class Backend;
class Canvas;
}  // namespace print

namespace zk_Pnt {

// Prints Pgrid with the task in memory to drawTarget: target kind 2 the pages of the sheet
// currentPage, 1 the pages of the print range, ended as one job. Continuous print keeps the
// task's page height.
void printGridJob();
void printGridPages();
// One page's table from y (updated to the bottom of its frame).
void printGridBody(print::Canvas& canvas, int32_t& y, int32_t xOffset, int16_t headHeight, int page,
                   int32_t lastRow, int32_t firstOffset, int32_t endRow);
// The grid cell's value for sums: rounded to decimals (the text's own when negative),
// negative for a red cell, 0 when the text is no number.
double cellNumericValue(int col, int row, int decimals);

// The file a print to the PDF printer writes, asked for at each print, the same for every print
// of the suite: the dialog proposes printName (made a file name) with ".pdf" in the folder chosen
// last (in an earlier run too, kept in the settings), or the next free name beside it once that file exists, and an existing file is replaced
// only when the user confirms "该文件已经存在，是否覆盖？", asked under title (empty: the request's
// application title). nullopt when the user cancels.
std::optional<QString> askPdfFile(const QString& printName, const QString& title);

// The printer of the request, as a canvas: nullptr when the user cancels the PDF file name. title:
// the caption of the window that prints, the title of its question before a file is replaced
// (empty: the request's application title).
struct PrinterCanvas {
  std::unique_ptr<print::Backend> backend;
  std::unique_ptr<print::Canvas> canvas;
};
PrinterCanvas openPrinterCanvas(const QString& title = {});
// The chosen printer's paper and orientation on a canvas (A4 unless chosen, for the PDF printer).
void configurePaper(print::Canvas& canvas);
// The paper a grid task prints on, as the settings window, the preview and the printout show it:
// the printer's paper, but the PDF printer takes the paper whose printable area holds the task's
// page by pageRefusal (its choice, else turned, else a sheet of the page's own size).
void configureTaskPaper(print::Canvas& canvas);
// The store check of a page of fwidth x fheight mm against a printable area of scaleWidth x
// scaleHeight twips: 0 when it holds the page, else the text that says why not (603 too narrow,
// 604 too low; a page up to 1 % higher than the area is held).
int pageRefusal(double scaleWidth, double scaleHeight, int fwidth, int32_t fheight);
// The back end a preview measures its sheet with: the system printer, nullptr for the PDF one.
std::unique_ptr<print::Backend> printerProbe();
// The printer's sheet and printable area in twips.
struct PaperMeasures {
  double width = 0, height = 0, scaleWidth = 0, scaleHeight = 0;
  int paperSize = 9;
  QString deviceName;
};
PaperMeasures measurePaper();
// The same for the paper the grid task prints on.
PaperMeasures measureTaskPaper();
// The name of the printer's paper ("unknown Paper Size." when unknown).
QString getPaperSizeName();
// The name of the paper the grid task prints on, " 横向" after it when the sheet is turned.
QString getTaskPaperSizeName();
// The pages of the grid job on the paper its task prints on, laid out as its print lays them out.
int gridJobPageCount();
// False, after saying so under title (empty: the request's application title), when the print
// range chosen starts past the job's last page: such a print would hold no page.
bool printRangeHoldsPages(const QString& title = {});
// Prints the grid to the printer with the print range: one job. title as openPrinterCanvas.
// False, with nothing printed, when the range holds no page or the user cancels the file.
bool printToPrinter(const QString& title = {});

// The names of the tasks of TableType into the list; the current one's index, or -1. May make
// the first name current.
int fillFormatList(QListWidget* list);
// The same for the names in nameColumn of table (the report formats: "tPntDes", "fName").
int fillFormatList(QListWidget* list, const QString& table, const QString& nameColumn);

}  // namespace zk_Pnt
