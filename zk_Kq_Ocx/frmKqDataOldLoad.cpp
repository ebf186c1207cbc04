/*
 * Imports punches from a text file in steps: a layout in Grid1 says where each item stands,
 * importPunchFile cuts the file by it and matches cards to employees in Grid2, and cmdSave_Click
 * stores the rows that have an employee. Grid2 is the only store between import and save, so an
 * empty employee code there marks a row that will not be saved. Editing the layout is a separate
 * mode, entered by CmdSet_Click and left by CmdSetCancel_Click, during which importing, printing
 * and quitting are off. A second, simpler window shows a date range and a grid of clocks.
 */
#include "zk_Kq_Ocx/frmKqDataOldLoad.h"

#include "com/Control.h"
#include "db/Error.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdlKqImport.h"
#include "zk_Kq_Ocx/mdlKqImportCards.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace zk_Kq_Ocx {

namespace {

// Column numbers of the preview, Grid2. The layout grid has its own five columns, addressed by
// plain numbers.
constexpr int colCode = 1, colName = 2, colDate = 3, colTime = 4, colShift = 5, colCard = 6, colClocks = 7;

// Gives false when the database work failed; callers then leave the screen as it was or report the
// failure.
bool guarded(const char* where, const std::function<void()>& work) { return dbGuarded("frmKqDataOldLoad", where, work); }

// Uses the notice control when there is one, as the text can run to many lines, and a message box
// otherwise.
void showNotice(const QString& text) {
  if (com::Control* inform = kqControl(QStringLiteral("zkInform1"))) {
    inform->setProp(QStringLiteral("Language"), kq().Language);
    inform->call(QStringLiteral("Refresh"), {});
    inform->setProp(QStringLiteral("textCHG"), text);
    inform->call(QStringLiteral("show"), {});
  } else {
    showMessage(text, ui::vbInformation);
  }
}

// Reads a cell as a whole number from 1 to 32767, with 0 meaning no usable number: 3.7 gives 3,
// 40000 gives 32767, and empty text or -5 gives 0. The range is tested on the double, before the
// conversion to int could overflow.
int cellNumber(const grid::Grid& g, int col, int row) {
  const double v = vb::Val(g.GetText(col, row));
  return v >= 1 && v <= 32767 ? int(v) : (v > 32767 ? 32767 : 0);
}

}  // namespace

frmKqDataOldLoad::frmKqDataOldLoad(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqDataOldLoad"));
  setWindowTitle(QStringLiteral("考勤机数据文件引入"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(9720, 6900);

  auto label = [&](const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, this);
    place(l, left, top, width, 255);
    return l;
  };
  CmdSet = new QPushButton(QStringLiteral("设置(&T)"), this);
  place(CmdSet, 120, 90, 1100, 375);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  place(cmdPrint, 1260, 90, 1100, 375);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdQuit, 2400, 90, 1100, 375);

  label(QStringLiteral("数据格式设置:"), 120, 600, 2000)->setStyleSheet(QStringLiteral("color: blue;"));
  chkDate = new QCheckBox(QStringLiteral("引入月份:"), this);
  place(chkDate, 120, 900, 1200, 300);
  DTPTime1 = new QDateEdit(this);
  DTPTime1->setDisplayFormat(QStringLiteral("yyyy年MM月"));
  place(DTPTime1, 1380, 900, 1500, 315);
  Grid1 = new grid::Grid(this);
  place(Grid1, 120, 1320, 3480, 1680);
  label(QStringLiteral("日期格式:"), 120, 3120, 900);
  TxtFmtDate = new QLineEdit(this);
  place(TxtFmtDate, 1080, 3075, 1500, 315);
  label(QStringLiteral("时间格式:"), 120, 3510, 900);
  TxtFmtTime = new QLineEdit(this);
  place(TxtFmtTime, 1080, 3465, 1500, 315);
  CmdSetSave = new QPushButton(QStringLiteral("设置存盘"), this);
  place(CmdSetSave, 2640, 3060, 960, 345);
  CmdSetCancel = new QPushButton(QStringLiteral("取消>>"), this);
  place(CmdSetCancel, 2640, 3450, 960, 345);
  label(QStringLiteral("说明:"), 120, 3900, 900);
  const char* notes[] = {"1.通常情况系统根据设定<起止位>进行数据判断；若引入文件中有制表符CHR(9), 则使用<顺序位>判断 !",
                         "2.系统<班次>是通过设置判断计算得到,外部引入<班次>不起作用!",
                         "3.当<日期格式>不包含年月时，设定的[引入月份]才有效!"};
  const int noteTop[] = {4170, 5010, 5610}, noteHeight[] = {810, 570, 570};
  for (int i = 0; i < 3; ++i) {
    QLabel* l = label(QString::fromUtf8(notes[i]), 120, noteTop[i], 3480);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Placed a second time because label() gives every label the height of one line, and the notes
    // wrap over several.
    place(l, 120, noteTop[i], 3480, noteHeight[i]);
  }

  label(QStringLiteral("数据引入内容:"), 3780, 600, 2000)->setStyleSheet(QStringLiteral("color: blue;"));
  label(QStringLiteral("文件路径:"), 3780, 945, 900);
  TxtPath = new QLineEdit(this);
  // The path comes from the file dialog only.
  TxtPath->setReadOnly(true);
  place(TxtPath, 4680, 900, 4140, 315);
  CmdFile = new QToolButton(this);
  CmdFile->setText(QStringLiteral("..."));
  place(CmdFile, 8880, 900, 420, 315);
  label(QStringLiteral("数据内容格式:"), 3780, 1335, 1200);
  txtMemo = new QLineEdit(this);
  txtMemo->setReadOnly(true);
  place(txtMemo, 4980, 1290, 4320, 315);
  lblKqj = label(QStringLiteral("考勤机"), 3780, 1725, 700);
  CboKqj = new QComboBox(this);
  place(CboKqj, 4500, 1680, 2400, 315);
  cmdDataIn = new QPushButton(QStringLiteral("引入(&L)"), this);
  place(cmdDataIn, 7020, 1650, 1100, 375);
  Grid2 = new grid::Grid(this);
  place(Grid2, 3780, 2100, 5820, 4200);
  cmdSave = new QPushButton(QStringLiteral("引入存盘"), this);
  place(cmdSave, 7020, 6420, 1200, 375);
  CmdCancel = new QPushButton(QStringLiteral("取消>>"), this);
  place(CmdCancel, 8340, 6420, 1200, 375);

  connect(CmdSet, &QPushButton::clicked, this, &frmKqDataOldLoad::CmdSet_Click);
  connect(CmdSetSave, &QPushButton::clicked, this, &frmKqDataOldLoad::CmdSetSave_Click);
  connect(CmdSetCancel, &QPushButton::clicked, this, &frmKqDataOldLoad::CmdSetCancel_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmKqDataOldLoad::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(CmdFile, &QToolButton::clicked, this, &frmKqDataOldLoad::CmdFile_Click);
  connect(cmdDataIn, &QPushButton::clicked, this, &frmKqDataOldLoad::importPunchFile);
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(CmdCancel, &QPushButton::clicked, this, &frmKqDataOldLoad::CmdCancel_Click);
  connect(Grid1, &grid::Grid::LeaveCell, this, &frmKqDataOldLoad::Grid1_LeaveCell);
  // Enter in a format box moves on to the next control.
  for (QLineEdit* e : {TxtFmtDate, TxtFmtTime}) connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  setCancelButton(cmdQuit);
  shared::setFormFont(*this, kq().Language);
  trackInput();
  // The import month and the clock choose what an import reads, as the file does.
  for (QWidget* w : std::initializer_list<QWidget*>{chkDate, DTPTime1, CboKqj}) ignoreInput(w);
}

// The order matters: the grids need their columns before the layout is loaded, and the layout save
// button must already be off, because loadFileLayout takes the lock state from it.
void frmKqDataOldLoad::Form_Load() {
  shared::centerForm(*this);
  DTPTime1->setDate(kq().ThisDate.isValid() ? kq().ThisDate : QDate::currentDate());
  CmdSetSave->setEnabled(false);
  CmdSetCancel->setEnabled(false);
  setupImportGrids();
  loadFileLayout();
  guarded("readCardRules", [this] {
    // Both values are set after the read, so a failure leaves the pair unchanged.
    const CardRules rules = readCardRules();
    registration = rules.registration;
    cardLength = rules.length;
  });
  guarded("fillClockList", [this] {
    CboKqj->clear();
    CboKqj->addItems(clockChoices());
    // A combo box selects its first entry when filled; -1 undoes that, so no clock counts as
    // chosen until the user picks one.
    CboKqj->setCurrentIndex(-1);
  });
  // A clock matters only when registration is on, as it is then part of matching a card.
  lblKqj->setVisible(registration);
  CboKqj->setVisible(registration);
  emptyPreview();
}

// Row 0 holds the headings, and a row of -1 addresses the whole column. Both grids start without
// rows.
void frmKqDataOldLoad::setupImportGrids() {
  Grid1->setMaxRows(0);
  Grid1->setMaxCols(5);
  const char* layoutHeads[] = {"项目", "开始位置", "结束位置", "顺序", ""};
  const double layoutWidths[] = {7.5, 6, 6, 5, 2};
  for (int c = 1; c <= 5; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(layoutHeads[c - 1]));
    Grid1->setColWidth(c, layoutWidths[c - 1]);
  }
  // Start, end and order are whole numbers counted from 1.
  Grid1->setCellType(grid::CellRange{2, -1, 4, -1}, grid::CellType::Integer);
  Grid1->setTypeFloatMin(grid::CellRange{2, -1, 4, -1}, 1);
  // The hidden column carries each item's key, which the import and the layout save read back; the
  // visible name is only for the user.
  Grid1->setColHidden(5, true);
  fitLayoutColumns();
  setLayoutLocked(true);

  Grid2->setMaxRows(0);
  Grid2->setMaxCols(7);
  const char* previewHeads[] = {"工号", "姓名", "日期", "时间", "班次", "卡号", "限制考勤机"};
  // The day, the time and a card of up to ten digits are shown whole.
  const double previewWidths[] = {6, 7, 10, 7, 5, 10, 10};
  for (int c = 1; c <= 7; ++c) {
    Grid2->SetText(c, 0, QString::fromUtf8(previewHeads[c - 1]));
    Grid2->setColWidth(c, previewWidths[c - 1]);
  }
  // Filled during an import with registration on, but kept out of sight.
  Grid2->setColHidden(colClocks, true);
  // The preview is for reading only; a wrong row is put right in the file or the layout.
  Grid2->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

void frmKqDataOldLoad::fitLayoutColumns() {
  // The window keeps one size: the item column, laid out wider than its names, gives the
  // positions and the field number the room to show whole beside it.
  constexpr double kItemWidth = 7.5;
  // Narrowed first, so that a width left by an earlier call has no part in the fit.
  Grid1->setColWidth(1, 1);
  fitColumnsToContent(*Grid1);
  // Adds up what the item column cannot use: the frame on both sides, the row header and the three
  // number columns. The hidden fifth column takes no room.
  int others = 2 * Grid1->view()->frameWidth() + Grid1->colWidthToPixels(Grid1->ColWidth(0));
  for (int c = 2; c <= 4; ++c) others += Grid1->colWidthToPixels(Grid1->ColWidth(c));
  const double room = Grid1->pixelsToColWidth(Grid1->width() - others);
  // The item column gets the room left over, but no less than its names need and no more than 7.5.
  // With names needing 5, a room of 6 gives 6, a room of 9 gives 7.5 and a room of 3 gives 5.
  Grid1->setColWidth(1, std::clamp(room, Grid1->ColWidth(1), kItemWidth));
}

// The item names stay locked in both states; only the three number columns open for editing.
void frmKqDataOldLoad::setLayoutLocked(bool locked) {
  Grid1->setLock(grid::CellRange{1, -1, 1, -1}, true);
  Grid1->setLock(grid::CellRange{2, -1, 4, -1}, locked);
}

void frmKqDataOldLoad::loadFileLayout() {
  guarded("loadFileLayout", [this] {
    // The qualified name reaches the free function; without it the member would call itself.
    const std::vector<LayoutRow> rows = zk_Kq_Ocx::loadFileLayout();
    Grid1->setMaxRows(int(rows.size()));
    int r = 0;
    for (const LayoutRow& row : rows) {
      ++r;
      Grid1->SetText(1, r, row.name);
      Grid1->SetText(2, r, QString::number(row.begin));
      Grid1->SetText(3, r, QString::number(row.end));
      Grid1->SetText(4, r, QString::number(row.sequence));
      Grid1->SetText(5, r, row.key);
      // The two formats are stored with the day and time items but edited in their own boxes. Keys
      // are compared in lower case, so their stored case does not matter.
      if (row.key.toLower() == QLatin1String("fdate")) TxtFmtDate->setText(row.timeSet);
      if (row.key.toLower() == QLatin1String("ftime1")) TxtFmtTime->setText(row.timeSet);
    }
    fitLayoutColumns();
    // The lock is set again for the new rows, open only while the layout is being edited, which
    // the enabled save button shows.
    setLayoutLocked(!CmdSetSave->isEnabled());
  });
}

void frmKqDataOldLoad::CmdFile_Click() {
  TxtPath->setFocus();
  const QString path =
      chooseFile(1, 1, QString(), QString(), QStringLiteral("文本文件(*.txt;*.dat)|*.txt;*.dat"));
  // A cancelled dialog keeps the earlier file.
  if (path.isEmpty()) return;
  TxtPath->setText(path);
  QFile file(path);
  // A pipe or device would block the sample read: only a plain file is opened.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    txtMemo->clear();
    showMessage(QStringLiteral("文件[%1]无法读取!").arg(path), ui::vbExclamation);
    return;
  }
  // The first line only: a large file is not read for its sample.
  const QStringList lines = punchLines(punchFileText(file.read(4096)));
  // An empty file gives an empty sample, since value(0) returns an empty string when there is no
  // line.
  txtMemo->setText(lines.value(0));
}

// Builds the preview from the chosen file. Everything that can fail, such as reading the file or
// loading the cards, comes before Grid2 is touched, so a failed import leaves the earlier preview
// in place.
void frmKqDataOldLoad::importPunchFile() {
  const QString path = TxtPath->text();
  if (path.isEmpty()) {
    showMessage(QStringLiteral("请选入文件!"), ui::vbExclamation);
    return;
  }
  // Checked again here because the file may have gone since it was chosen.
  if (!QFileInfo(path).isFile()) {
    showMessage(QStringLiteral("文件并不存在!"), ui::vbExclamation);
    return;
  }
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  // Covers both a file that did not open and an error in the middle of reading, so a partly read
  // file is not imported.
  if (!file.isOpen() || file.error() != QFileDevice::NoError) {
    showMessage(QStringLiteral("文件[%1]无法读取!").arg(path), ui::vbExclamation);
    return;
  }
  ui::WaitCursor wait;
  PunchLayout layout;
  // The layout is taken from the grid: key, start, end and order for each item. Importing is
  // disabled while the layout is edited, so these are not half-typed values.
  for (int r = 1; r <= Grid1->MaxRows(); ++r)
    layout.items.push_back(
        {Grid1->GetText(5, r), cellNumber(*Grid1, 2, r), cellNumber(*Grid1, 3, r), cellNumber(*Grid1, 4, r)});
  layout.dateFormat = TxtFmtDate->text();
  layout.timeFormat = TxtFmtTime->text();
  layout.useImportMonth = chkDate->isChecked();
  layout.importMonth = DTPTime1->date();
  layout.cardLength = cardLength;
  // Optional because the index is created inside the guarded call; past the return it holds a
  // value.
  std::optional<CardIndex> index;
  if (!guarded("loadCardIndex", [&] { index.emplace(loadCardIndex()); })) return;
  const std::vector<PunchLine> lines = cutPunchFile(punchFileText(bytes), layout);
  // The clock number is the part of the choice before the tab: 3, a tab and a name give 3. No
  // choice gives 0.
  const int clock = CboKqj->currentIndex() < 0 ? 0 : int(vb::Val(CboKqj->currentText().section(u'\t', 0, 0)));

  Grid2->hide();
  Grid2->setRedraw(false);
  // Going through 0 rows discards the old cells. Otherwise a row without a match could keep the
  // employee of an earlier import and be saved with it.
  Grid2->setMaxRows(0);
  Grid2->setMaxRows(int(lines.size()));
  QString notes;
  int r = 0;
  for (const PunchLine& p : lines) {
    ++r;
    Grid2->SetText(colDate, r, p.date);
    Grid2->SetText(colTime, r, p.time);
    Grid2->SetText(colShift, r, p.shift);
    Grid2->SetText(colCard, r, p.card);
    // A faulty line stays visible with what could be cut from it, but gets no employee code, so
    // the save leaves it out.
    if (!p.fault.isEmpty()) {
      notes += QStringLiteral("第%1行: %2\r\n").arg(p.lineNo).arg(p.fault);
      continue;
    }
    CardHolder holder;
    const CardIndex::Result result = index->match(p.card, registration, clock, &holder);
    // A card held by several employees is reported and matched to none of them. Any other failed
    // match adds no note; the row just shows no employee.
    if (result == CardIndex::Result::Shared)
      notes += QStringLiteral("第%1行: 卡号[%2]由多名在职员工共用,不予对应\r\n").arg(p.lineNo).arg(p.card);
    if (result != CardIndex::Result::Found) continue;
    Grid2->SetText(colCode, r, holder.code);
    Grid2->SetText(colName, r, holder.name);
    if (registration) Grid2->SetText(colClocks, r, holder.clocks);
  }
  Grid2->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  Grid2->setRedraw(true);
  Grid2->show();
  // Any line that was cut enables the buttons, matched or not; cmdSave_Click decides what remains
  // to be stored.
  cmdSave->setEnabled(!lines.empty());
  CmdCancel->setEnabled(!lines.empty());
  if (!notes.isEmpty()) showNotice(QStringLiteral("以下各行不能引入:\r\n") + notes);
}

// Sorting by code, day and time puts equal punches next to each other, and all but the first of
// them lose their code. The rows themselves are removed later by dropRowsWithoutEmployee.
void frmKqDataOldLoad::sortAndDropRepeats() {
  const int rows = Grid2->MaxRows();
  if (rows < 1) return;
  Grid2->Sort(1, 1, 7, rows, {{colCode, true}, {colDate, true}, {colTime, true}});
  // Must run from the bottom up. With rows 4, 5 and 6 equal, 6 is compared with 5 and emptied,
  // then 5 with 4. Going down, an emptied row 5 would no longer equal row 6, and the repeat would
  // stay.
  for (int r = rows; r > 1; --r) {
    const auto same = [&](int c) { return Grid2->GetText(c, r) == Grid2->GetText(c, r - 1); };
    if (same(colCode) && same(colDate) && same(colTime)) Grid2->SetText(colCode, r, QString());
  }
}

// Removes unmatched and faulty rows as well as the repeats just emptied. After a deletion the next
// row has moved up to r, so r advances only past a row that is kept.
void frmKqDataOldLoad::dropRowsWithoutEmployee() {
  for (int r = 1; r <= Grid2->MaxRows();) {
    if (!Grid2->GetText(colCode, r).isEmpty()) {
      ++r;
      continue;
    }
    Grid2->DeleteRows(r, 1);
    // The row count is lowered by hand after each deletion, which also lets the loop end.
    Grid2->setMaxRows(Grid2->MaxRows() - 1);
  }
}

// Returns true only when the punches were stored. The preview is sorted and thinned out before the
// question, so answering no leaves it in that shorter form.
bool frmKqDataOldLoad::cmdSave_Click() {
  {
    ui::WaitCursor wait;
    Grid2->hide();
    // Repeats go first, because they are only marked by an empty code and need the next call to
    // remove them.
    sortAndDropRepeats();
    dropRowsWithoutEmployee();
    Grid2->show();
  }
  // With no employee in any row there is nothing to ask about or store.
  if (Grid2->MaxRows() < 1) return false;
  if (showMessage(QStringLiteral("确定引入，保存为系统原始刷卡数据吗?"), ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
    return false;
  std::vector<SavedPunch> punches;
  for (int r = 1; r <= Grid2->MaxRows(); ++r) {
    // The day and time are read back from the text shown in the preview.
    const QDate day = punchDate(Grid2->GetText(colDate, r));
    const QString time = punchTime(Grid2->GetText(colTime, r));
    if (!day.isValid() || time.isEmpty()) continue;  // matched rows always have both
    punches.push_back({Grid2->GetText(colCode, r), day, time, Grid2->GetText(colShift, r)});
  }
  bool saved = false;
  {
    ui::WaitCursor wait;
    // The wait cursor ends with this block, before either message appears.
    saved = guarded("cmdSave_Click", [&] { savePunches(punches, kq().UserName); });
  }
  // The preview is kept after a failure, so the save can be tried again without a new import; it
  // is emptied only on success.
  if (!saved) {
    showMessage(QStringLiteral("原始刷卡数据引入保存失败,没有保存任何数据!"), ui::vbExclamation);
    return false;
  }
  showMessage(QStringLiteral("原始刷卡数据引入保存完毕!"), ui::vbInformation);
  emptyPreview();
  return true;
}

// The two buttons act on preview rows, so they are switched off together with the rows.
void frmKqDataOldLoad::emptyPreview() {
  Grid2->setMaxRows(0);
  cmdSave->setEnabled(false);
  CmdCancel->setEnabled(false);
}

void frmKqDataOldLoad::CmdCancel_Click() { emptyPreview(); }

// Enters the layout editing mode. Whatever is switched here must be switched back in
// CmdSetCancel_Click, including the form's cancel button, which for now ends the editing instead
// of closing the window.
void frmKqDataOldLoad::CmdSet_Click() {
  setLayoutLocked(false);
  CmdSetSave->setEnabled(true);
  CmdSetCancel->setEnabled(true);
  setCancelButton(CmdSetCancel);
  cmdSave->hide();
  CmdSet->setEnabled(false);
  cmdDataIn->setEnabled(false);
  cmdPrint->setEnabled(false);
  cmdQuit->setEnabled(false);
}

void frmKqDataOldLoad::Grid1_LeaveCell(int col, int row, int, int, bool&) {
  // Leaving the heading row or a place outside the rows corrects nothing.
  if (row < 1 || row > Grid1->MaxRows()) return;
  if (col == 3) {
    // The end may not lie before the start: start 5 with end 3 becomes 5. An empty end counts as 0
    // and also takes the start.
    if (cellNumber(*Grid1, 2, row) > cellNumber(*Grid1, 3, row)) Grid1->SetText(3, row, Grid1->GetText(2, row));
  } else if (col == 2 || col == 4) {
    // Start and order have no meaning below 1, so an empty or zero cell becomes 1.
    if (cellNumber(*Grid1, col, row) == 0) Grid1->SetText(col, row, QStringLiteral("1"));
  }
}

// Stores the layout and stays in editing mode, which only CmdSetCancel_Click leaves.
bool frmKqDataOldLoad::CmdSetSave_Click() {
  // Only the day is required, because year and month can come from the import month: dd alone
  // passes, yyyy-mm does not. Case is ignored.
  if (!TxtFmtDate->text().contains(QLatin1String("dd"), Qt::CaseInsensitive)) {
    showMessage(QStringLiteral("请输入需引入的数据中日期格式(yyyy-mm-dd)!"), ui::vbExclamation);
    return false;
  }
  const QString t = TxtFmtTime->text();
  // Hours and minutes are required, seconds are not: hh:mm passes.
  if (!t.contains(QLatin1String("hh"), Qt::CaseInsensitive) || !t.contains(QLatin1String("mm"), Qt::CaseInsensitive)) {
    showMessage(QStringLiteral("请输入需引入的数据中时间格式(hh:mm:ss)!"), ui::vbExclamation);
    return false;
  }
  if (showMessage(QStringLiteral("数据引入格式设置存盘:确定吗?"), ui::vbQuestion | ui::vbYesNo) != ui::vbYes) return false;
  std::vector<LayoutRow> rows;
  for (int r = 1; r <= Grid1->MaxRows(); ++r)
    rows.push_back({Grid1->GetText(1, r), Grid1->GetText(5, r), QString(), cellNumber(*Grid1, 2, r),
                    cellNumber(*Grid1, 3, r), cellNumber(*Grid1, 4, r)});
  if (!guarded("CmdSetSave_Click", [&] { saveFileLayout(rows, TxtFmtDate->text(), TxtFmtTime->text()); })) return false;
  // Without this, leaving the editing mode would ask about input that is already stored.
  setInputSaved();
  showMessage(QStringLiteral("数据引入格式设置存盘完毕!"), ui::vbInformation);
  return true;
}

// Reverses CmdSet_Click and shows the stored layout again, whether or not it was saved before.
void frmKqDataOldLoad::CmdSetCancel_Click() {
  // The layout is read back from the table: what was typed and not saved is asked about.
  if (!confirmDropInput()) return;
  // Must come before loadFileLayout, which would unlock the grid while this button is enabled.
  CmdSetSave->setEnabled(false);
  CmdSetCancel->setEnabled(false);
  cmdSave->show();
  CmdSet->setEnabled(true);
  cmdDataIn->setEnabled(true);
  cmdPrint->setEnabled(true);
  cmdQuit->setEnabled(true);
  setCancelButton(cmdQuit);
  loadFileLayout();
  // Repeated here because a failed load ends before it reaches its own lock.
  setLayoutLocked(true);
  // The boxes now match the table again, so nothing counts as unsaved.
  setInputSaved();
}

// Prints the preview as it stands, with the path of the chosen file as a labelled field.
void frmKqDataOldLoad::cmdPrint_Click() {
  QStringList fields{QStringLiteral("文件"), TxtPath->text()};
  guarded("cmdPrint_Click", [&] { printGrid(fields, Grid2, QStringLiteral("外部考勤数据读入"), {}, {}, {}, {QStringLiteral("文件")});
  });
}

// The dates, labels and grid are owned by the form as their parent and need no members; only the
// two buttons are kept.
frmKqDataOldRead::frmKqDataOldRead(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqDataOldRead"));
  setWindowTitle(QStringLiteral("读取考勤机数据"));
  setFixedSizeTw(7200, 4800);
  place(new QLabel(QStringLiteral("开始时间:"), this), 120, 165, 900, 255);
  auto* from = new QDateEdit(QDate::currentDate(), this);
  place(from, 1020, 120, 1500, 315);
  place(new QLabel(QStringLiteral("结束时间:"), this), 2700, 165, 900, 255);
  auto* to = new QDateEdit(QDate::currentDate(), this);
  place(to, 3600, 120, 1500, 315);
  auto* label = new QLabel(QStringLiteral("考勤机选择:"), this);
  label->setStyleSheet(QStringLiteral("color: blue;"));
  place(label, 120, 600, 1300, 255);
  auto* grid = new grid::Grid(this);
  place(grid, 120, 900, 5400, 3720);
  cmdStart = new QPushButton(QStringLiteral("开始(&B)"), this);
  place(cmdStart, 5760, 900, 1200, 375);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdQuit, 5760, 1380, 1200, 375);
  // No clock can be read from: "开始(&B)" has nothing to start.
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  setCancelButton(cmdQuit);
  shared::setFormFont(*this, kq().Language);
}

void frmKqDataOldRead::Form_Load() { shared::centerForm(*this); }

// The form is built anew for each opening, so the layout, card rules and clock list are read again
// each time. The request is not used.
void openDataOldLoadWindow(const WindowRequest&) {
  frmKqDataOldLoad form;
  ui::showModal(form);
}

void openDataOldReadWindow(const WindowRequest&) {
  frmKqDataOldRead form;
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
