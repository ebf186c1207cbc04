#include "zk_Task/frmList.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/mdlTask.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>

namespace zk_Task {

frmList::frmList(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmList"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
  setFixedSizeTw(3900, 4200);
  lblList = new QLabel(this);
  List1 = new QListWidget(this);
  cmdLogOK = new QPushButton(this);
  cmdCancel = new QPushButton(this);
  List1->setObjectName(QStringLiteral("List1"));
  place(lblList, 120, 90, 3600, 255);
  place(List1, 120, 390, 3600, 3150);
  place(cmdLogOK, 1320, 3660, 1150, 375);
  place(cmdCancel, 2570, 3660, 1150, 375);
  cmdLogOK->setDefault(true);
  setCancelButton(cmdCancel);

  connect(cmdLogOK, &QPushButton::clicked, this, &frmList::cmdLogOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmList::cmdCancel_Click);
  connect(List1, &QListWidget::itemDoubleClicked, this, &frmList::cmdLogOK_Click);
}

void frmList::Form_Load() {
  shared::centerForm(*this);
  setWindowTitle(getResText(19) + getResText(20));
  cmdLogOK->setText(getResText(21));
  cmdCancel->setText(getResText(22));
  lblList->setText(getResText(46) + getResText(19) + QStringLiteral(":"));
  List1->clear();
  if (!ensureConnection()) return;
  db::Connection& conn = *state().conn;
  try {
    // The personnel file, once the account set has one, else the users.
    const bool personnel = db::getTableCount(conn, QStringLiteral("tRsBasic"), QStringLiteral("1=2")) >= 0;
    db::Recordset rs = conn.open(personnel
                                     ? QStringLiteral("SELECT fCode AS c, fName AS n FROM tRsBasic ORDER BY ") +
                                           conn.dialect().pinyin(QStringLiteral("fName"))
                                     : QStringLiteral("SELECT employCode AS c, Employee AS n FROM employees "
                                                      "ORDER BY employCode"));
    for (; !rs.EOF_(); rs.MoveNext())
      List1->addItem(rs["c"].toString() + QLatin1Char('\t') + rs["n"].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: frmList: %s\n", e.what());
  }
}

void frmList::cmdLogOK_Click() {
  QListWidgetItem* item = List1->currentItem();
  QString name;
  if (item && item->isSelected()) {
    name = item->text();
    const int tab = name.indexOf(QLatin1Char('\t'));
    if (tab >= 0) name = name.mid(tab + 1);
  }
  state().myName = name;
  unload();
}

void frmList::cmdCancel_Click() {
  if (action_ > 3) state().myName.clear();
  unload();
}

}  // namespace zk_Task
