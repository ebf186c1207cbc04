/*
 * Extends the employee page with a list of rewards and punishments and, below it, one written
 * appraisal for each year since hiring. The base page handles the list, while this class reads and
 * stores the appraisal itself as the year box moves. remarkYearIndex_ holds the year whose text is
 * on screen, which during a change of year differs from the box's current entry. Two flags,
 * listTyped_ and remarkChanged_, track unsaved work in the two parts separately, so that storing
 * one does not pass the other off as saved.
 */
#include "zk_Rs_Ocx/frmRs_PersonReward.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QPalette>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cstdio>
#include <optional>

namespace zk_Rs_Ocx {

namespace {

const QString kRemark = QStringLiteral("人事评语");

// The year a hire date begins with: the number its first four characters start with, 0
// when they start with no digit.
int hireYear(const QString& day) {
  // "2015-03-01" gives 2015. Empty text gives 0, which Form_Load takes as no known year.
  const QString head = day.left(4);
  int n = 0, i = 0;
  for (; i < head.size() && head[i].isDigit(); ++i) n = n * 10 + head[i].digitValue();
  return n;
}

}  // namespace

frmRs_PersonReward::frmRs_PersonReward(int editState, QWidget* parent)
    : frmRs_PersonPage(QStringLiteral("历年评语"), editState, parent) {
  setObjectName(QStringLiteral("frmRs_PersonReward"));
  setFixedSizeTw(9000, 7400);
  auto* h1 = new QLabel(QStringLiteral("奖励与处分"), this);
  ui::place(h1, 120, 480, 3000, 300);
  // The only list of this page, hence lists[0] in layoutPage.
  PageList& l = addList(QStringLiteral("tRsMeed"), QStringLiteral("fYear,Fyy,fjc"), h1->text(), 780, 2700);
  Grid1 = l.grid;
  auto* Label4 = new QLabel(QStringLiteral("年份："), this);
  ui::place(Label4, 120, 3620, 700, 300);
  Combo1 = new QComboBox(this);
  ui::place(Combo1, 820, 3600, 1400, 330);
  auto* Label3 = new QLabel(QStringLiteral("评定人："), this);
  ui::place(Label3, 2500, 3620, 900, 300);
  Text2 = new QLineEdit(this);
  Text2->setFrame(false);
  ui::place(Text2, 3400, 3620, 1800, 300);
  checkKeyLen(Text2, 10);
  Grid2 = new grid::Grid(this);
  ui::place(Grid2, 120, 4020, 7500, 2600);
  // The appraisal is a single wrapped cell, column 1 row 1, with its heading above it in row 0.
  Grid2->setMaxCols(1);
  Grid2->setMaxRows(1);
  Grid2->setColWidth(1, 80);
  Grid2->setRowHeight(1, 150);
  Grid2->setTypeTextWordWrap(1, 1, true);
  Grid2->SetText(1, 0, kRemark);
  makePrintChoice(h1->text(), kRemark);

  // Choosing a year shows another appraisal; it is no typing of its own.
  ignoreInput(Combo1);
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
  connect(Grid1, &grid::Grid::Change, this, [this](int, int) { listTyped_ = true; });
  // textEdited comes from the user's typing only, so loadRemark filling the box does not mark the
  // appraisal as changed.
  connect(Text2, &QLineEdit::textEdited, this, [this] { remark_Change(); });
  connect(Grid2, &grid::Grid::Change, this, [this](int, int) { remark_Change(); });
  connect(Text2, &QLineEdit::returnPressed, this, [this] { Grid2->setFocus(); });
  Text2->installEventFilter(this);
}

void frmRs_PersonReward::layoutPage() {
  // The last value of the first column marks it as dated, so savePage refuses a date there that
  // does not exist.
  layoutList(lists[0], {{"fYear", "时间", 30, 15, true}, {"fYy", "事件", 60, 26}, {"fjc", "奖励或处罚", 20, 15.25}});
  // Only Enter adds a row here.
  lists[0].downAppends = false;
}

void frmRs_PersonReward::Form_Load() {
  frmRs_PersonPage::Form_Load();
  // While browsing, the appraisal and its author are closed to typing; Combo1 is not touched here,
  // so other years can still be looked up.
  if (editState() == 0) {
    Grid2->setLock(grid::CellRange{-1, -1, -1, -1}, true);
    Grid2->setOperationMode(grid::Grid::ReadOnly);
    Text2->setEnabled(false);
  }
  int first = 0;
  bool found = false;
  try {
    db::Recordset r =
        rsConn().open(QStringLiteral("select fSpDay from tRsBasic where fCode = ?"), {rs().curStaffCode});
    if (!r.EOF_()) {
      found = true;
      first = r[0].isNull() ? 0 : hireYear(r[0].toString());
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonReward tRsBasic: %s\n", e.what());
  }
  if (found && first != 0) {
    QSignalBlocker block(Combo1);
    Combo1->clear();
    // Someone hired in 2021 gets 2021, 2022 and so on up to the current year. A hire year still to
    // come adds no entry.
    for (int y = first; y <= QDate::currentDate().year(); ++y) Combo1->addItem(QString::number(y));
  }
  if (Combo1->count() == 0) {
    // -1 stands for no appraisal on screen; Combo1_Click then offers no saving, and storeRemark
    // refuses the index.
    remarkYearIndex_ = -1;
  } else {
    remarkYearIndex_ = 0;
    {
      QSignalBlocker block(Combo1);
      Combo1->setCurrentIndex(0);
    }
    // Called by hand, because setting the index in code does not raise activated. The first entry,
    // the year of hiring, is shown first.
    Combo1_Click();
  }
}

void frmRs_PersonReward::remark_Change() { remarkChanged_ = true; }

// Stores the text on screen under the year at index, which the caller passes because the box may
// already show another one. Failures, a bad index included, end in the same message and false; the
// flags are left to the caller.
bool frmRs_PersonReward::storeRemark(int index) {
  std::optional<ui::WaitCursor> wait(std::in_place);
  try {
    // No year shown: nothing to store it under.
    if (index < 0 || index >= Combo1->count()) throw db::Error(QStringLiteral("no year shown"));
    const int year = int(vb::Val(Combo1->itemText(index)));
    db::Connection& conn = rsConn();
    db::Transaction tx = conn.begin();
    const QString code = rs().curStaffCode;
    // Updates first and inserts only when no row was hit, so saving a year again changes its row
    // and adds no second one. Both run in one transaction.
    const int n = conn.execute(QStringLiteral("update tRsRemark set fpy = ?, fpdr = ? where fCode = ? and fYear = ?"),
                               {Grid2->GetText(1, 1), Text2->text(), code, year});
    if (n == 0)
      conn.execute(QStringLiteral("insert into tRsRemark (fCode, fYear, fpy, fpdr) values (?, ?, ?, ?)"),
                   {code, year, Grid2->GetText(1, 1), Text2->text()});
    tx.commit();
    writeLog(savedText(kRemark));
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonReward store appraisal: %s\n", e.what());
  }
  // Takes the hourglass away before the message waits for an answer.
  wait.reset();
  showMessage(u'<' + kRemark + QStringLiteral("> 存盘错误 !"), ui::vbExclamation, windowTitle());
  return false;
}

void frmRs_PersonReward::loadRemark(int index) {
  QSignalBlocker blockText(Text2);
  // Emptied before reading, so a year without a stored row, or a failed read, does not show the
  // text of the year before.
  Grid2->SetText(1, 1, QString());
  Text2->clear();
  try {
    db::Recordset r = rsConn().open(QStringLiteral("select fpy, fpdr from tRsRemark where fCode = ? and fYear = ?"),
                                    {rs().curStaffCode, int(vb::Val(Combo1->itemText(index)))});
    if (!r.EOF_()) {
      Grid2->SetText(1, 1, r[0].isNull() ? QString() : r[0].toString());
      Text2->setText(r[1].isNull() ? QString() : r[1].toString());
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonReward read appraisal: %s\n", e.what());
  }
}

void frmRs_PersonReward::Combo1_Click() {
  const int chosen = Combo1->currentIndex();
  if (chosen < 0) return;
  // The box has already moved. If the 2021 text (index 0) was edited and 2023 (index 2) is picked,
  // chosen is 2 while remarkYearIndex_ is still 0, and OK stores under 2021. Cancel drops the
  // edits and goes on to the new year.
  if (remarkChanged_ && remarkYearIndex_ >= 0) {
    if (showMessage(QStringLiteral("[人事评语]已有修改，是否存盘？"), ui::vbOKCancel | ui::vbQuestion) == ui::vbOK &&
        !storeRemark(remarkYearIndex_)) {
      // Not stored: the edited appraisal stays with its year.
      QSignalBlocker block(Combo1);
      Combo1->setCurrentIndex(remarkYearIndex_);
      return;
    }
  }
  ui::WaitCursor wait;
  loadRemark(chosen);
  remarkYearIndex_ = chosen;
  // Reset after loadRemark, so a Change raised by filling Grid2 does not count as typing.
  remarkChanged_ = false;
  // The appraisal is stored or dropped now; the page holds typed work only in its list.
  if (!listTyped_) setInputSaved();
}

void frmRs_PersonReward::rowDeleted(size_t list) {
  // Removing a row is unsaved work too, whether or not the grid reports it as a Change.
  listTyped_ = true;
  frmRs_PersonPage::rowDeleted(list);
}

bool frmRs_PersonReward::savePage() {
  // Comes first, so a wrong date stops the save before either part is written.
  if (!checkListDates()) return false;
  const bool listStored = saveLists(false);
  if (listStored) listTyped_ = false;
  // The appraisal is stored whatever became of the list; the page closes only when
  // everything was.
  if (remarkChanged_) {
    if (!storeRemark(remarkYearIndex_)) return false;
    // Cleared at once, so if the list failed, the next attempt does not write the appraisal again.
    remarkChanged_ = false;
  }
  if (!listStored) return false;
  setInputSaved();
  return true;
}

void frmRs_PersonReward::printOption(int index) {
  if (index == 0) {
    printPart(Grid1, Check1->text());
    return;
  }
  // The appraisal prints without its heading row.
  if (com::Control* p = rsControl(QStringLiteral("zkPrint1"))) p->setProp(QStringLiteral("intVar1"), -1);
  // The extra strings go in pairs of label and value, here the year and the appraiser.
  printPart(Grid2, Check2->text(),
            {QStringLiteral("年份"), Combo1->currentText(), QStringLiteral("评定人"), Text2->text()});
}

bool frmRs_PersonReward::eventFilter(QObject* watched, QEvent* event) {
  // The appraiser's box shows where typing goes.
  if (watched == Text2 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    QPalette p = Text2->palette();
    const bool on = event->type() == QEvent::FocusIn && !Text2->isReadOnly();
    p.setColor(QPalette::Base, on ? QColor(Qt::cyan) : QColor(Qt::white));
    Text2->setPalette(p);
  }
  // The event is passed on after colouring, since the box still needs its normal focus handling.
  return frmRs_PersonPage::eventFilter(watched, event);
}

void openPersonReward(int editState) {
  frmRs_PersonReward f(editState);
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
