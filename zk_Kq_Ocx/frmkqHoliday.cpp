#include "zk_Kq_Ocx/frmkqHoliday.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "shared/Period.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Kq_Ocx/frmKqHolidaySet.h"
#include "zk_Kq_Ocx/mdlKqHolidayCalc.h"
#include "zk_Kq_Ocx/mdlKqSetup.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_PassChk.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

void reportDbError(const char* where, const db::Error& e) {
  std::fprintf(stderr, "zk_Kq_Ocx: %s: %s\n", where, e.what());
  showMessage(db::userText(e), ui::vbExclamation);
}

}  // namespace

frmkqHoliday::frmkqHoliday(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmkqHoliday"));
  setWindowTitle(QStringLiteral("员工假日查询"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setSizeTw(9750, 7200);

  cmdType = new QPushButton(QStringLiteral("假期管理"), this);
  cmdRefresh = new QPushButton(QStringLiteral("本期刷新"), this);
  cmdOnUse = new QPushButton(QStringLiteral("本期应用"), this);
  cmdPrintList = new QPushButton(QStringLiteral("列表打印"), this);
  cmdQuit = new QPushButton(QStringLiteral("返回>>"), this);
  place(cmdType, 60, 60, 1100, 360);
  place(cmdRefresh, 1200, 60, 1100, 360);
  place(cmdOnUse, 2340, 60, 1100, 360);

  auto* lblCode = new QLabel(QStringLiteral("工号:"), this);
  txtRsCode2 = new QLineEdit(this);
  ui::setByteLimit(txtRsCode2, 15);
  cmdStaff = new QPushButton(QStringLiteral("..."), this);
  cmdStaff->setToolTip(QStringLiteral("查找项目内容"));
  auto* lblName = new QLabel(QStringLiteral("姓名:"), this);
  txtRsName2 = new QLineEdit(this);
  txtRsName2->setReadOnly(true);
  ui::setByteLimit(txtRsName2, 20);
  auto* lblHoliday = new QLabel(QStringLiteral("假日名:"), this);
  cobHoliday = new QComboBox(this);
  place(lblCode, 60, 540, 500, 255);
  place(txtRsCode2, 560, 510, 1200, 300);
  place(cmdStaff, 1780, 510, 300, 300);
  place(lblName, 2200, 540, 500, 255);
  place(txtRsName2, 2700, 510, 1400, 300);
  place(lblHoliday, 4300, 540, 700, 255);
  place(cobHoliday, 5000, 510, 1800, 300);

  fraList = new QFrame(this);
  fraList->setFrameShape(QFrame::StyledPanel);
  lblTree = new QLabel(QStringLiteral("部门一览表"), fraList);
  Tree1 = new ui::KeyedTree(fraList);
  Tree1->setImageList(zk_Rs_Ocx::codeTreeImages());
  Grid1 = new grid::Grid(fraList);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  ui::place(lblTree, 60, 60, 2400, 255);
  ui::place(Tree1, 60, 360, 2400, 5400);

  connect(Tree1, &ui::KeyedTree::nodeClicked, this, &frmkqHoliday::Tree1_NodeClick);
  connect(cobHoliday, &QComboBox::activated, this, [this](int) { cobHoliday_Click(); });
  connect(txtRsCode2, &QLineEdit::editingFinished, this, &frmkqHoliday::txtRsCode2_LostFocus);
  connect(cmdStaff, &QPushButton::clicked, this, &frmkqHoliday::cmdStaff_Click);
  connect(cmdType, &QPushButton::clicked, this, &frmkqHoliday::cmdType_Click);
  connect(cmdRefresh, &QPushButton::clicked, this, &frmkqHoliday::cmdRefresh_Click);
  connect(cmdOnUse, &QPushButton::clicked, this, &frmkqHoliday::cmdOnUse_Click);
  connect(cmdPrintList, &QPushButton::clicked, this, &frmkqHoliday::cmdPrintList_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmkqHoliday::cmdQuit_Click);
  txtRsCode2->installEventFilter(this);
  setCancelButton(cmdQuit);
}

bool frmkqHoliday::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtRsCode2 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

QDate frmkqHoliday::periodStart() const {
  const KqRecord& k = kq();
  return periodStartOf(k.ThisDate.isValid() ? k.ThisDate : QDate::currentDate(), k.ThisDay);
}

QDate frmkqHoliday::periodEnd() const { return shared::getEndDate(periodStart()); }

void frmkqHoliday::Form_Load() {
  setWindowState(windowState() | Qt::WindowMaximized);
  ui::centerForm(*this);
  Grid1->setMaxCols(7);
  Grid1->setMaxRows(0);
  // The day column is wide enough for the whole "yyyy-MM-dd" day.
  static const struct {
    const char* header;
    double width;
  } columns[] = {{"日期", 10}, {"工号", 8.62}, {"姓名", 8.5}, {"部门", 8.75},
                 {"假日", 14.25}, {"起始限时", 8.25}, {"截止限时", 8.25}};
  for (int c = 1; c <= 7; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(columns[c - 1].header));
    Grid1->setColWidth(c, columns[c - 1].width);
  }
  try {
    // Every type, whatever the department limit; the empty entry takes them all.
    cobHoliday->addItems(holidayTypeNames());
    cobHoliday->insertItem(0, QString());
    cobHoliday->setCurrentIndex(0);
    zk_Rs_Ocx::fillCodeTree(kqConn(), kq().CompName, *Tree1, QStringLiteral("tRs_bm"), {}, 0, 0);
    Tree1->setCurrentItem(Tree1->node(QStringLiteral("B")));
  } catch (const db::Error& e) {
    reportDbError("frmkqHoliday lists", e);
  }
  loadHolidayList(false);
}

frmkqHoliday::HolidayFilter frmkqHoliday::buildHolidayFilter() {
  HolidayFilter f;
  // The node's key holds the department code, so equal names cannot mislead.
  const QTreeWidgetItem* node = Tree1->currentItem();
  const QString key = node ? ui::KeyedTree::keyOf(node) : QString();
  if (key.size() > 1) f.dept = key.mid(1);
  if (!cobHoliday->currentText().isEmpty())
    f.type = getCodeByName(QStringLiteral("tKq_Holiday_Set"), cobHoliday->currentText());
  f.staff = txtRsCode2->text();
  return f;
}

void frmkqHoliday::loadHolidayList(bool filtered) {
  ui::WaitCursor wait;
  std::vector<PeriodHoliday> rows;
  try {
    const HolidayFilter f = filtered ? buildHolidayFilter() : HolidayFilter{};
    rows = listPeriodHolidays(f.dept, f.type, f.staff);
  } catch (const db::Error& e) {
    reportDbError("loadHolidayList", e);
    return;
  }
  Grid1->setVisible(false);
  Grid1->setMaxRows(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    const PeriodHoliday& h = rows[size_t(i)];
    const QString cells[] = {h.day.toString(QStringLiteral("yyyy-MM-dd")), h.rsCode, h.rsName, h.deptName,
                             h.holidayName, h.time1, h.time2};
    for (int c = 1; c <= 7; ++c) Grid1->SetText(c, i + 1, cells[c - 1]);
    Grid1->setRowHeight(i + 1, 10);
  }
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  fitColumnsToContent(*Grid1);
  if (rows.empty()) {
    Grid1->setVisible(true);
    showMessage(QStringLiteral("未有符合条件的记录!"), ui::vbInformation);
    return;
  }
  Grid1->setVisible(true);
  if (Grid1->isVisible()) Grid1->setFocus();
}

void frmkqHoliday::Tree1_NodeClick(const QString& key) {
  Tree1->setCurrentItem(Tree1->node(key));
  loadHolidayList(true);
}

void frmkqHoliday::cobHoliday_Click() { loadHolidayList(true); }

void frmkqHoliday::txtRsCode2_LostFocus() {
  try {
    txtRsName2->setText(getNameByCode(QStringLiteral("tRsBasic"), txtRsCode2->text()));
  } catch (const db::Error& e) {
    reportDbError("txtRsCode2", e);
  }
  loadHolidayList(true);
}

void frmkqHoliday::cmdStaff_Click() {
  pickStaff();
  const KqRecord& k = kq();
  if (k.curStaffCode.isEmpty()) return;
  txtRsCode2->setText(k.curStaffCode);
  txtRsName2->setText(k.curStaffName);
  loadHolidayList(true);
}

void frmkqHoliday::cmdType_Click() {
  if (checkPower(QStringLiteral("mnuKqPlan1"), 0) == 0) return;
  openHolidayWindow(1);
}

void frmkqHoliday::cmdRefresh_Click() {
  if (showMessage(QStringLiteral("确定：从假期登记表中重新刷新所有员工的假日记录？"), ui::vbQuestion | ui::vbOKCancel) !=
      ui::vbOK)
    return;
  QString report;
  {
    ui::WaitCursor wait;
    try {
      report = expandHolidays(periodStart(), periodEnd());
    } catch (const db::Error& e) {
      reportDbError("expandHolidays", e);
      return;
    }
  }
  if (!report.isEmpty()) showMessage(report, ui::vbExclamation);
  loadHolidayList(false);
}

void frmkqHoliday::cmdOnUse_Click() {
  if (showMessage(QStringLiteral("确定：从当前假日记录中,重新刷新到本期员工考勤记录？"), ui::vbQuestion | ui::vbOKCancel) !=
      ui::vbOK)
    return;
  QString report;
  {
    ui::WaitCursor wait;
    try {
      presetDayRecords(periodStart(), periodEnd());
      report = applyHolidays(periodStart(), periodEnd());
    } catch (const db::Error& e) {
      reportDbError("applyHolidays", e);
      return;
    }
  }
  if (!report.isEmpty()) showMessage(report, ui::vbExclamation);
}

void frmkqHoliday::cmdPrintList_Click() {
  kq().ShowMode = 1;
  QStringList fields;
  try {
    printGrid(fields, Grid1, QStringLiteral("本期假日名单"));
  } catch (const db::Error& e) {
    reportDbError("printGrid", e);
  }
}

void frmkqHoliday::cmdQuit_Click() { unload(); }

void frmkqHoliday::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  arrange();
}

void frmkqHoliday::arrange() {
  if (isMinimized()) return;
  if (widthTw() < 9750 || (!isMaximized() && heightTw() < 7200)) {
    if (isVisible()) {
      setSizeTw(9750, 7200);
      ui::centerForm(*this);
      return;
    }
  }
  const int w = widthTw();
  const int h = heightTw();
  place(cmdQuit, w - 250 - 1100, 60, 1100, 360);
  place(cmdPrintList, w - 250 - 1100 - 100 - 1100, 60, 1100, 360);
  const int top = 900;
  place(fraList, 0, top, w, std::max(1500, h - top));
  const int frameW = w;
  const int frameH = std::max(1500, h - top);
  const int treeW = 2400;
  ui::place(Tree1, 60, 360, treeW, std::max(600, frameH - 10 - 360));
  ui::place(Grid1, 60 + treeW + 10, 60, std::max(1000, frameW - treeW - 70 - 60), std::max(600, frameH - 40 - 60));
}

void openPeriodHolidayList() {
  frmkqHoliday f;
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
