/*
 * Holds the report format in use, its items and its data, and draws the report's pages on a
 * preview or printer canvas. loadFormatPage must run before loadFormatItems, which needs the
 * format name and print mode it sets. printReport places the data on the page's first record and
 * calls renderPage, which may go over the items twice: a measuring pass notes places and growth in
 * g_flow, settleFlow turns them into shifts and parts, and the drawing pass applies them. The
 * steps share the module's globals, above all the cursors of g_items, whose row is the item being
 * handled, and g_data.
 */
#include "zk_Pnt/mdlDesFunc2.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "print/Canvas.h"
#include "print/Color.h"
#include "print/PrinterService.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Errors.h"
#include "vb/Format.h"
#include "vb/Strings.h"
#include "zk_Pnt/frmDesPrev.h"
#include "zk_Pnt/frmRptLoad.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlPnt.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace zk_Pnt {

namespace {

ReportFormat g_format;
// Its cursor is the unspoken argument of the item helpers and render functions below. Moving it
// while an item is being drawn would mix the settings of two items.
db::Recordset g_items;
bool g_itemsOpen = false;
ReportPrintState g_report;
std::shared_ptr<db::Recordset> g_data;

// The flow of the page being drawn. A first pass draws the page on a canvas that keeps
// nothing and notes where each item stands and how many lines its head or foot text needs;
// a box that needs more lines than it holds grows, what stands below it moves down by as
// much, and a page of one record that then runs past its bottom margin is cut into parts.
// Only the items up to the last text that may grow are drawn in that pass (nothing after it
// changes a growth); the others are only placed, and a page with no such text has no pass.
struct FlowItem {
  double top = 0, bottom = 0;        // twips, unmoved
  int lines = 0;                     // a grown text's lines; 0 for any other item
  double advance = 0, lineHeight = 0;
  // How far the text's lines reach beyond its box, in twips; 0 when they fit.
  double growth = 0;
  double shift = 0;                  // how far it moves down
  bool foot = false;                 // of the foot band, which goes to a part whole
  // The first pass's wrapping of a head or foot text, drawn again when the text, the box
  // width and the font are the same.
  bool wrapped = false;
  QString text;
  double width = 0;
  print::Font font;
  QStringList wrappedLines;
};
struct PageFlow {
  bool measuring = false;
  long drawnUpTo = 0;                // the first pass draws the items up to this row
  QHash<long, FlowItem> items;       // by the item's row in formatItems
  std::vector<double> partStarts;    // where each part begins, unmoved twips; empty: one part
  double partTop = 0;                // where a further part begins on paper
  int part = 0;                      // the part being drawn
};
PageFlow g_flow;

long itemRow();
// Shifts are filled in by settleFlow, so the first pass sees 0 here and notes unmoved places. An
// item without a note does not move either.
double itemShift() {
  auto it = g_flow.items.constFind(itemRow());
  return it == g_flow.items.cend() ? 0 : it->shift;
}

// wrapLines for the current item, measured once a page: the first pass keeps its lines and the
// drawing takes them.
QStringList flowLines(const QString& text, const print::Canvas& canvas, double width) {
  if (!g_flow.measuring) {
    const auto it = g_flow.items.constFind(itemRow());
    // The text is compared as well because it is resolved again in the drawing pass and may have
    // changed, as a clock time does.
    if (it != g_flow.items.cend() && it->wrapped && it->width == width && it->text == text && it->font == canvas.font())
      return it->wrappedLines;
    return wrapLines(text, canvas, width);
  }
  FlowItem& item = g_flow.items[itemRow()];
  item.wrapped = true;
  item.text = text;
  item.width = width;
  item.font = canvas.font();
  item.wrappedLines = wrapLines(text, canvas, width);
  return item.wrappedLines;
}

// Where y (moved) of the part being drawn stands on its paper: false when it is on another part.
bool placeOnPart(double& y) {
  if (g_flow.measuring || g_flow.partStarts.empty()) return true;
  const auto& starts = g_flow.partStarts;
  // Finds the last part that starts at or above y. With starts {-1e300, 15000} and partTop 1000, a
  // y of 15200 belongs to part 1 and lands at 15200 - 14000 = 1200. The very low first start keeps
  // the index from going below 0.
  const long k = long(std::upper_bound(starts.begin(), starts.end(), y) - starts.begin()) - 1;
  if (k != g_flow.part) return false;
  if (k > 0) y -= starts[size_t(k)] - g_flow.partTop;
  return true;
}

// A drawing canvas's metrics and paper without its output: the flow's first pass.
class MeasureBackend : public print::Backend {
 public:
  // Borrows the real backend, which must outlive this object. Its metrics are passed through, so a
  // text wraps here just as it will when drawn.
  explicit MeasureBackend(const print::Backend& real) : real_(real) {}
  QString deviceName() const override { return real_.deviceName(); }
  const print::TextMetrics& metrics() const override { return real_.metrics(); }
  int defaultPaperSize() const override { return real_.defaultPaperSize(); }
  QRect printableArea(const QSize& sheet) const override { return real_.printableArea(sheet); }
  void beginPage(const print::PageSetup&) override {}
  void draw(const print::Op&) override {}
  void clearPage() override {}
  void endPage() override {}
  bool endDoc() override { return true; }
  void killDoc() override {}

 private:
  const print::Backend& real_;
};

// Items without a text keep their place on both engines.
QString itemOrder(const db::Dialect& d) {
  // This order is both the painting order and the row numbering that g_flow uses as keys. Within
  // one fTabType the higher types come first, so pictures (4) and boxes (3) lie beneath texts (1).
  return QStringLiteral(" ORDER BY fTabType,-fType,fSource,") + d.orderBy(QStringLiteral("ftext")) + QStringLiteral(",fx1");
}
constexpr QChar kCR = QChar(13);

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
long roundEven(double x) { return long(vb::roundHalfEven(x)); }

// A column of the current item as text (Null gives ""), and its leading number.
QString itemText(const char* col) {
  const vb::Variant& v = g_items[QLatin1String(col)];
  return v.isNull() ? QString() : v.toString();
}
// Asked many times a page for every item: a whole number is taken as stored, as its text
// would give it back; any other value is read from its text.
double itemNum(const char* col) {
  const vb::Variant& v = g_items[QLatin1String(col)];
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: return 0;
    case vb::VarType::Long:
    case vb::VarType::Double: {
      const double x = v.toDouble();
      if (x == std::trunc(x) && std::fabs(x) < 1e15) return x + 0.0;   // -0 reads as 0
      break;
    }
    default: break;
  }
  return vb::Val(v.toString());
}
bool itemNull(const char* col) { return g_items[QLatin1String(col)].isNull(); }

// A text item of the current row that wraps inside its box and grows to its lines: a fixed
// text of the head or foot, not a sum and not one that prints on the last page alone.
bool itemMayGrow() {
  // Does not look at fType; a caller that may stand on another kind of item must check that first.
  return long(itemNum("fRecord")) != 1 && long(itemNum("fTabSum")) == 0 && long(itemNum("fTabType")) != 2 &&
         long(itemNum("FAutoSize")) != 1;
}

QString errorTitle() { return getResText(490) + getResText(538); }

// " <number>: <description>", the form every designer failure is shown in.
QString errorText(const std::exception& e) {
  int number = -2147467259;   // a provider error without a number of its own
  if (const auto* v = dynamic_cast<const vb::Error*>(&e)) number = v->number();
  return QStringLiteral(" %1: %2").arg(number).arg(db::userText(e));
}

void reportError(const std::exception& e) { pntMsgBox(errorText(e), ui::vbExclamation, errorTitle()); }

// Data position as a bookmark: the row number from 1, RecordCount + 1 past the end.
long bookmarkOf(const db::Recordset& d) { return d.EOF_() ? d.RecordCount() + 1 : d.AbsolutePosition(); }

// A mark past the last record ends at EOF, by way of the last record; one below 1 goes to the
// first. An empty set is left as it is.
void gotoBookmark(db::Recordset& d, long mark) {
  if (d.RecordCount() == 0) return;
  if (mark > d.RecordCount()) {
    d.MoveLast();
    d.MoveNext();
  } else {
    d.setAbsolutePosition(std::max(1L, mark));
  }
}

// Stops at the place past the end: with 10 records, moving 5 on from record 8 gives mark 11, which
// is EOF.
void moveForward(db::Recordset& d, long n) { gotoBookmark(d, std::min(bookmarkOf(d) + n, d.RecordCount() + 1)); }

long dataCount() { return g_data ? g_data->RecordCount() : 0; }

// Zoom is already included, so positions made here must not be scaled again. Font sizes do not
// pass through here and take the zoom on their own.
double twips(double mm) { return mm * state().zoom * kTwipsPerMm; }

// Top of the current item in mm: a foot item in continuous print keeps its distance below
// a body frame grown to one entry a record.
double itemTopMm() {
  const ReportFormat& f = g_format;
  const double y1 = itemNum("fY1");
  if (itemNum("fTabType") == 1 && f.printMode == 1)
    return y1 - f.bodyFrameBottom + f.bodyFrameTop + double(f.entryHeight) * g_report.dataRecordCount;
  return y1;
}

long itemRow() { return g_items.AbsolutePosition(); }

struct Rect {
  double x1, y1, x2, y2;
};

Rect itemRect() {
  const ReportFormat& f = g_format;
  Rect r;
  r.x1 = twips(f.marginLeft + itemNum("fX1"));
  r.x2 = twips(f.marginLeft + itemNum("fX2"));
  r.y1 = twips(f.marginTop + itemTopMm()) + itemShift();
  // The bottom follows from the height, not from fY2, so it moves with a top that was shifted. The
  // corners are not put in order here.
  r.y2 = r.y1 + twips(itemNum("fY2") - itemNum("fY1"));
  return r;
}

// A rect of the part being drawn, moved onto its paper; false when it is on another part.
bool placeOnPartRect(Rect& r) {
  // The top edge alone decides the part, and the bottom follows it, so a box or picture is never
  // divided between two parts.
  double y = r.y1;
  if (!placeOnPart(y)) return false;
  r.y2 += y - r.y1;
  r.y1 = y;
  return true;
}

double cellWidth() {
  const ReportFormat& f = g_format;
  // A paper width of 203 with margins of 10 and 13 and three columns gives cells of 60 mm.
  // loadFormatPage keeps the column and row counts at 1 or more, so the divisions hold.
  return twips(f.printerPageWidth - f.marginLeft - f.marginRight) / f.labelColumns;
}
double cellHeight() {
  const ReportFormat& f = g_format;
  return twips(double(f.printerPageHeight) - f.marginTop - f.marginBottom) / f.labelRows;
}

long remainingRecords() {
  const ReportFormat& f = g_format;
  // Records from this page's first one onwards: with 95 records and 2 x 5 labels of 4 entries,
  // page 3 has 95 - 80 = 15 left. The drawing loops use it to stop filling cells on the last page.
  return roundEven(g_report.dataRecordCount -
                   double(state().layout.currentPage - 1) * f.labelColumns * f.labelRows * f.entriesPerPage);
}

long entriesRounded() { return std::max(1L, roundEven(g_format.entriesPerPage)); }

bool onLastPage() { return state().layout.currentPage == lastPage(); }

// Text lines as the renderer splits them: at each CR, dropping the character after it.
QStringList textLines(QString text) {
  QStringList lines;
  while (!text.isEmpty()) {
    const qsizetype cr = text.indexOf(kCR);
    if (cr < 0) {
      lines << text;
      break;
    }
    lines << text.left(cr);
    // Going on after the break means that a closing CR LF adds no empty line, while a blank line
    // in the middle is kept: "A", CR LF, CR LF, "B" gives three lines.
    text = text.mid(cr + 2);
  }
  return lines;
}

void printAt(print::Canvas& canvas, double x, double y, const QString& line) {
  // y is a copy, so the move onto the part's paper does not disturb the caller's count from line
  // to line.
  if (!placeOnPart(y)) return;
  canvas.setCurrentX(x);
  canvas.setCurrentY(y);
  canvas.Print(line);
}

bool readsAsNumber(const QString& text) {
  double d;
  return !text.trimmed().isEmpty() && vb::parseNumber(text, d);
}

// Converting a negative double straight to an unsigned type is undefined; through a 64-bit
// integer, -1 becomes 0xFFFFFFFF.
uint32_t itemColour() { return uint32_t(int64_t(itemNum("FColor"))); }

void reportMissingPicture(const QString& path) {
  // Once a job: a report of many pages would otherwise stop at every page.
  if (g_report.reported.contains(QStringLiteral("pic:") + path)) return;
  // The prefix keeps paths apart from the field names that resolveReference puts in the same set.
  g_report.reported.insert(QStringLiteral("pic:") + path);
  pntMsgBox(getResText(550) + path + getResText(620) + QStringLiteral(" !"), ui::vbExclamation, printerSetTitle());
}

}  // namespace

ReportFormat& currentFormat() { return g_format; }
db::Recordset& formatItems() { return g_items; }
bool formatItemsOpen() { return g_itemsOpen; }
void closeFormatItems() {
  g_items = db::Recordset();
  g_itemsOpen = false;
}
ReportPrintState& reportState() { return g_report; }
db::Recordset* reportData() { return g_data.get(); }

// Keeps dataRecordCount in step with the data and starts at the first record. The page count is
// not worked out here; it follows the new data when computePageCount next runs, which
// loadFormatPage also does.
void setReportData(const std::shared_ptr<db::Recordset>& rows) {
  if (!rows) {
    g_data.reset();
    g_report.dataRecordCount = 0;
    return;
  }
  g_data = std::make_shared<db::Recordset>(*rows);
  if (g_data->RecordCount() > 0) g_data->MoveFirst();
  g_report.dataRecordCount = int32_t(g_data->RecordCount());
}

long recordsPerPage() {
  const ReportFormat& f = g_format;
  const int16_t cells = int16_t(f.labelColumns * f.labelRows);
  // Two columns of five labels with 4 entries each give 40. The result is at least 1, so the page
  // arithmetic can divide by it.
  return std::max(1L, roundEven(double(cells) * f.entriesPerPage));
}

// Continuous print is one page whatever the stored count says.
int16_t lastPage() { return g_format.printMode == 1 ? 1 : state().layout.pageCount; }

void computePageCount() {
  const long rpp = recordsPerPage();
  const long rows = dataCount();
  // Rounds up: 95 records at 40 a page give 2 + 1 = 3 pages, and no records give 0. The cap keeps
  // the value within 16 bits.
  state().layout.pageCount = int16_t(std::min(32767L, rows / rpp + (rows % rpp ? 1 : 0)));
}

// Finds the format by name, or by table type when no name is set. Failures are reported here, so a
// caller that gets false has only to stop.
bool loadFormatPage() {
  PntState& s = state();
  ReportFormat& f = g_format;
  try {
    db::Recordset rs = s.myName.isEmpty()
                           ? s.conn->open(QStringLiteral("SELECT * FROM tPntDes WHERE fTabType = ?"), {s.TableType})
                           : s.conn->open(QStringLiteral("SELECT * FROM tPntDes WHERE fName = ?"), {s.myName});
    if (rs.EOF_()) {
      // A format that does not exist is stored with defaults first, so the reading below works the
      // same way for new and existing ones.
      rs.AddNew();
      rs.setValue(QStringLiteral("fnopage"), 0);
      rs.setValue(QStringLiteral("fEntries"), 25);
      rs.setValue(QStringLiteral("fName"), s.myName);
      rs.setValue(QStringLiteral("fTabType"), s.TableType);
      rs.setValue(QStringLiteral("fwidth"), 200);
      rs.setValue(QStringLiteral("fheight"), 270);
      for (const char* c : {"ftop", "fLeft", "fRight", "fbottom", "fFontBold", "fFontItalic", "fFontStrikethru",
                            "fFontUnderline", "fratio"})
        rs.setValue(QLatin1String(c), 0);
      rs.setValue(QStringLiteral("fFontName"), getResText(521));
      rs.setValue(QStringLiteral("fFontSize"), 12);
      rs.setValue(QStringLiteral("fOriginX"), 1);
      rs.setValue(QStringLiteral("fOriginY"), 1);
      rs.setValue(QStringLiteral("fEntryHeight"), 5);
      rs.Update();
    }
    const PaperMeasures paper = measurePaper();
    if (paper.scaleWidth > 0 && paper.scaleHeight > 0) {
      // The paper measures come in twips and are cut to whole millimetres; without a usable
      // measure a fixed size stands in.
      f.printerPageWidth = int16_t(std::floor(paper.scaleWidth / kTwipsPerMm));
      f.printerPageHeight = int32_t(std::floor(paper.scaleHeight / kTwipsPerMm));
    } else {
      f.printerPageWidth = 203;
      f.printerPageHeight = 286;
    }
    auto num = [&](const char* c) {
      const vb::Variant& v = rs[QLatin1String(c)];
      return vb::Val(v.isNull() ? QString() : v.toString());
    };
    s.TableType = rs[QStringLiteral("fTabType")].toString();
    // A format found by its table type gives its name here, and loadFormatItems selects the items
    // by that name.
    if (s.myName.isEmpty()) s.myName = rs[QStringLiteral("fName")].toString();
    f.marginLeft = int16_t(roundEven(num("fLeft")));
    f.marginTop = int16_t(roundEven(num("ftop")));
    f.marginRight = int16_t(roundEven(num("fRight")));
    f.marginBottom = int16_t(roundEven(num("fbottom")));
    f.pageHeight = int32_t(roundEven(num("fheight")));
    f.pageWidth = int32_t(roundEven(num("fwidth")));
    // Entries, rows and columns are held at 1 or more because the page and cell sizes are divided
    // by them.
    f.entriesPerPage = float(std::max(1L, roundEven(num("fEntries"))));
    f.labelRows = int16_t(std::max(1L, roundEven(num("fOriginY"))));
    f.labelColumns = int16_t(std::max(1L, roundEven(num("fOriginX"))));
    f.printMode = int16_t(roundEven(num("fnopage")));
    f.entryHeight = float(num("fEntryHeight"));
    f.entryHeightTwips = float(f.entryHeight * s.zoom * kTwipsPerMm);
    // Must follow the entries, rows and columns just read, since recordsPerPage multiplies them.
    computePageCount();
    const long feed = roundEven(num("fratio"));
    // A feed outside 0 to 100 counts as none.
    f.feedLines = int16_t(feed >= 0 && feed <= 100 ? feed : 0);
  } catch (const std::exception& e) {
    reportError(e);
    return false;
  }
  return true;
}

// Unlike loadFormatPage this lets database errors through, so the caller has to catch them.
void loadFormatItems() {
  PntState& s = state();
  ReportFormat& f = g_format;
  closeFormatItems();
  const QString sql = QStringLiteral("SELECT * FROM tPntDesDetail WHERE fName = ?") + itemOrder(s.conn->dialect());
  g_items = s.conn->open(sql, {s.myName});
  g_itemsOpen = true;
  // A format without items gets one starter text, and the rows are then read again so that the set
  // comes from the ordered query.
  if (g_items.EOF_()) {
    g_items.AddNew();
    g_items.setValue(QStringLiteral("fName"), s.myName);
    for (const char* c : {"fTabType", "ftabed", "fRecord", "fFontBold", "fFontItalic", "fFontUnderline",
                          "fFontStrikethru", "FViewMode", "FColor"})
      g_items.setValue(QLatin1String(c), 0);
    g_items.setValue(QStringLiteral("fType"), 1);
    g_items.setValue(QStringLiteral("fSource"), 1);
    g_items.setValue(QStringLiteral("ftextName"), getResText(504));
    g_items.setValue(QStringLiteral("ftext"), QStringLiteral("ZkCompName"));
    g_items.setValue(QStringLiteral("fFontName"), getResText(521));
    g_items.setValue(QStringLiteral("fFontSize"), 12);
    g_items.setValue(QStringLiteral("fY1"), 6);
    g_items.setValue(QStringLiteral("fX1"), 46);
    g_items.setValue(QStringLiteral("fX2"), 150);
    g_items.setValue(QStringLiteral("fY2"), 15);
    g_items.setValue(QStringLiteral("falign"), 1);
    g_items.Update();
    g_items = s.conn->open(sql, {s.myName});
  }
  // fTabSum is read for text items further on. A table without that column gets it here, and the
  // rows are opened again so that the set contains it.
  if (g_items.fieldIndex(QStringLiteral("fTabSum")) < 0) {
    s.conn->execute(QStringLiteral("Alter Table tPntDesDetail Add fTabSum smallint"));
    g_items = s.conn->open(sql, {s.myName});
  }
  // Looks for the body frame in three steps: an item marked as the data frame, then a box of the
  // body, then any box. The first match in item order gives the top and bottom.
  g_items.setFilter(QStringLiteral("fDataFrame = 1"));
  if (g_items.EOF_()) g_items.setFilter(QStringLiteral("fTabType = 2 AND fType = 3"));
  if (g_items.EOF_()) g_items.setFilter(QStringLiteral("fType = 3"));
  if (!g_items.EOF_()) {
    f.bodyFrameTop = itemNum("fY1");
    f.bodyFrameBottom = itemNum("fY2");
  } else if (f.printMode == 1) {
    // Continuous print places the foot by the body frame and cannot do without one, so the format
    // falls back to paged print. The page count computed earlier still holds, as it does not
    // depend on the mode.
    pntMsgBox(getResText(602), ui::vbExclamation, getResText(490) + getResText(528));
    f.printMode = 0;
  }
  // With the filter gone the row numbers count the full set again, as the drawing passes expect.
  g_items.setFilter(QString());
  if (g_items.RecordCount() > 0) g_items.MoveFirst();
}

// ---- references ----------------------------------------------------------------------

int16_t systemVariableValue(const QString& name, QString& key, QString& caption, QString& value) {
  // A name matches by its fixed key or by its caption from the resource texts. The code is the
  // position in this table from 1 to 9; a name that matches nothing returns 0 and leaves the
  // outputs untouched.
  static const struct {
    const char* key;
    int text;
  } vars[] = {{"ZkCompName", 504}, {"ZkTabName", 506}, {"ZkUserName", 508},  {"ZkDateNow", 509},   {"ZkTimeNow", 510},
              {"ZkPage", 511},     {"ZkPageTotle", 512}, {"ZkRecNo", 513}, {"ZkRecAccount", 514}};
  PntState& s = state();
  for (int16_t code = 1; code <= 9; ++code) {
    // Asked for every field of every record: the key is compared without making a string of it.
    const QLatin1String k(vars[code - 1].key);
    if (name != k) {
      const QString cap = getResText(vars[code - 1].text);
      if (name != cap) continue;
    }
    key = k;
    caption = getResText(vars[code - 1].text);
    switch (code) {
      case 1: value = s.FullName; break;
      case 2: value = s.myName; break;
      case 3: value = s.UserName; break;
      case 4: value = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); break;
      case 5: value = QTime::currentTime().toString(QStringLiteral("HH-mm-ss")); break;
      case 6: value = QString::number(s.layout.currentPage); break;
      case 7: {
        if (g_format.printMode == 1) {
          value = QStringLiteral("1");
        } else {
          const long rpp = recordsPerPage(), rows = dataCount();
          value = QString::number(rows / rpp + (rows % rpp > 0 ? 1 : 0));
        }
        break;
      }
      case 8:
        // Asking for this variable advances the counter, so it must be resolved just once for each
        // record printed. renderPage sets the counter back to 0; on page 3 with 40 records a page
        // the first answer is 81.
        ++g_report.pageRecordCounter;
        value = QString::number(long(s.layout.currentPage - 1) * recordsPerPage() + g_report.pageRecordCounter);
        break;
      case 9: value = QString::number(dataCount()); break;
    }
    return code;
  }
  return 0;
}

// Tries the system variables, then the function table, and last the data columns, so an earlier
// kind hides a later one of the same name. A field caption in name is replaced by its column name,
// and later records then use that directly.
QString resolveReference(QString& name, int16_t& isLongText) {
  isLongText = 0;
  QString key, caption, value;
  if (systemVariableValue(name, key, caption, value) > 0) return value;
  PntState& s = state();
  for (const FunctionRow& row : s.functionTable)
    if (row.key == name || row.display == name) return row.value;
  for (const FieldRow& row : s.fieldList) {
    if (row.caption == name) {
      name = row.field;
      break;
    }
  }
  // Past the last record the answer is empty; the message about a missing column is kept for names
  // that are really not found.
  if (g_data && g_data->EOF_()) return {};
  const int index = g_data ? g_data->fieldIndex(name) : -1;
  if (index < 0) {
    // Once a job: every record and page would show it again.
    if (!g_report.reported.contains(name)) {
      g_report.reported.insert(name);
      pntMsgBox(QStringLiteral(" 3265: <") + name +
                    QStringLiteral("> Not Exist. Item cannot be found in the collection corresponding to the "
                                   "requested name or ordinal."),
                ui::vbExclamation, errorTitle());
    }
    return {};
  }
  const vb::Variant& v = (*g_data)[index];
  if (v.isNull()) return {};
  const db::Field& field = g_data->field(index);
  // Tells renderTextItem to split this value into box-sized parts.
  if (field.type == db::ColKind::Memo) isLongText = 1;
  // A Double shows two decimals, so 3 becomes "3.00"; an item's own pattern may format that text
  // once more.
  if (field.type == db::ColKind::Double) return vb::Format(v, QStringLiteral("0.00"));
  return v.toString();
}

// ---- wrapping and sums ---------------------------------------------------------------

QStringList wrapLines(const QString& text, const print::Canvas& canvas, double width) {
  if (text.isEmpty()) return {};
  static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
  QStringList paragraphs = text.split(breaks);
  // A break at the very end closes the last line and does not open another. One such empty
  // paragraph is dropped; blank ones before it stay.
  if (paragraphs.size() > 1 && paragraphs.back().isEmpty()) paragraphs.removeLast();
  // A box narrower than one full-width character cannot be wrapped to, so the text keeps just its
  // own breaks.
  if (width < canvas.TextWidth(QStringLiteral("繁"))) return paragraphs;
  auto latin = [](QChar c) { return c.unicode() < 0x2E80 && c.isLetterOrNumber(); };
  QStringList out;
  for (QString rest : paragraphs) {
    if (rest.isEmpty()) out << rest;
    while (!rest.isEmpty()) {
      if (rest.size() < 2 || canvas.TextWidth(rest) <= width) {
        out << rest;
        break;
      }
      // The longest beginning that fits, never less than one character.
      qsizetype lo = 1, hi = rest.size() - 1;
      // A binary search for the cut. mid is rounded up so that lo = mid makes progress: for 3 and
      // 4 it tries 4, where rounding down would try 3 for ever.
      while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (canvas.TextWidth(rest.left(mid)) <= width) lo = mid;
        else hi = mid - 1;
      }
      qsizetype n = lo;
      // Steps back before the pair, or, when the pair opens the line, takes it whole though it may
      // be too wide. n can then equal the length, which the next test allows for.
      if (rest[n].isLowSurrogate()) n += n > 1 ? -1 : 1;   // a pair is never cut
      if (n < rest.size() && latin(rest[n]) && latin(rest[n - 1])) {
        // A cut inside a Latin word moves back behind the last blank, which stays on the upper
        // line: "hello world" cut after 8 characters gives "hello " and "world". A word with no
        // blank before it is cut where it stands.
        const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), n - 1);
        if (blank > 0) n = blank + 1;
      }
      out << rest.left(n);
      rest.remove(0, n);
    }
  }
  return out;
}

// Breaks one paragraph by estimated character counts, puts CR LF between the lines in text itself
// and returns the number of lines. A text that fits, or a width of zero or less, returns 1 and
// leaves text unchanged.
int16_t wrapToWidth(QString& text, const print::Canvas& canvas, int32_t width) {
  if (width <= 0) return 1;
  const double w = canvas.TextWidth(text);
  const long whole = long(std::floor(w / width));
  // Up to 4% too wide still counts as fitting: at a width of 1000, a text of 1030 stays on one
  // line and one of 1050 is broken.
  const double over = double(roundEven(w) % width) / width;
  const long needed = whole + (over > 0.04 ? 1 : 0);
  if (needed <= 1) return 1;
  const QString sample = text.size() > 6000 ? text.left(2400) : text;
  const double sampleWidth = canvas.TextWidth(sample);
  // Average characters to a line, at least 1 so that the loop below always takes something. For
  // very long texts the average comes from the beginning.
  const long c = sampleWidth > 0 ? std::max(1L, roundEven(double(sample.size()) / sampleWidth * width)) : 1;
  QString rest = text, result;
  int16_t lines = 0;
  while (!rest.isEmpty()) {
    long n = c;
    // d is the share of the line left free, or negative when too wide, and corrects the count
    // once: 20 characters measuring 1100 for a width of 1000 give d = -0.1 and so 18.
    const double d = 1 - canvas.TextWidth(rest.left(n)) / width;
    if (std::fabs(d) > 0.04) n = roundEven(double(n) * (1 + d));
    n = std::max(1L, n);
    QString candidate = rest.left(n);
    const long blank = long(candidate.lastIndexOf(QLatin1Char(' '))) + 1;
    // A blank is used for the break when it falls in the last fifth of the line; an earlier one
    // would leave the line too short.
    if (blank > double(n) * 4 / 5) candidate = rest.left(blank);
    rest.remove(0, candidate.size());
    result += candidate + QStringLiteral("\r\n");
    ++lines;
  }
  result.chop(2);
  text = result;
  return lines;
}

void splitIntoMemoPages(const QString& text, const print::Canvas& canvas, int32_t boxWidth, int16_t boxLines) {
  if (boxLines < 1) boxLines = 1;
  QStringList& pages = g_report.memoPages;
  // There is always one page, even for an empty text, because callers read page 0 unasked.
  // memoSource remembers which text the pages belong to.
  pages = QStringList{QString()};
  g_report.memoSource = text;
  QString work = text;
  int part = 0;
  // Positions count from 1, as the text functions do.
  auto findCR = [&](long from) -> long {
    if (from < 1 || from > work.size()) return 0;
    // A search without a result gives -1 and so returns 0, which stands for "no further break"
    // below.
    return long(work.indexOf(kCR, from - 1)) + 1;
  };
  while (!work.isEmpty()) {
    long pos = 1;
    for (long j = 1; j <= boxLines; ++j) {
      const long p = findCR(pos);
      QString seg = p > 0 ? work.mid(pos - 1, p - pos) : work.mid(pos - 1);
      const int16_t n = wrapToWidth(seg, canvas, boxWidth);
      // The wrapped paragraph goes back into work, so later positions have to count the breaks it
      // gained.
      if (n > 1) work = work.left(pos - 1) + seg + (p > 0 ? work.mid(p - 1) : QString());
      if (n > 1 && j + n - 1 > boxLines) {
        const long take = boxLines - j + 1;
        for (long k = 0; k < take; ++k) pos = findCR(pos) + 2;
        j = boxLines;
      } else if (n > 1) {
        j += n - 1;
        // Wrapping put n - 1 breaks of two characters before the paragraph's own CR, and that
        // break is two more: p + 2(n - 1) + 2.
        pos = p == 0 ? 0 : p + 2 * n;
      } else {
        pos = p == 0 ? 0 : p + 2;
      }
      if (pos == 0) break;
    }
    while (pages.size() <= part) pages << QString();
    // A position means the box filled up with text possibly left over, so the cut is made there; 0
    // means the last paragraph fitted.
    if (pos > 0) {
      pages[part] = work.left(pos - 1);
      work = work.mid(pos - 1);
      ++part;
    } else {
      pages[part] = work;
      break;
    }
  }
  for (QString& p : pages)
    if (p.startsWith(QChar(10))) p.remove(0, 1);
}

// A count of 0 sums the whole set from its first record; any other count starts at the current
// record and takes that many. The data cursor is left behind the last record summed, so callers
// must place it again. A column that is not found gives a sum of 0.
QString sumDataField(const QString& fieldName, int16_t count, const QString& pattern) {
  double sum = 0;
  try {
    if (!g_data) throw db::Error(QStringLiteral("no data"));
    db::Recordset& d = *g_data;
    if (count == 0 && d.RecordCount() > 0) d.MoveFirst();
    const int index = d.fieldIndex(fieldName);
    if (index < 0) throw db::Error(QStringLiteral("no column ") + fieldName);
    for (long i = 1; !d.EOF_() && (count == 0 || i <= count); ++i) {
      const vb::Variant& v = d[index];
      sum += v.isNull() ? 0 : vb::Val(v.toString());
      d.MoveNext();
    }
  } catch (const std::exception&) {
    // The sum so far stands.
  }
  if (pattern.isEmpty()) return vb::numberText(sum);
  return vb::Format(vb::Variant(sum), pattern);
}

QString sumDataField(const QString& fieldName, int16_t count) {
  QString pattern;
  // Uses the format of the item the cursor stands on.
  if (g_itemsOpen && !g_items.EOF_() && !g_items.BOF()) pattern = itemText("fFormat");
  return sumDataField(fieldName, count, pattern);
}

// ---- the job and its pages -----------------------------------------------------------

bool printReport(int16_t firstPage, int16_t toPrinter, int16_t thisPageOnly, int16_t keepMemoPages) {
  PntState& s = state();
  ReportFormat& f = g_format;
  s.layout.currentPage = firstPage;
  if (!g_data) {
    pntMsgBox(getResText(9003), ui::vbExclamation, printerSetTitle());
    return false;
  }
  // Worked out again because the zoom may have changed since the format was loaded.
  f.entryHeightTwips = float(f.entryHeight * s.zoom * kTwipsPerMm);
  // A new job shows its messages afresh and reads the picture files again.
  g_report.reported.clear();
  g_report.pictures.clear();
  db::Recordset& d = *g_data;
  if (d.RecordCount() > 0) d.MoveFirst();
  // Page 3 with 40 records a page starts 80 records on, at record 81.
  if (s.layout.currentPage > 1) moveForward(d, recordsPerPage() * (s.layout.currentPage - 1));
  // A preview draws this one page and stops; the loop further down belongs to the printer.
  if (toPrinter != 1) return renderPage(0, 0, keepMemoPages == 1);

  print::Canvas* printer = g_report.printer;
  if (!printer) return false;
  const long rows = f.printMode == 1 ? g_report.dataRecordCount : recordsPerPage();
  while (!d.EOF_() && s.layout.currentPage <= lastPage()) {
    // On success renderPage puts the data cursor back on the page's first record, which the move
    // to the next page relies on. A failed page ends the whole job.
    if (!renderPage(1, 0, thisPageOnly == 1)) {
      printer->KillDoc();
      return false;
    }
    printer->NewPage();
    if (rows == 1) {
      // The number of parts is known only after part 0 has been drawn, since that splits the long
      // texts and settles the flow. Further parts are printed only when a page holds one record.
      const int16_t parts = reportPartCount();
      for (int16_t j = 1; j < parts; ++j) {
        if (!renderPage(1, j, false)) {
          printer->KillDoc();
          return false;
        }
        printer->NewPage();
      }
    }
    if (thisPageOnly == 1) break;
    moveForward(d, recordsPerPage());
    ++s.layout.currentPage;
  }
  for (int16_t i = 0; i < f.feedLines; ++i) printer->Print(QString());
  printer->EndDoc();
  return true;
}

namespace {

// The row of the last item that may grow (see itemMayGrow), 0 when there is none.
long lastItemThatMayGrow() {
  long last = 0;
  for (g_items.MoveFirst(); !g_items.EOF_(); g_items.MoveNext())
    if (long(itemNum("fType")) == 1 && itemMayGrow()) last = itemRow();
  return last;
}

// Every item of the page that passes the page's filters, in drawing order, on canvas.
void drawItems(print::Canvas& canvas, int16_t target, int16_t memoPage, bool keepMemoPages) {
  PntState& s = state();
  const ReportFormat& f = g_format;
  const long rows = f.printMode == 1 ? g_report.dataRecordCount : recordsPerPage();
  for (g_items.MoveFirst(); !g_items.EOF_(); g_items.MoveNext()) {
    const long autoSize = long(itemNum("FAutoSize"));
    // Items with FAutoSize 1 appear on the last page alone. Those with 2 are left out there; with
    // several label cells that is settled cell by cell in renderTextItem.
    if (autoSize == 1 && s.layout.currentPage < lastPage()) continue;
    if (autoSize == 2 && onLastPage() && f.labelColumns == 1 && f.labelRows == 1) continue;
    // Items with a view mode are kept off the paper; on the preview, lines and fixed texts show in
    // grey.
    if (target == 1 && itemNum("FViewMode") != 0) continue;
    const long type = long(itemNum("fType"));
    if (g_flow.measuring) {
      // The place is noted before the item may be skipped, because settleFlow has to move items
      // below a grown text even when they are not drawn in this pass.
      const Rect r = itemRect();
      FlowItem& item = g_flow.items[itemRow()];
      item.top = std::min(r.y1, r.y2);
      item.bottom = std::max(r.y1, r.y2);
      item.foot = itemNum("fTabType") == 1;
      if (itemRow() > g_flow.drawnUpTo) continue;
    }
    // In continuous print a level line of the body is a row rule and is repeated for each record,
    // one entry height apart.
    if (f.printMode == 1 && type == 2 && itemNum("fTabType") == 2 && itemNum("fY1") == itemNum("fY2")) {
      const long width = long(itemNum("flinewidth"));
      canvas.setDrawWidth(width <= 0 ? 1 : int(width));
      canvas.setDrawStyle(int(itemNum("flinestyle")));
      const double x1 = twips(f.marginLeft + itemNum("fX1")), x2 = twips(f.marginLeft + itemNum("fX2"));
      double y = twips(f.marginTop + itemNum("fY1"));
      for (long k = 0; k < std::min(rows, 32767L); ++k) {
        canvas.Line(x1, y, x2, y);
        y += f.entryHeightTwips;
      }
      continue;
    }
    switch (type) {
      case 1: renderTextItem(canvas, memoPage, keepMemoPages); break;
      case 2: linesAndBoxes(canvas, 0); break;
      case 3: linesAndBoxes(canvas, 1); break;
      case 4: drawPictureItem(canvas); break;
      default: break;
    }
  }
}

// From the first pass's notes: how far each item moves down (below every grown item it
// stands under, by that item's growth and move), and, for a page of one record, where each
// part begins when the moved page runs past the bottom margin.
void settleFlow() {
  const ReportFormat& f = g_format;
  std::vector<FlowItem*> order;
  for (FlowItem& item : g_flow.items) order.push_back(&item);
  // Top to bottom, as an item's shift builds on the final shifts of those above it; the hash gives
  // them in no useful order.
  std::sort(order.begin(), order.end(), [](const FlowItem* a, const FlowItem* b) {
    return a->top != b->top ? a->top < b->top : a->bottom < b->bottom;
  });
  bool grown = false;
  for (size_t i = 0; i < order.size(); ++i) {
    // Takes the largest push and not the sum: two texts side by side growing by 300 and 500 push
    // the next row by 500. Stacked texts add up through their own shift: growths of 300 and then
    // 200 move the third by 500. One twip of overlap still counts as below.
    for (size_t j = 0; j < i; ++j)
      if (order[j]->bottom <= order[i]->top + 1)
        order[i]->shift = std::max(order[i]->shift, order[j]->shift + order[j]->growth);
    grown = grown || order[i]->growth > 0;
  }
  g_flow.partStarts.clear();
  g_report.flowParts = 1;
  const long rows = f.printMode == 1 ? g_report.dataRecordCount : recordsPerPage();
  if (!grown || rows != 1) return;
  // What is drawn, line by line, in moved twips.
  struct Piece {
    double top, height;
  };
  // The units that stay together when a page is cut: single lines of a grown text, other items
  // whole, and the foot as one block.
  std::vector<Piece> pieces;
  // Starting the wrong way round makes the later test fail when there is no foot item.
  double footTop = 1e300, footBottom = -1e300;
  for (const FlowItem* item : order) {
    if (item->foot) {
      footTop = std::min(footTop, item->top + item->shift);
      footBottom = std::max(footBottom, item->top + item->shift +
                                            std::max(item->bottom - item->top, item->lines * item->advance));
    } else if (item->lines > 0) {
      for (int k = 0; k < item->lines; ++k)
        pieces.push_back({item->top + item->shift + k * item->advance, item->lineHeight});
    } else {
      pieces.push_back({item->top + item->shift, item->bottom - item->top});
    }
  }
  if (footTop < footBottom) pieces.push_back({footTop, footBottom - footTop});
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.top < b.top; });
  const double bottom = twips(double(f.pageHeight) - f.marginBottom);
  g_flow.partTop = twips(f.marginTop);
  // Lies before any real position, so that items above the top margin also belong to part 0.
  std::vector<double> starts{-1e300};
  double offset = 0;
  for (const Piece& p : pieces) {
    // A new part starts when a piece would cross the bottom, unless it already stands at the top
    // of its part, where moving it gains nothing. Starts must rise for the search in placeOnPart.
    // With a bottom of 14000 and partTop 600, a piece at 13900 of height 300 starts a part; offset
    // becomes 13300 and a piece at 14300 lands at 1000.
    if (p.top - offset + p.height > bottom && p.top - offset > g_flow.partTop + 1 && p.top > starts.back()) {
      starts.push_back(p.top);
      offset = p.top - g_flow.partTop;
    }
  }
  if (starts.size() < 2) return;
  g_flow.partStarts = std::move(starts);
  g_report.flowParts = int16_t(std::min<size_t>(g_flow.partStarts.size(), 32767));
}

}  // namespace

// Draws one part of the current page. A format without items gives true and draws nothing; a
// missing canvas or an exception gives false.
bool renderPage(int16_t target, int16_t memoPage, bool keepMemoPages) {
  PntState& s = state();
  g_report.pageRecordCounter = 0;
  g_report.endMark = getResText(523);
  print::Canvas* canvas = target == 0 ? g_report.preview : g_report.printer;
  if (!canvas) return false;
  if (target == 0) canvas->Cls();
  canvas->setScaleMode(1);
  // Items move the data cursor as they draw, so each one that lists records returns to this mark
  // first.
  const long saved = g_data ? bookmarkOf(*g_data) : 1;
  g_report.savedBookmark = saved;
  g_flow = PageFlow{};
  g_report.flowParts = 1;
  try {
    if (!g_itemsOpen || g_items.RecordCount() == 0) return true;
    // Row 0 stands for no text that may grow, and the measuring pass is then left out.
    g_flow.drawnUpTo = g_report.measureEveryItem ? g_items.RecordCount() : lastItemThatMayGrow();
    if (g_flow.drawnUpTo > 0) {
      // The first pass: the same items, data moves and texts, drawn where nothing is kept.
      MeasureBackend backend(canvas->backend());
      print::Canvas measure(backend);
      measure.setWidth(canvas->Width());
      measure.setHeight(canvas->Height());
      measure.setScaleMode(1);
      measure.setFont(canvas->font());
      // This canvas lives only in this block, so drawTarget is set to the real one again before
      // the drawing pass and in the catch.
      s.drawTarget = &measure;
      g_flow.measuring = true;
      drawItems(measure, target, memoPage, keepMemoPages);
      g_flow.measuring = false;
      settleFlow();
      // Undoes what the first pass used up: the data cursor, the record counter and the end mark.
      // Without this, record numbers on a page of 40 would start at 41 and not at 1.
      if (g_data) gotoBookmark(*g_data, saved);
      g_report.pageRecordCounter = 0;
      g_report.endMark = getResText(523);
    }
    // memoPage numbers the parts of a long text and those of a grown page alike.
    g_flow.part = memoPage;
    s.drawTarget = canvas;
    drawItems(*canvas, target, memoPage, keepMemoPages);
    if (g_data) gotoBookmark(*g_data, saved);
  } catch (const std::exception& e) {
    g_flow.measuring = false;
    s.drawTarget = canvas;
    // A page with items left out must not reach the paper as if it were whole.
    reportError(e);
    return false;
  }
  return true;
}

int16_t reportPartCount() {
  // A long text and a grown page may need different numbers of parts; the larger one gets
  // everything printed.
  return int16_t(std::max<qsizetype>(g_report.memoPages.size(), g_report.flowParts));
}

void linesAndBoxes(print::Canvas& canvas, int16_t isBox) {
  const ReportFormat& f = g_format;
  const double cw = cellWidth(), ch = cellHeight();
  canvas.setScaleMode(1);
  canvas.setDrawMode(13);
  const long width = long(itemNum("flinewidth"));
  canvas.setDrawWidth(width <= 0 ? 1 : int(width));
  canvas.setDrawStyle(int(itemNum("flinestyle")));
  // An item not printed shows grey on screen; it keeps its own colour for when it is printed again.
  const uint32_t colour = itemNum("FViewMode") != 0 ? print::vbInactiveCaptionText : itemColour();
  Rect r = itemRect();
  if (!placeOnPartRect(r)) return;
  const long remaining = remainingRecords();
  auto draw = [&](double dx, double dy) {
    if (isBox == 0) {
      canvas.Line(r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy, colour);
      return;
    }
    canvas.Line(r.x1 + dx, r.y1 + dy, r.x1 + dx, r.y2 + dy, colour);
    canvas.Line(r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y1 + dy, colour);
    canvas.Line(r.x2 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy, colour);
    canvas.Line(r.x1 + dx, r.y2 + dy, r.x2 + dx, r.y2 + dy, colour);
  };
  // Head and foot items are drawn once, body items in each label cell.
  if (itemNum("fTabType") != 2) {
    draw(0, 0);
    return;
  }
  long count = 0;
  for (int row = 0; row < f.labelRows; ++row) {
    for (int col = 0; col < f.labelColumns; ++col) {
      draw(col * cw, row * ch);
      if (onLastPage()) {
        // Tested after drawing, so a partly filled cell still gets its lines: with 15 records left
        // and 4 a cell the count runs 4, 8, 12, 16 and four cells are drawn.
        count += entriesRounded();
        if (count >= remaining) return;
      }
    }
  }
}

// With fRecord 1, ftext names a data column that holds a picture for each record; otherwise it is
// the path of one picture file.
void drawPictureItem(print::Canvas& canvas) {
  const ReportFormat& f = g_format;
  if (itemNum("FViewMode") != 0) return;
  Rect r = itemRect();
  if (!placeOnPartRect(r)) return;
  const double cw = cellWidth(), ch = cellHeight();
  const double w = r.x2 - r.x1, h = r.y2 - r.y1;
  const QString source = itemText("ftext");
  if (itemNum("fRecord") == 1) {
    if (!g_data) return;
    db::Recordset& d = *g_data;
    gotoBookmark(d, g_report.savedBookmark);
    const long rows = f.printMode == 1 ? g_report.dataRecordCount : recordsPerPage();
    const long e = entriesRounded();
    // Records in one row of labels. With 2 columns of 4 entries n is 8: record 7 is the third
    // entry of the second column, and record 11 the third entry of the first column in the next
    // row.
    const long n = std::max(1L, roundEven(f.labelColumns * f.entriesPerPage));
    for (long k = 1; k <= std::min(rows, 32767L) && !d.EOF_(); ++k) {
      double y = r.y1;
      if (f.printMode == 1) y = r.y1 + (k - 1) * double(f.entryHeightTwips);
      else if (f.entriesPerPage > 1) y = r.y1 + ((k - 1) % e) * double(f.entryHeightTwips);
      double x = r.x1;
      if (f.printMode != 1 && (f.labelColumns > 1 || f.labelRows > 1)) {
        x = r.x1 + double(((k - 1) % n) / e) * cw;
        y += double((k - 1) / n) * ch;
      }
      try {
        const QImage picture = QImage::fromData(d.bytes(source));
        if (!picture.isNull()) canvas.PaintPicture(picture, x, y, w, h);
      } catch (const std::exception&) {
        // No such column: nothing for this record.
      }
      d.MoveNext();
    }
    return;
  }
  const QString path = shell::localPath(source);
  if (source.isEmpty() || !QFileInfo(path).isFile()) {
    reportMissingPicture(source);
    return;
  }
  auto cached = g_report.pictures.find(path);
  // The image is kept for the job even when it could not be read, so a bad file is tried once.
  if (cached == g_report.pictures.end()) cached = g_report.pictures.insert(path, QImage(path));
  const QImage& picture = cached.value();
  if (picture.isNull()) return;
  if (itemNum("fTabType") != 2) {
    canvas.PaintPicture(picture, r.x1, r.y1, w, h);
    return;
  }
  const long remaining = remainingRecords();
  long count = 0;
  for (int row = 0; row < f.labelRows; ++row) {
    for (int col = 0; col < f.labelColumns; ++col) {
      if (onLastPage()) count += entriesRounded();
      canvas.PaintPicture(picture, r.x1 + col * cw, r.y1 + row * ch, w, h);
      if (onLastPage() && count >= remaining) return;
    }
  }
}

void renderTextItem(print::Canvas& canvas, int16_t memoPage, bool keepMemoPages) {
  PntState& s = state();
  const ReportFormat& f = g_format;
  // Font and colour; a Null setting leaves what the previous item set.
  canvas.setFontName(itemNull("fFontName") ? getResText(521) : itemText("fFontName"));
  if (!itemNull("fFontSize")) canvas.setFontSize(itemNum("fFontSize") * s.zoom);
  if (!itemNull("fFontBold")) canvas.setFontBold(itemNum("fFontBold") != 0);
  if (!itemNull("fFontItalic")) canvas.setFontItalic(itemNum("fFontItalic") != 0);
  if (!itemNull("fFontUnderline")) canvas.setFontUnderline(itemNum("fFontUnderline") != 0);
  if (!itemNull("fFontStrikethru")) canvas.setFontStrikethru(itemNum("fFontStrikethru") != 0);
  canvas.setForeColor(itemColour());

  const QString sample = QStringLiteral("繁");
  // The line pitch, used for printing, for counting the lines a box holds and for its growth; the
  // three must agree.
  const double advance = 1.35 * canvas.TextHeight(sample);
  const double half = canvas.TextWidth(sample) / 2;
  double itemLeft = twips(f.marginLeft + itemNum("fX1"));
  double itemRight = twips(f.marginLeft + itemNum("fX2"));
  // Keeps the box from having no width, which wrapping and splitting divide by or compare with.
  if (itemRight < itemLeft) std::swap(itemLeft, itemRight);
  else if (itemRight == itemLeft) itemRight = itemLeft + 10;
  const double itemTop = twips(f.marginTop + itemTopMm()) + itemShift();
  const double itemBottom = itemTop + twips(itemNum("fY2") - itemNum("fY1"));
  const double cw = cellWidth(), ch = cellHeight();

  double edge = 0;   // an unknown alignment keeps the last edge
  auto alignedLeft = [&](const QString& t, long align) {
    // Takes the width as bytes times half a full-width character and does not measure it. With
    // half = 100, 6 bytes and a box from 1000 to 2000, the text starts at 1000, 1200 or 1400 for
    // left, centre or right.
    const int bytes = vb::getByteLen(t);
    if (align == 0) edge = itemLeft;
    else if (align == 1) edge = (itemLeft + itemRight) / 2 - bytes * half / 2;
    else if (align == 2) edge = itemRight - bytes * half;
    return edge;
  };
  auto printLines = [&](const QString& t, double x, double y) {
    for (const QString& line : textLines(t)) {
      printAt(canvas, x, y, line);
      y += advance;
    }
  };

  const long source = long(itemNum("fSource")), record = long(itemNum("fRecord"));
  const long tabSum = long(itemNum("fTabSum"));
  const long align = long(itemNum("falign"));
  const QString pattern = itemText("fFormat");
  QString ref = itemText("ftext");
  QString text;
  int16_t isLong = 0;
  // For sums with fRecord 1 the text stays the column name that sumDataField takes. For a list of
  // records it stays empty here and is resolved record by record below.
  if (source == 1 && record != 1) text = resolveReference(ref, isLong);
  else if (source == 1 && tabSum > 0) text = ref;
  else if (source != 1) text = ref;

  if (record == 1 && tabSum == 0) {
    // One entry a record, from the page's first record.
    if (!g_data) return;
    db::Recordset& d = *g_data;
    gotoBookmark(d, g_report.savedBookmark);
    const double rowsExact = f.printMode == 1 ? double(g_report.dataRecordCount)
                                              : double(f.labelRows) * f.labelColumns * f.entriesPerPage;
    const long rows = roundEven(rowsExact);
    if (rows > 32767) return;
    const long e = entriesRounded();
    const long n = std::max(1L, roundEven(f.labelColumns * f.entriesPerPage));
    const int32_t boxWidth = int32_t(roundEven(itemRight - itemLeft));
    const int16_t boxLines = int16_t(roundEven(std::fabs(itemBottom - itemTop) / advance));
    for (long i = 1; i <= rows; ++i) {
      const bool atEnd = d.EOF_();
      if (atEnd) {
        // After the last record the end mark takes the next free entry, but only in paged print,
        // on the last page, with several entries to a label and not in the closing entry of a
        // label row.
        if (g_report.endMark.isEmpty() || f.printMode != 0 || !onLastPage() || f.entriesPerPage <= 1 || i % n == 0)
          return;
        text = g_report.endMark;
      } else {
        text = resolveReference(ref, isLong);
        if (!pattern.isEmpty() && readsAsNumber(text)) text = vb::Format(vb::Variant(text), pattern);
      }
      if (text.isEmpty()) {
        if (isLong == 1) {
          // Drops the parts of the record before, or the page would count parts for a text that is
          // not there.
          g_report.memoPages = QStringList{QString()};
          g_report.memoSource.clear();
        }
        // An empty value still uses up its entry, because i goes on counting and fixes the
        // position.
        d.MoveNext();
        continue;
      }
      // A long text is wrapped to the box and starts at its left edge; the end mark is set to the
      // right whatever the item's alignment.
      const double left = isLong == 1 ? itemLeft : alignedLeft(text, atEnd ? 2 : align);
      double y = itemTop;
      if (f.printMode == 1) y = itemTop + (i - 1) * double(f.entryHeightTwips);
      else if (f.entriesPerPage > 1) y = itemTop + ((i - 1) % e) * double(f.entryHeightTwips);
      double x = left;
      if (f.printMode != 1 && (f.labelColumns > 1 || f.labelRows > 1)) {
        x = left + cw * double(((i - 1) % n) / e);
        y += ch * double((i - 1) / n);
      }
      if (atEnd) {
        printAt(canvas, x, y, g_report.endMark);
        // Cleared once drawn, so the other columns of the page do not repeat it; renderPage sets
        // it again.
        g_report.endMark.clear();
        return;
      }
      if (isLong == 1) {
        // The parts kept are those of the last long text drawn: another field, or another
        // record's value, is split for itself.
        if (memoPage > 0 || (keepMemoPages && g_report.memoSource == text)) {
          text = memoPage < g_report.memoPages.size() ? g_report.memoPages.at(memoPage) : text;
        } else {
          splitIntoMemoPages(text, canvas, boxWidth, boxLines);
          text = g_report.memoPages.at(0);
        }
      } else if (itemNum("ftabed") == 1) {
        // A text with ftabed 1 is cut to its box: the first boxful is printed.
        splitIntoMemoPages(text, canvas, boxWidth, boxLines);
        text = g_report.memoPages.at(0);
      }
      printLines(text, x, y);
      d.MoveNext();
    }
    return;
  }

  // A fixed text: head and foot once, body texts in every label cell.
  if (itemNum("FViewMode") != 0) canvas.setForeColor(print::vbInactiveCaptionText);
  double left;
  if (tabSum == 2) {
    text = sumDataField(text, 0, pattern);
    left = alignedLeft(text, align);
  } else {
    if (!pattern.isEmpty() && readsAsNumber(text)) text = vb::Format(vb::Variant(text), pattern);
    left = alignedLeft(text, align);
    if (tabSum == 1 && g_data) gotoBookmark(*g_data, g_report.savedBookmark);
  }
  const long autoSize = long(itemNum("FAutoSize"));
  const long band = long(itemNum("fTabType"));
  const long remaining = remainingRecords();
  QStringList lines;
  if (itemMayGrow()) {
    // A head or foot text stays inside its box: it wraps, and the box grows to its lines.
    lines = flowLines(text, canvas, itemRight - itemLeft);
    // When wrapping added lines, they share one left edge, placed by the longest line and never
    // left of the box.
    if (lines.size() > textLines(text).size()) {
      QString widest;
      for (const QString& line : lines)
        if (vb::getByteLen(line) > vb::getByteLen(widest)) widest = line;
      left = std::max(itemLeft, alignedLeft(widest, align));
    }
    if (g_flow.measuring && lines.size() > 1) {
      FlowItem& item = g_flow.items[itemRow()];
      item.lines = int(lines.size());
      item.advance = advance;
      item.lineHeight = canvas.TextHeight(sample);
      // Its lines at their own pitch, so the row below keeps the distance of a line.
      item.growth = std::max(0.0, item.lines * advance - std::fabs(itemBottom - itemTop));
    }
  } else {
    lines = textLines(text);
  }
  double y = itemTop;
  for (const QString& line : lines) {
    if (autoSize == 1) {
      // Goes into the last label cell, bottom right, and prints the first line alone. In a grid of
      // one cell both offsets are 0.
      printAt(canvas, left + (f.labelColumns - 1) * cw, y + (f.labelRows - 1) * ch, line);
      return;
    }
    if (band == 2) {
      long count = 0;
      bool stop = false;
      for (int row = 0; row < f.labelRows && !stop; ++row) {
        for (int col = 0; col < f.labelColumns; ++col) {
          if (autoSize == 2 && onLastPage() && row == f.labelRows - 1 && col == f.labelColumns - 1) return;
          if (tabSum == 1) {
            if (g_data) {
              // Each sum leaves the cursor behind its own records, so each cell counts from the
              // page's first one. In a grid of 2 columns with 4 entries, the cell at row 1, column
              // 1 starts (2 + 1) x 4 = 12 records on.
              gotoBookmark(*g_data, g_report.savedBookmark);
              moveForward(*g_data, roundEven((row * f.labelColumns + col) * double(f.entriesPerPage)));
            }
            const QString sum = sumDataField(line, int16_t(entriesRounded()), pattern);
            // Aligned again for each cell, since the sums differ in length.
            printAt(canvas, col * cw + alignedLeft(sum, align), row * ch + y, sum);
          } else {
            printAt(canvas, col * cw + left, row * ch + y, line);
          }
          if (onLastPage()) {
            count += entriesRounded();
            if (count >= remaining) {
              stop = true;
              break;
            }
          }
        }
      }
    } else {
      printAt(canvas, left, y, line);
    }
    y += advance;
  }
}

// ---- requests ------------------------------------------------------------------------

void printFormatDirect() {
  PntState& s = state();
  // Parts left from an earlier preview or job would otherwise count in reportPartCount.
  g_report.memoPages = QStringList{QString()};
  g_report.memoSource.clear();
  if (!loadFormatPage()) return;   // reported
  loadFormatItems();
  PrinterCanvas pc = openPrinterCanvas();
  if (!pc.canvas) return;
  if (print::PrinterService::isPdfPrinter(s.printerName)) {
    // A PDF has no paper of its own: it takes the format's page.
    pc.canvas->setWidth(g_format.pageWidth * kTwipsPerMm);
    pc.canvas->setHeight(g_format.pageHeight * kTwipsPerMm);
  }
  // Lent as a bare pointer while pc owns the canvas. It and drawTarget are cleared again below,
  // before pc goes out of scope.
  g_report.printer = pc.canvas.get();
  printReport(1, 1, 0, 0);
  g_report.printer = nullptr;
  s.drawTarget = nullptr;
  s.pdf.reset();   // one PDF file a request
}

ReportHooks defaultReportHooks() {
  ReportHooks h;
  auto direct = [] {
    try {
      printFormatDirect();
    } catch (const std::exception& e) {
      reportError(e);
    }
  };
  // Printing and the designer turn an exception into a message here, so it does not reach whoever
  // calls the hook.
  h.printDirect = direct;
  h.importFormats = [] { showImportWindow(); };
  h.designer = [] {
    try {
      showDesigner();
    } catch (const std::exception& e) {
      reportError(e);
    }
  };
  return h;
}

}  // namespace zk_Pnt
