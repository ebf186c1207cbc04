#include "zk_Pnt/frmRptLoad.h"

#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmDesPrev.h"
#include "zk_Pnt/mdlPnt.h"
#include "zk_Pnt/mdlRptLoad.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zk_Pnt {

FrmRptLoad::FrmRptLoad(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("报表格式引入"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(getResText(720) + QStringLiteral(":"), this));
  auto* pathRow = new QHBoxLayout;
  txtLoadPath = new QLineEdit(this);
  enterMovesOn(txtLoadPath);
  cmdPath = new QPushButton(QStringLiteral("..."), this);
  cmdPath->setFixedWidth(32);
  pathRow->addWidget(txtLoadPath, 1);
  pathRow->addWidget(cmdPath);
  layout->addLayout(pathRow);
  auto* kinds = new QHBoxLayout;
  OptTable[0] = new QRadioButton(QStringLiteral("表格打印类"), this);
  OptTable[1] = new QRadioButton(QStringLiteral("报表设计类"), this);
  OptTable[1]->setChecked(true);
  kinds->addWidget(OptTable[0]);
  kinds->addWidget(OptTable[1]);
  kinds->addStretch(1);
  layout->addLayout(kinds);
  List1 = new QListWidget(this);
  layout->addWidget(List1, 1);
  chkSelectAll = new QCheckBox(QStringLiteral("全部选中"), this);
  chkForce = new QCheckBox(QStringLiteral("数据引入时,覆盖当前报表格式."), this);
  chkForce->setChecked(true);
  layout->addWidget(chkSelectAll);
  layout->addWidget(chkForce);
  auto* buttons = new QHBoxLayout;
  cmdLoad = new QPushButton(QStringLiteral("引入(&L)"), this);
  cmdLoad->setEnabled(false);
  cmdQuit = new QPushButton(getResText(534) + QStringLiteral(">>"), this);
  buttons->addStretch(1);
  buttons->addWidget(cmdLoad);
  buttons->addWidget(cmdQuit);
  layout->addLayout(buttons);
  setCancelButton(cmdQuit);
  resize(460, 420);

  connect(cmdPath, &QPushButton::clicked, this, &FrmRptLoad::cmdPath_Click);
  connect(txtLoadPath, &QLineEdit::editingFinished, this, &FrmRptLoad::txtLoadPath_LostFocus);
  connect(cmdLoad, &QPushButton::clicked, this, &FrmRptLoad::cmdLoad_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &QWidget::close);
  // The other kind's names from the same file; the path and the import button stay.
  for (int k = 0; k < 2; ++k)
    connect(OptTable[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on && !txtLoadPath->text().trimmed().isEmpty()) fillImportList(k);
    });
  // Ticking selects every name; clearing it leaves the ticks as they are.
  connect(chkSelectAll, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return;
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setCheckState(Qt::Checked);
  });
  // A name unticked: no longer everything.
  connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (item->checkState() != Qt::Checked && chkSelectAll->isChecked()) chkSelectAll->setChecked(false);
  });
}

int FrmRptLoad::kind() const { return OptTable[0]->isChecked() ? 0 : 1; }

void FrmRptLoad::cmdPath_Click() {
  const QString path = chooseFile(txtLoadPath->text(), windowTitle(), getResText(720) + QStringLiteral("(*.MDB)|*.mdb"));
  if (path.isEmpty()) return;
  txtLoadPath->setText(path);
  txtLoadPath_LostFocus();
}

void FrmRptLoad::txtLoadPath_LostFocus() {
  const QString path = txtLoadPath->text().trimmed();
  bool listed = false;
  if (!path.isEmpty()) {
    listed = fillImportList(kind());
    if (!listed) txtLoadPath->clear();
  }
  cmdLoad->setEnabled(listed);
  if (!listed) List1->clear();
  else List1->setFocus();
}

bool FrmRptLoad::fillImportList(int k) {
  QStringList names;
  const QString path = txtLoadPath->text().trimmed();
  if (path.isEmpty()) return false;
  List1->clear();
  if (!QFileInfo(path).isFile()) {
    ui::MsgBox(getResText(715) + getResText(538) + QStringLiteral("!"), ui::vbCritical, windowTitle());
    return false;
  }
  if (!listImportNames(path, k, names)) {
    ui::MsgBox(QString::fromLatin1(k == 0 ? "tPntSet" : "tPntDes") + QStringLiteral(": ") + getResText(720) +
                   getResText(503) + getResText(620) + QStringLiteral("!"),
               ui::vbCritical, windowTitle());
    return false;
  }
  for (const QString& n : names) {
    auto* item = new QListWidgetItem(n, List1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked);
  }
  return true;
}

void FrmRptLoad::cmdLoad_Click() {
  const QString path = txtLoadPath->text().trimmed();
  if (path.isEmpty()) return;
  if (!QFileInfo(path).isFile()) {
    ui::MsgBox(getResText(720) + getResText(538) + QStringLiteral("!"), ui::vbInformation, windowTitle());
    return;
  }
  // The account set's path may come in the callers' backslash form.
  const QString current = QString(state().userpath).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).absoluteFilePath().compare(
          QFileInfo(current).absoluteFilePath(), Qt::CaseInsensitive) == 0) {
    ui::MsgBox(getResText(721), ui::vbInformation, windowTitle());
    return;
  }
  QStringList names;
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->checkState() == Qt::Checked) names << List1->item(i)->text();
  if (!chkSelectAll->isChecked() && names.isEmpty()) {
    ui::MsgBox(getResText(724), ui::vbExclamation, windowTitle());
    return;
  }
  if (ui::MsgBox(getResText(722), ui::vbOKCancel | ui::vbQuestion, windowTitle()) != ui::vbOK) return;
  ImportOutcome out;
  {
    ui::WaitCursor wait;
    cmdLoad->setEnabled(false);
    cmdQuit->setEnabled(false);
    out = importFormats(path, kind(), chkSelectAll->isChecked() ? QStringList{} : names, chkForce->isChecked());
    cmdLoad->setEnabled(true);
    cmdQuit->setEnabled(true);
  }
  // What really happened: how many came in, and which did not and why. An import the
  // database stopped says so, never that it is done.
  QString text = (out.stopped.isEmpty() ? getResText(723) : getResText(731) + QStringLiteral("：") + out.stopped) +
                 QStringLiteral("\n") + getResText(728) + QStringLiteral(": %1").arg(out.imported);
  if (!out.failed.isEmpty())
    text += QStringLiteral("\n") + getResText(729) + QStringLiteral(":\n") + out.failed.join(QLatin1Char('\n'));
  ui::MsgBox(text, out.failed.isEmpty() && out.stopped.isEmpty() ? ui::vbInformation : ui::vbExclamation,
             windowTitle());
}

void showImportWindow() {
  FrmRptLoad form;
  shared::setFormFont(form, state().Language);
  ui::showModal(form);
}

}  // namespace zk_Pnt
