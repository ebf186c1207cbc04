#include "zk_Rs_Ocx/frmBg_Meeting.h"

#include "db/Connection.h"
#include "shared/DocText.h"
#include "ui/ByteLimit.h"
#include "ui/WaitCursor.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlWdDoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zk_Rs_Ocx {

namespace {

const QString kFoot1 = QStringLiteral("主办单位:");
const QString kFoot2 = QStringLiteral("协办单位:");

QCheckBox* redCheck(const QString& text, QWidget* parent) {
  auto* c = new QCheckBox(text, parent);
  c->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
  return c;
}

}  // namespace

QString documentHead(const QString& path, int limit, bool* unreadable) {
  if (unreadable) *unreadable = false;
  return officeFileExists(path) ? documentCopyText(path, limit, unreadable) : QString();
}

frmBg_Meeting::frmBg_Meeting(QWidget* parent)
    : frmBg_Office(QStringLiteral("tRs_meeting"), QStringLiteral("会议管理"), QStringLiteral("会议"), 7650, 5550, parent) {
  setObjectName(QStringLiteral("frmBg_Meeting"));
  lblTitle = new QLabel(QStringLiteral("主题:"), this);
  txtTitle = new QLineEdit(this);
  txtFoot1 = new QLineEdit(kFoot1, this);
  txtFootnote1 = new QLineEdit(this);
  txtFoot2 = new QLineEdit(kFoot2, this);
  txtFootnote2 = new QLineEdit(this);
  lblPath = new QLabel(QStringLiteral("参考文件:"), this);
  txtPath = new QLineEdit(this);
  cmdPath = new QPushButton(QStringLiteral("..."), this);
  cmdDocOpen = new QPushButton(QStringLiteral("▤"), this);
  cmdDocCopy = new QPushButton(QStringLiteral("⎘"), this);
  cmdDocOpen->setToolTip(QStringLiteral("打开文档"));
  cmdDocCopy->setToolTip(QStringLiteral("复制文档内容"));
  chkNews = redCheck(QStringLiteral("生成[新闻公告]"), this);
  for (QLineEdit* caption : {txtFoot1, txtFoot2}) {
    caption->setAlignment(Qt::AlignRight);
    caption->setReadOnly(true);
    caption->setFrame(false);
  }
  place(lblTitle, 240, 1110, 600, 255);
  place(txtTitle, 840, 1080, 5400, 300);
  place(txtContent, 240, 1440, 6000, 2040);
  place(txtFoot1, 2040, 3540, 1200, 300);
  place(txtFootnote1, 3240, 3540, 3000, 300);
  place(txtFoot2, 2040, 3900, 1200, 300);
  place(txtFootnote2, 3240, 3900, 3000, 300);
  place(lblPath, 240, 4290, 900, 255);
  place(txtPath, 1140, 4260, 4740, 300);
  place(cmdPath, 5940, 4260, 300, 300);
  place(cmdDocOpen, 5940, 4260, 300, 300);  // on cmdPath's place; never both
  place(cmdDocCopy, 6270, 4260, 300, 300);
  place(lblDept, 240, 4680, 900, 255);
  place(cboDept, 1140, 4650, 2400, 300);
  place(chkNews, 3720, 4650, 1800, 300);

  chkTitle2 = new QCheckBox(QStringLiteral("主题:"), fraSeek);
  txtTitle2 = new QLineEdit(fraSeek);
  chkFootSeek1 = new QCheckBox(QStringLiteral("主办:"), fraSeek);
  txtFootSeek1 = new QLineEdit(fraSeek);
  chkFootSeek2 = new QCheckBox(QStringLiteral("协办:"), fraSeek);
  txtFootSeek2 = new QLineEdit(fraSeek);
  // The seek boxes take what their columns hold.
  for (QLineEdit* b : {txtTitle2, txtFootSeek1, txtFootSeek2}) checkKeyLen(b, 80);
  chkNews2 = redCheck(QStringLiteral("已生成[新闻公告]"), fraSeek);
  int y = 180;
  auto row = [&](QCheckBox* c, QWidget* w) {
    ui::place(c, 180, y, 1020, 300);
    if (w) ui::place(w, 1260, y, 3000, 300);
    y += 390;
  };
  row(chkDate2, nullptr);
  ui::place(dtpDate1, 1260, 180, 1440, 300);
  ui::place(dtpDate2, 2820, 180, 1440, 300);
  row(chkTitle2, txtTitle2);
  row(chkContent2, txtContent2);
  row(chkFootSeek1, txtFootSeek1);
  row(chkFootSeek2, txtFootSeek2);
  row(chkDept, cboDept2);
  ui::place(chkNews2, 180, y, 2400, 300);

  checkKeyLen(txtTitle, 80);
  checkKeyLen(txtFoot1, 20);
  checkKeyLen(txtFoot2, 20);
  checkKeyLen(txtFootnote1, 80);
  checkKeyLen(txtFootnote2, 80);
  if (cboDept->lineEdit()) checkKeyLen(cboDept->lineEdit(), 40);

  connect(cmdPath, &QPushButton::clicked, this, &frmBg_Meeting::cmdPath_Click);
  connect(cmdDocCopy, &QPushButton::clicked, this, &frmBg_Meeting::cmdDocCopy_Click);
  connect(cmdDocOpen, &QPushButton::clicked, this, &frmBg_Meeting::cmdDocOpen_Click);
  connect(txtPath, &QLineEdit::editingFinished, this, &frmBg_Meeting::txtPath_LostFocus);
  for (QCheckBox* c : {chkTitle2, chkFootSeek1, chkFootSeek2, chkNews, chkNews2})
    connect(c, &QCheckBox::clicked, this, [this] { focusNextChild(); });
  for (QLineEdit* caption : {txtFoot1, txtFoot2}) caption->installEventFilter(this);
  enterMovesOn({chkTitle2, chkFootSeek1, chkFootSeek2, chkNews, chkNews2, txtFootnote1, txtFootnote2, txtFootSeek1,
                txtFootSeek2, txtPath, txtTitle, txtTitle2});
  setEditMode(false);
}

bool frmBg_Meeting::eventFilter(QObject* watched, QEvent* event) {
  for (QLineEdit* caption : {txtFoot1, txtFoot2}) {
    if (watched != caption) continue;
    if (event->type() == QEvent::MouseButtonDblClick) {
      txtFoot_DblClick(caption);
      return true;
    }
    if (event->type() == QEvent::FocusOut) {
      caption->setReadOnly(true);
      caption->setAlignment(Qt::AlignRight);
    }
  }
  return frmBg_Office::eventFilter(watched, event);
}

void frmBg_Meeting::txtFoot_DblClick(QLineEdit* box) {
  if (mode_ != Mode::Adding && mode_ != Mode::Changing) return;
  box->setReadOnly(false);
  box->setAlignment(Qt::AlignLeft);
  box->selectAll();
  box->setFocus();
}

db::Recordset frmBg_Meeting::readList(const OfficeSeek& seek) {
  return officeList(rsConn(), table_, rs().officeDeptLimit, seek);
}

void frmBg_Meeting::showRow() {
  showPageRow(txtTitle, txtPath, chkNews);
  txtFoot1->setText(list_["fFoot1"].toString());
  txtFoot2->setText(list_["fFoot2"].toString());
  txtFootnote1->setText(list_["fFootnote1"].toString());
  txtFootnote2->setText(list_["fFootnote2"].toString());
}

void frmBg_Meeting::clearPage() {
  for (QLineEdit* b : {txtTitle, txtFootnote1, txtFootnote2, txtPath}) b->clear();
  txtFoot1->setText(kFoot1);
  txtFoot2->setText(kFoot2);
  chkNews->setChecked(false);
}

void frmBg_Meeting::setEditing(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{txtTitle, txtPath, chkNews, txtFoot1, txtFoot2, txtFootnote1,
                                                     txtFootnote2})
    w->setEnabled(on);
  cmdPath->setVisible(on);
  cmdDocCopy->setVisible(on);
  cmdDocCopy->setEnabled(officeFileExists(txtPath->text()));
  cmdDocOpen->setVisible(!on);
}

bool frmBg_Meeting::saveRow(int key) {
  MeetingRecord m;
  m.date = dtpDate->date();
  m.title = txtTitle->text();
  m.content = txtContent->toPlainText();
  m.foot1 = txtFoot1->text();
  m.foot2 = txtFoot2->text();
  m.footnote1 = txtFootnote1->text();
  m.footnote2 = txtFootnote2->text();
  m.path = txtPath->text();
  m.dept = cboDept->currentText();
  m.news = chkNews->isChecked();
  saveMeeting(rsConn(), m, key);
  return true;
}

void frmBg_Meeting::addSeekTerms(OfficeSeek& seek) {
  const db::Dialect& d = rsConn().dialect();
  if (chkTitle2->isChecked()) seek.like(d, QStringLiteral("a.fTitle"), txtTitle2->text());
  if (chkContent2->isChecked()) seek.like(d, QStringLiteral("a.fContent"), txtContent2->text());
  if (chkFootSeek1->isChecked()) seek.like(d, QStringLiteral("a.fFootnote1"), txtFootSeek1->text());
  if (chkFootSeek2->isChecked()) seek.like(d, QStringLiteral("a.fFootnote2"), txtFootSeek2->text());
  if (chkDept->isChecked()) seek.like(d, QStringLiteral("a.fBmName"), cboDept2->currentText());
  if (chkNews2->isChecked()) seek.flag(QStringLiteral("a.fNews"));
}

void frmBg_Meeting::setBusy(bool busy) {
  frmBg_Office::setBusy(busy);
  // The page is stepped only while browsing.
  for (QPushButton* b : cmdNews) b->setVisible(!busy);
}

void frmBg_Meeting::cmdPath_Click() {
  if (pickOfficeDocument(txtPath, cmdDocCopy)) setInputTyped();
}

void frmBg_Meeting::txtPath_LostFocus() { cmdDocCopy->setEnabled(officeFileExists(txtPath->text())); }

void frmBg_Meeting::cmdDocOpen_Click() { openOfficeDocument(txtPath->text()); }

void frmBg_Meeting::cmdDocCopy_Click() {
  bool unreadable = false;
  const QString head = documentHead(txtPath->text(), 300, &unreadable);
  // A damaged file says so; an empty one adds nothing.
  if (unreadable) showMessage(shared::unreadableDocumentText(txtPath->text()), ui::vbExclamation, windowTitle());
  if (head.isEmpty()) return;
  txtContent->setPlainText(txtContent->toPlainText() + head);
  setInputTyped();
}

void openMeetingWindow(const WindowRequest&) {
  frmBg_Meeting form;
  ui::showModal(form);
}

}  // namespace zk_Rs_Ocx
