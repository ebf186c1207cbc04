#include "zk_Rs_Ocx/frmBg_News.h"

#include "db/Connection.h"
#include "ui/ByteLimit.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zk_Rs_Ocx {

frmBg_News::frmBg_News(QWidget* parent)
    : frmBg_Office(QStringLiteral("tRs_News"), QStringLiteral("新闻公告"), QStringLiteral("公告"), 5595, 3900, parent) {
  setObjectName(QStringLiteral("frmBg_News"));
  QFont small = lblBig->font();
  small.setPointSize(24);
  lblBig->setFont(small);
  place(lblBig, 240, 90, 1500, 600);
  place(txtContent, 240, 900, 4000, 2100);
  place(lblDept, 240, 3150, 900, 255);
  place(cboDept, 1140, 3120, 2400, 300);
  place(cmdQuit, widthTw() - 1140, 2880, 960, 375);
  place(fraSeek, 0, 0, 4560, 1800);
  ui::place(chkDate2, 180, 180, 1020, 300);
  ui::place(dtpDate1, 1260, 180, 1440, 300);
  ui::place(dtpDate2, 2820, 180, 1440, 300);
  ui::place(chkContent2, 180, 570, 1020, 300);
  ui::place(txtContent2, 1260, 570, 3000, 300);
  ui::place(chkDept, 180, 960, 1020, 300);
  ui::place(cboDept2, 1260, 960, 3000, 300);
  ui::place(cmdSeekOk, 2040, 1350, 1080, 375);
  ui::place(cmdSeekCancel, 3240, 1350, 1080, 375);
  if (cboDept->lineEdit()) checkKeyLen(cboDept->lineEdit(), 40);
  setEditMode(false);
}

bool frmBg_News::mayChange() const {
  const RsRecord& r = rs();
  return rowShown() && !r.UserName.isEmpty() && r.UserName == r.ZgName;
}

db::Recordset frmBg_News::readList(const OfficeSeek& seek) {
  return officeList(rsConn(), table_, rs().officeDeptLimit, seek);
}

void frmBg_News::showRow() {
  const QDate day = list_["fDate"].toDate();
  lblDate->setText(isoDay(day));
  lblWeek->setText(weekdayText(day));
  txtContent->setPlainText(list_["fContent"].toString());
  cboDept->setEditText(list_["fBmName"].toString());
}

bool frmBg_News::saveRow(int key) {
  saveNews(rsConn(), dtpDate->date(), txtContent->toPlainText(), cboDept->currentText(), key);
  return true;
}

void frmBg_News::addSeekTerms(OfficeSeek& seek) {
  const db::Dialect& d = rsConn().dialect();
  if (chkContent2->isChecked()) seek.like(d, QStringLiteral("a.fContent"), txtContent2->text());
  if (chkDept->isChecked()) seek.like(d, QStringLiteral("a.fBmName"), cboDept2->currentText());
}

void openNewsWindow(const WindowRequest&) {
  frmBg_News form;
  ui::showModal(form);
}

}  // namespace zk_Rs_Ocx
