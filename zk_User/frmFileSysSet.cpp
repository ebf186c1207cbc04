/*
 * Edits the settings row of an account set, the first in SystemSets by fID, on four tabs that are
 * saved separately. loadRow() fills the widgets and remembers the row's fID_ and its stored
 * currency, which later saves rely on. Typing puts the tab into typedTabs_, and showApply()
 * enables the save button while the front tab is in that set. saveTab() checks and writes only the
 * front tab, so whoever wants another tab saved must bring it forward first. The period tab goes
 * on to savePeriod(), which asks before it writes.
 */
#include "zk_User/frmFileSysSet.h"

#include "db/Recordset.h"
#include "shared/Period.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Format.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlLogin.h"
#include "zk_User/mdlResource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace zk_User {

namespace {

const QString kSetTitle = QStringLiteral("设置套帐参数");
const QString kPeriodTitle = QStringLiteral("本期年月");
// The greatest sum of level lengths, and the limit handed to limitKeys() for the level boxes. The
// messages in levels_Change() spell out 20 themselves and must change with it.
constexpr int kLevelMax = 20;

// 2024-03-15 becomes 2024-03-01; periods are compared and stored in this form.
QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A label and a box at twips positions on a page.
QLabel* label(QWidget* page, const QString& text) {
  auto* l = new QLabel(text, page);
  return l;
}

}  // namespace

// Builds the four tabs, then sets key limits and connects the signals. The order of the page()
// calls fixes the tab numbers 0 to 3 that setParaID(), Form_Load() and saveTab() work with.
frmFileSysSet::frmFileSysSet(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmFileSysSet"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSizeTw(6300, 4200);

  cmdApply = new QPushButton(QStringLiteral("存盘(&S)"), this);
  cmdApply->setObjectName(QStringLiteral("cmdApply"));
  cmdCancel = new QPushButton(QStringLiteral("返回>>"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  for (QPushButton* b : {cmdApply, cmdCancel}) noDefault(b);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));

  // Adds a tab and returns the group box inside it, not the tab page itself. Widgets are thus
  // grandchildren of the page, or deeper.
  auto page = [this](const QString& caption) {
    auto* w = new QWidget;
    SSTab1->addTab(w, caption);
    auto* frame = new QGroupBox(QStringLiteral("套帐参数"), w);
    frame->setGeometry(ui::twipsToPx(60), ui::twipsToPx(60), ui::twipsToPx(5700), ui::twipsToPx(2100));
    return frame;
  };
  auto at = [](QWidget* w, int l, int t, int wd, int h) {
    w->setGeometry(ui::twipsToPx(l), ui::twipsToPx(t), ui::twipsToPx(wd), ui::twipsToPx(h));
  };

  QWidget* p0 = page(QStringLiteral("人事设置"));
  at(label(p0, QStringLiteral("部门各级长度:")), 240, 420, 1500, 255);
  TxtBm = new QLineEdit(p0);
  at(TxtBm, 1800, 360, 2400, 315);
  Check1 = new QCheckBox(QStringLiteral("【职工住宿管理】?"), p0);
  at(Check1, 1800, 900, 3000, 315);

  QWidget* p1 = page(QStringLiteral("考勤设置"));
  optKqsmall = new QRadioButton(QStringLiteral("企业型考勤"), p1);
  optKqbig = new QRadioButton(QStringLiteral("事业型考勤"), p1);
  at(optKqsmall, 240, 360, 1600, 315);
  at(optKqbig, 240, 780, 1600, 315);
  txtSaying = new QPlainTextEdit(p1);
  txtSaying->setReadOnly(true);
  at(txtSaying, 2000, 240, 3540, 1740);

  QWidget* p2 = page(QStringLiteral("工资设置"));
  at(label(p2, QStringLiteral("工资级别长度:")), 240, 420, 1500, 255);
  TxtGz = new QLineEdit(p2);
  at(TxtGz, 1800, 360, 2400, 315);
  at(label(p2, QStringLiteral("工序级别长度:")), 240, 840, 1500, 255);
  TxtGx = new QLineEdit(p2);
  at(TxtGx, 1800, 780, 2400, 315);
  at(label(p2, QStringLiteral("本位币:")), 240, 1260, 1500, 255);
  txtbwbbm = new QLineEdit(p2);
  at(txtbwbbm, 1800, 1200, 720, 315);
  txtbwbmc = new QLineEdit(p2);
  at(txtbwbmc, 2580, 1200, 1620, 315);

  QWidget* p3 = page(QStringLiteral("本期年月"));
  at(label(p3, QStringLiteral("启用年月：")), 240, 420, 1300, 255);
  Txtqn = new QLineEdit(p3);
  // The starting year and month are only displayed; loadRow() fills them and savePeriod() reads
  // them back.
  Txtqn->setReadOnly(true);
  Txtqn->setMaxLength(4);
  at(Txtqn, 1560, 360, 900, 315);
  at(label(p3, QStringLiteral("年")), 2500, 420, 300, 255);
  txtqy = new QLineEdit(p3);
  txtqy->setReadOnly(true);
  txtqy->setMaxLength(2);
  at(txtqy, 2820, 360, 600, 315);
  at(label(p3, QStringLiteral("月")), 3460, 420, 300, 255);
  auto* period = new QGroupBox(QStringLiteral("考勤工资系统"), p3);
  at(period, 120, 780, 5460, 1200);
  at(label(period, QStringLiteral("本期年月：")), 120, 360, 1300, 255);
  comYear = new QComboBox(period);
  // Editable, so a year outside the listed range can be typed; savePeriod() therefore checks the
  // text.
  comYear->setEditable(true);
  at(comYear, 1440, 300, 900, 315);
  at(label(period, QStringLiteral("年")), 2380, 360, 300, 255);
  comMonth = new QComboBox(period);
  at(comMonth, 2700, 300, 720, 315);
  at(label(period, QStringLiteral("月")), 3460, 360, 300, 255);
  at(label(period, QStringLiteral("本期开始日：")), 120, 780, 1300, 255);
  cboDayMonth = new QComboBox(period);
  at(cboDayMonth, 1440, 720, 900, 315);
  cboDay = new QComboBox(period);
  at(cboDay, 2700, 720, 720, 315);

  place(SSTab1, 60, 45, 6180, 3000);
  place(cmdApply, 3480, 3180, 1320, 375);
  place(cmdCancel, 4920, 3180, 1320, 375);
  setCancelButton(cmdCancel);

  limitKeys(TxtBm, kLevelMax, true);
  limitKeys(TxtGz, kLevelMax, true);
  limitKeys(TxtGx, kLevelMax, true);
  limitKeys(txtbwbbm, 3);
  limitKeys(txtbwbmc, 20);
  // Only for the Enter key, which eventFilter() uses to move on to the neighbouring box.
  txtbwbbm->installEventFilter(this);
  TxtGz->installEventFilter(this);

  // textChanged also comes from setText(), so levels_Change() runs while the row is loaded too;
  // loading_ makes it return at once then.
  connect(TxtBm, &QLineEdit::textChanged, this, [this] { guard(*this, [this] { levels_Change(TxtBm); }); });
  connect(TxtGz, &QLineEdit::textChanged, this, [this] { guard(*this, [this] { levels_Change(TxtGz); }); });
  // clicked does not come from setChecked(), so loading the row does not switch the explanation to
  // its clicked wording.
  connect(optKqsmall, &QRadioButton::clicked, this, [this] { opt_Click(true); });
  connect(optKqbig, &QRadioButton::clicked, this, [this] { opt_Click(false); });
  connect(cmdApply, &QPushButton::clicked, this, guarded(this, &frmFileSysSet::cmdApply_Click));
  connect(cmdCancel, &QPushButton::clicked, this, guarded(this, &frmFileSysSet::cmdCancel_Click));
  trackInput();
  // Each tab saves apart: 存盘 saves the tab in front when it holds input, the question's 是
  // every tab typed into.
  connect(this, &ui::Form::inputTyped, this, [this](QWidget* box) {
    // The typed box may lie several levels down, so its tab is found by ancestry.
    for (int i = 0; i < SSTab1->count(); ++i)
      if (SSTab1->widget(i)->isAncestorOf(box)) typedTabs_.insert(i);
    showApply();
  });
  // The button speaks for the front tab alone, so it is set again on each change of tab.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { showApply(); });
}

frmFileSysSet::~frmFileSysSet() = default;

void frmFileSysSet::showApply() { cmdApply->setEnabled(typedTabs_.contains(SSTab1->currentIndex())); }

// Leaves one tab visible and brings it forward; a number outside 0 to 3 changes nothing.
// Form_Load() sets the visibility of the four tabs again, so a call made before it does not last.
void frmFileSysSet::setParaID(int n) {
  if (n < 0 || n > 3) return;
  for (int i = 0; i < 4; ++i) SSTab1->setTabVisible(i, i == n);
  SSTab1->setCurrentIndex(n);
}

void frmFileSysSet::Form_Load() {
  ui::centerForm(*this);
  setWindowTitle(QStringLiteral("参数设置"));
  // Keeps levels_Change() from cutting stored values or showing its message while the boxes are
  // filled.
  loading_ = true;
  loadRow();
  loading_ = false;
  cmdApply->setEnabled(false);
  struct Shown {
    bool tabs[4];
  };
  Shown shown{{true, true, true, true}};
  // myState picks the tabs: 0 the period, 1 personnel, 2 attendance with the period, 3 payroll
  // with the period. Any other value shows the four of them.
  switch (myState) {
    case 0: shown = {{false, false, false, true}}; break;
    case 1: shown = {{true, false, false, false}}; break;
    case 2: shown = {{false, true, false, true}}; break;
    case 3: shown = {{false, false, true, true}}; break;
    default: break;
  }
  for (int i = 0; i < 4; ++i) SSTab1->setTabVisible(i, shown.tabs[i]);
  // Only state 1 starts on the personnel tab; it is also the only state in which the period tab is
  // hidden.
  SSTab1->setCurrentIndex(myState == 1 ? tabPersonnel : tabPeriod);
}

// Fills the tabs from the first SystemSets row. If the row has no current period, one is worked
// out and written back at once.
void frmFileSysSet::loadRow() {
  db::Connection& conn = accountConn();
  db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM SystemSets ORDER BY fID"));
  if (rs.EOF_()) {
    // The row comes with every account set; without it there is nothing to set.
    cmdApply->setEnabled(false);
    SSTab1->setEnabled(false);
    return;
  }
  // Every later UPDATE in this window finds its row by this id.
  fID_ = rs[QStringLiteral("fID")].toLong();
  QDate comp = rs[QStringLiteral("CompDate")].toDate();
  QDate sys = rs[QStringLiteral("SysDate")].toDate();
  // With a CompDate of 2024-03-15 and no SysDate, the period becomes 2024-03-01. With neither
  // date, both become the first of the current month.
  if (!sys.isValid()) {
    if (!comp.isValid()) comp = firstOfMonth(QDate::currentDate());
    sys = firstOfMonth(comp);
    conn.execute(QStringLiteral("UPDATE SystemSets SET CompDate = ?, SysDate = ? WHERE fID = ?"),
                 {iso(comp), iso(sys), fID_});
  }
  const vb::Variant record = rs[QStringLiteral("RecordTotal")];
  // Only a stored 0 means the enterprise mode; null, empty or another number selects the other
  // one.
  const bool enterprise = !record.isNull() && !record.isEmpty() && record.toLong() == 0;
  (enterprise ? optKqsmall : optKqbig)->setChecked(true);
  showSaying(enterprise, false);

  auto text = [&rs](const char* col) {
    const vb::Variant v = rs[QLatin1String(col)];
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
  };
  txtbwbbm->setText(text("moneyCode"));
  txtbwbmc->setText(text("moneyName"));
  // Null is remembered apart from empty text: saveTab() asks about a changed currency only where a
  // value had been stored.
  storedCodeNull_ = rs[QStringLiteral("moneyCode")].isNull();
  storedNameNull_ = rs[QStringLiteral("moneyName")].isNull();
  storedMoneyCode_ = txtbwbbm->text();
  storedMoneyName_ = txtbwbmc->text();
  TxtBm->setText(text("fbm"));
  TxtGz->setText(text("fgz"));
  TxtGx->setText(text("fgx"));
  const vb::Variant body = rs[QStringLiteral("bodysize")];
  Check1->setChecked(!body.isNull() && !body.isEmpty() && body.toLong() == 1);

  comMonth->clear();
  for (int m = 1; m <= 12; ++m) comMonth->addItem(QString::number(m));
  cboDayMonth->clear();
  cboDayMonth->addItems({QStringLiteral("上月"), QStringLiteral("本月")});
  // sysDay joins two choices in one signed number: a negative sign means the previous month and
  // the size is the day. -26 selects 上月 and 26, 5 selects 本月 and 5. Null counts as 0.
  const long long day = rs[QStringLiteral("sysDay")].isNull() ? 0 : rs[QStringLiteral("sysDay")].toLong();
  cboDayMonth->setCurrentIndex(day < 0 ? 0 : 1);
  cboDay->clear();
  // Days stop at 28, the last day that every month has.
  for (int d = 1; d <= 28; ++d) cboDay->addItem(QString::number(d));
  // For 0, or a size above 28, no day is selected; savePeriod() stores such an empty choice as 0.
  cboDay->setCurrentIndex(day == 0 || std::abs(day) > 28 ? -1 : int(std::abs(day)) - 1);

  if (comp.isValid()) {
    Txtqn->setText(QString::number(comp.year()));
    txtqy->setText(QString::number(comp.month()));
  }
  comYear->clear();
  // Offers the years from the start of the set up to the current period or today, whichever is
  // later: a start in 2022, a period in 2023 and today in 2025 give 2022 to 2025. Without a start
  // date the list begins at the period's year.
  const int from = comp.isValid() ? comp.year() : sys.year();
  const int to = std::max(sys.year(), QDate::currentDate().year());
  for (int y = from; y <= to; ++y) comYear->addItem(QString::number(y));
  comYear->setCurrentIndex(comYear->findText(QString::number(sys.year())));
  // The list counts from 0, so May is index 4.
  comMonth->setCurrentIndex(sys.month() - 1);
}

// Writes the explanation of the chosen attendance mode. After a click it starts with one empty
// line instead of two and ends in a slightly different sentence.
void frmFileSysSet::showSaying(bool enterprise, bool clicked) {
  QStringList lines;
  if (clicked) lines << QString();
  else lines << QString() << QString();
  if (enterprise) {
    lines << QStringLiteral("  此种模式中,考勤细致地记录") << QStringLiteral("每天出勤中旷工、迟到、")
          << QStringLiteral("早退、病假、出差等各项所占用的时间。") << QString()
          << (clicked ? QStringLiteral("  适用于工矿企业等对考勤要求很高的单位。")
                      : QStringLiteral("  非常适用于工矿企业等对考勤要求较高的单位。"));
  } else {
    lines << QStringLiteral("  此种模式中,考勤记录了") << QStringLiteral("每天上午、下午班中是出勤，还是旷工、迟到、")
          << QStringLiteral("早退、病假、出差等等") << QStringLiteral("情况。") << QString()
          << (clicked ? QStringLiteral("  适用于事业等单位。") : QStringLiteral("  非常适用于事业等单位。"));
  }
  txtSaying->setPlainText(lines.join(u'\n'));
}

void frmFileSysSet::opt_Click(bool enterprise) { showSaying(enterprise, true); }

// Reads each digit as the length of one level and cuts the text before the digit that takes the
// sum over 20. For 598 the sums are 5, 14 and 22, so 59 remains. Characters that are not digits
// add nothing.
void frmFileSysSet::levels_Change(QLineEdit* box) {
  if (loading_ || (box != TxtBm && box != TxtGz)) return;
  const QString text = box->text();
  int sum = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (text.at(i).isDigit()) sum += text.at(i).digitValue();
    if (sum > kLevelMax) {
      ui::MsgBox(box == TxtBm ? QStringLiteral("部门各级长度之和不能大于20。")
                              : QStringLiteral("工资级别各级长度之和不能大于20。"),
                 ui::vbOKOnly, kSetTitle);
      // This fires textChanged and enters the function again, but the shortened text is within the
      // limit, so the second run changes nothing.
      box->setText(text.left(i));
      return;
    }
  }
}

void frmFileSysSet::cmdApply_Click() {
  // A refused save leaves the tab marked as typed, and the button stays enabled.
  if (!saveTab()) return;
  typedTabs_.remove(SSTab1->currentIndex());
  showApply();
  // The window counts as saved only when no other tab still holds input.
  if (typedTabs_.isEmpty()) setInputSaved();
}

bool frmFileSysSet::saveTypedInput() {
  // values() returns a list of its own, so tabs can be removed from the set inside the loop.
  for (const int tab : typedTabs_.values()) {
    // saveTab() works on the front tab, so each one is brought forward before it is saved.
    SSTab1->setCurrentIndex(tab);
    // Stays false if saveTab() ends in an exception that guard() handles.
    bool saved = false;
    guard(*this, [&] { saved = saveTab(); });
    // The tab that refused stays in front; one that failed has ended the window's typing.
    if (!saved) return !hasUnsavedInput();
    typedTabs_.remove(tab);
    showApply();
  }
  return true;
}

// Returns true only when the front tab was written. An empty required field or a refused question
// returns false before the row is touched.
bool frmFileSysSet::saveTab() {
  UserState& s = state();
  db::Connection& conn = accountConn();
  switch (SSTab1->currentIndex()) {
    case tabPersonnel: {
      if (TxtBm->text().trimmed().isEmpty()) {
        libMsgBox(QStringLiteral("部门各级长度不能为空。"), ui::vbExclamation);
        return false;
      }
      ui::WaitCursor wait;
      conn.execute(QStringLiteral("UPDATE SystemSets SET fbm = ?, bodysize = ? WHERE fID = ?"),
                   {TxtBm->text().trimmed(), Check1->isChecked() ? 1 : 0, fID_});
      return true;
    }
    case tabAttendance: {
      const int mode = optKqsmall->isChecked() ? 0 : 1;
      conn.execute(QStringLiteral("UPDATE SystemSets SET RecordTotal = ? WHERE fID = ?"), {mode, fID_});
      // Set after the UPDATE, so the shared state does not move ahead of the row when the write
      // fails.
      s.myType1 = int16_t(mode);
      return true;
    }
    case tabPayroll: {
      const QString code = txtbwbbm->text().trimmed(), name = txtbwbmc->text().trimmed();
      if (code.isEmpty() || name.isEmpty()) {
        libMsgBox(QStringLiteral("本位币代码和名称不能为空。"), ui::vbExclamation);
        return false;
      }
      if (TxtGz->text().trimmed().isEmpty()) {
        libMsgBox(QStringLiteral("工资级别各级长度不能为空。"), ui::vbExclamation);
        return false;
      }
      if (TxtGx->text().trimmed().isEmpty()) {
        libMsgBox(QStringLiteral("工序级别各级长度不能为空。"), ui::vbExclamation);
        return false;
      }
      // A change from RMB to USD is asked about; a first entry over a null is not. Cancel leaves
      // the level lengths of this tab unsaved too, since they go in the same UPDATE.
      const bool changed = (!storedCodeNull_ && storedMoneyCode_ != code) || (!storedNameNull_ && storedMoneyName_ != name);
      if (changed && ui::MsgBox(QStringLiteral("是否改变本位币？"), ui::vbOKCancel, kSetTitle) != ui::vbOK) return false;
      conn.execute(QStringLiteral("UPDATE SystemSets SET fgz = ?, fgx = ?, moneyCode = ?, moneyName = ? WHERE fID = ?"),
                   {TxtGz->text().trimmed(), TxtGx->text().trimmed(), code, name, fID_});
      // The next save compares with what was just written, so the same currency is not asked about
      // twice.
      storedMoneyCode_ = code;
      storedMoneyName_ = name;
      storedCodeNull_ = storedNameNull_ = false;
      return true;
    }
    case tabPeriod: {
      if (comYear->currentText().trimmed().isEmpty() || comMonth->currentIndex() < 0) {
        libMsgBox(QStringLiteral("当前年月不能为空。"), ui::vbInformation);
        return false;
      }
      if (!savePeriod()) return false;
      // Logged only after the period was confirmed and written.
      writeLogRecord(conn, s.UserPath, s.UserName, QStringLiteral("改变本期年月"));
      return true;
    }
    default:
      return false;
  }
}

// Checks the start and the period, shows the resulting first day for confirmation, then writes the
// three columns together.
bool frmFileSysSet::savePeriod() {
  bool okYear = false, okStart = false, okStartMonth = false;
  const int year = comYear->currentText().trimmed().toInt(&okYear);
  const QDate start(Txtqn->text().toInt(&okStart), txtqy->text().toInt(&okStartMonth), 1);
  // The day is fixed at 1 and the month is the list index plus one. An unreadable year gives an
  // invalid date, which the next check refuses.
  const QDate period = okYear ? QDate(year, comMonth->currentIndex() + 1, 1) : QDate();
  if (!okYear || !okStart || !okStartMonth || !start.isValid() || !period.isValid()) {
    ui::MsgBox(QStringLiteral("输入年月有误!"), ui::vbExclamation, kPeriodTitle);
    return false;
  }
  // Both dates are the first of a month, so a period equal to the starting month passes.
  if (start > period) {
    ui::MsgBox(QStringLiteral("套帐[本期年月]设置，应不早于[启用年月]。"), ui::vbExclamation, kPeriodTitle);
    return false;
  }
  // The reverse of the reading in loadRow(): 上月 with day 26 becomes -26, 本月 with day 5 becomes 5.
  // With no day chosen the result is 0 for either month.
  int d = cboDay->currentIndex() < 0 ? 0 : cboDay->currentIndex() + 1;
  if (cboDayMonth->currentIndex() == 0) d = -d;
  const QString question = QStringLiteral("是否确认：本期年月为 ") + comYear->currentText().trimmed() +
                           QStringLiteral("年") + QString::number(period.month()) + QStringLiteral("月,") +
                           QStringLiteral("本期开始日为 ") + vb::Format(shared::getStartDate(period, d), QStringLiteral("Short Date")) +
                           QStringLiteral(" ?");
  // Anything but Yes leaves the row alone, and the tab keeps its input mark.
  if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion, QStringLiteral("本期调整")) != ui::vbYes) return false;
  ui::WaitCursor wait;
  // CompDate is written back from the displayed year and month, so a stored 2024-03-15 becomes
  // 2024-03-01.
  accountConn().execute(QStringLiteral("UPDATE SystemSets SET CompDate = ?, SysDate = ?, sysDay = ? WHERE fID = ?"),
                        {iso(start), iso(period), d, fID_});
  return true;
}

void frmFileSysSet::cmdCancel_Click() { unloadAsked(); }

bool frmFileSysSet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter leads from the currency code to its name and from the wage levels to the process
      // levels. It is consumed for any watched box, even where the focus does not move.
      if (watched == txtbwbbm && txtbwbmc->isEnabled()) txtbwbmc->setFocus();
      if (watched == TxtGz) TxtGx->setFocus();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

}  // namespace zk_User
