/*
 * Builds a search condition from rows of tick box, operator and value, one row per column marked
 * as searchable in rptListDetail. Loading the window makes the rows, leaving a value box checks
 * that value, and OK checks the ticked rows again before buildSeekText turns them into m_SQL.
 * Check1, Combo1 and Text1 run in parallel: one index means one row in all three, and index 0 is a
 * hidden template. showSeek copies m_SQL to the record once the window has closed, so a path that
 * does not end in a successful OK has to leave it empty.
 */
#include "zk_Brief/frmSeek.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/DateFns.h"
#include "zk_Brief/frmSeekColSet.h"
#include "zk_Brief/mdlBrief.h"
#include "zk_Brief/mdlSeek.h"
#include "zk_Brief/zkBrief.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace zk_Brief {

namespace {

// Layout of the rows in the panel, twips.
constexpr int kRowTopTw = 60;
constexpr int kRowHeightTw = 285;
constexpr int kCheckLeftTw = 120, kCheckWidthTw = 2100;
constexpr int kComboLeftTw = 2340, kComboWidthTw = 1080;
constexpr int kTextLeftTw = 3540, kTextWidthTw = 2340;
constexpr int kBigHeightTw = 3300, kBigWidthTw = 6300;
constexpr int kScrollWidthTw = 255;

// One property name with two uses: on a combo box it holds the row's column name, on a tick box
// the data-type tag.
const char* const kTag = "Tag";

const QString kQuoteRefused = QStringLiteral("查询条件中，不能包含：引号、单引号...等特殊符号！");

QString tagOf(const QWidget* w) { return w->property(kTag).toString(); }

}  // namespace

frmSeek::frmSeek(QWidget* parent) : ui::Form(parent) {
  lblTitle = new QLabel(QStringLiteral("综合条件查询："), this);
  PicBig = new QFrame(this);
  PicBig->setFrameShape(QFrame::StyledPanel);
  // The rows sit on this panel, which is a child of PicBig. Scrolling moves the panel, and the
  // frame clips what lies outside it.
  PicAsk = new QWidget(PicBig);
  VScroll1 = new QScrollBar(Qt::Vertical, PicBig);
  lblNote = new QLabel(QStringLiteral("注意："), this);
  lblWildcards = new QLabel(QStringLiteral("模糊查询 [like] 可以使用通配符号(单个字符_ 、多个字符%)"), this);
  cmdColSet = new QPushButton(this);
  cmdOk = new QPushButton(this);
  cmdCancel = new QPushButton(this);

  place(lblTitle, 120, 120, 3000, 255);
  place(PicBig, 120, 420, kBigWidthTw, kBigHeightTw);
  ui::place(PicAsk, 0, 0, kBigWidthTw - kScrollWidthTw, kBigHeightTw);
  ui::place(VScroll1, kBigWidthTw - kScrollWidthTw, 0, kScrollWidthTw, kBigHeightTw);
  place(lblNote, 120, 3840, 600, 255);
  place(lblWildcards, 720, 3840, 5700, 255);
  place(cmdColSet, 120, 4260, 1500, 375);
  place(cmdOk, 3540, 4260, 1350, 375);
  place(cmdCancel, 5070, 4260, 1350, 375);
  setFixedSizeTw(6540, 4800);
  setCancelButton(cmdCancel);
  for (QPushButton* b : {cmdOk, cmdCancel, cmdColSet}) b->setAutoDefault(false);
  VScroll1->setEnabled(false);

  // The invisible template row 0.
  Check1.push_back(new QCheckBox(PicAsk));
  Combo1.push_back(new QComboBox(PicAsk));
  Text1.push_back(new QLineEdit(PicAsk));
  ui::place(Check1[0], kCheckLeftTw, kRowTopTw, kCheckWidthTw, kRowHeightTw);
  ui::place(Combo1[0], kComboLeftTw, kRowTopTw, kComboWidthTw, kRowHeightTw);
  ui::place(Text1[0], kTextLeftTw, kRowTopTw, kTextWidthTw, kRowHeightTw);
  // This is the master list that fillOperators copies for each row; the month operator is not in
  // it and is added only for types that offer it.
  Combo1[0]->addItems({QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("<>"), QStringLiteral("="), kOpLike});
  for (QWidget* w : {static_cast<QWidget*>(Check1[0]), static_cast<QWidget*>(Combo1[0]), static_cast<QWidget*>(Text1[0])})
    w->setVisible(false);
  Combo1[0]->setEnabled(false);
  Text1[0]->setEnabled(false);

  connect(cmdOk, &QPushButton::clicked, this, &frmSeek::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSeek::cmdCancel_Click);
  connect(cmdColSet, &QPushButton::clicked, this, &frmSeek::cmdColSet_Click);
  connect(VScroll1, &QScrollBar::valueChanged, this, &frmSeek::VScroll1_Change);
  // The rows' own events are wired as each row is made (addRow).
}

frmSeek::~frmSeek() = default;

void frmSeek::Form_Load() {
  m_SQL.clear();
  shared::centerForm(*this);
  // The font has to be set before the rows are built, because addRow copies it from the template
  // row.
  setFormFont(*this);
  setSeekCaptions();
  buildConditionRows();
}

void frmSeek::setSeekCaptions() {
  setWindowTitle(getResText(76));
  cmdOk->setText(getResText(14) + QStringLiteral("(&O)"));
  cmdCancel->setText(getResText(15) + QStringLiteral(">>"));
  cmdColSet->setText(getResText(99));
}

QString frmSeek::rowColumn(int i) const { return tagOf(Combo1[size_t(i)]); }
QString frmSeek::rowTag(int i) const { return tagOf(Check1[size_t(i)]); }

// 285 × 1.5 is 427.5, which rounds half to even to 428. The rows therefore start at 60, 488, 916
// and so on.
int frmSeek::rowStepTw() const { return int(vb::roundHalfEven(kRowHeightTw * 1.5)); }

// Appends one widget to each of the three vectors, so that their indexes stay equal. The new index
// k is the old size, and k - 1 steps down puts row 1 exactly where the hidden template lies.
void frmSeek::addRow() {
  const int k = int(Check1.size());
  auto* chk = new QCheckBox(PicAsk);
  auto* cbo = new QComboBox(PicAsk);
  auto* txt = new QLineEdit(PicAsk);
  const int top = kRowTopTw + rowStepTw() * (k - 1);
  ui::place(chk, kCheckLeftTw, top, kCheckWidthTw, kRowHeightTw);
  ui::place(cbo, kComboLeftTw, top, kComboWidthTw, kRowHeightTw);
  ui::place(txt, kTextLeftTw, top, kTextWidthTw, kRowHeightTw);
  chk->setFont(Check1[0]->font());
  cbo->setFont(Combo1[0]->font());
  txt->setFont(Text1[0]->font());
  cbo->setEnabled(false);
  txt->setEnabled(false);
  Check1.push_back(chk);
  Combo1.push_back(cbo);
  Text1.push_back(txt);
  for (QWidget* w : {static_cast<QWidget*>(chk), static_cast<QWidget*>(cbo), static_cast<QWidget*>(txt)}) {
    w->installEventFilter(this);
    // Rows can be added while the window is already showing, after the column chooser; Qt keeps a
    // child made then hidden until it is shown explicitly.
    w->setVisible(true);
  }
  // The lambda keeps the widget and asks rowOf for its index at click time, so no row number is
  // stored in the connection.
  connect(chk, &QCheckBox::clicked, this, [this, chk] { Check1_Click(rowOf(chk)); });
}

// The widgets leave the vectors before they are deleted, so an event raised while they go finds no
// row in rowOf. It must not be called with only row 0 left, as the template would go.
void frmSeek::removeLastRow() {
  QWidget* row[] = {Check1.back(), Combo1.back(), Text1.back()};
  Check1.pop_back();
  Combo1.pop_back();
  Text1.pop_back();
  for (QWidget* w : row) {
    w->removeEventFilter(this);
    delete w;
  }
}

// Answers -1 for a widget that is in no row, and also for the template, because the search starts
// at 1. The handlers treat a result below 1 as nothing to do.
int frmSeek::rowOf(QObject* widget) const {
  for (size_t i = 1; i < Check1.size(); ++i)
    if (Check1[i] == widget || Combo1[i] == widget || Text1[i] == widget) return int(i);
  return -1;
}

// Starts from the full template list and strikes out what the row's type does not allow, so the
// operators keep the template's order. The row's tag must be set before the call.
void frmSeek::fillOperators(int i) {
  QComboBox* cbo = Combo1[size_t(i)];
  cbo->clear();
  for (int j = 0; j < Combo1[0]->count(); ++j) cbo->addItem(Combo1[0]->itemText(j));
  const QStringList ops = seekOperators(rowTag(i));
  const QString month = kOpMonth;
  if (ops.contains(month)) cbo->addItem(month);
  // Runs backwards, so that removing an item does not shift those still to be looked at.
  for (int j = cbo->count() - 1; j >= 0; --j)
    if (!ops.contains(cbo->itemText(j))) cbo->removeItem(j);
  // A preset operator that is not in the list gives -1, which leaves the combo box without a
  // selection.
  cbo->setCurrentIndex(cbo->findText(presetOperator(rowTag(i))));
}

// Runs at load and again after the column chooser. Existing rows are relabelled in place, and only
// the difference in number is added or removed at the end.
void frmSeek::buildConditionRows() {
  std::shared_ptr<db::Connection> conn;
  if (!openBriefConnection(conn)) {
    briefMsgBox(getResText(87), ui::vbCritical, windowTitle());
    return;
  }
  db::Recordset rs;
  try {
    rs = conn->open(QStringLiteral("select * from rptListDetail where ") +
                        conn->dialect().equalsNoCase(QStringLiteral("ftable")) +
                        QStringLiteral(" and FieldSeek<>0 order by OrderID"),
                    {record().myTable});
  } catch (const db::Error& e) {
    conn->close();
    reportDbError("buildConditionRows", e, windowTitle());
    return;
  }
  const int n = int(rs.RecordCount());
  const int step = rowStepTw();

  // The panel is n row steps high plus 0.6 of a step to spare, and at least as high as the frame.
  // Seven rows give 7.6 × 428 = 3253 and need no scrolling; eight give 3681, so the scroll range
  // becomes 0 to 381.
  int panelTw = int(vb::roundHalfEven((n + 0.6) * step));
  if (panelTw < kBigHeightTw) panelTw = kBigHeightTw;
  // The -15 is the same offset VScroll1_Change applies, so this is the panel's position for scroll
  // value 0.
  ui::place(PicAsk, 0, -15, kBigWidthTw - kScrollWidthTw, panelTw);
  if (panelTw > kBigHeightTw) {
    const int max = panelTw - kBigHeightTw;
    VScroll1->setEnabled(true);
    VScroll1->setRange(0, max);
    VScroll1->setPageStep(int(vb::roundHalfEven(max * 0.1)));
    VScroll1->setSingleStep(int(vb::roundHalfEven(max * 0.05)));
  } else {
    VScroll1->setEnabled(false);
    VScroll1->setRange(0, 0);
  }

  // The caption column depends on the language: Language 1 reads FieldName_1.
  const QString caption = QStringLiteral("FieldName_%1").arg(record().Language);
  int k = 1;
  for (; !rs.EOF_(); rs.MoveNext(), ++k) {
    if (k > rowCount()) addRow();
    Combo1[size_t(k)]->setProperty(kTag, rs[QStringLiteral("FieldName")].toString());
    Check1[size_t(k)]->setText(rs[caption].toString());
    Check1[size_t(k)]->setProperty(kTag, seekDataTag(rs[QStringLiteral("FieldDataType")]));
    fillOperators(k);
  }
  while (rowCount() > n) removeLastRow();
  conn->close();
}

void frmSeek::Check1_Click(int i) {
  if (i < 1) return;
  const bool on = Check1[size_t(i)]->isChecked();
  Combo1[size_t(i)]->setEnabled(on);
  Text1[size_t(i)]->setEnabled(on);
}

// Brings a row reached by keyboard into view by moving the panel up until the row's lower edge
// meets the frame's. Row 10 starts at 3912 and ends at 4197; with an inner height of 3270 the
// panel's top goes to -927.
void frmSeek::Check1_GotFocus(int i) {
  if (i < 1) return;
  const QCheckBox* chk = Check1[size_t(i)];
  const int topTw = ui::rectTw(chk).top(), heightTw = ui::rectTw(chk).height();
  const int panelTopTw = ui::rectTw(PicAsk).top();
  const int innerTw = ui::pxToTwips(PicBig->contentsRect().height());
  if (topTw + heightTw + panelTopTw > innerTw)
    ui::place(PicAsk, 0, innerTw - topTw - heightTw, ui::rectTw(PicAsk).width(), ui::rectTw(PicAsk).height());
}

// The scroll value is already in twips, so a value of 381 puts the panel's top at -396.
void frmSeek::VScroll1_Change() {
  ui::place(PicAsk, 0, -VScroll1->value() - 15, ui::rectTw(PicAsk).width(), ui::rectTw(PicAsk).height());
}

bool frmSeek::checkConditionValue(int i) {
  QLineEdit* box = Text1[size_t(i)];
  QString value = box->text();
  // The namespace must be written out, because this method hides the free function of the same
  // name. That function may rewrite value, which is how the normal form gets back into the box.
  switch (zk_Brief::checkConditionValue(rowTag(i), Combo1[size_t(i)]->currentText(), value)) {
    case ValueCheck::Ok:
      if (value != box->text()) box->setText(value);
      return true;
    case ValueCheck::NeedNumber:
      briefMsgBox(getResText(61) + getResText(39), ui::vbExclamation);
      return false;
    case ValueCheck::NeedDate:
      briefMsgBox(getResText(61) + getResText(40), ui::vbExclamation);
      return false;
    case ValueCheck::NeedMonth:
      briefMsgBox(getResText(61) + getResText(9002), ui::vbExclamation);
      return false;
  }
  return false;
}

// Sets cancel only to refuse and leaves it alone otherwise, so callers have to pass it in as
// false.
void frmSeek::Text1_Validate(int i, bool& cancel) {
  if (i < 1 || !Text1[size_t(i)]->text().contains(u'\'')) return;
  briefMsgBox(kQuoteRefused, ui::vbExclamation, windowTitle());
  cancel = true;
}

// A refused value is replaced with one that fits, today's date for a date row and "0" for the
// others. It is then selected, so that the next key typed overwrites it.
void frmSeek::Text1_LostFocus(int i) {
  if (i < 1 || checkConditionValue(i)) return;
  QLineEdit* box = Text1[size_t(i)];
  // A month refused stays as typed, to be mended: today's date is no month.
  if (Combo1[size_t(i)]->currentText() != kOpMonth)
    box->setText(rowTag(i) == kSeekDate ? vb::Today().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("0"));
  box->selectAll();
  box->setFocus();
}

bool frmSeek::eventFilter(QObject* watched, QEvent* event) {
  const int i = rowOf(watched);
  if (i < 1) return ui::Form::eventFilter(watched, event);
  auto* w = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter moves on to the next control and is swallowed here, so it goes no further.
        focusNextChild();
        return true;
      }
      break;
    }
    case QEvent::FocusIn:
      if (w == Check1[size_t(i)]) Check1_GotFocus(i);
      break;
    case QEvent::FocusOut: {
      // Leaving the window for another one is no leaving of the box; nor is a message
      // box that the check itself shows.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (w != Text1[size_t(i)] || checkingFocus_ || reason == Qt::ActiveWindowFocusReason ||
          reason == Qt::PopupFocusReason)
        break;
      // Message boxes and setFocus calls made during the check raise focus events of their own;
      // the flag keeps those from starting a second check.
      checkingFocus_ = true;
      bool cancel = false;
      Text1_Validate(i, cancel);
      // Focus is still changing hands during FocusOut, so taking it back waits for the event loop.
      // With w as the timer's context, the call is dropped if the row has been deleted by then.
      if (cancel) QTimer::singleShot(0, w, [w] { w->setFocus(); });
      else Text1_LostFocus(i);
      checkingFocus_ = false;
      break;
    }
    default:
      break;
  }
  return ui::Form::eventFilter(watched, event);
}

// Stops at the first ticked row that fails, with m_SQL already cleared; rows not ticked are
// neither checked nor used.
bool frmSeek::buildSeekString() {
  m_SQL.clear();
  std::vector<SeekCondition> conditions;
  for (int i = 1; i <= rowCount(); ++i) {
    if (!Check1[size_t(i)]->isChecked()) continue;
    // A box never left still holds what was typed: the quote rule holds here as well.
    bool cancel = false;
    Text1_Validate(i, cancel);
    if (cancel) {
      Text1[size_t(i)]->setFocus();
      return false;
    }
    if (!checkConditionValue(i)) {
      briefMsgBox(getResText(77) + QString::number(i) + getResText(78), ui::vbExclamation, windowTitle());
      return false;
    }
    // The text is read from the box only now, because the check above may have put it into its
    // normal form.
    conditions.push_back({rowColumn(i), rowTag(i), Combo1[size_t(i)]->currentText(), Text1[size_t(i)]->text()});
  }
  try {
    m_SQL = buildSeekText(record().SqlData, conditions);
  } catch (const db::Error& e) {
    reportDbError("buildSeekString", e, windowTitle());
    m_SQL.clear();
    return false;
  }
  return true;
}

void frmSeek::cmdOk_Click() {
  // After a refusal the window stays open, so the value can be mended.
  if (buildSeekString()) unload();
}

void frmSeek::cmdCancel_Click() {
  m_SQL.clear();
  unload();
}

void frmSeek::cmdColSet_Click() {
  frmSeekColSet chooser(this);
  chooser.setTable(record().myTable);
  ui::showModal(chooser);
  // Cancel in the chooser empties BriefName, and the rows then stay as they are.
  if (!record().BriefName.isEmpty()) buildConditionRows();
}

int showSeek(QWidget* parent) {
  frmSeek f(parent);
  const int result = ui::showModal(f);
  // The form is a local object that outlives its own closing, so m_SQL can still be read here.
  record().SqlSeekString = f.m_SQL;
  return result;
}

}  // namespace zk_Brief
