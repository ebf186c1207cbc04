#include "zk_Gz_Ocx/frmGz_GzbBm.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/FitColumns.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzPrint.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QToolBar>
#include <cstdio>
#include <functional>

namespace zk_Gz_Ocx {

namespace {

constexpr int kMinWidthTw = 9720, kMinHeightTw = 6900;

void guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmGz_GzbBm: %s\n", e.what());
    showMessage(e.message(), ui::vbExclamation);
  }
}

std::optional<vb::Currency> amountOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  if (v.isNumeric()) return v.toCurrency();
  vb::Currency c;
  if (vb::Currency::parse(v.toString(), c)) return c;
  return vb::Currency::fromDouble(vb::Val(v.toString()));
}

}  // namespace

std::vector<DeptStatItem> deptStatItems(db::Connection& conn, const QString& code) {
  static const QStringList shadedTypes = {QStringLiteral("计件栏"), QStringLiteral("计时栏"), QStringLiteral("考勤栏"),
                                          QStringLiteral("存零栏"), QStringLiteral("实发栏")};
  std::vector<DeptStatItem> items;
  db::Recordset rs = conn.open(QStringLiteral("SELECT fName, fsx, fxs, fjs, fNum FROM tgzjg WHERE fGzCode = ? AND "
                                              "fsx <> ? AND COALESCE(fgq, 0) <> 1 ORDER BY frow, fNum"),
                               {payTableNumber(code).toLongLong(), QStringLiteral("文字栏")});
  for (; !rs.EOF_(); rs.MoveNext())
    items.push_back({rs[0].toString(), int(rs[4].toLong()), int(rs[2].toLong()),
                     shadedTypes.contains(rs[1].toString()) || rs[3].toLong() == 1});
  return items;
}

std::vector<DeptStatRow> deptStatRows(db::Connection& conn, const QString& code, const std::vector<DeptStatItem>& items,
                                      const QString& month) {
  const size_t width = items.size() + 1;
  std::vector<DeptStatRow> rows;
  const db::Dialect& d = conn.dialect();
  const QString table = gzbTableName(code);
  if (!table.isEmpty() && d.tableExists(conn, table)) {
    // Only the checked table and item column names are spliced; the month is bound.
    QString sql = QStringLiteral("SELECT COALESCE(fBmName, '') AS dept, COALESCE(fygxz, '') AS kind, COUNT(1) AS Num");
    for (const DeptStatItem& it : items)
      sql += QStringLiteral(", SUM(%1)").arg(d.name(QStringLiteral("Col") + QString::number(it.fNum)));
    sql += QStringLiteral(" FROM %1 WHERE fNy = ? GROUP BY COALESCE(fBmName, ''), COALESCE(fygxz, '') ORDER BY ")
               .arg(table) +
           d.pinyin(QStringLiteral("COALESCE(fBmName, '')")) + QStringLiteral(", ") +
           d.pinyin(QStringLiteral("COALESCE(fygxz, '')"));
    db::Recordset rs = conn.open(sql, {month});
    std::vector<vb::Currency> totals(width);
    bool open = false;
    QString current;
    auto close = [&] {
      DeptStatRow sub{DeptStatRow::Subtotal, {}, QStringLiteral("=小计="), {}};
      for (const vb::Currency& t : totals) sub.values.emplace_back(t);
      rows.push_back(std::move(sub));
      totals.assign(width, vb::Currency{});
    };
    for (; !rs.EOF_(); rs.MoveNext()) {
      const QString dept = rs[0].toString();
      const bool first = !open || dept != current;
      if (open && first) close();
      open = true;
      current = dept;
      DeptStatRow row{DeptStatRow::Data, first ? dept : QString(), rs[1].toString(), {}};
      for (size_t i = 0; i < width; ++i) {
        row.values.push_back(amountOf(rs[int(i) + 2]));
        if (row.values.back()) totals[i] += *row.values.back();
      }
      rows.push_back(std::move(row));
    }
    if (open) close();
  }
  DeptStatRow total{DeptStatRow::Total, QStringLiteral("==合计=="), {}, std::vector<std::optional<vb::Currency>>(width)};
  for (const DeptStatRow& r : rows) {
    if (r.kind != DeptStatRow::Subtotal) continue;
    for (size_t i = 0; i < width; ++i) total.values[i] = total.values[i].value_or(vb::Currency{}) + *r.values[i];
  }
  rows.push_back(std::move(total));
  return rows;
}

frmGz_GzbBm::frmGz_GzbBm(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmGz_GzbBm"));
  setWindowTitle(QStringLiteral("部门薪金统计表"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setSizeTw(kMinWidthTw, kMinHeightTw);
  Toolbar1 = new QToolBar(this);
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const struct {
    const char* key;
    const char* text;
    void (frmGz_GzbBm::*slot)();
  } keys[] = {{"setGzb", "选择工资表", &frmGz_GzbBm::switchSalaryTable},
              {"sz", "刷新", &frmGz_GzbBm::refreshGrid},
              {"print", "打印", &frmGz_GzbBm::printStatistics},
              {"back", "退出", nullptr}};
  for (const auto& k : keys) {
    QAction* a = Toolbar1->addAction(QString::fromUtf8(k.text));
    a->setObjectName(QString::fromLatin1(k.key));
    if (k.slot)
      connect(a, &QAction::triggered, this, k.slot);
    else
      connect(a, &QAction::triggered, this, [this] { unload(ui::vbFormCode); });
  }
  auto* lblDept = new QLabel(QStringLiteral("部门："), this);
  cboDept = new QComboBox(this);
  auto* lblType = new QLabel(QStringLiteral("职员类别："), this);
  cboType = new QComboBox(this);
  place(lblDept, 4200, 90, 600, 255);
  place(cboDept, 4800, 60, 1800, 300);
  place(lblType, 6720, 90, 1000, 255);
  place(cboType, 7720, 60, 1800, 300);
  Shape1 = new QFrame(this);
  Shape1->setAutoFillBackground(true);
  Shape1->setStyleSheet(QStringLiteral("background: white"));
  Label1 = new QLabel(QStringLiteral("部门薪金统计表"), Shape1);
  Label1->setAlignment(Qt::AlignCenter);
  Shape2 = new QFrame(Shape1);
  Shape2->setFrameShape(QFrame::Box);
  Grid1 = new grid::Grid(Shape1);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  shared::setFormFont(*this, gz().Language);
  QFont title(QStringLiteral("楷体_GB2312"));
  title.setPointSizeF(14.25);
  title.setBold(true);
  Label1->setFont(title);
}

void frmGz_GzbBm::Form_Load() {
  ui::centerForm(*this);
  guarded([this] {
    db::Connection& conn = gzConn();
    const QString limit = gz().deptLimit;
    // Filled as offered; they restrict nothing.
    QString sql = QStringLiteral("SELECT fName FROM tRs_Bm WHERE fYnxj = 0");
    db::Params params;
    if (!limit.isEmpty()) {
      sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("fCode"));
      params = {limit, limit};
    }
    cboDept->clear();
    cboDept->addItem(QStringLiteral("(所有部门)"));
    db::Recordset dept = conn.open(sql + QStringLiteral(" ORDER BY ") + conn.dialect().orderBy(QStringLiteral("fCode")),
                                   params);
    for (; !dept.EOF_(); dept.MoveNext()) cboDept->addItem(dept[0].toString());
    cboType->clear();
    cboType->addItem(QStringLiteral("(所有类别)"));
    const QString type = zk_Rs_Ocx::getFieldBriefType(conn, QStringLiteral("tRsBasic"), QStringLiteral("fygxz"));
    db::Recordset kinds = conn.open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                                        conn.dialect().orderBy(QStringLiteral("BriefCode")),
                                    {type});
    for (; !kinds.EOF_(); kinds.MoveNext()) cboType->addItem(kinds[0].toString());
  });
  if (!gz().PayCode.isEmpty()) {
    loadDeptStatColumns();
    loadDeptStatRows();
  }
  setWindowState(Qt::WindowMaximized);
}

void frmGz_GzbBm::loadDeptStatColumns() {
  items_.clear();
  guarded([this] { items_ = deptStatItems(gzConn(), gz().PayCode); });
  Grid1->setMaxCols(0);
  Grid1->setMaxCols(3 + int(items_.size()));
  const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
  for (int c = 4; c <= Grid1->MaxCols(); ++c) {
    const DeptStatItem& it = items_[size_t(c - 4)];
    Grid1->SetText(c, 0, it.name);
    const grid::CellRange col = grid::CellRange{c, -1, c, -1};
    Grid1->setCellType(col, grid::CellType::Float);
    Grid1->setTypeFloatDecimalPlaces(col, it.decimals);
    Grid1->setTypeFloatMin(col, -99999999);
    Grid1->setTypeFloatMax(col, 999999999);
    if (it.shaded) Grid1->setBackColor(col, info);
  }
  Grid1->SetText(1, 0, QStringLiteral("部门"));
  Grid1->SetText(2, 0, QStringLiteral("类别"));
  Grid1->SetText(3, 0, QStringLiteral("人数"));
  Grid1->setColWidth(1, 10);
  Grid1->setColWidth(2, 8);
  Grid1->setColWidth(3, 5);
  Grid1->setTypeHAlign(grid::CellRange{2, -1, 2, -1}, grid::AlignCenter);
  Grid1->setCellType(grid::CellRange{3, -1, 3, -1}, grid::CellType::Float);
  Grid1->setTypeFloatDecimalPlaces(grid::CellRange{3, -1, 3, -1}, 0);
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

void frmGz_GzbBm::loadDeptStatRows() {
  std::vector<DeptStatRow> rows;
  guarded([&] {
    rows = deptStatRows(gzConn(), gz().PayCode, items_,
                        (gz().ThisDate.isValid() ? gz().ThisDate : QDate::currentDate()).toString(QStringLiteral("yyyyMM")));
  });
  Grid1->setRedraw(false);
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(int(rows.size()));
  const QColor face = QApplication::palette().color(QPalette::Button);
  for (int r = 1; r <= int(rows.size()); ++r) {
    const DeptStatRow& row = rows[size_t(r - 1)];
    Grid1->SetText(1, r, row.dept);
    Grid1->SetText(2, r, row.type);
    for (size_t i = 0; i < row.values.size() && int(i) + 3 <= Grid1->MaxCols(); ++i)
      if (row.values[i]) Grid1->SetValue(int(i) + 3, r, row.values[i]->toDouble());
    if (row.kind == DeptStatRow::Subtotal) Grid1->setBackColor(grid::CellRange::block(1, r, Grid1->MaxCols(), r), face);
    if (row.kind == DeptStatRow::Total) Grid1->setTypeHAlign(1, r, grid::AlignCenter);
  }
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  // Department sums run to millions: each column as wide as its widest sum.
  grid::fitColumnsToContent(*Grid1);
  Grid1->setRedraw(true);
}

void frmGz_GzbBm::switchSalaryTable() {
  ui::WaitCursor wait;
  selectPayTable();
  // Also after a cancel: the table still current is built again.
  if (gz().PayCode.isEmpty()) return;
  loadDeptStatColumns();
  loadDeptStatRows();
}

void frmGz_GzbBm::refreshGrid() { Grid1->update(); }

void frmGz_GzbBm::printStatistics() {
  if (com::Control* p = gzControl(QStringLiteral("zkPrint1"))) {
    p->setProp(QStringLiteral("intVar1"), 0);
    p->setProp(QStringLiteral("intVar2"), 0);
  }
  // The table and month the statistics sum.
  const QDate month = gz().ThisDate.isValid() ? gz().ThisDate : QDate::currentDate();
  QStringList variables = {QStringLiteral("工资表"), gz().PayName, QStringLiteral("月份"),
                           month.toString(QStringLiteral("yyyy年M月"))};
  printGrid(variables, Grid1, QStringLiteral("部门薪金统计表"), {}, {}, {},
            {QStringLiteral("工资表"), QStringLiteral("月份")});
}

void frmGz_GzbBm::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  if (windowState() & Qt::WindowMinimized) return;
  if (keepLeastSize(kMinWidthTw, kMinHeightTw)) return;
  layoutControls();
}

void frmGz_GzbBm::layoutControls() {
  const int w = widthTw(), h = heightTw();
  constexpr int kBar = 420, kLeft = 60, kTop = 60;
  place(Toolbar1, 0, 0, 4100, kBar);
  place(Shape1, kLeft, kBar + kTop, w - 2 * kLeft, h - 2 * kTop - kBar);
  const int innerW = w - 2 * kLeft, innerH = h - 2 * kTop - kBar;
  ui::place(Label1, 0, 120, innerW, 420);
  const int s2Top = 660;
  ui::place(Shape2, kLeft, s2Top, innerW - 2 * kLeft, innerH - s2Top - 300);
  ui::place(Grid1, kLeft + 40, s2Top + 40, innerW - 2 * kLeft - 80, innerH - s2Top - 300 - 80);
}

void openDeptStatWindow() {
  frmGz_GzbBm f;
  ui::showModal(f);
}

}  // namespace zk_Gz_Ocx
