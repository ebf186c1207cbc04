#include "zk_User/frmmyComp.h"

#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlResource.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zk_User {

namespace {

const QString kHttp = QStringLiteral("http://");

void at(QWidget* w, int l, int t, int wd, int h) {
  w->setGeometry(ui::twipsToPx(l), ui::twipsToPx(t), ui::twipsToPx(wd), ui::twipsToPx(h));
}

// A box with its length in characters and its typing limit in bytes.
QLineEdit* box(QWidget* page, const char* name, int chars, int bytes, bool numeric = false) {
  auto* b = new QLineEdit(page);
  b->setObjectName(QLatin1String(name));
  b->setMaxLength(chars);
  if (bytes > 0) limitKeys(b, int16_t(bytes), numeric);
  return b;
}

}  // namespace

frmmyComp::frmmyComp(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmmyComp"));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(5910, 4530);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  auto* contact = new QWidget;
  auto* settle = new QWidget;
  SSTab1->addTab(contact, QString());
  SSTab1->addTab(settle, QString());
  cmdConfirm = new QPushButton(this);
  cmdConfirm->setObjectName(QStringLiteral("cmdConfirm"));
  cmdClose = new QPushButton(this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  for (QPushButton* b : {cmdConfirm, cmdClose}) noDefault(b);

  auto lbl = [this](QWidget* page, int id, int l, int t, int w) {
    auto* x = new QLabel(page);
    at(x, l, t + 45, w, 255);
    if (id > 0) captions_.push_back({x, id});
    return x;
  };
  // Contact tab: rows of 360 twips, a second column at 2940.
  const int L = 60, B = 660, R = 2900, RB = 3700, W = 2160, RW = 1880;
  auto row = [](int n) { return 120 + (n - 1) * 360; };
  lbl(contact, 247, L, row(1), 600);
  txtName2 = box(contact, "txtName2", 12, 12);
  at(txtName2, B, row(1), W, 300);
  lbl(contact, 0, R, row(1), 780)->setText(QStringLiteral("用户编码"));
  txtCode2 = box(contact, "txtCode2", 20, 0);
  txtCode2->setEnabled(false);
  at(txtCode2, RB, row(1), RW, 300);
  lbl(contact, 250, L, row(2), 600);
  txtComp2 = box(contact, "txtComp2", 80, 0);
  txtComp2->setEnabled(false);
  at(txtComp2, B, row(2), 4920, 300);
  lbl(contact, 251, L, row(3), 600);
  txtProv2 = box(contact, "txtProv2", 20, 15);
  at(txtProv2, B, row(3), 900, 300);
  lbl(contact, 252, 1580, row(3), 240);
  txtCity2 = box(contact, "txtCity2", 20, 15);
  at(txtCity2, 1840, row(3), 900, 300);
  lbl(contact, 253, 2760, row(3), 240);
  lbl(contact, 254, R + 300, row(3), 600);
  txtPost2 = box(contact, "txtPost2", 10, 10, true);
  at(txtPost2, RB + 300, row(3), RW - 300, 300);
  txtAdd2 = box(contact, "txtAdd2", 50, 50);
  at(txtAdd2, B, row(4), 4920, 300);
  lbl(contact, 255, L, row(5), 600);
  txtTel2 = box(contact, "txtTel2", 40, 40);
  at(txtTel2, B, row(5), W, 300);
  lbl(contact, 256, R, row(5), 660);
  txtFax2 = box(contact, "txtFax2", 20, 20);
  at(txtFax2, RB, row(5), RW, 300);
  lbl(contact, 257, L, row(6), 600);
  txtHandphone2 = box(contact, "txtHandphone2", 20, 20);
  at(txtHandphone2, B, row(6), W, 300);
  lbl(contact, 258, R, row(6), 660);
  txtHomephone2 = box(contact, "txtHomephone2", 20, 20);
  at(txtHomephone2, RB, row(6), RW, 300);
  lbl(contact, 259, L, row(7) + 120, 600);
  txtHttp2 = box(contact, "txtHttp2", 50, 50);
  at(txtHttp2, B, row(7) + 120, W, 300);
  lbl(contact, 249, R, row(7) + 120, 660);
  dtpDate2 = new QDateEdit(QDate::currentDate(), contact);
  dtpDate2->setObjectName(QStringLiteral("dtpDate2"));
  dtpDate2->setCalendarPopup(true);
  dtpDate2->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  at(dtpDate2, RB, row(7) + 120, RW, 300);
  lbl(contact, 0, L, row(8) + 120, 600)->setText(QStringLiteral("Email"));
  txtEmail2 = box(contact, "txtEmail2", 50, 50);
  at(txtEmail2, B, row(8) + 120, W, 300);
  lbl(contact, 261, R, row(8) + 120, 660);
  cboPosi2 = new QComboBox(contact);
  cboPosi2->setObjectName(QStringLiteral("cboPosi2"));
  cboPosi2->setEditable(true);
  cboPosi2->setInsertPolicy(QComboBox::NoInsert);
  limitKeys(cboPosi2->lineEdit(), 15);
  at(cboPosi2, RB, row(8) + 120, RW, 300);
  lbl(contact, 260, L, row(9) + 120, 600);
  txtOther2 = box(contact, "txtOther2", 50, 50);
  at(txtOther2, B, row(9) + 120, W, 300);
  lbl(contact, 262, R, row(9) + 120, 660);
  cboType2 = new QComboBox(contact);
  cboType2->setObjectName(QStringLiteral("cboType2"));
  cboType2->setEditable(true);
  cboType2->setInsertPolicy(QComboBox::NoInsert);
  limitKeys(cboType2->lineEdit(), 15);
  at(cboType2, RB, row(9) + 120, RW, 300);

  // Settlement tab.
  lbl(settle, 263, L, 120, 1500);
  txtCompAcnt = box(settle, "txtCompAcnt", 50, 50);
  at(txtCompAcnt, 1620, 120, 4020, 300);
  lbl(settle, 264, L, 540, 1500);
  txtCompTax = box(settle, "txtCompTax", 50, 20);
  at(txtCompTax, 1620, 540, 4020, 300);
  lbl(settle, 265, L, 960, 1500);
  txtCompPayCon = box(settle, "txtCompPayCon", 50, 30);
  at(txtCompPayCon, 1620, 960, 4020, 300);
  lbl(settle, 266, L, 1380, 1500);
  txtDetail = new QPlainTextEdit(settle);
  txtDetail->setObjectName(QStringLiteral("txtDetail"));
  at(txtDetail, L, 1740, 5580, 1980);

  place(SSTab1, 0, 45, 5910, 4485);
  place(cmdConfirm, 3300, 30, 840, 315);
  place(cmdClose, 4200, 30, 840, 315);
  cmdConfirm->raise();
  cmdClose->raise();
  setCancelButton(cmdClose);

  for (QWidget* w : std::initializer_list<QWidget*>{
           txtName2, txtProv2, txtCity2, txtAdd2, txtPost2, txtTel2, txtFax2, txtHandphone2, txtHomephone2,
           txtHttp2, txtEmail2, txtOther2, dtpDate2, cboPosi2, cboPosi2->lineEdit(), cboType2,
           cboType2->lineEdit(), txtCompAcnt, txtCompTax, txtCompPayCon})
    w->installEventFilter(this);
  connect(cmdConfirm, &QPushButton::clicked, this, guarded(this, &frmmyComp::cmdConfirm_Click));
  connect(cmdClose, &QPushButton::clicked, this, guarded(this, &frmmyComp::cmdClose_Click));
  trackInput();
}

frmmyComp::~frmmyComp() = default;

void frmmyComp::Form_Load() {
  ui::centerForm(*this);
  setFormFont(*this);
  setCaptions();
  setWindowTitle(getResText(231) + QStringLiteral(" / ") + getResText(232));
  getComboList(cboPosi2, QStringLiteral("1002"));
  getComboList(cboType2, QStringLiteral("1003"));
  loadCompany();
}

void frmmyComp::setCaptions() {
  SSTab1->setTabText(0, getResText(231));
  SSTab1->setTabText(1, getResText(232));
  cmdConfirm->setText(getResText(19) + QStringLiteral("(&O)"));
  cmdClose->setText(getResText(21) + QStringLiteral(">>"));
  for (const auto& [label, id] : captions_) label->setText(getResText(id));
  SSTab1->setCurrentIndex(0);
}

void frmmyComp::getComboList(QComboBox* myCombo, const QString& myBriefType) {
  myCombo->clear();
  db::Recordset rs =
      accountConn().open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ?"), {myBriefType});
  for (; !rs.EOF_(); rs.MoveNext()) myCombo->addItem(rs[0].toString());
  myCombo->setCurrentIndex(-1);
  myCombo->setEditText(QString());
}

namespace {

struct Binding {
  const char* column;
  QLineEdit* frmmyComp::*box;
};

const Binding kBoxes[] = {
    {"name", &frmmyComp::txtName2},         {"Compname", &frmmyComp::txtCode2},
    {"fullname", &frmmyComp::txtComp2},     {"province", &frmmyComp::txtProv2},
    {"cityname", &frmmyComp::txtCity2},     {"compadd", &frmmyComp::txtAdd2},
    {"postcode", &frmmyComp::txtPost2},     {"telphone", &frmmyComp::txtTel2},
    {"fax", &frmmyComp::txtFax2},           {"handphone", &frmmyComp::txtHandphone2},
    {"homephone", &frmmyComp::txtHomephone2}, {"http", &frmmyComp::txtHttp2},
    {"e_mail", &frmmyComp::txtEmail2},      {"others", &frmmyComp::txtOther2},
    {"CompAcnt", &frmmyComp::txtCompAcnt},  {"CompTax", &frmmyComp::txtCompTax},
    {"compPayCon", &frmmyComp::txtCompPayCon},
};

QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

}  // namespace

void frmmyComp::loadCompany() {
  db::Recordset rs = accountConn().open(QStringLiteral("SELECT * FROM myCompany"));
  if (rs.EOF_()) return;
  for (const Binding& b : kBoxes) (this->*b.box)->setText(textOf(rs[QLatin1String(b.column)]));
  cboPosi2->setEditText(textOf(rs[QStringLiteral("position")]));
  cboType2->setEditText(textOf(rs[QStringLiteral("comptype")]));
  txtDetail->setPlainText(textOf(rs[QStringLiteral("detail")]));
  const QDate date = rs[QStringLiteral("CompDate")].isNull() ? QDate() : rs[QStringLiteral("CompDate")].toDate();
  if (date.isValid()) dtpDate2->setDate(date);
}

void frmmyComp::saveCompany() {
  db::Connection& conn = accountConn();
  QStringList cols;
  db::Params values;
  for (const Binding& b : kBoxes) {
    cols << QLatin1String(b.column);
    values.push_back((this->*b.box)->text());
  }
  cols << QStringLiteral("CompDate") << QStringLiteral("position") << QStringLiteral("comptype")
       << QStringLiteral("detail") << QStringLiteral("type");
  values.push_back(dtpDate2->date().toString(QStringLiteral("yyyy-MM-dd")));
  values.push_back(cboPosi2->currentText());
  values.push_back(cboType2->currentText());
  values.push_back(txtDetail->toPlainText());
  values.push_back(-1);
  db::Transaction t = conn.begin();
  const bool exists = conn.open(QStringLiteral("SELECT COUNT(*) AS n FROM myCompany"))[0].toLong() > 0;
  if (exists) {
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
    conn.execute(QStringLiteral("UPDATE myCompany SET ") + sets.join(QStringLiteral(", ")), values);
  } else {
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    conn.execute(QStringLiteral("INSERT INTO myCompany (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')),
                 values);
  }
  t.commit();
}

void frmmyComp::cmdConfirm_Click() {
  saveCompany();
  setInputSaved();
  ui::MsgBox(getResText(19) + getResText(14) + QStringLiteral("!"), ui::vbInformation, windowTitle());
}

void frmmyComp::cmdClose_Click() {
  if (!confirmDropInput()) return;
  state().myType1 = -3;
  unload();
}

bool frmmyComp::saveTypedInput() {
  guard(*this, [this] { cmdConfirm_Click(); });
  return !ui::Form::hasUnsavedInput();
}

void frmmyComp::txtHttp2_GotFocus() {
  if (txtHttp2->text().isEmpty()) txtHttp2->setText(kHttp);
  txtHttp2->setCursorPosition(std::min(7, int(txtHttp2->text().size())));
}

void frmmyComp::txtHttp2_LostFocus() {
  if (txtHttp2->text() == kHttp) txtHttp2->clear();
}

bool frmmyComp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == cboType2 || watched == cboType2->lineEdit())
        cmdConfirm->setFocus();
      else
        focusNextChild();
      return true;
    }
  } else if (watched == txtHttp2 && event->type() == QEvent::FocusIn) {
    txtHttp2_GotFocus();
  } else if (watched == txtHttp2 && event->type() == QEvent::FocusOut) {
    txtHttp2_LostFocus();
  } else if (watched == txtName2 && event->type() == QEvent::FocusIn) {
    txtName2->selectAll();
  }
  return ui::Form::eventFilter(watched, event);
}

}  // namespace zk_User
