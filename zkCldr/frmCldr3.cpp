#include "zkCldr/frmCldr3.h"

#include "db/Connection.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zkCldr/GridPanel.h"
#include "zkCldr/frmCldr2.h"
#include "zkCldr/mdlCalendar.h"
#include "zkCldr/zkCalendar.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <cmath>
#include <cstdio>

namespace zkCldr {

namespace {

constexpr int kWidth = 9465, kHeight = 6615;
constexpr int kMiddleTop = 300, kBottomTop = 6240;
const std::array<int, 8> kXs = {45, 1380, 2715, 4050, 5385, 6720, 8055, 9390};
const std::array<int, 8> kYs = {135, 450, 1365, 2280, 3195, 4110, 5025, 5940};
constexpr int kLabelH = 195, kMemoH = 450, kNoticeH = 180;
const QColor kRed(255, 0, 0);

QLabel* label(QWidget* parent, const QString& text, int l, int t, int w, int h) {
  auto* lb = new QLabel(text, parent);
  ui::place(lb, l, t, w, h);
  return lb;
}

void setColors(QWidget* w, const QColor& text, const QColor& back) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Window, back);
  w->setPalette(p);
}

bool isNumber(const QString& text) { return !text.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(text)); }

// The year a box's number stands for, within the table's years.
int yearOf(const QString& text) {
  return vb::CInt(std::clamp(vb::Val(text), double(kFirstYear), double(kLastYear)));
}

}  // namespace

frmCldr3::frmCldr3(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("月历查询"));
  setFixedSizeTw(kWidth, kHeight);
  const QColor gridBack = palette().color(QPalette::HighlightedText);

  // The top panel stands 135 above the client area in the design; its controls are placed
  // where they show.
  fraTop = new QFrame(this);
  place(fraTop, 0, 0, kWidth, 420);
  txtYear = new QLineEdit(fraTop);
  ui::place(txtYear, 150, 75, 675, 285);
  txtYear->setMaxLength(4);
  label(fraTop, QStringLiteral("年"), 850, 120, 180, 195);
  vscYear = new QScrollBar(Qt::Vertical, fraTop);
  ui::place(vscYear, 1005, 60, 240, 300);
  vscYear->setInvertedAppearance(true);
  vscYear->setInvertedControls(true);
  vscYear->setRange(kFirstYear, kLastYear);
  cboMonth = new QComboBox(fraTop);
  ui::place(cboMonth, 1305, 60, 1005, 300);
  for (int m = 1; m <= 12; ++m) cboMonth->addItem(m < 10 ? QStringLiteral("%1 月").arg(m) : QStringLiteral("%1月").arg(m));
  lblToday1 = label(fraTop, QStringLiteral("今日:"), 2415, 120, 450, 210);
  QFont link = lblToday1->font();
  link.setUnderline(true);
  lblToday1->setFont(link);
  setColors(lblToday1, QColor(0, 0, 255), palette().color(QPalette::Window));
  lblToday1->setCursor(Qt::PointingHandCursor);
  lblToday2 = label(fraTop, QString(), 2910, 120, 2200, 210);
  auto* line = new QFrame(fraTop);
  line->setFrameShape(QFrame::HLine);
  ui::place(line, 2370, 330, 2545, 30);
  lblUser = label(fraTop, QString(), 5160, 120, 660, 210);
  chkMemo[0] = new QCheckBox(QStringLiteral("个人安排"), fraTop);
  ui::place(chkMemo[0], 5805, -15, 1050, 240);
  chkMemo[1] = new QCheckBox(QStringLiteral("公司公告"), fraTop);
  ui::place(chkMemo[1], 5805, 165, 1050, 240);
  cmdArrange = new QPushButton(QStringLiteral("日历"), fraTop);
  ui::place(cmdArrange, 7650, 30, 810, 345);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraTop);
  ui::place(cmdQuit, 8520, 30, 810, 345);
  setCancelButton(cmdQuit);

  fraMiddle = new GridPanel(this, kXs, kYs);
  place(fraMiddle, 0, kMiddleTop + 120, kWidth, 6015 - 120);
  fraMiddle->setAutoFillBackground(true);
  setColors(fraMiddle, Qt::black, gridBack);
  auto* Shape1 = new QFrame(fraMiddle);
  Shape1->setAutoFillBackground(true);
  setColors(Shape1, Qt::black, palette().color(QPalette::Button));
  ui::place(Shape1, 60, 150, 9330, 300);
  const int weekLefts[7] = {465, 1815, 3150, 4485, 5820, 7155, 8490};
  const char* weekNames[7] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  for (int c = 0; c < 7; ++c) {
    QLabel* l = label(fraMiddle, QString::fromUtf8(weekNames[c]), weekLefts[c], 210, 600, 210);
    setColors(l, c == 0 ? kRed : Qt::black, palette().color(QPalette::Button));
  }
  for (int i = 0; i < 31; ++i) {
    QLabel* day = label(fraMiddle, QString::number(i + 1), 75, 480, 1290, kLabelH);
    day->setAutoFillBackground(true);
    setColors(day, Qt::black, gridBack);
    auto* memo = new QPlainTextEdit(fraMiddle);
    ui::place(memo, 90, 690, 1260, kMemoH);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->viewport()->setCursor(Qt::PointingHandCursor);
    {
      QPalette p = memo->palette();
      p.setColor(QPalette::Base, gridBack);
      memo->setPalette(p);
    }
    QLabel* notice = label(fraMiddle, QString(), 90, 1155, 1260, kNoticeH);
    for (QObject* o : {static_cast<QObject*>(day), static_cast<QObject*>(memo->viewport()), static_cast<QObject*>(notice)}) {
      o->setProperty("day", i);
      o->installEventFilter(this);
    }
    lblDay1[size_t(i)] = day;
    txtMemo[size_t(i)] = memo;
    lblMemo[size_t(i)] = notice;
  }

  fraBottom = new QFrame(this);
  place(fraBottom, 0, kBottomTop, kWidth, kHeight - kBottomTop);
  txtDetail2 = new QLineEdit(fraBottom);
  ui::place(txtDetail2, 0, 90, 9450, 285);
  {
    QPalette p = txtDetail2->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Button));
    txtDetail2->setPalette(p);
  }
  ui::ByteLimitRules rules;
  rules.maxBytes = kDetailBytes;
  rules.pasteTooLong = [] { ui::MsgBox(QStringLiteral("文本太小,无法容纳剪贴板数据."), ui::vbInformation); };
  ui::limitBytes(txtDetail2, rules);
  Command1 = new QPushButton(QStringLiteral("公司公告"), fraBottom);
  Command1->setStyleSheet(QStringLiteral("background: rgb(255,192,192);"));
  ui::place(Command1, 30, 555, 615, 465);
  txtDetail1 = new QPlainTextEdit(fraBottom);
  txtDetail1->setReadOnly(true);
  txtDetail1->setFocusPolicy(Qt::NoFocus);
  ui::place(txtDetail1, 675, 555, 8790, 480);

  for (QWidget* w : {static_cast<QWidget*>(txtYear), static_cast<QWidget*>(cboMonth), static_cast<QWidget*>(txtDetail2),
                     static_cast<QWidget*>(lblToday1)})
    w->installEventFilter(this);

  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  connect(cmdArrange, &QPushButton::clicked, this, &frmCldr3::cmdArrange_Click);
  connect(vscYear, &QScrollBar::valueChanged, this, &frmCldr3::vscYear_Change);
  connect(cboMonth, &QComboBox::activated, this, &frmCldr3::cboMonth_Click);
}

frmCldr3::~frmCldr3() = default;

void frmCldr3::Form_Load() {
  ui::centerForm(*this);
  CalendarState& s = calendarState();
  opened_ = openForWindow(*this, conn_, {s.SQLData, s.UserPath, s.Password, s.UserID, s.Default}, "frmCldr3");
  if (!opened_) {
    unload();
    return;
  }
  for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(true);
  if (!s.myDate.isValid()) s.myDate = QDate::currentDate();
  lblToday2->setText(todayText(QDate::currentDate()));
  lblUser->setText(s.UserName.isEmpty() ? QString() : QStringLiteral("(") + s.UserName + QStringLiteral(")"));
  notices_ = s.calendarLayout != 0;
  chkMemo[0]->setChecked(notices_);
  chkMemo[1]->setVisible(notices_);
  for (int i = 0; i < 31; ++i) lblMemo[size_t(i)]->setVisible(notices_);
  setMyDate(s.myDate);
}

void frmCldr3::Form_Unload(int& /*cancel*/) {
  saveArrangement();
  conn_.reset();
  opened_ = false;
  row_ = nullptr;
  detailDay_ = QDate();
  month_.clear();
}

void frmCldr3::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  const int panelH = std::max(0, ui::pxToTwips(height()) - kBottomTop);
  ui::place(fraBottom, 0, kBottomTop, kWidth, panelH);
  ui::place(txtDetail2, 0, 90, 9450, std::max(0, panelH - 90));
}

bool frmCldr3::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->isEnabled()) {
      if (watched == lblToday1) lblToday1_Click();
      else if (watched->property("day").isValid()) {
        lblDay_Click(watched->property("day").toInt());
        return true;
      }
    }
  } else if (type == QEvent::FocusIn) {
    if (watched == txtYear) txtYear_GotFocus();
  } else if (type == QEvent::FocusOut) {
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && isLoaded() && opened_) {
      if (watched == txtYear) txtYear_LostFocus();
      else if (watched == txtDetail2) txtDetail2_Validate();
    }
  } else if (type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (watched == txtYear || watched == cboMonth)) {
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmCldr3::setMyDate(const QDate& day) {
  saveArrangement();
  CalendarState& s = calendarState();
  s.myDate = day.isValid() ? day : QDate::currentDate();
  if (!isLoaded() || !opened_) return;
  {
    const QSignalBlocker b1(cboMonth), b2(vscYear);
    txtYear->setText(QString::number(s.myDate.year()));
    appliedYear_ = txtYear->text();
    cboMonth->setCurrentIndex(s.myDate.month() - 1);
    vscYear->setValue(s.myDate.year());
  }
  row_ = calendarRow(s.myDate.year());
  redrawMonthView();
  lblDay_Click(s.myDate.day() - 1);
}

void frmCldr3::markSelected(int index, bool selected) {
  if (index < 0 || index > 30) return;
  QLabel* l = lblDay1[size_t(index)];
  const bool red = l->palette().color(QPalette::WindowText) == kRed;
  const QColor back = selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::HighlightedText);
  const QColor text = red ? kRed : selected ? QColor(255, 255, 255) : QColor(Qt::black);
  setColors(l, text, back);
}

void frmCldr3::get_TheDay(int myYear, int myMonth, int myDay) {
  CalendarState& s = calendarState();
  markSelected(s.myDate.day() - 1, false);
  const int n = QDate(myYear, myMonth, 1).daysInMonth();
  s.myDate = QDate(myYear, myMonth, std::clamp(myDay, 1, n));
  markSelected(s.myDate.day() - 1, true);
}

void frmCldr3::redrawMonthView() {
  const int year = isNumber(txtYear->text()) ? yearOf(txtYear->text()) : vscYear->value();
  get_TheDay(year, cboMonth->currentIndex() + 1, calendarState().myDate.day());
  loadMonthArrangements();
  drawMonthView();
}

void frmCldr3::loadMonthArrangements() {
  const CalendarState& s = calendarState();
  month_.clear();
  try {
    month_ = monthArrangements(*conn_, s.UserName, s.myDate.year(), s.myDate.month());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmCldr3.loadMonthArrangements: %s\n", e.what());
  }
  for (int i = 0; i < 31; ++i) {
    const auto it = month_.find(i + 1);
    txtMemo[size_t(i)]->setPlainText(it == month_.end() ? QString() : it->second);
  }
}

void frmCldr3::drawMonthView() {
  const QDate day = calendarState().myDate;
  const QDate first(day.year(), day.month(), 1);
  const int n = first.daysInMonth();
  for (int i = 27; i < 31; ++i) {
    lblDay1[size_t(i)]->setVisible(i < n);
    txtMemo[size_t(i)]->setVisible(i < n);
    lblMemo[size_t(i)]->setVisible(i < n && notices_);
  }
  const int memoH = notices_ ? kMemoH : kMemoH + kNoticeH;
  for (int i = 0; i < n; ++i) {
    const QDate d = first.addDays(i);
    const Cell c = cellOf(d);
    const int left = kXs[size_t(c.column)] + 30, top = kYs[size_t(c.row + 1)] + 30;
    ui::place(lblDay1[size_t(i)], left, top, 1290, kLabelH);
    ui::place(txtMemo[size_t(i)], left, top + kLabelH + 15, 1260, memoH);
    if (notices_) ui::place(lblMemo[size_t(i)], left, top + kLabelH + 15 + memoH + 15, 1260, kNoticeH);
    setColors(lblDay1[size_t(i)], c.column == 0 ? kRed : Qt::black, palette().color(QPalette::HighlightedText));
    QString lunar;
    if (row_ && row_->a0 == d.year()) lunar = dayLabel(*row_, d).text;
    lblDay1[size_t(i)]->setText(QStringLiteral("%1").arg(i + 1, 2) + QStringLiteral("日     ") + lunar);
  }
  nl_24JQ();
  markSelected(day.day() - 1, true);
}

void frmCldr3::nl_24JQ() {
  // dayLabel puts the term names already; the colour stays that of the day number.
  if (!row_) return;
  const int m = calendarState().myDate.month();
  for (int t = 2 * m - 1; t <= 2 * m; ++t) {
    const QDate e = row_->terms[size_t(t - 1)];
    if (!e.isValid() || e.month() != m || e.year() != row_->a0) continue;
    QLabel* l = lblDay1[size_t(e.day() - 1)];
    l->setText(l->text().left(8) + QString::fromUtf8(kTermNames[size_t(t - 1)]));
  }
}

void frmCldr3::showSelectedText() {
  const QDate d = calendarState().myDate;
  const auto it = month_.find(d.day());
  detailDay_ = d;
  storedText_ = it == month_.end() ? QString() : it->second;
  ui::setBoxText(txtDetail2, storedText_);
  txtDetail1->setPlainText(lblMemo[size_t(d.day() - 1)]->text());
}

void frmCldr3::lblDay_Click(int index) {
  if (!opened_) return;
  saveArrangement();
  const QDate d = calendarState().myDate;
  if (index < 0 || index >= QDate(d.year(), d.month(), 1).daysInMonth()) return;
  get_TheDay(d.year(), d.month(), index + 1);
  if (isVisible() && txtDetail2->isVisible()) txtDetail2->setFocus();
  showSelectedText();
}

bool frmCldr3::saveArrangement() {
  if (!opened_ || !detailDay_.isValid()) return false;
  const QString text = txtDetail2->text();
  if (text == storedText_ || !ui::withinLimit(text, kDetailBytes)) return false;
  const CalendarState& s = calendarState();
  bool wrote = false;
  try {
    wrote = writeArrangement(*conn_, s.UserName, detailDay_, text);
    storedText_ = text;
  } catch (const db::Error& e) {
    // The box keeps its text; the next leaving tries again.
    std::fprintf(stderr, "frmCldr3.saveArrangement: %s\n", e.what());
    return false;
  }
  if (detailDay_.year() == s.myDate.year() && detailDay_.month() == s.myDate.month()) {
    if (text.isEmpty()) month_.erase(detailDay_.day());
    else month_[detailDay_.day()] = text;
    txtMemo[size_t(detailDay_.day() - 1)]->setPlainText(text);
  }
  return wrote;
}

void frmCldr3::txtDetail2_Validate() { saveArrangement(); }

void frmCldr3::txtYear_GotFocus() { appliedYear_ = txtYear->text(); }

void frmCldr3::txtYear_LostFocus() {
  const QString text = txtYear->text();
  if (text == appliedYear_) return;
  if (!isNumber(text)) {
    txtYear->setFocus();
    return;
  }
  const double v = vb::Val(text);
  if (v > kLastYear) txtYear->setText(QString::number(kLastYear));
  else if (v < kFirstYear) txtYear->setText(QString::number(kFirstYear));
  applyYear();
}

void frmCldr3::applyYear() {
  appliedYear_ = txtYear->text();
  const int year = yearOf(txtYear->text());
  {
    const QSignalBlocker b(vscYear);
    vscYear->setValue(year);
  }
  const CalendarRow* row = calendarRow(year);
  if (!row) return;   // the grid keeps its month
  saveArrangement();
  row_ = row;
  redrawMonthView();
  showSelectedText();
}

void frmCldr3::vscYear_Change() {
  txtYear->setText(QString::number(vscYear->value()));
  applyYear();
}

void frmCldr3::cboMonth_Click() {
  if (!opened_) return;
  saveArrangement();
  redrawMonthView();
  showSelectedText();
}

void frmCldr3::lblToday1_Click() {
  if (!opened_) return;
  saveArrangement();
  const QDate today = QDate::currentDate();
  setMyDate(today);
}

void frmCldr3::cmdArrange_Click() {
  saveArrangement();
  CalendarState& s = calendarState();
  if (!s.cldr2) s.cldr2 = new frmCldr2();
  s.cldr2->setTheDay(s.myDate);
  if (s.cldr2->isVisible() && s.showmode != 0) {
    unload();
    return;
  }
  if (s.showmode != 0) ui::showModal(*s.cldr2);
  else ui::showModeless(s.cldr2);
}

}  // namespace zkCldr
