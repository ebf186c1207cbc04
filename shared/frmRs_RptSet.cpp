#include "shared/frmRs_RptSet.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <cstdio>

namespace shared {

frmRs_RptSet::frmRs_RptSet(Env env, QWidget* parent) : ui::Form(parent), env_(std::move(env)) {
  setWindowTitle(QStringLiteral("项目设置"));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(4560, 1560);

  lblName = new QLabel(QStringLiteral("称谓："), this);
  TxtName = new QLineEdit(this);
  Label1 = new QLabel(QStringLiteral("项目编号："), this);
  txtItemNo = new QLineEdit(this);
  Command3 = new QPushButton(this);
  Command3->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
  Command3->setToolTip(QStringLiteral("查找项目内容"));
  CmdOk = new QPushButton(QStringLiteral("确定"), this);
  CmdCancel = new QPushButton(QStringLiteral("取消>>"), this);
  TxtName->setObjectName(QStringLiteral("TxtName"));
  txtItemNo->setObjectName(QStringLiteral("txtItemNo"));
  for (QPushButton* b : {Command3, CmdOk, CmdCancel}) b->setAutoDefault(false);

  place(lblName, 180, 240, 1080, 300);
  place(TxtName, 1260, 180, 3120, 330);
  place(Label1, 180, 660, 1080, 300);
  place(txtItemNo, 1260, 600, 2700, 330);
  place(Command3, 4020, 600, 360, 330);
  place(CmdOk, 2040, 1080, 1080, 360);
  place(CmdCancel, 3300, 1080, 1080, 360);
  setCancelButton(CmdCancel);
  trackInput();

  if (env_.limitKeys) {
    env_.limitKeys(TxtName, 30);
    env_.limitKeys(txtItemNo, 8);
  }

  connect(CmdOk, &QPushButton::clicked, this, &frmRs_RptSet::CmdOk_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &frmRs_RptSet::CmdCancel_Click);
  connect(Command3, &QPushButton::clicked, this, &frmRs_RptSet::Command3_Click);
  if (env_.enterMovesOn)
    for (QLineEdit* box : {TxtName, txtItemNo})
      connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

QString frmRs_RptSet::captionColumn() const {
  return env_.language == 1 ? QStringLiteral("FieldName_1") : QStringLiteral("FieldName_0");
}

void frmRs_RptSet::Form_Load() {
  shared::centerForm(*this);
  if (ItemEnable) {
    Label1->hide();
    txtItemNo->hide();
    Command3->hide();
  }
  db::Connection& conn = *env_.conn;
  const db::Dialect& d = conn.dialect();
  const QString caption = captionColumn();
  // Table and column names of the dictionary compare without regard to case; a caption exactly.
  const bool byField = !Field.isEmpty();
  const QString sql = QStringLiteral("SELECT ") + caption +
                      QStringLiteral(", FieldBriefType, FieldName, FEnabled FROM RptListDetail WHERE ") +
                      d.equalsNoCase(QStringLiteral("fTable")) + QStringLiteral(" AND ") +
                      (byField ? d.equalsNoCase(QStringLiteral("FieldName")) : caption + QStringLiteral(" = ?")) +
                      d.limit(1);
  db::Recordset rs = conn.open(sql, {TabelName, byField ? Field : ModelName});
  if (rs.EOF_()) {
    CmdOk->setEnabled(false);
    return;
  }
  rowFound_ = true;
  ui::setBoxText(txtItemNo, rs[QStringLiteral("FieldBriefType")].toString());
  openedCaption_ = rs[caption].toString();
  ui::setBoxText(TxtName, openedCaption_);
  if (!byField) Field = rs[QStringLiteral("FieldName")].toString();
  const bool codeListOpen = rs[QStringLiteral("FEnabled")].toDouble() != 0;
  txtItemNo->setEnabled(codeListOpen);
  Command3->setEnabled(codeListOpen);
}

void frmRs_RptSet::CmdOk_Click() {
  if (store()) unload();
}

bool frmRs_RptSet::saveTypedInput() { return store(); }

bool frmRs_RptSet::store() {
  if (!CmdOk->isEnabled() || TxtName->text().trimmed().isEmpty()) return false;
  db::Connection& conn = *env_.conn;
  const db::Dialect& d = conn.dialect();
  try {
    conn.execute(QStringLiteral("UPDATE RptListDetail SET ") + captionColumn() +
                     QStringLiteral(" = ?, FieldBriefType = ? WHERE ") + d.equalsNoCase(QStringLiteral("fTable")) +
                     QStringLiteral(" AND ") + d.equalsNoCase(QStringLiteral("FieldName")),
                 {TxtName->text(), txtItemNo->text(), TabelName, Field});
  } catch (const db::Error& e) {
    // The row stays as it was and the window open, so the caller takes no new caption.
    std::fprintf(stderr, "frmRs_RptSet CmdOk_Click: %s\n", e.what());
    ui::MsgBox(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
    return false;
  }
  pickedName = TxtName->text();
  stored_ = true;
  setInputSaved();
  return true;
}

void frmRs_RptSet::CmdCancel_Click() {
  // After 是 to the question the caption stored is the one the caller takes.
  if (!stored_) pickedName = openedCaption_;
  unloadAsked();
}

void frmRs_RptSet::Command3_Click() {
  if (!env_.pickBriefType) return;
  const QString code = env_.pickBriefType();
  if (code.isEmpty()) return;
  ui::setBoxText(txtItemNo, code);
  setInputTyped();
}

}  // namespace shared
