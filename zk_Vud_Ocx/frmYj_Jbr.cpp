#include "zk_Vud_Ocx/frmYj_Jbr.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVUD_Yj.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdio>
#include <functional>

namespace zk_Vud_Ocx {

namespace {

const QString kTitle = QStringLiteral("[营销员]设置");
const QString kLoadTitle = QStringLiteral("[营销员]数据引入");
const QString kAllDepts = QStringLiteral("(所有部门)");
const char* const kDataColumns[] = {"fCardID",    "fAcntID",    "fCompadd", "fPostcode", "fTelephone",
                                    "fHomephone", "fHandphone", "fFax",     "fEmail",    "fMemo"};
const char* const kDataLabels[] = {"身份证号", "银行帐号", "通讯地址", "邮编", "联系电话",
                                   "家庭电话", "手机",     "传真",     "Email", "备注"};
const int kDataBytes[] = {20, 30, 50, 10, 40, 20, 30, 20, 50, 50};

void guarded(QWidget* form, const std::function<void()>& work) {
  try {
    work();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmYj_Jbr: %s\n", e.what());
    ui::MsgBox(e.message(), ui::vbExclamation, kTitle);
  }
  (void)form;
}

int32_t levelOf(const QComboBox* box) {
  return box->currentIndex() < 0 ? 0 : int32_t(vb::Val(box->currentText().left(3)));
}

}  // namespace

frmYj_Jbr::frmYj_Jbr(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmYj_Jbr"));
  setWindowTitle(kTitle);
  setFixedSizeTw(9000, 7200);
  const int16_t lang = vud().Language;

  cmdRefresh = new QPushButton(QStringLiteral("关系图(&R)"), this);
  cmdInit = new QPushButton(QStringLiteral("初始化(&I)"), this);
  const char* bar[] = {nullptr, "新增(&A)", "修改(&C)", "删除(D)"};
  for (int i = 1; i <= 3; ++i) CmdAction[size_t(i)] = new QPushButton(QString::fromUtf8(bar[i]), this);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  QPushButton* row[] = {cmdRefresh, cmdInit, CmdAction[1], CmdAction[2], CmdAction[3], cmdPrint, cmdQuit};
  for (int i = 0; i < 7; ++i) place(row[i], 90 + i * 1250, 90, 1200, 375);

  SSTab1 = new QTabWidget(this);
  place(SSTab1, 60, 570, 8880, 6540);
  auto* page0 = new QWidget;
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;
  SSTab1->addTab(page0, QStringLiteral("营销员列表"));
  SSTab1->addTab(page1, QStringLiteral("基本信息"));
  SSTab1->addTab(page2, QStringLiteral("条件查询"));
  trackInput();
  ignoreInput(page2);  // the search conditions are no part of a salesperson

  Grid2 = new grid::Grid(page0);
  ui::place(Grid2, 90, 90, 8640, 5940);
  Grid2->setMaxCols(6);
  const char* heads[] = {"编号", "姓名", "级别", "备注", "上级姓名", "上级编号"};
  const double widths[] = {8, 10, 5, 20, 10, 8};
  for (int c = 1; c <= 6; ++c) {
    Grid2->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
    Grid2->setColWidth(c, widths[c - 1]);
  }

  auto label = [](QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    ui::place(l, left, top + 30, width, 255);
    return l;
  };
  auto box = [lang](QWidget* parent, int left, int top, int width, int bytes) {
    auto* b = new QLineEdit(parent);
    ui::place(b, left, top, width, 300);
    limitKeys(b, int16_t(bytes), false, lang);
    return b;
  };

  Frame1 = new QGroupBox(QStringLiteral("基本信息"), page1);
  ui::place(Frame1, 90, 60, 8640, 5100);
  label(Frame1, QStringLiteral("上级姓名"), 180, 300, 1000);
  cboName = new QComboBox(Frame1);
  ui::place(cboName, 1200, 300, 2200, 300);
  label(Frame1, QStringLiteral("（空＝根级）"), 3500, 300, 1500);
  label(Frame1, QStringLiteral("当前级别"), 5000, 300, 1000);
  cboJb = new QComboBox(Frame1);
  ui::place(cboJb, 6000, 300, 2200, 300);
  lblCode = label(Frame1, QStringLiteral("编号*"), 180, 720, 1000);
  txtCode = box(Frame1, 1200, 720, 1500, 10);
  chkAutoID = new QCheckBox(QStringLiteral("自动编号"), Frame1);
  ui::place(chkAutoID, 2800, 720, 1200, 300);
  lblName = label(Frame1, QStringLiteral("姓名*"), 4100, 720, 900);
  txtName = box(Frame1, 5000, 720, 1800, 12);
  label(Frame1, QStringLiteral("（不可重名）"), 6900, 720, 1500);
  for (int i = 0; i < 10; ++i) {
    const int left = i % 2 == 0 ? 180 : 4400, top = 1200 + (i / 2) * 420;
    label(Frame1, QString::fromUtf8(kDataLabels[i]), left, top, 1000);
    txtData[size_t(i)] = box(Frame1, left + 1020, top, 3000, kDataBytes[i]);
  }
  chkStop = new QCheckBox(QStringLiteral("停用(&X)"), page1);
  ui::place(chkStop, 180, 5280, 1500, 300);
  cmdSave = new QPushButton(QStringLiteral("确定(&S)"), page1);
  ui::place(cmdSave, 6000, 5280, 1200, 375);
  cmdSaveCancel = new QPushButton(QStringLiteral("返回>>"), page1);
  ui::place(cmdSaveCancel, 7320, 5280, 1200, 375);

  Frame2 = new QGroupBox(QStringLiteral("条件查询"), page2);
  ui::place(Frame2, 90, 60, 8640, 3300);
  auto crit = [&](const QString& text, int left, int top) {
    auto* c = new QCheckBox(text, Frame2);
    ui::place(c, left, top, 1300, 300);
    return c;
  };
  chkNameSj2 = crit(QStringLiteral("上级姓名"), 180, 300);
  txtNameSj2 = box(Frame2, 1500, 300, 2500, 12);
  chkJb2 = crit(QStringLiteral("当前级别"), 4400, 300);
  cboJb2 = new QComboBox(Frame2);
  ui::place(cboJb2, 5700, 300, 2500, 300);
  chkCode2 = crit(QStringLiteral("编号"), 180, 720);
  txtCode2 = box(Frame2, 1500, 720, 2500, 10);
  chkName2 = crit(QStringLiteral("姓名"), 4400, 720);
  txtName2 = box(Frame2, 5700, 720, 2500, 12);
  chkAdd2 = crit(QStringLiteral("通讯地址"), 180, 1140);
  txtData2[0] = box(Frame2, 1500, 1140, 6700, 50);
  chkPost2 = crit(QStringLiteral("邮编"), 180, 1560);
  txtData2[1] = box(Frame2, 1500, 1560, 2500, 10);
  chkTel2 = crit(QStringLiteral("联系电话"), 4400, 1560);
  txtData2[2] = box(Frame2, 5700, 1560, 2500, 40);
  chkMemo2 = crit(QStringLiteral("备注"), 180, 1980);
  txtData2[3] = box(Frame2, 1500, 1980, 6700, 50);
  cmdList = new QPushButton(QStringLiteral("查询(&Q)"), Frame2);
  ui::place(cmdList, 5700, 2600, 1200, 375);
  cmdSeekCancel = new QPushButton(QStringLiteral("返回>>"), Frame2);
  ui::place(cmdSeekCancel, 7000, 2600, 1200, 375);

  fraLoad = new QGroupBox(kLoadTitle, page2);
  ui::place(fraLoad, 90, 3500, 8640, 1500);
  optJBR[0] = new QRadioButton(QStringLiteral("系统用户（操作员）引入"), fraLoad);
  ui::place(optJBR[0], 180, 300, 3500, 300);
  optJBR[1] = new QRadioButton(QStringLiteral("人事系统-部门："), fraLoad);
  ui::place(optJBR[1], 180, 720, 2000, 300);
  cboBm = new QComboBox(fraLoad);
  ui::place(cboBm, 2200, 720, 2500, 300);
  cmdLoad = new QPushButton(QStringLiteral("引入(&L)"), fraLoad);
  ui::place(cmdLoad, 7000, 700, 1200, 375);

  // Event wiring, VB-shaped handlers.
  for (int i = 1; i <= 3; ++i)
    connect(CmdAction[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdAction_Click(int16_t(i)); });
  auto wire = [this](QPushButton* b, void (frmYj_Jbr::*handler)()) {
    connect(b, &QPushButton::clicked, this, [this, handler] { guarded(this, [&] { (this->*handler)(); }); });
  };
  wire(cmdSave, &frmYj_Jbr::cmdSave_Click);
  wire(cmdSaveCancel, &frmYj_Jbr::cmdSaveCancel_Click);
  wire(cmdList, &frmYj_Jbr::cmdList_Click);
  wire(cmdLoad, &frmYj_Jbr::cmdLoad_Click);
  wire(cmdInit, &frmYj_Jbr::cmdInit_Click);
  wire(cmdPrint, &frmYj_Jbr::cmdPrint_Click);
  wire(cmdRefresh, &frmYj_Jbr::cmdRefresh_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(cmdSeekCancel, &QPushButton::clicked, this, [this] {
    SSTab1->setCurrentIndex(0);
    Grid2->setFocus();
    setCancelButton(cmdQuit, false);
  });
  connect(chkAutoID, &QCheckBox::clicked, this, [this] { guarded(this, [this] { chkAutoID_Click(); }); });
  connect(Grid2, &grid::Grid::LeaveCell, this, [this](int, int, int, int newRow, bool&) {
    // While a salesperson is added or changed, the panel keeps what was typed.
    if (action == 0 && newRow > 0 && !Grid2->GetText(2, newRow).isEmpty())
      guarded(this, [&] { showSalesperson(Grid2->GetText(2, newRow)); });
  });
  connect(Grid2, &grid::Grid::DblClick, this, [this](int, int row) {
    if (row > 0) SSTab1->setCurrentIndex(1);
  });
  // Enter moves on as Tab does.
  for (QLineEdit* b : findChildren<QLineEdit*>())
    connect(b, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  for (QLineEdit* b : {txtCode2, txtName2, txtNameSj2}) b->installEventFilter(this);
  for (QLineEdit* b : txtData2) b->installEventFilter(this);
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int page) {
    if (action != 0) return;
    if (page == 2)
      setCancelButton(cmdSeekCancel, false);
    else
      setCancelButton(cmdQuit);
  });
  setCancelButton(cmdQuit);
  setFormFont(*this, lang);
}

bool frmYj_Jbr::eventFilter(QObject* watched, QEvent* e) {
  // A query box holding a quote keeps the focus (checkQuote tells why).
  if (e->type() == QEvent::FocusOut) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    if (box && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        box->text().contains(QLatin1Char('\'')) && !checkQuote(box->text()))
      QTimer::singleShot(0, box, [box] { box->setFocus(); });
  }
  return ui::Form::eventFilter(watched, e);
}

void frmYj_Jbr::Form_Load() {
  SSTab1->setCurrentIndex(0);
  action = 0;
  cmdSave->hide();
  cmdSaveCancel->hide();
  chkAutoID->hide();
  Frame1->setEnabled(false);
  optJBR[0]->setChecked(true);
  guarded(this, [this] {
    fillCombo(QStringLiteral("SELECT fName FROM tVUD_Yj_Jbr ORDER BY ") + jbrOrder(vudConn().dialect()), *cboName, 0,
              false);
    cboName->insertItem(0, QString());
    const QString levels = QStringLiteral("SELECT fJbCode, fJbName FROM tVUD_Yj_SetJb ORDER BY fJbCode");
    fillCombo(levels, *cboJb, 3, true);
    fillCombo(levels, *cboJb2, 3, true);
    cboJb->setCurrentIndex(-1);
    cboJb2->setCurrentIndex(-1);
    // The personnel file may be missing from a set without personnel.
    cboBm->clear();
    if (db::getTableCount(vudConn(), QStringLiteral("tRs_Bm")) >= 0)
      fillCombo(QStringLiteral("SELECT fName FROM tRs_Bm WHERE fYnxj = 0 ORDER BY fCode"), *cboBm, 0, false);
    cboBm->insertItem(0, kAllDepts);
    cboBm->setCurrentIndex(0);
    clearSalespersonFields();
    fillSalespersonList();
    if (Grid2->MaxRows() > 0) {
      Grid2->SetActiveCell(1, 1);
      showSalesperson(Grid2->GetText(2, 1));
    }
  });
}

void frmYj_Jbr::fillSalespersonList(const QString& condition, const db::Params& params) {
  Grid2->setRedraw(false);
  Grid2->setMaxRows(0);
  QString sql = QStringLiteral(
      "SELECT a.fCode, a.fName, a.fJbCode, a.fMemo, a.fName2, b.fCode FROM tVUD_Yj_Jbr a "
      "LEFT JOIN tVUD_Yj_Jbr b ON a.fName2 = b.fName");
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  sql += QStringLiteral(" ORDER BY ") + jbrOrder(vudConn().dialect(), QStringLiteral("a."));
  db::Recordset rs = vudConn().open(sql, params);
  Grid2->setMaxRows(int(rs.RecordCount()));
  for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
    for (int c = 0; c < 6; ++c) Grid2->SetText(c + 1, row, rs[c].toString());
    const QString level = Grid2->GetText(3, row);
    if (level == QLatin1String("0") || level == QLatin1String("-1")) Grid2->SetText(3, row, QString());
  }
  Grid2->setColHidden(6, true);
  Grid2->setRowHeight(0, 18);
  Grid2->setRedraw(true);
}

QString frmYj_Jbr::buildSalespersonQuery(db::Params& params) const {
  QString where = QStringLiteral("1=1");
  const db::Dialect& d = vudConn().dialect();
  auto like = [&](QCheckBox* tick, const char* column, QLineEdit* input) {
    if (!tick->isChecked()) return;
    where += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("a.") + QLatin1String(column));
    params.push_back(shared::getLikePattern(input->text()));
  };
  like(chkNameSj2, "fName2", txtNameSj2);
  if (chkJb2->isChecked()) {
    where += QStringLiteral(" AND a.fJbCode = ?");
    params.push_back(levelOf(cboJb2));
  }
  like(chkCode2, "fCode", txtCode2);
  like(chkName2, "fName", txtName2);
  like(chkAdd2, "fCompadd", txtData2[0]);
  like(chkPost2, "fPostcode", txtData2[1]);
  like(chkTel2, "fTelephone", txtData2[2]);
  like(chkMemo2, "fMemo", txtData2[3]);
  return where;
}

void frmYj_Jbr::cmdList_Click() {
  db::Params params;
  const QString where = buildSalespersonQuery(params);
  fillSalespersonList(where, params);
  if (Grid2->MaxRows() > 0) {
    SSTab1->setCurrentIndex(0);
    Grid2->setFocus();
  }
}

void frmYj_Jbr::clearSalespersonFields() {
  txtCode->clear();
  txtName->clear();
  oldCode.clear();
  oldName.clear();
  chkStop->setChecked(false);
  for (QLineEdit* b : txtData) b->clear();
  cboName->setCurrentIndex(cboName->count() > 0 ? 0 : -1);
  cboJb->setCurrentIndex(-1);
}

void frmYj_Jbr::showSalesperson(const QString& name) {
  if (name.isEmpty()) return clearSalespersonFields();
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT * FROM tVUD_Yj_Jbr WHERE fName = ?"), {name});
  if (rs.EOF_()) {
    ui::MsgBox(name + QStringLiteral(": 系统未找到该营销员记录！"), ui::vbInformation);
    return clearSalespersonFields();
  }
  chkStop->setChecked(rs["fFlag"].toLong() == 1);
  ui::setBoxText(txtCode, rs["fCode"].toString());
  ui::setBoxText(txtName, rs["fName"].toString());
  const int64_t level = rs["fJbCode"].isNull() ? 0 : rs["fJbCode"].toLong();
  cboJb->setCurrentIndex(level > 0 ? getListIndexByCode(*cboJb, int32_t(level), 3) : -1);
  for (int i = 0; i < 10; ++i) ui::setBoxText(txtData[size_t(i)], rs[QString::fromLatin1(kDataColumns[i])].toString());
  const QString up = rs["fName2"].toString();
  const int at = up.isEmpty() ? -1 : cboName->findText(up, Qt::MatchExactly);
  cboName->setCurrentIndex(at);
  if (!up.isEmpty() && at < 0) ui::MsgBox(up + QStringLiteral("：该上级已经不存在！"), ui::vbExclamation);
  oldCode = txtCode->text();
  oldName = txtName->text();
}

void frmYj_Jbr::setActionButtons(bool enabled) {
  for (QPushButton* b : {cmdRefresh, cmdInit, CmdAction[1], CmdAction[2], CmdAction[3], cmdPrint, cmdQuit})
    b->setEnabled(enabled);
  SSTab1->setTabEnabled(2, enabled);
}

void frmYj_Jbr::CmdAction_Click(int16_t index) {
  action = index;
  cmdSave->setText(CmdAction[size_t(index)]->text());
  cmdSave->show();
  cmdSaveCancel->show();
  Frame1->setEnabled(index != 3);
  chkAutoID->setVisible(index == 1);
  setActionButtons(false);
  SSTab1->setCurrentIndex(1);
  setCancelButton(cmdSaveCancel);
  if (index == 1) clearSalespersonFields();
  // A deletion holds nothing typed to keep: its 确定 is no save.
  trackInput(index != 3);
  setInputSaved();
  if (index == 3) cmdSave->setFocus();
  else txtCode->setFocus();
}

bool frmYj_Jbr::saveTypedInput() {
  stored_ = false;
  guarded(this, [this] { cmdSave_Click(); });
  return stored_;
}

void frmYj_Jbr::cmdSaveCancel_Click() {
  if (!confirmDropInput()) return;
  trackInput();
  setInputSaved();
  action = 0;
  cmdSave->hide();
  cmdSaveCancel->hide();
  Frame1->setEnabled(false);
  chkAutoID->hide();
  setActionButtons(true);
  SSTab1->setCurrentIndex(0);
  setCancelButton(cmdQuit);
  db::Params params;
  const QString where = buildSalespersonQuery(params);
  fillSalespersonList(where, params);
}

void frmYj_Jbr::chkAutoID_Click() {
  if (chkAutoID->isChecked() && txtCode->text().isEmpty())
    ui::setBoxText(txtCode, getNextCode(QStringLiteral("tVUD_Yj_Jbr"), QStringLiteral("fCode")));
  txtCode->setFocus();
}

bool frmYj_Jbr::refuse(const QString& text, QWidget* focus) {
  ui::MsgBox(text, ui::vbExclamation, kTitle);
  if (focus && focus->isEnabled()) focus->setFocus();
  return false;
}

void frmYj_Jbr::writeRow(bool adding) {
  db::Connection& c = vudConn();
  const QString up = cboName->currentText();
  db::Params p{up, chkStop->isChecked() ? 1 : 0, txtCode->text(), txtName->text(), levelOf(cboJb)};
  for (QLineEdit* b : txtData) p.push_back(b->text());
  QString cols = QStringLiteral("fName2, fFlag, fCode, fName, fJbCode");
  for (const char* col : kDataColumns) cols += QStringLiteral(", ") + QLatin1String(col);
  if (adding) {
    c.execute(QStringLiteral("INSERT INTO tVUD_Yj_Jbr (fFloor, %1) VALUES (-1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(cols),
              p);
    return;
  }
  QString set = cols;
  set.replace(QStringLiteral(", "), QStringLiteral(" = ?, "));
  set += QStringLiteral(" = ?");
  p.push_back(txtName->text());
  // A new superior makes the depth stale until setJbrFloor runs.
  c.execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fFloor = CASE WHEN fName2 = ? THEN fFloor ELSE -1 END, %1 "
                           "WHERE fName = ?")
                .arg(set),
            [&] {
              db::Params all{up};
              all.insert(all.end(), p.begin(), p.end());
              return all;
            }());
}

void frmYj_Jbr::cmdSave_Click() {
  const QString code = txtCode->text(), name = txtName->text();
  const QString codeCaption = lblCode->text(), nameCaption = lblName->text();
  if (code.trimmed().isEmpty())
    return void(refuse(getResText(29) + QStringLiteral("[") + codeCaption + QStringLiteral("]!"), txtCode));
  if (name.trimmed().isEmpty())
    return void(refuse(getResText(29) + QStringLiteral("[") + nameCaption + QStringLiteral("]"), txtName));
  if (code.contains(QLatin1Char('\'')))
    return void(refuse(QStringLiteral("[") + codeCaption + QStringLiteral("]") + getResText(37), txtCode));
  if (name.contains(QLatin1Char('\'')))
    return void(refuse(QStringLiteral("[") + nameCaption + QStringLiteral("]") + getResText(37), txtName));
  const QString up = cboName->currentText();
  if (!up.isEmpty() && !checkSuperior(action == 2 ? oldName : name, up)) return;

  db::Connection& c = vudConn();
  auto count = [&c](const char* column, const QString& value) {
    return db::getSqlValue(c, QStringLiteral("SELECT COUNT(*) FROM tVUD_Yj_Jbr WHERE %1 = ?").arg(QLatin1String(column)),
                           {value})
        .toInt();
  };
  const QString nameTaken = QStringLiteral("[") + nameCaption + QStringLiteral("]") + getResText(32);
  const QString codeTaken = QStringLiteral("[") + codeCaption + QStringLiteral("]") + getResText(38);
  if (action == 1) {
    if (count("fName", name) > 0) return void(refuse(nameTaken, txtName));
    if (count("fCode", code) > 0) return void(refuse(codeTaken, txtCode));
    if (ui::MsgBox(getResText(8) + getResText(4) + QStringLiteral(" [") + name + QStringLiteral("] ?"),
                   ui::vbOKCancel | ui::vbQuestion, kTitle) != ui::vbOK)
      return;
    writeRow(true);
    stored_ = true;
    ui::MsgBox(getResText(4) + getResText(31) + QStringLiteral("!"), ui::vbInformation, kTitle);
    cboName->addItem(name);
    clearSalespersonFields();
    if (chkAutoID->isChecked()) ui::setBoxText(txtCode, incCodeText(code));
    setInputSaved();
    txtCode->setFocus();
    setJbrFloor();
  } else if (action == 2) {
    if (oldName.isEmpty()) return;
    if (code != oldCode && count("fCode", code) > 0) return void(refuse(codeTaken, txtCode));
    const bool rename = name != oldName;
    if (rename) {
      if (count("fName", name) > 0) return void(refuse(nameTaken, txtName));
      if (ui::MsgBox(QStringLiteral("[营销员]修改：将涉及系统所有单据以及相关上下级的调整，确定?"),
                     ui::vbOKCancel | ui::vbQuestion, kTitle) != ui::vbOK)
        return;
    }
    {
      // The bills, the month data, the subordinates and the row change together or not at all.
      db::Transaction tx = c.begin();
      if (rename) renameJbr(oldName, name);
      if (count("fName", name) == 0) return;  // the row is gone
      writeRow(false);
      tx.commit();
    }
    stored_ = true;
    setInputSaved();
    ui::MsgBox(oldName + QStringLiteral("：营销员资料修改完毕！"), ui::vbInformation, kTitle);
    if (rename) {
      const int at = cboName->findText(oldName, Qt::MatchExactly);
      if (at >= 0) cboName->setItemText(at, name);
    }
    oldCode = code;
    oldName = name;
    setJbrFloor();
  } else if (action == 3) {
    if (oldName.isEmpty()) return;
    if (ui::MsgBox(getResText(8) + getResText(6) + QStringLiteral(" [") + oldName + QStringLiteral("] ?"),
                   ui::vbOKCancel | ui::vbQuestion, kTitle) != ui::vbOK) {
      setJbrFloor();
      return;
    }
    if (jbrInUse(oldName)) {
      ui::MsgBox(QStringLiteral("[") + oldName + QStringLiteral("]：该[营销员]已经启用，不可删除。"), ui::vbInformation, kTitle);
      return;
    }
    c.execute(QStringLiteral("DELETE FROM tVUD_Yj_Jbr WHERE fName = ?"), {oldName});
    ui::MsgBox(QStringLiteral("[") + name + QStringLiteral("] ") + getResText(6) + getResText(31) + QStringLiteral("!"),
               ui::vbInformation, kTitle);
    const int at = cboName->findText(oldName, Qt::MatchExactly);
    if (at > 0) cboName->removeItem(at);
    clearSalespersonFields();
    cmdSaveCancel_Click();
    setJbrFloor();
  }
}

void frmYj_Jbr::cmdLoad_Click() {
  db::Connection& c = vudConn();
  QString source;
  db::Params params;
  if (optJBR[0]->isChecked()) {
    source = QStringLiteral("SELECT MIN(employCode) AS c, employee AS n FROM employees WHERE employee <> '' "
                            "AND employee NOT IN (SELECT fName FROM tVUD_Yj_Jbr) GROUP BY employee");
  } else {
    source = QStringLiteral("SELECT MIN(fCode) AS c, fName AS n FROM tRsBasic WHERE fName <> '' "
                            "AND fName NOT IN (SELECT fName FROM tVUD_Yj_Jbr)");
    if (cboBm->currentIndex() > 0) {
      source += QStringLiteral(" AND fBmName = ?");
      params.push_back(cboBm->currentText());
    }
    source += QStringLiteral(" GROUP BY fName");
  }
  // A name repeated in the source comes in once, under its first code.
  const int n = db::getSqlValue(c, QStringLiteral("SELECT COUNT(*) FROM (%1) s").arg(source), params).toInt();
  if (n <= 0) {
    ui::MsgBox(QStringLiteral("未有新的营销员资料！"), ui::vbExclamation, kLoadTitle);
    return;
  }
  c.execute(QStringLiteral("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2, fMemo, fFloor, fFlag) "
                           "SELECT c, n, '', '', -1, 0 FROM (%1) s ORDER BY c")
                .arg(source),
            params);
  ui::MsgBox(QStringLiteral("营销员资料 (共%1名) 引入完成，请进一步设置新[营销员]的上下级关系！").arg(n), ui::vbInformation,
             kLoadTitle);
  cmdList_Click();
}

void frmYj_Jbr::cmdInit_Click() {
  if (ui::MsgBox(QStringLiteral("初始化操作：将所有[营销员]的<当前级别>设置为空？"), ui::vbOKCancel | ui::vbQuestion) !=
      ui::vbOK)
    return;
  vudConn().execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fJbCode = 0"));
  cmdList_Click();
}

void frmYj_Jbr::cmdPrint_Click() {
  vud().printVariables.clear();
  getCompany();
  printGrid(*Grid2, QString(), SSTab1->tabText(0), QString());
}

void frmYj_Jbr::cmdRefresh_Click() {
  WindowRequest r;
  r.action = 21;
  r.form = QStringLiteral("frmYj_Jbr_Jb");
  r.title = QStringLiteral("营销员关系图");
  r.props = {{QStringLiteral("myState"), 0}};
  openWindow(r);
  fillSalespersonList();
}

void openSalespersonWindow(const WindowRequest&) {
  frmYj_Jbr f;
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
