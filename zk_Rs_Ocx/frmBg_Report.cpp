/*
 * Builds the report approval window on top of the base class's list, page and seek panel, and adds
 * the author, four checker boxes, the checkers' replies and a verdict panel. Showing a row fills
 * the page and works out which checker slot the user holds; that slot decides whether the verdict
 * panel can be opened. The panel runs as a mode of its own, Checking, which starts from Browsing
 * and goes back to it whether the verdict is stored, refused or dropped. Reading, saving and
 * storing verdicts go through free functions that take the shared connection, so the code here
 * mostly moves values between controls and those calls.
 */
#include "zk_Rs_Ocx/frmBg_Report.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "shared/DocText.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Rs_Ocx/frmBg_Meeting.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRs_Print.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// The empty test matters: without it, a session where both names are unset would compare equal and
// count as the owner.
bool isOwner() {
  const RsRecord& r = rs();
  return !r.UserName.isEmpty() && r.UserName == r.ZgName;
}

// Qt child widgets do not fill their own background by default; the fill keeps the page's controls
// from showing through a panel laid over them.
QFrame* panel(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::Panel);
  f->setFrameShadow(QFrame::Raised);
  f->setAutoFillBackground(true);
  return f;
}

// Replaces the widget's whole style sheet, so a colour set earlier is dropped and any other rule
// set on the same widget would go with it.
void setTextColor(QWidget* w, const QColor& c) {
  w->setStyleSheet(QStringLiteral("color: %1").arg(c.name()));
}

}  // namespace

frmBg_Report::frmBg_Report(QWidget* parent)
    : frmBg_Office(QStringLiteral("tRs_RptFlow"), QStringLiteral("报告审批"), QStringLiteral("报告"), 7650, 5550, parent) {
  setObjectName(QStringLiteral("frmBg_Report"));
  lblTitle = new QLabel(QStringLiteral("主题:"), this);
  txtTitle = new QLineEdit(this);
  picAnswer = new QFrame(this);
  lblCheck = new QLabel(QStringLiteral("审核批复:"), picAnswer);
  txtAnswer2 = new QPlainTextEdit(picAnswer);
  txtAnswer2->setReadOnly(true);
  setTextColor(txtAnswer2, palette().color(QPalette::Highlight));
  lblFoot1 = new QLabel(QStringLiteral("报告人:"), this);
  txtFootnote1 = new QLineEdit(this);
  lblFoot2 = new QLabel(QStringLiteral("审核人:"), this);
  // Taken by reference because the array holds uninitialised pointers; a copy would leave
  // txtChecker unset.
  for (QLineEdit*& b : txtChecker) b = new QLineEdit(this);
  cmdStaff[0] = new QPushButton(QStringLiteral("…"), this);
  cmdStaff[1] = new QPushButton(QStringLiteral("…"), this);
  lblPath = new QLabel(QStringLiteral("参考文件:"), this);
  txtPath = new QLineEdit(this);
  cmdPath = new QPushButton(QStringLiteral("..."), this);
  cmdDocOpen = new QPushButton(QStringLiteral("▤"), this);
  cmdDocCopy = new QPushButton(QStringLiteral("⎘"), this);
  cmdDocOpen->setToolTip(QStringLiteral("打开文档"));
  cmdDocCopy->setToolTip(QStringLiteral("复制文档内容"));
  chkNews = new QCheckBox(QStringLiteral("生成[新闻公告]"), this);
  chkNews->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
  cmdChk = new QPushButton(QStringLiteral("审核"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印"), this);

  place(lblTitle, 240, 1110, 600, 255);
  place(txtTitle, 840, 1080, 5400, 300);
  place(txtContent, 240, 1440, 6000, 1560);
  place(picAnswer, 240, 3000, 6000, 600);
  ui::place(lblCheck, 0, 30, 900, 255);
  ui::place(txtAnswer2, 900, 0, 5100, 600);
  place(lblFoot1, 240, 3690, 720, 255);
  place(txtFootnote1, 960, 3660, 1800, 300);
  place(cmdStaff[0], 2790, 3660, 300, 300);
  place(lblFoot2, 240, 4050, 720, 255);
  // Boxes start every 1290 and are 1200 wide, so their left edges are 960, 2250, 3540 and 4830,
  // with a gap of 90 between them. From the second box on, a comma label goes into that gap, 75
  // before the box.
  for (int i = 0; i < 4; ++i) {
    place(txtChecker[size_t(i)], 960 + i * 1290, 4020, 1200, 300);
    if (i > 0) place(new QLabel(QStringLiteral(","), this), 960 + i * 1290 - 75, 4050, 75, 255);
  }
  place(cmdStaff[1], 6120, 4020, 300, 300);
  place(lblPath, 240, 4410, 900, 255);
  place(txtPath, 1140, 4380, 4740, 300);
  // cmdPath and cmdDocOpen share one spot; setEditing shows the first while editing and the second
  // otherwise, so the two must stay opposite.
  place(cmdPath, 5940, 4380, 300, 300);
  place(cmdDocOpen, 5940, 4380, 300, 300);
  place(cmdDocCopy, 6270, 4380, 300, 300);
  place(lblDept, 240, 4770, 900, 255);
  place(cboDept, 1140, 4740, 2400, 300);
  place(chkNews, 3720, 4740, 1800, 300);
  place(cmdChk, 6510, 2880, 960, 375);
  place(cmdPrint, 6510, 3330, 960, 375);

  chkTitle2 = new QCheckBox(QStringLiteral("主题:"), fraSeek);
  txtTitle2 = new QLineEdit(fraSeek);
  chkFootSeek1 = new QCheckBox(QStringLiteral("报告人:"), fraSeek);
  txtFootSeek1 = new QLineEdit(fraSeek);
  chkFootSeek2 = new QCheckBox(QStringLiteral("审核人:"), fraSeek);
  txtFootSeek2 = new QLineEdit(fraSeek);
  // The seek boxes take what their columns hold.
  checkKeyLen(txtTitle2, 80);
  checkKeyLen(txtFootSeek1, 80);
  checkKeyLen(txtFootSeek2, 332);
  chkNews2 = new QCheckBox(QStringLiteral("已生成[新闻公告]"), fraSeek);
  chkNews2->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
  int y = 180;
  // One row per condition, 390 apart: the six rows stand at 180 to 2130, which leaves y at 2520
  // for chkNews2. The date row passes no widget because its two date boxes are placed by hand
  // below, at the same height of 180.
  for (auto [c, w] : std::initializer_list<std::pair<QCheckBox*, QWidget*>>{
           {chkDate2, nullptr}, {chkTitle2, txtTitle2}, {chkContent2, txtContent2}, {chkFootSeek1, txtFootSeek1},
           {chkFootSeek2, txtFootSeek2}, {chkDept, cboDept2}}) {
    ui::place(c, 180, y, 1020, 300);
    if (w) ui::place(w, 1260, y, 3000, 300);
    y += 390;
  }
  ui::place(dtpDate1, 1260, 180, 1440, 300);
  ui::place(dtpDate2, 2820, 180, 1440, 300);
  ui::place(chkNews2, 180, y, 2400, 300);

  fraCheck = panel(this);
  place(fraCheck, 0, 0, 4560, 2400);
  lblUser = new QLabel(QStringLiteral("审核人:"), fraCheck);
  lblUserName = new QLabel(fraCheck);
  auto* lblState = new QLabel(QStringLiteral("状态:"), fraCheck);
  cboPass = new QComboBox(fraCheck);
  // The position of a caption is the verdict itself: the current index is what saveCheck stores,
  // what showRow sets and what verdictColor is given. Reordering the captions would change the
  // meaning of stored verdicts.
  for (const QString& c : verdictCaptions()) cboPass->addItem(c);
  lblColor = new QLabel(fraCheck);
  lblColor->setFrameShape(QFrame::Box);
  lblColor->setAutoFillBackground(true);
  auto* lblReply = new QLabel(QStringLiteral("批复:"), fraCheck);
  txtAnswer = new QPlainTextEdit(fraCheck);
  cmdChkOk = new QPushButton(QStringLiteral("确定"), fraCheck);
  cmdChkCancel = new QPushButton(QStringLiteral("返回>>"), fraCheck);
  ui::place(lblUser, 180, 210, 900, 255);
  ui::place(lblUserName, 1140, 210, 3000, 255);
  ui::place(lblState, 180, 630, 900, 255);
  ui::place(cboPass, 1140, 600, 2000, 300);
  ui::place(lblColor, 3240, 630, 255, 255);
  ui::place(lblReply, 180, 1050, 900, 255);
  ui::place(txtAnswer, 1140, 1020, 3200, 660);
  ui::place(cmdChkOk, 2040, 1860, 1080, 375);
  ui::place(cmdChkCancel, 3240, 1860, 1080, 375);
  fraCheck->hide();

  checkKeyLen(txtTitle, 80);
  checkKeyLen(txtFootnote1, 80);
  for (QLineEdit* b : txtChecker) checkKeyLen(b, 80);
  ui::ByteLimitRules reply;
  reply.maxBytes = 100;
  reply.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
  ui::limitBytes(txtAnswer, reply);
  // lineEdit() is null when the combo box is not editable, so there is a limit to set only if it
  // can be typed into.
  if (cboDept->lineEdit()) checkKeyLen(cboDept->lineEdit(), 40);

  connect(cmdStaff[0], &QPushButton::clicked, this, [this] { cmdStaff_Click(0); });
  connect(cmdStaff[1], &QPushButton::clicked, this, [this] { cmdStaff_Click(1); });
  connect(cmdChk, &QPushButton::clicked, this, &frmBg_Report::cmdChk_Click);
  connect(cmdChkOk, &QPushButton::clicked, this, &frmBg_Report::cmdChkOk_Click);
  connect(cmdChkCancel, &QPushButton::clicked, this, &frmBg_Report::cmdChkCancel_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmBg_Report::cmdPrint_Click);
  // currentIndexChanged also fires when code sets the index, so the colour patch follows the row
  // when showRow or clearPage moves the choice.
  connect(cboPass, &QComboBox::currentIndexChanged, this, &frmBg_Report::cboPass_Click);
  connect(cmdPath, &QPushButton::clicked, this, &frmBg_Report::cmdPath_Click);
  connect(cmdDocCopy, &QPushButton::clicked, this, &frmBg_Report::cmdDocCopy_Click);
  connect(cmdDocOpen, &QPushButton::clicked, this, &frmBg_Report::cmdDocOpen_Click);
  // Checked when the box is left or Enter is pressed, not at each keystroke, so the disk is not
  // asked about half-typed paths.
  connect(txtPath, &QLineEdit::editingFinished, this, [this] { cmdDocCopy->setEnabled(officeFileExists(txtPath->text())); });
  // clicked, unlike toggled, stays silent on setChecked, so filling the page from a row does not
  // move the focus.
  for (QCheckBox* c : {chkTitle2, chkFootSeek1, chkFootSeek2, chkNews, chkNews2})
    connect(c, &QCheckBox::clicked, this, [this] { focusNextChild(); });
  enterMovesOn({chkTitle2, chkFootSeek1, chkFootSeek2, chkNews, chkNews2, txtFootnote1, txtFootSeek1, txtFootSeek2,
                txtPath, txtTitle, txtTitle2, cboPass, txtChecker[0], txtChecker[1], txtChecker[2], txtChecker[3]});
  // The first caption became current before the signal was connected, so the patch needs this one
  // call to get its starting colour.
  cboPass_Click();
  setEditMode(false);
}

// The connection must be open before addReplyColumns can use it, and both come before the base
// class's load, so that a list read from there on can supply the fChecker1_ to fChecker4_ columns
// showRow asks for.
void frmBg_Report::Form_Load() {
  openRsConn();
  addReplyColumns(rsConn());
  frmBg_Office::Form_Load();
  centerControl(*fraCheck, *this);
  lblUserName->setText(rs().UserName);
}

std::array<QString, 4> frmBg_Report::checkers() const {
  return {txtChecker[0]->text(), txtChecker[1]->text(), txtChecker[2]->text(), txtChecker[3]->text()};
}

// rowShown() is tested first so that no field is read from a list that stands on no row. The owner
// passes for any shown report, others only when the author's name equals their own exactly.
bool frmBg_Report::mayChange() const {
  return rowShown() && (isOwner() || list_["fFootnote1"].toString() == rs().UserName);
}

// The flag is true when a department limit is set for the user; cmdPrint_Click tests the same
// setting, so list and printout are narrowed under the same condition.
db::Recordset frmBg_Report::readList(const OfficeSeek& seek) {
  return reportList(rsConn(), rs().UserName, !rs().officeDeptLimit.isEmpty(), seek);
}

// Goes through the four checkers once, colouring each name by its verdict and collecting replies
// on the way. A null verdict counts as 0, and only verdicts above 0 add a line: checker "A" with
// verdict 1 and reply "ok" gives "A--ok". The reply area is hidden when no line was added.
void frmBg_Report::showRow() {
  showPageRow(txtTitle, txtPath, chkNews);
  txtFootnote1->setText(list_["fFootnote1"].toString());
  QString replies;
  for (int n = 1; n <= 4; ++n) {
    QLineEdit* box = txtChecker[size_t(n - 1)];
    box->setText(list_[QStringLiteral("fChecker%1").arg(n)].toString());
    const vb::Variant ok = list_[QStringLiteral("fChecker%1Ok").arg(n)];
    const int verdict = ok.isNull() ? 0 : int(ok.toLong());
    setTextColor(box, verdictColor(verdict));
    if (verdict > 0)
      replies += box->text() + QStringLiteral("--") + list_[QStringLiteral("fChecker%1_").arg(n)].toString() +
                 QStringLiteral("\r\n");
  }
  // The qualified name is needed because the member checkerSlot() hides the free function. The
  // result counts from 1, to match the column names, and 0 means the user is not among the
  // checkers.
  checkerSlot_ = zk_Rs_Ocx::checkerSlot(checkers(), rs().UserName);
  if (checkerSlot_ != 0) {
    const vb::Variant ok = list_[QStringLiteral("fChecker%1Ok").arg(checkerSlot_)];
    const int verdict = ok.isNull() ? 0 : int(ok.toLong());
    // A stored verdict outside 0 to 3 has no caption and falls back to the first choice.
    cboPass->setCurrentIndex(verdict >= 0 && verdict <= 3 ? verdict : 0);
    txtAnswer->setPlainText(list_[QStringLiteral("fChecker%1_").arg(checkerSlot_)].toString());
  }
  cmdChk->setEnabled(mode_ == Mode::Browsing && checkerSlot_ != 0);
  txtAnswer2->setPlainText(replies);
  picAnswer->setVisible(!replies.isEmpty());
}

// The body starts with four blanks and the cursor behind them, so typing begins after the indent.
// Resetting the slot to 0 makes cmdChk_Click and saveCheck refuse while no report is shown.
void frmBg_Report::clearPage() {
  txtContent->setPlainText(QStringLiteral("    "));
  txtContent->moveCursor(QTextCursor::End);
  for (QLineEdit* b : {txtTitle, txtFootnote1, txtPath}) b->clear();
  for (QLineEdit* b : txtChecker) {
    b->clear();
    setTextColor(b, verdictColor(0));
  }
  cboPass->setCurrentIndex(0);
  txtAnswer2->clear();
  picAnswer->hide();
  chkNews->setChecked(false);
  checkerSlot_ = 0;
  cmdChk->setEnabled(false);
}

// Coming out of the busy state does not simply enable cmdChk: the user must hold a slot and a row
// must be shown. Call it with false only after the list and slot are up to date.
void frmBg_Report::setBusy(bool busy) {
  frmBg_Office::setBusy(busy);
  cmdChk->setEnabled(!busy && checkerSlot_ != 0 && rowShown());
  cmdPrint->setEnabled(!busy);
  for (QPushButton* b : cmdNews) b->setVisible(!busy);
}

// The checker boxes become read-only rather than disabled, so names can still be selected while
// browsing. mode_ must already be Adding when this runs for a new report, or the author is not
// filled in.
void frmBg_Report::setEditing(bool on) {
  txtTitle->setEnabled(on);
  txtPath->setEnabled(on);
  chkNews->setEnabled(on);
  txtFootnote1->setEnabled(on);
  for (QLineEdit* b : txtChecker) b->setReadOnly(!on);
  for (QPushButton* b : cmdStaff) b->setVisible(on);
  cmdPath->setVisible(on);
  cmdDocCopy->setVisible(on);
  cmdDocCopy->setEnabled(officeFileExists(txtPath->text()));
  cmdDocOpen->setVisible(!on);
  if (on) {
    picAnswer->hide();
    // The author is the user unless he names another.
    if (mode_ == Mode::Adding) txtFootnote1->setText(rs().UserName);
  }
}

// A new report (key 0) with the news box ticked is published without a question; a changed one
// asks first. Answering no still saves the report with its news flag on and merely skips the
// publishing. A database error leaves as an exception, so the return value is true whenever the
// end is reached.
bool frmBg_Report::saveRow(int key) {
  ReportRecord r;
  r.date = dtpDate->date();
  r.title = txtTitle->text();
  r.content = txtContent->toPlainText();
  r.author = txtFootnote1->text();
  r.path = txtPath->text();
  r.dept = cboDept->currentText();
  r.checkers = checkers();
  r.news = chkNews->isChecked();
  bool publish = r.news;
  if (publish && key != 0)
    publish = showMessage(QStringLiteral("是否重新发送<新闻公告> ?"), ui::vbQuestion | ui::vbYesNo) == ui::vbYes;
  saveReport(rsConn(), r, key, publish);
  return true;
}

// Only ticked conditions are added, and the date is not among them. Checkers are sought in the one
// column fFootnote2, not in the four fChecker columns.
void frmBg_Report::addSeekTerms(OfficeSeek& seek) {
  const db::Dialect& d = rsConn().dialect();
  if (chkTitle2->isChecked()) seek.like(d, QStringLiteral("a.fTitle"), txtTitle2->text());
  if (chkContent2->isChecked()) seek.like(d, QStringLiteral("a.fContent"), txtContent2->text());
  if (chkFootSeek1->isChecked()) seek.like(d, QStringLiteral("a.fFootnote1"), txtFootSeek1->text());
  if (chkFootSeek2->isChecked()) seek.like(d, QStringLiteral("a.fFootnote2"), txtFootSeek2->text());
  if (chkDept->isChecked()) seek.like(d, QStringLiteral("a.fBmName"), cboDept2->currentText());
  if (chkNews2->isChecked()) seek.flag(QStringLiteral("a.fNews"));
}

// The picker hands its choice over through the shared record, where an empty code means there is
// nothing to take. Index 0 replaces the author; index 1 fills the first blank checker box, so with
// boxes 1 and 3 taken the name goes into box 2, and with all four taken nothing changes. Text set
// by code is marked as typed explicitly.
void frmBg_Report::cmdStaff_Click(int index) {
  if (mode_ != Mode::Adding && mode_ != Mode::Changing) return;
  {
    frmRs_list picker;
    ui::showModal(picker);
  }
  const RsRecord& r = rs();
  if (r.curStaffCode.isEmpty()) return;
  if (index == 0) {
    txtFootnote1->setText(r.curStaffName);
    setInputTyped();
    return;
  }
  for (QLineEdit* b : txtChecker) {
    if (b->text().trimmed().isEmpty()) {
      b->setText(r.curStaffName);
      setInputTyped();
      return;
    }
  }
}

void frmBg_Report::cboPass_Click() {
  QPalette p = lblColor->palette();
  p.setColor(QPalette::Window, verdictColor(cboPass->currentIndex()));
  lblColor->setPalette(p);
}

// The panel's choice and reply were already filled by showRow. Input is marked as saved last, so
// that leaving the panel asks only about what was entered in it.
void frmBg_Report::cmdChk_Click() {
  if (mode_ != Mode::Browsing || !rowShown() || checkerSlot_ == 0) return;
  mode_ = Mode::Checking;
  fraCheck->raise();
  fraCheck->show();
  setBusy(true);
  setEsc(cmdChkCancel);
  setInputSaved();
}

void frmBg_Report::cmdChkOk_Click() { saveCheck(); }

// While the panel is open the unsaved input is the verdict, not the page, so the save has to go to
// saveCheck.
bool frmBg_Report::saveTypedInput() {
  return mode_ == Mode::Checking ? saveCheck() : frmBg_Office::saveTypedInput();
}

bool frmBg_Report::saveCheck() {
  if (mode_ != Mode::Checking || !rowShown() || checkerSlot_ == 0) return false;
  // Remembered now because loadList reads the list again and the position would be lost.
  const long at = list_.AbsolutePosition();
  bool stored = false;
  try {
    stored = storeVerdict(rsConn(), list_, checkerSlot_, cboPass->currentIndex(), txtAnswer->toPlainText());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmBg_Report verdict: %s\n", e.what());
  }
  if (!stored)
    showMessage(QStringLiteral("该报告已被其他站点修改或删除, 审核未存盘!"), ui::vbExclamation, windowTitle());
  // The list is read again so the page shows what is stored, on the same report.
  fraCheck->hide();
  // Set before the list is read, since showRow enables cmdChk only in Browsing.
  mode_ = Mode::Browsing;
  setEsc(cmdQuit);
  loadList();
  // Positions count from 1, and the list may have become shorter: position 5 is restored if at
  // least 5 records came back, otherwise the page stays where loadList left it. After a failed
  // store it is not restored either.
  if (stored && at >= 1 && at <= list_.RecordCount()) {
    list_.setAbsolutePosition(at);
    showRecord();
  }
  setBusy(false);
  // Stored, or the report is gone from under it: either way the panel's entry is over.
  setInputSaved();
  return stored;
}

// showRecord at the end fills the choice and reply from the row again, so dropped entries do not
// reappear when the panel is next opened.
void frmBg_Report::cmdChkCancel_Click() {
  // A click asks as Esc does; what is typed goes only with the clerk's 否.
  if (!confirmDropInput()) return;
  setInputSaved();
  fraCheck->hide();
  mode_ = Mode::Browsing;
  setBusy(false);
  setEsc(cmdQuit);
  showRecord();
}

void frmBg_Report::cmdPrint_Click() {
  if (!cmdPrint->isEnabled()) return;
  // A flat list of pairs, a caption followed by its column. Captions are taken from the controls,
  // so changing a label's text also changes the printout. Seven fixed pairs are followed by four
  // checkers, such as "审核人:1" with fChecker1, and four replies, such as "审核批复:1" with fChecker1_.
  QStringList fields{chkDate2->text(),     QStringLiteral("fDate"),      chkTitle2->text(),
                     QStringLiteral("fTitle"), chkContent2->text(),        QStringLiteral("fContent"),
                     chkFootSeek1->text(), QStringLiteral("fFootnote1"), chkFootSeek2->text(),
                     QStringLiteral("fFootnote2"), chkDept->text(),       QStringLiteral("fBmName"),
                     lblPath->text(),      QStringLiteral("fFilePath")};
  for (int n = 1; n <= 4; ++n) fields << lblUser->text() + QString::number(n) << QStringLiteral("fChecker%1").arg(n);
  for (int n = 1; n <= 4; ++n) fields << lblCheck->text() + QString::number(n) << QStringLiteral("fChecker%1_").arg(n);
  db::Params params;
  // Without a department limit the condition stays empty. Otherwise reportPersonCondition gets
  // params along with the user's name, and both condition and params must go to the print call
  // together.
  const QString condition =
      rs().officeDeptLimit.isEmpty() ? QString() : reportPersonCondition(params, rs().UserName);
  openRsConn();
  printReportFlow(int16_t(isOwner() ? 3 : 1), QStringLiteral("RsReport"), QStringLiteral("RsReport_01"), condition,
                  params, fields);
}

void frmBg_Report::cmdPath_Click() {
  if (pickOfficeDocument(txtPath, cmdDocCopy)) setInputTyped();
}

void frmBg_Report::cmdDocOpen_Click() { openOfficeDocument(txtPath->text()); }

// Adds the start of the document behind the text already entered instead of replacing it. An
// unreadable file is reported, yet whatever text was returned is still used. setPlainText puts the
// cursor at the start, hence the move to the end.
void frmBg_Report::cmdDocCopy_Click() {
  ui::WaitCursor wait;
  bool unreadable = false;
  const QString head = documentHead(txtPath->text(), 400, &unreadable);
  if (unreadable) showMessage(shared::unreadableDocumentText(txtPath->text()), ui::vbExclamation, windowTitle());
  if (!head.isEmpty()) {
    txtContent->setPlainText(txtContent->toPlainText() + head);
    setInputTyped();
  }
  txtContent->moveCursor(QTextCursor::End);
}

// The form lives on the stack, so it is destroyed with all its child controls once showModal
// returns.
void openReportWindow(const WindowRequest&) {
  frmBg_Report form;
  ui::showModal(form);
}

}  // namespace zk_Rs_Ocx
