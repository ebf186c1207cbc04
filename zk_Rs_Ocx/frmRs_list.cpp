#include "zk_Rs_Ocx/frmRs_list.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

StaffPickEnv personnelPick() {
  StaffPickEnv e;
  e.connection = []() -> db::Connection& { return rsConn(); };
  e.deptLimit = [] { return rs().deptLimit; };
  e.load = [](const QString& code, const std::optional<QString>& name) {
    RsRecord& s = rs();
    s.curStaffCode = code;
    if (name) s.curStaffName = *name;
    getStaffInfo(s.curStaffCode);
  };
  e.message = [](const QString& prompt, int buttons) { return showMessage(prompt, buttons); };
  return e;
}

}  // namespace

frmRs_list::frmRs_list(QWidget* parent) : frmRs_list(personnelPick(), parent) {}

frmRs_list::frmRs_list(StaffPickEnv env, QWidget* parent) : ui::Form(parent), env_(std::move(env)) {
  setObjectName(QStringLiteral("frmRs_list"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("职员列表"));
  setFixedSizeTw(3960, 4770);
  lblLook = new QLabel(QStringLiteral("选择员工："), this);
  lstLook = new QListWidget(this);
  chkDeptLimit = new QCheckBox(QStringLiteral("限定本部门"), this);
  cmdSel = new QPushButton(env_.okCaption, this);
  cmdSelCancel = new QPushButton(QStringLiteral("取消>>"), this);
  lstLook->setObjectName(QStringLiteral("lstLook"));
  chkDeptLimit->setObjectName(QStringLiteral("chkDeptLimit"));
  place(lblLook, 120, 120, 2400, 255);
  place(lstLook, 120, 420, 3720, 3600);
  place(chkDeptLimit, 120, 4200, 1500, 375);
  place(cmdSel, 1620, 4200, 1050, 375);
  place(cmdSelCancel, 2790, 4200, 1050, 375);
  cmdSel->setDefault(true);
  cmdSel->setAutoDefault(true);
  setCancelButton(cmdSelCancel);

  connect(chkDeptLimit, &QCheckBox::toggled, this, &frmRs_list::chkDeptLimit_Click);
  connect(cmdSel, &QPushButton::clicked, this, &frmRs_list::cmdSel_Click);
  connect(cmdSelCancel, &QPushButton::clicked, this, &frmRs_list::cmdSelCancel_Click);
}

void frmRs_list::Form_Load() {
  ui::centerForm(*this);
  fillList();
}

void frmRs_list::fillList() {
  db::Connection& c = env_.connection();
  const QString limit = env_.deptLimit();
  const bool limited = !limit.isEmpty() && chkDeptLimit->isChecked();
  QString sql = QStringLiteral("SELECT fCode, fName FROM tRsBasic WHERE fzt = 1");
  db::Params params;
  if (limited) {
    sql += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("fBmCode"));
    params = {limit, limit};
  }
  db::Recordset r = c.open(sql + QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("fCode")), params);
  lstLook->clear();
  for (; !r.EOF_(); r.MoveNext())
    lstLook->addItem(r[QStringLiteral("fCode")].toString() + QLatin1Char('\t') + r[QStringLiteral("fName")].toString());
  if (lstLook->count() == 0) env_.message(QStringLiteral("无在职人员记录存在!"), ui::vbExclamation);
}

void frmRs_list::chkDeptLimit_Click() {
  // A click runs inside the event loop: a failed query is told here, not thrown through Qt.
  try {
    fillList();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_list: %s\n", e.what());
  }
}

void frmRs_list::cmdSel_Click() {
  QListWidgetItem* item = lstLook->currentItem();
  if (!item || !item->isSelected()) return;
  const QString text = item->text();
  const bool tab = text.contains(QLatin1Char('\t'));
  try {
    env_.load(tab ? splitCodeName(text, 1) : text, tab ? std::optional<QString>(splitCodeName(text, 2)) : std::nullopt);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_list: %s\n", e.what());
    return;
  }
  chosen_ = true;
  unload();
}

void frmRs_list::cmdSelCancel_Click() {
  if (env_.cancelClears) {
    rs().curStaffCode.clear();
    rs().curStaffName.clear();
  }
  unload();
}

}  // namespace zk_Rs_Ocx
