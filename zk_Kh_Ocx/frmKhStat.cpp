// The statistics page of the card window: the named statistics of cardCompile.
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zk_Kh_Ocx {

void frmKh::buildStatPage() {
  QWidget* page = SSTab1->widget(2);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(8, 8, 8, 8);
  cboCompile = new QComboBox(page);
  cboCompile->setObjectName(QStringLiteral("cboCompile"));
  Grid2 = new QTableWidget(0, 2, page);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid2->verticalHeader()->setDefaultSectionSize(ui::twipsToPx(13.5 * 20));
  // A row height the user changes holds for every row.
  Grid2->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  connect(Grid2->verticalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int size) {
    if (Grid2->verticalHeader()->defaultSectionSize() != size) {
      Grid2->verticalHeader()->setDefaultSectionSize(size);
      for (int r = 0; r < Grid2->rowCount(); ++r) Grid2->setRowHeight(r, size);
    }
  });
  Grid2->horizontalHeader()->setStretchLastSection(true);
  Grid2->setColumnWidth(0, ui::twipsToPx(3000));
  v->addWidget(cboCompile);
  v->addWidget(Grid2, 1);
  connect(cboCompile, qOverload<int>(&QComboBox::activated), this, [this](int) {
    getCompileList(cboCompile->currentText());
    if (!cboCompile->property("Tag").toString().isEmpty()) showCompile();
  });
}

void frmKh::getCompileList(const QString& name) {
  Grid2->setHorizontalHeaderLabels({Grid2->horizontalHeaderItem(0) ? Grid2->horizontalHeaderItem(0)->text() : QString(),
                                    getResText(79)});
  try {
    db::Recordset r = khConn().open(QStringLiteral("select ItemName,Name,SQL from cardCompile Order by ItemID"));
    if (!name.isEmpty()) {
      // The first statistic of that name; an unknown name leaves the grid as it is.
      for (; !r.EOF_(); r.MoveNext())
        if (r[0].toString() == name) {
          Grid2->setHorizontalHeaderItem(0, new QTableWidgetItem(r[1].toString()));
          cboCompile->setProperty("Tag", r[2].toString());
          return;
        }
      cboCompile->setProperty("Tag", QString());
      return;
    }
    cboCompile->clear();
    for (; !r.EOF_(); r.MoveNext()) cboCompile->addItem(r[0].toString());
  } catch (const db::Error& e) {
    qWarning("card window: statistics: %s", qUtf8Printable(e.message()));
    cboCompile->setProperty("Tag", QString());
    return;
  }
  if (cboCompile->count() == 0) {
    cboCompile->setProperty("Tag", QString());
    return;
  }
  cboCompile->setCurrentIndex(0);
  emit cboCompile->activated(0);
}

void frmKh::showCompile() {
  ui::WaitCursor wait;
  const QString sql = cboCompile->property("Tag").toString();
  Grid2->setRowCount(0);
  try {
    db::Recordset r = khConn().open(sql);
    Grid2->setRowCount(int(r.RecordCount()));
    auto cell = [&](int col) { return r.fieldCount() > col && !r[col].isNull() ? r[col].toString() : QString(); };
    for (int row = 0; !r.EOF_(); r.MoveNext(), ++row) {
      Grid2->setItem(row, 0, new QTableWidgetItem(cell(0)));
      auto* value = new QTableWidgetItem(cell(1));
      value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grid2->setItem(row, 1, value);
    }
  } catch (const db::Error& e) {
    // A statement the database refuses shows no rows and says why.
    Grid2->setRowCount(0);
    msg(getResText(961) + e.message(), ui::vbExclamation);
  }
}

}  // namespace zk_Kh_Ocx
