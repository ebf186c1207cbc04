/*
 * Shows the consumption entries of customer cards in a grid and lets the user query, add, change,
 * delete and print them; the free functions at the top do the filtering, the limit arithmetic and
 * part of the SQL for the window. mode_ (0 query, 1 add, 2 change, 3 delete) steers the work:
 * cmdAction_Click fills the entry fields and calls setState, then cmdSaveOk_Click checks those
 * fields and hands over to saveAdd, saveChange or saveDelete. The entry fields and the nine grid
 * columns mirror each other through showVipRow and putVipRow, with hidden fields carrying the
 * keys. Form_Load takes a share of the common connection before the first query, and Form_Unload
 * or the destructor gives it back.
 */
#include "zk_Kh_Ocx/frmKh_VIP.h"
#include "db/Error.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhPrint.h"
#include "zk_Kh_Ocx/mdlKhResource.h"
#include "zk_Kh_Ocx/mdlKhSeek.h"
#include "zk_Kh_Ocx/mdlPasschk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <cmath>
#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

const QString kCaption = QStringLiteral("客户消费管理");
const QString kAudited = QStringLiteral("该帐目已经审核，不可修改或删除 !");

QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString money(double v) { return vb::Format(vb::Variant(v), QStringLiteral("0.00")); }

// The amount column: number cells of two decimals within the column's range.
void amountCells(grid::Grid& g, int r1, int r2) {
  // A CellRange is column, row, column, row, so this covers column 5 from r1 to r2.
  const grid::CellRange r{5, r1, 5, r2};
  g.setCellType(r, grid::CellType::Float);
  g.setTypeFloatDecimalPlaces(r, 2);
  g.setTypeFloatMin(r, -99999999.99);
  g.setTypeFloatMax(r, 99999999.99);
}

// The order here is the order of the question marks in both the Insert and the Update below. A
// field added or moved here must be moved in both statements too, or values land in the wrong
// columns.
db::Params entryParams(const VipEntry& e) {
  return {iso(e.date), e.cardKey, e.acntNo, e.amount, e.brief, e.user, e.moneyCode};
}

}  // namespace

// Each ticked condition adds its text and its values in the same step, so the values stay in the
// order of the question marks. The aliases a and b are those of the query in loadVipList, and the
// text makes sense only there.
VipCondition buildVipFilter(const db::Connection& conn, const VipFilter& f) {
  // The neutral 1=1 lets each condition start with " And " without asking whether it is the first.
  // If nothing was added it is cleared again at the end, and loadVipList then appends nothing.
  VipCondition c{QStringLiteral("1=1"), {}};
  const db::Dialect& d = conn.dialect();
  if (f.byDate) {
    // Dates are ISO text: the day part compares as text, both bounds inclusive.
    c.where += QStringLiteral(" And SUBSTR(b.fDate,1,10)>=? And SUBSTR(b.fDate,1,10)<=?");
    // Cutting the stored date to ten characters keeps entries with a time on the last day: with
    // f.to at 2024-03-31, "2024-03-31 15:20" is compared as "2024-03-31" and stays in the list.
    c.params.emplace_back(iso(f.from));
    c.params.emplace_back(iso(f.to));
  }
  auto like = [&](bool on, const char* column, const QString& typed) {
    if (!on) return;
    c.where += QStringLiteral(" And ") + d.likeNoCase(QString::fromLatin1(column));
    c.params.emplace_back(getLikePattern(typed));
  };
  like(f.byCode, "a.CompCode", f.code);
  like(f.byName, "a.name", f.name);
  like(f.byComp, "a.compname", f.comp);
  if (f.byCard) {
    c.where += QStringLiteral(" And a.fID = ?");
    c.params.emplace_back(f.cardKey);
  }
  if (c.where == QStringLiteral("1=1")) c.where.clear();
  return c;
}

// Compares how many whole limits fit into the total before and after the new amount. With limit
// 1000, total 900 and amount 200 the counts are 0 and 1, so the result is 1; with total 1100 and
// amount 200 both counts are 1 and the result is 0. Reaching the limit exactly counts as entering
// it: 900 plus 100 also gives 1.
qint64 vipLimitCount(double limit, double total, double amount) {
  // Written as a negated comparison so that a limit that is not a number is turned away together
  // with zero and negative ones.
  if (!(limit > 0)) return 0;
  // Whole numbers, halves to even; a limit below one half still divides.
  const qint64 L = std::max<qint64>(1, qint64(vb::roundHalfEven(limit)));
  const qint64 t0 = qint64(vb::roundHalfEven(total));
  const qint64 t1 = qint64(vb::roundHalfEven(total + amount));
  const qint64 n = t0 / L, m = t1 / L;
  // The result is one more than the old count even when the amount jumps over several multiples:
  // limit 1000, total 900 and amount 2500 give n = 0 and m = 3, and the result is 1. A negative
  // amount cannot raise m above n, so it gives 0.
  return m > n ? n + 1 : 0;
}

// Opened as a recordset rather than executed, because RETURNING hands the new fID back as a row.
// saveAdd needs that key for the hidden column of the grid, through which the entry is later
// changed or deleted.
qint64 insertVipEntry(db::Connection& conn, const VipEntry& e) {
  db::Recordset rs = conn.open(
      QStringLiteral("Insert Into tAccountDetail (fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,fMoneyB,fBrief,"
                     "fInvID,fOrderID,fUser,fDoneman,fChecker,fID2,fMoneyCode,fMoneyRate) "
                     "Values (?,?,0,1,?,0,0,?,?,'','',?,'','',0,?,1) RETURNING fID"),
      entryParams(e));
  if (rs.EOF_()) throw db::Error(QStringLiteral("insertVipEntry: no key returned"));
  return rs[0].toLong();
}

bool updateVipEntry(db::Connection& conn, qint64 key, const VipEntry& e) {
  // The key goes last because the fID placeholder stands in the Where, after all the placeholders
  // of the Set list.
  db::Params p = entryParams(e);
  p.emplace_back(key);
  // The audit test is part of the statement itself, so an entry audited after the list was loaded
  // is left untouched. The count of changed rows is then 0 and the function returns false, the
  // same answer as for an entry that is gone.
  return conn.execute(QStringLiteral("Update tAccountDetail Set fDate=?,fCompID=?,fType1=0,fType2=1,fAcntNo=?,fInit=0,"
                                     "fMoneyA=0,fMoneyB=?,fBrief=?,fInvID='',fOrderID='',fUser=?,fDoneman='',"
                                     "fChecker='',fID2=0,fMoneyCode=?,fMoneyRate=1 "
                                     "Where fID=? And COALESCE(fChecker,'')=''"),
                      p) > 0;
}

// The tests run from the entry outward: its own audit mark first, then the bill it names in
// fInvID. An entry that no longer exists gives no refusal, and neither does one without a bill
// number, which is how insertVipEntry writes its entries.
QString vipDeleteRefusal(db::Connection& conn, qint64 key) {
  db::Recordset rs = conn.open(QStringLiteral("Select fInvID, fChecker From tAccountDetail Where fID=?"), {key});
  if (rs.EOF_()) return {};
  if (!rs[1].toString().trimmed().isEmpty()) return kAudited;
  const QString bill = rs[0].toString();
  if (bill.isEmpty()) return {};
  const QString approved = QStringLiteral("COALESCE(fInvSHR,'')<>'' And fInvNo=?");
  if (db::getTableCount(conn, QStringLiteral("tVUD_CkDj01"), approved, {bill}) > 0 ||
      db::getTableCount(conn, QStringLiteral("tVUD_CkDj_Bak01"), approved, {bill}) > 0)
    return QStringLiteral("注意：该帐目的相关单号（") + bill + QStringLiteral("）已经审核，不可删除。本次操作取消！") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("请在【仓库管理】中，反审核<相关单号>，系统自动删除本帐目凭证！");
  return {};
}

// ---------------------------------------------------------------- window

frmKh_VIP::frmKh_VIP(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKh_VIP"));
  setWindowTitle(kCaption);
  auto button = [this](const QString& t, QWidget* p = nullptr) {
    auto* b = new QPushButton(t, p ? p : this);
    // In a dialog an auto-default button would be pressed by Enter typed in a field; here Enter is
    // meant to step to the next field, as eventFilter does.
    b->setAutoDefault(false);
    return b;
  };
  picTitle = makeTitleBand(this, &lblFullName);

  chkCode = new QCheckBox(QStringLiteral("编号"), this);
  chkName = new QCheckBox(QStringLiteral("姓名"), this);
  chkComp = new QCheckBox(QStringLiteral("单位"), this);
  txtCode = new QLineEdit(this);
  txtName = new QLineEdit(this);
  txtComp = new QLineEdit(this);
  chkKh = new QCheckBox(QStringLiteral("当前客户"), this);
  // The list is limited to the current card from the start. Form_Load relies on this when it puts
  // fKhID into txtKhID and runs the first query.
  chkKh->setChecked(true);
  chkDate = new QCheckBox(QStringLiteral("起止日期"), this);
  for (QDateEdit*& d : dtpDate) {
    d = new QDateEdit(this);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
  }

  Grid1 = new grid::Grid(this);
  const char* actions[] = {"查询(&Q)", "新增(&A)", "修改(&C)", "删除(&D)"};
  for (int i = 0; i < 4; ++i) cmdAction[i] = button(QString::fromUtf8(actions[i]));
  cmdPrint = button(QStringLiteral("打印(&P)"));
  cmdSet = button(QStringLiteral("系统设置"));
  cmdQuit = button(QStringLiteral("退出>>"));

  fraLimit = new QGroupBox(QStringLiteral("消费限额"), this);
  txtLimited = new QLineEdit(fraLimit);
  cmdSetOk = button(QStringLiteral("确定(&O)"), fraLimit);
  cmdSetCancel = button(QStringLiteral("取消>>"), fraLimit);

  auto label = [this](const QString& t) { return new QLabel(t, this); };
  // The captions have no member pointers. resizeEvent finds them by these object names, so a name
  // changed here must be changed there as well.
  label(QStringLiteral("记帐日期："))->setObjectName(QStringLiteral("lblDate2"));
  dtpDate2 = new QDateEdit(this);
  dtpDate2->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  dtpDate2->setCalendarPopup(true);
  label(QStringLiteral("当前客户："))->setObjectName(QStringLiteral("lblKh"));
  for (QLineEdit*& t : txtKh) {
    t = new QLineEdit(this);
    t->setReadOnly(true);
  }
  label(QStringLiteral("消费金额："))->setObjectName(QStringLiteral("lblMoney"));
  txtMoney = new QLineEdit(QStringLiteral("0.00"), this);
  label(QStringLiteral("备注说明："))->setObjectName(QStringLiteral("lblOther"));
  txtOther = new QLineEdit(this);
  cmdSaveOk = button(QStringLiteral("确定(&O)"));
  cmdSaveCancel = button(QStringLiteral("取消>>"));
  lblState = label(QStringLiteral("==(查询)=="));
  // "（累计消费金额为：             元）" with the total in its gap.
  auto* totalLine = new QWidget(this);
  totalLine->setObjectName(QStringLiteral("lblTotalLine"));
  auto* h = new QHBoxLayout(totalLine);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);
  h->addWidget(new QLabel(QStringLiteral("（累计消费金额为：")));
  lblTotal = new QLabel(QStringLiteral("0.00"));
  lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblTotal->setMinimumWidth(ui::twipsToPx(1200));
  h->addWidget(lblTotal);
  h->addWidget(new QLabel(QStringLiteral("元）")));
  h->addStretch();
  // These fields are never shown. They hold what the shown entry needs but the user does not type:
  // voucher number, checker, card key, entry key and currency.
  txtAcnt = new QLineEdit(this);
  txtChecker = new QLineEdit(this);
  txtKhID = new QLineEdit(QStringLiteral("0"), this);
  txtfID = new QLineEdit(QStringLiteral("0"), this);
  cboHB = new QComboBox(this);
  for (QWidget* w : {static_cast<QWidget*>(txtAcnt), static_cast<QWidget*>(txtChecker),
                     static_cast<QWidget*>(txtKhID), static_cast<QWidget*>(txtfID), static_cast<QWidget*>(cboHB)})
    w->setVisible(false);

  installKeyLen(txtMoney, 14, true);
  installKeyLen(txtLimited, 14, true);
  installKeyLen(txtOther, 50);
  for (QLineEdit* t : {txtCode, txtName, txtComp}) installKeyLen(t, 50);
  dtpDate2->installEventFilter(this);
  txtMoney->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{txtCode, txtName, txtComp, txtOther, txtLimited, chkCode, chkName,
                                                   chkComp, chkKh, chkDate, dtpDate[0], dtpDate[1]})
    w->installEventFilter(this);

  connect(cmdAction[0], &QPushButton::clicked, this, [this] { cmdAction_Click(0); });
  connect(cmdAction[1], &QPushButton::clicked, this, [this] { cmdAction_Click(1); });
  connect(cmdAction[2], &QPushButton::clicked, this, [this] { cmdAction_Click(2); });
  connect(cmdAction[3], &QPushButton::clicked, this, [this] { cmdAction_Click(3); });
  connect(cmdPrint, &QPushButton::clicked, this, &frmKh_VIP::cmdPrint_Click);
  connect(cmdSet, &QPushButton::clicked, this, &frmKh_VIP::cmdSet_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(ui::vbFormControlMenu); });
  connect(cmdSaveOk, &QPushButton::clicked, this, &frmKh_VIP::cmdSaveOk_Click);
  connect(cmdSaveCancel, &QPushButton::clicked, this, &frmKh_VIP::cmdSaveCancel_Click);
  connect(cmdSetOk, &QPushButton::clicked, this, &frmKh_VIP::cmdSetOk_Click);
  connect(cmdSetCancel, &QPushButton::clicked, this, &frmKh_VIP::cmdSetCancel_Click);
  connect(Grid1, &grid::Grid::Click, this, [this](int, int row) {
    if (row <= 0) return;
    // Another entry replaces the one being typed.
    if (!confirmDropInput()) {
      // The click has already moved the active cell, so it is put back on the row whose values the
      // entry fields still hold.
      Grid1->SetActiveCell(1, shownRow_);
      return;
    }
    showVipRow(row);
    // The fields were just filled from the grid, not typed, so this state becomes the starting
    // point for the question about unsaved input.
    setInputSaved();
  });
  // A row the user makes higher or lower gives every row its height.
  connect(Grid1, &grid::Grid::RowHeightChange, this, [this](int row1, int) {
    const double h = Grid1->RowHeight(row1);
    for (int r = 1; r <= Grid1->MaxRows(); ++r)
      if (r != row1) Grid1->setRowHeight(r, h);
  });
  // Using one of these three conditions drops the current-customer condition, since the two
  // together would seldom find another customer. The signal is clicked, which Qt sends for the
  // user's action but not for setChecked, so code may set the boxes without this effect.
  for (QCheckBox* c : {chkCode, chkName, chkComp})
    connect(c, &QCheckBox::clicked, this, [this, c] {
      chkKh->setChecked(false);
      c->nextInFocusChain()->setFocus();
    });
  connect(chkDate, &QCheckBox::clicked, this, [this](bool on) {
    if (on) chkDate->nextInFocusChain()->setFocus();
  });
  // Leaving the box rewrites the text as an amount with two decimals: "12.5" becomes "12.50" and
  // an empty box becomes "0.00".
  for (QLineEdit* t : {txtMoney, txtLimited})
    connect(t, &QLineEdit::editingFinished, this, [t] { t->setText(money(vb::Val(t->text()))); });
  // Only an entry being added or changed, or the limit being set, holds typed work; the
  // list's conditions are a query.
  trackInput(false);
  for (QWidget* w : std::initializer_list<QWidget*>{txtCode, txtName, txtComp, chkCode, chkName, chkComp, chkKh,
                                                   chkDate, dtpDate[0], dtpDate[1]})
    ignoreInput(w);
}

// The qualified name reaches the function of the namespace; without it the member would call
// itself.
QString frmKh_VIP::getInvSet(int16_t setNo) { return zk_Kh_Ocx::getInvSet(setNo); }

void frmKh_VIP::msg(const QString& text, int style) { ui::MsgBox(text, style, windowTitle()); }

void frmKh_VIP::Form_Load() {
  ui::WaitCursor wait;
  shared::centerForm(*this);
  if (!usesConnection_) {
    // The flag goes up before the connection is tried and stays up even when that fails, so the
    // share is given back once whatever the outcome.
    usesConnection_ = true;
    if (useKhConnection() == 0) ui::MsgBox(db::connectionFailedText(), ui::vbOKOnly);
  }
  // The entries are the current accounts': whoever opens the window needs their right.
  if (kh().UserName != kh().ZgName && khConnectionOpen() &&
      !allowFunction(QStringLiteral("mnuZjComp"), QString(), windowTitle())) {
    // Form_Unload gives back the share taken above.
    unload();
    return;
  }
  pattern_ = getInvSet(51);
  if (pattern_.isEmpty()) pattern_ = QStringLiteral("yyyymmPZXXXXX");
  cboHB->clear();
  if (khConnectionOpen()) {
    try {
      // The box is hidden and its first entry is selected below, so the currency that sorts first
      // by MoneyType is the one entryFromFields writes. If this query fails the box stays empty
      // and the code is stored as an empty text.
      db::Recordset rs = khConn().open(QStringLiteral("Select MoneyCode from Moneys Order By MoneyType desc"));
      for (; !rs.EOF_(); rs.MoveNext()) cboHB->addItem(rs[0].toString());
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Kh_Ocx: frmKh_VIP: currencies: %s\n", e.what());
    }
  }
  if (cboHB->count() > 0) cboHB->setCurrentIndex(0);
  setFormFont(*this);
  initVipGrid();
  const QDate today = QDate::currentDate();
  // Gives the first day of the month: on the 17th, 1 - 17 is -16 days, which leads back to the
  // 1st.
  dtpDate[0]->setDate(today.addDays(1 - today.day()));
  dtpDate[1]->setDate(today);
  dtpDate2->setDate(today);
  // Besides locking the limit box, this loads the stored limit into it. saveAdd reads the limit
  // from that box, so the call is needed even though nothing is being cancelled yet.
  cmdSetCancel_Click();
  setState(0);
  showTitleLabel(*lblFullName, kh().CompName);
  lblTotal->setText(money(0));
  if (fKhID > 0 && khConnectionOpen()) {
    txtKhID->setText(QString::number(fKhID));
    cmdAction_Click(0);
    // With entries found, loadVipList has already shown the first row and with it the customer's
    // name. Without any, name and company are read from the card, so that a first entry can be
    // added for this customer.
    if (Grid1->MaxRows() == 0) {
      txtKh[0]->setText(db::getSqlValue(khConn(), QStringLiteral("Select Name From Cards Where fID=?"), {fKhID}));
      txtKh[1]->setText(db::getSqlValue(khConn(), QStringLiteral("Select CompName From Cards Where fID=?"), {fKhID}));
    }
  }
  setSizeTw(11400, 7400);
}

frmKh_VIP::~frmKh_VIP() {
  // A window destroyed without closing gives its share back all the same.
  if (usesConnection_) releaseKhConnection();
}

void frmKh_VIP::Form_Unload(int&) {
  if (usesConnection_) releaseKhConnection();
  // Cleared so that the destructor, which runs later, does not give the share back a second time.
  usesConnection_ = false;
}

// All measures are twips. The layout keeps a strip of 1500 at the right for dates and buttons and
// 1700 at the bottom for the entry fields, and the grid takes the rest: at 11400 by 7400, right is
// 9900, gridBottom is 5700 and the grid measures 9780 by 4650.
void frmKh_VIP::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  const int W = widthTw(), H = heightTw();
  place(picTitle, 0, 0, W, 600);
  place(lblFullName, 0, 0, W - 2 * 120, 600);
  // The width was cut by 240 above; moving the label by 120 leaves the same margin on both sides.
  lblFullName->move(ui::twipsToPx(120), 0);
  int x = 60;
  const int y = 660;
  for (auto [c, t] : {std::pair{chkCode, txtCode}, std::pair{chkName, txtName}, std::pair{chkComp, txtComp}}) {
    place(c, x, y, 700, 300);
    place(t, x + 720, y, 1300, 300);
    x += 2100;
  }
  const int right = W - 1500;
  place(chkKh, x, y, 1200, 300);
  place(chkDate, x + 1250, y, 1200, 300);
  const int gridBottom = H - 1700;
  place(Grid1, 60, 1050, right - 120, gridBottom - 1050);
  place(dtpDate[0], right, 1050, 1400, 300);
  place(dtpDate[1], right, 1380, 1400, 300);
  int by = 1800;
  // Each call moves by down by 420, so the order of the calls is the order on the screen. The
  // seven buttons start at 1800 and the last one begins at 4320.
  auto placeButton = [&](QPushButton* b) {
    place(b, right, by, 1400, 360);
    by += 420;
  };
  placeButton(cmdAction[0]);
  placeButton(cmdPrint);
  placeButton(cmdAction[1]);
  placeButton(cmdAction[2]);
  placeButton(cmdAction[3]);
  placeButton(cmdSet);
  placeButton(cmdQuit);
  place(fraLimit, right, gridBottom + 60, 1400, 1500);
  // These three are children of fraLimit, so their positions count from the corner of the frame
  // and not of the window.
  place(txtLimited, 100, 300, 1200, 300);
  place(cmdSetOk, 100, 700, 1200, 330);
  place(cmdSetCancel, 100, 1080, 1200, 330);
  const int ey = gridBottom + 120;
  // Looks up the captions that the constructor named.
  auto lbl = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
  place(lbl("lblDate2"), 120, ey, 1000, 300);
  place(dtpDate2, 1100, ey, 1500, 300);
  place(lbl("lblKh"), 2800, ey, 1000, 300);
  place(txtKh[0], 3800, ey, 1300, 300);
  place(txtKh[1], 5150, ey, right - 5300, 300);
  place(lbl("lblMoney"), 120, ey + 420, 1000, 300);
  place(txtMoney, 1100, ey + 420, 1500, 300);
  place(lbl("lblOther"), 2800, ey + 420, 1000, 300);
  place(txtOther, 3800, ey + 420, right - 3950, 300);
  place(cmdSaveOk, 1100, ey + 880, 1100, 360);
  place(cmdSaveCancel, 2300, ey + 880, 1100, 360);
  place(lblState, 3600, ey + 900, 1300, 300);
  place(findChild<QWidget*>(QStringLiteral("lblTotalLine")), 5000, ey + 900, 4000, 300);
}

// The column numbers set here are used as plain numbers in loadVipList, showVipRow, putVipRow,
// sumVipAmounts, amountCells and saveDelete. Moving a column means changing all of them.
void frmKh_VIP::initVipGrid() {
  grid::Grid& g = *Grid1;
  g.setMaxCols(9);
  g.setMaxRows(0);
  const char* heads[] = {"日期", "票号", "姓名", "单位", "金额", "备注", "审核人", "fKhID", "fID"};
  const double widths[] = {10, 8.5, 8.5, 19.62, 8.25, 13, 0, 0, 7.62};
  for (int c = 1; c <= 9; ++c) {
    g.SetText(c, 0, QString::fromUtf8(heads[c - 1]));
    // A width of 0 in the table means that none is set; those columns are hidden below anyway.
    if (widths[c - 1] > 0) g.setColWidth(c, widths[c - 1]);
  }
  g.setRowHeight(0, 13.5);
  g.setColHidden(2, true);
  // The hidden columns still carry data: 7 the checker, which greys the row, 8 the card key and 9
  // the entry key.
  for (int c : {9, 8, 7}) g.setColHidden(c, true);
  g.setOperationMode(grid::Grid::ReadOnly);
}

VipFilter frmKh_VIP::currentFilter() const {
  VipFilter f;
  f.byDate = chkDate->isChecked();
  f.from = dtpDate[0]->date();
  f.to = dtpDate[1]->date();
  f.byCode = chkCode->isChecked();
  f.code = txtCode->text();
  f.byName = chkName->isChecked();
  f.name = txtName->text();
  f.byComp = chkComp->isChecked();
  f.comp = txtComp->text();
  f.byCard = chkKh->isChecked();
  // txtKhID is also the customer of the shown entry, so picking a row of another customer changes
  // which card the next query is limited to. A text that is not a number gives 0.
  f.cardKey = txtKhID->text().toLong();
  return f;
}

// The grid is emptied first and filled with drawing switched off. The left join keeps entries
// whose card is missing, with blank names, as long as no condition on the card is set. A failed
// query is written to stderr and leaves the list empty.
void frmKh_VIP::loadVipList(const VipCondition& f) {
  grid::Grid& g = *Grid1;
  g.setRedraw(false);
  g.setMaxRows(0);
  QString sql = QStringLiteral(
      "Select b.fID,b.fDate,b.fAcntNo,b.fCompID,b.fMoneyB,b.fBrief,b.fChecker,b.fType2,a.Name,a.CompName"
      " From tAccountDetail b Left Join cards a On b.fCompID=a.fID"
      " Where b.fType1 = 0 And b.fType2=1 And b.fMoneyB<>0");
  if (!f.where.isEmpty()) sql += QStringLiteral(" And ") + f.where;
  sql += QStringLiteral(" Order By b.fDate Desc,b.fCompID Desc,b.fID Desc");
  try {
    db::Recordset rs = khConn().open(sql, f.params);
    g.setMaxRows(int(rs.RecordCount()));
    for (int r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
      g.SetText(1, r, rs["fDate"].toString().left(10));
      g.SetText(2, r, rs["fAcntNo"].toString());
      g.SetText(3, r, rs["Name"].toString());
      g.SetText(4, r, rs["CompName"].toString());
      g.SetText(5, r, money(vb::Val(rs["fMoneyB"].toString())));
      g.SetText(6, r, rs["fBrief"].toString());
      g.SetText(7, r, rs["fChecker"].toString());
      g.SetText(8, r, rs["fCompID"].toString());
      g.SetText(9, r, rs["fID"].toString());
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: loadVipList: %s\n", e.what());
    g.setMaxRows(0);
  }
  for (int r = 1; r <= g.MaxRows(); ++r) {
    g.setRowHeight(r, 13.5);
    if (!g.GetText(7, r).isEmpty()) g.setBackColor(grid::CellRange{1, r, 9, r}, QColor(224, 224, 224));
  }
  // With an empty list the range would run from row 1 to row 0, so its end is held at 1.
  amountCells(g, 1, std::max(1, g.MaxRows()));
  g.setRedraw(true);
  // The total is added up from the grid text, so it must come after the rows are filled.
  setTotal();
  if (g.MaxRows() > 0) {
    g.SetActiveCell(1, 1);
    showVipRow(1);
  }
}

// The counterpart of putVipRow: the same nine columns go to the same nine fields. A row outside
// the list changes nothing, and shownRow_ remembers the row so that a refused click can return to
// it.
void frmKh_VIP::showVipRow(int r) {
  const grid::Grid& g = *Grid1;
  if (r < 1 || r > g.MaxRows()) return;
  shownRow_ = r;
  dtpDate2->setDate(QDate::fromString(g.GetText(1, r), QStringLiteral("yyyy-MM-dd")));
  txtAcnt->setText(g.GetText(2, r));
  txtKh[0]->setText(g.GetText(3, r));
  txtKh[1]->setText(g.GetText(4, r));
  txtMoney->setText(g.GetText(5, r));
  txtOther->setText(g.GetText(6, r));
  txtChecker->setText(g.GetText(7, r));
  txtKhID->setText(g.GetText(8, r));
  txtfID->setText(g.GetText(9, r));
}

// Writes the entry fields back into a row. The caller must have put the final voucher number and
// key into txtAcnt and txtfID before, because the row takes them from there.
void frmKh_VIP::putVipRow(int r) {
  grid::Grid& g = *Grid1;
  g.SetText(1, r, iso(dtpDate2->date()));
  g.SetText(2, r, txtAcnt->text());
  g.SetText(3, r, txtKh[0]->text());
  g.SetText(4, r, txtKh[1]->text());
  g.SetText(5, r, money(vb::Val(txtMoney->text())));
  g.SetText(6, r, txtOther->text());
  g.SetText(7, r, txtChecker->text());
  g.SetText(8, r, txtKhID->text());
  g.SetText(9, r, txtfID->text());
  g.setRowHeight(r, 13.5);
}

// The customer fields and txtKhID are left alone, so a new entry belongs to the customer last
// shown and several can be added for one customer in a row.
void frmKh_VIP::clearVipEntry() {
  dtpDate2->setDate(QDate::currentDate());
  txtAcnt->clear();
  txtOther->clear();
  txtChecker->clear();
  txtMoney->setText(money(0));
}

void frmKh_VIP::enableVipActions(bool on) {
  for (QPushButton* b : cmdAction) b->setEnabled(on);
  for (QPushButton* b : {cmdPrint, cmdSet, cmdQuit}) b->setEnabled(on);
  // Of the three button groups, the one switched on last names the cancel button. Switching a
  // group off leaves it as it is, so setState can call its two groups one after the other.
  if (on) setCancelButton(cmdQuit);
}

void frmKh_VIP::enableLimitEdit(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(txtLimited), static_cast<QWidget*>(cmdSetOk),
                     static_cast<QWidget*>(cmdSetCancel)})
    w->setEnabled(on);
  if (on) setCancelButton(cmdSetCancel);
}

void frmKh_VIP::enableVipEntry(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(dtpDate2), static_cast<QWidget*>(txtMoney),
                     static_cast<QWidget*>(txtOther), static_cast<QWidget*>(cmdSaveOk),
                     static_cast<QWidget*>(cmdSaveCancel)})
    w->setEnabled(on);
  if (on) setCancelButton(cmdSaveCancel);
}

// Adds what the grid shows, so the total follows the current filter and is not the customer's
// whole consumption; saveAdd asks the database for that. Rounding to four places removes binary
// remainders, such as 0.1 + 0.2 giving 0.30000000000000004.
double frmKh_VIP::sumVipAmounts() const {
  double s = 0;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) s += vb::Val(Grid1->GetText(5, r));
  return vb::roundHalfAway(s, 4);
}

void frmKh_VIP::setTotal() { lblTotal->setText(money(sumVipAmounts())); }

// m must be 0 to 3, as it indexes the captions. The list actions and the entry fields are never
// enabled together, so a query or another action cannot start in the middle of an entry.
void frmKh_VIP::setState(int m) {
  mode_ = m;
  const char* names[] = {"(查询)", "(新增)", "(修改)", "(删除)"};
  lblState->setText(QStringLiteral("==") + QString::fromUtf8(names[m]) + QStringLiteral("=="));
  enableVipActions(m == 0);
  enableVipEntry(m != 0);
  // A deletion holds nothing typed: 是 must never delete.
  trackInput(m == 1 || m == 2);
  // Callers fill the entry fields before calling setState, so the filled values count as the saved
  // state and only later typing is asked about.
  setInputSaved();
}

// The entries are entries of the current accounts: that function's add, change and delete
// rights decide, whichever window opened this one.
bool frmKh_VIP::mayAct(int index) {
  if (kh().UserName == kh().ZgName) return true;
  QString model = QStringLiteral("mnuZjComp"), caption, password;
  int16_t base = 0;
  try {
    base = getModelSerial(model, caption, password);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: consumption rights: %s\n", e.what());
  }
  // The right to the function itself sits at base and the right to the action index places after
  // it: with base 40, deleting (3) needs bits 40 and 43. If the lookup failed, base is still 0 and
  // the action is refused.
  if (base > 0 && getPowerBit(base) && getPowerBit(base + index)) return true;
  const int words[] = {0, 13, 15, 16};
  msg(getResText(146) + QStringLiteral(":") + caption + QStringLiteral("-") + getResText(words[index]) +
          QStringLiteral(" !"),
      ui::vbExclamation);
  return false;
}

void frmKh_VIP::cmdAction_Click(int index) {
  if (index == 0) {
    loadVipList(buildVipFilter(khConn(), currentFilter()));
    if (Grid1->MaxRows() == 0) msg(QStringLiteral("未有符合条件的帐款纪录！"), ui::vbExclamation);
    return;
  }
  if (!mayAct(index)) return;
  if (index == 1) {
    clearVipEntry();
  } else {
    const int r = Grid1->ActiveRow();
    // Changing and deleting need a selected row; without one the window stays in its present mode.
    if (Grid1->MaxRows() == 0 || r < 1) return;
    showVipRow(r);
  }
  // Must come before the focus is set, because the date box and the confirm button are disabled
  // until then and a disabled widget cannot take the focus.
  setState(index);
  (index == 3 ? static_cast<QWidget*>(cmdSaveOk) : dtpDate2)->setFocus();
}

// Fetches a voucher number for the chosen date, but only while adding, so a changed entry keeps
// its own. If this fails the old text stays, and an empty one is refused by cmdSaveOk_Click. The
// number is provisional: saveAdd takes it again when storing.
void frmKh_VIP::dtpDate2_LostFocus() {
  if (mode_ != 1) return;
  try {
    txtAcnt->setText(getAutoNo(dtpDate2->date(), pattern_, 51));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: voucher number: %s\n", e.what());
  }
}

bool frmKh_VIP::eventFilter(QObject* o, QEvent* e) {
  if (o == dtpDate2 && e->type() == QEvent::FocusOut) dtpDate2_LostFocus();
  if (e->type() == QEvent::FocusOut && (o == txtCode || o == txtName || o == txtComp || o == txtOther)) {
    // A quote is refused each time the box is left, changed or not; the focus stays.
    auto* box = static_cast<QLineEdit*>(o);
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    // Switching to another window or opening a popup also takes the focus away, but the user has
    // not left the box then, so the text is not checked.
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && !checkNoQuote(box->text())) {
      box->setFocus();
      return true;
    }
  }
  // The selection is queued because a mouse click gives the focus first and then places the
  // cursor, which would undo a selection made at once.
  if (o == txtMoney && e->type() == QEvent::FocusIn) QMetaObject::invokeMethod(txtMoney, &QLineEdit::selectAll, Qt::QueuedConnection);
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Enter moves on, as Tab does.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    QLineEdit* order[] = {txtCode, txtName, txtComp};
    for (int i = 0; i < 3; ++i) {
      if (o != order[i]) continue;
      if (key == Qt::Key_Down && i < 2) order[i + 1]->setFocus();
      if (key == Qt::Key_Up && i > 0) order[i - 1]->setFocus();
      // At the ends of the three boxes the arrow key has no target, yet it is still swallowed: Up
      // in txtCode and Down in txtComp leave the focus where it is.
      if (key == Qt::Key_Down || key == Qt::Key_Up) return true;
    }
  }
  return ui::Form::eventFilter(o, e);
}

VipEntry frmKh_VIP::entryFromFields() const {
  VipEntry e;
  e.date = dtpDate2->date();
  e.cardKey = txtKhID->text().toLong();
  e.acntNo = txtAcnt->text();
  e.amount = vb::Val(txtMoney->text());
  // The limit counts bytes, so a text with Chinese characters can be cut before its 50th
  // character.
  e.brief = getLeftByte(txtOther->text(), 50);
  e.user = kh().UserName;
  e.moneyCode = cboHB->currentText();
  return e;
}

// Checks the entry fields and then stores by mode. Changing and deleting need an existing key;
// adding and changing need a number, a customer, an amount and an entry without a checker. Errors
// thrown by the three save methods end here as a message, and the mode stays as it was.
void frmKh_VIP::cmdSaveOk_Click() {
  if (!khConnectionOpen()) return;
  const qint64 key = txtfID->text().toLong();
  if (mode_ == 2 || mode_ == 3) {
    if (Grid1->MaxRows() == 0) return;
    if (key == 0) return msg(QStringLiteral("请选择客户[消费帐目] !"), ui::vbExclamation);
    if (db::getTableCount(khConn(), QStringLiteral("tAccountDetail"), QStringLiteral("fID=?"), {key}) == 0)
      return msg(QStringLiteral("该[消费帐目]已不存在！"), ui::vbCritical);
  }
  if (mode_ == 1 || mode_ == 2) {
    if (txtAcnt->text().isEmpty()) return msg(QStringLiteral("请输入[票号] !"), ui::vbExclamation);
    if (txtKhID->text().toLong() == 0) return msg(QStringLiteral("请选择VIP客户 !"), ui::vbExclamation);
    // The list query leaves out entries whose amount is 0, so one stored that way would not appear
    // again. Negative amounts pass.
    if (vb::Val(txtMoney->text()) == 0) {
      msg(QStringLiteral("请输入 [消费金额] !"), ui::vbExclamation);
      txtMoney->setFocus();
      return;
    }
    if (!txtChecker->text().isEmpty()) return msg(kAudited, ui::vbExclamation);
  }
  try {
    if (mode_ == 1) saveAdd();
    else if (mode_ == 2) saveChange();
    else if (mode_ == 3) saveDelete();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: frmKh_VIP save: %s\n", e.what());
    msg(getResText(186) + db::userText(e), ui::vbExclamation);
  }
}

void frmKh_VIP::saveAdd() {
  if (ui::MsgBox(QStringLiteral("是否新增帐目 ？"), ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK) return;
  // The box is locked while an entry is typed, so it holds the stored limit as cmdSetCancel_Click
  // loaded it.
  const double limit = vb::Val(txtLimited->text());
  VipEntry e = entryFromFields();
  if (limit > 0) {
    // The sum comes from the database because the grid may be filtered by date and show only a
    // part of the customer's entries.
    const double total = vb::Val(db::getSqlValue(
        khConn(), QStringLiteral("Select sum(fMoneyB) From tAccountDetail Where fType1 = 0 And fType2=1 And fCompID=?"),
        {e.cardKey}));
    if (const qint64 n = vipLimitCount(limit, total, e.amount); n > 0) {
      const QString q = txtKh[0]->text() + QStringLiteral("-") + txtKh[1]->text() + QStringLiteral("：本次消费已经（第") +
                        QString::number(n) + QStringLiteral("次）超出限额 ") + txtLimited->text() +
                        QStringLiteral("元，继续？");
      if (ui::MsgBox(q, ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK) return;
    }
  }
  // The questions are all answered before the transaction begins, and the block ends it before the
  // next message, so no transaction stays open while a box waits for the user.
  db::Connection& conn = khConn();
  qint64 key = 0;
  {
    db::Transaction tx = conn.begin();
    // Taken again under the transaction, so two workstations never store one number.
    const QString no = getAutoNo(e.date, pattern_, 51);
    // An empty result keeps the number fetched when the date box was left.
    if (!no.isEmpty()) e.acntNo = no;
    key = insertVipEntry(conn, e);
    tx.commit();
  }
  // The number and, below, the key go into their fields first, because putVipRow copies the row
  // from them.
  txtAcnt->setText(e.acntNo);
  msg(QStringLiteral("消费帐目新增完毕！"), ui::vbInformation);
  txtfID->setText(QString::number(key));
  // The new entry is appended at the end whatever its date; the next query puts it in its sorted
  // place.
  const int r = Grid1->MaxRows() + 1;
  Grid1->setMaxRows(r);
  putVipRow(r);
  amountCells(*Grid1, r, r);
  Grid1->SetActiveCell(1, r);
  setTotal();
  clearVipEntry();
  setInputSaved();
  // The mode is still adding, and clearVipEntry has emptied the number. Starting at the date box
  // means that leaving it fetches a number for the next entry.
  dtpDate2->setFocus();
}

void frmKh_VIP::saveChange() {
  const qint64 key = txtfID->text().toLong();
  if (!updateVipEntry(khConn(), key, entryFromFields())) return msg(kAudited, ui::vbExclamation);
  setInputSaved();
  msg(QStringLiteral("消费帐目修改完毕！"), ui::vbInformation);
  if (Grid1->ActiveRow() >= 1) putVipRow(Grid1->ActiveRow());
  setTotal();
}

// The refusal is looked up before the user is asked, so nobody confirms a deletion that is then
// turned down.
void frmKh_VIP::saveDelete() {
  const qint64 key = txtfID->text().toLong();
  if (const QString refusal = vipDeleteRefusal(khConn(), key); !refusal.isEmpty())
    return msg(refusal, ui::vbExclamation);
  if (ui::MsgBox(QStringLiteral("是否删除帐目 ？"), ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK) return;
  khConn().execute(QStringLiteral("Delete from tAccountDetail Where fID=? And COALESCE(fChecker,'')=''"), {key});
  msg(QStringLiteral("帐目删除完毕！"), ui::vbInformation);
  int r = Grid1->ActiveRow();
  // The row is found by its key in column 9, so the grid loses the deleted entry even if another
  // row is active. The active row serves only when the key is not in the list.
  for (int i = 1; i <= Grid1->MaxRows(); ++i)
    if (Grid1->GetText(9, i).toLong() == key) r = i;
  if (r >= 1 && r <= Grid1->MaxRows()) {
    Grid1->DeleteRows(r, 1);
    Grid1->setMaxRows(Grid1->MaxRows() - 1);
  }
  setTotal();
  if (Grid1->MaxRows() > 0) {
    // The row that moved up takes the place of the deleted one. After deleting row 5 of 5, r is
    // lowered to 4; after deleting row 2 of 5 it stays 2. The window remains in delete mode with
    // that entry shown.
    r = std::min(std::max(r, 1), Grid1->MaxRows());
    Grid1->SetActiveCell(1, r);
    showVipRow(r);
  } else {
    clearVipEntry();
    // An empty list leaves nothing to delete, so the window returns to query mode. Deletion does
    // not track input, so this does not stop for a question.
    cmdSaveCancel_Click();
  }
}

void frmKh_VIP::cmdSaveCancel_Click() {
  if (!confirmDropInput()) return;
  setState(0);
}

// The limit box is enabled only while the limit is being set, which tells the two kinds of typed
// work apart. Storing an entry can be refused by a check or cancelled in a question, so success is
// read from whether unsaved input remains.
bool frmKh_VIP::saveTypedInput() {
  if (txtLimited->isEnabled()) {
    cmdSetOk_Click();
    return true;
  }
  cmdSaveOk_Click();
  return !ui::Form::hasUnsavedInput();
}

void frmKh_VIP::cmdSet_Click() {
  if (kh().UserName != kh().ZgName)
    return msg(QStringLiteral("必须[系统管理员]才能够进行本“消费限额”设置！"), ui::vbInformation);
  // The list actions are locked while the limit is edited, so no entry can be started with a
  // half-typed limit in the box saveAdd reads.
  enableVipActions(false);
  enableLimitEdit(true);
  trackInput();
  setInputSaved();
  txtLimited->setFocus();
}

void frmKh_VIP::cmdSetOk_Click() {
  // Fifteen significant digits keep large limits exact: 1234567.89 is stored as such, where the
  // default of six digits would give 1.23457e+06.
  settings::SaveSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCard"), QStringLiteral("LimitedMoney"),
                        QString::number(vb::Val(txtLimited->text()), 'g', 15));
  // Marked as saved first, so that cmdSetCancel_Click, which closes the editing, does not ask
  // about the limit just stored.
  setInputSaved();
  cmdSetCancel_Click();
}

// Ends the editing of the limit for the cancel button, for cmdSetOk_Click after storing, and for
// Form_Load at the start. The box is filled again from the setting, so a cancelled text
// disappears; a missing setting reads as 0, which means no limit.
void frmKh_VIP::cmdSetCancel_Click() {
  if (!confirmDropInput()) return;
  trackInput(false);
  enableLimitEdit(false);
  enableVipActions(mode_ == 0);
  txtLimited->setText(money(vb::Val(settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCard"),
                                                          QStringLiteral("LimitedMoney"), QStringLiteral("0")))));
}

void frmKh_VIP::cmdPrint_Click() {
  // Prints the grid as it stands, so the printed list and its total follow the current filter.
  printGrid(Grid1, QStringLiteral("VIP客户消费清单"), QString(), QString(), lblTotal->text());
}

}  // namespace zk_Kh_Ocx
