#include "zkCldr/frmCldr2.h"

#include "db/Connection.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zkCldr/GridPanel.h"
#include "zkCldr/frmCldr3.h"
#include "zkCldr/frmCldrAbout.h"
#include "zkCldr/mdlCalendar.h"
#include "zkCldr/zkCalendar.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>
#include <cstdio>

namespace zkCldr {

namespace {

constexpr int kWidth = 5895;
constexpr int kMiddleTop = 765, kMiddleHeight = 3690;
constexpr int kBottomTop = kMiddleTop + kMiddleHeight, kBottomHeight = 2070;
const std::array<int, 8> kXs = {45, 630, 1215, 1800, 2385, 2970, 3555, 4140};
const std::array<int, 8> kYs = {135, 465, 990, 1520, 2040, 2560, 3090, 3615};
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

QLabel* label(QWidget* parent, const QString& text, int l, int t, int w, int h) {
  auto* lb = new QLabel(text, parent);
  ui::place(lb, l, t, w, h);
  return lb;
}

QLineEdit* box(QWidget* parent, int l, int t, int w, int h = 300) {
  auto* e = new QLineEdit(parent);
  ui::place(e, l, t, w, h);
  return e;
}

void setTextColor(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

// Keeps a note box within its bytes for every way text gets in.
void limitMemo(QPlainTextEdit* box, int maxBytes) {
  ui::ByteLimitRules rules;
  rules.maxBytes = maxBytes;
  rules.pasteTooLong = [] { ui::MsgBox(QStringLiteral("文本太小,无法容纳剪贴板数据."), ui::vbInformation); };
  ui::limitBytes(box, rules);
}

// A picture of a calendar leaf for Image1.
QPixmap calendarPicture() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::darkGray);
  p.setBrush(Qt::white);
  p.drawRect(2, 4, 27, 26);
  p.setBrush(QColor(200, 0, 0));
  p.drawRect(2, 4, 27, 8);
  p.setPen(Qt::black);
  QFont f = p.font();
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(2, 12, 28, 18), Qt::AlignCenter, QString::number(QDate::currentDate().day()));
  return pm;
}

bool isNumber(const QString& text) { return !text.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(text)); }

// The year a box's number stands for, within the table's years.
int yearOf(const QString& text) {
  return vb::CInt(std::clamp(vb::Val(text), double(kFirstYear), double(kLastYear)));
}

}  // namespace

frmCldr2::frmCldr2(QWidget* parent) : ui::Form(parent) {
  setFixedSizeTw(kWidth, kBottomTop + kBottomHeight);

  Frame1 = new QFrame(this);
  place(Frame1, 0, 0, kWidth, 420);
  lblToday1 = label(Frame1, QStringLiteral("今日:"), 120, 120, 450, 240);
  QFont link = lblToday1->font();
  link.setUnderline(true);
  lblToday1->setFont(link);
  setTextColor(lblToday1, QColor(0, 0, 255));
  lblToday1->setCursor(Qt::PointingHandCursor);
  lblToday2 = label(Frame1, QString(), 570, 120, 2700, 240);
  auto* line = new QFrame(Frame1);
  line->setFrameShape(QFrame::HLine);
  ui::place(line, 120, 360, 3150, 30);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), Frame1);
  ui::place(cmdQuit, 4830, 45, 960, 345);
  setCancelButton(cmdQuit);

  fraLeft = new QFrame(this);
  place(fraLeft, 0, 420, 4230, 345);
  txtYear = box(fraLeft, 60, 15, 600);
  txtYear->setMaxLength(4);
  label(fraLeft, QStringLiteral("年"), 680, 45, 200, 240);
  vscYear = new QScrollBar(Qt::Vertical, fraLeft);
  ui::place(vscYear, 880, 0, 240, 330);
  // The upper arrow raises the year.
  vscYear->setInvertedAppearance(true);
  vscYear->setInvertedControls(true);
  vscYear->setRange(kFirstYear, kLastYear);
  cboMonth = new QComboBox(fraLeft);
  ui::place(cboMonth, 1200, 15, 900, 300);
  for (int m = 1; m <= 12; ++m) cboMonth->addItem(m < 10 ? QStringLiteral("%1 月").arg(m) : QStringLiteral("%1月").arg(m));
  txtDay = box(fraLeft, 2250, 15, 450);
  txtDay->setMaxLength(2);
  txtDay->setAlignment(Qt::AlignRight);
  label(fraLeft, QStringLiteral("日"), 2720, 45, 200, 240);
  txtHour = box(fraLeft, 3000, 15, 450);
  txtHour->setAlignment(Qt::AlignRight);
  label(fraLeft, QStringLiteral("时"), 3470, 45, 200, 240);

  fraMiddle = new GridPanel(this, kXs, kYs);
  place(fraMiddle, 0, kMiddleTop, 4215, kMiddleHeight);
  fraMiddle->setAutoFillBackground(true);
  {
    QPalette p = fraMiddle->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::HighlightedText));
    fraMiddle->setPalette(p);
  }
  lblMonth0 = label(fraMiddle, QString(), -525, 480, 4845, 2910);
  QFont mark(QStringLiteral("Courier New"), 144);
  mark.setBold(true);
  mark.setItalic(true);
  lblMonth0->setFont(mark);
  lblMonth0->setAlignment(Qt::AlignCenter);
  setTextColor(lblMonth0, QColor(255, 224, 192));
  const int weekLefts[7] = {165, 765, 1350, 1935, 2535, 3105, 3690};
  const char* weekNames[7] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
  for (int c = 0; c < 7; ++c) {
    lblWeek[size_t(c)] = label(fraMiddle, QString::fromUtf8(weekNames[c]), weekLefts[c], 225, 360, 180);
    setTextColor(lblWeek[size_t(c)], c == 0 ? kRed : Qt::black);
  }
  shpSelect = new QFrame(fraMiddle);
  shpSelect->setStyleSheet(QStringLiteral("border: 1px solid rgb(255,0,0); background: transparent;"));
  ui::place(shpSelect, kXs[0] + 30, kYs[1] + 30, 540, 480);
  shpSelect->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (int i = 0; i < 31; ++i) {
    lblDay1[size_t(i)] = label(fraMiddle, QString::number(i + 1), 0, 0, 540, 240);
    lblDay2[size_t(i)] = label(fraMiddle, QString(), 0, 0, 540, 240);
    for (QLabel* l : {lblDay1[size_t(i)], lblDay2[size_t(i)]}) {
      l->setAlignment(Qt::AlignCenter);
      l->setProperty("day", i);
      l->setCursor(Qt::PointingHandCursor);
      l->installEventFilter(this);
    }
  }

  fraRight = new QFrame(this);
  place(fraRight, 4215, 420, 1680, 4035);
  lblDate = label(fraRight, QString(), 0, 30, 1680, 240);
  lblDate->setAlignment(Qt::AlignCenter);
  auto* Picture1 = new QFrame(fraRight);
  Picture1->setFrameShape(QFrame::Box);
  Picture1->setAutoFillBackground(true);
  {
    QPalette p = Picture1->palette();
    p.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(p);
  }
  ui::place(Picture1, 45, 300, 1590, 1920);
  lblNlState = label(Picture1, QStringLiteral("农历(阴历)"), 0, 0, 1590, 255);
  QFont title = lblNlState->font();
  title.setBold(true);
  lblNlState->setFont(title);
  lblNlState->setAlignment(Qt::AlignCenter);
  setTextColor(lblNlState, palette().color(QPalette::Highlight));
  auto* bar = new QFrame(Picture1);
  bar->setStyleSheet(QStringLiteral("background: rgb(0,128,0);"));
  ui::place(bar, 0, 255, 1590, 45);
  txtYear2 = box(Picture1, 30, 345, 480, 270);
  label(Picture1, QStringLiteral("年"), 510, 360, 180, 240);
  txtMonth2 = box(Picture1, 690, 345, 300, 270);
  label(Picture1, QStringLiteral("月"), 990, 360, 180, 240);
  txtDay2 = box(Picture1, 1110, 345, 300, 270);
  label(Picture1, QStringLiteral("日"), 1410, 360, 180, 240);
  for (QLineEdit* e : {txtYear2, txtMonth2, txtDay2}) {
    e->setFrame(false);
    e->setEnabled(false);   // display only: a lunar date is not typed
    e->setAlignment(Qt::AlignRight);
    QPalette p = e->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    e->setPalette(p);
  }
  chkNlMonth = new QCheckBox(QStringLiteral("闰月"), Picture1);
  ui::place(chkNlMonth, 60, 660, 750, 270);
  lblNlMonth = label(Picture1, QStringLiteral("(闰月)"), 840, 675, 700, 240);
  setTextColor(lblNlMonth, kRed);
  lblNlMonth->hide();
  for (int i = 0; i < 4; ++i) {
    lblNl[size_t(i)] = label(Picture1, QString(), 90, 990 + i * 225, 1410, 225);
    QFont f = lblNl[size_t(i)]->font();
    f.setUnderline(true);
    lblNl[size_t(i)]->setFont(f);
    lblNl[size_t(i)]->setAlignment(Qt::AlignCenter);
    setTextColor(lblNl[size_t(i)], QColor(0, 128, 128));
  }
  label(fraRight, QStringLiteral("节假日信息:"), 45, 2280, 1590, 240);
  txtDetail = new QPlainTextEdit(fraRight);
  ui::place(txtDetail, 45, 2535, 1590, 1440);
  limitMemo(txtDetail, kDetailBytes);

  fraBottom = new QFrame(this);
  place(fraBottom, 0, kBottomTop, kWidth, kBottomHeight);
  Image1 = label(fraBottom, QString(), 45, 135, 480, 480);
  Image1->setPixmap(calendarPicture());
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->installEventFilter(this);
  label(fraBottom, QStringLiteral("日程安排:"), 600, 135, 900, 240);
  lblDate2 = label(fraBottom, QString(), 1500, 135, 1800, 240);
  lblUser = label(fraBottom, QString(), 3300, 135, 1400, 240);
  cmdMonthView = new QPushButton(QStringLiteral("月历查询"), fraBottom);
  cmdMonthView->setStyleSheet(QStringLiteral("background: rgb(255,192,192);"));
  // Wider than its design so the caption fits on one line.
  ui::place(cmdMonthView, 4755, 90, 1095, 480);
  txtDetail2 = new QPlainTextEdit(fraBottom);
  ui::place(txtDetail2, 45, 660, kWidth - 90, kBottomHeight - 705);
  limitMemo(txtDetail2, kDetailBytes);

  for (QWidget* w : {static_cast<QWidget*>(txtYear), static_cast<QWidget*>(cboMonth), static_cast<QWidget*>(txtDay),
                     static_cast<QWidget*>(txtHour), static_cast<QWidget*>(txtDetail), static_cast<QWidget*>(txtDetail2),
                     static_cast<QWidget*>(lblToday1)})
    w->installEventFilter(this);

  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  connect(cmdMonthView, &QPushButton::clicked, this, &frmCldr2::cmdMonthView_Click);
  connect(vscYear, &QScrollBar::valueChanged, this, &frmCldr2::vscYear_Change);
  connect(cboMonth, &QComboBox::activated, this, &frmCldr2::cboMonth_Click);
  connect(chkNlMonth, &QCheckBox::clicked, this, &frmCldr2::chkNlMonth_Click);
}

frmCldr2::~frmCldr2() = default;

void frmCldr2::Form_Load() {
  ui::centerForm(*this);
  CalendarState& s = calendarState();
  opened_ = openForWindow(*this, conn_, {s.SQLData, s.UserPath, s.Password, s.UserID, s.Default}, "frmCldr2");
  if (!opened_) {
    unload();
    return;
  }
  for (QWidget* w : findChildren<QWidget*>())
    if (w != txtYear2 && w != txtMonth2 && w != txtDay2) w->setEnabled(true);
  lblUser->setText(s.UserName.isEmpty() ? QString() : QStringLiteral("(") + s.UserName + QStringLiteral(")"));
  lblToday2->setText(todayText(QDate::currentDate()));
  if (s.calendarLayout == 0) {
    setWindowTitle(QStringLiteral("万年通历"));
    setFixedSizeTw(kWidth, kBottomTop);
    fraBottom->hide();
  } else {
    setWindowTitle(QStringLiteral("日程安排"));
    setFixedSizeTw(kWidth, kBottomTop + kBottomHeight);
    fraBottom->show();
  }
  Image1->setToolTip(s.Zorvik);
  showDate();
}

void frmCldr2::Form_Unload(int& /*cancel*/) {
  // A text still in a box when the window closes is kept, as when the box is left.
  saveBoxes();
  conn_.reset();
  opened_ = false;
  row_ = nullptr;
  detailDay_ = QDate();
}

bool frmCldr2::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->isEnabled()) {
      if (watched == lblToday1) lblToday1_Click();
      else if (watched == Image1) Image1_Click();
      else if (watched->property("day").isValid()) lblDay_Click(watched->property("day").toInt());
    }
  } else if (type == QEvent::FocusOut) {
    // Leaving by a switch to another window or a popup is no leaving of the box.
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && isLoaded() && opened_) {
      if (watched == txtYear) txtYear_LostFocus();
      else if (watched == txtDay) txtDay_LostFocus();
      else if (watched == txtHour) txtHour_LostFocus();
      else if (watched == txtDetail) txtDetail_Validate();
      else if (watched == txtDetail2) txtDetail2_Validate();
    }
  } else if (type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (watched == txtYear || watched == cboMonth || watched == txtDay || watched == txtHour)) {
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

int frmCldr2::shownYear() const { return vscYear->value(); }

void frmCldr2::setTheDay(const QDate& day) {
  saveBoxes();
  calendarState().myDate = day;
  if (!isLoaded() || !opened_) return;
  showDate();
}

void frmCldr2::readTheDay() {
  const int year = isNumber(txtYear->text()) ? yearOf(txtYear->text()) : shownYear();
  const QDate first(year, cboMonth->currentIndex() + 1, 1);
  int d = isNumber(txtDay->text()) ? int(std::lround(vb::Val(txtDay->text()))) : 1;
  d = std::clamp(d, 1, first.daysInMonth());
  const QDate day(year, first.month(), d);
  calendarState().myDate = day;
  const QString text = day.toString(QStringLiteral("yyyy年M月d日"));
  lblDate->setText(text);
  lblDate2->setText(text);
}

void frmCldr2::showDate() {
  const CalendarState& s = calendarState();
  const QDate d = s.myDate;
  {
    const QSignalBlocker b1(cboMonth), b2(vscYear);
    txtYear->setText(QString::number(d.year()));
    appliedYear_ = txtYear->text();
    txtDay->setText(QString::number(d.day()));
    txtHour->setText(QString::number(s.myHour));
    cboMonth->setCurrentIndex(d.month() - 1);
    vscYear->setValue(d.year());
  }
  row_ = calendarRow(d.year());
  redrawMonth();
}

void frmCldr2::redrawMonth() {
  readTheDay();
  const QDate d = calendarState().myDate;
  if (vb::Val(txtDay->text()) != d.day()) txtDay->setText(QString::number(d.day()));
  placeSelection();
  drawMonthGrid();
  lblMonth0->setText(QString::number(d.month()));
  lblMonth0->lower();
  showDayDetails();
}

void frmCldr2::drawMonthGrid() {
  const QDate day = calendarState().myDate;
  const QDate first(day.year(), day.month(), 1);
  const int n = first.daysInMonth();
  for (int i = 27; i < 31; ++i) {
    lblDay1[size_t(i)]->setVisible(i < n);
    lblDay2[size_t(i)]->setVisible(i < n);
  }
  const QColor monthStart = palette().color(QPalette::Highlight);
  for (int i = 0; i < n; ++i) {
    const QDate d = first.addDays(i);
    const Cell c = cellOf(d);
    const int left = kXs[size_t(c.column)] + 40, top = kYs[size_t(c.row + 1)] + 50;
    ui::place(lblDay1[size_t(i)], left, top, 540, 240);
    ui::place(lblDay2[size_t(i)], left, top + 230, 540, 240);
    setTextColor(lblDay1[size_t(i)], c.column == 0 ? kRed : Qt::black);
    if (!row_) {
      lblDay2[size_t(i)]->clear();
      continue;
    }
    const DayLabel l = dayLabel(*row_, d);
    lblDay1[size_t(i)]->setProperty("lunarDay", l.lunar.day);
    lblDay2[size_t(i)]->setProperty("lunarMonth", l.lunar.signedMonth());
    lblDay2[size_t(i)]->setText(l.text);
    setTextColor(lblDay2[size_t(i)], l.term ? kRed : l.monthStart ? monthStart : kGreen);
  }
  nl_24JQ();
}

void frmCldr2::nl_24JQ() {
  // dayLabel has named the terms already; this keeps the colour rule in one visible place.
  if (!row_) return;
  const int m = calendarState().myDate.month();
  for (int t = 2 * m - 1; t <= 2 * m; ++t) {
    const QDate e = row_->terms[size_t(t - 1)];
    if (!e.isValid() || e.month() != m || e.year() != row_->a0) continue;
    QLabel* l = lblDay2[size_t(e.day() - 1)];
    l->setText(QString::fromUtf8(kTermNames[size_t(t - 1)]));
    setTextColor(l, kRed);
  }
}

void frmCldr2::placeSelection() {
  const Cell c = cellOf(calendarState().myDate);
  ui::place(shpSelect, kXs[size_t(c.column)] + 30, kYs[size_t(c.row + 1)] + 30, 540, 480);
  shpSelect->raise();
}

void frmCldr2::showDayDetails() {
  CalendarState& s = calendarState();
  if (row_ && row_->a0 == s.myDate.year()) convertDate(s);
  chkNlMonth->setChecked(s.NL_Month2 < 0);
  lblNlMonth->setVisible(chkNlMonth->isChecked());
  txtYear2->setText(QString::number(s.NL_Year2));
  txtMonth2->setText(QString::number(std::abs(s.NL_Month2)));
  txtDay2->setText(QString::number(s.NL_Day2));
  lblNl[0]->setText(s.NL_Year1);
  lblNl[1]->setText(s.NL_Month1);
  lblNl[2]->setText(s.NL_Day1);
  lblNl[3]->setText(s.NL_Hour1);
  loadDiary();
  if (s.calendarLayout != 0) loadArrangement();
}

void frmCldr2::loadDiary() {
  const QDate day = calendarState().myDate;
  QString text;
  try {
    text = readDiary(*conn_, day);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmCldr2.loadDiary: %s\n", e.what());
  }
  detailDay_ = day;
  storedNote_ = text;
  const QSignalBlocker b(txtDetail);
  txtDetail->setPlainText(text);
}

void frmCldr2::loadArrangement() {
  const CalendarState& s = calendarState();
  QString text;
  try {
    text = readArrangement(*conn_, s.UserName, s.myDate);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmCldr2.loadArrangement: %s\n", e.what());
  }
  storedArrangement_ = text;
  const QSignalBlocker b(txtDetail2);
  txtDetail2->setPlainText(text);
}

bool frmCldr2::saveDiary() {
  if (!opened_ || !detailDay_.isValid()) return false;
  const QString text = txtDetail->toPlainText();
  if (text == storedNote_ || vb::getByteLen(text) > kDetailBytes) return false;
  try {
    const bool wrote = writeDiary(*conn_, detailDay_, text);
    storedNote_ = text;
    return wrote;
  } catch (const db::Error& e) {
    // The box keeps its text; the next leaving tries again.
    std::fprintf(stderr, "frmCldr2.saveDiary: %s\n", e.what());
    return false;
  }
}

bool frmCldr2::saveArrangement() {
  const CalendarState& s = calendarState();
  if (!opened_ || !detailDay_.isValid() || s.calendarLayout == 0) return false;
  const QString text = txtDetail2->toPlainText();
  if (text == storedArrangement_ || vb::getByteLen(text) > kDetailBytes) return false;
  try {
    const bool wrote = writeArrangement(*conn_, s.UserName, detailDay_, text);
    storedArrangement_ = text;
    return wrote;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmCldr2.saveArrangement: %s\n", e.what());
    return false;
  }
}

void frmCldr2::saveBoxes() {
  saveDiary();
  saveArrangement();
}

void frmCldr2::txtDetail_Validate() {
  if (saveDiary()) cmdQuit->setFocus();
}

void frmCldr2::txtDetail2_Validate() { saveArrangement(); }

void frmCldr2::lblDay_Click(int index) {
  if (!opened_) return;
  saveBoxes();
  const QDate d = calendarState().myDate;
  if (index < 0 || index >= QDate(d.year(), d.month(), 1).daysInMonth()) return;
  txtDay->setText(QString::number(index + 1));
  readTheDay();
  placeSelection();
  showDayDetails();
}

void frmCldr2::txtYear_LostFocus() {
  const QString text = txtYear->text();
  if (!isNumber(text)) {
    txtYear->setFocus();
    return;
  }
  const double v = vb::Val(text);
  if (v > kLastYear) txtYear->setText(QString::number(kLastYear));
  else if (v < kFirstYear) txtYear->setText(QString::number(kFirstYear));
  applyYear();
}

void frmCldr2::vscYear_Change() {
  txtYear->setText(QString::number(vscYear->value()));
  applyYear();
}

void frmCldr2::applyYear() {
  const int year = yearOf(txtYear->text());
  {
    const QSignalBlocker b(vscYear);
    vscYear->setValue(year);
  }
  const CalendarRow* row = calendarRow(year);
  if (!row) return;   // the grid keeps its month
  saveBoxes();
  row_ = row;
  redrawMonth();
}

void frmCldr2::cboMonth_Click() {
  if (!opened_) return;
  saveBoxes();
  redrawMonth();
}

void frmCldr2::txtDay_LostFocus() {
  const QString text = txtDay->text();
  if (!isNumber(text)) {
    txtDay->selectAll();
    txtDay->setFocus();
    return;
  }
  const QDate d = calendarState().myDate;
  const int n = std::clamp(int(std::lround(vb::Val(text))), 1, QDate(d.year(), d.month(), 1).daysInMonth());
  txtDay->setText(QString::number(n));
  lblDay_Click(n - 1);
}

void frmCldr2::txtHour_LostFocus() {
  CalendarState& s = calendarState();
  double v = vb::Val(txtHour->text());
  if (v >= 24) {
    txtHour->setText(QStringLiteral("23"));
    v = 23;
  } else if (v < 0) {
    txtHour->setText(QStringLiteral("0"));
    v = 0;
  }
  s.myHour = int16_t(vb::CInt(v));
  s.NL_Hour1 = hourText(s.myDate, s.myHour);
  lblNl[3]->setText(s.NL_Hour1);
}

void frmCldr2::lblToday1_Click() {
  if (!opened_) return;
  const QDate today = QDate::currentDate();
  if (today == calendarState().myDate) return;
  saveBoxes();
  calendarState().myDate = today;
  showDate();
}

void frmCldr2::chkNlMonth_Click() { lblNlMonth->setVisible(chkNlMonth->isChecked()); }

void frmCldr2::cmdMonthView_Click() {
  saveBoxes();
  CalendarState& s = calendarState();
  if (!s.cldr3) s.cldr3 = new frmCldr3();
  s.cldr3->setMyDate(s.myDate);
  if (s.cldr3->isVisible() && s.showmode != 0) {
    unload();
    return;
  }
  if (s.showmode != 0) ui::showModal(*s.cldr3);
  else ui::showModeless(s.cldr3);
}

void frmCldr2::Image1_Click() {
  CalendarState& s = calendarState();
  if (s.Zorvik != kBrand) return;
  if (!s.about) s.about = new frmCldrAbout();
  if (s.showmode != 0) ui::showModal(*s.about);
  else ui::showModeless(s.about);
}

}  // namespace zkCldr
