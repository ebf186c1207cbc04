// The bill window filled from stored data: a bill or a conversion's source, lines from a
// line query, stock and reference prices, the customer and the kit product.
#include "zk_Vud_Ocx/frmDj02.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlDjLoad.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDj.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <cmath>
#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
// Null and empty count as 0. A text that is not a number as a whole gives its leading number, so
// "12kg" reads as 12.
double numOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  return v.isNumeric() ? v.toDouble() : vb::Val(v.toString());
}
// A column the query may lack reads as empty.
vb::Variant field(const db::Recordset& rs, const char* name) {
  const int i = rs.fieldIndex(QString::fromLatin1(name));
  return i < 0 ? vb::Variant() : rs[i];
}
QString nameAndModel(const db::Recordset& rs) {
  const QString gg = textOf(field(rs, "fCpGG"));
  return textOf(field(rs, "fCpName")) + (gg.isEmpty() ? QString() : QStringLiteral("/") + gg);
}
// Up to 15 significant digits without trailing zeros, so 0.85 stays "0.85"; unlike the two-decimal
// amounts, a ratio or price keeps its precision.
QString plain(double v) { return QString::number(v, 'g', 15); }

const char* const kDataError = "系统数据错误，操作已经取消！";

}  // namespace

// Fills the window from bill key of type source. When a bill is only opened, its data goes back as
// stored; with Action 1 it serves as the source for a new bill of type target. The head lies in
// the family's table 01, the lines in 02. A failure after the first boxes are filled leaves those
// filled.
void frmDj02::loadBill(int16_t target, int16_t source, int32_t key) {
  getInvSet(source);
  const QString family = getDjTable(source, JzState);
  const QString title = windowTitle();
  if (family.isEmpty() ||
      db::getTableCount(vudConn(), family + QStringLiteral("01"), QStringLiteral("fInvID = ?"), {key}) < 1) {
    ui::MsgBox(QStringLiteral("该[单号]已不存在!"), ui::vbExclamation, title);
    return;
  }
  db::Connection& c = vudConn();
  try {
    db::Recordset head = c.open(
        QStringLiteral("SELECT * FROM %1 WHERE fInvID = ?").arg(c.dialect().name(family + QStringLiteral("01"))), {key});
    // The bill was there when counted, but may have been removed before this read.
    if (head.EOF_()) {
      ui::MsgBox(QString::fromUtf8(kDataError), ui::vbExclamation, title);
      return;
    }
    const QString no = textOf(head[QStringLiteral("fInvNo")]);
    txtNo->setText(no);
    // cmdSave_Click needs this number after the clerk has edited the box.
    txtNo->setProperty("Tag", no);
    if (Action == 1)
      txtHtDd2->setText(citedOrder(target, source, no, textOf(head[QStringLiteral("fHtNo")]), txtHtDd2->text()));
    else
      txtHtDd2->setText(textOf(head[QStringLiteral("fHtNo")]));
    // Without a valid stored date the picker keeps the date it shows.
    const QDate date = head[QStringLiteral("fInvDate")].toDate();
    if (date.isValid()) DTPicker1->setDate(date);
    // The currency's own rate first, then the bill's.
    const QString hb = textOf(head[QStringLiteral("fInvHb")]);
    const int hbIndex = getListIndex(*cboHb, hb);
    cboHb->setCurrentIndex(hbIndex);
    if (hbIndex >= 0) cboHb_Click();
    txtHbRate->setText(QString::number(numOf(head[QStringLiteral("fInvHbDl")]), 'f', 4));
    txtSum->setText(QString::number(numOf(head[QStringLiteral("fInvJE")]), 'f', 2));
    cboZy->setEditText(textOf(head[QStringLiteral("fInvMemo")]));
    cboJbr->setEditText(textOf(head[QStringLiteral("fInvJbr")]));

    const QString shr = textOf(head[QStringLiteral("fInvSHR")]);
    lblSHR->setText(shr);
    if (shr.isEmpty()) {
      shpSHR->hide();
    } else {
      // The label takes its text's size first, because the frame is drawn from its width: 50 twips
      // wider on the left and 100 in all, so 50 on each side.
      lblSHR->adjustSize();
      shpSHR->setGeometry(lblSHR->x() - ui::twipsToPx(50), shpSHR->y(), lblSHR->width() + ui::twipsToPx(100),
                          shpSHR->height());
      shpSHR->show();
      lblSHR->show();
      lblSHR->raise();
    }
    // An approved bill is not approved twice.
    if (Action == 4) cmdSave->setEnabled(shr.isEmpty());
    if (Action != 1) {
      chkStop->setChecked(int(numOf(head[QStringLiteral("fFlag")])) == 1);
      // When viewing, the mark shows only if it is set; when changing, it must also be there to be
      // set.
      chkStop->setVisible(chkStop->isChecked() || Action == 2);
    }

    txtKhSeek->setProperty("Tag", QString());
    const int32_t kh = int32_t(numOf(head[QStringLiteral("fKhID")]));
    const QString khAdd = textOf(head[QStringLiteral("fKhAdd")]);
    // Three cases: the bill type has no customer at all, the bill names one, or it names none and
    // keeps only its own address text.
    if (setKhType < 0) {
      cboKhList->setCurrentIndex(-1);
      cboAdd->setEditText(QString());
    } else if (kh > 0) {
      showCustomer(kh);
      // The bill's own address wins over the card's.
      cboAdd->setEditText(khAdd);
      // showCustomer empties the list first, so an empty list here means the card no longer
      // exists. The key is then shown and kept in the property, so it is not lost from view.
      if (cboKhList->count() == 0) {
        txtKhSeek->setText(QStringLiteral("(%1) - Error").arg(kh));
        txtKhSeek->setProperty("Tag", QString::number(kh));
      }
    } else {
      cboKhList->setCurrentIndex(-1);
      cboAdd->setEditText(khAdd);
    }
    chooseWarehouse(cboCk, setCkType1 == -1 ? -1 : getListIndex(*cboCk, textOf(head[QStringLiteral("fCkName")])));
    chooseWarehouse(cboCk2, setCkType2 == -1 ? -1 : getListIndex(*cboCk2, textOf(head[QStringLiteral("fCkName2")])));

    // The left join keeps lines whose product has been removed. The first arg call fills in only
    // the table, leaving %2 open: arg(0) below makes the query for the ordinary lines, arg(1) the
    // one for the kit product's row.
    const QString lines =
        QStringLiteral("SELECT l.*, p.fCpCode, p.fCpName, p.fCpGG, p.fCpUnit FROM %1 l LEFT JOIN tVUD_Cp p ON l.fCpID = "
                       "p.fCpID WHERE l.fInvID = ? AND l.fInv1 = %2 ORDER BY l.fRowID")
            .arg(c.dialect().name(family + QStringLiteral("02")));
    // loadLines has already reported its failure, so nothing more is said.
    if (!loadLines(lines.arg(0), {key})) return;
    txtSum2->setText(QString::number(getRefAmount(), 'f', 2));

    // For a new bill made from a source the kit boxes are not filled here.
    if ((target == 31 || target == 32) && Action != 1) {
      db::Recordset kit = c.open(lines.arg(1), {key});
      if (!kit.EOF_()) {
        txtTjCode->setText(textOf(kit[QStringLiteral("fCpCode")]));
        txtTjName->setText(nameAndModel(kit));
        txtTjUnit->setText(textOf(kit[QStringLiteral("fCpUnit")]));
        txtTjCpSl->setText(plain(numOf(kit[QStringLiteral("fInvSL")])));
        // Last: a change of the two boxes forgets the product.
        tjCpID = int32_t(numOf(kit[QStringLiteral("fCpID")]));
      }
    }
  } catch (const std::exception& e) {
    // The detail goes to the error stream; the clerk sees only the general message.
    std::fprintf(stderr, "loadBill: %s\n", e.what());
    ui::MsgBox(QString::fromUtf8(kDataError), ui::vbExclamation, title);
  }
}

// Writes one record into a line. The order matters: the product key goes in before fillLinePrices,
// which reads it, and the discount comes after, as it needs the reference price set there. With
// discount false the line's discount is not derived from its stored price.
void frmDj02::fillLine(const db::Recordset& rs, int row, bool discount) {
  const double djStored = numOf(field(rs, "fInvDJ"));
  Grid2->setFormula(9, row, QString());  // a price kept for the row's previous line goes
  Grid2->SetValue(16, row, numOf(field(rs, "fCpID")));
  Grid2->SetText(1, row, textOf(field(rs, "fCpCode")));
  Grid2->SetText(2, row, nameAndModel(rs));
  Grid2->SetText(3, row, textOf(field(rs, "fCpUnit")));
  Grid2->SetValue(6, row, numOf(field(rs, "fInvSL")));
  Grid2->SetValue(9, row, djStored);
  Grid2->SetValue(11, row, numOf(field(rs, "fInvTaxRate")));
  // Stored amount and tax are shown only where the bill cannot be edited.
  if (!editable()) {
    Grid2->SetValue(10, row, numOf(field(rs, "fInvJE")));
    Grid2->SetValue(12, row, numOf(field(rs, "fInvTax")));
  }
  Grid2->SetText(13, row, textOf(field(rs, "fInvOther1")));
  Grid2->SetText(14, row, textOf(field(rs, "fInvOther2")));
  Grid2->SetValue(15, row, numOf(field(rs, "fInvSL2")));
  fillLinePrices(row);
  // With price kind 5 the stored price is turned into a discount on the reference price: 80
  // against 100 gives 0.8.
  if (discount && editable() && setDjType2 == 5) {
    const double ref = Grid2->number(7, row);
    if (ref != 0) {
      Grid2->SetValue(8, row, djStored / ref);
      // The first such line gives the head its discount if the box has none. Setting the text does
      // not run txtZkl_Validate, so the other lines keep their own.
      if (vb::Val(txtZkl->text()) == 0) txtZkl->setText(plain(djStored / ref));
    } else {
      Grid2->SetValue(8, row, 1.0);
      // Without a reference price the price formula would give 0, which the next save
      // would store: the line keeps its own price until it has a reference price.
      Grid2->setFormula(9, row, plain(djStored));
    }
  }
  // For type 4 the quantity is the difference between count and book: a book stock of 10 and a
  // quantity of -2 give a count of 8. This must follow fillLinePrices, which puts today's stock in
  // column 4, while here the book stock of the bill belongs there.
  if (invType == 4) {
    const double book = numOf(field(rs, "fInvSL2"));
    Grid2->SetValue(4, row, book);
    Grid2->SetValue(5, row, numOf(field(rs, "fInvSL")) + book);
  }
}

// Replaces the grid's lines with the query's records and returns false after telling the clerk of
// a failure. The totals are left to the caller.
bool frmDj02::loadLines(const QString& sql, const db::Params& params) {
  try {
    db::Recordset rs = vudConn().open(sql, params);
    Grid2->setMaxRows(int(rs.RecordCount()));
    if (!rs.EOF_()) {
      try {
        // Only some queries bring a customer. A failure to show it is swallowed, since the lines
        // can be loaded without it.
        if (rs.fieldIndex(QStringLiteral("fKhID")) >= 0) setLineCustomer(int32_t(numOf(rs[QStringLiteral("fKhID")])));
      } catch (const std::exception&) {
      }
    }
    Grid2->setRedraw(false);
    for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) fillLine(rs, row, true);
    Grid2->setRedraw(true);
    return true;
  } catch (const std::exception& e) {
    // Drawing was possibly off when the error came; without this the grid would stay frozen.
    Grid2->setRedraw(true);
    std::fprintf(stderr, "loadLines: %s\n", e.what());
    ui::MsgBox(QString::fromUtf8(kDataError), ui::vbExclamation, windowTitle());
    return false;
  }
}

// Adds the query's records to the lines already there. A product already in the grid is merged by
// its code: 3 on the line and 2 in the record make 5, while price, discount and texts of the
// existing line stay.
bool frmDj02::appendLines(const QString& sql, const db::Params& params) {
  try {
    db::Recordset rs = vudConn().open(sql, params);
    if (!rs.EOF_()) {
      try {
        if (rs.fieldIndex(QStringLiteral("fKhID")) >= 0) setLineCustomer(int32_t(numOf(rs[QStringLiteral("fKhID")])));
      } catch (const std::exception&) {
      }
    }
    Grid2->setRedraw(false);
    for (; !rs.EOF_(); rs.MoveNext()) {
      const double sl = numOf(field(rs, "fInvSL"));
      const int row = getGridRowOfCode(*Grid2, 0, textOf(field(rs, "fCpCode")));
      if (row > 0) {
        Grid2->SetValue(6, row, Grid2->number(6, row) + sl);
        // In a type 4 bill the count rises along with the difference, as the book stock stays the
        // same.
        if (invType == 4) Grid2->SetValue(5, row, Grid2->number(5, row) + sl);
      } else {
        Grid2->setMaxRows(Grid2->MaxRows() + 1);
        fillLine(rs, Grid2->MaxRows(), false);
      }
    }
    Grid2->setRedraw(true);
    return true;
  } catch (const std::exception& e) {
    Grid2->setRedraw(true);
    std::fprintf(stderr, "appendLines: %s\n", e.what());
    ui::MsgBox(QString::fromUtf8(kDataError), ui::vbExclamation, windowTitle());
    return false;
  }
}

// Brings in lines from a query, asking first whether to add to existing ones or replace them.
// Cancel loads nothing.
void frmDj02::importLines(const QString& sql, const db::Params& params) {
  const int last = Grid2->MaxRows();
  // The empty entry line goes first: it would otherwise count as existing data, or remain as a gap
  // before appended lines.
  if (last > 0 && Grid2->GetText(1, last).isEmpty()) Grid2->setMaxRows(last - 1);
  if (Grid2->MaxRows() > 0) {
    const int answer =
        ui::MsgBox(QStringLiteral("表中已有产品记录，[是]-追加调入；[否]-调入前清空原数据记录？"),
                   ui::vbQuestion | ui::vbYesNoCancel, windowTitle());
    if (answer == ui::vbYes) {
      appendLines(sql, params);
    } else if (answer == ui::vbNo) {
      Grid2->setMaxRows(0);
      loadLines(sql, params);
    }
  } else {
    loadLines(sql, params);
  }
  // The totals follow the loaded lines; the save stores the shown total as the bill's.
  updateTotals();
}

// Refreshes stock and reference price of one line, or of all lines when row is 0. Lines without a
// product key are passed over.
void frmDj02::fillLinePrices(int row) {
  const QString ck = setCkType1 == -1 ? QString() : cboCk->currentText();
  // Price kinds 1 to 4 read columns fCpPrice0 to fCpPrice3. The number goes into the column name
  // and so cannot be a bound parameter; the range check limits it to existing kinds.
  const QString price = setDjType1 >= 1 && setDjType1 <= 4
                            ? QStringLiteral("SELECT fCpPrice%1 FROM tVUD_Cp WHERE fCpID = ?").arg(setDjType1 - 1)
                            : QString();
  const int first = row == 0 ? 1 : row, last = row == 0 ? Grid2->MaxRows() : row;
  for (int r = first; r <= last; ++r) {
    const int32_t cp = int32_t(vb::Val(Grid2->GetText(16, r)));
    if (cp <= 0) continue;
    Grid2->SetValue(4, r, getCpStock(ck, cp));
    if (setDjType1 > 0) {
      const double ref = price.isEmpty() ? 0 : vb::Val(getSqlValue(price, {cp}));
      Grid2->SetValue(7, r, ref);
      // A kept price (see fillLine) becomes a discount once the line has a reference price.
      const QString own = Grid2->Formula(9, r);
      // A formula with "#" refers to other cells and is the normal one; a bare number is a price
      // kept by fillLine. A kept 80 with a new reference price of 100 becomes the discount 0.8,
      // and the kept text goes.
      if (ref != 0 && !own.isEmpty() && !own.contains(QLatin1Char('#'))) {
        const double kept = vb::Val(own);
        Grid2->setFormula(9, r, QString());
        Grid2->SetValue(8, r, kept / ref);
      }
    }
  }
}

double frmDj02::getRefAmount() {
  // A setDjType1 of -1 means that the bill type has no reference price.
  if (setDjType1 == -1) return 0;
  double sum = 0;
  for (int r = 1; r <= Grid2->MaxRows(); ++r) sum += Grid2->number(6, r) * Grid2->number(7, r);
  return sum;
}

void frmDj02::showCustomer(int32_t key) {
  if (key <= 0) return;
  // Cleared before the read, so a missing card leaves an empty list; loadBill relies on this to
  // notice it.
  cboKhList->clear();
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT fID, CompCode, CompName FROM cards WHERE fID = ?"), {key});
  if (rs.EOF_()) return;
  const QString name = textOf(rs[QStringLiteral("CompName")]);
  cboKhList->addItem(khItem(name.isEmpty() ? QStringLiteral("（空）") : name, key));
  cboKhList->setCurrentIndex(0);
  cboKhList_Click();
}

void frmDj02::setLineCustomer(int32_t key) {
  // Never replaces a customer already chosen, and does nothing where the bill has no customer box.
  if (cboKhList->isHidden() || !cboKhList->currentText().isEmpty() || key <= 0) return;
  const QString name = getSqlValue(QStringLiteral("SELECT CompName FROM cards WHERE fID = ?"), {key});
  cboKhList->addItem(khItem(name, key));
  cboKhList->setCurrentIndex(cboKhList->count() - 1);
  cboKhList_Click();
}

// Fills the address and contact boxes from the customer's card. It overwrites the address, so a
// caller that wants the bill's own one must set it afterwards, as loadBill does.
void frmDj02::showCustomerDetails(int32_t key) {
  if (key == 0) return;
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT * FROM cards WHERE fID = ?"), {key});
  if (rs.EOF_()) {
    cboAdd->setEditText(QString());
    for (QLineEdit* box : {txtName2, txtZip2, txtTel[0], txtTel[1], txtTel[3], txtEmail[0], txtHttp[0]}) box->clear();
    return;
  }
  const QString name = textOf(field(rs, "CompName"));
  if (cboKhList->currentText().isEmpty()) {
    cboKhList->addItem(khItem(name, key));
    cboKhList->setCurrentIndex(cboKhList->count() - 1);
  }
  cboAdd->setEditText(textOf(field(rs, "CompAdd")));
  txtName2->setText(textOf(field(rs, "name")));
  txtZip2->setText(textOf(field(rs, "postcode")));
  txtTel[0]->setText(textOf(field(rs, "telphone")));
  txtTel[1]->setText(textOf(field(rs, "handphone")));
  txtTel[3]->setText(textOf(field(rs, "fax")));
  txtEmail[0]->setText(textOf(field(rs, "E_mail")));
  txtHttp[0]->setText(textOf(field(rs, "http")));
  const int kind = int(numOf(field(rs, "fType0")));
  // A card without a kind passes. A different kind only brings a warning; the customer stays
  // chosen.
  if (kind != 0 && kind != setKhType) {
    const char* word = kind == 1 ? "“供应商”" : kind == 2 ? "“销售商”" : kind == 3 ? "“代销商”" : "";
    ui::MsgBox(QStringLiteral("提示：客户类型不符。\r\n\r\n[") + name + QStringLiteral("] 是 ") + QString::fromUtf8(word) +
                   QStringLiteral("！"),
               ui::vbExclamation, windowTitle());
  }
}

void frmDj02::pickKitProduct(const QString& code, const QString& name) {
  CpInfo info;
  info.code = code;
  // A given code wins; the name is used only without one, so the two cannot contradict each other
  // in the lookup.
  info.name = code.isEmpty() ? name : QString();
  const int32_t key = getCpInfo(QString(), info);
  // Nothing picked empties all the kit boxes, so no typed text remains that has no product behind
  // it.
  if (key <= 0) {
    txtTjCode->clear();
    txtTjName->clear();
    txtTjUnit->clear();
    tjCpID = 0;
    return;
  }
  txtTjCode->setText(info.code);
  txtTjName->setText(info.name + (info.model.isEmpty() ? QString() : QStringLiteral("/") + info.model));
  txtTjUnit->setText(info.unit);
  // Set after the texts, since each change of code or name resets it to 0.
  tjCpID = key;
}

}  // namespace zk_Vud_Ocx
