#pragma once
// The page lines of the current task as the page-row designer edits them: three cells a line,
// each with its text, font and colour.
#include "zk_Pnt/PntState.h"

#include <QString>
#include <array>
#include <vector>

namespace zk_Pnt {

struct PageCell {
  QString text;
  FontSpec font;
  bool stored = false;   // the cell had a row of its own
};
using PageLines = std::vector<std::array<PageCell, 3>>;

// The lines of a band (0 head, 1 foot) of the current task: as many as the highest line
// number; the empty-line marker reads as an empty cell.
PageLines readPageLines(int band);
// Replaces the current task's lines by these, in one transaction: one row a cell with text,
// one marker row "{空行}" for a line without any.
void writePageLines(const PageLines& head, const PageLines& foot);

}  // namespace zk_Pnt
