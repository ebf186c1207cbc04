// The bill window's line loading: lines from another bill, from an order's open
// quantities and from a kit template times a number of kits.
#include "zk_Vud_Ocx/frmDj02.h"

#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/frmCpTj.h"
#include "zk_Vud_Ocx/frmDj01.h"
#include "zk_Vud_Ocx/mdlDjLines.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

namespace zk_Vud_Ocx {

// Return in txtNo2 only moves the focus to the load button; it does not load. The numbers are
// upper-cased when editing ends, which Qt signals for the user's typing and not for setText, so a
// number written by loadDjByNo or cmdLoadTj2_Click stays as it was delivered.
void frmDj02::wireLoading() {
  connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
  connect(cmdLoadDj2, &QPushButton::clicked, this, [this] { cmdLoadDj2_Click(); });
  connect(cmdLoadDd2, &QPushButton::clicked, this, [this] { cmdLoadDd2_Click(); });
  connect(cmdLoadTj2, &QPushButton::clicked, this, [this] { cmdLoadTj2_Click(); });
  connect(txtNo2, &QLineEdit::returnPressed, this, [this] { cmdLoadDj2->setFocus(); });
  connect(txtNo2, &QLineEdit::editingFinished, this, [this] { txtNo2->setText(txtNo2->text().toUpper()); });
  connect(txtTjNo2, &QLineEdit::editingFinished, this, [this] { txtTjNo2->setText(txtTjNo2->text().toUpper()); });
}

void frmDj02::cmdLoad_Click() {
  // isHidden() tells whether the strip itself was hidden, whatever the state of its parents, so a
  // second press closes it.
  if (!picLoadZj01->isHidden()) {
    picLoadZj01->hide();
    return;
  }
  picLoadZj01->show();
  picLoadZj01->raise();
  cboInvType2->setFocus();
}

void frmDj02::cmdLoadDj2_Click() {
  if (cboInvType2->currentIndex() < 0) {
    ui::MsgBox(QStringLiteral("请选择调入的单据类型！"), ui::vbInformation, windowTitle());
    cboInvType2->setFocus();
    return;
  }
  const QString item = cboInvType2->currentText();
  // The first three characters of an item hold the type number and the rest its name: "23 采购订单"
  // gives type 23 and the name 采购订单.
  const int16_t type = int16_t(vb::Val(item.left(3)));
  const QString name = item.mid(3);
  if (type == 20) {
    ui::MsgBox(QStringLiteral("系统目前未有提供 [") + name + QStringLiteral("] ！"), ui::vbInformation, windowTitle());
    cboInvType2->setFocus();
    return;
  }
  loadDjByNo(0, type, name, txtNo2);
}

void frmDj02::cmdLoadDd2_Click() {
  // A type and its negative share one source: 1 and -1 both load from type 23, 2 and -2 from type
  // 24. Other types load nothing.
  const int t = std::abs(int(invType));
  if (t == 1) loadDjByNo(1, 23, QStringLiteral("采购订单"), txtHtDd2);
  else if (t == 2) loadDjByNo(1, 24, QStringLiteral("销售订单"), txtHtDd2);
}

void frmDj02::loadDjByNo(uint8_t mode, int16_t type, const QString& typeName, QLineEdit* box) {
  QString no = box->text();
  if (no.isEmpty()) {
    uint8_t closed = 0;
    // The picked number goes into the box, so it stays visible beside the lines it brought in.
    // Leaving the picker without a choice changes nothing.
    no = pickDj(type, &closed);
    if (no.isEmpty()) return;
    box->setText(no);
  }
  guarded(this, "frmDj02.loadDjByNo", [&] {
    LineQuery q;
    if (djLineQuery(type, no, mode == 1, q)) {
      importLines(q.sql, q.params);
      setInputTyped();  // lines the clerk brought in are his work on this bill
      return;
    }
    // No query could be made for this number, so the lines stay untouched and the text is selected
    // for retyping.
    ui::MsgBox(typeName + QStringLiteral("：单据单号 ") + no + QStringLiteral(" 不存在 ！"), ui::vbExclamation,
               windowTitle());
    box->selectAll();
    box->setFocus();
  });
}

void frmDj02::cmdLoadTj2_Click() {
  guarded(this, "frmDj02.cmdLoadTj2_Click", [&] {
    const QString code = txtTjNo2->text();
    int32_t key = 0;
    if (!code.isEmpty()) {
      key = tjIdOfCode(code);
      if (key == 0) {
        ui::MsgBox(QStringLiteral("套件编号 ") + code + QStringLiteral(" 不存在 ！"), ui::vbExclamation, windowTitle());
        txtTjNo2->setFocus();
        return;
      }
    } else {
      frmCpTj f;
      f.CpTjSelect = true;
      ui::showModal(f);
      if (!f.CpTjSelect) return;  // closed without a choice
      txtTjNo2->setText(f.TjCode);
      key = f.TjID;
    }
    // Empty, non-numeric, zero or negative counts become 1, while 2.5 stays. The box is corrected
    // before the query reads it, so the number shown is the one the lines were multiplied by.
    if (!(vb::Val(txtTjSl->text()) > 0)) txtTjSl->setText(QStringLiteral("1"));
    const LineQuery q = tjLineQuery(key, vb::Val(txtTjSl->text()), setDjType2, vb::Val(txtTax->text()));
    importLines(q.sql, q.params);
    setInputTyped();
    // The template's product is looked up only while the kit frame is shown. The lines are already
    // imported by then and remain even when the message appears.
    if (!picCpZj->isHidden() && !setKitFromTemplate(key))
      ui::MsgBox(QStringLiteral("该套件产品资料已不存在！"), ui::vbExclamation, windowTitle());
  });
}

}  // namespace zk_Vud_Ocx
