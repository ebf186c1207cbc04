/*
 * Edits the assignments of the current salary table: each gives an item a source and a list of
 * value ranges with a text per range. Choosing an entry in cboName loads it into curItem_,
 * curSource_ and the grid, and saving writes these back in one transaction. The grid cells are
 * locked; a line is changed through the panel Picture4, and the item and source through Picture3.
 * A new assignment exists only in cboName and unsavedSources_ until it is saved. showing_ is set
 * while code rearranges cboName, so that the change is not taken for a choice by the user.
 */
#include "zk_Gz_Ocx/frmGz_SetValue.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <cstdio>
#include <functional>

namespace zk_Gz_Ocx {

namespace {

// The grid keeps at least this many rows. The blank ones among them are skipped when the lines are
// gathered.
constexpr int kMinLines = 10;
// Shared by the grid columns, the typed bounds and the gathered lines, so that bounds are compared
// and stored with the same rounding.
constexpr int kBoundDecimals = 2;

// False when work failed; callers that test it stop there and leave their own state as it was.
bool guarded(const std::function<void()>& work) { return dbGuarded("frmGz_SetValue", work); }

qlonglong tableNumber() { return payTableNumber(gz().PayCode).toLongLong(); }

// The entry of a drop-down list that is chosen; typed text that names none is no choice.
int chosenIndex(const QComboBox* box) {
  // An editable box can still hold the index of an earlier choice after its text was changed, so
  // the index counts only while the two agree.
  const int i = box->currentIndex();
  return i >= 0 && box->itemText(i) == box->currentText() ? i : -1;
}

// Cuts off the explanation after the tab: "[工龄1]\t(简单年)" gives "[工龄1]". An entry without a tab
// comes back whole.
QString sourceOf(const QString& entry) { return entry.section(QLatin1Char('\t'), 0, 0); }

// A bound as typed, rounded as the grid keeps it; nullopt when the text is no number.
std::optional<vb::Currency> boundOf(const QString& text) {
  vb::Currency c;
  if (!vb::Currency::parse(text.trimmed(), c)) return std::nullopt;
  // For example, 12.346 becomes 12.35.
  return c.round(kBoundDecimals);
}

}  // namespace

// The part before the tab is what gets stored as the source, the rest is shown for the reader. The
// list is built once and lives as long as the program, so the reference stays valid.
const QStringList& seniorityEntries() {
  static const QStringList entries = {
      QStringLiteral("[工龄1]\t(简单年)"), QStringLiteral("[工龄2]\t(周  年)"), QStringLiteral("[工龄3]\t(简单月)"),
      QStringLiteral("[工龄4]\t(周  月)"), QStringLiteral("[工龄5]\t  (天)")};
  return entries;
}

// Returns the first grid row that conflicts with the range bottom to top meant for row edited, or
// 0 for none. rows[0] is grid row 1, and a blank row is an empty entry, so positions match row
// numbers. Rows above must end below bottom and rows below must begin above top, which keeps the
// lines ascending.
int rangeConflict(const std::vector<RowBounds>& rows, int edited, vb::Currency bottom, vb::Currency top) {
  for (int k = 1; k <= int(rows.size()); ++k) {
    const RowBounds& b = rows[size_t(k - 1)];
    // The edited row is about to get new bounds, so its old ones do not count.
    if (k == edited || !b) continue;
    // Touching ends conflict: with 200 to 300 in row 2, a bottom of 300 for row 3 returns 2, while
    // 300.01 passes. A line out of order is caught as well: 50 to 60 placed below 100 to 200
    // overlaps nothing, yet 50 <= 200.
    if (k < edited && bottom <= b->second) return k;
    if (k > edited && b->first <= top) return k;
  }
  return 0;
}

void saveAssignment(db::Connection& conn, const QString& code, const QString& item, const QString& source,
                    const std::vector<RangeLine>& lines) {
  const qlonglong number = payTableNumber(code).toLongLong();
  db::Transaction t = conn.begin();
  // The item's row is updated if there is one; the insert follows when the update reports no row.
  if (conn.execute(QStringLiteral("UPDATE tgzgsb SET fproject = ? WHERE fGzCode = ? AND frail = ?"),
                   {source, number, item}) == 0)
    conn.execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (?, ?, ?)"),
                 {number, item, source});
  // The ranges are replaced as a whole, so lines removed in the grid disappear from the table too.
  // An error before the commit keeps the old ones.
  conn.execute(QStringLiteral("DELETE FROM tgzgs WHERE fGzCode = ? AND fName = ?"), {number, item});
  for (const RangeLine& l : lines)
    conn.execute(QStringLiteral("INSERT INTO tgzgs (fGzCode, fName, fbottom, ftop, fformula) VALUES (?, ?, ?, ?, ?)"),
                 {number, item, vb::Variant(l.bottom), vb::Variant(l.top), l.value});
  t.commit();
}

// Gives a stored assignment another item, another source or both. newItem must not have an
// assignment of its own yet, or the ranges of the two would mix under one name; cmdAdd_Click
// checks this. For an assignment not saved yet the updates match no row and change nothing.
void changeAssignment(db::Connection& conn, const QString& code, const QString& oldItem, const QString& newItem,
                      const QString& newSource) {
  const qlonglong number = payTableNumber(code).toLongLong();
  db::Transaction t = conn.begin();
  conn.execute(QStringLiteral("UPDATE tgzgsb SET frail = ?, fproject = ? WHERE fGzCode = ? AND frail = ?"),
               {newItem, newSource, number, oldItem});
  // Ranges are tied to their assignment by the item name alone, so they have to follow a rename. A
  // change of source does not touch them.
  if (newItem != oldItem)
    conn.execute(QStringLiteral("UPDATE tgzgs SET fName = ? WHERE fGzCode = ? AND fName = ?"),
                 {newItem, number, oldItem});
  t.commit();
}

// Source and ranges go together. Ranges left behind would turn up again under a later assignment
// of the same item, since they are read by item name.
void deleteAssignment(db::Connection& conn, const QString& code, const QString& item) {
  const qlonglong number = payTableNumber(code).toLongLong();
  db::Transaction t = conn.begin();
  conn.execute(QStringLiteral("DELETE FROM tgzgsb WHERE fGzCode = ? AND frail = ?"), {number, item});
  conn.execute(QStringLiteral("DELETE FROM tgzgs WHERE fGzCode = ? AND fName = ?"), {number, item});
  t.commit();
}

std::vector<RangeLine> assignmentLines(db::Connection& conn, const QString& code, const QString& item) {
  std::vector<RangeLine> lines;
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT fbottom, ftop, fformula FROM tgzgs WHERE fGzCode = ? AND fName = ? ORDER BY fbottom"),
      {payTableNumber(code).toLongLong(), item});
  for (; !rs.EOF_(); rs.MoveNext())
    lines.push_back({rs[0].toCurrency(), rs[1].toCurrency(), rs[2].isNull() ? QString() : rs[2].toString()});
  return lines;
}

frmGz_SetValue::frmGz_SetValue(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmGz_SetValue"));
  setWindowTitle(QStringLiteral("工资特别栏目计算"));
  setFixedSizeTw(8010, 5940);

  // Commands: menu entry and toolbar key side by side, enabled together.
  struct Cmd {
    const char* key;
    const char* menuText;
    const char* keyText;
    const char* shortcut;
    void (frmGz_SetValue::*slot)();
  };
  const Cmd fileCmds[] = {
      {"SelGZB", "选择工资表", "选择工资表", "F5", &frmGz_SetValue::mnuSelect_Click},
      {"NewGZB", "新建", "新建", "Ctrl+N", &frmGz_SetValue::mnuNew_Click},
      {"MendGZB", "修改", "修改", "Ctrl+E", &frmGz_SetValue::mnuMend_Click},
      {"DelGZB", "删除", "删除", "Ctrl+D", &frmGz_SetValue::mnuDel_Click},
      {"SaveGZB", "保存", "保存", "F2", &frmGz_SetValue::mnuSave_Click},
      {"ReturnGZB", "返回", "返回", "Ctrl+Q", &frmGz_SetValue::mnuReturn_Click},
  };
  const Cmd lineCmds[] = {
      {"InsertLine", "插入行(&I)", "插入行", nullptr, &frmGz_SetValue::mnuInsertLine_Click},
      {"DelLine", "删除行(&D)", "删除行", nullptr, &frmGz_SetValue::mnuDelLine_Click},
      {"AppendLine", "追加行(&A)", "追加行", nullptr, &frmGz_SetValue::mnuAppendLine_Click},
      {"Edit", "编  辑(&E)", "编辑", nullptr, &frmGz_SetValue::mnuEditLine_Click},
  };
  menuBar = new QMenuBar(this);
  mnuFile = menuBar->addMenu(QStringLiteral("文件(&F)"));
  mnuEdit = menuBar->addMenu(QStringLiteral("编辑(&E)"));
  Toolbar1 = new QToolBar(this);
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Files both actions under the same key, by which enable and commandEnabled find them. Only the
  // menu action gets the shortcut: Qt treats one key sequence on two active actions as ambiguous
  // and would trigger neither.
  auto addCmd = [this](QMenu* menu, const Cmd& c) {
    const QString key = QString::fromLatin1(c.key);
    QAction* m = menu->addAction(QString::fromUtf8(c.menuText));
    if (c.shortcut) {
      m->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut)));
      m->setShortcutContext(Qt::WindowShortcut);
    }
    QAction* t = Toolbar1->addAction(QString::fromUtf8(c.keyText));
    t->setObjectName(key);
    menu_.insert(key, m);
    tool_.insert(key, t);
    connect(m, &QAction::triggered, this, c.slot);
    connect(t, &QAction::triggered, this, c.slot);
  };
  for (const Cmd& c : fileCmds) {
    addCmd(mnuFile, c);
    if (QLatin1String(c.key) == QLatin1String("SelGZB") || QLatin1String(c.key) == QLatin1String("SaveGZB"))
      mnuFile->addSeparator();
  }
  Toolbar1->addSeparator();
  for (const Cmd& c : lineCmds) addCmd(mnuEdit, c);
  // The bar heights depend on font and style, so they are measured, and the main area takes the
  // rest: bars of 300 and 400 twips leave 5940 - 700 = 5240.
  const int menuHeight = ui::pxToTwips(menuBar->sizeHint().height());
  const int barHeight = ui::pxToTwips(Toolbar1->sizeHint().height());
  place(menuBar, 0, 0, 8010, menuHeight);
  place(Toolbar1, 0, menuHeight, 8010, barHeight);

  // Main area.
  Picture1 = new QFrame(this);
  place(Picture1, 0, menuHeight + barHeight, 8010, 5940 - menuHeight - barHeight);
  auto label = [](const QString& text, QWidget* parent, int l, int t, int w) {
    auto* lb = new QLabel(text, parent);
    ui::place(lb, l, t, w, 270);
    return lb;
  };
  QLabel* title = label(QStringLiteral("工资特别栏目计算"), Picture1, 120, 60, 7770);
  ui::place(title, 120, 60, 7770, 420);
  title->setAlignment(Qt::AlignCenter);
  QFont big = title->font();
  big.setPointSize(16);
  big.setBold(true);
  title->setFont(big);
  label(QStringLiteral("工资表名："), Picture1, 240, 570, 1000);
  Label1 = label(QString(), Picture1, 1240, 570, 3000);
  // A label has no click signal; eventFilter turns a double click on it into the choice of a
  // salary table.
  Label1->installEventFilter(this);
  label(QStringLiteral("赋值栏目："), Picture1, 240, 930, 1000);
  cboName = new QComboBox(Picture1);
  ui::place(cboName, 1240, 900, 2400, 315);
  label(QStringLiteral("取值项目："), Picture1, 3900, 930, 1000);
  Labxm = label(QString(), Picture1, 4900, 930, 2900);
  Grid1 = new grid::Grid(Picture1);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  // The grid starts at 1320 and is 1380 shorter than the main area, which leaves a margin of 60
  // below it.
  ui::place(Grid1, 120, 1320, 7770, 5940 - menuHeight - barHeight - 1380);
  Grid1->setMaxCols(3);
  Grid1->SetText(1, 0, QStringLiteral("取值下限"));
  Grid1->SetText(2, 0, QStringLiteral("取值上限"));
  Grid1->SetText(3, 0, QStringLiteral("取值"));
  Grid1->setColWidth(1, 14);
  Grid1->setColWidth(2, 14);
  Grid1->setColWidth(3, 36);
  const grid::CellRange bounds = grid::CellRange{1, -1, 2, -1};
  Grid1->setCellType(bounds, grid::CellType::Float);
  Grid1->setTypeFloatDecimalPlaces(bounds, kBoundDecimals);
  Grid1->setTypeFloatMin(bounds, -999999999.99);
  Grid1->setTypeFloatMax(bounds, 999999999.99);
  Grid1->setTypeMaxEditLen(grid::CellRange{3, -1, 3, -1}, 80);

  // Pair panel.
  Picture3 = new QFrame(this);
  Picture3->setFrameShape(QFrame::Panel);
  Picture3->setFrameShadow(QFrame::Raised);
  Picture3->setAutoFillBackground(true);
  // The position is provisional, only the size counts: openPanel centres a panel each time it is
  // shown. The same goes for the other two panels.
  ui::place(Picture3, 0, 0, 4320, 1800);
  label(QStringLiteral("赋值栏目："), Picture3, 240, 270, 1000);
  Combo1 = new QComboBox(Picture3);
  Combo1->setEditable(true);
  // Without this, Enter would add typed text to the list, and chosenIndex would then accept it as
  // a real entry.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  ui::place(Combo1, 1300, 240, 2760, 315);
  label(QStringLiteral("取值项目："), Picture3, 240, 690, 1000);
  Combo2 = new QComboBox(Picture3);
  Combo2->setEditable(true);
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  ui::place(Combo2, 1300, 660, 2760, 315);
  cmdAdd = new QPushButton(QStringLiteral("确定(&O)"), Picture3);
  ui::place(cmdAdd, 1620, 1230, 1140, 375);
  cmdAddCancel = new QPushButton(QStringLiteral("取消>>"), Picture3);
  ui::place(cmdAddCancel, 2920, 1230, 1140, 375);

  // Line editor.
  Picture4 = new QFrame(this);
  Picture4->setFrameShape(QFrame::Panel);
  Picture4->setFrameShadow(QFrame::Raised);
  Picture4->setAutoFillBackground(true);
  ui::place(Picture4, 0, 0, 4860, 1920);
  label(QStringLiteral("下限："), Picture4, 240, 270, 660);
  TxtBottom = new QLineEdit(Picture4);
  ui::place(TxtBottom, 900, 240, 1500, 315);
  label(QStringLiteral("上限："), Picture4, 2580, 270, 660);
  TxtTop = new QLineEdit(Picture4);
  ui::place(TxtTop, 3240, 240, 1440, 315);
  label(QStringLiteral("取值："), Picture4, 240, 690, 660);
  TxtValue = new QLineEdit(Picture4);
  ui::place(TxtValue, 900, 660, 3360, 315);
  // The formula column's width: forty double-byte characters. A byte filter, not a length
  // in characters, so that an item put in at the caret goes in whole or not at all.
  ui::setByteLimit(TxtValue, 80);
  cmdYg = new QPushButton(QStringLiteral("…"), Picture4);
  cmdYg->setToolTip(QStringLiteral("请选择取值栏目"));
  ui::place(cmdYg, 4320, 660, 360, 315);
  cmdRecord = new QPushButton(QStringLiteral("确定(&O)"), Picture4);
  ui::place(cmdRecord, 2240, 1320, 1140, 375);
  cmdRecCancel = new QPushButton(QStringLiteral("取消>>"), Picture4);
  ui::place(cmdRecCancel, 3540, 1320, 1140, 375);
  ui::ByteLimitRules boundRules;
  // Nine characters keep a typed bound within the limits of the grid columns: the largest is
  // 999999999, below 999999999.99.
  boundRules.maxBytes = 9;
  boundRules.numeric = true;
  // Partial numbers pass while typing; the OK button asks for a whole one.
  boundRules.isNumber = [](const QString& t) {
    // Lets through the empty text, "-", "." and "12.", which occur on the way to a number, but no
    // letters and no second point.
    static const QRegularExpression partial(QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*$"));
    return partial.match(t).hasMatch();
  };
  boundRules.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
  ui::limitBytes(TxtBottom, boundRules);
  ui::limitBytes(TxtTop, boundRules);

  // Item picker.
  Picture2 = new QFrame(this);
  Picture2->setFrameShape(QFrame::Panel);
  Picture2->setFrameShadow(QFrame::Raised);
  Picture2->setAutoFillBackground(true);
  ui::place(Picture2, 0, 0, 3600, 3000);
  label(QStringLiteral("请选择取值栏目："), Picture2, 120, 120, 2600);
  List1 = new QListWidget(Picture2);
  ui::place(List1, 120, 420, 3360, 1920);
  cmdList = new QPushButton(QStringLiteral("确定(&O)"), Picture2);
  ui::place(cmdList, 1060, 2460, 1140, 375);
  cmdListCancel = new QPushButton(QStringLiteral("取消>>"), Picture2);
  ui::place(cmdListCancel, 2340, 2460, 1140, 375);
  for (QFrame* p : {Picture2, Picture3, Picture4}) p->hide();
  // Enter moves between boxes; no button takes it as the default.
  for (QPushButton* b : findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }

  // The signal also comes when code fills or clears the list, and with index -1 when nothing is
  // chosen.
  connect(cboName, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!showing_) showAssignment(i);
  });
  connect(TxtBottom, &QLineEdit::returnPressed, this, [this] { TxtTop->setFocus(); });
  connect(TxtTop, &QLineEdit::returnPressed, this, [this] { TxtValue->setFocus(); });
  connect(TxtValue, &QLineEdit::returnPressed, this, [this] { cmdRecord->setFocus(); });
  connect(cmdAdd, &QPushButton::clicked, this, &frmGz_SetValue::cmdAdd_Click);
  connect(cmdAddCancel, &QPushButton::clicked, this, &frmGz_SetValue::cmdAddCancel_Click);
  connect(cmdRecord, &QPushButton::clicked, this, &frmGz_SetValue::cmdRecord_Click);
  connect(cmdRecCancel, &QPushButton::clicked, this, &frmGz_SetValue::cmdRecCancel_Click);
  connect(cmdYg, &QPushButton::clicked, this, &frmGz_SetValue::cmdYg_Click);
  connect(cmdList, &QPushButton::clicked, this, &frmGz_SetValue::cmdList_Click);
  connect(cmdListCancel, &QPushButton::clicked, this, &frmGz_SetValue::cmdListCancel_Click);
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { cmdList_Click(); });
  connect(Grid1, &grid::Grid::DblClick, this, &frmGz_SetValue::Grid1_DblClick);
  connect(Grid1, &grid::Grid::KeyPress, this, &frmGz_SetValue::Grid1_KeyPress);
  connect(Grid1, &grid::Grid::RightClick, this, [this](int clickType, int, int, const QPoint& at) {
    if (clickType == 2) mnuEdit->popup(at);
  });
  shared::setFormFont(*this, gz().Language);
  // Typing in the pair panel, the line editor and the grid changes the current assignment;
  // the assignment list only chooses which is shown.
  trackInput();
  ignoreInput(cboName);
}

// Asks isHidden and not isVisible, since a panel opened in a window that is not on screen itself
// would not count as visible.
bool frmGz_SetValue::panelOpen() const {
  // Shortcuts reach the window while a panel covers the commands.
  return !Picture2->isHidden() || !Picture3->isHidden() || !Picture4->isHidden();
}

// A key that was not registered gives null pointers and counts as disabled.
bool frmGz_SetValue::commandEnabled(const QString& key) const {
  const QAction* m = menu_.value(key);
  const QAction* t = tool_.value(key);
  return m && t && m->isEnabled() && t->isEnabled();
}

void frmGz_SetValue::enable(const QString& key, bool on) {
  if (QAction* m = menu_.value(key)) m->setEnabled(on);
  if (QAction* t = tool_.value(key)) t->setEnabled(on);
}

void frmGz_SetValue::setLineCommands(bool on) {
  for (const char* k : {"InsertLine", "DelLine", "AppendLine", "Edit"}) enable(QString::fromLatin1(k), on);
}

// Picture2 opens on top of Picture4 and blocks just that panel. The main area and the bars were
// already blocked when Picture4 opened and stay so after Picture2 closes, until Picture4 closes
// too.
void frmGz_SetValue::openPanel(QFrame* panel, bool open) {
  if (panel == Picture2) {
    Picture4->setEnabled(!open);
  } else {
    Picture1->setEnabled(!open);
    menuBar->setEnabled(!open);
    Toolbar1->setEnabled(!open);
  }
  if (open) {
    centerPicture(*panel, *this);
    // The panels share the window with the main area, so an opened one must be brought to the
    // front.
    panel->raise();
  }
  panel->setVisible(open);
}

// Clears the old rows before the row count changes, then makes room for the lines to come: 3 lines
// give 10 rows, 14 lines give 14.
void frmGz_SetValue::emptyLines(int rows) {
  Grid1->ClearRange(1, 1, 3, Grid1->MaxRows(), true);
  Grid1->setMaxRows(std::max(rows, kMinLines));
  // -1 throughout addresses the whole grid. The lock is set again wherever rows are added, so that
  // new rows are covered as well.
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

void frmGz_SetValue::Form_Load() {
  Grid1->setMaxRows(kMinLines);
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  bool ok = false;
  guarded([&] { ok = getPayTable(); });
  curItem_.clear();
  curSource_.clear();
  ui::centerForm(*this);
  pairMode = PairNone;
  // Has to come before showSalaryTable, which switches these commands on again when an assignment
  // comes up.
  for (const char* k : {"MendGZB", "SaveGZB", "DelGZB"}) enable(QString::fromLatin1(k), false);
  setLineCommands(false);
  if (!ok) {
    // Without a salary table there is nothing to add an assignment to; the command for choosing a
    // table stays available.
    enable(QStringLiteral("NewGZB"), false);
    return;
  }
  showSalaryTable();
}

void frmGz_SetValue::clearAssignment() {
  curItem_.clear();
  curSource_.clear();
  Labxm->clear();
  emptyLines();
  for (const char* k : {"MendGZB", "SaveGZB", "DelGZB"}) enable(QString::fromLatin1(k), false);
  // Nothing is left on show that could be saved, so no question about changes may follow.
  setInputSaved();
}

void frmGz_SetValue::showSalaryTable() {
  // The pending sources are kept by item name alone and would be mistaken for those of an equally
  // named item in the next table.
  unsavedSources_.clear();
  if (gz().PayCode.isEmpty()) {
    enable(QStringLiteral("NewGZB"), false);
    for (QComboBox* c : {cboName, Combo1, Combo2}) c->clear();
    List1->clear();
    clearAssignment();
    return;
  }
  // Nothing of the table shown before stays to be saved under this one.
  clearAssignment();
  guarded([this] {
    loadAssignments();
    loadItemLists();
  });
  Label1->setText(gz().PayName);
  enable(QStringLiteral("NewGZB"), true);
}

void frmGz_SetValue::loadAssignments() {
  showing_ = true;
  cboName->clear();
  showing_ = false;
  db::Connection& conn = gzConn();
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT frail FROM tgzgsb WHERE fGzCode = ? ORDER BY ") + conn.dialect().pinyin(QStringLiteral("frail")),
      {tableNumber()});
  QStringList names;
  for (; !rs.EOF_(); rs.MoveNext()) names << rs[0].toString();
  // Qt selects the first entry when items are added to an empty box. That selection is suppressed
  // and undone with -1, so that setting index 0 below is a real change and shows the first
  // assignment once.
  showing_ = true;
  cboName->addItems(names);
  cboName->setCurrentIndex(-1);
  showing_ = false;
  if (!names.isEmpty()) cboName->setCurrentIndex(0);
}

void frmGz_SetValue::loadItemLists() {
  Combo1->clear();
  Combo2->clear();
  List1->clear();
  Combo2->addItems(seniorityEntries());
  db::Recordset rs =
      gzConn().open(QStringLiteral("SELECT fName, fjs FROM tgzjg WHERE fGzCode = ? ORDER BY frow, fNum"),
                    {tableNumber()});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString name = rs[0].toString();
    // Just the items with fjs 0 can be assigned to or picked into a value text; as a source in
    // Combo2 each item of the table is offered.
    if (rs[1].toLong() == 0) {
      Combo1->addItem(name);
      List1->addItem(name);
    }
    Combo2->addItem(name);
  }
  // Undoes the selection Qt makes while filling, so that item and source have to be chosen.
  Combo1->setCurrentIndex(-1);
  Combo2->setCurrentIndex(-1);
}

void frmGz_SetValue::showAssignment(int index) {
  // curItem_, curSource_ and the grid still hold the previous assignment here, so a save at this
  // point goes to the right item. Later they would already be overwritten.
  if (index >= 0 && !askSaveChanges()) {
    // 取消 keeps the assignment with its changes on show.
    showing_ = true;
    // Puts the list back on the assignment still on show. showing_ keeps this from calling the
    // method again.
    cboName->setCurrentIndex(cboName->findText(curItem_, Qt::MatchExactly));
    showing_ = false;
    return;
  }
  setLineCommands(index >= 0);
  if (index < 0) return;
  for (const char* k : {"MendGZB", "SaveGZB", "DelGZB"}) enable(QString::fromLatin1(k), true);
  const QString name = cboName->itemText(index);
  guarded([&] {
    db::Recordset rs = gzConn().open(QStringLiteral("SELECT frail, fproject FROM tgzgsb WHERE fGzCode = ? AND frail = ?"),
                                     {tableNumber(), name});
    curItem_ = name;
    // A new assignment not saved yet keeps the source it was given.
    curSource_ = rs.EOF_() ? unsavedSources_.value(name) : rs[1].toString();
    const std::vector<RangeLine> lines = assignmentLines(gzConn(), gz().PayCode, name);
    Grid1->setRedraw(false);
    emptyLines(int(lines.size()));
    for (int r = 1; r <= int(lines.size()); ++r) {
      const RangeLine& l = lines[size_t(r - 1)];
      Grid1->SetValue(1, r, l.bottom.toDouble());
      Grid1->SetValue(2, r, l.top.toDouble());
      Grid1->SetText(3, r, l.value);
    }
    Grid1->setRedraw(true);
  });
  Labxm->setText(curSource_);
  // Filling the cells is no edit, so the assignment starts out as saved.
  setInputSaved();
  Picture1->setEnabled(true);
}

// Gathers the grid rows as lines to store. A row without a lower bound is no line, whatever its
// other cells hold, so blank rows may stand between filled ones.
std::vector<RangeLine> frmGz_SetValue::gridLines() const {
  std::vector<RangeLine> lines;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    if (Grid1->GetText(1, r).isEmpty()) continue;
    // The cells give their numbers as doubles; rounding brings back the two-decimal value that was
    // entered.
    lines.push_back({vb::Currency::fromDouble(Grid1->number(1, r)).round(kBoundDecimals),
                     vb::Currency::fromDouble(Grid1->number(2, r)).round(kBoundDecimals), Grid1->GetText(3, r)});
  }
  return lines;
}

void frmGz_SetValue::mnuSelect_Click() {
  if (panelOpen()) return;
  // Must precede the choice of table, because the save writes to gz().PayCode, which names the old
  // table up to then.
  if (!askSaveChanges()) return;
  if (selectPayTable()) showSalaryTable();
}

void frmGz_SetValue::mnuNew_Click() {
  if (panelOpen()) return;
  openPanel(Picture3, true);
  Combo1->setFocus();
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
  enable(QStringLiteral("MendGZB"), true);
  enable(QStringLiteral("SaveGZB"), true);
  enable(QStringLiteral("DelGZB"), false);
  setLineCommands(true);
  // Tells cmdAdd_Click, which serves both commands, to add an assignment and not to change the one
  // shown.
  pairMode = PairNew;
}

void frmGz_SetValue::mnuMend_Click() {
  if (panelOpen()) return;
  openPanel(Picture3, true);
  Combo1->setCurrentIndex(Combo1->findText(curItem_, Qt::MatchExactly));
  int source = -1;
  // Combo2 entries can carry an explanation after a tab while curSource_ holds the part before it,
  // so a plain text search would miss "[工龄1]". A source no longer listed leaves the box without a
  // choice, and the OK button then asks for one.
  for (int i = 0; i < Combo2->count() && source < 0; ++i)
    if (sourceOf(Combo2->itemText(i)) == curSource_) source = i;
  Combo2->setCurrentIndex(source);
  Combo1->setFocus();
  pairMode = PairModify;
}

// Finishes the pair panel for both commands. A refused or failed step returns early and leaves the
// panel open with its choices; the common end takes over the new pair and closes it.
void frmGz_SetValue::cmdAdd_Click() {
  const int item = chosenIndex(Combo1), source = chosenIndex(Combo2);
  if (item < 0) {
    showMessage(QStringLiteral("公式赋值工资栏目不能为空。"), ui::vbOKOnly);
    return;
  }
  if (source < 0) {
    showMessage(QStringLiteral("公式取值项目不能为空。"), ui::vbOKOnly);
    return;
  }
  const QString name = Combo1->itemText(item);
  const QString src = sourceOf(Combo2->itemText(source));
  auto refuse = [this] {
    showMessage(QStringLiteral("该公式名称与已有的重复，请重新输入。"), ui::vbOKOnly);
    Combo1->setFocus();
  };
  if (pairMode == PairNew) {
    if (cboName->findText(name, Qt::MatchExactly) >= 0) return refuse();
    // The assignment shown before is offered for saving first; 取消 keeps the panel open.
    if (!askSaveChanges()) return;
    cboName->addItem(name);
    // The new item has no stored row yet, so showAssignment takes its source from here whenever
    // the entry is shown before it is saved.
    unsavedSources_.insert(name, src);
    cboName->setCurrentIndex(cboName->count() - 1);  // shows it, offering the previous one for saving
  } else if (pairMode == PairModify) {
    const bool itemChanged = name != curItem_, sourceChanged = src != curSource_;
    if (itemChanged && cboName->findText(name, Qt::MatchExactly) >= 0) return refuse();
    if (itemChanged || sourceChanged) {
      // The change is written to the database at once and does not wait for a save. If it fails,
      // curItem_ and the list still hold the old name.
      if (!guarded([&] { changeAssignment(gzConn(), gz().PayCode, curItem_, name, src); })) return;
      // Searched by the old name, so curItem_ may take the new one only after this block.
      const int at = cboName->findText(curItem_, Qt::MatchExactly);
      showing_ = true;
      if (at >= 0) cboName->setItemText(at, name);
      showing_ = false;
      // A pending assignment keeps its source under the item name, so the entry has to move with a
      // rename.
      if (unsavedSources_.contains(curItem_)) {
        unsavedSources_.remove(curItem_);
        unsavedSources_.insert(name, src);
      }
    }
  }
  curItem_ = name;
  curSource_ = src;
  Labxm->setText(curSource_);
  // A new assignment starts with blank lines; a changed one keeps the lines on show.
  if (pairMode == PairNew) emptyLines();
  cmdAddCancel_Click();
}

void frmGz_SetValue::cmdAddCancel_Click() {
  // Also the closing step of cmdAdd_Click, so pairMode returns to PairNone on both ways out.
  openPanel(Picture3, false);
  pairMode = PairNone;
}

void frmGz_SetValue::mnuSave_Click() {
  if (panelOpen()) return;
  saveCurrent();
}

// Writes the shown assignment with the lines of the grid. Returns false when no assignment is
// current or the database refuses; the input then stays marked as unsaved.
bool frmGz_SetValue::saveCurrent() {
  if (curItem_.isEmpty()) return false;
  if (!guarded([&] { saveAssignment(gzConn(), gz().PayCode, curItem_, curSource_, gridLines()); })) return false;
  // From now on the source is read from the database.
  unsavedSources_.remove(curItem_);
  enable(QStringLiteral("MendGZB"), true);
  enable(QStringLiteral("DelGZB"), true);
  setInputSaved();
  return true;
}

void frmGz_SetValue::mnuDel_Click() {
  if (panelOpen()) return;
  if (curItem_.isEmpty()) return;
  if (showMessage(QStringLiteral("是否删除套帐《") + gz().PayName + QStringLiteral("》中的\n [") + curItem_ +
                      QStringLiteral("]？"),
                  ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
    return;
  // For an assignment that was not saved yet the deletes match nothing, and just its list entry
  // goes.
  if (!guarded([&] { deleteAssignment(gzConn(), gz().PayCode, curItem_); })) return;
  const int at = cboName->findText(curItem_, Qt::MatchExactly);
  unsavedSources_.remove(curItem_);
  // Removing the current entry makes Qt select a neighbour, which would load at once without this
  // flag.
  showing_ = true;
  if (at >= 0) cboName->removeItem(at);
  cboName->setCurrentIndex(-1);
  showing_ = false;
  clearAssignment();
}

void frmGz_SetValue::mnuReturn_Click() {
  if (panelOpen()) return;
  unloadAsked();
}

void frmGz_SetValue::mnuInsertLine_Click() {
  if (panelOpen()) return;
  // Without an active row the new line goes to the top.
  const int at = Grid1->ActiveRow() >= 1 ? Grid1->ActiveRow() : 1;
  // The row count is raised before the insertion, so that the last row keeps a place when the rows
  // move down. The blank row is not marked as a change, since gridLines skips it.
  Grid1->setMaxRows(Grid1->MaxRows() + 1);
  Grid1->InsertRows(at, 1);
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

void frmGz_SetValue::mnuAppendLine_Click() {
  if (panelOpen()) return;
  Grid1->setMaxRows(Grid1->MaxRows() + 1);
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  // Moves to the new last row, in the current column or in column 1 when none is active.
  Grid1->SetActiveCell(std::max(1, Grid1->ActiveCol()), Grid1->MaxRows());
}

void frmGz_SetValue::mnuDelLine_Click() {
  if (panelOpen()) return;
  const int row = Grid1->ActiveRow();
  if (row < 1) return;
  if (showMessage(QStringLiteral("是否确认删除第 ") + QString::number(row) + QStringLiteral("条记录？"),
                  ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
    return;
  // Removing a stored line is a change to offer for saving.
  if (!Grid1->GetText(1, row).isEmpty()) setInputTyped();
  Grid1->DeleteRows(row, 1);
  // The grid shrinks down to the minimum and no further: 12 rows become 11, while 10 stay 10 with
  // a blank one.
  if (Grid1->MaxRows() > kMinLines) Grid1->setMaxRows(Grid1->MaxRows() - 1);
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

void frmGz_SetValue::mnuEditLine_Click() {
  if (panelOpen()) return;
  if (Grid1->ActiveRow() >= 1) editLine(Grid1->ActiveRow());
}

void frmGz_SetValue::Grid1_DblClick(int /*col*/, int row) {
  // Row 0 is the heading and has no line to edit.
  if (row > 0) editLine(row);
}

void frmGz_SetValue::Grid1_KeyPress(int& keyAscii) {
  // Enter in the last cell makes room for another line: in column 3 of row 10 of 10 it adds row
  // 11.
  if (keyAscii == 13 && Grid1->ActiveCol() == 3 && Grid1->ActiveRow() == Grid1->MaxRows()) {
    Grid1->setMaxRows(Grid1->MaxRows() + 1);
    Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  }
}

// Loads a row into the line editor. A blank row gives empty boxes, so a new line is entered the
// same way as an old one is changed. editedLine tells cmdRecord_Click where to write the result.
void frmGz_SetValue::editLine(int row) {
  openPanel(Picture4, true);
  TxtBottom->setText(Grid1->GetText(1, row));
  TxtTop->setText(Grid1->GetText(2, row));
  ui::setBoxText(TxtValue, Grid1->GetText(3, row));
  TxtBottom->setFocus();
  editedLine = row;
}

// Checks the typed line and puts it into the grid. The cells are written after the last check has
// passed; until then a refusal leaves the panel open with the focus on the box to correct.
void frmGz_SetValue::cmdRecord_Click() {
  auto refuse = [](const QString& text, QLineEdit* focus, int style = ui::vbExclamation) {
    showMessage(text, style);
    focus->setFocus();
  };
  const QString bound = QStringLiteral("取值的上下限范围 不能为空。");
  if (TxtBottom->text().isEmpty() || TxtTop->text().isEmpty())
    return refuse(bound, TxtBottom->text().isEmpty() ? TxtBottom : TxtTop);
  // A lone "-" or "." gets past the typing filter but yields no value here.
  const std::optional<vb::Currency> bottom = boundOf(TxtBottom->text()), top = boundOf(TxtTop->text());
  if (!bottom) return refuse(bound, TxtBottom);
  if (!top) return refuse(bound, TxtTop);
  if (TxtValue->text().trimmed().isEmpty()) return refuse(QStringLiteral("取值内容不能为空。"), TxtValue);
  // The rounded values are compared: 1.001 and 1.004 both become 1.00 and are refused.
  if (*bottom >= *top) return refuse(QStringLiteral("<取值下限>必须小于<取值上限>。"), TxtBottom);
  std::vector<RowBounds> rows;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    if (Grid1->GetText(1, r).isEmpty()) {
      // Blank rows need an entry too, because rangeConflict takes the position in the list for the
      // row number.
      rows.emplace_back();
      continue;
    }
    rows.emplace_back(std::make_pair(vb::Currency::fromDouble(Grid1->number(1, r)).round(kBoundDecimals),
                                     vb::Currency::fromDouble(Grid1->number(2, r)).round(kBoundDecimals)));
  }
  if (const int k = rangeConflict(rows, editedLine, *bottom, *top))
    return refuse(QStringLiteral("取值区间与第 ") + QString::number(k) + QStringLiteral("行重复。"), TxtBottom,
                  ui::vbOKOnly);
  Grid1->SetValue(1, editedLine, bottom->toDouble());
  Grid1->SetValue(2, editedLine, top->toDouble());
  Grid1->SetText(3, editedLine, TxtValue->text());
  // The cells were set by code, so the change has to be reported for it to be offered for saving.
  // The database is not touched until then.
  setInputTyped();
  openPanel(Picture4, false);
}

void frmGz_SetValue::cmdRecCancel_Click() { openPanel(Picture4, false); }

void frmGz_SetValue::cmdYg_Click() {
  openPanel(Picture2, true);
  List1->setFocus();
}

void frmGz_SetValue::cmdList_Click() {
  QListWidgetItem* it = List1->currentItem();
  // A list can have a current item that is not selected; that is no choice, and the picker stays
  // open.
  if (!it || !it->isSelected()) return;
  // Goes in at the caret and replaces selected text: the item 基本工资 becomes [基本工资].
  TxtValue->insert(QLatin1Char('[') + it->text() + QLatin1Char(']'));
  if (TxtValue->isModified()) setInputTyped();
  cmdListCancel_Click();
}

void frmGz_SetValue::cmdListCancel_Click() {
  openPanel(Picture2, false);
  // Comes after the panel is closed, which enables Picture4 again: a disabled box cannot take the
  // focus.
  TxtValue->setFocus();
}

bool frmGz_SetValue::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Label1 && e->type() == QEvent::MouseButtonDblClick) {
    // Takes the same way as the menu command, with its check for open panels and its question
    // about changes.
    mnuSelect_Click();
    return true;
  }
  return ui::Form::eventFilter(watched, e);
}

void openSetValueWindow(const WindowRequest&) {
  frmGz_SetValue f;
  ui::showModal(f);
}

}  // namespace zk_Gz_Ocx
