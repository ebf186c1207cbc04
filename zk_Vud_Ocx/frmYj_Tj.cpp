/*
 * Lists commission rows per month and salesperson in a grid, from the working table when myState
 * is 0 and from the archive table otherwise. cmdSeek_Click is the single place that fills the
 * grid; loading and a finished calculation both end in it. In calculation mode the step flags of
 * the month enforce the order: sales statistics (1), commission (5), archive (6). The enabled
 * state of cmdRefresh and cmdSave follows the chosen date and the rows found.
 */
#include "zk_Vud_Ocx/frmYj_Tj.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVUD_YjCalc.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"

#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace zk_Vud_Ocx {

namespace {

// The heading and width arrays need one entry per column, and the letters in the total's formula
// rely on this column order.
constexpr int kCols = 10;

const QString kNeedStats = QStringLiteral("请先进行本年月的“销售业绩统计”。");

}  // namespace

// Steps to the first of the next month and back one day, so month lengths and leap years need no
// table: 2024-02-10 goes to 2024-02-01, 2024-03-01, then 2024-02-29.
QDate lastDayOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1); }

// January to March 2024 gives "2024年01月 - 2024年03月"; with single set, to is ignored.
QString yjPeriodText(const QDate& from, const QDate& to, bool single) {
  const QString f = QStringLiteral("yyyy年MM月");
  return single ? from.toString(f) : from.toString(f) + QStringLiteral(" - ") + to.toString(f);
}

frmYj_Tj::frmYj_Tj(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmYj_Tj"));
  setWindowTitle(QStringLiteral("提成与奖励"));
  setSizeTw(9720, 6900);
  setMinimumSize(ui::twipsToPx(9720), ui::twipsToPx(6900));

  fraButton = new QGroupBox(this);
  cmdMemo = new QPushButton(QStringLiteral("注解(&M)"), fraButton);
  cmdRefresh = new QPushButton(QStringLiteral("开始计算"), fraButton);
  cmdSave = new QPushButton(QStringLiteral("数据存档"), fraButton);
  cmdSave->setEnabled(false);
  int left = 90;
  for (QPushButton* b : {cmdMemo, cmdRefresh, cmdSave}) {
    place(b, left, 150, 1100, 375);
    left += 1150;
  }
  cmdSeek = new QPushButton(QStringLiteral("查询(&Q)"), fraButton);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), fraButton);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraButton);
  // Sized here but not placed: resizeEvent lines these three up from the right edge.
  for (QPushButton* b : {cmdSeek, cmdPrint, cmdQuit}) b->resize(ui::twipsToPx(1100), ui::twipsToPx(375));
  setCancelButton(cmdQuit);

  fraDate = new QGroupBox(this);
  lblDate = new QLabel(QStringLiteral("统计年月"), fraDate);
  place(lblDate, 90, 210, 800, 255);
  auto picker = [this](int leftTw) {
    auto* d = new QDateEdit(QDate::currentDate(), fraDate);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    place(d, leftTw, 150, 1500, 330);
    // The filter lets Enter move on from the date box, see eventFilter.
    d->installEventFilter(this);
    return d;
  };
  DTPicker1 = picker(900);
  lblDate2 = new QLabel(QStringLiteral("-"), fraDate);
  place(lblDate2, 2450, 210, 150, 255);
  DTPicker2 = picker(2650);
  // The end date matters for a range only; Form_Load shows it again in history mode.
  lblDate2->hide();
  DTPicker2->hide();

  Grid2 = new grid::Grid(this);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setMaxCols(kCols);
  Grid2->setMaxRows(0);
  const char* heads[] = {"统计年月", "编号", "营销员", "备注说明", "个人业绩", "本组业绩", "本组提成", "下级提成", "奖励提成", "应发总额"};
  const double widths[] = {7.5, 0, 9.5, 14.62, 8.75, 8.75, 8.37, 8.37, 8.37, 8.37};
  for (int c = 1; c <= kCols; ++c) {
    Grid2->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
    // A width of 0 means the column keeps the width the grid gives it.
    if (widths[c - 1] > 0) Grid2->setColWidth(c, widths[c - 1]);
  }
  // Row -1 stands for the whole column, so type, limits and lock also cover rows added by later
  // queries.
  const grid::CellRange amounts = grid::CellRange::block(5, -1, kCols, -1);
  Grid2->setCellType(amounts, grid::CellType::Float);
  Grid2->setTypeFloatDecimalPlaces(amounts, 2);
  Grid2->setTypeFloatMin(amounts, -99999999.99);
  Grid2->setTypeFloatMax(amounts, 99999999.99);
  Grid2->setLock(grid::CellRange::block(1, -1, kCols, -1), true);

  picMemo = new QFrame(this);
  picMemo->setFrameShape(QFrame::Box);
  picMemo->setAutoFillBackground(true);
  auto* memo = new QVBoxLayout(picMemo);
  memo->setSpacing(1);
  memo->setContentsMargins(8, 6, 8, 6);
  // Each entry is a caption, a text and an optional second line; nullptr leaves that line out.
  const char* lines[][3] = {
      {"个人业绩：", "指系统单据中“经办人”在某一年月的销售统计。", nullptr},
      {"本组业绩：", "指个人以及所有下级“营销员”的销售总额。", nullptr},
      {"销售级别：", "根据营销员[本组总业绩]，动态确定其[销售级别]；", "不同级别，享受不同待遇（提成比例、奖金等）。"},
      {"本组销售提成：", "指个人以及所有下级“营销员”的销售总提成额，", "＝本组总业绩 ｘ 提成比率。"},
      {"下级销售提成：", "指所有下级“营销员”的销售提成总和。", nullptr},
      {"个人奖励提成：", "针对达到一定销售级别的“营销员”的特殊奖励，", "＝直属下级总业绩（同级） ｘ 奖励比率。"},
      {"实发金额：", "指“营销员”的最终个人实际所得，", "＝本组销售提成－下级销售提成＋奖励提成。"},
  };
  for (const auto& l : lines) {
    auto* caption = new QLabel(QString::fromUtf8(l[0]), picMemo);
    caption->setStyleSheet(QStringLiteral("color: red"));
    memo->addWidget(caption);
    memo->addWidget(new QLabel(QStringLiteral("    ") + QString::fromUtf8(l[1]), picMemo));
    if (l[2]) {
      auto* formula = new QLabel(QStringLiteral("    ") + QString::fromUtf8(l[2]), picMemo);
      formula->setStyleSheet(QStringLiteral("color: palette(highlight)"));
      memo->addWidget(formula);
    }
  }
  cmdMemoCancel = new QPushButton(QStringLiteral("确定>>"), picMemo);
  memo->addWidget(cmdMemoCancel, 0, Qt::AlignRight);
  // Takes its final size before it is hidden, because resizeEvent uses that size to put the panel
  // in the corner.
  picMemo->adjustSize();
  picMemo->hide();

  connect(cmdMemo, &QPushButton::clicked, this, &frmYj_Tj::cmdMemo_Click);
  // Both buttons share one slot, which toggles the panel.
  connect(cmdMemoCancel, &QPushButton::clicked, this, &frmYj_Tj::cmdMemo_Click);
  connect(cmdRefresh, &QPushButton::clicked, this, &frmYj_Tj::cmdRefresh_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmYj_Tj::cmdSave_Click);
  connect(cmdSeek, &QPushButton::clicked, this, &frmYj_Tj::cmdSeek_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmYj_Tj::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  connect(DTPicker1, &QDateEdit::dateChanged, this, &frmYj_Tj::DTPicker1_Change);
  connect(DTPicker1, &QDateEdit::editingFinished, this, &frmYj_Tj::DTPicker1_LostFocus);
  connect(Grid2, &grid::Grid::Click, this, &frmYj_Tj::Grid2_Click);
}

// myState must be set before this runs, since it decides the title, the visible buttons and the
// table that the first query reads.
void frmYj_Tj::Form_Load() {
  ui::centerForm(*this);
  guarded(this, "frmYj_Tj", [this] {
    getInvSys();
    const QDate d = vud().sysDate.isValid() ? vud().sysDate : QDate::currentDate();
    // Keeps setDate from raising dateChanged, so loading does not run DTPicker1_Change.
    const QSignalBlocker block(DTPicker1);
    DTPicker1->setDate(d);
    DTPicker2->setDate(lastDayOfMonth(d));
  });
  Grid2->setRowHeight(0, 18);
  Grid2->setRowHeight(-1, 12);
  // Every row's payable total, rows of later queries too.
  Grid2->setFormula(10, -1, QStringLiteral("G#-H#+I#"));
  if (myState == 0) {
    setWindowTitle(QStringLiteral("提成与奖励计算"));
  } else {
    setWindowTitle(QStringLiteral("历史数据查询"));
    cmdRefresh->hide();
    cmdSave->hide();
    lblDate2->show();
    DTPicker2->show();
  }
  // Comes last because the query takes its range from the date boxes filled above.
  cmdSeek_Click();
}

void frmYj_Tj::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  const int left = ui::twipsToPx(60), w = std::max(0, width() - left - ui::twipsToPx(30));
  fraButton->setGeometry(left, 0, w, ui::twipsToPx(600));
  fraDate->setGeometry(left, fraButton->geometry().bottom() + 1, w, ui::twipsToPx(600));
  const int gap = ui::twipsToPx(30), top = ui::twipsToPx(150);
  int right = w - ui::twipsToPx(50);
  // Runs from the outermost button inwards, so right always holds the free edge for the next one.
  for (QPushButton* b : {cmdQuit, cmdPrint, cmdSeek}) {
    right -= b->width();
    b->move(right, top);
    right -= gap;
  }
  const int gridTop = fraDate->geometry().bottom() + ui::twipsToPx(60);
  Grid2->setGeometry(left, gridTop, std::max(0, width() - ui::twipsToPx(55) - left),
                     std::max(0, height() - gridTop - ui::twipsToPx(30)));
  // The memo panel sits in the lower right corner; the limits keep it from starting outside the
  // window when that is smaller than the panel.
  picMemo->move(std::max(0, width() - picMemo->width() - left), std::max(0, height() - picMemo->height() - left));
}

bool frmYj_Tj::eventFilter(QObject* watched, QEvent* e) {
  if ((watched == DTPicker1 || watched == DTPicker2) && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      // Returning true consumes the key, so neither the date box nor the dialog handles Enter as
      // well.
      return true;
    }
  }
  return ui::Form::eventFilter(watched, e);
}

void frmYj_Tj::cmdMemo_Click() {
  // isHidden reports the panel's own hide state, whatever the state of the window around it.
  const bool show = picMemo->isHidden();
  picMemo->setVisible(show);
  if (show) picMemo->raise();
  // While the panel is open, cancelling closes the panel and not the window.
  setCancelButton(show ? cmdMemoCancel : cmdQuit);
}

// The rows in the grid belong to the former date, so saving is off until a query finds rows again.
// Calculating, which cmdRefresh_Click turns off after one run, is allowed again.
void frmYj_Tj::DTPicker1_Change() {
  cmdRefresh->setEnabled(true);
  cmdSave->setEnabled(false);
}

void frmYj_Tj::DTPicker1_LostFocus() {
  // Pulls the end date up to the start so that the range does not run backwards.
  if (DTPicker2->date() < DTPicker1->date()) DTPicker2->setDate(DTPicker1->date());
}

void frmYj_Tj::cmdSeek_Click() {
  const bool history = myState != 0;
  const QDate from(DTPicker1->date().year(), DTPicker1->date().month(), 1);
  // The end is exclusive and the day of the month plays no part: 2024-03-15 to 2024-05-02 reads
  // from 2024-03-01 up to but not including 2024-06-01. In calculation mode DTPicker2 is ignored
  // and the range is the one month.
  const QDate to = history ? QDate(DTPicker2->date().year(), DTPicker2->date().month(), 1).addMonths(1) : from.addMonths(1);
  Grid2->setRedraw(false);
  Grid2->hide();
  Grid2->setMaxRows(0);
  bool read = false;
  guarded(this, "frmYj_Tj", [&] {
    db::Connection& c = vudConn();
    // The dialect supplies the sort expressions, which depend on the database. The left join keeps
    // rows whose name has no entry in tVUD_Yj_Jbr; their code and remark stay blank.
    const db::Dialect& d = c.dialect();
    // The archive for a range of months, bound as dates.
    db::Recordset rs = c.open(
        QStringLiteral("SELECT a.fMonth, b.fCode, a.fName, b.fMemo, a.fYj_Je_Gr, a.fYj_Je_Zj, a.fYj_Tc_Zj, a.fYj_Tc_Xj, "
                       "a.fYj_Tc_Jl FROM %1 a LEFT JOIN tVUD_Yj_Jbr b ON a.fName = b.fName "
                       "WHERE a.fMonth >= ? AND a.fMonth < ? ORDER BY %2, a.fMonth, %3")
            .arg(history ? QStringLiteral("tVUD_Yj_Data_Bak") : QStringLiteral("tVUD_Yj_Data"),
                 d.orderBy(QStringLiteral("b.fCode")), d.pinyin(QStringLiteral("a.fName"))),
        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    // The rows must exist before the loop writes to them. Row 0 holds the headings, so data starts
    // at row 1.
    Grid2->setMaxRows(int(rs.RecordCount()));
    for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
      Grid2->SetText(1, row, rs[0].toDate().toString(QStringLiteral("yyyy-MM")));
      for (int col = 2; col <= 4; ++col) Grid2->SetText(col, row, rs[col - 1].toString());
      // Grid columns count from 1 and fields from 0: column 5 takes rs[4]. Column 10 is not
      // written, as its formula fills it.
      for (int col = 5; col <= 9; ++col) {
        // A null amount shows as blank, which keeps it apart from a real 0.
        if (rs[col - 1].isNull()) Grid2->SetText(col, row, QString());
        else Grid2->SetValue(col, row, rs[col - 1].toDouble());
      }
    }
    // Set as the last step, so a query that broke off is not reported below as a month without
    // data.
    read = true;
  });
  Grid2->setRedraw(true);
  Grid2->show();
  if (Grid2->isVisible()) Grid2->setFocus();
  if (!read) return;
  if (Grid2->MaxRows() > 0) {
    // Also reached in history mode, where the button is hidden and cmdSave_Click returns at once.
    cmdSave->setEnabled(true);
  } else if (history) {
    ui::MsgBox(QStringLiteral("该统计年月尚未有“历史数据存档”。"), ui::vbExclamation, windowTitle());
  } else {
    ui::MsgBox(DTPicker1->date().toString(QStringLiteral("yyyy年MM月")) + QStringLiteral("：未有[营销员]的销售统计记录！"),
               ui::vbExclamation, windowTitle());
  }
}

void frmYj_Tj::cmdRefresh_Click() {
  if (myState != 0) return;
  const QDate d = DTPicker1->date();
  bool again = false;
  guarded(this, "frmYj_Tj", [&] {
    // Flag 1 is set by the sales statistics step; without it there are no personal sales to
    // calculate from.
    if (getStepFlag(d, 1) == 0) {
      ui::MsgBox(kNeedStats, ui::vbExclamation, windowTitle());
      return;
    }
    if (ui::MsgBox(QStringLiteral("确认：开始进行销售业绩与奖励提成的计算？"), ui::vbOKCancel | ui::vbQuestion) == ui::vbCancel)
      return;
    // One calculation per chosen date: the button comes back when DTPicker1 changes.
    cmdRefresh->setEnabled(false);
    {
      ui::WaitCursor wait;
      calcCommission(d);
    }
    // Written after calcCommission has returned, because cmdSave_Click takes this flag as proof
    // that the commissions are ready.
    setStepFlag(d, 5);
    again = true;
  });
  // Shows the new figures; skipped when the user declined or the calculation did not finish.
  if (again) cmdSeek_Click();
}

void frmYj_Tj::cmdSave_Click() {
  if (myState != 0) return;
  const QDate d = DTPicker1->date();
  guarded(this, "frmYj_Tj", [&] {
    if (getStepFlag(d, 1) == 0) {
      ui::MsgBox(kNeedStats, ui::vbExclamation, windowTitle());
      return;
    }
    // Asked after flag 1, so the user is told about the earliest step still to be done.
    if (getStepFlag(d, 5) == 0) {
      ui::MsgBox(QStringLiteral("请先进行本年月的“提成与奖励计算”。"), ui::vbExclamation, windowTitle());
      return;
    }
    const QString done = archiveMonth(d);
    // The month counts as archived only when the archive ran.
    if (!done.endsWith(QStringLiteral(" --取消刷新操作！"))) setStepFlag(d, 6);
    // Turned off after a cancelled archive too; the next query that finds rows enables it.
    cmdSave->setEnabled(false);
  });
}

void frmYj_Tj::cmdPrint_Click() {
  guarded(this, "frmYj_Tj", [&] {
    // The list is shared through vud(), so entries from an earlier printout have to go first.
    // Label and period are then added as a pair.
    vud().printVariables.clear();
    getCompany();
    vud().printVariables << lblDate->text()
                         << yjPeriodText(DTPicker1->date(), DTPicker2->date(),
                                         myState == 0 || DTPicker1->date() == DTPicker2->date());
    printGrid(*Grid2, QString(), QStringLiteral("营销员提成与奖励表"), QString());
  });
}

void frmYj_Tj::Grid2_Click(int col, int row) { sortGrid(*Grid2, col, row); }

void openTjWindow(const WindowRequest& request) {
  frmYj_Tj f;
  // Names are matched without regard to case and other properties are ignored. The value has to be
  // in place before showModal, as Form_Load depends on it.
  for (const auto& [name, value] : request.props)
    if (name.compare(QStringLiteral("myState"), Qt::CaseInsensitive) == 0) f.myState = uint8_t(vb::CInt(value));
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
