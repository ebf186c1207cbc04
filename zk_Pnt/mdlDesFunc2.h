#pragma once
// Designed reports: the format in memory and its reader, the references and system
// variables, the print job and its pages, text items, wrapping and column sums.
// Lengths of a format are millimetres; the canvas works in twips (56.7 to the mm) × zoom.
#include "db/Recordset.h"
#include "zk_Pnt/PntState.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace print {
class Canvas;
}

namespace zk_Pnt {

inline constexpr double kTwipsPerMm = 56.7;

// The page record of the format last loaded.
struct ReportFormat {
  int32_t pageWidth = 200, pageHeight = 270;
  int16_t marginTop = 0, marginLeft = 0, marginRight = 0, marginBottom = 0;
  int16_t labelColumns = 1, labelRows = 1;
  float entriesPerPage = 25;
  float entryHeight = 5;
  float entryHeightTwips = float(5 * kTwipsPerMm);
  int16_t printMode = 0;   // 0 page by page, 1 continuous, 2 labels
  int16_t feedLines = 0;
  double bodyFrameTop = 0, bodyFrameBottom = 0;
  int16_t printerPageWidth = 203;
  int32_t printerPageHeight = 286;
};

// The running state of a report job. currentPage, zoom, drawTarget and pageCount are the
// grid engine's own (PntState).
struct ReportPrintState {
  long savedBookmark = 1;
  QStringList memoPages{QString()};
  QString memoSource;  // the text memoPages were split from
  int32_t pageRecordCounter = 0;
  QString endMark;
  int32_t dataRecordCount = 0;
  // Canvases of the job: the printer's and the designer window's preview.
  print::Canvas* printer = nullptr;
  print::Canvas* preview = nullptr;
  QSet<QString> reported;        // names and files already reported in this job
  QHash<QString, QImage> pictures;   // picture files loaded in this job
  // Parts of the page last drawn: head and foot texts that grew past the page's bottom margin
  // go on on further parts, printed and previewed as the parts of a long text are.
  int16_t flowParts = 1;
  // The flow's first pass draws every item, not only those up to the last text that may
  // grow: the plain way, which tests set to compare the pages with.
  bool measureEveryItem = false;
};

ReportFormat& currentFormat();
db::Recordset& formatItems();
bool formatItemsOpen();
void closeFormatItems();
ReportPrintState& reportState();
// The report's rows (RecSource): nullptr when none is set.
db::Recordset* reportData();
// Sets the report rows: a copy detached from any connection, at its first row.
void setReportData(const std::shared_ptr<db::Recordset>& rows);

// Reader. loadFormatPage answers false when it failed (and reported why).
bool loadFormatPage();
void computePageCount();
void loadFormatItems();
// labelColumns × labelRows × entriesPerPage, rounded, never below 1.
long recordsPerPage();
int16_t lastPage();

// References.
int16_t systemVariableValue(const QString& name, QString& key, QString& caption, QString& value);
QString resolveReference(QString& name, int16_t& isLongText);

// Job and pages. printReport answers false when a page failed and the job was ended.
bool printReport(int16_t firstPage, int16_t toPrinter, int16_t thisPageOnly, int16_t keepMemoPages);
bool renderPage(int16_t target, int16_t memoPage, bool keepMemoPages);
void linesAndBoxes(print::Canvas& canvas, int16_t isBox);
void drawPictureItem(print::Canvas& canvas);
void renderTextItem(print::Canvas& canvas, int16_t memoPage, bool keepMemoPages);

// The parts a page of one record prints on: its long text's parts or its grown texts' parts,
// whichever are more.
int16_t reportPartCount();

// Wrapping and sums.
// The lines a head or foot text prints as inside a box width wide, measured on the canvas
// that draws it: a line break starts a line, a line wider than the box breaks at its last
// blank when a Latin word would otherwise be cut, else before the first character that does
// not fit. A box narrower than one character takes the text's lines as they are.
QStringList wrapLines(const QString& text, const print::Canvas& canvas, double width);
int16_t wrapToWidth(QString& text, const print::Canvas& canvas, int32_t width);
void splitIntoMemoPages(const QString& text, const print::Canvas& canvas, int32_t boxWidth, int16_t boxLines);
// Sums a column over count records from the current one (0: every record from the first),
// formatted with the current item's fFormat.
QString sumDataField(const QString& fieldName, int16_t count);
QString sumDataField(const QString& fieldName, int16_t count, const QString& pattern);

// The request of myType 1 without a window: load the format and print it.
void printFormatDirect();
// The entries of the report designer that zkPrint calls.
ReportHooks defaultReportHooks();

}  // namespace zk_Pnt
