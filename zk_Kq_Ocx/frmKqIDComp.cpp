#include "zk_Kq_Ocx/frmKqIDComp.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdlKqImportCards.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_PassChk.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace zk_Kq_Ocx {

namespace {

constexpr int colCode = 1, colName = 2, colDept = 3, colGroup = 4, colCard = 5, colMark = 6, colClocks = 7;

bool guarded(const char* where, const std::function<void()>& work) { return dbGuarded("frmKqIDComp", where, work); }

bool digits(const QString& t) {
  return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A stored card as the grid shows it: a short number at length L, anything else as stored.
QString shownCard(const QString& stored, int length) {
  const QString card = stored.trimmed();
  return digits(card) && card.size() < length ? fillCard(card, length) : card;
}

}  // namespace

frmKqIDComp::frmKqIDComp(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqIDComp"));
  setWindowTitle(QStringLiteral("职员工号与卡号对照表"));
  setSizeTw(11400, 7200);

  fraTop = new QFrame(this);
  place(fraTop, 0, 0, 11400, 600);
  lblDept = new QLabel(QStringLiteral("部门查询:"), fraTop);
  ui::place(lblDept, 120, 165, 900, 255);
  cboDept = new QComboBox(fraTop);
  cboDept->setEnabled(false);
  ui::place(cboDept, 1020, 120, 2100, 315);
  lblGroup = new QLabel(QStringLiteral("组别查询:"), fraTop);
  ui::place(lblGroup, 3300, 165, 900, 255);
  cboGroup = new QComboBox(fraTop);
  ui::place(cboGroup, 4200, 120, 1800, 315);
  CmdModi = new QPushButton(QStringLiteral("卡号修改(&C)"), fraTop);
  ui::place(CmdModi, 6600, 90, 1500, 375);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), fraTop);
  ui::place(cmdPrint, 8220, 90, 1260, 375);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraTop);
  ui::place(cmdQuit, 9600, 90, 1260, 375);

  auto* lblBm = new QLabel(QStringLiteral("部门一览表"), this);
  place(lblBm, 120, 705, 1500, 255);
  chkTotalMan = new QCheckBox(QStringLiteral("统计人数"), this);
  place(chkTotalMan, 1800, 660, 1200, 300);
  Tree1 = new ui::KeyedTree(this);
  Tree1->setImageList(zk_Rs_Ocx::codeTreeImages());
  Tree1->setHeaderHidden(true);
  place(Tree1, 120, 1020, 3000, 6000);
  Grid1 = new grid::Grid(this);
  place(Grid1, 3240, 660, 8040, 5880);
  cmdSave = new QPushButton(QStringLiteral("存盘(&S)"), this);
  place(cmdSave, 8580, 6660, 1260, 375);
  cmdCancel = new QPushButton(QStringLiteral("取消>>"), this);
  place(cmdCancel, 9960, 6660, 1260, 375);

  connect(Tree1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Tree1_NodeClick(item); });
  connect(cboGroup, &QComboBox::activated, this, [this] { cboGroup_Click(); });
  connect(chkTotalMan, &QCheckBox::clicked, this, &frmKqIDComp::chkTotalMan_Click);
  connect(CmdModi, &QPushButton::clicked, this, &frmKqIDComp::CmdModi_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmKqIDComp::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &frmKqIDComp::cmdCancel_Click);
  connect(Grid1, &grid::Grid::Change, this, &frmKqIDComp::Grid1_Change);
  connect(Grid1, &grid::Grid::LeaveCell, this, &frmKqIDComp::Grid1_LeaveCell);
  shared::setFormFont(*this, kq().Language);
  // Typed work is the rows the grid marks changed; the tree, the group list and the tick
  // only choose what is listed.
  trackInput();
  ignoreInput(this);
}

void frmKqIDComp::Form_Load() {
  shared::centerForm(*this);
  gridTag = QStringLiteral("0");
  loadCardSettings();
  setupCardGrid();
  setEditing(false);
  fillDeptTree();
  deptFilter.clear();
  cboDept->clear();
  cboDept->addItem(QString());
  guarded("Form_Load", [this] {
    const QString type =
        zk_Rs_Ocx::getFieldBriefType(kqConn(), QStringLiteral("tRsBasic"), QStringLiteral("fother2"));
    lblGroup->setProperty("Tag", type);
    cboGroup->clear();
    cboGroup->addItem(QString());
    db::Recordset rs = kqConn().open(
        QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY BriefCode"), {type});
    for (; !rs.EOF_(); rs.MoveNext()) cboGroup->addItem(rs[0].toString());
  });
  loadCardGrid(QString(), QString());
}

void frmKqIDComp::loadCardSettings() {
  guarded("loadCardSettings", [this] {
    const CardRules rules = readCardRules();
    cardMode = rules.registration ? 1 : 0;
    cardLength = rules.length;
  });
}

void frmKqIDComp::setupCardGrid() {
  Grid1->setMaxRows(0);
  Grid1->setMaxCols(7);
  const char* headings[] = {"工号", "姓名", "部门", "组别", "<卡号>", "", "限制考勤机"};
  const double widths[] = {8, 9, 12, 9, 12, 2, 14};
  for (int c = 1; c <= 7; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(headings[c - 1]));
    Grid1->setColWidth(c, widths[c - 1]);
  }
  Grid1->setColHidden(colMark, true);
  Grid1->setColHidden(colClocks, cardMode == 0);
  Grid1->setTypeMaxEditLen(grid::CellRange{colCard, -1, colCard, -1}, cardLength);
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

void frmKqIDComp::fillDeptTree() {
  guarded("fillDeptTree", [this] {
    const bool counts = chkTotalMan->isChecked();
    QStringList staff;  // department codes of the employees in service
    if (counts) {
      db::Recordset rs = kqConn().open(QStringLiteral("SELECT fbmcode FROM tRsBasic WHERE fZt = 1"));
      for (; !rs.EOF_(); rs.MoveNext()) staff << rs[0].toString();
    }
    auto countOf = [&](const QString& prefix) {
      return int(std::count_if(staff.begin(), staff.end(), [&](const QString& c) { return c.startsWith(prefix); }));
    };
    Tree1->clearNodes();
    QString rootText = kq().CompName;
    if (counts) rootText += QStringLiteral("(共%1人)").arg(staff.size());
    QTreeWidgetItem* root = Tree1->add(QString(), QStringLiteral("B"), rootText, QStringLiteral("2"));
    db::Recordset rs = kqConn().open(
        QStringLiteral("SELECT fCode, fName, fLimited, fYnxj FROM tRs_Bm WHERE fYnxj = 0 ORDER BY fCode"));
    QStringList chain;  // codes of the nodes from the root down to the last one added
    for (; !rs.EOF_(); rs.MoveNext()) {
      const QString code = rs[0].toString();
      while (!chain.isEmpty() && !code.startsWith(chain.last())) chain.removeLast();
      QString text = code + u'\t' + rs[1].toString();
      if (counts) {
        const int limit = rs[2].isNull() ? 0 : rs[2].toString().toInt();
        text += u'(' + (limit > 0 ? QStringLiteral("限%1人,").arg(limit) : QString()) +
                QStringLiteral("共%1人)").arg(countOf(code));
      }
      const QString parent = chain.isEmpty() ? QStringLiteral("B") : u'B' + chain.last();
      if (Tree1->add(parent, u'B' + code, text, QStringLiteral("5"))) chain << code;
    }
    if (root) root->setExpanded(true);
  });
}

bool frmKqIDComp::loadCardGrid(const QString& deptCode, const QString& group) {
  if (gridChanged) {
    const int answer = showMessage(QStringLiteral("员工对应卡号已经改变,是否存盘?"), ui::vbQuestion | ui::vbYesNoCancel);
    if (answer == ui::vbCancel) return false;
    if (answer == ui::vbYes && !cmdSave_Click()) return false;
  }
  std::vector<CardRow> rows;
  if (!guarded("loadCardGrid", [&] { rows = loadCardRows(deptCode, group); })) return false;
  Grid1->setRedraw(false);
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(int(rows.size()));
  int r = 0;
  for (const CardRow& row : rows) {
    ++r;
    Grid1->SetText(colCode, r, row.code);
    Grid1->SetText(colName, r, row.name);
    Grid1->SetText(colDept, r, row.dept);
    Grid1->SetText(colGroup, r, row.group);
    Grid1->SetText(colCard, r, shownCard(row.card, cardLength));
    Grid1->SetText(colMark, r, QStringLiteral("0"));
    Grid1->SetText(colClocks, r, row.clocks);
  }
  fitColumnsToContent(*Grid1);
  Grid1->setRedraw(true);
  gridChanged = false;
  editedCards_.clear();
  setInputSaved();
  return true;
}

void frmKqIDComp::Tree1_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  if (ui::KeyedTree::keyOf(node) == QLatin1String("B")) {
    deptFilter.clear();
    cboDept->setItemText(0, QString());
  } else {
    const QStringList parts = ui::KeyedTree::textOf(node).split(u'\t');
    deptFilter = parts.value(0);
    cboDept->setItemText(0, parts.size() > 1 ? parts.value(1) : parts.value(0));
  }
  loadCardGrid(deptFilter, cboGroup->currentText());
}

void frmKqIDComp::cboGroup_Click() { loadCardGrid(deptFilter, cboGroup->currentText()); }

void frmKqIDComp::chkTotalMan_Click() { fillDeptTree(); }

void frmKqIDComp::setEditing(bool on) {
  Grid1->setLock(grid::CellRange{colCard, -1, colCard, -1}, !on);
  Grid1->setLock(grid::CellRange{colClocks, -1, colClocks, -1}, !on);
  cmdSave->setVisible(on);
  cmdCancel->setVisible(on);
  fraTop->setEnabled(!on);
  CmdModi->setEnabled(!on);
  cmdPrint->setEnabled(!on);
  cmdQuit->setEnabled(!on);
  // 取消>> only locks the cells: what was typed stays in the grid, to be saved or asked about.
  if (on) setCancelButton(cmdCancel, false);
  else setCancelButton(cmdQuit);
}

void frmKqIDComp::CmdModi_Click() {
  int16_t allowed = 0;
  guarded("CmdModi_Click", [&] { allowed = checkPower(QStringLiteral("mnuKqIDSet"), 2); });
  if (allowed == 0) return;
  setEditing(true);
}

void frmKqIDComp::cmdCancel_Click() { setEditing(false); }

void frmKqIDComp::Grid1_Change(int col, int row) {
  if (row < 1) return;
  Grid1->SetText(colMark, row, QStringLiteral("1"));
  gridTag = QStringLiteral("0");
  gridChanged = true;
  setInputTyped();
  if (col == colCard) editedCards_.insert({col, row});
}

void frmKqIDComp::Grid1_LeaveCell(int col, int row, int, int, bool&) {
  if (row < 1 || row > Grid1->MaxRows() || gridTag == QLatin1String("1")) return;
  if (col == colCard) {
    // Only what the operator typed: a stored card is taken as it is.
    if (!editedCards_.contains({col, row})) return;
    editedCards_.remove({col, row});
    const QString text = Grid1->GetText(col, row).trimmed();
    if (!digits(text)) {
      if (!Grid1->GetText(col, row).isEmpty())
        showMessage(QStringLiteral("注意：[卡号]必须为数值型 ！"), ui::vbExclamation, windowTitle());
      Grid1->SetText(col, row, QString());
    } else if (text.size() < cardLength) {
      Grid1->SetText(col, row, fillCard(text, cardLength));
    }
  } else if (col == colClocks) {
    const QString list = Grid1->GetText(col, row).trimmed();
    QString problems;
    QString cleaned;
    if (!guarded("checkClockList", [&] { cleaned = checkClockList(list, problems); })) return;
    if (cleaned != list && !problems.isEmpty()) {
      gridTag = QStringLiteral("1");
      showMessage(QStringLiteral("考勤机号存在检验......\r\n") + problems, ui::vbExclamation);
    }
  }
}

bool frmKqIDComp::cmdSave_Click() {
  if (!gridChanged) return true;
  QString problems;
  std::vector<CardRow> rows;
  std::vector<std::pair<int, QString>> cleanedClocks;
  const bool ok = guarded("cmdSave_Click", [&] {
    for (int r = 1; r <= Grid1->MaxRows(); ++r) {
      if (Grid1->GetText(colMark, r) != QLatin1String("1")) continue;
      CardRow row;
      row.code = Grid1->GetText(colCode, r);
      row.card = Grid1->GetText(colCard, r).trimmed();
      if (digits(row.card) && row.card.size() < cardLength) {
        problems += QStringLiteral("......工号[") + row.code + QStringLiteral("] 的卡号位数不符，系统自动在前加'0'处理\r\n");
        row.card = fillCard(row.card, cardLength);
      } else if (row.card.size() > cardLength) {
        // A longer card came in as stored: it stays whole.
        problems += QStringLiteral("......工号[%1] 的卡号[%2]超过%3位,保持原样\r\n").arg(row.code, row.card).arg(cardLength);
      }
      if (cardMode == 1) {
        QString p;
        row.clocks = checkClockList(Grid1->GetText(colClocks, r).trimmed(), p);
        problems += p;
        cleanedClocks.emplace_back(r, row.clocks);
      }
      rows.push_back(row);
    }
    saveCardRows(rows);
    problems += sharedCardLines(rows);
  });
  if (!ok) {
    showMessage(QStringLiteral("存盘失败,没有保存任何数据!"), ui::vbExclamation);
    return false;
  }
  for (const auto& [r, clocks] : cleanedClocks) Grid1->SetText(colClocks, r, clocks);
  int i = 0;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    if (Grid1->GetText(colMark, r) != QLatin1String("1")) continue;
    Grid1->SetText(colCard, r, rows[size_t(i++)].card);
    Grid1->SetText(colMark, r, QStringLiteral("0"));
  }
  if (!problems.isEmpty()) {
    if (com::Control* inform = kqControl(QStringLiteral("zkInform1"))) {
      inform->setProp(QStringLiteral("Language"), 0);
      inform->call(QStringLiteral("Refresh"), {});
      inform->setProp(QStringLiteral("textCHG"), QStringLiteral("开始进行接入卡号及考勤机数据检验:\r\n") + problems);
      inform->call(QStringLiteral("show"), {});
    } else {
      showMessage(QStringLiteral("开始进行接入卡号及考勤机数据检验:\r\n") + problems, ui::vbInformation);
    }
  }
  showMessage(QStringLiteral("数据存盘完毕!"), ui::vbInformation);
  gridChanged = false;
  editedCards_.clear();
  setInputSaved();
  return true;
}

void frmKqIDComp::cmdPrint_Click() {
  QStringList fields{QStringLiteral("组别"), cboGroup->currentText(), QStringLiteral("部门名称"), cboDept->currentText()};
  guarded("cmdPrint_Click", [&] { printGrid(fields, Grid1, QStringLiteral("员工卡号对照表"), {}, {}, {},
                                             {QStringLiteral("组别"), QStringLiteral("部门名称")});
  });
}

void openIDCompWindow(const WindowRequest&) {
  frmKqIDComp form;
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
