/*
 * Edits an employee's family list and, for a married employee, the ten spouse fields kept in
 * tRsBasic_P. Form_Load sets married_ from tRsBasic first, and that flag then decides whether the
 * spouse boxes open, are filled, are checked and are stored. The list is handled by the base page,
 * while the spouse has its own load and its own transaction, and savePage joins the two. For
 * printing, the spouse boxes are copied into the hidden Grid2, so both parts print from a grid.
 */
#include "zk_Rs_Ocx/frmRs_PersonFamily.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDateText.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <optional>

namespace zk_Rs_Ocx {

namespace {

// The label, column and limit arrays share one index with lblName and TxtName, so a change of
// order has to be made in all of them. Index 1 is also used directly as the birth date box.
const char* const kLabels[10] = {"姓    名", "出生日期", "政治面貌", "民    族", "籍    贯",
                                 "电    话", "文化程度", "户籍所在地", "职    务", "工作单位"};
const char* const kColumns[10] = {"fpName", "fpBirthday", "fpZz", "fpMz", "fpJg",
                                  "fpPhone", "fpXl", "fpHj", "fpRz", "fpDw"};
constexpr int kLimits[10] = {10, 10, 10, 20, 40, 20, 20, 20, 20, 60};

}  // namespace

// Takes an index from 0 to 9 and does not check it.
QString frmRs_PersonFamily::spouseColumn(int index) { return QString::fromUtf8(kColumns[index]); }

frmRs_PersonFamily::frmRs_PersonFamily(int editState, QWidget* parent)
    : frmRs_PersonPage(QStringLiteral("家庭情况"), editState, parent) {
  setObjectName(QStringLiteral("frmRs_PersonFamily"));
  setFixedSizeTw(9000, 7400);
  auto* h1 = new QLabel(QStringLiteral("员工家庭成员"), this);
  ui::place(h1, 120, 480, 3000, 300);
  PageList& l = addList(QStringLiteral("tRsfamily"), QStringLiteral("fch,fName,fny,fdw,fZz"), h1->text(), 780, 3000);
  Grid1 = l.grid;
  lblSpouse = new QLabel(QStringLiteral("配偶情况"), this);
  ui::place(lblSpouse, 120, 3900, 1200, 300);
  lblMarryInform = new QLabel(QStringLiteral("(已婚)"), this);
  ui::place(lblMarryInform, 1350, 3900, 2000, 300);
  for (int i = 0; i < 10; ++i) {
    // The first nine fields fill three rows of three and the tenth takes a wide fourth row. Field
    // 5 gets row 1 and column 2, so x is 120 + 2 * 2900 = 5920 and y is 4260 + 390 = 4650.
    const int row = i < 9 ? i / 3 : 3, col = i < 9 ? i % 3 : 0;
    const int x = 120 + col * 2900, y = 4260 + row * 390;
    lblName[size_t(i)] = new QLabel(QString::fromUtf8(kLabels[i]), this);
    ui::place(lblName[size_t(i)], x, y, 1000, 300);
    lblName[size_t(i)]->installEventFilter(this);
    TxtName[size_t(i)] = new QLineEdit(this);
    ui::place(TxtName[size_t(i)], x + 1020, y, i == 9 ? 6680 : 1760, 300);
    checkKeyLen(TxtName[size_t(i)], kLimits[i]);
    TxtName[size_t(i)]->installEventFilter(this);
  }
  TxtName[1]->setToolTip(QStringLiteral("日期格式如：1997-01-01"));
  // A date box: entered by a click too, the whole date is selected, so a typed date replaces it.
  ui::selectAllOnEntry(TxtName[1]);
  // A text stored before is kept as it was read; a typed one is a date or refused.
  spouseBirthday_ = new DateTextBox(
      TxtName[1], [this](const QString& text) { return isDateText(text) || text == birthdayRead_; }, rsDateMessage,
      QStringLiteral("人事管理"));
  // Never shown: it is only the print source for the spouse, filled by fillSpouseGrid just before
  // each print choice.
  Grid2 = new grid::Grid(this);
  Grid2->hide();
  makePrintChoice(h1->text(), lblSpouse->text());
}

void frmRs_PersonFamily::Form_Load() {
  // The married flag: "已婚" or no value counts as married; an employee not found keeps
  // the designed hint and is not.
  try {
    db::Recordset r =
        rsConn().open(QStringLiteral("select fHy from tRsBasic where fCode = ?"), {rs().curStaffCode});
    if (!r.EOF_()) {
      const vb::Variant hy = r[0];
      // The null test comes first, so an employee without a marital status is treated as married
      // and can have a spouse entered.
      married_ = hy.isNull() || hy.toString() == QStringLiteral("已婚");
      lblMarryInform->setText(married_ ? QString() : u'(' + hy.toString() + u')');
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonFamily tRsBasic: %s\n", e.what());
  }
  // The boxes open only for a married employee outside browsing. When the status could not be read
  // they stay closed as well.
  const bool spouseOpen = married_ && editState() != 0;
  lblSpouse->setEnabled(spouseOpen);
  for (QLineEdit* box : TxtName) box->setEnabled(spouseOpen);

  frmRs_PersonPage::Form_Load();

  if (married_) {
    try {
      db::Recordset r =
          rsConn().open(QStringLiteral("select * from tRsBasic_P where fCode = ?"), {rs().curStaffCode});
      // Without a stored row the boxes stay blank, and saveSpouse inserts the row at the first
      // save.
      if (!r.EOF_())
        for (int i = 0; i < 10; ++i) {
          const vb::Variant v = r[spouseColumn(i)];
          TxtName[size_t(i)]->setText(v.isNull() ? QString() : v.toString());
        }
      // Taken from the box and not from the row, so the date check compares like with like. An old
      // text that is no date, or a blank, passes as long as it is unchanged.
      birthdayRead_ = TxtName[1]->text();
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonFamily tRsBasic_P: %s\n", e.what());
    }
  }
  // Captions are looked up for unmarried employees too. Each lookup has its own try, so a failed
  // one keeps its designed label and the rest go on.
  for (int i = 0; i < 10; ++i) {
    try {
      const QString caption = getFieldCaption(rsConn(), QStringLiteral("tRsBasic_P"), spouseColumn(i), rs().Language);
      // A lone tab is the answer that leaves the designed label in place; any other text, even an
      // empty one, replaces it.
      if (caption != QLatin1String("\t")) lblName[size_t(i)]->setText(caption);
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonFamily captions: %s\n", e.what());
    }
  }
  // The buttons are placed from the bottom edge after the base page has loaded: at a height of
  // 7400 their top is 6920.
  const int h = heightTw();
  ui::place(cmdPrint, 4700, h - 480, 1000, 360);
  ui::place(cmdOK, 5800, h - 480, 1000, 360);
  ui::place(cmdQuit, 6900, h - 480, 1000, 360);
}

void frmRs_PersonFamily::layoutPage() {
  layoutList(lists[0], {{"fCh", "称呼", 10, 5},
                        {"fName", "姓名", 10, 11},
                        {"fNy", "出生年月", 12, 10, true},
                        {"fDw", "工作单位、职务或住址", 60, 20.85},
                        {"fZz", "政治面貌", 10, 9}});
  // Only Enter adds a row here.
  lists[0].downAppends = false;
}

// Stores the ten boxes in a transaction of its own, apart from the list, and reports a failure
// itself, so the caller only needs the result.
bool frmRs_PersonFamily::saveSpouse() {
  std::optional<ui::WaitCursor> wait(std::in_place);
  try {
    db::Connection& conn = rsConn();
    db::Transaction tx = conn.begin();
    const QString code = rs().curStaffCode;
    db::Params values;
    QStringList sets;
    // Column terms and values grow in the same pass, which keeps each placeholder matched to its
    // value. The code follows as the eleventh value, for the where clause.
    for (int i = 0; i < 10; ++i) {
      sets << spouseColumn(i) + QStringLiteral(" = ?");
      values.push_back(TxtName[size_t(i)]->text());
    }
    values.push_back(code);
    const int n = conn.execute(QStringLiteral("update tRsBasic_P set %1 where fCode = ?").arg(sets.join(u", ")),
                               values);
    if (n == 0) {
      QStringList cols;
      for (int i = 0; i < 10; ++i) cols << spouseColumn(i);
      // The columns come in the order of the update with fCode last, so the same values are bound
      // again: ten fields and the code make the eleven placeholders.
      conn.execute(QStringLiteral("insert into tRsBasic_P (%1, fCode) values (%2)")
                       .arg(cols.join(u", "), QStringList(11, QStringLiteral("?")).join(u", ")),
                   values);
    }
    tx.commit();
    writeLog(savedText(lblSpouse->text()));
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonFamily spouse save: %s\n", e.what());
  }
  // The wait cursor ends before the message box opens.
  wait.reset();
  showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
  return false;
}

// Returns true only when every part that applies is stored. If the list fails and the spouse
// succeeds, the answer is false and the spouse stays stored; the next attempt simply updates that
// row again.
bool frmRs_PersonFamily::savePage() {
  // Checked before either part is stored, so a refused date stores nothing.
  if (married_ && !spouseBirthday_->check()) return false;
  if (!checkListDates()) return false;
  // The result is kept and not returned at once, so that the spouse below still gets its turn.
  const bool listStored = saveLists(false);
  // The spouse is stored whatever became of the list; the page closes only when both are.
  const bool spouseStored = !married_ || saveSpouse();
  if (!listStored || !spouseStored) return false;
  setInputSaved();
  return true;
}

// Lays the ten fields out as pairs of caption and value, three pairs to a row, from the boxes as
// they stand, including text not yet saved. Field 5 goes to row 2, columns 5 and 6; field 9 goes
// alone to row 4, columns 1 and 2.
void frmRs_PersonFamily::fillSpouseGrid() {
  Grid2->setMaxCols(6);
  Grid2->setMaxRows(4);
  Grid2->ClearRange(-1, -1, -1, -1, true);
  // Odd columns hold captions and even ones values, which get the greater width.
  for (int c = 1; c <= 6; ++c) Grid2->setColWidth(c, c % 2 ? 10 : 12);
  for (int i = 0; i < 10; ++i) {
    const int row = i / 3 + 1, col = (i % 3) * 2 + 1;
    Grid2->SetText(col, row, lblName[size_t(i)]->text());
    Grid2->SetText(col + 1, row, TxtName[size_t(i)]->text());
  }
}

// The spouse grid is refilled at each print, before the choice is shown, because printOption
// prints whatever Grid2 holds.
void frmRs_PersonFamily::cmdPrint_Click() {
  fillSpouseGrid();
  showPrintChoice();
}

// Index 0 prints the family list and any other index the spouse. The heading setting is skipped
// when the print control is not available, and the spouse part is still sent to print.
void frmRs_PersonFamily::printOption(int index) {
  if (index == 0) {
    printPart(Grid1, Check1->text());
    return;
  }
  // The spouse grid's first row prints as its heading row.
  if (com::Control* p = rsControl(QStringLiteral("zkPrint1"))) p->setProp(QStringLiteral("intVar1"), 1);
  printPart(Grid2, Check2->text());
}

void frmRs_PersonFamily::lblName_DblClick(int index) {
  // Browsing or unmarried: the boxes take nothing.
  if (!married_ || editState() == 0) return;
  ui::WaitCursor wait;
  const QString picked = pickBasicFieldItem(spouseColumn(index));
  if (picked.isEmpty()) return;
  TxtName[size_t(index)]->setText(picked);
  // QLineEdit does not report setText as an edit by the user, so the page is told here that its
  // input has changed.
  setInputTyped();
}

// Allowed for an unmarried employee too, since a caption belongs to the field and not to this
// spouse; only browsing refuses it.
void frmRs_PersonFamily::lblName_RightClick(int index) {
  if (editState() == 0) return;
  QString caption = lblName[size_t(index)]->text();
  if (editPageCaption(QStringLiteral("tRsBasic_P"), spouseColumn(index), caption, false))
    lblName[size_t(index)]->setText(caption);
}

// The labels get their double and right clicks from here, as QLabel has no signals for them. Enter
// in a spouse box moves to the next control, and whatever is not handled goes on to the base page.
bool frmRs_PersonFamily::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 10; ++i) {
    if (watched == lblName[size_t(i)]) {
      if (event->type() == QEvent::MouseButtonDblClick) {
        lblName_DblClick(i);
        return true;
      }
      if (event->type() == QEvent::MouseButtonPress &&
          static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        lblName_RightClick(i);
        return true;
      }
    } else if (watched == TxtName[size_t(i)] && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextChild();
        return true;
      }
    }
  }
  return frmRs_PersonPage::eventFilter(watched, event);
}

void openPersonFamily(int editState) {
  frmRs_PersonFamily f(editState);
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
