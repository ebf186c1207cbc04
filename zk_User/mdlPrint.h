#pragma once
// Printing through the print controls, created by their programmatic identifiers: the
// tree-view print control and the grid print control. Objects lent for the call (the tree,
// the grid, the page variables) are handed as Qt properties of the control's QObject side,
// since property values proper carry no objects.
#include <QString>
#include <QStringList>

class QTreeWidget;

namespace grid {
class Grid;
}

namespace zk_User {

inline const QString kTreePrintId = QStringLiteral("zkPrint_Treeview.zkTvwPnt");
inline const QString kGridPrintId = QStringLiteral("zkPrint_ADO.zkPrint");

// Shows the print preview of the tree, titled title. When no tree-print control is
// installed, says so in a box titled msgTitle and answers false.
bool printTreeView(QTreeWidget* tree, const QString& title, const QString& msgTitle);

// A list grid to print with the saved page settings of the print task myName.
struct GridPrintJob {
  grid::Grid* grid = nullptr;
  QStringList pageVariables;  // label, value, label, value ...
  QString myName;
  QString cTitle, cNumber, eNumber;  // footer texts
};

// Runs the grid print window on the job with the control's login context. When no grid
// print control is installed, says so in a box titled msgTitle and answers false.
bool printGrid(const GridPrintJob& job, const QString& msgTitle);

}  // namespace zk_User
