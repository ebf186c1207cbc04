#include "zk_Kq_Ocx/frmKq2_Record.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/ByteLimit.h"
#include "ui/FocusReason.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdlKq2.h"
#include "zk_Kq_Ocx/mdlKqGroup.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "ui/Application.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

const QColor kGrey(224, 224, 224);
const char* const kMarks[8] = {"○", "√", nullptr, nullptr, "△", "⊙", "◆", "￠"};

// The register rows of one query, by code, with their marks by position.
struct StoredRow {
  QString code, name, demo, goday, lostday, chgman, kqman;
  QStringList morning, afternoon;
};

std::vector<StoredRow> readRows(const QString& sql, const db::Params& params, int startDay) {
  db::Recordset r = kqConn().open(sql, params);
  std::vector<StoredRow> rows;
  for (; !r.EOF_(); r.MoveNext()) {
    StoredRow s;
    auto t = [&r](const QString& c) { return r[c].toString(); };
    s.code = t(QStringLiteral("fcode"));
    s.name = t(QStringLiteral("fName"));
    s.demo = t(QStringLiteral("demo"));
    s.goday = t(QStringLiteral("goday"));
    s.lostday = t(QStringLiteral("lostday"));
    s.chgman = t(QStringLiteral("chgman"));
    s.kqman = t(QStringLiteral("kqman"));
    for (int p = 1; p <= 31; ++p) {
      s.morning << t(QStringLiteral("m%1").arg(fieldOfPosition(p, startDay)));
      s.afternoon << t(QStringLiteral("a%1").arg(fieldOfPosition(p, startDay)));
    }
    rows.push_back(std::move(s));
  }
  return rows;
}

QLineEdit* box(QWidget* parent, int left, int top, int width) {
  auto* b = new QLineEdit(parent);
  ui::place(b, left, top, width, 315);
  return b;
}

QLabel* label(QWidget* parent, const char* text, int left, int top, int width) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  ui::place(l, left, top + 30, width, 255);
  return l;
}

QCheckBox* check(QWidget* parent, const char* text, int left, int top, int width) {
  auto* c = new QCheckBox(QString::fromUtf8(text), parent);
  ui::place(c, left, top + 15, width, 285);
  return c;
}

}  // namespace

frmKq2_Record::frmKq2_Record(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKq2_Record"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("考勤登计表"));
  setFixedSizeTw(9450, 6420);

  Picture1 = new QFrame(this);
  place(Picture1, 0, 0, 9450, 480);
  label(Picture1, "部门:", 120, 90, 480);
  cobDept = new QComboBox(Picture1);
  ui::place(cobDept, 600, 90, 1800, 315);
  label(Picture1, "年份:", 2520, 90, 480);
  txtYear = box(Picture1, 3000, 90, 720);
  label(Picture1, "月份:", 3840, 90, 480);
  txtMonth = box(Picture1, 4320, 90, 480);
  for (QLineEdit* b : {txtYear, txtMonth}) {
    b->setAlignment(Qt::AlignRight);
    b->setStyleSheet(QStringLiteral("color: blue;"));
  }
  label(Picture1, "负责人:", 4920, 90, 720);
  txtchgman = box(Picture1, 5640, 90, 1200);
  label(Picture1, "考勤员:", 6960, 90, 720);
  txtKqman = box(Picture1, 7680, 90, 1200);

  picASK = new QFrame(this);
  place(picASK, 0, 0, 9450, 840);
  Check1 = check(picASK, "部门", 120, 60, 720);
  Combo2 = new QComboBox(picASK);
  Combo2->setEditable(true);
  ui::place(Combo2, 840, 60, 1560, 315);
  Check2 = check(picASK, "年份", 2520, 60, 720);
  Text2 = box(picASK, 3240, 60, 720);
  ui::selectAllOnEntry(Text2);  // a click selects it: what is typed replaces it
  Check3 = check(picASK, "月份", 4080, 60, 720);
  Text3 = box(picASK, 4800, 60, 480);
  ui::selectAllOnEntry(Text3);
  chkCode = check(picASK, "工号", 5400, 60, 720);
  txtCode = box(picASK, 6120, 60, 1080);
  chkName = check(picASK, "姓名", 7320, 60, 720);
  txtName = box(picASK, 8040, 60, 1200);
  chkChgman = check(picASK, "负责人", 120, 450, 900);
  Text4 = box(picASK, 1020, 450, 1380);
  chkKqman = check(picASK, "考勤员", 2520, 450, 900);
  Text5 = box(picASK, 3420, 450, 1380);
  chkDay = check(picASK, "日期", 4920, 450, 720);
  txtDay = box(picASK, 5640, 450, 480);
  Combo1 = new QComboBox(picASK);
  Combo1->addItems({QStringLiteral("△-事假"), QStringLiteral("◆-病假"), QStringLiteral("○-旷工"),
                    QStringLiteral("⊙-探亲"), QStringLiteral("￠-出差"), QStringLiteral("√-出勤")});
  Combo1->setCurrentIndex(-1);
  ui::place(Combo1, 6240, 450, 1200, 315);
  Check2->setEnabled(false);
  Check3->setEnabled(false);

  const std::pair<int, const char*> buttons[] = {{1, "出勤"}, {0, "旷工"}, {6, "病假"},
                                                 {4, "事假"}, {5, "探亲"}, {7, "其它"}};
  for (const auto& [index, caption] : buttons) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QStringLiteral("Command1_%1").arg(index));
    Command1[size_t(index)] = b;
  }

  grid1 = new grid::Grid(this);
  grid1->setObjectName(QStringLiteral("grid1"));
  grid1->setMaxCols(38);
  const char* const heads[] = {"序号", "工号", "姓名", " "};
  for (int c = 1; c <= 4; ++c) grid1->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
  for (int p = 1; p <= 31; ++p) {
    grid1->SetText(p + 4, 0, QString::number(fieldOfPosition(p)));
    grid1->setColWidth(p + 4, 2.6);
  }
  grid1->SetText(36, 0, QStringLiteral("出勤天数"));
  grid1->SetText(37, 0, QStringLiteral("缺勤天数"));
  grid1->SetText(38, 0, QStringLiteral("备 注"));
  grid1->setColWidth(1, 4);
  grid1->setColWidth(2, 6);
  grid1->setColWidth(3, 7);
  grid1->setColWidth(4, 4);
  grid1->setColWidth(36, 7);
  grid1->setColWidth(37, 7);
  grid1->setColWidth(38, 12);
  fitColumnsToContent(*grid1);

  Label7 = new QLabel(this);
  cmdInput = new QPushButton(QStringLiteral("存盘(&S)"), this);
  cmdDel = new QPushButton(QStringLiteral("删除(&D)"), this);
  cmdAsk = new QPushButton(QStringLiteral("查询(&R)"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  // Enter in a box presses no button: not a mark button over the selected cells, nor save,
  // delete, print or quit.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  cmdInput->setToolTip(QStringLiteral("数据存盘"));
  cmdDel->setToolTip(QStringLiteral("删除记录"));
  cmdAsk->setToolTip(QStringLiteral("开始"));
  cmdPrint->setToolTip(QStringLiteral("打印报表"));
  cmdQuit->setToolTip(QStringLiteral("退出考勤操作"));
  optModi = new QRadioButton(QStringLiteral("考勤"), this);
  optask = new QRadioButton(QStringLiteral("条件"), this);
  optModi->setToolTip(QStringLiteral("打开考勤开关"));
  optask->setToolTip(QStringLiteral("打开查询开关"));
  optModi->setVisible(false);
  optask->setVisible(false);
  setCancelButton(cmdQuit);
  // The widths the register's columns hold.
  const std::pair<QLineEdit*, int> limits[] = {{txtYear, 4}, {txtMonth, 2}, {txtchgman, 10}, {txtKqman, 10}};
  for (const auto& [b, bytes] : limits) ui::setByteLimit(b, bytes);
  grid::Style cell;
  cell.mask = grid::Style::FMaxLen;
  cell.maxLen = 2;
  grid1->setStyle(grid::CellRange{5, -1, 35, -1}, cell);
  cell.maxLen = 50;
  grid1->setStyle(grid::CellRange{38, -1, 38, -1}, cell);

  // The fixed layout: the query strip is the taller one; the grid takes the rest.
  const int top = 900, bottom = 5880, left = 1020;
  place(grid1, left + 40, top + 50, 9450 - left - 120, bottom - top - 110);
  const int buttonHeight = 420;
  const int gap = (bottom - top - 6 * buttonHeight) / 7;
  int y = top + gap;
  for (int index : {1, 0, 6, 4, 5, 7}) {
    place(Command1[size_t(index)], 120, y, 840, buttonHeight);
    y += buttonHeight + gap;
  }
  place(Label7, 120, bottom + 90, 3300, 255);
  place(cmdInput, 3960, bottom + 30, 1020, 375);
  place(cmdDel, 5040, bottom + 30, 1020, 375);
  place(cmdAsk, 6120, bottom + 30, 1020, 375);
  place(cmdPrint, 7200, bottom + 30, 1020, 375);
  place(cmdQuit, 8280, bottom + 30, 1020, 375);

  connect(optModi, &QRadioButton::clicked, this, &frmKq2_Record::optModi_Click);
  connect(optask, &QRadioButton::clicked, this, &frmKq2_Record::optask_Click);
  for (int index : {1, 0, 6, 4, 5, 7})
    connect(Command1[size_t(index)], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
  connect(cmdInput, &QPushButton::clicked, this, &frmKq2_Record::cmdInput_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmKq2_Record::cmdDel_Click);
  connect(cmdAsk, &QPushButton::clicked, this, &frmKq2_Record::cmdAsk_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmKq2_Record::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmKq2_Record::cmdQuit_Click);
  connect(cobDept, &QComboBox::activated, this, &frmKq2_Record::cobDept_Click);
  for (QLineEdit* b : {txtYear, txtMonth}) b->installEventFilter(this);
  connect(Check2, &QCheckBox::clicked, this, &frmKq2_Record::Check2_Click);
  connect(Check3, &QCheckBox::clicked, this, &frmKq2_Record::Check3_Click);
  const std::pair<QCheckBox*, QLineEdit*> options[] = {
      {chkCode, txtCode}, {chkName, txtName}, {chkChgman, Text4}, {chkKqman, Text5}, {chkDay, txtDay}};
  for (const auto& [c, t] : options)
    connect(c, &QCheckBox::clicked, this, [this, c = c, t = t] { chkOption_Click(c, t); });
}

void frmKq2_Record::Form_Load() {
  ui::centerForm(*this);
  readSystemSets();
  startDay_ = registerStartDay(kq().ThisDay);
  lastMarkDate_ = findLastMarkDate(startDay_);
  const QDate work = kq().ThisDate.isValid() ? kq().ThisDate : QDate::currentDate();
  showDayColumns(work.year(), work.month());
  optask_Click();
  txtMonth->setText(QString::number(work.month()));
  txtYear->setText(QString::number(work.year()));
  const QStringList depts = departmentNames(kq().deptLimit);
  cobDept->clear();
  cobDept->addItems(depts);
  cobDept->setCurrentIndex(-1);
  Combo2->clear();
  Combo2->addItems(depts);
  Combo2->setCurrentIndex(-1);
  Combo2->setEditText(QString());
}

int frmKq2_Record::headerYear() const { return int(vb::Val(txtYear->text())); }
int frmKq2_Record::headerMonth() const { return typedMonth(txtMonth->text()); }

void frmKq2_Record::showDayColumns(int year, int month) {
  const bool known = month >= 1 && month <= 12 && year > 0;
  for (int p = 1; p <= 31; ++p) {
    grid1->SetText(p + 4, 0, QString::number(fieldOfPosition(p, startDay_)));
    grid1->setColHidden(p + 4, known && !positionDate(year, month, p, startDay_).isValid());
  }
}

void frmKq2_Record::optModi_Click() {
  // Entry holds typed work: the marks, the cells and the two names. The department, year
  // and month choose the register month; the query strip is hidden.
  trackInput();
  for (QWidget* w : std::initializer_list<QWidget*>{cobDept, txtYear, txtMonth, picASK}) ignoreInput(w);
  optModi->setChecked(true);
  cmdDel->setVisible(true);
  cmdInput->setVisible(true);
  cmdInput->setEnabled(true);
  cmdAsk->setVisible(false);
  for (QPushButton* b : Command1)
    if (b) b->setEnabled(true);
  Label7->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{cobDept, txtYear, txtMonth, txtchgman, txtKqman})
    w->setEnabled(true);
  // Save takes the place of delete, delete that of the hidden query button.
  const QPoint del = cmdDel->pos();
  cmdDel->move(cmdAsk->pos());
  cmdInput->move(del);
  Picture1->setVisible(true);
  picASK->setVisible(false);
}

void frmKq2_Record::optask_Click() {
  trackInput(false);  // a query's conditions and results are no work to save
  optask->setChecked(true);
  grid1->setMaxRows(0);
  cmdAsk->setVisible(true);
  cmdInput->setVisible(false);
  cmdDel->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{cobDept, txtYear, txtMonth, txtchgman, txtKqman})
    w->setEnabled(false);
  Check2->setChecked(true);
  Check2_Click();
  Check3->setChecked(true);
  Check3_Click();
  for (QPushButton* b : Command1)
    if (b) b->setEnabled(false);
  Picture1->setVisible(false);
  picASK->setVisible(true);
}

void frmKq2_Record::Check2_Click() {
  Text2->setText(Check2->isChecked() ? QString::number(QDate::currentDate().year()) : QString());
}

void frmKq2_Record::Check3_Click() {
  Text3->setEnabled(Check3->isChecked());
  const QDate work = kq().ThisDate.isValid() ? kq().ThisDate : QDate::currentDate();
  Text3->setText(Check3->isChecked() ? QString::number(work.month()) : QString());
}

void frmKq2_Record::chkOption_Click(QCheckBox* c, QLineEdit* t) {
  if (c->isChecked()) t->setFocus();
  else t->clear();
}

bool frmKq2_Record::txtYear_LostFocus() { return leaveCheck(txtYear, false); }

bool frmKq2_Record::txtMonth_LostFocus() { return leaveCheck(txtMonth, false); }

bool frmKq2_Record::leaveCheck(QLineEdit* box, bool fromSave) {
  if (!box->isEnabled()) return true;
  const QString text = box->text();
  const bool fits = box == txtYear ? vb::Val(text) >= 1000 : typedMonth(text) != 0;
  if (fits) {
    if (refusedBox_ == box) refusedBox_ = nullptr;
    return true;
  }
  // Leaving for the save button has just said it: the save does not say it again.
  const bool told = fromSave && refusedBox_ == box && refusedText_ == text;
  refusedBox_ = fromSave ? nullptr : box;
  refusedText_ = text;
  if (!told)
    showMessage(box == txtYear ? QStringLiteral("年份格式不对，应为‘YYYY’四位数字，请确认！") : typedMonthMessage());
  box->setFocus();
  box->selectAll();
  return false;
}

bool frmKq2_Record::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtYear || watched == txtMonth) {
    auto* box = static_cast<QLineEdit*>(watched);
    // Leaving for 退出 checks nothing: the window closes without storing anything.
    if (event->type() == QEvent::FocusOut && !ui::focusMovedByAnotherWindow(event) &&
        QApplication::focusWidget() != cmdQuit) {
      leaveCheck(box, false);
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) leaveCheck(box, false);
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmKq2_Record::Command1_Click(int index) {
  if (index < 0 || index > 7 || !kMarks[index]) return;
  const QString mark = QString::fromUtf8(kMarks[index]);
  grid::CellRange b = grid1->SelectedBlock();
  if (b.c1 < 1 || b.r1 < 1 || grid1->MaxRows() < 1) return;
  if (b.c1 == 1 && b.c2 >= grid1->MaxCols()) return;  // whole rows: no day block
  const int year = headerYear(), month = headerMonth();
  for (int r = b.r1; r <= std::min(b.r2, grid1->MaxRows()); ++r)
    for (int c = std::max(b.c1, 5); c <= std::min(b.c2, 35); ++c) {
      if (grid1->cellStyle(c, r).locked) continue;
      // A day the period lacks takes no mark.
      if (month >= 1 && month <= 12 && year > 0 && !positionDate(year, month, c - 4, startDay_).isValid()) continue;
      if (grid1->GetText(c, r) == mark) continue;
      grid1->SetText(c, r, mark);
      setInputTyped();
    }
}

void frmKq2_Record::addPair(int pair, const QString& code, const QString& name) {
  const int row = 2 * pair - 1;
  if (grid1->MaxRows() < row + 1) grid1->setMaxRows(row + 1);
  grid1->SetText(1, row, QString::number(pair));
  grid1->SetText(2, row, code);
  grid1->SetText(3, row, name);
  grid1->SetText(4, row, QStringLiteral("上午"));
  grid1->SetText(4, row + 1, QStringLiteral("下午"));
}

void frmKq2_Record::greyCell(int col, int row, bool clear) {
  if (clear) grid1->SetText(col, row, QString());
  grid1->setBackColor(col, row, kGrey);
  grid1->setLock(col, row, true);
}

void frmKq2_Record::lockToLastMarkDate(int year, int month) {
  if (!lastMarkDate_.isValid() || grid1->MaxRows() < 1) return;
  grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  for (int p : openPositions(lastMarkDate_, year, month, startDay_))
    grid1->setLock(grid::CellRange{p + 4, 1, p + 4, grid1->MaxRows()}, false);
}

void frmKq2_Record::cobDept_Click() {
  if (optask->isChecked()) return;
  // Another department drops the month marked and not saved: asked first, for the one marked.
  const int chosen = cobDept->currentIndex();
  if (chosen != shownDept_ && hasUnsavedInput()) {
    cobDept->setCurrentIndex(shownDept_);
    if (!confirmDropInput()) return;
    cobDept->setCurrentIndex(chosen);
  }
  const QString dept = cobDept->currentText();
  if (dept.trimmed().isEmpty()) {
    showMessage(QStringLiteral("请选择部门！"), ui::vbExclamation);
    return;
  }
  if (txtMonth->text().trimmed().isEmpty() || txtYear->text().trimmed().isEmpty()) {
    showMessage(QStringLiteral("请输入年月！"), ui::vbExclamation);
    return;
  }
  const int year = headerYear(), month = headerMonth();
  if (month < 1 || month > 12 || year < 1) return;
  shownDept_ = chosen;
  setInputSaved();  // what the fill writes is the month as stored
  try {
    db::Connection& c = kqConn();
    grid1->setRedraw(false);
    grid1->setMaxRows(0);
    showDayColumns(year, month);
    // The department itself: "销售" does not pull in "销售一部".
    db::Recordset staff = c.open(QStringLiteral("SELECT fCode, fName FROM tRsBasic WHERE fBmName = ? AND fzt = 1"
                                                " ORDER BY ") + c.dialect().orderBy(QStringLiteral("fCode")),
                                 {dept});
    int pairs = 0;
    for (; !staff.EOF_(); staff.MoveNext()) addPair(++pairs, staff[0].toString(), staff[1].toString());
    if (pairs == 0) Label7->setText(QStringLiteral("查询无结果！"));
    lockToLastMarkDate(year, month);

    db::Params params{dept};
    const QString where = QStringLiteral("depart = ? AND ") + monthCondition(storedMonthTexts(year, month), params);
    const std::vector<StoredRow> rows =
        readRows(QStringLiteral("SELECT * FROM tKq_Data_Simple WHERE ") + where + QStringLiteral(" ORDER BY fAutoID"), params,
                 startDay_);
    if (rows.empty()) {
      grid1->setRedraw(true);
      return;
    }
    QHash<QString, const StoredRow*> byCode;
    for (const StoredRow& s : rows)
      if (!byCode.contains(s.code)) byCode.insert(s.code, &s);
    int count = 0;
    auto lay = [this](int row, const StoredRow& s) {
      txtKqman->setText(s.kqman);
      txtchgman->setText(s.chgman);
      grid1->SetText(36, row, s.goday);
      grid1->SetText(37, row, s.lostday);
      grid1->SetText(38, row, s.demo);
      for (int p = 1; p <= 31; ++p) {
        grid1->SetText(p + 4, row, s.morning.value(p - 1));
        grid1->SetText(p + 4, row + 1, s.afternoon.value(p - 1));
      }
    };
    for (int row = 1; row <= grid1->MaxRows(); row += 2)
      if (const StoredRow* s = byCode.value(grid1->GetText(2, row))) {
        lay(row, *s);
        ++count;
      }

    // Transfers of the register month, out of and into the department.
    const QString from = registerStart(year, month, startDay_).toString(Qt::ISODate);
    const QString to = registerEnd(year, month, startDay_).addDays(1).toString(Qt::ISODate);
    db::Recordset out = c.open(QStringLiteral("SELECT fcode, fName, wrtdate FROM trsPersonMove WHERE olddpt = ?"
                                              " AND wrtdate >= ? AND wrtdate < ? ORDER BY moveNmb"),
                               {dept, from, to});
    for (; !out.EOF_(); out.MoveNext()) {
      const StoredRow* s = byCode.value(out[0].toString());
      if (!s) continue;
      const QDate moved = out[2].toDate();
      const int row = grid1->MaxRows() + 1;
      addPair((row + 1) / 2, out[0].toString(), out[1].toString());
      lay(row, *s);
      for (int p = 1; p <= 31; ++p) {
        const QDate d = positionDate(year, month, p, startDay_);
        if (d.isValid() && d >= moved) {
          greyCell(p + 4, row, true);
          greyCell(p + 4, row + 1, true);
        }
      }
      ++count;
    }
    db::Recordset in = c.open(QStringLiteral("SELECT fcode, wrtdate FROM trsPersonMove WHERE newdpt = ?"
                                             " AND wrtdate >= ? AND wrtdate < ?"),
                              {dept, from, to});
    for (; !in.EOF_(); in.MoveNext()) {
      const QDate moved = in[1].toDate();
      for (int row = 1; row <= grid1->MaxRows(); row += 2) {
        if (grid1->GetText(2, row) != in[0].toString()) continue;
        for (int p = 1; p <= 31; ++p) {
          const QDate d = positionDate(year, month, p, startDay_);
          if (d.isValid() && d < moved) {
            greyCell(p + 4, row, false);
            greyCell(p + 4, row + 1, false);
          }
        }
      }
    }
    Label7->setText(count > 0 ? QStringLiteral("查询记录:%1条").arg(count) : QStringLiteral("查询无结果！"));
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKq2_Record: %s\n", e.what());
  }
  grid1->setRedraw(true);
}

void frmKq2_Record::cmdAsk_Click() {
  if (Text2->text().trimmed().isEmpty() || Text3->text().trimmed().isEmpty()) {  // blanks alone are no value
    showMessage(QStringLiteral("请输入年份或月份！"), ui::vbExclamation);
    return;
  }
  const std::pair<QLineEdit*, const char*> quoted[] = {
      {txtName, "姓名能出现引号!"}, {txtCode, "工号出现引号!"},   {Text2, "年不能出现引号!"},
      {Text3, "月份不能出现引号!"}, {txtDay, "日不能出现引号!"}, {Text4, "部门负责人不能出现引号!"},
      {Text5, "考勤员不能出现引号!"}};
  for (const auto& [b, message] : quoted)
    if (b->text().contains(QLatin1Char('\''))) {
      showMessage(QString::fromUtf8(message), ui::vbInformation);
      return;
    }
  if (typedMonth(Text3->text()) == 0) {
    showMessage(typedMonthMessage(), ui::vbExclamation);
    Text3->setFocus();
    Text3->selectAll();
    return;
  }
  int day = 0;
  if (chkDay->isChecked()) {
    double v = 0;
    const QString text = txtDay->text().trimmed();
    if (!vb::parseNumber(text, v) || v != std::floor(v) || v < 1 || v > 31 || text.contains(QLatin1Char('.'))) {
      showMessage(QStringLiteral("‘日’查询条件的文本框中的值应是1～31之间的整数！"), ui::vbCritical);
      return;
    }
    day = int(v);
  }
  try {
    db::Params params;
    QString where = monthCondition(storedMonthTexts(int(vb::Val(Text2->text())), typedMonth(Text3->text())), params);
    // Prefix searches: a "%" or "_" typed is a plain character.
    auto prefix = [&](const char* column, const QString& text) {
      where += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QString::fromLatin1(column));
      params.push_back(text);
      params.push_back(text);
    };
    if (!Combo2->currentText().isEmpty()) prefix("depart", Combo2->currentText());
    if (chkCode->isChecked()) prefix("fcode", txtCode->text().trimmed());
    if (chkName->isChecked()) prefix("fName", txtName->text().trimmed());
    if (chkChgman->isChecked()) prefix("chgman", Text4->text().trimmed());
    if (chkKqman->isChecked()) prefix("kqman", Text5->text().trimmed());
    if (day > 0) {
      const QString mark = Combo1->currentText().left(1);
      where += QStringLiteral(" AND (COALESCE(m%1, '') = ? OR COALESCE(a%1, '') = ?)").arg(day);
      params.push_back(mark);
      params.push_back(mark);
    }
    const std::vector<StoredRow> rows =
        readRows(QStringLiteral("SELECT * FROM tKq_Data_Simple WHERE ") + where + QStringLiteral(" ORDER BY fAutoID"), params,
                 startDay_);
    grid1->setRedraw(false);
    grid1->setMaxRows(0);
    showDayColumns(int(vb::Val(Text2->text())), typedMonth(Text3->text()));
    int pair = 0;
    for (const StoredRow& s : rows) {
      addPair(++pair, s.code, s.name);
      const int row = 2 * pair - 1;
      txtKqman->setText(s.kqman);
      txtchgman->setText(s.chgman);
      grid1->SetText(36, row, s.goday);
      grid1->SetText(37, row, s.lostday);
      grid1->SetText(38, row, s.demo);
      for (int p = 1; p <= 31; ++p) {
        grid1->SetText(p + 4, row, s.morning.value(p - 1));
        grid1->SetText(p + 4, row + 1, s.afternoon.value(p - 1));
      }
    }
    grid1->setRedraw(true);
    if (pair > 0) {
      Label7->setText(QStringLiteral("查询记录:%1条").arg(pair));
    } else {
      Label7->setText(QStringLiteral("查询无结果！"));
      showMessage(QStringLiteral("没有符合条件的记录！"), ui::vbExclamation);
    }
  } catch (const db::Error& e) {
    grid1->setRedraw(true);
    std::fprintf(stderr, "zk_Kq_Ocx: frmKq2_Record: %s\n", e.what());
  }
}

bool frmKq2_Record::cmdInput_Click() {
  if (grid1->MaxRows() < 1 || grid1->GetText(2, 1).trimmed().isEmpty()) {
    showMessage(QStringLiteral("请输入员工姓名及工号!"), ui::vbInformation);
    return false;
  }
  const QString dept = cobDept->currentText();
  if (dept.trimmed().isEmpty()) {
    showMessage(QStringLiteral("请选择部门！"), ui::vbExclamation);
    return false;
  }
  if (txtMonth->text().trimmed().isEmpty() || txtYear->text().trimmed().isEmpty()) {
    showMessage(QStringLiteral("请输入年月！"), ui::vbExclamation);
    return false;
  }
  // The save checks the year and month as leaving their boxes does: nothing is asked or
  // stored under a month that does not exist.
  if (!leaveCheck(txtYear, true) || !leaveCheck(txtMonth, true)) return false;
  const int year = headerYear(), month = headerMonth();
  if (showMessage(QStringLiteral("确定要对当天进行默认出勤处理吗？"), ui::vbQuestion + ui::vbYesNo) == ui::vbYes) {
    // Today's column only when today lies in the register month shown.
    const QDate today = QDate::currentDate();
    for (int p = 1; p <= 31; ++p) {
      if (positionDate(year, month, p, startDay_) != today) continue;
      for (int r = 1; r <= grid1->MaxRows(); ++r)
        if (!grid1->cellStyle(p + 4, r).locked && grid1->GetText(p + 4, r).isEmpty())
          grid1->SetText(p + 4, r, QStringLiteral("√"));
    }
  }
  std::vector<RegisterRow> rows;
  for (int r = 1; r <= grid1->MaxRows(); r += 2) {
    RegisterRow row;
    row.code = grid1->GetText(2, r);
    row.name = grid1->GetText(3, r);
    row.demo = grid1->GetText(38, r);
    for (int p = 1; p <= 31; ++p) {
      row.morning << grid1->GetText(p + 4, r);
      row.afternoon << (r + 1 <= grid1->MaxRows() ? grid1->GetText(p + 4, r + 1) : QString());
    }
    rows.push_back(row);
  }
  SaveRefusal refusal;
  try {
    refusal = saveRegister(dept, year, month, txtchgman->text(), txtKqman->text(), rows, startDay_);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKq2_Record: %s\n", e.what());
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    return false;
  }
  if (refusal.pair > 0) {
    showMessage(refusal.message, refusal.icon);
    grid1->SetSelection(1, 2 * refusal.pair - 1, grid1->MaxCols(), 2 * refusal.pair);
    grid1->SetActiveCell(2, 2 * refusal.pair - 1);
    return false;
  }
  setInputSaved();
  showMessage(QStringLiteral("存盘完毕！"), ui::vbInformation);
  return true;
}

void frmKq2_Record::cmdDel_Click() {
  const int row = grid1->ActiveRow();
  const QString code = row >= 1 && row <= grid1->MaxRows() ? grid1->GetText(2, row) : QString();
  const QString dept = cobDept->currentText();
  const int year = headerYear(), month = headerMonth();
  try {
    if (code.isEmpty() || countRegisterRows(code, dept, year, month) == 0) {
      showMessage(QStringLiteral("没找到相关记录,或没选在姓名、工号行上，删除失败！"));
      return;
    }
    // Only the owner deletes: told before any question.
    if (kq().UserName.isEmpty() || kq().UserName != kq().ZgName) {
      showMessage(QStringLiteral("只有最高权限者才可删除考勤记录！"), ui::vbExclamation);
      return;
    }
    if (showMessage(QStringLiteral("真的要删除") + grid1->GetText(3, row) + QStringLiteral("的记录吗？"),
                    ui::vbInformation + ui::vbYesNo, QStringLiteral("小心谨慎")) != ui::vbYes)
      return;
    deleteRegisterRows(code, dept, year, month);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKq2_Record: %s\n", e.what());
    return;
  }
  grid1->DeleteRows(row, 2);
  grid1->setMaxRows(std::max(grid1->MaxRows() - 2, 0));
  showMessage(QStringLiteral("删除成功！"), ui::vbInformation);
}

void frmKq2_Record::cmdPrint_Click() {
  kq().ShowMode = 1;
  const bool query = optask->isChecked();
  QStringList fields{QStringLiteral("部门"),   query ? Combo2->currentText() : cobDept->currentText(),
                     QStringLiteral("年份"),   query ? Text2->text() : txtYear->text(),
                     QStringLiteral("月份"),   query ? Text3->text() : txtMonth->text(),
                     QStringLiteral("负责人"), txtchgman->text(),
                     QStringLiteral("考勤员 “"), txtKqman->text()};
  printGrid(fields, grid1, QStringLiteral("考勤登计表"), {}, {}, {},
             {QStringLiteral("部门"), QStringLiteral("年份"), QStringLiteral("月份")});
}

void frmKq2_Record::cmdQuit_Click() { unloadAsked(); }

void openRegisterWindow(bool entry) {
  frmKq2_Record f;
  f.ensureLoaded();
  if (entry) f.optModi_Click();
  else f.optask_Click();
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
