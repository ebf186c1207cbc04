#pragma once
// A test of the designer window: the default card format of a card request over two rows.
#include "PntTest.h"
#include "zk_Pnt/frmDesPrev.h"
#include "zk_Pnt/mdlDesFunc2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zk_Pnt::test {

class DesTest : public PntTest {
 protected:
  DesTest() {
    reportState() = ReportPrintState{};
    closeFormatItems();
    PntState& s = state();
    s.FullName = QStringLiteral("演示公司");
    s.myName = QStringLiteral("档案卡");
    s.TableType = QStringLiteral("cardfiler");
    s.myPower1 = 3;
    s.printerName = QStringLiteral("PDF");
    conn().execute(QStringLiteral("CREATE TABLE tCards (fName VARCHAR(40))"));
    conn().execute(QStringLiteral("INSERT INTO tCards VALUES ('甲'), ('乙')"));
    setReportData(std::make_shared<db::Recordset>(conn().open(QStringLiteral("SELECT * FROM tCards"))));
  }
  ~DesTest() override {
    state().pdf.reset();
    reportState() = ReportPrintState{};
    closeFormatItems();
    setReportData(nullptr);
  }

  // Adds a plain text item through the editor, confirming its question.
  void addTextItem(FrmDesPrev& form, const QString& text, double x1 = 10, double y1 = 30) {
    form.cboVarNo->setCurrentIndex(0);
    form.txtCaption->setPlainText(text);
    form.txtX1->setText(QString::number(x1));
    form.txtY1->setText(QString::number(y1));
    form.txtX2->setText(QString::number(x1 + 30));
    form.txtY2->setText(QString::number(y1 + 5));
    ui_.answer(ui::vbOK);
    form.saveItem(1);
  }
  // The numbers of the item list's entries 1 ...
  static QStringList entryNumbers(const FrmDesPrev& form) {
    QStringList n;
    for (int i = 1; i < form.cboVarNo->count(); ++i) n << form.cboVarNo->itemText(i).left(4).trimmed();
    return n;
  }
};

}  // namespace zk_Pnt::test
