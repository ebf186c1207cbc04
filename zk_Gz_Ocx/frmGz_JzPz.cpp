#include "zk_Gz_Ocx/frmGz_JzPz.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzPrint.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "ui/Application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <cstdio>
#include <functional>

namespace zk_Gz_Ocx {

namespace {

const QColor kGreen(0, 128, 0);

bool guarded(const std::function<void()>& work) { return dbGuarded("frmGz_JzPz", work); }

std::optional<vb::Currency> amountOf(const QString& text) {
  vb::Currency c;
  if (text.trimmed().isEmpty() || !vb::Currency::parse(text.trimmed(), c)) return std::nullopt;
  return c;
}

QString amountText(const std::optional<vb::Currency>& c) { return c ? c->toString() : QString(); }

}  // namespace

frmGz_JzPz::frmGz_JzPz(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmGz_JzPz"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("记帐凭证"));
  setFixedSizeTw(9600, 6600);
  // The paper voucher: green captions and lines on white, borderless boxes.
  QPalette paper = palette();
  paper.setColor(QPalette::Window, Qt::white);
  paper.setColor(QPalette::Base, Qt::white);
  paper.setColor(QPalette::WindowText, kGreen);
  setPalette(paper);
  setAutoFillBackground(true);

  auto caption = [this](const char* text, int l, int t, int w) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    place(label, l, t, w, 285);
    return label;
  };
  auto box = [this](int l, int t, int w) {
    auto* e = new QLineEdit(this);
    e->setFrame(false);
    place(e, l, t, w, 285);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #008000"));
    place(line, l, t + 285, w, 15);
    return e;
  };
  Label1 = new QLabel(QStringLiteral("记 帐 凭 证"), this);
  QFont title = Label1->font();
  title.setPointSize(18);
  title.setBold(true);
  Label1->setFont(title);
  Label1->setAlignment(Qt::AlignCenter);
  place(Label1, 3000, 120, 3600, 480);
  caption("附单据", 7320, 300, 600);
  txtNum = box(7920, 300, 600);
  caption("张", 8580, 300, 300);
  caption("日期：", 240, 720, 600);
  txtDate = box(840, 720, 600);
  ui::selectAllOnEntry(txtDate);  // a click selects it: what is typed replaces it
  caption("年", 1460, 720, 240);
  txtMonth = box(1720, 720, 360);
  ui::selectAllOnEntry(txtMonth);
  caption("月", 2100, 720, 240);
  txtDay = box(2360, 720, 360);
  ui::selectAllOnEntry(txtDay);
  caption("日", 2740, 720, 240);
  caption("凭证号：", 7080, 720, 840);
  txtID = box(7920, 720, 1200);

  Grid1 = new grid::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setMaxCols(4);
  Grid1->setMaxRows(15);
  const struct {
    const char* header;
    double width;
  } cols[] = {{"", 3.37}, {"摘要", 16.87}, {"科目", 21.62}, {"借方金额", 12.37}, {"贷方金额", 12}};
  for (int c = 0; c <= 4; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(cols[c].header));
    Grid1->setColWidth(c, cols[c].width);
  }
  for (int c = 3; c <= 4; ++c) {
    const grid::CellRange col{c, -1, c, -1};
    Grid1->setCellType(col, grid::CellType::Float);
    Grid1->setTypeFloatDecimalPlaces(col, 2);
    Grid1->setTypeFloatMin(col, -99999999.99);
    Grid1->setTypeFloatMax(col, 99999999.99);
    Grid1->setTypeHAlign(col, grid::AlignRight);
  }
  place(Grid1, 240, 1140, 9120, 3900);
  caption("合计：", 240, 5100, 600);
  lblTotalLoan = new QLabel(this);
  lblTotalOut = new QLabel(this);
  for (QLabel* l : {lblTotalLoan, lblTotalOut}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  place(lblTotalLoan, 4440, 5100, 1800, 285);
  place(lblTotalOut, 6240, 5100, 1420, 285);
  caption("核准：", 240, 5520, 600);
  txtCheck = box(840, 5520, 1200);
  caption("记帐：", 2520, 5520, 600);
  txtRecord = box(3120, 5520, 1200);
  caption("制单：", 4800, 5520, 600);
  txtWrite = box(5400, 5520, 1200);
  caption("签收：", 7080, 5520, 600);
  txtSign = box(7680, 5520, 1200);
  cmdAsk = new QPushButton(QStringLiteral("查询"), this);
  cmdSave = new QPushButton(QStringLiteral("存盘"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印"), this);
  cmdExit = new QPushButton(QStringLiteral("退出>>"), this);
  int left = 4320;
  for (QPushButton* b : {cmdAsk, cmdSave, cmdPrint, cmdExit}) {
    place(b, left, 6060, 1140, 375);
    left += 1260;
  }
  setCancelButton(cmdExit);

  PicAsk = new QFrame(this);
  PicAsk->setFrameShape(QFrame::Box);
  PicAsk->setAutoFillBackground(true);
  QPalette face = PicAsk->palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  face.setColor(QPalette::WindowText, Qt::black);
  PicAsk->setPalette(face);
  Label11 = new QLabel(QStringLiteral("查询条件"), PicAsk);
  Label11->setAutoFillBackground(true);
  QPalette bar = Label11->palette();
  bar.setColor(QPalette::Window, QColor(0, 0, 128));
  bar.setColor(QPalette::WindowText, Qt::white);
  Label11->setPalette(bar);
  ChkDate = new QCheckBox(QStringLiteral("日  期:"), PicAsk);
  ChkId = new QCheckBox(QStringLiteral("凭证号:"), PicAsk);
  Combo1 = new QComboBox(PicAsk);
  Combo2 = new QComboBox(PicAsk);
  Combo1->setEditable(true);
  Combo2->setEditable(true);
  cmdAskOk = new QPushButton(QStringLiteral("确定"), PicAsk);
  cmdAskExit = new QPushButton(QStringLiteral("取消"), PicAsk);
  place(Label11, 0, 0, 3600, 300);
  place(ChkDate, 240, 480, 1000, 300);
  place(Combo1, 1320, 480, 2040, 300);
  place(ChkId, 240, 960, 1000, 300);
  place(Combo2, 1320, 960, 2040, 300);
  place(cmdAskOk, 720, 1500, 1000, 375);
  place(cmdAskExit, 1920, 1500, 1000, 375);
  place(PicAsk, 3000, 2100, 3600, 2040);
  PicAsk->hide();
  PicAsk->installEventFilter(this);
  Label11->installEventFilter(this);

  connect(cmdAsk, &QPushButton::clicked, this, &frmGz_JzPz::cmdAsk_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmGz_JzPz::saveVoucher);
  connect(cmdPrint, &QPushButton::clicked, this, &frmGz_JzPz::printVoucher);
  connect(cmdExit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(cmdAskOk, &QPushButton::clicked, this, &frmGz_JzPz::findVoucher);
  connect(cmdAskExit, &QPushButton::clicked, this, &frmGz_JzPz::cmdAskExit_Click);
  // Enter in a query list finds the voucher; what is typed there is not added to the list.
  for (QComboBox* c : {Combo1, Combo2}) {
    c->setInsertPolicy(QComboBox::NoInsert);
    connect(c->lineEdit(), &QLineEdit::returnPressed, this, &frmGz_JzPz::findVoucher);
  }
  for (QLineEdit* e : {txtNum, txtDate, txtMonth, txtDay, txtID, txtCheck, txtRecord, txtWrite, txtSign})
    connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  shared::setFormFont(*this, gz().Language);
  Label1->setFont(title);
  // The query panel's conditions only find a voucher.
  trackInput();
  ignoreInput(PicAsk);
}

void frmGz_JzPz::clearVoucher() {
  for (QLineEdit* e : {txtNum, txtDate, txtMonth, txtDay, txtID, txtCheck, txtRecord, txtWrite, txtSign}) e->clear();
  Grid1->setMaxRows(15);
  Grid1->ClearRange(1, 1, 4, Grid1->MaxRows(), true);
  lblTotalLoan->clear();
  lblTotalOut->clear();
}

void frmGz_JzPz::Form_Load() {
  clearVoucher();
  ui::centerForm(*this);
  if (m_fycard != 0) {
    cmdAsk_Click();
    return;
  }
  cmdSave->setEnabled(true);
  const QDate thisDate = gz().ThisDate.isValid() ? gz().ThisDate : QDate::currentDate();
  txtDate->setText(QString::number(thisDate.year()));
  txtMonth->setText(QString::number(thisDate.month()));
  txtDay->setText(QString::number(QDate::currentDate().day()));
  txtWrite->setText(gz().UserName);
  buildVoucher();
}

bool frmGz_JzPz::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && isLoaded()) Form_Activate();
  return ui::Form::event(e);
}

void frmGz_JzPz::showRows(const std::vector<VoucherRow>& rows) {
  Grid1->setMaxRows(std::max(15, int(rows.size())));
  Grid1->ClearRange(1, 1, 4, Grid1->MaxRows(), true);
  for (int i = 0; i < int(rows.size()); ++i) {
    const VoucherRow& r = rows[size_t(i)];
    Grid1->SetText(1, i + 1, r.summary);
    Grid1->SetText(2, i + 1, r.subject);
    Grid1->SetText(3, i + 1, amountText(r.debit));
    Grid1->SetText(4, i + 1, amountText(r.credit));
  }
}

void frmGz_JzPz::showTotals(const std::vector<VoucherRow>& rows) {
  lblTotalLoan->setText(totalText(debitTotal(rows)));
  lblTotalOut->setText(totalText(creditTotal(rows)));
}

std::vector<VoucherRow> frmGz_JzPz::gridRows() const {
  std::vector<VoucherRow> rows;
  for (int r = 1; r <= Grid1->MaxRows(); ++r)
    rows.push_back({Grid1->GetText(1, r), Grid1->GetText(2, r), amountOf(Grid1->GetText(3, r)),
                    amountOf(Grid1->GetText(4, r))});
  return rows;
}

void frmGz_JzPz::buildVoucher() {
  VoucherBuild built;
  if (!guarded([&] {
        const QDate thisDate = gz().ThisDate.isValid() ? gz().ThisDate : QDate::currentDate();
        built = zk_Gz_Ocx::buildVoucher(gzConn(), gz().PayCode, thisDate);
      }))
    return;
  showRows(built.rows);
  if (!built.rows.empty()) showTotals(built.rows);
  if (!built.message.isEmpty()) showMessage(built.message, ui::vbExclamation);
}

void frmGz_JzPz::Form_Activate() {
  // Compared as amounts: "100" and "100.00" balance; two empty totals too.
  const auto loan = amountOf(lblTotalLoan->text()), out = amountOf(lblTotalOut->text());
  if (loan.value_or(vb::Currency{}) != out.value_or(vb::Currency{}))
    showMessage(QStringLiteral("借贷不平衡,请检查!"), ui::vbExclamation);
  fillVoucherQueryLists();
}

void frmGz_JzPz::fillVoucherQueryLists() {
  guarded([this] {
    db::Connection& conn = gzConn();
    Combo1->clear();
    db::Recordset dates = conn.open(QStringLiteral("SELECT DISTINCT fDate FROM tGz_Bill ORDER BY fDate"));
    for (; !dates.EOF_(); dates.MoveNext()) Combo1->addItem(dates[0].toString());
    Combo2->clear();
    db::Recordset ids = conn.open(QStringLiteral("SELECT DISTINCT cardID FROM tGz_Bill ORDER BY cardID"));
    for (; !ids.EOF_(); ids.MoveNext()) Combo2->addItem(ids[0].toString());
  });
}

void frmGz_JzPz::cmdAsk_Click() {
  // The voucher on screen makes way for the one found.
  if (!confirmDropInput()) return;
  clearVoucher();
  setInputSaved();
  cmdSave->setEnabled(false);
  PicAsk->show();
  PicAsk->raise();
  setCancelButton(cmdAskExit, false);
}

void frmGz_JzPz::cmdAskExit_Click() {
  PicAsk->hide();
  cmdSave->setEnabled(true);
  setCancelButton(cmdExit);
}

void frmGz_JzPz::findVoucher() {
  ui::WaitCursor wait;
  VoucherFind found;
  const std::optional<QString> date = ChkDate->isChecked() ? std::optional<QString>(Combo1->currentText()) : std::nullopt;
  const std::optional<QString> number = ChkId->isChecked() ? std::optional<QString>(Combo2->currentText()) : std::nullopt;
  if (!guarded([&] { found = zk_Gz_Ocx::findVoucher(gzConn(), date, number); })) return;
  if (found.kind == VoucherFind::Many) {
    showMessage(QStringLiteral("查询到多个凭证,无法列示清单,请缩小查询范围!"), ui::vbExclamation);
    return;
  }
  if (found.kind == VoucherFind::None) {
    showMessage(QStringLiteral("没有查询到任何记录"), ui::vbInformation);
    return;
  }
  const Voucher& v = found.voucher;
  txtNum->setText(v.attachments);
  txtDate->setText(v.year);
  txtMonth->setText(v.month);
  txtDay->setText(v.day);
  txtID->setText(v.number);
  txtCheck->setText(v.checkman);
  txtRecord->setText(v.recordman);
  txtWrite->setText(v.writeman);
  txtSign->setText(v.signman);
  showRows(v.rows);
  showTotals(v.rows);
  setInputSaved();
  cmdAskExit_Click();
}

bool frmGz_JzPz::saveVoucher() {
  ui::WaitCursor wait;
  Voucher v;
  v.number = txtID->text();
  v.attachments = txtNum->text();
  v.year = txtDate->text();
  v.month = txtMonth->text();
  v.day = txtDay->text();
  v.checkman = txtCheck->text();
  v.recordman = txtRecord->text();
  v.writeman = txtWrite->text();
  v.signman = txtSign->text();
  v.rows = gridRows();
  QString refusal;
  if (!guarded([&] { refusal = zk_Gz_Ocx::saveVoucher(gzConn(), v); })) return false;
  if (refusal.isEmpty()) {
    setInputSaved();
    return true;
  }
  showMessage(refusal, ui::vbExclamation);
  if (refusal == voucherMonthRefusal()) {
    txtMonth->setFocus();
    txtMonth->selectAll();
  }
  return false;
}

void frmGz_JzPz::printVoucher() {
  QStringList variables = {QStringLiteral("记帐凭证"), Label1->text(),      QStringLiteral("负单据"),    txtNum->text(),
                           QStringLiteral("凭证号"),   txtID->text(),       QStringLiteral("核准:"),     txtCheck->text(),
                           QStringLiteral("记帐:"),    txtRecord->text(),   QStringLiteral("制单:"),     txtWrite->text(),
                           QStringLiteral("签收:"),    txtSign->text(),     QStringLiteral("合计(借):"), lblTotalLoan->text(),
                           QStringLiteral("合计(贷):"), lblTotalOut->text(), QStringLiteral("年"),        txtDate->text(),
                           QStringLiteral("月"),       txtMonth->text(),    QStringLiteral("日"),        txtDay->text()};
  if (com::Control* p = gzControl(QStringLiteral("zkPrint1"))) {
    p->setProp(QStringLiteral("intVar1"), 0);
    p->setProp(QStringLiteral("intVar2"), -1);
  }
  printGrid(variables, Grid1, Label1->text(), {}, {}, {});
}

bool frmGz_JzPz::eventFilter(QObject* watched, QEvent* e) {
  if (watched == PicAsk || watched == Label11) {
    if (e->type() == QEvent::MouseButtonPress) {
      dragFrom_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
      PicAsk->setCursor(Qt::SizeAllCursor);
    } else if (e->type() == QEvent::MouseButtonRelease) {
      PicAsk->move(PicAsk->pos() + static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - dragFrom_);
      PicAsk->unsetCursor();
    }
  }
  return ui::Form::eventFilter(watched, e);
}

}  // namespace zk_Gz_Ocx
