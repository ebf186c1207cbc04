#include "zk_Rs_Ocx/frmRs_Register.h"

#include "com/Control.h"
#include "db/Error.h"
#include "ui/ByteLimit.h"
#include "ui/Twips.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

namespace zk_Rs_Ocx {

QDateEdit* registerDatePicker(QWidget* parent) {
  auto* d = new QDateEdit(parent);
  d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  d->setCalendarPopup(true);
  return d;
}

QPushButton* registerButton(QWidget* parent, const QString& text, int l, int t, int w, int h) {
  auto* b = new QPushButton(text, parent);
  ui::place(b, l, t, w, h);
  return b;
}

bool pickStaffInto(QLineEdit* code, QLineEdit* name) {
  frmRs_list f;
  ui::showModal(f);
  if (rs().curStaffCode.isEmpty()) return false;
  code->setText(rs().curStaffCode);
  name->setText(rs().curStaffName);
  return true;
}

bool lookUpStaffCode(QLineEdit* code, QLineEdit* name, const StaffCodeLookup& lookup, bool always) {
  const QString text = code->text();
  // A code the window put there (a loaded row, a pick) was looked up already.
  if (text.trimmed().isEmpty() || (!always && !code->isModified())) return true;
  std::optional<QString> found;
  try {
    found = lookup(text);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: staff lookup of %s: %s\n", qPrintable(code->window()->objectName()), e.what());
    return true;
  }
  if (!found) {
    showMessage(QStringLiteral("此人个人档案不存在,请查证!"), ui::vbExclamation);
    return false;
  }
  if (!found->isEmpty()) ui::setBoxText(name, *found);
  code->setModified(false);
  return true;
}

bool focusGoesTo(std::initializer_list<const QWidget*> buttons) {
  const QWidget* to = QApplication::focusWidget();
  return std::find(buttons.begin(), buttons.end(), to) != buttons.end();
}

QString pickBriefName(const QString& briefType) {
  gotoBrief(QString(), briefType, 2);
  com::Control* brief = rsControl(QStringLiteral("zkBrief1"));
  return brief ? brief->getProp(QStringLiteral("BriefName")).toString() : QString();
}

TagPanel buildTagPanel(QWidget* parent, const QString& okText) {
  TagPanel p{};
  p.frame = new QFrame(parent);
  p.frame->setFrameShape(QFrame::Box);
  p.frame->setAutoFillBackground(true);
  auto* lblName = new QLabel(QStringLiteral("项目名："), p.frame);
  ui::place(lblName, 120, 150, 900, 300);
  p.name = new QLabel(p.frame);
  ui::place(p.name, 1050, 150, 1800, 300);
  auto* lblTag = new QLabel(QStringLiteral("项目号："), p.frame);
  ui::place(lblTag, 120, 540, 900, 300);
  p.tag = new QLineEdit(p.frame);
  checkKeyLen(p.tag, 8);
  ui::place(p.tag, 1050, 540, 1450, 300);
  p.pick = registerButton(p.frame, QStringLiteral("…"), 2520, 540, 310, 300);
  p.pick->setToolTip(QStringLiteral("查找项目内容"));
  p.ok = registerButton(p.frame, okText, 500, 1000, 1050);
  p.cancel = registerButton(p.frame, QStringLiteral("取消>>"), 1700, 1000, 1050);
  p.frame->resize(ui::twipsToPx(3000), ui::twipsToPx(1500));
  p.frame->hide();
  return p;
}

void showTagPanel(const TagPanel& panel, const QPoint& p) {
  panel.frame->move(p);
  panel.frame->raise();
  panel.frame->show();
  panel.tag->setFocus();
}

void pickTagType(QLineEdit* tag) {
  const QString code = gotoBrief(QString(), QStringLiteral("99999999"), 1);
  if (!code.isEmpty()) tag->setText(code);
}

}  // namespace zk_Rs_Ocx
