#include "shared/frmGz_Select.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>

namespace shared {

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
      List1->addItem(r[0].toString() + QLatin1Char('\t') + r[1].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmGz_Select: %s\n", e.what());
  }
  const QString code = c_.PayCode ? *c_.PayCode : QString();
  for (int i = 0; i < List1->count(); ++i) {
    const QString line = List1->item(i)->text();
    if (line.section(QLatin1Char('\t'), 0, 0) == code) {
      List1->setCurrentRow(i);
      break;
    }
  }
}

void frmGz_Select::asAssisPopup1_Click() {
  {
    ui::WaitCursor wait;
    QListWidgetItem* item = List1->currentItem();
    if (item && item->isSelected()) {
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

}  // namespace shared
