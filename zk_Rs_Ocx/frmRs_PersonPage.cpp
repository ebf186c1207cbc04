/*
 * Shows and edits an employee's detail records, one grid per PageList, and builds the pages for
 * work state, work history, training, and results with pay changes on one base class. A derived
 * constructor adds its lists and layoutPage describes their columns; Form_Load calls layoutPage,
 * loads each grid and locks everything when editState_ is 0. Saving runs from cmdOK_Click through
 * savePage and saveLists, which checks the dates of all lists before it stores the first. The
 * employee comes from rs(), so the current code and name must be set before a page opens. The
 * print choice panel exists just on pages that call makePrintChoice, and its two options stand for
 * lists 0 and 1.
 */
#include "zk_Rs_Ocx/frmRs_PersonPage.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/frmRs_RptSet.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDateText.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"
#include "vb/Variant.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// In twips: the grid ends at 120 + 7500 = 7620, and the row buttons start 120 to the right of it.
constexpr int kGridLeft = 120, kGridWidth = 7500, kButtonsLeft = 7740;

QPushButton* button(QWidget* parent, const QString& text, int l, int t, int w = 1000) {
  auto* b = new QPushButton(text, parent);
  ui::place(b, l, t, w, 360);
  return b;
}

}  // namespace

void setHeading(grid::Grid& grid, int col, const QString& caption) {
  // An empty heading would show the column letter; Null shows it empty.
  if (caption.isEmpty())
    grid.SetValue(col, 0, vb::Variant::null());
  else
    grid.SetText(col, 0, caption);
}

// Lets the user pick another caption for a field and reports whether it differs from the one
// passed in. On false the caller's text is unchanged and its headings need no update;
// rs().pickedName is set either way.
bool editPageCaption(const QString& table, const QString& field, QString& caption, bool itemEnable) {
  shared::frmRs_RptSet::Env env;
  // The dialog gets the connection, the language and two callbacks through env, so it needs no
  // access to this library's own state.
  env.conn = &rsConn();
  env.language = rs().Language;
  env.limitKeys = [](QLineEdit* box, int16_t maxBytes) { checkKeyLen(box, maxBytes); };
  env.pickBriefType = [] { return gotoBrief(QString(), QStringLiteral("99999999"), 1); };
  shared::frmRs_RptSet f(env);
  f.TabelName = table;
  f.Field = field;
  f.ItemEnable = itemEnable;
  ui::showModal(f);
  rs().pickedName = f.pickedName;
  if (caption == f.pickedName) return false;
  caption = f.pickedName;
  return true;
}

frmRs_PersonPage::frmRs_PersonPage(const QString& caption, int editState, QWidget* parent)
    : ui::Form(parent), editState_(editState) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(caption);
  auto* l1 = new QLabel(QStringLiteral("编号："), this);
  ui::place(l1, 120, 120, 700, 300);
  LabCode = new QLabel(this);
  ui::place(LabCode, 820, 120, 1800, 300);
  auto* l2 = new QLabel(QStringLiteral("姓名："), this);
  ui::place(l2, 2800, 120, 700, 300);
  LabName = new QLabel(this);
  ui::place(LabName, 3500, 120, 2400, 300);
  // The three buttons get their places in Form_Load, when the final height of the page is known.
  cmdPrint = new QPushButton(QStringLiteral("打印"), this);
  cmdOK = new QPushButton(QStringLiteral("存盘"), this);
  cmdQuit = new QPushButton(QStringLiteral("返回>>"), this);
  setCancelButton(cmdQuit);
  setFixedSizeTw(9000, 6300);
  trackInput();

  // --- events
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  // Leaving by this button goes through unloadAsked, whereas cmdOK_Click calls unload directly
  // once the page has been stored.
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
}

// Adds one list with its grid and row buttons and wires their events. The reference returned
// points into lists, and a further addList may move the entries, so finish setting up one list
// before adding the next.
PageList& frmRs_PersonPage::addList(const QString& table, const QString& columns, const QString& heading, int top,
                                    int height) {
  PageList l;
  l.table = table;
  l.columns = columns;
  l.heading = heading;
  l.grid = new grid::Grid(this);
  ui::place(l.grid, kGridLeft, top, kGridWidth, height);
  l.cmdInsert = button(this, QStringLiteral("插入行"), kButtonsLeft, top);
  l.cmdDelete = button(this, QStringLiteral("删除行"), kButtonsLeft, top + 420);
  // Taken before push_back, this is the index the new entry will have. The handlers capture it
  // rather than a reference, which would not survive a move of the entries.
  const size_t i = lists.size();
  connect(l.cmdInsert, &QPushButton::clicked, this, [this, i] { cmdInsert_Click(i); });
  connect(l.cmdDelete, &QPushButton::clicked, this, [this, i] { cmdDelete_Click(i); });
  connect(l.grid, &grid::Grid::KeyDown, this, [this, i](int& key, int shift) { Grid_KeyDown(i, key, shift); });
  connect(l.grid, &grid::Grid::RightClick, this,
          [this, i](int, int col, int row, const QPoint&) { Grid_RightClick(i, col, row); });
  connect(l.grid, &grid::Grid::LeaveCell, this,
          [this, i](int col, int row, int newCol, int newRow, bool& cancel) {
            Grid_LeaveCell(i, col, row, newCol, newRow, cancel);
          });
  lists.push_back(l);
  return lists.back();
}

// Describes the columns of one grid in the order of cols, which on the pages here is also the
// order of the names in list.columns. It notes the position of the type column, the dated columns
// and the last visible column for the key, date and save handling.
void frmRs_PersonPage::layoutList(PageList& list, const std::vector<PageColumn>& cols) {
  grid::Grid& g = *list.grid;
  const int n = int(cols.size());
  g.setMaxCols(n);
  g.setMaxRows(1);
  g.setRowHeight(-1, 13);
  g.setRowHeight(0, 25);
  g.setColWidth(0, 3);
  list.fields.clear();
  list.datedCols.clear();
  for (int c = 1; c <= n; ++c) {
    const PageColumn& pc = cols[size_t(c - 1)];
    const QString field = QString::fromUtf8(pc.field);
    list.fields << field;
    if (pc.dated) list.datedCols.push_back(c);
    // A row of -1 stands for the whole column, so rows added later have the same format.
    const grid::CellRange column{c, -1, c, -1};
    // fType tells apart two lists kept in one table. The user does not see it; saveLists fills it
    // through typeCol, and skipping the rest keeps it from becoming lastCol.
    if (field.compare(QLatin1String("fType"), Qt::CaseInsensitive) == 0) {
      list.typeCol = c;
      g.setCellType(column, grid::CellType::Integer);
      g.setColHidden(c, true);
      continue;
    }
    QString caption = QString::fromUtf8(pc.caption);
    try {
      const QString found = getFieldCaption(rsConn(), list.table, field, rs().Language);
      // A lone tab is the answer for a field without a caption of its own, and then the built-in
      // text stays. An empty caption is taken as it is, and a read error also leaves the built-in
      // text.
      if (found != QLatin1String("\t")) caption = found;
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Rs_Ocx: %s layout: %s\n", qPrintable(objectName()), e.what());
    }
    setHeading(g, c, caption);
    g.setCellType(column, grid::CellType::Edit);
    g.setTypeHAlign(column, grid::AlignLeft);
    g.setTypeMaxEditLen(column, pc.maxLen);
    // A column of width 0 is hidden but still loaded and stored. It does not count for lastCol: in
    // the first work history list newbm is hidden, so lastCol is 4, while in the second it is
    // shown and lastCol is 5.
    if (pc.width <= 0) {
      g.setColHidden(c, true);
    } else {
      g.setColWidth(c, pc.width);
      list.lastCol = c;
    }
  }
}

// Builds the panel that asks which of two lists to print. The first text must belong to list 0 and
// the second to list 1, since cmdSetOk_Click turns the choice into an index; the chosen text also
// becomes the printed title.
void frmRs_PersonPage::makePrintChoice(const QString& first, const QString& second) {
  Picture2 = new QFrame(this);
  Picture2->setFrameShape(QFrame::Box);
  Picture2->setAutoFillBackground(true);
  Check1 = new QRadioButton(first, Picture2);
  ui::place(Check1, 240, 180, 2800, 300);
  Check2 = new QRadioButton(second, Picture2);
  ui::place(Check2, 240, 540, 2800, 300);
  Check1->setChecked(true);
  cmdSetOk = button(Picture2, QStringLiteral("确定"), 300, 1000, 1100);
  cmdSetCancel = button(Picture2, QStringLiteral("取消"), 1700, 1000, 1100);
  Picture2->resize(ui::twipsToPx(3200), ui::twipsToPx(1550));
  Picture2->hide();
  connect(cmdSetOk, &QPushButton::clicked, this, &frmRs_PersonPage::cmdSetOk_Click);
  connect(cmdSetCancel, &QPushButton::clicked, this, &frmRs_PersonPage::cmdSetCancel_Click);
}

void frmRs_PersonPage::Form_Load() {
  // The layout has to come first: it sets the columns the rows are loaded into and resets the grid
  // to one row.
  layoutPage();
  const QString code = rs().curStaffCode;
  for (PageList& l : lists) {
    try {
      loadDetailGrid(rsConn(), code, l.table, l.columns, *l.grid, l.condition);
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Rs_Ocx: %s loadDetailGrid %s: %s\n", qPrintable(windowTitle()), qPrintable(l.table),
                   e.what());
      // A list that cannot be read is shown without rows, and the next one is still loaded.
      l.grid->setMaxRows(0);
    }
  }
  // Browsing: nothing stored can change.
  if (editState_ == 0) {
    // Saving, the row buttons and the cells are all switched off here; the key and heading
    // handlers test editState_ themselves.
    cmdOK->setEnabled(false);
    for (PageList& l : lists) {
      l.cmdInsert->setEnabled(false);
      l.cmdDelete->setEnabled(false);
      l.grid->setLock(grid::CellRange{-1, -1, -1, -1}, true);
      l.grid->setOperationMode(grid::Grid::ReadOnly);
    }
  }
  // The buttons sit 540 above the lower edge, at 5760 for the usual height of 6300. Measuring here
  // takes in a height that a derived page has set for itself.
  const int h = heightTw();
  ui::place(cmdPrint, 4700, h - 540, 1000, 360);
  ui::place(cmdOK, 5800, h - 540, 1000, 360);
  ui::place(cmdQuit, 6900, h - 540, 1000, 360);
  ui::centerForm(*this);
  LabCode->setText(code);
  LabName->setText(rs().curStaffName);
}

void frmRs_PersonPage::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  // The base constructor sets the size before any panel exists, so a resize can arrive while
  // Picture2 is still null.
  if (Picture2 && centerPanelOnResize) centerControl(*Picture2, *this);
}

void frmRs_PersonPage::cmdInsert_Click(size_t list) { insertGridRow(*lists.at(list).grid); }

void frmRs_PersonPage::cmdDelete_Click(size_t list) {
  grid::Grid& g = *lists.at(list).grid;
  // deleteGridRow reports nothing back, so the row count before and after tells whether a row
  // really went.
  const int rows = g.MaxRows();
  deleteGridRow(g);
  // A row taken out is a change the save has yet to store.
  if (g.MaxRows() < rows) rowDeleted(list);
}

// Marks the page as changed; savePage clears the mark once all lists are stored.
void frmRs_PersonPage::rowDeleted(size_t) { setInputTyped(); }

// Appends a row when the user moves on from the last one. Enter does so in the last visible
// column, and Down does so in any column if the list has downAppends. With three rows and lastCol
// 4, Enter in column 4 of row 3 adds row 4, while in row 2 it adds nothing.
void frmRs_PersonPage::Grid_KeyDown(size_t list, int& keyCode, int) {
  if (editState_ == 0) return;
  const PageList& l = lists.at(list);
  grid::Grid& g = *l.grid;
  if (g.MaxRows() == 0 || g.ActiveRow() != g.MaxRows()) return;
  // Key codes as the grid gives them: 13 Enter, 40 Down.
  if ((keyCode == 13 && g.ActiveCol() == l.lastCol) || (keyCode == 40 && l.downAppends))
    g.setMaxRows(g.MaxRows() + 1);
}

void frmRs_PersonPage::Grid_RightClick(size_t list, int col, int row) {
  // Row 0 is the heading and column 0 the row header, so just a click on a real column heading
  // opens the caption dialog, and not while browsing.
  if (editState_ == 0 || row != 0 || col < 1) return;
  PageList& l = lists.at(list);
  // value gives an empty string for a position outside the list, so a column without a known field
  // ends here.
  const QString field = l.fields.value(col - 1);
  if (field.isEmpty()) return;
  QString caption = l.grid->GetText(col, 0);
  if (!editPageCaption(l.table, field, caption)) return;
  setHeading(*l.grid, col, caption);
  // Lists with mirrored captions show the same table, so a new caption applies to both. The match
  // is by column position, which requires their columns to be in the same order.
  if (mirrorCaptions)
    for (PageList& other : lists)
      if (other.grid != l.grid && col <= other.grid->MaxCols()) setHeading(*other.grid, col, caption);
}

// Keeps the user in a dated cell whose text holds a date that does not exist. It ignores the
// header row and a move that ends in the same cell.
void frmRs_PersonPage::Grid_LeaveCell(size_t list, int col, int row, int newCol, int newRow, bool& cancel) {
  const PageList& l = lists.at(list);
  // Leaving the grid (for the save, say) is not refused here: the save says it once.
  if (editState_ == 0 || newCol < 0 || newRow < 0 || row < 1 || (newCol == col && newRow == row)) return;
  if (std::find(l.datedCols.begin(), l.datedCols.end(), col) == l.datedCols.end()) return;
  if (missingDateIn(l.grid->GetText(col, row)).isEmpty()) return;
  showMessage(rsDateMessage(), ui::vbExclamation, QStringLiteral("人事管理"));
  // Setting cancel refuses the move, so the cell stays active for correction.
  cancel = true;
}

// Finds the first date that does not exist in any list, shows the message once and puts the cursor
// on that cell. A row whose first column is blank is passed over even if another cell holds a bad
// date.
bool frmRs_PersonPage::checkListDates() {
  for (PageList& l : lists) {
    grid::Grid& g = *l.grid;
    for (int r = 1; r <= g.MaxRows(); ++r) {
      if (g.GetText(1, r).trimmed().isEmpty()) continue;   // a row the save drops
      for (int c : l.datedCols) {
        if (missingDateIn(g.GetText(c, r)).isEmpty()) continue;
        showMessage(rsDateMessage(), ui::vbExclamation, QStringLiteral("人事管理"));
        g.setFocus();
        g.SetActiveCell(c, r);
        return false;
      }
    }
  }
  return true;
}

QString frmRs_PersonPage::savedText(const QString& title) {
  // The three values go in with a single arg call, so a percent sign in a name is not taken for
  // another place to fill.
  return QStringLiteral("<%1>记录存盘 [%2-%3]").arg(title, rs().curStaffCode, rs().curStaffName);
}

// Stores the lists one after another and returns true if each was stored. With oneText there is a
// single log entry under the window title, made after the last list; otherwise each stored list is
// logged under its own heading.
bool frmRs_PersonPage::saveLists(bool oneText) {
  // Checked for all lists in advance, so a bad date in the second list also keeps the first from
  // being stored.
  if (!checkListDates()) return false;
  const QString code = rs().curStaffCode;
  bool all = true;
  for (size_t i = 0; i < lists.size(); ++i) {
    PageList& l = lists[i];
    grid::Grid& g = *l.grid;
    // The list's fType goes only into rows that are stored, so an untouched blank row
    // stays blank.
    if (l.typeCol > 0)
      for (int r = 1; r <= g.MaxRows(); ++r)
        g.SetText(l.typeCol, r, g.GetText(1, r).trimmed().isEmpty() ? QString() : QString::number(l.fType));
    // The condition goes along so that two lists on one table, fType=0 and fType=1, are each
    // stored for their own part.
    const bool ok = saveDetailGrid(rsConn(), code, l.table, l.columns, g, l.condition);
    if (ok && !oneText) writeLog(savedText(l.heading));
    if (ok && oneText && i + 1 == lists.size()) writeLog(savedText(windowTitle()));
    // saveDetailGrid has already run at this point, so a failed list does not stop those after it
    // from being stored.
    all = all && ok;
  }
  return all;
}

void frmRs_PersonPage::cmdOK_Click() {
  // The page closes after a complete save; otherwise it stays open.
  if (savePage()) unload();
}

bool frmRs_PersonPage::savePage() {
  // A list that failed keeps the page open with the user's rows; the others stay stored.
  if (!saveLists(lists.size() == 1 || mirrorCaptions)) return false;
  setInputSaved();
  return true;
}

// The same save as the button's, but without closing the page.
bool frmRs_PersonPage::saveTypedInput() { return savePage(); }

void frmRs_PersonPage::showPrintChoice() {
  // Pages that do not centre the panel on resize do it here, each time the panel opens.
  if (!centerPanelOnResize) centerControl(*Picture2, *this);
  Picture2->raise();
  Picture2->show();
  // While the panel is open, cancelling closes the panel and not the page; hidePrintChoice gives
  // the role back to cmdQuit.
  setCancelButton(cmdSetCancel);
}

void frmRs_PersonPage::hidePrintChoice() {
  Picture2->hide();
  setCancelButton(cmdQuit);
}

void frmRs_PersonPage::cmdPrint_Click() {
  // Without a panel there is no choice to make, and the first list is printed at once.
  if (Picture2)
    showPrintChoice();
  else
    printOption(0);
}

void frmRs_PersonPage::cmdSetOk_Click() {
  const int index = Check2->isChecked() ? 1 : 0;
  printOption(index);
  hidePrintChoice();
}

void frmRs_PersonPage::cmdSetCancel_Click() { hidePrintChoice(); }

// Prints list index under the text of its option, or under its own heading on a page without a
// panel. A derived page can override this to print something else.
void frmRs_PersonPage::printOption(int index) {
  const PageList& l = lists.at(size_t(index));
  printPart(l.grid, Picture2 ? (index == 0 ? Check1 : Check2)->text() : l.heading);
}

void frmRs_PersonPage::printPart(grid::Grid* grid, const QString& title, const QStringList& extra) {
  // Names and values alternate, and extra must continue in the same pairs.
  QStringList fields{QStringLiteral("编号"), LabCode->text(), QStringLiteral("姓名"), LabName->text()};
  fields << extra;
  ui::WaitCursor wait;
  printGrid(fields, grid, title, QString());
}

// --- the work state

frmRs_PersonWork::frmRs_PersonWork(int editState, QWidget* parent)
    : frmRs_PersonPage(QStringLiteral("本地亲属"), editState, parent) {
  setObjectName(QStringLiteral("frmRs_PersonWork"));
  auto* heading = new QLabel(QStringLiteral("本地亲属"), this);
  ui::place(heading, 120, 480, 3000, 300);
  PageList& l = addList(QStringLiteral("tRs_WorkState"), QStringLiteral("fYear,yTotal,yDays,aDay"),
                        QStringLiteral("工作情况"), 800, 4700);
  l.downAppends = true;
}

// Sets up its four columns itself instead of calling layoutList, because the captions are read by
// position in the dictionary and not by field name. typeCol and datedCols are left alone, so this
// page has no type to fill in and no dates to check.
void frmRs_PersonWork::layoutPage() {
  PageList& l = lists[0];
  grid::Grid& g = *l.grid;
  g.setMaxCols(4);
  g.setMaxRows(1);
  g.setRowHeight(-1, 13);
  g.setRowHeight(0, 25);
  // Grid_RightClick looks up the field of a clicked heading here, so the order must be that of the
  // grid columns.
  l.fields = QStringList{"Fyear", "YTotal", "Ydays", "ADay"};
  l.lastCol = 4;
  // Rows 3 to 6 of the dictionary by OrderID caption the four columns; one missing leaves
  // its column uncaptioned.
  try {
    db::Connection& conn = rsConn();
    // FieldName_1 is read for language 1 and FieldName_0 for any other. Both sides of the
    // comparison are lowered, so the case in which the table name was stored does not matter.
    const QString sql = QStringLiteral("select FieldGridWidth, FieldName_%1 from RptListDetail where %2 = %3 order by OrderID")
                            .arg(rs().Language == 1 ? 1 : 0)
                            .arg(conn.dialect().lower(QStringLiteral("fTable")), conn.dialect().lower(QStringLiteral("?")));
    db::Recordset r = conn.open(sql, {QStringLiteral("tRs_WorkState")});
    for (int i = 0; i < 2 && !r.EOF_(); ++i) r.MoveNext();
    for (int c = 1; c <= 4 && !r.EOF_(); ++c, r.MoveNext()) {
      setHeading(g, c, r[1].isNull() ? QString() : r[1].toString());
      // A null or zero width leaves the column at the grid's own width.
      const double w = r[0].isNull() ? 0 : r[0].toDouble();
      if (w > 0) g.setColWidth(c, w);
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonWork layout: %s\n", e.what());
  }
}

// --- the work history

frmRs_PersonResume::frmRs_PersonResume(int editState, QWidget* parent)
    : frmRs_PersonPage(QStringLiteral("工作简历"), editState, parent) {
  setObjectName(QStringLiteral("frmRs_PersonResume"));
  const QString columns = QStringLiteral("fYear,fbm,fRz,fWk,newbm,fType");
  auto* h1 = new QLabel(QStringLiteral("应聘前工作简历"), this);
  ui::place(h1, 120, 480, 3000, 300);
  // Both lists read tRsWork with the same columns, and fType divides them: 0 for the time before
  // joining and 1 for the time after. The condition and the fType of a list must agree, or its
  // stored rows would turn up in the other list.
  PageList& a = addList(QStringLiteral("tRsWork"), columns, h1->text(), 780, 2200);
  a.condition = QStringLiteral("fType=0");
  a.fType = 0;
  a.downAppends = true;
  auto* h2 = new QLabel(QStringLiteral("应聘后工作简历"), this);
  ui::place(h2, 120, 3020, 3000, 300);
  PageList& b = addList(QStringLiteral("tRsWork"), columns, h2->text(), 3320, 2200);
  b.condition = QStringLiteral("fType=1");
  b.fType = 1;
  b.downAppends = true;
  // Has two effects: a caption changed in one list also appears in the other, and the save writes
  // one log entry for both.
  mirrorCaptions = true;
  makePrintChoice(h1->text(), h2->text());
}

void frmRs_PersonResume::layoutPage() {
  // The built-in captions differ between the lists, for instance in fBm, and newbm is hidden in
  // the first. The fields keep the same order in both, as the mirrored captions need.
  layoutList(lists[0], {{"fYear", "起止年月", 30, 17, true},
                        {"fBm", "工作单位", 60, 11},
                        {"fRz", "任职", 20, 11},
                        {"fWk", "所从事工作", 40, 17},
                        {"newbm", "调往部门", 30, 0},
                        {"fType", "", 0, 0}});
  layoutList(lists[1], {{"fYear", "起止年月", 30, 17, true},
                        {"fBm", "所属部门", 40, 11},
                        {"fRz", "任职", 20, 8.5},
                        {"fWk", "所从事工作", 40, 8.5},
                        {"newbm", "调往部门", 30, 11},
                        {"fType", "", 0, 0}});
}

// --- training

frmRs_PersonTrain::frmRs_PersonTrain(int editState, QWidget* parent)
    : frmRs_PersonPage(QStringLiteral("受训情况"), editState, parent) {
  setObjectName(QStringLiteral("frmRs_PersonTrain"));
  const QString columns = QStringLiteral("fYear,fXx,fzy,fType");
  auto* h1 = new QLabel(QStringLiteral("应聘前学习及受训情况"), this);
  ui::place(h1, 120, 480, 3000, 300);
  // Divided by fType in the same way as the work history, but on tRsStudy.
  PageList& a = addList(QStringLiteral("tRsStudy"), columns, h1->text(), 780, 2200);
  a.condition = QStringLiteral("fType=0");
  a.fType = 0;
  a.downAppends = true;
  auto* h2 = new QLabel(QStringLiteral("受聘后受训情况"), this);
  ui::place(h2, 120, 3020, 3000, 300);
  PageList& b = addList(QStringLiteral("tRsStudy"), columns, h2->text(), 3320, 2200);
  b.condition = QStringLiteral("fType=1");
  b.fType = 1;
  b.downAppends = true;
  mirrorCaptions = true;
  makePrintChoice(h1->text(), h2->text());
}

void frmRs_PersonTrain::layoutPage() {
  // fYear is the dated column in both lists. With fType hidden, lastCol is 3, so Enter in fZy on
  // the last row adds a row.
  layoutList(lists[0], {{"fYear", "起止年月", 30, 17, true}, {"fXx", "学校", 40, 19}, {"fZy", "学习专业", 20, 20.2},
                        {"fType", "", 0, 0}});
  layoutList(lists[1], {{"fYear", "起止年月", 30, 17, true}, {"fXx", "学校", 40, 19}, {"fZy", "所学专业", 20, 20.2},
                        {"fType", "", 0, 0}});
}

// --- results and pay adjustments

frmRs_PersonResult::frmRs_PersonResult(int editState, QWidget* parent)
    : frmRs_PersonPage(QStringLiteral("主要业绩"), editState, parent) {
  setObjectName(QStringLiteral("frmRs_PersonResult"));
  auto* h1 = new QLabel(QStringLiteral("主要业绩"), this);
  ui::place(h1, 120, 480, 3000, 300);
  // The two lists come from different tables, so they need no condition or type column, and their
  // captions are not mirrored.
  PageList& a = addList(QStringLiteral("tRsResult"), QStringLiteral("fYear,fyj"), h1->text(), 780, 2200);
  a.downAppends = true;
  auto* h2 = new QLabel(QStringLiteral("调薪历史"), this);
  ui::place(h2, 120, 3020, 3000, 300);
  PageList& b = addList(QStringLiteral("tRsTech"), QStringLiteral("fjs,fjn,fBz,fsm"), h2->text(), 3320, 2200);
  b.downAppends = true;
  makePrintChoice(h1->text(), h2->text());
  // The panel is centred when showPrintChoice opens it instead of on each resize.
  centerPanelOnResize = false;
}

void frmRs_PersonResult::layoutPage() {
  layoutList(lists[0], {{"fYear", "年月", 30, 17, true}, {"fyj", "业绩", 60, 39.4}});
  // In this list the dated column is fJs, and all four columns are visible, so lastCol is 4.
  layoutList(lists[1], {{"fJs", "调薪日期", 60, 12, true}, {"fJn", "原 薪", 20, 16}, {"fBz", "新  薪", 20, 16},
                        {"fSm", "调薪率", 20, 12.1}});
}

// The constructor has made the panel, so it can be shown without the test for Picture2 in the base
// class.
void frmRs_PersonResult::cmdPrint_Click() { showPrintChoice(); }

void openPersonWork(int editState) {
  // An editState of 0 opens the page for browsing. The page is modal and reads the employee when
  // it loads, so rs() must name the right one before this call; the same holds for the openers
  // below.
  frmRs_PersonWork f(editState);
  ui::showModal(f);
}
void openPersonResume(int editState) {
  frmRs_PersonResume f(editState);
  ui::showModal(f);
}
void openPersonTrain(int editState) {
  frmRs_PersonTrain f(editState);
  ui::showModal(f);
}
void openPersonResult(int editState) {
  frmRs_PersonResult f(editState);
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
