#pragma once
// Whether a window shows its texts whole: captions beside their boxes, and the headings and
// cells of a list, measured with the window's own fonts.
#include <QStringList>
#include <vector>

class QTableView;
class QWidget;

namespace testing {

// Those of texts that the window's visible labels, buttons, check boxes, option buttons and
// combo boxes (a combo box by any of its items) do not show whole: wider than the control's room
// for its text, running past the edge of the control's container, or into a box, button or
// list beside it. A text that no visible control shows comes back as "? " and the text.
// Empty when each shows whole (the window shown as grabImage shows it).
QStringList cutCaptions(QWidget& window, const QStringList& texts);

// The heading and cell texts of the table's columns (model columns, counted from 0) that
// do not show whole: wider than the column's room for text, or the column not lying inside
// the view. Each comes back as "column: text". Empty when all show whole.
QStringList cutColumns(QWidget& window, const QTableView& table, const std::vector<int>& columns);

}  // namespace testing
