/*
 * Shows salary reports in a main grid with a one-row totals grid below it, and lets the user
 * define them on a page laid over both. Opening a report loads its saved sheet, or else reads its
 * stored definition into a ReportPage, shows that on the page's widgets and hands it to view_,
 * from which the grids are built; confirming the page goes from widgets to view_ to storage.
 * pageTyped_ and sheetTyped_ keep unsaved page input apart from unsaved cell input. The page and
 * the pick list are frames of this one window, so each disables what lies under it when shown and
 * must enable it again when closed.
 */
#include "zk_Gz_Ocx/frmGz_Report.h"

#include "com/Control.h"
#include "db/Error.h"
#include "grid/Grid.h"
#include "ui/ByteLimit.h"
#include "ui/FontMap.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlGzPrint.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzReportSheet.h"
#include "ui/Application.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <cstdio>

namespace zk_Gz_Ocx {

namespace {

// Stands for every db::Error caught in this file, whichever step failed; the step and the
// database's own text go to standard error.
const QString kQueryFailed = QStringLiteral("报表关系式错误，请仔细检查和修改有关设置。");

// A database failure inside a handler: the diagnostic on standard error, one message.
void reportFailure(const char* where, const db::Error& e) {
  std::fprintf(stderr, "zk_Gz_Ocx: frmGz_Report %s: %s\n", where, qPrintable(e.message()));
  showMessage(kQueryFailed, ui::vbExclamation);
}

// The parent owns the label, so callers may place it and keep no pointer.
QLabel* label(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// The widths of the definition's stored columns, in bytes as the boxes count them.
constexpr int kNameBytes = 40, kCaptionBytes = 20, kSourceBytes = 80, kGroupBytes = 20;

QString tooLong(const QString& what, int bytes) {
  // arg binds to the last literal alone, so a percent sign in what is never taken for a
  // placeholder. With 栏目名称 and 20 the text is "[栏目名称] 超出指定长度(最多 20 字节)。".
  return QStringLiteral("[") + what + QStringLiteral("] 超出指定长度(最多 %1 字节)。").arg(bytes);
}

// Hands ui::limitBytes the cap and a callback that shows resource text 144 when a paste is too
// long. Texts set by the program can still exceed the cap, which is why Command5_Click measures
// the page again.
void limit(QLineEdit* box, int bytes) {
  ui::ByteLimitRules r;
  r.maxBytes = bytes;
  r.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
  ui::limitBytes(box, r);
}

// The same rules for a box of many lines; QLineEdit and QPlainTextEdit have no common text
// interface, hence the second overload.
void limit(QPlainTextEdit* box, int bytes) {
  ui::ByteLimitRules r;
  r.maxBytes = bytes;
  r.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
  ui::limitBytes(box, r);
}

// A stored text goes into a limited box of many lines whole: the limit is for typing. The
// box takes a text put in with its signals blocked as its own.
void setMemoText(QPlainTextEdit* box, const QString& text) {
  // The block ends with the function, so later typing sends its signals again.
  const QSignalBlocker block(box);
  box->setPlainText(text);
}

// A row of List1 is caption, tab, source, and its tick says whether the column is shown. The
// caption is the part before the first tab: "实发\t[应发]-[扣款]" gives "实发". Code that writes rows must
// keep this form, since page() and List1_Click split them by it.
QString captionOf(const QListWidgetItem* item) { return item->text().section(u'\t', 0, 0); }

}  // namespace

// Builds the menu, toolbar, grids, definition page and pick panel, then connects them. buildPage
// has to run before the connections, the event filters and the Enter loop, because all of these
// use the widgets it creates.
frmGz_Report::frmGz_Report(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("工资报表"));
  // Sizes here are in twips, 1440 to the inch; at 96 dots per inch that is 15 to a pixel, so the
  // window is 615 by 432 pixels.
  setFixedSizeTw(9225, 6480);

  menuBar = new QMenuBar(this);
  mnuFile = menuBar->addMenu(QStringLiteral("文件(&F)"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  // Creates a menu entry and stores it in the member passed by reference. The object name matters:
  // enable() finds the entry by it.
  const auto entry = [&](QAction*& a, const char* name, const QString& caption, const QKeySequence& key) {
    a = mnuFile->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
  };
  entry(mnuSelect, "mnuSelect", QStringLiteral("选择工资表"), QKeySequence(Qt::Key_F5));
  mnuFile->addSeparator();
  entry(mnuNew, "mnuNew", QStringLiteral("新建报表"), QKeySequence(Qt::CTRL | Qt::Key_N));
  entry(mnuOpen, "mnuOpen", QStringLiteral("打开报表"), QKeySequence(Qt::CTRL | Qt::Key_O));
  entry(MnuMend, "MnuMend", QStringLiteral("修改条件"), QKeySequence(Qt::CTRL | Qt::Key_E));
  entry(mnuRefresh, "mnuRefresh", QStringLiteral("数据刷新"), QKeySequence(Qt::CTRL | Qt::Key_R));
  entry(mnuSave, "mnuSave", QStringLiteral("保    存"), QKeySequence(Qt::Key_F2));
  entry(mnuPrint, "mnuPrint", QStringLiteral("打    印"), QKeySequence(Qt::CTRL | Qt::Key_P));
  mnuFile->addSeparator();
  entry(mnuExit, "mnuExit", QStringLiteral("返    回"), QKeySequence(Qt::CTRL | Qt::Key_Q));
  // No layout manages this window. Each bar is placed by hand, and the one below takes its top
  // from the height of the one above.
  menuBar->setGeometry(0, 0, ui::twipsToPx(9225), menuBar->sizeHint().height());

  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The first text of each pair is the key under which buttons holds the action and by which
  // Toolbar1_ButtonClick branches. Form_Load and enable() use the same keys, so a renamed key has
  // to change in all of them. Left, Right, Up and Down have no branch of their own and go to
  // scrollByKey.
  for (auto [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"SelGZB", "选择工资表"}, {"New", "新建报表"}, {"Open", "打开报表"}, {"Mend", "修改条件"},
           {"Refresh", "数据刷新"}, {"Save", "保存"}, {"Print", "打印"}, {"Left", "表格左移一列"},
           {"Right", "表格右移一列"}, {"Up", "表格上移一行"}, {"Down", "表格下移一行"}, {"Return", "返回"}}) {
    QAction* a = Toolbar1->addAction(QString::fromUtf8(text));
    a->setObjectName(QLatin1String(key));
    buttons.insert(QLatin1String(key), a);
  }
  Toolbar1->setGeometry(0, menuBar->height(), ui::twipsToPx(9225), Toolbar1->sizeHint().height());
  // QRect's bottom() is the last row inside the rectangle, so one more is the first free row below
  // the toolbar.
  const int top = Toolbar1->geometry().bottom() + 1;

  Picture1 = new QFrame(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(0, top, ui::twipsToPx(9225), ui::twipsToPx(6480) - top);
  Label1 = label(Picture1, QString());
  QFont title(ui::resolveFontFamily(QStringLiteral("楷体_GB2312")));
  title.setPointSize(18);
  Label1->setFont(title);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(ui::twipsToPx(0), ui::twipsToPx(30), ui::twipsToPx(9225), ui::twipsToPx(450));
  Label7 = label(Picture1, QString());
  Label7->setGeometry(ui::twipsToPx(120), ui::twipsToPx(480), ui::twipsToPx(6000), ui::twipsToPx(270));
  const int gridsBottom = Picture1->height() - ui::twipsToPx(60);
  Grid2 = new grid::Grid(Picture1);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  // Its columns lie under those of Grid1, whose headers serve for both.
  Grid2->setDisplayColHeaders(false);
  Grid2->setGeometry(ui::twipsToPx(60), gridsBottom - ui::twipsToPx(420), ui::twipsToPx(9105), ui::twipsToPx(420));
  Grid1 = new grid::Grid(Picture1);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  // Fills the height between 780 twips and the top of the totals grid, so Grid2 must already be
  // placed when this runs.
  Grid1->setGeometry(ui::twipsToPx(60), ui::twipsToPx(780), ui::twipsToPx(9105), Grid2->y() - ui::twipsToPx(780));
  Grid1->setMaxRows(15);
  Grid2->setMaxRows(1);
  // view_ carries both grids to the functions that build, recalculate and confirm a report, so it
  // needs them before any of those is called.
  view_.Grid1 = Grid1;
  view_.Grid2 = Grid2;
  GridPrint = new grid::Grid(this);
  GridPrint->setObjectName(QStringLiteral("GridPrint"));
  // Stays hidden: mnuPrint_Click fills it from the two visible grids and passes it to printGrid.
  GridPrint->hide();

  buildPage();

  // The pick panel is a child of the form and not of the page, because it opens over either one.
  // Whichever frame lies beneath is disabled meanwhile, and a child of that frame would be
  // disabled with it.
  Picture3 = new QFrame(this);
  Picture3->setObjectName(QStringLiteral("Picture3"));
  Picture3->setFrameShape(QFrame::Box);
  Picture3->setAutoFillBackground(true);
  Picture3->resize(ui::twipsToPx(3000), ui::twipsToPx(3600));
  List2 = new QListWidget(Picture3);
  List2->setGeometry(ui::twipsToPx(60), ui::twipsToPx(60), ui::twipsToPx(2880), ui::twipsToPx(3000));
  asAssisPopup1 = new QPushButton(QStringLiteral("确定"), Picture3);
  asAssisPopup1->setGeometry(ui::twipsToPx(360), ui::twipsToPx(3150), ui::twipsToPx(1000), ui::twipsToPx(360));
  asAssisPopup2 = new QPushButton(QStringLiteral("取消"), Picture3);
  asAssisPopup2->setGeometry(ui::twipsToPx(1640), ui::twipsToPx(3150), ui::twipsToPx(1000), ui::twipsToPx(360));
  Picture3->hide();

  connect(mnuSelect, &QAction::triggered, this, &frmGz_Report::mnuSelect_Click);
  connect(mnuNew, &QAction::triggered, this, &frmGz_Report::mnuNew_Click);
  connect(mnuOpen, &QAction::triggered, this, &frmGz_Report::mnuOpen_Click);
  connect(MnuMend, &QAction::triggered, this, &frmGz_Report::MnuMend_Click);
  connect(mnuRefresh, &QAction::triggered, this, &frmGz_Report::mnuRefresh_Click);
  connect(mnuSave, &QAction::triggered, this, &frmGz_Report::mnuSave_Click);
  connect(mnuPrint, &QAction::triggered, this, &frmGz_Report::mnuPrint_Click);
  connect(mnuExit, &QAction::triggered, this, &frmGz_Report::mnuExit_Click);
  // The key is copied into each lambda, since the iterator is gone by the time a button is
  // pressed.
  for (auto it = buttons.begin(); it != buttons.end(); ++it)
    connect(it.value(), &QAction::triggered, this, [this, key = it.key()] { Toolbar1_ButtonClick(key); });
  connect(asAssisPopup1, &QPushButton::clicked, this, &frmGz_Report::asAssisPopup1_Click);
  connect(asAssisPopup2, &QPushButton::clicked, this, &frmGz_Report::asAssisPopup2_Click);
  connect(List2, &QListWidget::itemDoubleClicked, this, &frmGz_Report::asAssisPopup1_Click);
  connect(List1, &QListWidget::itemClicked, this, &frmGz_Report::List1_Click);
  connect(Command1, &QPushButton::clicked, this, &frmGz_Report::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmGz_Report::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &frmGz_Report::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &frmGz_Report::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &frmGz_Report::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &frmGz_Report::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &frmGz_Report::Command7_Click);
  connect(Command8, &QPushButton::clicked, this, &frmGz_Report::Command8_Click);
  connect(Command9, &QPushButton::clicked, this, &frmGz_Report::Command9_Click);
  connect(Command10, &QPushButton::clicked, this, &frmGz_Report::Command10_Click);
  connect(Command11, &QPushButton::clicked, this, &frmGz_Report::Command11_Click);
  connect(Cmdyg, &QPushButton::clicked, this, &frmGz_Report::Cmdyg_Click);
  connect(CmdGX[0], &QPushButton::clicked, this, [this] { CmdGX_Click(0); });
  connect(CmdGX[1], &QPushButton::clicked, this, [this] { CmdGX_Click(1); });
  connect(Grid1, &grid::Grid::Change, this, &frmGz_Report::Grid1_Change);
  connect(Grid1, &grid::Grid::ColWidthChange, this, &frmGz_Report::Grid1_ColWidthChange);
  connect(Grid1, &grid::Grid::TopLeftChange, this, &frmGz_Report::Grid1_TopLeftChange);
  // Enter moves between boxes; no button takes it.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  // Only the boxes listed here send their events to eventFilter, which moves on with Enter, pads
  // the months and guards the group and order boxes. A new box that needs any of this must be
  // added to the list.
  for (QObject* box : std::initializer_list<QObject*>{Text3, Text1, Text2, Text6, TxtYear1, TxtMonth1, TxtYear2,
                                                      TxtMonth2, Text4, Text5})
    box->installEventFilter(this);
  // The report's cells and the definition page are work; the pick list and the paper copy not.
  trackInput();
  ignoreInput(Picture3);
  ignoreInput(GridPrint);
  // Sorts the input by where the box sits: inside Picture2 it belongs to the definition, elsewhere
  // to the open report's cells. saveTypedInput chooses what to store from the two flags.
  connect(this, &ui::Form::inputTyped, this, [this](QWidget* box) {
    if (Picture2->isAncestorOf(box)) pageTyped_ = true;
    else if (!view_.reportName.isEmpty()) sheetTyped_ = true;  // no report open, no sheet to save
  });
  // The page's 取消 asks itself, about the page only.
  setCancelButton(Command6, false);
}

// Creates the definition page hidden. Combo1 to Combo4 are left empty here: fillReportObjectLists
// fills the first three each time the page is opened, Form_Load the fourth once.
void frmGz_Report::buildPage() {
  Picture2 = new QFrame(this);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  Picture2->setFrameShape(QFrame::Box);
  // A child frame paints no background by default; without this the grids beneath would show
  // through the page.
  Picture2->setAutoFillBackground(true);
  QPalette pal = Picture2->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
  Picture2->setPalette(pal);
  // Centred across the window and flush with its bottom: 330 twips from the left and 795 from the
  // top.
  Picture2->setGeometry(ui::twipsToPx((9225 - 8565) / 2), ui::twipsToPx(6480 - 5685),
                        ui::twipsToPx(8565), ui::twipsToPx(5685));
  // Left, top, width and height in twips, counted from the corner of the widget's own parent, so
  // boxes inside Frame1 to Frame3 start again from zero.
  const auto at = [](QWidget* w, int l, int t, int wd, int h) {
    w->setGeometry(ui::twipsToPx(l), ui::twipsToPx(t), ui::twipsToPx(wd), ui::twipsToPx(h));
  };
  QWidget* p = Picture2;
  lblTitle = label(p, QStringLiteral("报表栏目设定"));
  QFont f(ui::resolveFontFamily(QStringLiteral("楷体_GB2312")));
  f.setPointSize(15);
  f.setBold(true);
  lblTitle->setFont(f);
  lblTitle->setAlignment(Qt::AlignCenter);
  at(lblTitle, 0, 60, 8565, 420);

  at(label(p, QStringLiteral("报表名称：")), 120, 560, 1000, 300);
  Text3 = new QLineEdit(p);
  at(Text3, 1100, 540, 3600, 300);
  limit(Text3, kNameBytes);

  auto* Frame1 = new QFrame(p);
  Frame1->setFrameShape(QFrame::StyledPanel);
  at(Frame1, 120, 900, 4560, 3100);
  at(label(Frame1, QStringLiteral("报表栏目")), 60, 20, 1200, 260);
  List1 = new QListWidget(Frame1);
  at(List1, 60, 300, 1900, 2700);
  Command10 = new QPushButton(QStringLiteral("▲"), Frame1);
  at(Command10, 1990, 900, 300, 400);
  Command11 = new QPushButton(QStringLiteral("▼"), Frame1);
  at(Command11, 1990, 1400, 300, 400);
  at(label(Frame1, QStringLiteral("栏目名称")), 2350, 300, 1000, 260);
  Text1 = new QLineEdit(Frame1);
  Text1->setToolTip(QStringLiteral("输入报表中栏目的名称"));
  at(Text1, 2350, 560, 1700, 300);
  limit(Text1, kCaptionBytes);
  Command7 = new QPushButton(QStringLiteral("…"), Frame1);
  at(Command7, 4080, 560, 360, 300);
  at(label(Frame1, QStringLiteral("数据来源")), 2350, 920, 1000, 260);
  Text2 = new QPlainTextEdit(Frame1);
  Text2->setToolTip(QStringLiteral("输入报表中栏目的数据的来源(工资表栏目或关系式)"));
  at(Text2, 2350, 1180, 1700, 900);
  limit(Text2, kSourceBytes);
  Cmdyg = new QPushButton(QStringLiteral("…"), Frame1);
  at(Cmdyg, 4080, 1180, 360, 300);
  Command1 = new QPushButton(QStringLiteral("新增"), Frame1);
  at(Command1, 2350, 2250, 640, 330);
  Command2 = new QPushButton(QStringLiteral("修改"), Frame1);
  at(Command2, 3020, 2250, 640, 330);
  Command3 = new QPushButton(QStringLiteral("删除"), Frame1);
  at(Command3, 3690, 2250, 640, 330);

  auto* Frame3 = new QFrame(p);
  Frame3->setFrameShape(QFrame::StyledPanel);
  at(Frame3, 4800, 900, 3645, 1700);
  at(label(Frame3, QStringLiteral("栏目条件")), 60, 20, 1200, 260);
  Text6 = new QPlainTextEdit(Frame3);
  Text6->setToolTip(QStringLiteral("输入与报表生成条件有关的栏目及关系式。"));
  at(Text6, 60, 300, 3500, 900);
  limit(Text6, kSourceBytes);
  Command4 = new QPushButton(QStringLiteral("[栏目]"), Frame3);
  at(Command4, 60, 1260, 1000, 330);
  // The captions of these two buttons are also the text that CmdGX_Click puts into the condition,
  // so changing a caption changes the stored condition.
  CmdGX[0] = new QPushButton(QStringLiteral("[并且]"), Frame3);
  at(CmdGX[0], 1160, 1260, 1000, 330);
  CmdGX[1] = new QPushButton(QStringLiteral("[或者]"), Frame3);
  at(CmdGX[1], 2260, 1260, 1000, 330);

  Check1 = new QCheckBox(QStringLiteral("分组："), p);
  Check1->setToolTip(QStringLiteral("根据分组序列进行分组小计"));
  at(Check1, 4800, 2700, 900, 300);
  Text4 = new QLineEdit(p);
  at(Text4, 5700, 2700, 2300, 300);
  limit(Text4, kGroupBytes);
  Command8 = new QPushButton(QStringLiteral("…"), p);
  at(Command8, 8040, 2700, 360, 300);
  Check2 = new QCheckBox(QStringLiteral("排序："), p);
  Check2->setToolTip(QStringLiteral("在报表中根据排序序列进行排序。"));
  at(Check2, 4800, 3100, 900, 300);
  Text5 = new QLineEdit(p);
  at(Text5, 5700, 3100, 2300, 300);
  limit(Text5, kGroupBytes);
  Command9 = new QPushButton(QStringLiteral("…"), p);
  at(Command9, 8040, 3100, 360, 300);
  at(label(p, QStringLiteral("报表形式：")), 4800, 3540, 1000, 300);
  Combo4 = new QComboBox(p);
  at(Combo4, 5700, 3500, 1500, 300);

  auto* Frame2 = new QFrame(p);
  Frame2->setFrameShape(QFrame::StyledPanel);
  at(Frame2, 120, 4080, 8325, 1000);
  at(label(Frame2, QStringLiteral("数据对象")), 60, 20, 1200, 260);
  at(label(Frame2, QStringLiteral("部门：")), 60, 320, 600, 300);
  Combo1 = new QComboBox(Frame2);
  at(Combo1, 620, 300, 2000, 300);
  at(label(Frame2, QStringLiteral("员工：")), 2720, 320, 600, 300);
  Combo2 = new QComboBox(Frame2);
  at(Combo2, 3280, 300, 2000, 300);
  at(label(Frame2, QStringLiteral("职员类别：")), 5380, 320, 1000, 300);
  Combo3 = new QComboBox(Frame2);
  at(Combo3, 6340, 300, 1900, 300);
  at(label(Frame2, QStringLiteral("工资年月：")), 60, 680, 1000, 300);
  TxtYear1 = new QLineEdit(Frame2);
  ui::selectAllOnEntry(TxtYear1);  // a click selects it: what is typed replaces it
  at(TxtYear1, 1020, 660, 600, 300);
  at(label(Frame2, QStringLiteral("年")), 1640, 680, 240, 300);
  TxtMonth1 = new QLineEdit(Frame2);
  ui::selectAllOnEntry(TxtMonth1);
  at(TxtMonth1, 1880, 660, 400, 300);
  at(label(Frame2, QStringLiteral("月 至")), 2300, 680, 500, 300);
  TxtYear2 = new QLineEdit(Frame2);
  ui::selectAllOnEntry(TxtYear2);
  at(TxtYear2, 2820, 660, 600, 300);
  at(label(Frame2, QStringLiteral("年")), 3440, 680, 240, 300);
  TxtMonth2 = new QLineEdit(Frame2);
  ui::selectAllOnEntry(TxtMonth2);
  at(TxtMonth2, 3680, 660, 400, 300);
  at(label(Frame2, QStringLiteral("月")), 4100, 680, 240, 300);
  limit(TxtYear1, 4);
  limit(TxtMonth1, 2);
  limit(TxtYear2, 4);
  limit(TxtMonth2, 2);

  Command5 = new QPushButton(QStringLiteral("确认"), p);
  at(Command5, 6200, 5180, 1000, 360);
  Command6 = new QPushButton(QStringLiteral("取消"), p);
  at(Command6, 7300, 5180, 1000, 360);
  setCancelButton(Command6);
  Picture2->hide();
}

void frmGz_Report::Form_Load() {
  ui::centerForm(*this);
  Label1->setText(gz().PayName);
  centerPicture(*Picture3, *this);
  // The code of the salary table that the open report belongs to. It is kept apart from
  // gz().PayCode because another table may be selected while a report is open, and mnuSave_Click
  // must still build the path of the report's own table.
  reportCode_ = gz().PayCode;
  // With no salary table chosen, only choosing one, scrolling and leaving stay enabled.
  if (gz().PayCode.isEmpty()) {
    for (const char* key : {"New", "Open", "Mend", "Refresh", "Save", "Print"})
      buttons.value(QLatin1String(key))->setEnabled(false);
    for (QAction* a : {mnuNew, mnuOpen, MnuMend, mnuRefresh, mnuSave, mnuPrint}) a->setEnabled(false);
  }
  Grid2->setLock(grid::CellRange{}, true);
  Combo4->clear();
  // The position in this list is what page() stores as the report form, 0 for 汇总表 and 1 for 明细表,
  // so the order must not change.
  Combo4->addItems({QStringLiteral("汇总表"), QStringLiteral("明细表")});
  Combo4->setCurrentIndex(0);
}

// Enables a toolbar button together with its menu entry. Each key must be in both maps: an unknown
// one gives a null button, which is dereferenced, and an empty name, with which findChild matches
// any action.
void frmGz_Report::enable(std::initializer_list<const char*> keys) {
  static const QMap<QString, QString> menuOf{{"New", "mnuNew"},         {"Open", "mnuOpen"}, {"Mend", "MnuMend"},
                                             {"Refresh", "mnuRefresh"}, {"Save", "mnuSave"}, {"Print", "mnuPrint"}};
  for (const char* key : keys) {
    buttons.value(QLatin1String(key))->setEnabled(true);
    if (QAction* a = mnuFile->findChild<QAction*>(menuOf.value(QLatin1String(key)))) a->setEnabled(true);
  }
}

void frmGz_Report::mnuSelect_Click() {
  ui::setHourglass(true);
  // The heading changes only when a table was really chosen. The open report and reportCode_ are
  // left as they are.
  if (selectPayTable()) {
    Label1->setText(gz().PayName);
    buttons.value(QStringLiteral("New"))->setEnabled(true);
    buttons.value(QStringLiteral("Open"))->setEnabled(true);
  }
  mnuNew->setEnabled(true);
  mnuOpen->setEnabled(true);
  ui::setHourglass(false);
}

void frmGz_Report::mnuNew_Click() { openPage(false); }

void frmGz_Report::MnuMend_Click() { openPage(true); }

// Opens the definition page over the disabled report, blank for a new report or filled with the
// definition of the open one. The page is shown before anything is read, so after a database
// failure it stays up and can be left with 取消.
void frmGz_Report::openPage(bool load) {
  pageTyped_ = false;  // cleared, or filled with the stored definition
  Picture2->show();
  Picture2->raise();
  Picture1->setEnabled(false);
  try {
    // The lists must be filled before page() is called below: it passes the items of each combo
    // box along, while showPage() takes back only an index into them.
    fillReportObjectLists();
    if (!load) {
      clearReportDefinition();
      return;
    }
    // Loading starts from what the widgets hold, so a field that the stored definition does not
    // set keeps its value on screen.
    ReportPage p = page();
    loadReportDefinition(view_.reportName, p);
    showPage(p);
  } catch (const db::Error& e) {
    reportFailure("page", e);
  }
}

void frmGz_Report::mnuOpen_Click() { showPickPanel(1); }

// Shows the pick list for one purpose: 1 a report to open, 2 a column's source, 3 its caption and
// source, 4 the condition, 5 the grouping, 6 the ordering. The mode is remembered in pickMode,
// because the answer comes later, in asAssisPopup1_Click or asAssisPopup2_Click. If the query
// fails, the panel stays open with an empty list and can be cancelled.
void frmGz_Report::showPickPanel(int mode) {
  ui::WaitCursor wait;
  pickMode = mode;
  Picture3->show();
  Picture3->raise();
  (mode == 1 ? static_cast<QWidget*>(Picture1) : Picture2)->setEnabled(false);
  List2->clear();
  try {
    List2->addItems(reportPickList(mode));
  } catch (const db::Error& e) {
    reportFailure("pick list", e);
  }
}

// Enables the frame that showPickPanel disabled, found again through pickMode, so the mode must
// not change while the panel is open.
void frmGz_Report::closePickPanel() {
  Picture3->hide();
  (pickMode == 1 ? static_cast<QWidget*>(Picture1) : Picture2)->setEnabled(true);
}

// Puts an item at the cursor, or in place of the selected text, with a comma before it unless the
// box is otherwise empty. With "[部门编号]" in the box and the cursor at its end, position 6, picking
// [部门名称] gives "[部门编号],[部门名称]" and leaves the cursor at 13.
void frmGz_Report::insertIntoBox(QLineEdit* box, const QString& item) {
  // selectionStart() is -1 when nothing is selected.
  const int at = box->selectionStart() < 0 ? box->cursorPosition() : box->selectionStart();
  const QString rest = box->text().remove(at, box->selectedText().size());
  const QString added = rest.isEmpty() ? item : u',' + item;
  // A picked item goes in whole: the box's byte limit is for typing, and the language's
  // own grouping "[部门编号],[部门名称]" is longer than it.
  ui::setBoxText(box, QString(rest).insert(at, added));
  box->setCursorPosition(at + int(added.size()));
  box->setFocus();
}

void frmGz_Report::asAssisPopup1_Click() {
  QListWidgetItem* item = List2->currentItem();
  // A list can have a current row that is not selected; 确定 then does nothing and the panel stays
  // open.
  if (!item || !item->isSelected()) return;
  const QString entry = item->text();
  // Another report takes the grids: the cells typed into this one are asked about first.
  if (pickMode == 1 && !confirmDropInput()) return;
  // Has to come before the insertions below: a box on a disabled page cannot take the focus.
  closePickPanel();
  if (pickMode != 1) pageTyped_ = true;  // a picked item goes into the page as typing does
  const QString bracketed = u'[' + entry + u']';
  switch (pickMode) {
    case 1: openReport(entry); break;
    // Mode 3 fills both boxes by falling into case 2: picking 基本工资 sets the caption to "基本工资" and
    // adds "[基本工资]" to the source.
    case 3: Text1->setText(entry); [[fallthrough]];
    case 2:
      // A source item goes to the end wherever the cursor stood, so typing "+" between two picks
      // builds a formula such as "[a]+[b]". The condition box below takes its item at the cursor
      // instead.
      Text2->moveCursor(QTextCursor::End);
      Text2->insertPlainText(bracketed);
      Text2->moveCursor(QTextCursor::End);
      Text2->setFocus();
      break;
    case 4:
      Text6->insertPlainText(bracketed);
      Text6->setFocus();
      break;
    case 5: insertIntoBox(Text4, bracketed); break;
    case 6: insertIntoBox(Text5, bracketed); break;
    default: break;
  }
}

void frmGz_Report::asAssisPopup2_Click() { closePickPanel(); }

// Opens a report from its saved sheet if there is one that loads, so cells corrected by hand come
// back as saved. Otherwise the sheet is made anew from the stored definition.
void frmGz_Report::openReport(const QString& name) {
  ui::setHourglass(true);
  view_.reportName = name;
  Label7->setText(name);
  try {
    view_.reportForm = storedReportForm(name);
    reportCode_ = gz().PayCode;
    // Part 1 of a saved report is the body in Grid1, part 2 the totals in Grid2; mnuSave_Click
    // writes them under the same numbers.
    const QString body = findReportSheet(reportSheetPath(reportCode_, 1, name));
    if (!body.isEmpty() && Grid1->LoadFromFile(body)) {
      const QString totals = findReportSheet(reportSheetPath(reportCode_, 2, name));
      if (!totals.isEmpty()) Grid2->LoadFromFile(totals);
      // Its own definition tells which columns are not sums.
      view_.nonSumColumns = reportNonSumColumns(name);
    } else {
      ReportPage p = page();
      loadReportDefinition(name, p);
      showPage(p);
      // prepareReportGrid works from view_, so the definition has to be copied there before the
      // call.
      view_.page = p;
      prepareReportGrid(view_);
    }
  } catch (const db::Error& e) {
    reportFailure("open", e);
  }
  // Reached after a failure too, so a report whose definition cannot be loaded or run can still be
  // mended.
  enable({"Mend", "Refresh", "Save", "Print"});
  // Cleared after the grids are filled: their cells now come from the file or the database, not
  // from typing.
  sheetTyped_ = false;
  ui::setHourglass(false);
}

// Makes the sheet anew from the stored definition even when a saved sheet exists, which drops
// corrections made in the cells. The saved file itself stays unchanged until the next save.
void frmGz_Report::mnuRefresh_Click() {
  if (!confirmDropInput()) return;
  ui::setHourglass(true);
  try {
    ReportPage p = page();
    loadReportDefinition(view_.reportName, p);
    showPage(p);
    view_.page = p;
    prepareReportGrid(view_);
  } catch (const db::Error& e) {
    reportFailure("refresh", e);
  }
  sheetTyped_ = false;
  ui::setHourglass(false);
}

// Stores whatever is unsaved and returns true when the caller may go on, also when there was
// nothing to store. Page input comes first: confirming it makes the sheet anew and clears both
// flags, so a separate save of the cells has no purpose then.
bool frmGz_Report::saveTypedInput() {
  if (pageTyped_ && Picture2->isVisible()) return Command5_Click();
  return !sheetTyped_ || mnuSave_Click();
}

// Writes body and totals to their two files. Both are tried even if the first fails, each failure
// gives its own message, and the success message and the cleared flag need both, so after a
// partial save the cells still count as unsaved.
bool frmGz_Report::mnuSave_Click() {
  ui::WaitCursor wait;
  bool all = true;
  for (int part : {1, 2}) {
    const QString path = reportSheetPath(reportCode_, part, view_.reportName);
    // An empty path counts as a failure. mkpath also returns true when the folder is already
    // there.
    bool ok = !path.isEmpty() && QDir().mkpath(QFileInfo(path).absolutePath());
    if (ok) {
      // An existing file of the same name in other letter case is the one replaced.
      const QString existing = findReportSheet(path);
      ok = (part == 1 ? Grid1 : Grid2)->SaveToFile(existing.isEmpty() ? path : existing, false);
    }
    if (!ok) {
      all = false;
      showMessage(QStringLiteral("工资报表保存失败。"), ui::vbExclamation);
    }
  }
  if (!all) return false;
  showMessage(QStringLiteral("工资报表保存成功。"), ui::vbInformation);
  sheetTyped_ = false;
  return true;
}

void frmGz_Report::mnuPrint_Click() {
  // When the control is absent its settings are skipped and the grid still goes to printGrid.
  if (com::Control* print = gzControl(QStringLiteral("zkPrint1"))) {
    print->setProp(QStringLiteral("intVar1"), 0);
    print->setProp(QStringLiteral("intVar2"), -1);
    // The print grid numbers its records itself, leaving the totals row unnumbered.
    print->setProp(QStringLiteral("intVar3"), 0);
  }
  QStringList variables;
  // Must run before printGrid, which is given only GridPrint and would otherwise get the rows of
  // an earlier print.
  buildReportPrintGrid(*Grid1, *Grid2, *GridPrint);
  printGrid(variables, GridPrint, Label7->text(), {}, {}, {});
}

void frmGz_Report::mnuExit_Click() {
  if (!confirmDropInput()) return;
  ui::setHourglass(true);
  unload();
  ui::setHourglass(false);
}

void frmGz_Report::Toolbar1_ButtonClick(const QString& key) {
  if (key == u"SelGZB") mnuSelect_Click();
  else if (key == u"New") mnuNew_Click();
  else if (key == u"Open") mnuOpen_Click();
  else if (key == u"Mend") MnuMend_Click();
  else if (key == u"Refresh") mnuRefresh_Click();
  else if (key == u"Save") mnuSave_Click();
  else if (key == u"Print") mnuPrint_Click();
  else if (key == u"Return") mnuExit_Click();
  else scrollByKey(*Grid1, key, 13);
}

void frmGz_Report::Grid1_Change(int col, int row) { reportCellChanged(view_, col, row); }

// The two grids match column by column; without this and the next handler the totals would drift
// away from their columns when one is resized or scrolled sideways.
void frmGz_Report::Grid1_ColWidthChange(int col1, int) { Grid2->setColWidth(col1, Grid1->ColWidth(col1)); }

void frmGz_Report::Grid1_TopLeftChange(int, int, int newLeft, int) { Grid2->setLeftCol(newLeft); }

// ---- the definition page

void frmGz_Report::fillReportObjectLists() {
  // Everything is read before the first box is cleared, so if the reading throws, the old lists
  // remain.
  const ReportObjectLists l = reportObjectLists();
  Combo1->clear();
  Combo1->addItems(l.depts);
  // Adding items to an empty combo box selects the first one, so "none chosen" has to be set after
  // them.
  Combo1->setCurrentIndex(-1);
  Combo2->clear();
  Combo2->addItems(l.staff);
  Combo2->setCurrentIndex(-1);
  Combo3->clear();
  Combo3->addItems(l.categories);
  Combo3->setCurrentIndex(0);
}

// Empties the page for a new report. It runs after fillReportObjectLists and also undoes the
// category preset there. The period boxes and the report form are not touched and keep their last
// values.
void frmGz_Report::clearReportDefinition() {
  for (QLineEdit* box : {Text3, Text1, Text4, Text5}) box->clear();
  Text2->clear();
  Text6->clear();
  List1->clear();
  for (QComboBox* c : {Combo1, Combo2, Combo3}) c->setCurrentIndex(-1);
  Check1->setChecked(false);
  Check2->setChecked(false);
}

// Takes a copy of the whole page, the counterpart of showPage(). Nothing is checked here;
// Command5_Click does that before storing.
ReportPage frmGz_Report::page() const {
  ReportPage p;
  p.name = Text3->text();
  for (int i = 0; i < List1->count(); ++i) {
    const QListWidgetItem* item = List1->item(i);
    // The source is everything after the first tab, so a tab inside the source itself survives.
    p.columns.push_back({captionOf(item), item->text().section(u'\t', 1), item->checkState() == Qt::Checked});
  }
  const auto choice = [](const QComboBox* c) {
    ReportChoice r;
    for (int i = 0; i < c->count(); ++i) r.items << c->itemText(i);
    r.index = c->currentIndex();
    return r;
  };
  p.dept = choice(Combo1);
  p.employee = choice(Combo2);
  p.category = choice(Combo3);
  // An index of -1, when nothing is chosen, is taken as 0, the 汇总表.
  p.form = std::max(0, Combo4->currentIndex());
  p.year1 = TxtYear1->text();
  p.month1 = TxtMonth1->text();
  p.year2 = TxtYear2->text();
  p.month2 = TxtMonth2->text();
  p.condition = Text6->toPlainText();
  p.group = Text4->text();
  p.groupTicked = Check1->isChecked();
  p.order = Text5->text();
  p.orderTicked = Check2->isChecked();
  return p;
}

// Writes a definition into the widgets. The combo boxes get only an index, so their lists must be
// the ones the index was found in.
void frmGz_Report::showPage(const ReportPage& p) {
  ui::setBoxText(Text3, p.name);
  List1->clear();
  for (const ReportColumn& c : p.columns) {
    // Giving List1 as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(c.caption + u'\t' + c.source, List1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(c.shown ? Qt::Checked : Qt::Unchecked);
  }
  Combo1->setCurrentIndex(p.dept.index);
  Combo2->setCurrentIndex(p.employee.index);
  Combo3->setCurrentIndex(p.category.index);
  Combo4->setCurrentIndex(p.form);
  ui::setBoxText(TxtYear1, p.year1);
  ui::setBoxText(TxtMonth1, p.month1);
  ui::setBoxText(TxtYear2, p.year2);
  ui::setBoxText(TxtMonth2, p.month2);
  setMemoText(Text6, p.condition);
  ui::setBoxText(Text4, p.group);
  ui::setBoxText(Text5, p.order);
  Check1->setChecked(p.groupTicked);
  Check2->setChecked(p.orderTicked);
}

// Copies the clicked column into the edit boxes. Changes made there reach the list only through 修改
// or 新增.
void frmGz_Report::List1_Click() {
  const QListWidgetItem* item = List1->currentItem();
  if (!item || !item->text().contains(u'\t')) return;
  ui::setBoxText(Text1, captionOf(item));
  setMemoText(Text2, item->text().section(u'\t', 1));
}

// Decides whether the caption and source in the edit boxes may go into List1, and shows the first
// rule broken. skipRow is the row about to be replaced, so a column may keep its own caption; -1
// matches no row, so a new column is compared with all of them.
bool frmGz_Report::columnCheck(int skipRow) {
  QString refusal;
  if (Text1->text().trimmed().isEmpty()) refusal = QStringLiteral("栏目名称不能为空。");
  else if (Text2->toPlainText().trimmed().isEmpty()) refusal = QStringLiteral("数据来源不能为空。");
  else if (!ui::withinLimit(Text1->text(), kCaptionBytes)) refusal = tooLong(QStringLiteral("栏目名称"), kCaptionBytes);
  else if (!ui::withinLimit(Text2->toPlainText(), kSourceBytes)) refusal = tooLong(QStringLiteral("数据来源"), kSourceBytes);
  else
    for (int i = 0; i < List1->count() && refusal.isEmpty(); ++i)
      if (i != skipRow && captionOf(List1->item(i)) == Text1->text()) refusal = QStringLiteral("栏目名称重复。");
  if (refusal.isEmpty()) return true;
  showMessage(refusal);
  return false;
}

// Appends the column ticked, then empties both boxes for the next one.
void frmGz_Report::Command1_Click() {
  if (!columnCheck(-1)) return;
  auto* item = new QListWidgetItem(Text1->text() + u'\t' + Text2->toPlainText(), List1);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);
  Text1->clear();
  Text2->clear();
  pageTyped_ = true;
}

void frmGz_Report::Command2_Click() {
  const int row = List1->currentRow();
  if (row < 0) return;
  if (!columnCheck(row)) return;
  List1->item(row)->setText(Text1->text() + u'\t' + Text2->toPlainText());
  // A changed column is ticked even if it was hidden before.
  List1->item(row)->setCheckState(Qt::Checked);
  pageTyped_ = true;
}

void frmGz_Report::Command3_Click() {
  const int row = List1->currentRow();
  if (row < 0) return;
  if (showMessage(QStringLiteral("是否删除报表栏目：") + captionOf(List1->item(row)), ui::vbYesNo | ui::vbQuestion) ==
      ui::vbYes) {
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete List1->takeItem(row);
    pageTyped_ = true;
  }
}

void frmGz_Report::Command10_Click() {
  const int row = List1->currentRow();
  if (row <= 0) return;
  // The moved column keeps its tick.
  QListWidgetItem* item = List1->takeItem(row);
  List1->insertItem(row - 1, item);
  // The selection follows the moved column, so pressing the button again moves the same one
  // further.
  List1->setCurrentRow(row - 1);
  pageTyped_ = true;
}

void frmGz_Report::Command11_Click() {
  const int row = List1->currentRow();
  if (row < 0 || row >= List1->count() - 1) return;
  QListWidgetItem* item = List1->takeItem(row);
  // The index counts the list without the item: moving A down in A, B, C leaves B, C, and
  // inserting at 1 gives B, A, C.
  List1->insertItem(row + 1, item);
  List1->setCurrentRow(row + 1);
  pageTyped_ = true;
}

// Cmdyg picks only a source, whereas Command7 beside the caption box picks the caption and its
// source together.
void frmGz_Report::Cmdyg_Click() { showPickPanel(2); }
void frmGz_Report::Command7_Click() { showPickPanel(3); }
void frmGz_Report::Command4_Click() { showPickPanel(4); }

// The list opens whether or not grouping is ticked. Without the tick the focus is first sent to
// it, as eventFilter does when the box is entered.
void frmGz_Report::Command8_Click() {
  if (!Check1->isChecked()) Check1->setFocus();
  showPickPanel(5);
}

void frmGz_Report::Command9_Click() {
  if (!Check2->isChecked()) Check2->setFocus();
  showPickPanel(6);
}

// Inserts the button's own caption with a space on each side at the cursor, for example " [并且] ".
void frmGz_Report::CmdGX_Click(int index) {
  Text6->insertPlainText(u' ' + CmdGX[index]->text() + u' ');
  Text6->setFocus();
  pageTyped_ = true;
}

// Makes a month two digits on leaving its box: "5" becomes "005" and then "05", "12" becomes
// "0012" and then "12". An empty box stays empty.
void frmGz_Report::TxtMonth_LostFocus(QLineEdit* box) {
  if (!box->text().isEmpty()) ui::setBoxText(box, (QStringLiteral("00") + box->text()).right(2));
}

// Checks the page, has the definition confirmed and goes back to the report. False leaves the page
// open with its input, and saveTypedInput passes that on. Grouping and ordering are measured in
// characters: "[部门编号],[部门名称]" has 13 and passes the limit of 20, though at two bytes per Chinese
// character it takes 21 bytes.
bool frmGz_Report::Command5_Click() {
  view_.page = page();
  // A picked item or a stored text may have made a box longer than its column takes.
  const ReportPage& p = view_.page;
  QString refusal;
  // Once a refusal is set the later checks do nothing, so the message names the first field that
  // is too long.
  const auto check = [&](const QString& text, int bytes, const QString& what) {
    if (refusal.isEmpty() && !ui::withinLimit(text, bytes)) refusal = tooLong(what, bytes);
  };
  check(p.name, kNameBytes, QStringLiteral("报表名称"));
  for (const ReportColumn& c : p.columns) {
    check(c.caption, kCaptionBytes, QStringLiteral("栏目名称"));
    check(c.source, kSourceBytes, QStringLiteral("数据来源"));
  }
  check(p.condition, kSourceBytes, QStringLiteral("栏目条件"));
  // A grouping of picked items is longer in bytes than its box takes by hand: its column
  // counts characters.
  for (const auto& [text, what] : {std::pair{p.group, QStringLiteral("分组")}, std::pair{p.order, QStringLiteral("排序")}})
    if (refusal.isEmpty() && text.size() > kGroupBytes)
      refusal = QStringLiteral("[") + what + QStringLiteral("] 超出指定长度(最多 %1 个字符)。").arg(kGroupBytes);
  if (!refusal.isEmpty()) {
    showMessage(refusal, ui::vbExclamation);
    return false;
  }
  try {
    if (!confirmReportDefinition(view_)) return false;
  } catch (const db::Error& e) {
    reportFailure("confirm", e);
    return false;
  }
  Picture1->setEnabled(true);
  Picture2->hide();
  // The name is read from view_ after confirming, because this function does not copy the page's
  // name there itself.
  Label7->setText(view_.reportName);
  reportCode_ = gz().PayCode;
  enable({"Mend", "Refresh", "Save", "Print"});
  pageTyped_ = sheetTyped_ = false;  // stored, and the report made anew from it
  ui::setHourglass(false);
  return true;
}

void frmGz_Report::Command6_Click() {
  // Leaving the page drops what was typed on it unless it is confirmed; the report's own
  // cells stay as typed.
  if (pageTyped_) {
    if (!confirmDropInput()) return;
    pageTyped_ = false;
  }
  ui::setHourglass(true);
  Picture2->hide();
  // Undoes what openPage did; without it the report would stay disabled after the page is gone.
  Picture1->setEnabled(true);
  ui::setHourglass(false);
}

// Handles focus and Enter for the boxes listed in the constructor. Only a handled Enter is
// swallowed; focus events go on to the base class, so the boxes still draw and react as usual.
bool frmGz_Report::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // An unticked group or order box takes no typing: the focus goes to its tick.
    if (watched == Text4 && !Check1->isChecked()) Check1->setFocus();
    if (watched == Text5 && !Check2->isChecked()) Check2->setFocus();
  } else if (event->type() == QEvent::FocusOut) {
    // The cast holds because both month boxes are QLineEdits.
    if (watched == TxtMonth1 || watched == TxtMonth2) TxtMonth_LostFocus(static_cast<QLineEdit*>(watched));
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter leads from report name to caption to source to 确认, from the condition to 确认, and
      // through the period from year to month to year to month. The last month and the group and
      // order boxes have no successor, so their Enter is passed on.
      QWidget* next = nullptr;
      if (watched == Text3) next = Text1;
      else if (watched == Text1) next = Text2;
      else if (watched == Text2 || watched == Text6) next = Command5;
      else if (watched == TxtYear1) next = TxtMonth1;
      else if (watched == TxtMonth1) next = TxtYear2;
      else if (watched == TxtYear2) next = TxtMonth2;
      if (next) {
        next->setFocus();
        return true;
      }
      // The multi-line boxes never take a line break.
      if (watched == Text2 || watched == Text6) return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

// The request is not used; the window takes its salary table from gz() in Form_Load. The form
// lives on the stack, so showModal has to last until the window is closed.
void openReportWindow(const WindowRequest&) {
  frmGz_Report f;
  ui::showModal(f);
}

}  // namespace zk_Gz_Ocx
