/*
 * Lets the user create, edit, copy and delete the structure of a salary table: its name, item
 * rows, formula and calculation options. The member s_ holds the structure and the controls hold
 * what is typed; readGrid copies controls to s_, and showStructure rebuilds the controls from s_.
 * An operation that changes rows therefore reads the grid first, alters s_ and then shows it
 * again, or typing would be lost. The value s_.mode steers what is allowed: 2 for a table loaded
 * from the database, 1 for a new one, 0 for none shown. The current table's code and name live in
 * the record returned by gz(), which is shared beyond this window, and database errors are caught
 * here and logged to stderr.
 */
#include "zk_Gz_Ocx/frmGz_Set.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <algorithm>
#include <cstdio>

namespace zk_Gz_Ocx {

namespace {

// Grid columns count from 1, because column n takes its heading from heads[n - 1]. cNum is hidden
// and carries the item number, which lets an item keep its identity when the user changes its 序号.
// It must stay last, since cCount is defined as equal to it.
enum Col { cSeq = 1, cName, cType, cWidth, cDecimals, cComputed, cTotal, cHidden, cNum, cCount = cNum };

// The caption is what the button shows, the text is what goes into the formula. A null text marks
// the button that closes the toolbox.
struct Tool {
  const char* caption;
  const char* text;
};
// The position in this array is the button's index in Command7 and the argument of Command7_Click,
// so an entry can be added or moved here alone. Captions and inserted text may differ: ％ inserts
// "/100", so typing 5 and pressing it gives 5/100.
const Tool kTools[] = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"},   {"5", "5"},   {"6", "6"},    {"7", "7"},
                       {"8", "8"}, {"9", "9"}, {"0", "0"}, {"=", "="},   {".", "."},   {"[", "["},    {"]", "]"},
                       {"+", "+"}, {"-", "-"}, {"*", "*"}, {"/", "/"},   {",", ","},   {"\"", "\""},  {"<", "<"},
                       {">", ">"}, {"<>", "<>"}, {"％", "/100"}, {"如果", "IF"}, {"并且", "And"}, {"或者", "Or"},
                       {"(", "("}, {")", ")"}, {"Enter", "\r\n"}, {"Esc", nullptr}};

// In the second example an item [1] of 2000 gives [3] = 200, while 800 fails the condition and
// gives 0.
const QString kFormulaHint =
    QStringLiteral("1.栏目按序号引用: [2]=[1]+100 ;  2.条件公式: [3]=IF([1]>1000,[1]*0.1,0)  -- IF(A,B,C) 如果A为真,则取B值,否则取C值 ;");

// The text box separates lines with "\n" but the structure keeps "\r\n". showStructure does the
// reverse conversion, so the two must be changed together.
QString boxText(const QPlainTextEdit* box) { return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

int message(const QString& text, int buttons, const QString& title = {}) { return showMessage(text, buttons, title); }

}  // namespace

// Builds, places and connects the controls but reads no salary data; that waits for Form_Load.
// Positions and sizes passed to place are in twips, on the same scale as the 9660 by 7380 window.
frmGz_Set::frmGz_Set(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmGz_Set"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("工资结构"));
  setFixedSizeTw(9660, 7380);

  Label2 = new QLabel(QStringLiteral("工资结构"), this);
  QFont big = Label2->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  Label2->setFont(big);
  auto* Label1 = new QLabel(QStringLiteral("工资表名"), this);
  TxtName = new QLineEdit(this);
  TxtName->setObjectName(QStringLiteral("TxtName"));
  Grid1 = new grid::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  const char* edits[] = {"插入行", "删除行", "复制结构"};
  for (int i = 0; i < 3; ++i) CmdEdit[size_t(i)] = new QPushButton(QString::fromUtf8(edits[i]), this);
  Label3[0] = new QLabel(QStringLiteral("运算公式"), this);
  TxtFormual = new QPlainTextEdit(this);
  TxtFormual->setObjectName(QStringLiteral("TxtFormual"));
  Command6 = new QPushButton(QStringLiteral("工具箱"), this);
  Check1 = new QCheckBox(QStringLiteral("按部门核发"), this);
  auto* Label4_1 = new QLabel(QStringLiteral("存零位"), this);
  Combo2 = new QComboBox(this);
  auto* Label4_2 = new QLabel(QStringLiteral("工龄计算"), this);
  CombAge = new QComboBox(this);
  auto* Label5 = new QLabel(QStringLiteral("员工资料"), this);
  CombRs = new QComboBox(this);
  auto* Label4_0 = new QLabel(QStringLiteral("考勤数据"), this);
  Combkq = new QComboBox(this);
  Label3[1] = new QLabel(QStringLiteral("系统公式"), this);
  // Examples that pass the save's check: items by their 序号, no blank before "=".
  txtInform = new QLineEdit(kFormulaHint, this);
  txtInform->setReadOnly(true);
  txtInform->setCursorPosition(0);  // its first example in view
  txtInform->setToolTip(kFormulaHint);
  cmdSelect = new QPushButton(QStringLiteral("选择工资表"), this);
  cmdAdd = new QPushButton(QStringLiteral("新建工资表"), this);
  cmdDel = new QPushButton(QStringLiteral("删除工资表"), this);
  cmdChg = new QPushButton(QStringLiteral("确认"), this);
  cmdQuit = new QPushButton(QStringLiteral("取消>>"), this);
  setCancelButton(cmdQuit);

  picTools = new QFrame(this);
  picTools->setObjectName(QStringLiteral("picTools"));
  picTools->setFrameStyle(QFrame::Panel | QFrame::Raised);
  picTools->setAutoFillBackground(true);
  auto* toolTitle = new QLabel(QStringLiteral("工具箱"), picTools);
  toolTitle->setGeometry(ui::twipsToPx(60), ui::twipsToPx(30), ui::twipsToPx(2000), ui::twipsToPx(255));
  for (size_t i = 0; i < std::size(kTools); ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kTools[i].caption), picTools);
    // Without this a click on a tool would take the keyboard focus away from the formula box.
    b->setFocusPolicy(Qt::NoFocus);
    const int col = int(i % 8), row = int(i / 8);
    // Eight buttons to a row. The last of the 31 tools has index 30, so column 6 and row 3, and
    // lands at 3120, 1545; its lower edge at 1920 still fits the panel's height of 2040. A fifth
    // row would not fit.
    b->setGeometry(ui::twipsToPx(60 + col * 510), ui::twipsToPx(330 + row * 405), ui::twipsToPx(480),
                   ui::twipsToPx(375));
    Command7.push_back(b);
  }
  picTools->hide();

  place(Label2, 3600, 60, 2400, 420);
  place(Label1, 120, 600, 900, 255);
  place(TxtName, 1080, 570, 3600, 315);
  place(Grid1, 120, 960, 7680, 3240);
  for (int i = 0; i < 3; ++i) place(CmdEdit[size_t(i)], 7920, 960 + i * 480, 1560, 375);
  place(Label3[0], 120, 4320, 1200, 255);
  place(TxtFormual, 120, 4590, 5640, 1500);
  place(Command6, 5880, 4590, 1080, 375);
  place(Check1, 5880, 5100, 1920, 300);
  place(Label4_1, 5880, 5580, 780, 255);
  place(Combo2, 6720, 5520, 1080, 315);
  place(Label4_2, 7920, 2520, 1560, 255);
  place(CombAge, 7920, 2790, 1560, 315);
  place(Label5, 7920, 3240, 1560, 255);
  place(CombRs, 7920, 3510, 1560, 315);
  // Codes with their names: the list takes the free row under the grid.
  place(Label4_0, 5040, 4275, 840, 255);
  place(Combkq, 5880, 4230, 3600, 315);
  place(Label3[1], 120, 6210, 900, 255);
  place(txtInform, 1080, 6180, 8400, 315);
  const std::array<QPushButton*, 5> bottom = {cmdSelect, cmdAdd, cmdDel, cmdChg, cmdQuit};
  // Steps of 1560 with a width of 1440 leave gaps of 120. The fifth button starts at 7920 and ends
  // at 9360, inside the window's 9660.
  for (size_t i = 0; i < bottom.size(); ++i) place(bottom[i], 1680 + int(i) * 1560, 6720, 1440, 405);
  place(picTools, 1200, 1500, 4260, 2040);

  ui::ByteLimitRules nameRules;
  // The limit counts bytes, not characters, so a Chinese name reaches it with fewer than 40
  // characters.
  nameRules.maxBytes = 40;
  nameRules.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };  // payroll's own language
  ui::limitBytes(TxtName, nameRules);
  TxtName->installEventFilter(this);
  TxtFormual->installEventFilter(this);
  // A QLabel has no clicked signal, so presses on the two formula captions are caught in
  // eventFilter, where they open the toolbox.
  for (QLabel* l : Label3) l->installEventFilter(this);
  CombRs->installEventFilter(this);

  connect(cmdSelect, &QPushButton::clicked, this, &frmGz_Set::cmdSelect_Click);
  connect(cmdAdd, &QPushButton::clicked, this, &frmGz_Set::cmdAdd_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmGz_Set::cmdDel_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmGz_Set::cmdChg_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmGz_Set::cmdQuit_Click);
  for (int i = 0; i < 3; ++i)
    connect(CmdEdit[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdEdit_Click(i); });
  connect(Command6, &QPushButton::clicked, this, &frmGz_Set::Command6_Click);
  for (size_t i = 0; i < Command7.size(); ++i)
    connect(Command7[i], &QPushButton::clicked, this, [this, i] { Command7_Click(int(i)); });
  // The three lists use activated, which Qt emits only when the user picks an entry. With
  // currentIndexChanged, filling a list or setting its index from code would write into the
  // formula.
  connect(CombAge, &QComboBox::activated, this, &frmGz_Set::CombAge_Click);
  connect(CombRs, &QComboBox::activated, this, &frmGz_Set::CombRs_Click);
  connect(Combkq, &QComboBox::activated, this, &frmGz_Set::Combkq_Click);
  connect(Grid1, &grid::Grid::KeyDown, this, &frmGz_Set::Grid1_KeyDown);
  connect(Grid1, &grid::Grid::LeaveCell, this, &frmGz_Set::Grid1_LeaveCell);
  connect(Grid1, &grid::Grid::Change, this, &frmGz_Set::Grid1_Change);
  trackInput();
}

// Fills the lists, then shows the current table if gz() has a code, otherwise an empty locked
// structure. The grid must be set up before either is shown. A failure to read the employee
// captions is only logged, and the window opens with that list empty.
void frmGz_Set::Form_Load() {
  ui::centerForm(*this);
  setStructureGrid();
  CombRs->clear();
  try {
    for (const QString& c : employeeFieldCaptions(gzConn())) CombRs->addItem(c);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx: frmGz_Set: %s\n", e.what());
  }
  Combo2->clear();
  Combo2->addItems(roundingUnits());
  Combo2->setCurrentIndex(0);
  CombAge->clear();
  // The part before the tab is what CombAge_Click puts into the formula; the part after it only
  // explains the choice to the user.
  CombAge->addItems({QStringLiteral("工龄1\t(简单年)"), QStringLiteral("工龄2\t(周  年)"), QStringLiteral("工龄3\t(简单月)"),
                     QStringLiteral("工龄4\t(周  月)"), QStringLiteral("工龄5\t  (天)")});
  CombAge->setCurrentIndex(-1);
  for (QPushButton* b : CmdEdit) b->hide();
  if (!gz().PayCode.isEmpty()) {
    loadStructure();
  } else {
    s_ = Structure{};
    showStructure();
    lockStructure(true);
  }
  s_.changed = false;
  // A blank name means no table is on show, whether none was current or the current code was not
  // found, so the user is taken straight to the chooser.
  if (TxtName->text().isEmpty()) cmdSelect_Click();
  if (!gz().PayCode.isEmpty()) fillVariables();
}

void frmGz_Set::setStructureGrid() {
  Grid1->setMaxCols(cCount);
  Grid1->setMaxRows(1);
  const char* heads[] = {"序号", "名称", "类型", "位数", "小数位", "计算", "累计", "隐藏"};
  const double widths[] = {4, 17, 7.7, 6, 6, 6, 6, 6};
  // The loop ends at cHidden because the two arrays have eight entries; the ninth column, cNum, is
  // hidden and needs neither heading nor width.
  for (int c = cSeq; c <= cHidden; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
    Grid1->setColWidth(c, widths[c - 1]);
  }
  Grid1->setRowHeight(0, 25);
  // A row of -1 at both ends makes the range cover the whole column, so the cell type also holds
  // for rows added later.
  auto column = [](int c) { return grid::CellRange{c, -1, c, -1}; };
  Grid1->setCellType(column(cSeq), grid::CellType::Integer);
  Grid1->setTypeFloatMin(column(cSeq), 1);
  Grid1->setTypeFloatMax(column(cSeq), 999);
  Grid1->setCellType(column(cName), grid::CellType::Edit);
  Grid1->setTypeMaxEditLen(column(cName), 40);
  Grid1->setCellType(column(cType), grid::CellType::ComboBox);
  Grid1->setTypeComboBoxList(column(cType), itemTypes());
  Grid1->setCellType(column(cWidth), grid::CellType::Integer);
  Grid1->setTypeFloatMin(column(cWidth), 1);
  Grid1->setTypeFloatMax(column(cWidth), 255);
  Grid1->setCellType(column(cDecimals), grid::CellType::Integer);
  Grid1->setTypeFloatMin(column(cDecimals), 0);
  Grid1->setTypeFloatMax(column(cDecimals), 255);
  for (int c : {int(cComputed), int(cTotal), int(cHidden)}) Grid1->setCellType(column(c), grid::CellType::CheckBox);
  Grid1->setCellType(column(cNum), grid::CellType::Integer);
  Grid1->setColHidden(cNum, true);
}

// Rebuilds the controls from s_, discarding whatever they held. Anything typed that should survive
// must have gone through readGrid first.
void frmGz_Set::showStructure() {
  // While this is set, Grid1_Change ignores the cell writes below, which would otherwise count as
  // edits by the user.
  showing_ = true;
  Grid1->setRedraw(false);
  TxtName->setText(s_.name);
  TxtFormual->setPlainText(QString(s_.formula).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  Check1->setChecked(s_.fbm);
  Combo2->setCurrentIndex(s_.fcl);
  // An empty structure still gets one blank row to type into. readGrid recognises that row and
  // does not turn it into an item.
  const int rows = std::max<int>(1, int(s_.rows.size()));
  // Dropping to zero rows first discards the old cells, so nothing from a previously shown table
  // remains in the new rows.
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(rows);
  for (int r = 1; r <= rows; ++r) Grid1->setRowHeight(r, 13);
  for (size_t i = 0; i < s_.rows.size(); ++i) {
    const ItemRow& it = s_.rows[i];
    const int r = int(i) + 1;
    Grid1->SetText(cSeq, r, it.frow);
    Grid1->SetText(cName, r, it.fName);
    Grid1->SetText(cType, r, it.fsx);
    Grid1->SetText(cWidth, r, QString::number(it.fcd));
    Grid1->SetText(cDecimals, r, QString::number(it.fxs));
    Grid1->SetValue(cComputed, r, int(it.fjs));
    Grid1->SetValue(cTotal, r, int(it.flj));
    Grid1->SetValue(cHidden, r, int(it.fgq));
    Grid1->SetText(cNum, r, QString::number(it.fNum));
  }
  Grid1->setRedraw(true);
  showing_ = false;
}

// Copies the controls into s_. Only the fields the window shows are replaced; code, mode and the
// changed flag keep their values.
void frmGz_Set::readGrid() {
  s_.name = TxtName->text();
  s_.formula = boxText(TxtFormual);
  s_.fbm = Check1->isChecked();
  s_.fcl = std::max(0, Combo2->currentIndex());
  // Collected apart from s_.rows, because the loop still asks whether s_.rows was empty. The old
  // rows are replaced only after the last grid row is read.
  std::vector<ItemRow> rows;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    ItemRow it;
    it.frow = Grid1->GetText(cSeq, r).trimmed();
    it.fName = Grid1->GetText(cName, r);
    it.fsx = Grid1->GetText(cType, r);
    const QString w = Grid1->GetText(cWidth, r), d = Grid1->GetText(cDecimals, r);
    // A blank width becomes 10 and blank decimals become 2, while a typed 0 is kept as 0.
    // Grid1_KeyDown uses the same two defaults for the first item it creates.
    it.fcd = w.trimmed().isEmpty() ? 10 : int(vb::Val(w));
    it.fxs = d.trimmed().isEmpty() ? 2 : int(vb::Val(d));
    it.fjs = vb::Val(Grid1->GetText(cComputed, r)) != 0;
    it.flj = vb::Val(Grid1->GetText(cTotal, r)) != 0;
    it.fgq = vb::Val(Grid1->GetText(cHidden, r)) != 0;
    it.fNum = int(vb::Val(Grid1->GetText(cNum, r)));
    // The one empty row of an empty grid is no item.
    if (Grid1->MaxRows() == 1 && s_.rows.empty() && it.fName.isEmpty() && it.fsx.isEmpty() && it.frow.isEmpty() &&
        Grid1->GetText(cNum, r).isEmpty())
      break;
    rows.push_back(it);
  }
  s_.rows = std::move(rows);
}

// Reads the grid before answering, so the caller sees what is typed at this moment. The reference
// is to the window's own s_ and changes with later edits.
const Structure& frmGz_Set::structure() {
  readGrid();
  return s_;
}

// Locks or frees name, formula, options and grid together, and clears the changed flag. The
// read-only state of TxtName also serves lockDecimals and Grid1_KeyDown as the sign that the
// window is locked. The row buttons are not covered; callers show or hide them.
void frmGz_Set::lockStructure(bool locked) {
  TxtName->setReadOnly(locked);
  TxtFormual->setReadOnly(locked);
  Combo2->setEnabled(!locked);
  CombAge->setEnabled(!locked);
  Check1->setEnabled(!locked);
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, locked);
  s_.changed = false;
}

void frmGz_Set::loadStructure() {
  try {
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free one.
    Structure loaded = zk_Gz_Ocx::loadStructure(gzConn(), gz().PayCode);
    for (QPushButton* b : CmdEdit) b->show();
    if (loaded.mode == 2) {
      s_ = loaded;
      showStructure();
      lockStructure(false);
      // Must follow lockStructure: that call sets the lock for the entire grid, and lockDecimals
      // consults the read-only state it leaves behind.
      for (int r = 1; r <= Grid1->MaxRows(); ++r) lockDecimals(r);
    } else {
      // No such table: read-only, as with none chosen, so nothing typed is dropped by "确认".
      s_ = Structure{};
      showStructure();
      lockStructure(true);
      for (QPushButton* b : CmdEdit) b->hide();
    }
    // lockDecimals writes cells when showing_ is already off, so a changed flag raised by it is
    // cleared here.
    s_.changed = false;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx: frmGz_Set: %s\n", e.what());
  }
  setInputSaved();
}

// Offers the variables of the shown table, which exist only for one loaded from the database. For
// a new table or none, the list is left empty.
void frmGz_Set::fillVariables() {
  Combkq->clear();
  if (s_.mode != 2) return;
  try {
    Combkq->addItems(payVariableEntries(gzConn(), s_.code));
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx: frmGz_Set: %s\n", e.what());
  }
  // No entry starts out selected, so the box does not suggest a variable the user has not picked.
  Combkq->setCurrentIndex(-1);
  // A name longer than the box still reads whole in the list.
  QAbstractItemView* list = Combkq->view();
  const QFontMetrics fm(list->font());
  int widest = 0;
  for (int i = 0; i < Combkq->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(Combkq->itemText(i)));
  // Room is added for both frame edges, a scroll bar and 16 pixels of margin. With a widest entry
  // of 300, a frame of 1 and a scroll bar of 17 the minimum is 300 + 2 + 17 + 16 = 335.
  list->setMinimumWidth(widest + 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
}

// Returns true when no salary table exists, whether or not the user agrees to create one, and the
// caller then stops. A failed query counts as "tables may exist", so the result is false and the
// chooser still opens.
bool frmGz_Set::offerFirstTable() {
  bool none = false;
  try {
    db::Recordset rs = gzConn().open(QStringLiteral("SELECT fcode FROM tgzb"));
    none = rs.EOF_();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx: frmGz_Set: %s\n", e.what());
  }
  if (!none) return false;
  if (message(QStringLiteral("尚无工资表建立，请先建立工资表。\n是否现在新建工资表？"), ui::vbYesNo | ui::vbQuestion,
              QStringLiteral("工资结构")) == ui::vbYes)
    cmdAdd_Click();
  return true;
}

void frmGz_Set::cmdSelect_Click() {
  // With no salary table the chooser would offer nothing to choose.
  if (offerFirstTable()) return;
  // Asked before the chooser: a 是 saves the table shown, whichever is chosen next.
  if (!confirmDropInput()) return;
  if (!selectPayTable()) return;
  loadStructure();
  fillVariables();
  // Copying another table's structure is meant for a new table only. A loaded one has mode 2,
  // which disables the button until cmdAdd_Click enables it again.
  CmdEdit[2]->setEnabled(s_.mode == 1);
}

void frmGz_Set::cmdAdd_Click() {
  if (!confirmDropInput()) return;
  for (QPushButton* b : CmdEdit) b->show();
  s_ = newStructure();
  showStructure();
  lockStructure(false);
  // A new table has no attendance variables yet.
  Combkq->clear();
  // Comes after showStructure, which would wipe the proposed cells, and before the changed flag is
  // cleared, so the proposal does not count as the user's edit.
  proposeFirstRow();
  s_.changed = false;
  setInputSaved();
  TxtName->setFocus();
  CmdEdit[2]->setEnabled(true);
}

// Writes to the grid only; s_ learns of the row at the next readGrid. With 序号 and number filled
// in, the row is no longer taken for the placeholder of an empty grid and is read as an item.
void frmGz_Set::proposeFirstRow() {
  if (s_.mode != 1 || Grid1->MaxRows() < 1 || !Grid1->GetText(cSeq, 1).isEmpty()) return;
  Grid1->SetText(cSeq, 1, QStringLiteral("1"));
  Grid1->SetText(cNum, 1, QStringLiteral("0"));
}

void frmGz_Set::cmdDel_Click() {
  // The window shows no table after a deletion.
  if (!confirmDropInput()) return;
  if (!selectPayTable()) return;
  GzRecord& r = gz();
  if (message(QStringLiteral("是否确认删除：%1-%2?").arg(r.PayCode, r.PayName), ui::vbYesNo | ui::vbQuestion,
              QStringLiteral("删除工资表")) != ui::vbYes)
    return;
  try {
    // The function puts its questions and notices through the callback. When it returns false the
    // window and the current table are left as they are.
    if (!deleteSalaryTable(gzConn(), r.PayCode, [](const QString& t, int b) { return message(t, b); })) return;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx: frmGz_Set: delete: %s\n", e.what());
    message(QStringLiteral("工资表未能删除: ") + db::userText(e), ui::vbExclamation);
    return;
  }
  // The deleted table is no longer current, and the window shows none.
  r.PayCode.clear();
  r.PayName.clear();
  s_ = Structure{};
  showStructure();
  lockStructure(true);
  Combkq->clear();
  for (QPushButton* b : CmdEdit) b->hide();
  setInputSaved();
}

// Closes the window only after a successful save; a refused or failed one leaves it open with the
// input still there.
void frmGz_Set::cmdChg_Click() {
  if (saveShown()) unload();
}

// Reads the controls, saves, and returns true only when the structure was stored. A database error
// is shown to the user and leaves the window's content untouched.
bool frmGz_Set::saveShown() {
  readGrid();
  SaveContext ctx;
  // The names a formula may refer to are taken from the two lists as filled, so the save works
  // with the same names the user could pick.
  for (int i = 0; i < CombRs->count(); ++i) ctx.employeeCaptions << CombRs->itemText(i);
  for (int i = 0; i < Combkq->count(); ++i) ctx.variableEntries << Combkq->itemText(i);
  ctx.baseMoneyCode = gz().baseMoneyCode;
  ctx.message = [](const QString& t, int b) { return message(t, b); };
  bool saved = false;
  try {
    saved = saveStructure(gzConn(), s_, ctx);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx: frmGz_Set: save: %s\n", e.what());
    message(QStringLiteral("工资结构未能保存: ") + db::userText(e), ui::vbExclamation);
    return false;
  }
  if (!saved) {
    // Blank new rows the save removed are gone from the grid too.
    const bool changed = s_.changed;
    showStructure();
    // Puts the flag back to what saveStructure left, so that redrawing cannot alter it.
    s_.changed = changed;
    return false;
  }
  setInputSaved();
  return true;
}

void frmGz_Set::cmdQuit_Click() {
  if (!confirmDropInput()) return;
  ui::WaitCursor wait;
  unload();
}

// Sets two separate marks: s_.changed goes along with the structure into saveStructure, while
// setInputTyped tells the form that there is unsaved input.
void frmGz_Set::markChanged() {
  s_.changed = true;
  setInputTyped();
}

void frmGz_Set::CmdEdit_Click(int index) {
  // Needed before any of the three actions, since each ends in showStructure and would otherwise
  // drop cells typed since the last read.
  readGrid();
  switch (index) {
    case 0: {
      // The active row counts from 1 and the vector from 0, so the new item lands below the active
      // row. With three rows and row 2 active, at is 2 and the item becomes grid row 3. The clamp
      // covers an empty structure, whose single blank grid row has no item behind it.
      const int at = std::clamp(Grid1->ActiveRow(), 0, int(s_.rows.size()));
      ItemRow r;
      r.fNum = nextItemNumber(s_);
      // Proposed: one above the highest 序号 in use; the user may renumber.
      int highest = 0;
      // With 序号 1, 2 and 5 in use the proposal is 6; gaps are not filled.
      for (const ItemRow& it : s_.rows) highest = std::max(highest, int(vb::Val(it.frow)));
      r.frow = QString::number(highest + 1);
      s_.rows.insert(s_.rows.begin() + at, r);
      markChanged();
      showStructure();
      Grid1->SetActiveCell(cSeq, at + 1);
      Grid1->setFocus();
      break;
    }
    case 1: {
      const int row = Grid1->ActiveRow();
      // The blank row of an empty structure has no item to delete, so row 1 is turned away here
      // when s_.rows is empty.
      if (row < 1 || row > int(s_.rows.size())) return;
      if (message(QStringLiteral("是否确认删除第%1条工资栏目？").arg(row), ui::vbYesNo | ui::vbQuestion,
                  QStringLiteral("工资结构")) != ui::vbYes)
        return;
      deleteRow(s_, row - 1);
      showStructure();
      setInputTyped();
      break;
    }
    case 2: {
      GzRecord& g = gz();
      const QString code = g.PayCode, name = g.PayName;
      const bool chosen = selectPayTable();
      const QString from = g.PayCode;
      // selectPayTable reports its choice by changing the current table, which here is only the
      // source of the copy. The previous code and name go back before anything else happens, so
      // cancelling or a failed copy cannot leave the source as the current table.
      g.PayCode = code;
      g.PayName = name;
      if (!chosen) return;
      try {
        copyStructure(gzConn(), s_, from);
      } catch (const db::Error& e) {
        std::fprintf(stderr, "zk_Gz_Ocx: frmGz_Set: copy: %s\n", e.what());
        return;
      }
      showStructure();
      markChanged();
      break;
    }
    default: break;
  }
}

// The panel lies over the grid and stays open while tools are used, until the Esc button hides it.
void frmGz_Set::Command6_Click() {
  picTools->raise();
  picTools->show();
}

void frmGz_Set::Command7_Click(int index) {
  if (index < 0 || index >= int(std::size(kTools))) return;
  if (!kTools[index].text) {
    picTools->hide();
    return;
  }
  insertAtCaret(QString::fromUtf8(kTools[index].text));
}

// Used by the toolbox. With "34" selected in "12+34", pressing 5 gives "12+534".
void frmGz_Set::insertAtCaret(const QString& text) {
  // At the caret: a selection is not replaced, it follows the inserted text.
  QTextCursor c = TxtFormual->textCursor();
  // selectionStart is the lower end of the selection in whichever direction it was made; with
  // nothing selected it is the caret itself.
  const int at = c.selectionStart();
  c.clearSelection();
  c.setPosition(at);
  c.insertText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // textCursor returns a copy, so without this the visible caret would not follow the insertion.
  TxtFormual->setTextCursor(c);
  TxtFormual->setFocus();
  markChanged();
}

// Used by the three lists. Unlike insertAtCaret it overwrites: insertText on a cursor with a
// selection deletes the selected text first.
void frmGz_Set::replaceSelection(const QString& text) {
  QTextCursor c = TxtFormual->textCursor();
  c.insertText(text);
  TxtFormual->setTextCursor(c);
  markChanged();
}

void frmGz_Set::CombAge_Click() {
  if (CombAge->currentIndex() < 0) return;
  // The entry "工龄2\t(周  年)" is cut at the tab and enters the formula as [工龄2].
  replaceSelection(QLatin1Char('[') + CombAge->currentText().section(QLatin1Char('\t'), 0, 0) + QLatin1Char(']'));
}

void frmGz_Set::CombRs_Click() {
  if (CombRs->currentIndex() < 0 || CombRs->currentText().trimmed().isEmpty()) return;
  // Employee captions are used whole, without cutting at a tab, and trimmed so that no blanks end
  // up inside the brackets.
  replaceSelection(QLatin1Char('[') + CombRs->currentText().trimmed() + QLatin1Char(']'));
}

void frmGz_Set::Combkq_Click() {
  if (Combkq->currentIndex() < 0) return;
  replaceSelection(QLatin1Char('[') + Combkq->currentText().section(QLatin1Char('\t'), 0, 0) + QLatin1Char(']'));
}

// Enter in the name box moves on to the first grid cell, proposing a first row if the table is
// new. The key is zeroed to report it as used.
void frmGz_Set::TxtName_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  proposeFirstRow();
  Grid1->SetActiveCell(cSeq, 1);
  Grid1->setFocus();
}

// Enter in the last visible column of the last row appends a row and moves to its start. Elsewhere
// in the grid, or in a locked window, the key is left alone.
void frmGz_Set::Grid1_KeyDown(int& keyCode, int) {
  if (keyCode != 13) return;  // the grid reports key codes, Enter as 13
  if (Grid1->ActiveCol() != cHidden || Grid1->ActiveRow() != Grid1->MaxRows() || TxtName->isReadOnly()) return;
  keyCode = 0;
  readGrid();
  // The blank row of an empty grid is not an item, so it becomes item 1 here first. The appended
  // row is then number 2 and not a second number 1.
  if (s_.rows.empty()) s_.rows.push_back(ItemRow{QStringLiteral("1"), {}, {}, 10, 2, false, false, false, 0});
  ItemRow r;
  r.fNum = nextItemNumber(s_);
  r.frow = QString::number(s_.rows.size() + 1);
  s_.rows.push_back(r);
  markChanged();
  showStructure();
  Grid1->SetActiveCell(cSeq, int(s_.rows.size()));
}

// A text item has no decimals, so its cell is forced to 0 and locked. For other types the cell
// follows the lock state of the window, so switching a row back from 文字栏 frees it again.
void frmGz_Set::lockDecimals(int row) {
  if (Grid1->GetText(cType, row) == QStringLiteral("文字栏")) {
    Grid1->SetText(cDecimals, row, QStringLiteral("0"));
    Grid1->setLock(cDecimals, row, true);
  } else {
    Grid1->setLock(cDecimals, row, TxtName->isReadOnly());
  }
}

// Applies the rules that depend on a finished cell: a type fixes the decimals cell, and a name
// must differ from those in the other rows.
void frmGz_Set::Grid1_LeaveCell(int col, int row, int, int, bool& cancel) {
  if (row < 1 || row > Grid1->MaxRows()) return;
  if (col == cType) lockDecimals(row);
  if (col != cName) return;
  const QString name = Grid1->GetText(cName, row);
  if (name.isEmpty()) return;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    if (r == row || Grid1->GetText(cName, r) != name) continue;
    // If row 3 repeats the 奖金 of row 1 it becomes 奖金2. That name is not compared again here;
    // setting cancel asks the grid to hold the cell, and the check runs anew when it is next left.
    Grid1->SetText(cName, row, name + QLatin1Char('2'));
    message(QStringLiteral("工资栏目名称与第 %1行重复。").arg(r), ui::vbOKOnly);
    cancel = true;
    return;
  }
}

void frmGz_Set::Grid1_Change(int, int) {
  if (!showing_) s_.changed = true;
}

bool frmGz_Set::eventFilter(QObject* watched, QEvent* event) {
  // With no table shown there is nothing to name, so focus goes to the button that creates one.
  // Returning false still lets the box process the event.
  if (watched == TxtName && event->type() == QEvent::FocusIn && s_.mode == 0) {
    cmdAdd->setFocus();
    return false;
  }
  if (watched == TxtName && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      int key = 13;
      TxtName_KeyPress(key);
      // Swallows Enter, so that it does not travel on to the dialog after the focus has moved to
      // the grid.
      return true;
    }
  }
  if ((watched == Label3[0] || watched == Label3[1]) && event->type() == QEvent::MouseButtonPress) {
    Command6_Click();
    return true;
  }
  // Space inserts the caption currently showing, which allows the same employee field to be
  // inserted again without opening the list.
  if (watched == CombRs && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    CombRs_Click();
    return true;
  }
  if (watched == TxtFormual && event->type() == QEvent::KeyPress && !TxtFormual->isReadOnly()) {
    const QString t = static_cast<QKeyEvent*>(event)->text();
    if (!(t.size() == 1 && (t[0].isDigit() || t[0] == u'[' || t[0] == u']'))) s_.changed = true;
  }
  return ui::Form::eventFilter(watched, event);
}

void openStructureWindow() {
  // The window lives on the stack and is destroyed when the modal run ends, so no pointer to it
  // may be kept.
  frmGz_Set f;
  ui::showModal(f);
}

}  // namespace zk_Gz_Ocx
