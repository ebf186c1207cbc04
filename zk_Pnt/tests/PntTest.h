#pragma once
// A test of the print library: its own settings folder, a fresh account set as the
// request's connection, a UI driver answering every box, and the module state back at a
// new control's defaults afterwards.
#include "grid/Grid.h"
#include "print/Canvas.h"
#include "print/RecorderBackend.h"
#include "testing/AccountSetFixture.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "zk_Pnt/PntState.h"

#include <gtest/gtest.h>
#include <memory>

namespace zk_Pnt::test {

// Back to a new control's values, with no request open: every part of the module state, so
// that no test reads what an earlier one left (a print range, a printer, a zoom).
inline void clearState() {
  PntState& s = state();
  s.pdf.reset();   // an open file ends before the state goes
  s = PntState{};
  resetState();
}

// A canvas with the exact fake metrics: at 12 points a half-width character is 100 twips,
// a full-width one 200, a line 240.
struct FakeCanvas {
  print::FakeMetricsBackend backend;
  print::Canvas canvas{backend};
};

class PntTest : public ::testing::Test {
 protected:
  PntTest() {
    clearState();
    state().conn = set_.connection();
  }
  ~PntTest() override { clearState(); }

  // A grid of rows × cols with "r,c" in every cell and column widths of 10.
  static std::unique_ptr<grid::Grid> makeGrid(int rows, int cols) {
    auto g = std::make_unique<grid::Grid>();
    g->setMaxCols(cols);
    g->setMaxRows(rows);
    for (int c = 0; c <= cols; ++c) g->setColWidth(c, 10);
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) g->SetText(c, r, QStringLiteral("%1,%2").arg(r).arg(c));
    return g;
  }

  db::Connection& conn() { return set_.conn(); }

  // The current task's page rows: a right-aligned head line and the page number at the foot.
  void headAndPageNumber() {
    for (const char* row : {"0, 1, 2, '制表人:张三'", "1, 1, 2, '{页码}'"})
      conn().execute(QStringLiteral("INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent, "
                                    "fFontName, fFontSize) VALUES (?, %1, '宋体', 9)")
                         .arg(QString::fromUtf8(row)),
                     {state().myName});
  }

  testing::TempSettings settings_;
  testing::AccountSetFixture set_;
  testing::UiDriver ui_;
};

}  // namespace zk_Pnt::test
