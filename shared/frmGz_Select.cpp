#include "shared/frmGz_Select.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <cstdio>

namespace shared {

namespace {

// A line holds "code\tname" for the callers; it shows the code and the name two blanks
// apart, the TAB not drawn as a wide gap after the code.
class LineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    QString text = QStyledItemDelegate::displayText(value, locale);
    text.replace(QLatin1Char('\t'), QStringLiteral("  "));
    return text;
  }
};

}  // namespace

frmGz_Select::frmGz_Select(PayTableChoice choice, QWidget* parent) : ui::Form(parent), c_(std::move(choice)) {
  setObjectName(QStringLiteral("frmGz_Select"));
  // No close box: the two buttons are the only ways out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("选择工资表"));
  setFixedSizeTw(4335, 3390);
  Label1 = new QLabel(QStringLiteral("工资表:"), this);
  List1 = new QListWidget(this);
  asAssisPopup1 = new QPushButton(QStringLiteral("确定(&O)"), this);
  asAssisPopup2 = new QPushButton(QStringLiteral("取消>>"), this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setItemDelegate(new LineDelegate(List1));
  place(Label1, 120, 120, 1500, 255);
  place(List1, 120, 420, 4095, 2280);
  place(asAssisPopup1, 1920, 2850, 1095, 375);
  place(asAssisPopup2, 3120, 2850, 1095, 375);
  asAssisPopup1->setDefault(true);
  setCancelButton(asAssisPopup2);

  connect(asAssisPopup1, &QPushButton::clicked, this, &frmGz_Select::asAssisPopup1_Click);
  connect(asAssisPopup2, &QPushButton::clicked, this, &frmGz_Select::asAssisPopup2_Click);
  connect(List1, &QListWidget::itemDoubleClicked, this, &frmGz_Select::List1_DblClick);
}

void frmGz_Select::Form_Load() {
  ui::centerForm(*this);
  // Only OK chooses: closed any other way, the window system's close too, a flag left from
  // an earlier choice must not read as this one.
  if (c_.selectFlag) *c_.selectFlag = 0;
  List1->clear();
  db::Connection& conn = c_.connection();
  // The code is a number; the limit is a prefix of its decimal text, bound as a value.
  const bool limited = !c_.deptLimit.isEmpty() && c_.deptLimit != QLatin1String("false-false");
  QString sql = QStringLiteral("SELECT fcode, fName FROM tgzb");
  db::Params params;
  if (limited) {
    sql += QStringLiteral(" WHERE SUBSTR(CAST(fcode AS VARCHAR(20)), 1, %1) = ?").arg(c_.deptLimit.size());
    params = {c_.deptLimit};
  }
  try {
    db::Recordset r = conn.open(sql + QStringLiteral(" ORDER BY fcode"), params);
    for (; !r.EOF_(); r.MoveNext())
      List1->addItem(r[0].toString().trimmed() + QLatin1Char('\t') + r[1].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmGz_Select: %s\n", e.what());
  }
  // The caller's current table by its number ("03" is table 3, as its data tables are
  // named), else the first line: the line that looks chosen is the one OK takes.
  if (List1->count() == 0) return;
  const QString current = c_.PayCode ? payTableNumber(*c_.PayCode) : QString();
  int row = 0;
  for (int i = 0; !current.isEmpty() && i < List1->count(); ++i) {
    if (List1->item(i)->text().section(QLatin1Char('\t'), 0, 0) == current) {
      row = i;
      break;
    }
  }
  List1->setCurrentRow(row);
}

void frmGz_Select::asAssisPopup1_Click() {
  QListWidgetItem* item = List1->currentItem();
  if (!item || !item->isSelected()) {
    // Nothing taken: the window stays for a choice or for "取消>>".
    const QString text = QStringLiteral("请选择工资表!");
    if (c_.message) c_.message(text, ui::vbInformation);
    else ui::MsgBox(text, ui::vbInformation);
    return;
  }
  {
    ui::WaitCursor wait;
    const QString line = item->text();
    const int tab = line.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
      *c_.PayCode = line.left(tab);
      *c_.PayName = line.mid(tab + 1);
      *c_.selectFlag = 1;
    } else {
      *c_.selectFlag = 0;
    }
  }
  unload();
}

void frmGz_Select::asAssisPopup2_Click() {
  *c_.selectFlag = 0;
  unload();
}

void frmGz_Select::List1_DblClick() {
  if (c_.doubleClickConfirms) asAssisPopup1_Click();
}

QString payTableNumber(const QString& code) {
  bool ok = false;
  const qlonglong n = code.trimmed().toLongLong(&ok);
  return ok ? QString::number(n) : QString();
}

const QString kPayVarMonthColumn = QStringLiteral("fKqMonth");
const QString kPayVarStateColumn = QStringLiteral("fKqState");

QString payVarCountedMonth(db::Connection& conn, const QString& payCode) {
  const QString number = payTableNumber(payCode);
  if (number.isEmpty()) return {};
  const QString table = QStringLiteral("tKq_Data_Gz") + number;
  const db::Dialect& d = conn.dialect();
  if (!d.tableExists(conn, table) || !d.columnExists(conn, table, kPayVarMonthColumn)) return {};
  // Rows added by hand since carry no month; every counted row carries the same one.
  db::Recordset rs = conn.open(QStringLiteral("SELECT MAX(%1) FROM %2").arg(kPayVarMonthColumn, d.name(table)));
  return rs.EOF_() || rs[0].isNull() ? QString() : rs[0].toString().trimmed();
}

namespace {
PayVarRecount& recountSlot() {
  static PayVarRecount f;
  return f;
}
}  // namespace

void setPayVarRecount(PayVarRecount recount) { recountSlot() = std::move(recount); }
const PayVarRecount& payVarRecount() { return recountSlot(); }

}  // namespace shared
