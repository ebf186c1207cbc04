#include "zk_Task/frmAsk.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "vb/DateFns.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/mdlTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Task {

namespace {

const char* const kHeads[] = {"日期", "主题", "内容", "经办人", "登录人", "任务", "状态",
                              "客户反馈", "备注1", "备注2", "备注3", "备注4", "备注5"};
const double kWidths[] = {0, 14.62, 29.75, 6.75, 6.75, 6.75, 6.75, 11, 8, 8, 8, 8, 8};

// The part of a text column that matches anywhere, the typed text bound as it is.
QString anywhere(const QString& text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

}  // namespace

frmAsk::frmAsk(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmAsk"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  setSizeTw(9600, 6495);
  cmdAsk = new QPushButton(this);
  cmdPrint = new QPushButton(this);
  cmdQuit = new QPushButton(this);
  place(cmdAsk, 60, 60, 1000, 360);
  place(cmdPrint, 1120, 60, 1000, 360);
  place(cmdQuit, 2180, 60, 1000, 360);
  setCancelButton(cmdQuit);

  chkType = new QCheckBox(QStringLiteral("任务："), this);
  cboType2 = new QComboBox(this);
  cboType2->addItems({QStringLiteral("任务报警"), QStringLiteral("客户跟踪"), QStringLiteral("日程安排")});
  cboType2->setCurrentIndex(-1);
  for (auto& c : Check1) c = new QCheckBox(this);
  Check1[0]->hide();
  DTPicker1 = new QDateEdit(this);
  DTPicker2 = new QDateEdit(this);
  for (QDateEdit* d : {DTPicker1, DTPicker2}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  }
  chkUser = new QCheckBox(QStringLiteral("登录人："), this);
  txtUser = new QLineEdit(this);
  Text1 = new QLineEdit(this);
  Combo1 = new QComboBox(this);
  Combo1->addItems({QStringLiteral("未完成"), QStringLiteral("已完成"), QStringLiteral("进行中...")});
  chkDoneMan = new QCheckBox(QStringLiteral("经办人："), this);
  txtDoneMan = new QLineEdit(this);
  // First row: type, dates, login user; second row: subject, state, doer.
  place(chkType, 60, 540, 800, 300);
  place(cboType2, 860, 510, 1400, 300);
  place(Check1[2], 2400, 540, 800, 300);
  place(DTPicker1, 3200, 510, 1400, 300);
  place(DTPicker2, 4800, 510, 1400, 300);
  place(chkUser, 6400, 540, 1000, 300);
  place(txtUser, 7400, 510, 1800, 300);
  place(Check1[1], 60, 930, 800, 300);
  place(Text1, 860, 900, 1400, 300);
  place(Check1[3], 2400, 930, 800, 300);
  place(Combo1, 3200, 900, 1400, 300);
  place(chkDoneMan, 6400, 930, 1000, 300);
  place(txtDoneMan, 7400, 900, 1800, 300);
  grid1 = new grid::Grid(this);
  grid1->setObjectName(QStringLiteral("grid1"));
  place(grid1, 0, 1320, 9600, 5100);

  connect(cmdAsk, &QPushButton::clicked, this, &frmAsk::runTaskQuery);
  connect(cmdPrint, &QPushButton::clicked, this, &frmAsk::printTaskQuery);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  // Enter in a condition box runs the query.
  for (QLineEdit* e : {txtUser, Text1, txtDoneMan}) connect(e, &QLineEdit::returnPressed, this, &frmAsk::runTaskQuery);
  for (QCheckBox* c : {chkType, Check1[1], Check1[2], Check1[3], chkUser, chkDoneMan})
    connect(c, &QCheckBox::clicked, this, [this, c] {
      updateEnabled(c);
      if (!c->isChecked()) return;
      if (c == chkType) cboType2->setFocus();
      else if (c == Check1[1]) Text1->setFocus();
      else if (c == chkUser) txtUser->setFocus();
      else if (c == chkDoneMan) txtDoneMan->setFocus();
    });
}

void frmAsk::setQueryCaptions() {
  setWindowTitle(getResText(5) + getResText(23));
  cmdAsk->setText(getResText(23));
  cmdPrint->setText(getResText(27));
  cmdQuit->setText(getResText(22));
  Check1[1]->setText(getResText(7));
  Check1[2]->setText(getResText(101));
  Check1[3]->setText(getResText(13));
}

void frmAsk::updateEnabled(QCheckBox* which) {
  const bool on = which->isChecked();
  if (which == chkType) cboType2->setEnabled(on);
  else if (which == Check1[2]) DTPicker1->setEnabled(on), DTPicker2->setEnabled(on);
  else if (which == chkUser) txtUser->setEnabled(on);
  else if (which == Check1[1]) Text1->setEnabled(on);
  else if (which == Check1[3]) Combo1->setEnabled(on);
  else if (which == chkDoneMan) txtDoneMan->setEnabled(on);
}

void frmAsk::Form_Load() {
  shared::centerForm(*this);
  setQueryCaptions();
  grid1->setMaxCols(13);
  grid1->setMaxRows(0);
  for (int c = 1; c <= 13; ++c) {
    grid1->SetText(c, 0, QString::fromUtf8(kHeads[c - 1]));
    if (kWidths[c - 1] > 0) grid1->setColWidth(c, kWidths[c - 1]);
  }
  DTPicker1->setDate(vb::Today());
  DTPicker2->setDate(vb::Today());
  Combo1->setCurrentIndex(1);
  // At open the lists and pickers stand ready; the text boxes and the state wait for their box.
  for (QWidget* w : std::initializer_list<QWidget*>{txtUser, Text1, Combo1, txtDoneMan}) w->setEnabled(false);
}

void frmAsk::runTaskQuery() {
  const std::pair<QCheckBox*, QLineEdit*> texts[] = {{chkUser, txtUser}, {Check1[1], Text1}, {chkDoneMan, txtDoneMan}};
  for (const auto& [tick, box] : texts)
    if (tick->isChecked() && !checkTextBox(box, 0)) return;
  const TaskState& s = state();
  std::shared_ptr<db::Connection> conn;
  if (db::openConnection(s.SQLData, conn, s.UserPath, s.Password, s.UserID, s.Default) == 0) return;
  QString where = QStringLiteral("1=1");
  db::Params params;
  if (chkUser->isChecked()) {
    where += QStringLiteral(" And ") + conn->dialect().likeNoCase(QStringLiteral("fUser"));
    params.push_back(anywhere(txtUser->text()));
  }
  if (chkType->isChecked()) {
    where += QStringLiteral(" And fType =?");
    params.push_back(cboType2->currentIndex());
  }
  if (Check1[1]->isChecked()) {
    where += QStringLiteral(" and ") + conn->dialect().likeNoCase(QStringLiteral("taskTitle"));
    params.push_back(anywhere(Text1->text()));
  }
  if (Check1[2]->isChecked()) {
    where += QStringLiteral(" and taskTime between ? and ?");
    params.push_back(DTPicker1->date());
    params.push_back(DTPicker2->date());
  }
  if (Check1[3]->isChecked()) {
    where += QStringLiteral(" and tDone= ?");
    params.push_back(Combo1->currentIndex());
  }
  if (chkDoneMan->isChecked()) {
    where += QStringLiteral(" and ") + conn->dialect().likeNoCase(QStringLiteral("tDoneMan"));
    params.push_back(anywhere(txtDoneMan->text()));
  }
  try {
    db::Recordset rs = conn->open(
        QStringLiteral("select * from tTaskList where ") + where + QStringLiteral(" order by ") + conn->dialect().orderBy(QStringLiteral("taskTime"), true) + u',' +
            conn->dialect().orderBy(QStringLiteral("taskTitle")),
        params);
    grid1->setMaxRows(int(rs.RecordCount()));
    for (int r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
      const int type = int(rs["fType"].toLong()), done = int(rs["tDone"].toLong());
      const QString values[] = {rs["taskTime"].isNull() ? QString() : rs["taskTime"].toDate().toString("yyyy-MM-dd"),
                                rs["taskTitle"].toString(), rs["fContent"].toString(), rs["tDoneMan"].toString(),
                                rs["fUser"].toString(),
                                type >= 0 && type <= 2 ? cboType2->itemText(type) : QString(),
                                done >= 0 && done <= 2 ? Combo1->itemText(done) : QString(),
                                rs["fOther0"].toString(), rs["fOther1"].toString(), rs["fOther2"].toString(),
                                rs["fOther3"].toString(), rs["fOther4"].toString(), rs["fOther5"].toString()};
      for (int c = 1; c <= 13; ++c) grid1->SetText(c, r, values[c - 1]);
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: runTaskQuery: %s\n", e.what());
    grid1->setMaxRows(0);
  }
  conn->close();
}

void frmAsk::printTaskQuery() {
  QStringList& vars = state().printVars;
  vars.clear();
  vars << Check1[1]->text() << Text1->text() << Check1[3]->text() << Combo1->currentText() << chkDoneMan->text()
       << txtDoneMan->text() << Check1[2]->text()
       << DTPicker1->date().toString("yyyy-MM-dd") + QStringLiteral(" -- ") + DTPicker2->date().toString("yyyy-MM-dd");
  printGrid(grid1, grid1->MaxRows(), windowTitle(), QString());
}

void frmAsk::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  if (isMinimized()) return;
  place(grid1, 0, 1320, widthTw(), std::max(300, heightTw() - 1320 - 10));
}

}  // namespace zk_Task
