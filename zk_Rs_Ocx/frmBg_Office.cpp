#include "zk_Rs_Ocx/frmBg_Office.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/DateFns.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

QDateEdit* datePicker(QWidget* parent) {
  auto* d = new QDateEdit(parent);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  return d;
}

}  // namespace

frmBg_Office::frmBg_Office(const QString& table, const QString& caption, const QString& big, int widthTw,
                           int heightTw, QWidget* parent)
    : ui::Form(parent), table_(table) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(caption);
  setFixedSizeTw(widthTw, heightTw);
  // The paper.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
  setPalette(pal);

  const int right = widthTw - 1200;
  lblBig = new QLabel(big, this);
  QFont bigFont = lblBig->font();
  bigFont.setPointSize(36);
  bigFont.setBold(true);
  lblBig->setFont(bigFont);
  place(lblBig, 240, 90, 2400, 900);

  cmdNews[1] = new QPushButton(QStringLiteral("◀"), this);
  cmdNews[0] = new QPushButton(QStringLiteral("▶"), this);
  lblDate = new QLabel(this);
  lblWeek = new QLabel(this);
  dtpDate = datePicker(this);
  for (QLabel* l : {lblDate, lblWeek}) l->setAlignment(Qt::AlignCenter);
  lblDate->setFrameShape(QFrame::Box);
  place(cmdNews[1], right - 2700, 240, 375, 375);
  place(lblDate, right - 2280, 180, 1680, 300);
  place(dtpDate, right - 2280, 180, 1680, 300);
  place(lblWeek, right - 2280, 500, 1680, 255);
  place(cmdNews[0], right - 540, 240, 375, 375);
  dtpDate->hide();

  txtContent = new QPlainTextEdit(this);
  txtContent->setFrameShape(QFrame::NoFrame);
  txtContent->setStyleSheet(QStringLiteral("background: transparent"));
  lblDept = new QLabel(QStringLiteral("所属部门:"), this);
  cboDept = new QComboBox(this);
  cboDept->setEditable(true);

  cmdSeek = new QPushButton(QStringLiteral("查找"), this);
  cmdAdd = new QPushButton(QStringLiteral("新增"), this);
  cmdChg = new QPushButton(QStringLiteral("修改"), this);
  cmdDel = new QPushButton(QStringLiteral("删除"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出"), this);
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  int y = 1080;
  for (QPushButton* b : {cmdSeek, cmdAdd, cmdChg, cmdDel}) {
    place(b, right + 60, y, 960, 375);
    y += 450;
  }
  place(cmdQuit, right + 60, heightTw - 1500, 960, 375);
  // In the bottom right corner, below the department row and the news tick they would cover.
  place(cmdOK, right - 1080, heightTw - 480, 960, 375);
  place(cmdCancel, right + 60, heightTw - 480, 960, 375);
  cmdOK->hide();
  cmdCancel->hide();

  fraSeek = new QFrame(this);
  fraSeek->setFrameShape(QFrame::Panel);
  fraSeek->setFrameShadow(QFrame::Raised);
  fraSeek->setAutoFillBackground(true);
  place(fraSeek, 0, 0, 4560, 3480);
  chkDate2 = new QCheckBox(QStringLiteral("日期:"), fraSeek);
  dtpDate1 = datePicker(fraSeek);
  dtpDate2 = datePicker(fraSeek);
  chkContent2 = new QCheckBox(QStringLiteral("内容:"), fraSeek);
  txtContent2 = new QLineEdit(fraSeek);
  chkDept = new QCheckBox(QStringLiteral("部门:"), fraSeek);
  cboDept2 = new QComboBox(fraSeek);
  cboDept2->setEditable(true);
  checkKeyLen(txtContent2, kMemoSeekBytes);
  checkKeyLen(cboDept2->lineEdit(), 40);  // fBmName
  cmdSeekOk = new QPushButton(QStringLiteral("确定"), fraSeek);
  cmdSeekCancel = new QPushButton(QStringLiteral("返回>>"), fraSeek);
  ui::place(cmdSeekOk, 2040, 2940, 1080, 375);
  ui::place(cmdSeekCancel, 3240, 2940, 1080, 375);
  fraSeek->hide();

  connect(cmdNews[0], &QPushButton::clicked, this, [this] { cmdNews_Click(0); });
  connect(cmdNews[1], &QPushButton::clicked, this, [this] { cmdNews_Click(1); });
  connect(cmdSeek, &QPushButton::clicked, this, &frmBg_Office::cmdSeek_Click);
  connect(cmdAdd, &QPushButton::clicked, this, &frmBg_Office::cmdAdd_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmBg_Office::cmdChg_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmBg_Office::cmdDel_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmBg_Office::cmdQuit_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmBg_Office::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmBg_Office::cmdCancel_Click);
  connect(cmdSeekOk, &QPushButton::clicked, this, &frmBg_Office::cmdSeekOk_Click);
  connect(cmdSeekCancel, &QPushButton::clicked, this, &frmBg_Office::cmdSeekCancel_Click);
  connect(dtpDate, &QDateEdit::dateChanged, this, &frmBg_Office::dtpDate_Change);
  for (QCheckBox* c : {chkDate2, chkContent2})
    connect(c, &QCheckBox::clicked, this, [this] { focusNextChild(); });
  enterMovesOn({chkDate2, chkContent2, dtpDate, dtpDate1, dtpDate2, txtContent2});
  setEsc(cmdQuit);
  // What is typed on the page is the work; the seek's conditions are not.
  trackInput();
  ignoreInput(fraSeek);
}

void frmBg_Office::Form_Load() {
  // Enter belongs to the boxes (moving on, or a new line), never to a button.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  shared::centerForm(*this);
  centerControl(*fraSeek, *this);
  try {
    for (QComboBox* c : {cboDept, cboDept2}) {
      fillCodeCombo(QStringLiteral("tRs_Bm"), *c, rs().deptLimit, 0, false);
      c->insertItem(0, QString());
      c->setCurrentIndex(0);
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: %s departments: %s\n", qPrintable(objectName()), e.what());
  }
  seek_ = {};
  loadList();
  dtpDate2->setDate(vb::Today());
  dtpDate1->setDate(vb::Today().addDays(-30));
}

void frmBg_Office::Form_Unload(int&) {
  list_ = db::Recordset();
  closeRsConn();
}

bool frmBg_Office::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmBg_Office::enterMovesOn(std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) w->installEventFilter(this);
}

void frmBg_Office::setEsc(QPushButton* button) { setCancelButton(button); }

void frmBg_Office::loadList() {
  openRsConn();
  list_ = db::Recordset();
  try {
    list_ = readList(seek_);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: %s list: %s\n", qPrintable(objectName()), e.what());
    showMessage(QStringLiteral("记录列表读取错误!"), ui::vbExclamation, windowTitle());
  }
  showRecord();
}

void frmBg_Office::showRecord() {
  try {
    if (rowShown()) showRow();
    else clearRecord();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: %s showRecord: %s\n", qPrintable(objectName()), e.what());
    clearRecord();
  }
  const bool any = list_.RecordCount() > 0;
  cmdNews[0]->setEnabled(any && !list_.BOF());
  cmdNews[1]->setEnabled(any && !list_.EOF_());
  cmdChg->setEnabled(mode_ == Mode::Browsing && mayChange());
  cmdDel->setEnabled(cmdChg->isEnabled());
}

void frmBg_Office::clearRecord() {
  dtpDate->setDate(vb::Today());
  lblDate->clear();
  lblWeek->clear();
  txtContent->clear();
  cboDept->setEditText(QString());
  clearPage();
}

void frmBg_Office::setBusy(bool busy) {
  for (QPushButton* b : {cmdSeek, cmdAdd, cmdQuit}) b->setEnabled(!busy);
  cmdChg->setEnabled(!busy && mayChange());
  cmdDel->setEnabled(cmdChg->isEnabled());
}

void frmBg_Office::setEditMode(bool on) {
  setBusy(on);
  cmdOK->setVisible(on);
  cmdCancel->setVisible(on);
  dtpDate->setVisible(on);
  lblDate->setVisible(!on);
  if (on) dtpDate_Change();
  txtContent->setReadOnly(!on);
  cboDept->setEnabled(on);
  for (QPushButton* b : cmdNews) b->setVisible(!on);
  setEditing(on);
}

void frmBg_Office::dtpDate_Change() {
  if (dtpDate->isVisible() || mode_ == Mode::Adding || mode_ == Mode::Changing)
    lblWeek->setText(weekdayText(dtpDate->date()));
}

int frmBg_Office::currentKey() const { return rowShown() ? int(list_["fID"].toLong()) : 0; }

void frmBg_Office::cmdNews_Click(int index) {
  if (!cmdNews[size_t(index)]->isEnabled()) return;
  try {
    if (index == 0) list_.MovePrevious();
    else list_.MoveNext();
  } catch (const std::exception&) {
  }
  showRecord();
  txtContent->setFocus();
}

void frmBg_Office::cmdAdd_Click() {
  if (!cmdAdd->isEnabled()) return;
  mode_ = Mode::Adding;
  clearRecord();
  setEsc(cmdCancel);
  setEditMode(true);
  setInputSaved();
  dtpDate->setFocus();
}

void frmBg_Office::cmdChg_Click() {
  if (!cmdChg->isEnabled() || !mayChange()) return;
  mode_ = Mode::Changing;
  dtpDate->setDate(list_["fDate"].toDate());
  setEsc(cmdCancel);
  setEditMode(true);
  setInputSaved();
  dtpDate->setFocus();
}

void frmBg_Office::endEdit() {
  mode_ = Mode::Browsing;
  setEditMode(false);
  setEsc(cmdQuit);
}

void frmBg_Office::cmdCancel_Click() {
  // A click asks as Esc does; what is typed goes only with the clerk's 否.
  if (!confirmDropInput()) return;
  setInputSaved();
  endEdit();
  showRecord();
}

void frmBg_Office::cmdOK_Click() { saveEntry(); }

bool frmBg_Office::saveTypedInput() { return saveEntry(); }

bool frmBg_Office::saveEntry() {
  if (mode_ != Mode::Adding && mode_ != Mode::Changing) return false;
  if (txtContent->toPlainText().trimmed().isEmpty()) {
    showMessage(blankContentText(), ui::vbExclamation);
    txtContent->setFocus();
    return false;
  }
  if (mode_ == Mode::Changing && (!rowShown() || !mayChange())) return false;
  openRsConn();
  try {
    if (!saveRow(mode_ == Mode::Changing ? currentKey() : 0)) return false;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: %s save: %s\n", qPrintable(objectName()), e.what());
    showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
    return false;
  }
  setInputSaved();
  saveDone();
  return true;
}

void frmBg_Office::cmdDel_Click() {
  if (!cmdDel->isEnabled()) return;
  if (showMessage(deleteQuestion(), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return;
  if (!rowShown() || !mayChange()) return;
  openRsConn();
  try {
    deleteOfficeRecord(rsConn(), table_, currentKey());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: %s delete: %s\n", qPrintable(objectName()), e.what());
    showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
    return;
  }
  loadList();
}

void frmBg_Office::cmdSeek_Click() {
  if (!cmdSeek->isEnabled()) return;
  mode_ = Mode::Seeking;
  fraSeek->raise();
  fraSeek->show();
  setBusy(true);
  setEsc(cmdSeekCancel);
}

void frmBg_Office::cmdSeekCancel_Click() {
  fraSeek->hide();
  mode_ = Mode::Browsing;
  setBusy(false);
  setEsc(cmdQuit);
}

void frmBg_Office::cmdSeekOk_Click() {
  OfficeSeek seek;
  seek.begin();
  if (chkDate2->isChecked()) seek.dateRange(dtpDate1->date(), dtpDate2->date());
  addSeekTerms(seek);
  seek_ = seek;
  cmdSeekCancel_Click();
  loadList();
}

void frmBg_Office::cmdQuit_Click() { unload(); }

void frmBg_Office::showPageRow(QLineEdit* title, QLineEdit* path, QCheckBox* news) {
  const QDate day = list_["fDate"].toDate();
  lblDate->setText(isoDay(day));
  lblWeek->setText(weekdayText(day));
  title->setText(list_["fTitle"].toString());
  txtContent->setPlainText(list_["fContent"].toString());
  path->setText(list_["fFilePath"].toString());
  cboDept->setEditText(list_["fBmName"].toString());
  const vb::Variant flag = list_["fNews"];
  news->setChecked(!flag.isNull() && flag.toLong() != 0);
}

bool officeFileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

bool pickOfficeDocument(QLineEdit* path, QPushButton* copy) {
  path->setFocus();
  const QString chosen = chooseFile(1, 8, path->text(), QStringLiteral("选择文档文件"),
                                    QStringLiteral("Word 文挡文件 (.Doc) |*.doc|文本文件 (.Txt) |*.txt|所有文件 (*.*) |*.*"));
  if (!chosen.isEmpty()) path->setText(chosen);
  copy->setEnabled(officeFileExists(path->text()));
  return !chosen.isEmpty();
}

void openOfficeDocument(const QString& path) {
  if (officeFileExists(path)) openWithDesktop(path);
}

}  // namespace zk_Rs_Ocx
