/*
 * Edits the rows of text printed above and below a table, three cells to a row, and the fonts of
 * the table's column heads and body. Loading fills one grid per band from the stored page lines;
 * row edits then stay in the grids until the window is left, when both bands are written back
 * together. The band whose grid last had the focus is the one the row, font and function commands
 * work on. Edits are reported through one change flag and a four-character mask, which decide on
 * leaving whether to ask about saving and how to word the question. Table fonts go straight into
 * the shared print task.
 */
#include "zk_Pnt/frmPntTabSet.h"
#include "db/Error.h"

#include "grid/Grid.h"
#include "print/Color.h"
#include "print/FontMap.h"
#include "shared/Helpers.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlPnt.h"
#include "zk_Pnt/mdlTask.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>

namespace zk_Pnt {

namespace {

// Doubled where the grids are set up, so a cell's edit limit is 260.
constexpr int kCellChars = 130;

// Starts from the FontSpec defaults and replaces name, size and colour only where the cell's style
// carries them; an empty name or a size of 0 or less keeps the default. Sizes round half to even,
// so 10.5 becomes 10 and 11.5 becomes 12. Flags are -1 for on and 0 for off, so compare them with
// 0, not 1.
FontSpec cellFont(const grid::Grid& g, int col, int row) {
  const grid::Style st = g.cellStyle(col, row);
  FontSpec f;
  if (st.has(grid::Style::FFontName) && !st.fontName.isEmpty()) f.name = st.fontName;
  if (st.has(grid::Style::FFontSize) && st.fontSize > 0) f.size = int16_t(vb::roundHalfEven(st.fontSize));
  f.bold = st.bold ? -1 : 0;
  f.italic = st.italic ? -1 : 0;
  f.underline = st.underline ? -1 : 0;
  f.strikethru = st.strike ? -1 : 0;
  if (st.has(grid::Style::FForeColor)) {
    const QColor c = QColor::fromRgb(st.foreColor);
    f.color = int32_t(print::vbRGB(c.red(), c.green(), c.blue()));
  }
  return f;
}

// Counterpart of cellFont. It sets each attribute outright, so nothing of the cell's earlier font
// remains, and a size below 1 is raised to 1.
void setCellFont(grid::Grid& g, int col, int row, const FontSpec& f) {
  g.setFontName(col, row, f.name);
  g.setFontSize(col, row, std::max<int>(1, f.size));
  g.setFontBold(col, row, f.bold != 0);
  g.setFontItalic(col, row, f.italic != 0);
  g.setFontUnderline(col, row, f.underline != 0);
  g.setFontStrikethru(col, row, f.strikethru != 0);
  g.setForeColor(col, row, print::vbColor(uint32_t(f.color)));
}

// Font for labels and the font dialog. QFont has no colour, so f.color is lost here and callers
// must keep it themselves. Qt rejects point sizes of 0 or less, hence the lower bound of 1.
QFont qFontOf(const FontSpec& f) {
  QFont q(print::resolveFontFamily(f.name));
  q.setPointSize(std::max<int>(1, f.size));
  q.setBold(f.bold != 0);
  q.setItalic(f.italic != 0);
  q.setUnderline(f.underline != 0);
  q.setStrikeOut(f.strikethru != 0);
  return q;
}

}  // namespace

// Builds and wires the controls; captions come later, in Form_Load, which finds the fixed labels
// by the object names given here.
FrmPntTabSet::FrmPntTabSet(QWidget* parent) : ui::Form(parent) {
  setFixedSizeTw(7035, 4545);
  editArea = new QWidget(this);
  editArea->setAutoFillBackground(true);
  QPalette pal = editArea->palette();
  pal.setColor(QPalette::Window, Qt::white);
  editArea->setPalette(pal);
  place(editArea, 0, 0, 7035, 3960);
  auto label = [&](int l, int t, int w, const QString& objectName) {
    auto* lb = new QLabel(editArea);
    lb->setObjectName(objectName);
    ui::place(lb, l, t, w, 255);
    return lb;
  };
  label(90, 500, 500, QStringLiteral("lblHead"));
  Grid1 = new grid::Grid(editArea);
  ui::place(Grid1, 620, 90, 6300, 1250);
  label(90, 1700, 500, QStringLiteral("lblTab"));
  LabTab = label(620, 1700, 3000, QStringLiteral("LabTab"));
  label(90, 2050, 500, QStringLiteral("lblContent"));
  LabContent = label(620, 2050, 3000, QStringLiteral("LabContent"));
  // QLabel has no clicked signal, so mouse presses on these two are caught in eventFilter.
  for (QLabel* l : {LabTab, LabContent}) {
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }
  label(90, 3000, 500, QStringLiteral("lblFoot"));
  grid2 = new grid::Grid(editArea);
  ui::place(grid2, 620, 2600, 6300, 1250);
  for (int y : {1500, 2450}) {
    auto* line = new QFrame(editArea);
    line->setFrameShape(QFrame::HLine);
    ui::place(line, 90, y, 6855, 30);
  }
  imgLogo = new QLabel(editArea);
  imgLogo->setVisible(false);

  CmdInsertLine = new QPushButton(this);
  CmdDelLine = new QPushButton(this);
  cmdPGPic = new QPushButton(this);
  CmdPGFont = new QPushButton(this);
  CmdPGFun = new QPushButton(this);
  cmdReturn = new QPushButton(this);
  int left = 90;
  for (QPushButton* b : {CmdInsertLine, CmdDelLine, cmdPGPic, CmdPGFont, CmdPGFun, cmdReturn}) {
    place(b, left, 4050, 1080, 375);
    left += 1150;
  }
  setCancelButton(cmdReturn);

  // A child of the form, not of editArea: openFunctionList disables editArea, and the list must
  // stay usable meanwhile.
  fraFun = new QFrame(this);
  fraFun->setFrameShape(QFrame::Box);
  fraFun->setAutoFillBackground(true);
  QPalette cyan = fraFun->palette();
  cyan.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
  fraFun->setPalette(cyan);
  place(fraFun, 2017, 480, 3000, 3000);
  auto* funCaption = new QLabel(fraFun);
  funCaption->setObjectName(QStringLiteral("lblFun"));
  ui::place(funCaption, 90, 60, 2800, 255);
  List1 = new QListWidget(fraFun);
  ui::place(List1, 90, 360, 2820, 2050);
  asAssisPopup1 = new QPushButton(fraFun);
  asAssisPopup2 = new QPushButton(fraFun);
  ui::place(asAssisPopup1, 400, 2500, 1000, 375);
  ui::place(asAssisPopup2, 1600, 2500, 1000, 375);
  asAssisPopup1->setDefault(true);
  fraFun->setVisible(false);

  connect(CmdInsertLine, &QPushButton::clicked, this, &FrmPntTabSet::insertPageRow);
  connect(CmdDelLine, &QPushButton::clicked, this, &FrmPntTabSet::deletePageRow);
  connect(cmdPGPic, &QPushButton::clicked, this, &FrmPntTabSet::insertPicture);
  connect(CmdPGFont, &QPushButton::clicked, this, &FrmPntTabSet::chooseCellFont);
  connect(CmdPGFun, &QPushButton::clicked, this, &FrmPntTabSet::openFunctionList);
  connect(cmdReturn, &QPushButton::clicked, this, &FrmPntTabSet::cmdReturn_Click);
  connect(asAssisPopup1, &QPushButton::clicked, this, &FrmPntTabSet::asAssisPopup1_Click);
  connect(asAssisPopup2, &QPushButton::clicked, this, &FrmPntTabSet::asAssisPopup2_Click);
  connect(List1, &QListWidget::itemDoubleClicked, this, &FrmPntTabSet::asAssisPopup1_Click);
  for (grid::Grid* g : {Grid1, grid2}) {
    // Kind 0 raises the change flag without marking the mask, so typing alone leads to the general
    // save question.
    connect(g, &grid::Grid::Change, this, [this] { markChanged(0); });
    // Recorded on losing the focus as well as on gaining it, so the band is still known when a
    // button has taken the focus.
    connect(g, &grid::Grid::LostFocus, this, [this, g] { currentBand = g == Grid1 ? 1 : 2; });
    connect(g, &grid::Grid::GotFocus, this, [this, g] { currentBand = g == Grid1 ? 1 : 2; });
    // Moving forward past the end appends an empty row; a backward move is ignored.
    connect(g, &grid::Grid::Advance, this, [this, g](bool next) {
      if (!next) return;
      g->setMaxRows(g->MaxRows() + 1);
      markChanged(0);
    });
  }
  // Keeps the foot columns in line with the head columns. It works one way: resizing a column in
  // grid2 leaves Grid1 alone.
  connect(Grid1, &grid::Grid::ColWidthChange, this, [this](int c1, int c2) {
    for (int c = c1; c <= c2; ++c) grid2->setColWidth(c, Grid1->ColWidth(c));
  });
}

// Formats whole columns, with row -1, while the grids have no rows; loadPageRows sets the row
// counts afterwards.
void FrmPntTabSet::setupRowGrids() {
  for (grid::Grid* g : {Grid1, grid2}) {
    g->setMaxCols(3);
    g->setMaxRows(0);
    g->setColWidth(1, 17.68);
    g->setColWidth(2, 17.68);
    g->setColWidth(3, 17.75);
    g->setDisplayColHeaders(true);
    for (int c = 1; c <= 3; ++c) {
      g->setCellType(c, -1, grid::CellType::Edit);
      g->setTypeMaxEditLen(grid::CellRange::block(c, -1, c, -1), kCellChars * 2);
      g->setTypeHAlign(grid::CellRange::block(c, -1, c, -1),
                       c == 1 ? grid::AlignLeft : c == 2 ? grid::AlignCenter : grid::AlignRight);
    }
  }
}

// Bands count from 0 here, as readPageLines takes them, while currentBand uses 1 for Grid1 and 2
// for grid2.
void FrmPntTabSet::loadPageRows() {
  for (int band = 0; band <= 1; ++band) {
    grid::Grid* g = band == 0 ? Grid1 : grid2;
    g->setRedraw(false);
    g->setMaxRows(0);
    const PageLines lines = readPageLines(band);
    g->setMaxRows(int(lines.size()));
    for (size_t r = 0; r < lines.size(); ++r)
      for (int c = 0; c < 3; ++c) {
        // Lines and cells count from 0, the grid from 1: lines[0][2] lands in column 3 of row 1.
        const PageCell& cell = lines[r][size_t(c)];
        // A cell that was not stored keeps the grid's own font instead of getting one set.
        if (!cell.stored) continue;
        g->SetText(c + 1, int(r) + 1, cell.text);
        setCellFont(*g, c + 1, int(r) + 1, cell.font);
      }
    g->setRedraw(true);
  }
}

void FrmPntTabSet::showFontOnLabel(QLabel* label, const FontSpec& f) { label->setFont(qFontOf(f)); }

void FrmPntTabSet::Form_Load() {
  PntState& s = state();
  shared::setFormFont(*this, s.Language);
  setWindowTitle(getResText(488) + getResText(582));
  CmdInsertLine->setText(getResText(542));
  CmdDelLine->setText(getResText(543));
  cmdPGPic->setText(getResText(487) + getResText(581));
  CmdPGFont->setText(getResText(520) + QStringLiteral("(&F)"));
  CmdPGFun->setText(getResText(544) + QStringLiteral("(&U)"));
  cmdReturn->setText(getResText(536) + QStringLiteral(">>"));
  asAssisPopup1->setText(getResText(537));
  asAssisPopup2->setText(getResText(536));
  // These names must match the object names set in the constructor: findChild returns null for an
  // unknown name, and the result is used directly.
  const std::pair<const char*, int> labels[] = {{"lblHead", 564}, {"lblTab", 553}, {"lblContent", 566}, {"lblFoot", 565}};
  for (const auto& [name, id] : labels) findChild<QLabel*>(QLatin1String(name))->setText(getResText(id));
  LabTab->setText(getResText(595));
  LabContent->setText(getResText(596));
  findChild<QLabel*>(QStringLiteral("lblFun"))->setText(getResText(544) + getResText(540));
  setupRowGrids();
  // Mask positions from the left: head rows, foot rows, column head font, body font.
  changeMask = QStringLiteral("0000");
  changed = false;
  currentBand = 1;
  loadPageRows();
  List1->clear();
  // The list text itself is what gets inserted between braces. Text 504 is also the function
  // readyToLeave insists on, so both places must use the same id.
  for (int id : {504, 505, 506, 508, 509, 510, 511}) List1->addItem(getResText(id));
  for (const FunctionRow& row : s.functionTable) List1->addItem(row.key);
  showFontOnLabel(LabTab, s.task.headFont);
  showFontOnLabel(LabContent, s.task.bodyFont);
  shared::centerForm(*this);
  Grid1->setFocus();
}

// Kinds 1 to 4 set the matching mask character, so kind 3 turns 0000 into 0010; other values only
// raise the flag.
void FrmPntTabSet::markChanged(int kind) {
  changed = true;
  if (kind >= 1 && kind <= 4) changeMask[kind - 1] = QLatin1Char('1');
}

// Puts the new row below the active one, or first in an empty band. With 3 rows and row 2 active,
// at is 3: the grid grows to 4 rows and the old row 3 moves down. With row 3 active, at is 4, and
// the row gained by growing is already the new one, so nothing is inserted.
void FrmPntTabSet::insertPageRow() {
  grid::Grid* g = bandGrid();
  const int active = g->MaxRows() > 0 ? g->ActiveRow() : 0;
  const int at = active <= 0 || g->MaxRows() == 0 ? 1 : active + 1;
  const int before = g->MaxRows();
  g->setMaxRows(before + 1);
  if (at <= before) g->InsertRows(at, 1);
  // Holds the growth to exactly one row even if InsertRows raised the count itself.
  if (g->MaxRows() > before + 1) g->setMaxRows(before + 1);
  g->SetActiveCell(1, at);
  if (g->MaxRows() > 1) g->setRowHeight(g->MaxRows(), g->RowHeight(g->MaxRows() - 1));
  g->setFocus();
  markChanged(currentBand);
}

void FrmPntTabSet::deletePageRow() {
  grid::Grid* g = bandGrid();
  const int row = g->MaxRows() > 0 ? g->ActiveRow() : 0;
  if (row <= 0) return;
  const QString question = getResText(611) + getResText(currentBand == 1 ? 564 : 565) + getResText(515) +
                           QString::number(row) + getResText(612);
  if (pntMsgBox(question, ui::vbYesNo) != ui::vbYes) return;
  const int before = g->MaxRows();
  g->DeleteRows(row, 1);
  // Shrinks the grid only if DeleteRows left the count as it was; otherwise a second row would go.
  if (g->MaxRows() == before) g->setMaxRows(before - 1);
  g->setFocus();
  markChanged(currentBand);
}

// Remembers the target cell before the list takes the focus, and locks the grids so that it stays
// valid until one of the two popup buttons ends the choice. An empty band gives row 0, which
// passes the check here and is answered with a message in asAssisPopup1_Click.
void FrmPntTabSet::openFunctionList() {
  grid::Grid* g = bandGrid();
  targetRow = g->MaxRows() > 0 ? g->ActiveRow() : 0;
  targetCol = g->ActiveCol();
  if (targetRow == -1 || targetCol == -1) return;
  editArea->setEnabled(false);
  fraFun->setVisible(true);
  fraFun->raise();
  List1->setFocus();
}

void FrmPntTabSet::asAssisPopup1_Click() {
  if (!List1->currentItem()) return;
  chosenFunction = List1->currentItem()->text();
  // The editing area is released before the row check, so the window is usable again on either
  // outcome.
  fraFun->setVisible(false);
  editArea->setEnabled(true);
  if (targetRow <= 0) {
    ui::MsgBox(getResText(610), ui::vbExclamation, windowTitle());
    return;
  }
  grid::Grid* g = bandGrid();
  const int col = std::clamp(targetCol, 1, 3);
  // Appends to the end of the cell, whatever the caret position: "No." with function X becomes
  // "No.{X}".
  g->SetText(col, targetRow, g->GetText(col, targetRow) + QStringLiteral("{") + chosenFunction + QStringLiteral("}"));
  markChanged(currentBand);
}

void FrmPntTabSet::asAssisPopup2_Click() {
  chosenFunction.clear();
  fraFun->setVisible(false);
  editArea->setEnabled(true);
}

// Pictures are accepted in the head band only. Double braces around a path mark a picture, single
// braces a function.
void FrmPntTabSet::insertPicture() {
  if (currentBand == 2) {
    ui::MsgBox(getResText(613), ui::vbInformation, windowTitle());
    return;
  }
  int row = Grid1->MaxRows() > 0 ? Grid1->ActiveRow() : 0, col = Grid1->ActiveCol();
  if (row <= 0) row = 1;
  if (col <= 0) col = 1;
  const QString text = Grid1->GetText(col, row);
  // A cell already holding a picture offers its path as the starting point: "{{a.bmp}}" has 9
  // characters, so 5 are taken from position 2, giving "a.bmp".
  const QString start = text.startsWith(QStringLiteral("{{")) && text.endsWith(QStringLiteral("}}"))
                            ? text.mid(2, text.size() - 4)
                            : QString();
  const QString filter = getResText(575) + QStringLiteral("(*.bmp;*.dib)|*.bmp;*.dib|GIF ") + getResText(576) +
                         QStringLiteral("(*.gif)|*.gif|JPEG ") + getResText(576) + QStringLiteral("(*.jpg)|*.jpg|") +
                         getResText(577) + QStringLiteral("  (*.wmf;*.emf)|*.wmf;*.emf|") + getResText(578) +
                         QStringLiteral("(*.ico;*.cur)|*.ico;*.cur|") + getResText(579) + QStringLiteral("(*.*)|*.*");
  const QString path = chooseFile(start, getResText(539), filter);
  if (path.isEmpty()) return;
  // Loading the picture first proves it readable; on failure the preview is cleared and the cell
  // keeps its text.
  QPixmap pic(path);
  if (pic.isNull()) {
    imgLogo->clear();
    imgLogo->setVisible(false);
    ui::MsgBox(getResText(609), ui::vbExclamation, windowTitle());
    return;
  }
  // An empty band gets its first row only now, so cancelling or an unreadable picture adds none.
  if (Grid1->MaxRows() < row) Grid1->setMaxRows(row);
  Grid1->SetText(col, row, QStringLiteral("{{") + path + QStringLiteral("}}"));
  imgLogo->setPixmap(pic);
  imgLogo->setGeometry(Grid1->geometry().topLeft().x(), Grid1->geometry().top(), pic.width(), pic.height());
  imgLogo->setVisible(true);
  imgLogo->raise();
  markChanged(1);
}

void FrmPntTabSet::chooseCellFont() {
  ui::WaitCursor wait;
  grid::Grid* g = bandGrid();
  const int row = g->MaxRows() > 0 ? g->ActiveRow() : 0, col = g->ActiveCol();
  if (row <= 0 || col <= 0) {
    markChanged(currentBand);
    return;
  }
  FontSpec f = cellFont(*g, col, row);
  const std::optional<QFont> chosen = ui::getFont(qFontOf(f), getResText(520));
  // A cancelled dialog hands back what it was filled with.
  if (chosen) {
    // The dialog returns no colour, so f keeps the active cell's. pointSize is -1 for a font sized
    // in pixels, which the lower bound turns into 1.
    f.name = chosen->family();
    f.size = int16_t(std::max(1, chosen->pointSize()));
    f.bold = chosen->bold() ? -1 : 0;
    f.italic = chosen->italic() ? -1 : 0;
    f.underline = chosen->underline() ? -1 : 0;
    f.strikethru = chosen->strikeOut() ? -1 : 0;
  }
  grid::CellRange block = g->IsBlockSelected() ? g->SelectedBlock() : grid::CellRange::cell(col, row);
  // A negative end means up to the last row or column: a block with r1 and r2 at -1 covers rows 1
  // to MaxRows.
  for (int r = std::max(1, block.r1); r <= std::min(g->MaxRows(), block.r2 < 0 ? g->MaxRows() : block.r2); ++r)
    for (int c = std::max(1, block.c1); c <= std::min(3, block.c2 < 0 ? 3 : block.c2); ++c) setCellFont(*g, c, r, f);
  markChanged(currentBand);
}

void FrmPntTabSet::chooseTableFont(bool columnHeads) {
  ui::WaitCursor wait;
  // A reference into the shared task, so a chosen font counts in memory at once; readyToLeave
  // stores it through savePrintTask.
  FontSpec& f = columnHeads ? state().task.headFont : state().task.bodyFont;
  QLabel* label = columnHeads ? LabTab : LabContent;
  const std::optional<QFont> chosen = ui::getFont(qFontOf(f), label->text());
  if (chosen) {
    f.name = chosen->family();
    f.size = int16_t(vb::roundHalfEven(chosen->pointSizeF()));
    f.bold = chosen->bold() ? -1 : 0;
    f.italic = chosen->italic() ? -1 : 0;
    f.underline = chosen->underline() ? -1 : 0;
    f.strikethru = chosen->strikeOut() ? -1 : 0;
  }
  showFontOnLabel(label, f);
  markChanged(columnHeads ? 3 : 4);
}

// Returns true when the window may close. The head rows must contain the function of text 504 in
// braces, even if nothing was edited; only then does the save question follow.
bool FrmPntTabSet::readyToLeave() {
  const QString company = QStringLiteral("{") + getResText(504) + QStringLiteral("}");
  bool found = false;
  for (int r = 1; r <= Grid1->MaxRows() && !found; ++r)
    for (int c = 1; c <= 3 && !found; ++c) {
      if (!Grid1->GetText(c, r).contains(company)) continue;
      found = true;
      // Checks the first cell found, going row by row, and raises a size such as 8 to 9 after a
      // message.
      if (cellFont(*Grid1, c, r).size < 9) {
        ui::MsgBox(getResText(614), ui::vbInformation, windowTitle());
        Grid1->setFontSize(c, r, 9);
      }
    }
  if (!found) {
    ui::MsgBox(getResText(615), ui::vbExclamation, windowTitle());
    return false;
  }
  if (!changed) return true;
  // A single mark names the matching subject. Several marks, such as 1010, or none after plain
  // typing, give the general text 552.
  const int subject = changeMask == QStringLiteral("1000")   ? 564
                      : changeMask == QStringLiteral("0100") ? 565
                      : changeMask == QStringLiteral("0010") ? 553
                      : changeMask == QStringLiteral("0001") ? 566
                                                             : 552;
  const int answer = pntMsgBox(getResText(subject) + getResText(616), ui::vbYesNoCancel + ui::vbQuestion);
  if (answer == ui::vbCancel) return false;
  if (answer == ui::vbYes) {
    try {
      // Both bands are written in full whichever one changed; the task is saved only when a table
      // font was marked.
      writePageLines(linesOf(*Grid1), linesOf(*grid2));
      if (changeMask[2] == QLatin1Char('1') || changeMask[3] == QLatin1Char('1')) savePrintTask();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zk_Pnt: savePageRows: %s\n", e.what());
      ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, windowTitle());
      // The change flag is still set, so the window stays open with the edits and the next attempt
      // asks again.
      return false;
    }
  }
  // Reached after a successful save and after No alike.
  changed = false;
  return true;
}

// Takes the text and font of every cell, empty ones included; a grid without rows gives an empty
// list.
PageLines FrmPntTabSet::linesOf(const grid::Grid& g) const {
  PageLines lines(size_t(std::max(0, g.MaxRows())));
  for (int r = 1; r <= g.MaxRows(); ++r)
    for (int c = 1; c <= 3; ++c) {
      PageCell& cell = lines[size_t(r) - 1][size_t(c) - 1];
      cell.text = g.GetText(c, r);
      cell.font = cellFont(g, c, r);
    }
  return lines;
}

void FrmPntTabSet::cmdReturn_Click() {
  if (!readyToLeave()) return;
  ui::WaitCursor wait;
  // Keeps Form_QueryUnload from asking a second time while unload runs.
  leaving_ = true;
  unload();
  leaving_ = false;
}

// Only the close box is questioned; other ways of unloading pass straight through.
void FrmPntTabSet::Form_QueryUnload(int& cancel, int mode) {
  // The close box asks as the return button does: edits are never dropped unasked.
  if (mode == ui::vbFormControlMenu && !leaving_ && !readyToLeave()) cancel = 1;
}

bool FrmPntTabSet::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && (o == LabTab || o == LabContent)) {
    // Returning true consumes the press, so the label does not handle it as well.
    chooseTableFont(o == LabTab);
    return true;
  }
  return ui::Form::eventFilter(o, e);
}

}  // namespace zk_Pnt
