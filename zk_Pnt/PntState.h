#pragma once
// The print library's module state: every property of zkPrint, the connection of the
// request, the function and field tables, the print task in memory, the layout of the job
// and the print target. One set per process, shared by every instance of the control and
// read and changed directly by the library's windows and engine. Only one request runs at
// a time, on the user-interface thread.
#include "db/Connection.h"
#include "grid/Grid.h"
#include "print/PdfSession.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace print {
class Canvas;
}

namespace zk_Pnt {

// A font of the print task: the column heads, the body or one page line.
struct FontSpec {
  QString name = QStringLiteral("宋体");
  int16_t size = 9;   // points
  int16_t bold = 0, italic = 0, strikethru = 0, underline = 0;
  int32_t color = 0;  // VB colour number

  bool operator==(const FontSpec&) const = default;
};

// One row of the function table built from PFunt.
struct FunctionRow {
  QString key, value, display;
};

// One row of the field table built from PField: designer caption, recordset field.
struct FieldRow {
  QString caption, field;
};

// The current print task's tPntSet values (lengths in mm).
struct TaskSettings {
  int16_t fwidth = 200;
  int32_t fheight = 280;
  int16_t ftop = 10, fbottom = 10, fLeft = 10, fRight = 10;
  int16_t fRows = 30;
  int16_t fDefault = 1, fEmpty = 0, fNoFixedCol = 0, fNoTotle = 0, fPaperSize = 0, fDetailLine = 0;
  int16_t landscape = 0;    // |fOrientation| = 2
  // fOrientation not negative. A task that was never stored prints page by page on the
  // printer's paper, the paper its settings window shows.
  int16_t continuous = 0;
  FontSpec headFont, bodyFont;
  std::vector<int16_t> sumColumns;   // grid columns with page sums, each over 1
};

// What the layout computes once a job and the engines read while drawing.
struct LayoutState {
  std::vector<int16_t> colWidths;   // 0 .. MaxCols + 1, grid width units
  std::vector<int32_t> colLeft;     // 0 .. MaxCols + 2, twips
  double rowLeading = 0;            // extra height of every printed row, twips
  // Rows a grid row takes on paper (1 unless its wrapped text needs more), by grid row.
  std::vector<int16_t> rowUnits;
  // pageEnds[0]: the rows above the first page (the heading rows); pageEnds[p]: page p's last row.
  std::vector<int32_t> pageEnds;
  int16_t pageCount = 0;
  int16_t currentPage = 0;
};

// Entry points of the report designer (designed reports and format import), installed by
// the library that builds it. An empty entry means that part is not installed: the request
// ends quietly.
struct ReportHooks {
  std::function<void()> importFormats;   // myType 100: the import window, always modal
  std::function<void()> designer;        // designer and preview window, shown with showmode
  std::function<void()> printDirect;     // load the format and print it at once
};
ReportHooks& reportHooks();

// The print range of the settings window: all pages, or from start to end (texts as typed).
struct PrintRange {
  bool all = true;
  QString start, end;
};

struct PntState {
  // Properties of zkPrint.
  QString FullName, AcctName, userpath, UserName, cNumber, eNumber, UserID, Default;
  QString myName, TableType, PowerPath, Password;
  // The title a print's file and document are named by; empty: the task name myName.
  QString PrintTitle;
  int16_t myType = 0, myPower1 = 0, intVar1 = 0, intVar2 = 0, intVar3 = 1;
  int16_t Language = 0, SqlData = 0, showmode = 0, graphics = 0, table2 = 0;
  QPointer<grid::Grid> Pgrid, Pgrid2;
  QObject* RecSource = nullptr;   // a designed report's rows, read by the designer's library

  std::vector<FunctionRow> functionTable{FunctionRow{}};
  std::vector<FieldRow> fieldList{FieldRow{}};
  std::shared_ptr<db::Connection> conn;   // the request's connection
  QString appTitle;                        // title of boxes that name none

  TaskSettings task;
  FontSpec rowFont;   // filled from each page line measured or drawn
  LayoutState layout;

  // Print target of the grid engine: 1 printer, 2 preview picture; zoom 1 = full size.
  int16_t targetKind = 1;
  int16_t outputMode = 0;
  double zoom = 1.0;
  print::Canvas* drawTarget = nullptr;
  PrintRange range;
  double lastTextHeight = 0;   // of the last font applied to a page line

  // The printer of the request: its name ("PDF" the PDF printer), paper code (0: its own
  // default) and orientation. The PDF printer writes the jobs of a request into one file: pdfFile
  // when set, else the file the user chooses at the first job; a print button of the grid
  // windows ends that file, so each of its prints asks for a file of its own.
  QString printerName;
  int paperSize = 0;
  int orientation = 1;
  QString pdfFile;
  std::unique_ptr<print::PdfSession> pdf;
  QString lastPdfFile;   // the file chosen last, proposed at the next print
};

PntState& state();
// The defaults of a new control instance.
void resetState();

}  // namespace zk_Pnt
