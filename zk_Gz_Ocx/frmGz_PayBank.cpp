#include "zk_Gz_Ocx/frmGz_PayBank.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/FitColumns.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlGzPrint.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"
#include "ui/Application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <functional>

namespace zk_Gz_Ocx {

namespace {

constexpr int kMinWidthTw = 9720, kMinHeightTw = 6900;

bool guarded(const std::function<void()>& work) { return dbGuarded("frmGz_PayBank", work); }

// An empty box or a number.
bool emptyOrNumber(const QString& text) { return text.isEmpty() || vb::IsNumeric(vb::Variant(text)); }

vb::Currency amountOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  if (v.isNumeric()) return v.toCurrency();
  return vb::Currency::fromDouble(vb::Val(v.toString()));
}

QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

}  // namespace

QString padYearMonth(const QString& text) {
  return text.size() == 5 ? text.left(4) + QLatin1Char('0') + text.right(1) : text;
}

BankResult queryBankList(db::Connection& conn, const QString& payCode, const BankConditions& c,
                         std::vector<BankRow>& rows) {
  rows.clear();
  const QString number = payTableNumber(payCode);
  db::Recordset item = conn.open(
      QStringLiteral("SELECT fNum FROM tgzjg WHERE fGzCode = ? AND fsx = ? ORDER BY frow, fNum"),
      {number.toLongLong(), QStringLiteral("实发栏")});
  if (item.EOF_()) return BankResult::NoPayItem;
  const db::Dialect& d = conn.dialect();
  // Only the table and the item's column are spliced, both checked names.
  const QString table = gzbTableName(payCode);
  if (table.isEmpty() || !d.tableExists(conn, table)) return BankResult::NoTable;
  const QString payCol = d.name(QStringLiteral("Col") + QString::number(item[0].toLong()));

  QString sql = QStringLiteral("SELECT a.fNy, a.fcode, a.Fname, a.fBmName, a.fygxz, a.%1 AS fPay, b.fother1 FROM %2 a "
                               "LEFT JOIN tRsBasic b ON a.fcode = b.fCode WHERE 1 = 1")
                    .arg(payCol, table);
  db::Params params;
  // Patterns as typed: the user's wildcards work, nothing is added.
  auto like = [&](bool on, const char* column, const QString& pattern) {
    if (!on) return;
    sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("COALESCE(a.%1, '')").arg(QLatin1String(column)));
    params.push_back(pattern);
  };
  like(c.byCode, "fcode", c.code);
  like(c.byName, "Fname", c.name);
  like(c.byDept, "fBmName", c.dept);
  like(c.byType, "fygxz", c.type);
  if (c.byPay) {
    sql += QStringLiteral(" AND a.%1 BETWEEN ? AND ?").arg(payCol);
    params.push_back(vb::Variant(c.payFrom));
    params.push_back(vb::Variant(c.payTo));
  }
  if (c.byDate) {
    sql += QStringLiteral(" AND a.fNy BETWEEN ? AND ?");
    params.push_back(c.monthFrom);
    params.push_back(c.monthTo);
  }
  sql += QStringLiteral(" ORDER BY ") + d.pinyin(QStringLiteral("a.fBmName")) + QStringLiteral(", ") +
         d.orderBy(QStringLiteral("a.fcode")) + QStringLiteral(", a.fNy");
  db::Recordset rs = conn.open(sql, params);
  if (rs.EOF_()) return BankResult::NoRows;
  rows.reserve(size_t(rs.RecordCount()));
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({textOf(rs[0]), textOf(rs[1]), textOf(rs[2]), textOf(rs[3]), textOf(rs[4]), textOf(rs[6]),
                    amountOf(rs[5])});
  return BankResult::Listed;
}

vb::Currency bankTotal(const std::vector<BankRow>& rows) {
  vb::Currency total;
  for (const BankRow& r : rows) total += r.pay;
  return total;
}

frmGz_PayBank::frmGz_PayBank(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmGz_PayBank"));
  setWindowTitle(QStringLiteral("银行代发工资表"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setSizeTw(kMinWidthTw, kMinHeightTw);
  const int16_t lang = gz().Language;

  fraTop = new QFrame(this);
  fraTop->setFrameShape(QFrame::StyledPanel);
  auto check = [this](const QString& text, int l, int t, int w) {
    auto* c = new QCheckBox(text, fraTop);
    ui::place(c, l, t, w, 300);
    return c;
  };
  auto box = [this](int l, int t, int w) {
    auto* b = new QLineEdit(fraTop);
    ui::place(b, l, t, w, 300);
    return b;
  };
  auto combo = [this](int l, int t, int w) {
    auto* c = new QComboBox(fraTop);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    ui::place(c, l, t, w, 300);
    return c;
  };
  auto tilde = [this](int l, int t) {
    auto* lb = new QLabel(QStringLiteral("～"), fraTop);
    ui::place(lb, l, t + 30, 240, 255);
  };
  chkDepart = check(QStringLiteral("部门:"), 120, 120, 1000);
  cboDepart = combo(1140, 120, 1900);
  chkPayGrad = check(QStringLiteral("职员类别:"), 3240, 120, 1200);
  cboPayGrad = combo(4460, 120, 1600);
  chkCode = check(QStringLiteral("工号:"), 6300, 120, 800);
  txtCode = box(7120, 120, 1500);
  chkName = check(QStringLiteral("姓名:"), 120, 540, 1000);
  txtName = box(1140, 540, 1500);
  cmdStaff = new QPushButton(QStringLiteral("…"), fraTop);
  cmdStaff->setToolTip(QStringLiteral("查找员工"));
  ui::place(cmdStaff, 2680, 540, 360, 300);
  chkDate = check(QStringLiteral("年月(yyyymm):"), 3240, 540, 1800);
  txtDate[0] = box(5060, 540, 900);
  ui::selectAllOnEntry(txtDate[0]);  // a click selects it: what is typed replaces it
  tilde(6000, 540);
  txtDate[1] = box(6260, 540, 900);
  ui::selectAllOnEntry(txtDate[1]);
  chkPay = check(QStringLiteral("实发工资金额:"), 120, 960, 1500);
  txtPay[0] = box(1640, 960, 1200);
  tilde(2880, 960);
  txtPay[1] = box(3140, 960, 1200);
  for (QLineEdit* p : txtPay) p->setAlignment(Qt::AlignRight);
  cmdSelect = new QPushButton(QStringLiteral("选择工资表"), fraTop);
  cmdSeek = new QPushButton(QStringLiteral("查询"), fraTop);
  cmdPrint = new QPushButton(QStringLiteral("打印"), fraTop);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraTop);
  ui::place(cmdSelect, 120, 1380, 1200, 375);
  setCancelButton(cmdQuit);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  picTitle = new QFrame(this);
  lblTitle = new QLabel(picTitle);
  lblTitle->setAlignment(Qt::AlignCenter);
  QFont big = lblTitle->font();
  big.setPointSizeF(14.25);
  big.setBold(true);
  lblTitle->setFont(big);
  Shape1 = new QFrame(this);
  Shape1->setAutoFillBackground(true);
  Shape1->setStyleSheet(QStringLiteral("background: white"));
  Shape2 = new QFrame(Shape1);
  Shape2->setFrameShape(QFrame::Box);
  Grid1 = new grid::Grid(Shape1);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  lblMoney = new QLabel(QStringLiteral("金额总计:"), Shape1);
  lblMoneyCount = new QLabel(QStringLiteral("0.00元"), Shape1);
  lblMoneyCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Numbers only, within their byte counts, however the text comes in.
  auto numeric = [](QLineEdit* b, int bytes) {
    ui::ByteLimitRules r;
    r.maxBytes = bytes;
    r.numeric = true;
    r.isNumber = zk_Rs_Ocx::isKeyNumber;
    r.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
    ui::limitBytes(b, r);
  };
  for (QLineEdit* b : txtDate) numeric(b, 6);
  for (QLineEdit* b : txtPay) numeric(b, 11);
  // The patterns: a code or a name with the user's wildcards, a pay grade.
  auto text = [](QLineEdit* b, int bytes) {
    ui::ByteLimitRules r;
    r.maxBytes = bytes;
    r.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
    ui::limitBytes(b, r);
  };
  text(txtCode, 20);
  text(txtName, 20);
  text(cboPayGrad->lineEdit(), 40);

  connect(cmdSeek, &QPushButton::clicked, this, &frmGz_PayBank::cmdSeek_Click);
  connect(cmdSelect, &QPushButton::clicked, this, &frmGz_PayBank::cmdSelect_Click);
  connect(cmdStaff, &QPushButton::clicked, this, &frmGz_PayBank::cmdStaff_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmGz_PayBank::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(ui::vbFormCode); });
  for (QCheckBox* c : {chkDepart, chkPayGrad, chkCode, chkName, chkDate, chkPay})
    connect(c, &QCheckBox::toggled, this, [this](bool on) {
      if (on) focusNextChild();
    });
  // Enter moves on as Tab; leaving a box checks it for single quotes.
  for (QWidget* w : std::initializer_list<QWidget*>{cboDepart, cboPayGrad, txtCode, txtName, txtDate[0], txtDate[1],
                                                    txtPay[0], txtPay[1]}) {
    QWidget* target = w;
    if (auto* c = qobject_cast<QComboBox*>(w)) target = c->lineEdit();
    target->installEventFilter(this);
  }
  shared::setFormFont(*this, lang);
  lblTitle->setFont(big);
}

void frmGz_PayBank::Form_Load() {
  ui::centerForm(*this);
  setupBankGrid();
  const GzRecord& r = gz();
  lblTitle->setText(r.PayCode.isEmpty() ? QStringLiteral("请选择工资表 ") : r.PayName);
  guarded([&] {
    db::Connection& conn = gzConn();
    // Departments of the first level under the operator's limit, in code order.
    QString sql = QStringLiteral("SELECT fName FROM tRs_Bm WHERE fYnxj = 0");
    db::Params params;
    if (!r.deptLimit.isEmpty()) {
      sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("fCode"));
      params = {r.deptLimit, r.deptLimit};
    }
    db::Recordset dept = conn.open(sql + QStringLiteral(" ORDER BY ") + conn.dialect().orderBy(QStringLiteral("fCode")),
                                   params);
    cboDepart->clear();
    for (; !dept.EOF_(); dept.MoveNext()) cboDepart->addItem(textOf(dept[0]));
    cboDepart->setCurrentIndex(-1);
    cboPayGrad->clear();
    cboPayGrad->addItem(QString());
    const QString type = zk_Rs_Ocx::getFieldBriefType(conn, QStringLiteral("tRsBasic"), QStringLiteral("fygxz"));
    db::Recordset kinds = conn.open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                                        conn.dialect().orderBy(QStringLiteral("BriefCode")),
                                    {type});
    for (; !kinds.EOF_(); kinds.MoveNext()) cboPayGrad->addItem(textOf(kinds[0]));
    cboPayGrad->setCurrentIndex(-1);
  });
  chkDate->setChecked(true);
  const QDate month = r.ThisDate.isValid() ? r.ThisDate : QDate::currentDate();
  for (QLineEdit* b : txtDate) b->setText(month.toString(QStringLiteral("yyyyMM")));
  setWindowState(Qt::WindowMaximized);
}

void frmGz_PayBank::setupBankGrid() {
  Grid1->setMaxCols(7);
  Grid1->setMaxRows(1);
  const struct {
    const char* header;
    double width;
    grid::CellType type;
    bool centred;
  } cols[] = {{"年月", 8, grid::CellType::Edit, false},     {"工号", 10, grid::CellType::Edit, false},
              {"姓名", 10, grid::CellType::Edit, false},     {"部门", 10, grid::CellType::Edit, false},
              {"职员类别", 8, grid::CellType::Edit, true},   {"实发工资", 10, grid::CellType::Float, false},
              {"银行帐号", 15, grid::CellType::Edit, true}};
  Grid1->setColWidth(0, 4);
  for (int c = 1; c <= 7; ++c) {
    const auto& k = cols[c - 1];
    Grid1->SetText(c, 0, QString::fromUtf8(k.header));
    Grid1->setColWidth(c, k.width);
    const grid::CellRange col = grid::CellRange{c, -1, c, -1};
    Grid1->setCellType(col, k.type);
    if (k.type == grid::CellType::Float) Grid1->setTypeFloatDecimalPlaces(col, 2);
    if (k.centred) Grid1->setTypeHAlign(col, grid::AlignCenter);
  }
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  Grid1->setRowHeight(0, 13);
  Grid1->setRowHeight(1, 11);
}

void frmGz_PayBank::fillBankGrid(const std::vector<BankRow>& rows) {
  Grid1->setRedraw(false);
  Grid1->setMaxRows(int(rows.size()));
  for (int r = 1; r <= int(rows.size()); ++r) {
    const BankRow& b = rows[size_t(r - 1)];
    Grid1->SetText(1, r, b.month.left(4) + QLatin1Char('-') + b.month.mid(4));
    Grid1->SetText(2, r, b.code);
    Grid1->SetText(3, r, b.name);
    Grid1->SetText(4, r, b.dept);
    Grid1->SetText(5, r, b.type);
    Grid1->SetValue(6, r, b.pay.toDouble());
    Grid1->SetText(7, r, b.account);
    Grid1->setRowHeight(r, 11);
  }
  // A card number of 19 digits, a long department name: the list shows them whole.
  grid::fitColumnsToContent(*Grid1);
  Grid1->setRedraw(true);
}

bool frmGz_PayBank::refuseBox(QLineEdit* box, const QString& text, int style) {
  showMessage(text, style);
  box->selectAll();
  box->setFocus();
  return false;
}

void frmGz_PayBank::cmdSeek_Click() {
  if (chkPay->isChecked())
    for (QLineEdit* b : txtPay)
      if (!emptyOrNumber(b->text())) return void(refuseBox(b, QStringLiteral("请输入数字!"), ui::vbExclamation));
  for (QLineEdit* b : txtDate) b->setText(b->text().trimmed());
  if (chkDate->isChecked())
    for (QLineEdit* b : txtDate)
      if (!emptyOrNumber(b->text()))
        return void(refuseBox(b,
                              QStringLiteral("请输入年月数字,例如: 今天年月为 ") +
                                  QDate::currentDate().toString(QStringLiteral("yyyyMM")) + QStringLiteral(" !"),
                              ui::vbExclamation));
  // A month that does not exist selects nothing: it is refused, not searched for.
  if (chkDate->isChecked())
    for (QLineEdit* b : txtDate)
      if (!b->text().isEmpty() && !isYearMonthText(padYearMonth(b->text())))
        return void(refuseBox(b,
                              QStringLiteral("年月输入错误，应为年份后跟 01 至 12 的月份，例如: 今天年月为 ") +
                                  QDate::currentDate().toString(QStringLiteral("yyyyMM")) + QStringLiteral(" !"),
                              ui::vbExclamation));
  GzRecord& r = gz();
  if (r.PayCode.trimmed().isEmpty()) {
    showMessage(QStringLiteral("请选择工资表!"), ui::vbInformation);
    if (selectPayTable()) lblTitle->setText(r.PayName);
    if (r.PayCode.trimmed().isEmpty()) return;
  }
  Grid1->setMaxRows(0);
  BankConditions c;
  c.byCode = chkCode->isChecked();
  c.code = txtCode->text().trimmed();
  c.byName = chkName->isChecked();
  c.name = txtName->text().trimmed();
  c.byDept = chkDepart->isChecked();
  // A typed text that names no entry compares as the empty text.
  const int dept = cboDepart->currentIndex();
  c.dept = dept >= 0 && cboDepart->itemText(dept) == cboDepart->currentText() ? cboDepart->itemText(dept) : QString();
  c.byType = chkPayGrad->isChecked();
  c.type = cboPayGrad->currentText();
  c.byPay = chkPay->isChecked();
  c.payFrom = vb::Currency::fromDouble(vb::Val(txtPay[0]->text()));
  c.payTo = vb::Currency::fromDouble(vb::Val(txtPay[1]->text()));
  c.byDate = chkDate->isChecked();
  if (c.byDate)
    for (QLineEdit* b : txtDate) b->setText(padYearMonth(b->text()));
  c.monthFrom = txtDate[0]->text();
  c.monthTo = txtDate[1]->text();
  std::vector<BankRow> rows;
  BankResult result = BankResult::NoRows;
  if (!guarded([&] { result = queryBankList(gzConn(), r.PayCode, c, rows); })) return;
  switch (result) {
    case BankResult::NoPayItem:
      return;
    case BankResult::NoTable:
      showMessage(QStringLiteral("该工资表尚未建立!"), ui::vbExclamation);
      return;
    case BankResult::NoRows:
      showMessage(QStringLiteral("没有符合条件的记录！"), ui::vbExclamation);
      return;
    case BankResult::Listed:
      break;
  }
  fillBankGrid(rows);
  lblMoneyCount->setText(bankTotal(rows).toString(2) + QStringLiteral("元"));
  layoutControls();
}

void frmGz_PayBank::cmdSelect_Click() {
  if (selectPayTable()) lblTitle->setText(gz().PayName);
}

void frmGz_PayBank::cmdStaff_Click() {
  if (!pickStaff()) return;
  txtCode->setText(gz().curStaffCode);
  txtName->setText(gz().curStaffName);
}

void frmGz_PayBank::cmdPrint_Click() {
  QStringList variables = {QStringLiteral("金额总计:"), lblMoneyCount->text(), QStringLiteral("工资表"),
                           lblTitle->text()};
  if (com::Control* p = gzControl(QStringLiteral("zkPrint1"))) {
    p->setProp(QStringLiteral("intVar1"), 0);
    p->setProp(QStringLiteral("intVar2"), -1);
  }
  printGrid(variables, Grid1, QStringLiteral("银行代发工资表"), {}, {}, {},
            {QStringLiteral("工资表"), QStringLiteral("金额总计:")});
}

bool frmGz_PayBank::eventFilter(QObject* watched, QEvent* e) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  if (box && e->type() == QEvent::FocusOut) {
    if (box->text().contains(QLatin1Char('\''))) {
      showMessage(QStringLiteral("不能输入单引号,请纠正!"), ui::vbInformation);
      box->setFocus();
      return false;
    }
    if (box == txtDate[0] || box == txtDate[1])
      for (QLineEdit* d : txtDate)
        if (d->text().contains(QLatin1Char('\''))) {
          showMessage(QStringLiteral("不能有单引号输入,请删除!"), ui::vbExclamation);
          d->selectAll();
          d->setFocus();
          break;
        }
  }
  return ui::Form::eventFilter(watched, e);
}

void frmGz_PayBank::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  if (windowState() & Qt::WindowMinimized) return;
  if (keepLeastSize(kMinWidthTw, kMinHeightTw)) return;
  layoutControls();
}

void frmGz_PayBank::layoutControls() {
  const int w = widthTw(), h = heightTw();
  constexpr int kTopHeight = 1860, kButtonTop = 1380, kButton = 1100, kSelectLeft = 120;
  place(fraTop, 0, 0, w, kTopHeight);
  place(picTitle, 0, kTopHeight, w, 540);
  ui::place(lblTitle, 0, 60, w, 420);
  // cmdQuit mirrors cmdSelect's offset on the right; the others follow 30 twips apart.
  ui::place(cmdQuit, w - kSelectLeft - kButton, kButtonTop, kButton, 375);
  ui::place(cmdPrint, w - kSelectLeft - 2 * kButton - 30, kButtonTop, kButton, 375);
  ui::place(cmdSeek, w - kSelectLeft - 3 * kButton - 60, kButtonTop, kButton, 375);
  const int top = kTopHeight + 540, margin = 60;
  place(Shape1, margin, top, w - 2 * margin, h - top - 50);
  const int innerW = w - 2 * margin, innerH = h - top - 50;
  // Shape2 ends 250 twips above Shape1's bottom; the total stands in that strip.
  const int s2w = innerW - 2 * margin, s2h = innerH - 60 - 250;
  ui::place(Shape2, margin, 60, s2w, s2h);
  ui::place(Grid1, margin + 40, 100, s2w - 80, s2h - 80);
  const int countWidth = ui::pxToTwips(lblMoneyCount->sizeHint().width());
  const int countLeft = margin + s2w - 50 - countWidth;
  const int labelTop = 60 + s2h + 5, labelHeight = 240;
  ui::place(lblMoneyCount, countLeft, labelTop, countWidth, labelHeight);
  const int moneyWidth = ui::pxToTwips(lblMoney->sizeHint().width());
  ui::place(lblMoney, countLeft - moneyWidth - 200, labelTop, moneyWidth, labelHeight);
}

void openPayBankWindow(const WindowRequest&) {
  frmGz_PayBank f;
  ui::showModal(f);
}

}  // namespace zk_Gz_Ocx
