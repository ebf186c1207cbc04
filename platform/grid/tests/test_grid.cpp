/*
 * Drives a live Grid widget with synthetic key, mouse, focus and clipboard events and checks the
 * cell texts, the signals and the state of the views behind it. The fixture builds a fresh grid of
 * three columns and four rows for each test, and shows and focuses it first, because typed keys go
 * to whichever widget has the focus at that moment. Helpers send events synchronously and then run
 * the event loop, so that queued work is done before the checks. Grid calls count columns and rows
 * from 1, with 0 for the heading and -1 for a whole column or row, while the Qt models and views
 * count from 0.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

#include "grid/Grid.h"
#include "grid/GridDelegate.h"

using grid::CellType;
using grid::Grid;

namespace {

// Reuses the process's QApplication or creates one on the first call. It is never deleted, so it
// outlives the grids of all the tests. The argument count and array are static because
// QApplication keeps referring to them after the constructor returns.
QApplication& app() {
  if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return *a;
  static int argc = 1;
  static char name[] = "grid_tests";
  static char* argv[] = {name, nullptr};
  return *new QApplication(argc, argv);
}

// Makes three passes so that events queued by the handlers of one pass can still be delivered
// before the test goes on.
void pump() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A key as the keyboard delivers it to whatever has the focus.
void press(QWidget* target, int key, const QString& text = QString()) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  // The release goes to the same target even if the press moved the focus. It is sent before
  // pump(), so a target that has only scheduled its deletion still exists here.
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &up);
  pump();
}

void typeText(const QString& text) {
  // The focus is looked up again for each character: the first one may go to the view and open an
  // editor, which must then receive the rest. The character travels only in the event's text, as
  // the key code is unknown.
  for (QChar c : text) press(QApplication::focusWidget(), Qt::Key_unknown, QString(c));
}

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application must exist before the first widget is built.
    app();
    g = std::make_unique<Grid>();
    g->resize(480, 240);
    g->setMaxCols(3);
    g->setMaxRows(4);
    g->show();
    g->activateWindow();
    g->view()->setFocus();
    pump();
  }
  void TearDown() override { g.reset(); }
  QWidget* focus() const { return QApplication::focusWidget(); }

  std::unique_ptr<Grid> g;
};

TEST_F(GridTest, TypedValuesRaiseChangeForTheCellAndTheFormulasThatFollow) {
  g->setCellType(1, -1, CellType::Float);
  g->setFormula(2, 1, "A1*2");
  g->SetText(1, 2, "7");  // code writing raises nothing
  std::vector<std::pair<int, int>> changes;
  QObject::connect(g.get(), &Grid::Change, [&](int c, int r) { changes.emplace_back(c, r); });
  std::vector<std::pair<int, bool>> modes;
  QObject::connect(g.get(), &Grid::EditMode,
                   [&](int, int, int mode, bool changed) { modes.emplace_back(mode, changed); });
  // Runs any queued events before the check, so that a signal raised late by the code writes above
  // would be seen too.
  pump();
  EXPECT_TRUE(changes.empty());

  g->SetActiveCell(1, 1);
  typeText("12.5");
  press(focus(), Qt::Key_Return);
  // A Float cell shows the default two decimals, while B1 is a plain edit cell and shows its
  // result, 12.5 * 2, as 25.
  EXPECT_EQ(g->GetText(1, 1), "12.50");
  EXPECT_EQ(g->GetText(2, 1), "25");
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}};
  EXPECT_EQ(changes, expected);
  // The mode is 1 when the editor opens, with nothing changed yet, and 0 when it closes with a
  // changed text.
  const std::vector<std::pair<int, bool>> expectedModes = {{1, false}, {0, true}};
  EXPECT_EQ(modes, expectedModes);
}

// A pasted block is typing: each cell it changed and each formula that followed reports
// Change; a cell pasted with its own value reports nothing.
TEST_F(GridTest, PastedBlocksRaiseChangeAsTypedCellsDo) {
  g->setCellType(1, -1, CellType::Float);
  g->setFormula(3, -1, "A#*2");
  g->SetText(1, 2, "7");
  std::vector<std::pair<int, int>> changes;
  QObject::connect(g.get(), &Grid::Change, [&](int c, int r) { changes.emplace_back(c, r); });
  pump();
  g->SetActiveCell(1, 1);
  QApplication::clipboard()->setText("3\tx\n7\ty\n");
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  // The checks below follow without pump(), so the whole paste and its signals must be finished
  // when sendEvent returns.
  QApplication::sendEvent(g->view(), &paste);
  EXPECT_EQ(g->GetText(3, 1), "6");
  // The block covers A1:B2. A2 already holds 7, so neither it nor C2, still 14, is reported. C1
  // becomes 3 * 2 = 6 and comes after the pasted cells.
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {2, 2}, {3, 1}};
  EXPECT_EQ(changes, expected);
}

// An edit cell that takes numbers as typed shows them with its decimals; its text, and
// what its editor opens with, stay as typed.
TEST_F(GridTest, NumberTextCellsShowTheirDecimalsAndKeepTheTypedText) {
  g->setTypeNumberText(grid::CellRange::cell(1, -1), true);
  g->setTypeFloatDecimalPlaces(1, -1, 3);
  g->setTypeNumberText(grid::CellRange::cell(2, -1), true);  // no decimals given: as typed
  QAbstractItemModel* m = g->view()->model();
  const struct {
    int col;
    const char* typed;
    const char* shown;
  } cases[] = {{1, "1.23456", "1.235"}, {1, "2", "2.000"}, {1, "-0.5", "-0.500"}, {1, "", ""}, {2, "1.5", "1.5"}};
  // Only the display role is formatted: 1.23456 shows as 1.235 with three decimals, and an empty
  // text stays empty instead of turning into 0.000.
  for (const auto& c : cases) {
    g->SetText(c.col, 1, c.typed);
    EXPECT_EQ(m->data(m->index(0, c.col - 1), Qt::DisplayRole).toString(), c.shown) << c.typed;
    EXPECT_EQ(m->data(m->index(0, c.col - 1), Qt::EditRole).toString(), c.typed);
    EXPECT_EQ(g->GetText(c.col, 1), c.typed);
  }
}

TEST_F(GridTest, LockedCellsAndReadOnlyModesRefuseEdits) {
  g->SetText(1, 1, "keep");
  g->SetText(2, 1, "keep");
  g->setLock(1, -1, true);
  QAbstractItemModel* m = g->view()->model();
  struct Case {
    Grid::OperationMode mode;
    int col;
    bool accepted;
  };
  // Flags and setData are checked separately, because a direct write to the model need not ask the
  // flags first. Column 1 is locked, so it refuses even in Normal mode; column 2 depends on the
  // mode alone.
  const std::vector<Case> cases = {{Grid::Normal, 1, false},
                                   {Grid::Normal, 2, true},
                                   {Grid::ReadOnly, 2, false},
                                   {Grid::SingleSelect, 2, false},
                                   {Grid::RowMode, 2, true}};
  for (const Case& c : cases) {
    g->setOperationMode(c.mode);
    const QModelIndex i = m->index(0, c.col - 1);
    EXPECT_EQ(bool(m->flags(i) & Qt::ItemIsEditable), c.accepted) << c.mode << " " << c.col;
    EXPECT_EQ(m->setData(i, "new", Qt::EditRole), c.accepted);
    EXPECT_EQ(g->GetText(c.col, 1), c.accepted ? "new" : "keep");
    // Puts the old text back, so that an edit accepted in one case is not mistaken for the
    // starting value of the next.
    g->SetText(c.col, 1, "keep");
  }
  // A number outside its range is refused and the old value stays.
  g->setOperationMode(Grid::Normal);
  g->setCellType(3, -1, CellType::Float);
  g->setTypeFloatRange(3, -1, -99999999, 999999999);
  g->SetText(3, 1, "5");
  // The upper limit belongs to the range: 1000000000 is one above it and refused, 999999999 is
  // accepted.
  EXPECT_FALSE(m->setData(m->index(0, 2), "1000000000", Qt::EditRole));
  EXPECT_TRUE(m->setData(m->index(0, 2), "999999999", Qt::EditRole));
  EXPECT_EQ(g->GetText(3, 1), "999999999.00");
}

TEST_F(GridTest, TextCellsTakeNoMoreBytesThanTheirLimit) {
  // The limit counts bytes of the Chinese code page, where each of these Chinese characters takes
  // two: two of them make exactly 4, and a further letter makes 5.
  grid::ByteLimitValidator v(4, nullptr);
  const std::vector<std::pair<const char*, bool>> cases = {
      {"abcd", true}, {"abcde", false}, {"中文", true}, {"中文a", false}, {"中a", true}};
  for (const auto& [text, ok] : cases) {
    QString s = QString::fromUtf8(text);
    int pos = 0;
    EXPECT_EQ(v.validate(s, pos) == QValidator::Acceptable, ok) << text;
  }
  g->setTypeMaxEditLen(1, -1, 4);
  g->SetActiveCell(1, 1);
  press(focus(), Qt::Key_F2);
  ASSERT_TRUE(qobject_cast<QLineEdit*>(focus()));
  // The two Chinese characters use up the 4 bytes, so the open editor must turn away x and y as
  // they are typed, and Return stores what is left.
  typeText("中文xy");
  press(focus(), Qt::Key_Return);
  EXPECT_EQ(g->GetText(1, 1), "中文");
}

TEST_F(GridTest, LeaveCellCancelKeepsTheActiveCellAndSeesTheTypedText) {
  QString seen;
  bool cancel = true;
  // The handler reads the cell through GetText, so the typed text must be stored before the signal
  // is raised, even if the move is then cancelled. Both variables are captured by reference, which
  // lets the test allow the second move.
  QObject::connect(g.get(), &Grid::LeaveCell, [&](int c, int r, int, int, bool& cancelMove) {
    seen = g->GetText(c, r);
    cancelMove = cancel;
  });
  g->SetActiveCell(1, 1);
  typeText("x");
  press(focus(), Qt::Key_Down);
  EXPECT_EQ(seen, "x");
  EXPECT_EQ(g->ActiveRow(), 1);
  cancel = false;
  press(focus(), Qt::Key_Down);
  EXPECT_EQ(g->ActiveRow(), 2);
}

TEST_F(GridTest, LeavingTheGridReportsNoDestination) {
  QLineEdit outside;
  outside.show();
  std::vector<int> destinations;
  QObject::connect(g.get(), &Grid::LeaveCell,
                   [&](int, int, int, int newRow, bool&) { destinations.push_back(newRow); });
  g->SetActiveCell(2, 3);
  g->view()->setFocus();
  pump();
  outside.activateWindow();
  outside.setFocus();
  pump();
  // Exactly one signal is expected although the handler was already connected when SetActiveCell
  // moved the cell: that call must not raise LeaveCell.
  ASSERT_EQ(destinations.size(), 1u);
  EXPECT_EQ(destinations[0], -1);
  EXPECT_EQ(g->ActiveRow(), 3);
}

// A click on another control ends the edit as a move would: what was typed, even
// nothing at all in a number cell, is kept.
TEST_F(GridTest, LeavingTheGridWhileEditingKeepsWhatWasTyped) {
  g->setCellType(1, -1, CellType::Float);
  QLineEdit outside;
  outside.show();
  struct Case {
    int col;
    int backspaces;
    const char* typed;
    const char* kept;
  };
  // The backspaces empty the editor before typing. A number cell left empty stays empty, neither 0
  // nor the old 5, and a typed 7 gets the default two decimals.
  const std::vector<Case> cases = {
      {2, 3, "new", "new"},
      {1, 1, "", ""},
      {1, 1, "7", "7.00"},
  };
  for (const Case& c : cases) {
    g->SetText(1, 1, "5");
    g->SetText(2, 1, "old");
    // The case before left the focus in the outside control, so the grid has to take it back
    // before F2 can open an editor.
    g->activateWindow();
    g->view()->setFocus();
    g->SetActiveCell(c.col, 1);
    pump();
    press(focus(), Qt::Key_F2);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(focus())) << c.col;
    for (int i = 0; i < c.backspaces; ++i) press(focus(), Qt::Key_Backspace);
    typeText(QString::fromUtf8(c.typed));
    outside.activateWindow();
    outside.setFocus();
    pump();
    EXPECT_EQ(g->GetText(c.col, 1), QString::fromUtf8(c.kept)) << c.col << " " << c.typed;
  }
}

// Code writing other cells while the user types (an EditChange handler, a formula) must
// not put the cell's old text back into the editor.
TEST_F(GridTest, WritesAroundAnOpenEditorKeepWhatIsTyped) {
  g->SetText(2, 2, "old");
  pump();
  // This handler runs while the editor is open, so cells above and below the edited one are
  // written in the middle of typing. If such a write refreshed the editor, "old" would return and
  // mix with the typed letters.
  QObject::connect(g.get(), &Grid::EditChange, [&](int, int) {
    g->SetText(1, 1, "top");
    g->SetText(3, 4, "bottom");
  });
  g->SetActiveCell(2, 2);
  typeText("new");
  press(focus(), Qt::Key_Return);
  EXPECT_EQ(g->GetText(2, 2).toStdString(), "new");
  EXPECT_EQ(g->GetText(3, 4).toStdString(), "bottom");
  // The edited cell itself written by code shows in the editor.
  g->SetActiveCell(2, 3);
  typeText("a");
  g->SetText(2, 3, "set by code");
  // The editor must take over the new text before Return, which stores what the editor holds;
  // otherwise the "a" would overwrite the value set by code.
  pump();
  press(focus(), Qt::Key_Return);
  EXPECT_EQ(g->GetText(2, 3).toStdString(), "set by code");
}

// Rows inserted or deleted by code while a cell is being edited: the typed text stays
// with the row it was typed in.
TEST_F(GridTest, RowsMovedUnderAnOpenEditorTakeTheTypedTextAlong) {
  struct Case {
    bool insert;
    std::vector<const char*> rows;
  };
  // The x is typed in row 3. Deleting row 1 moves it to row 2 and leaves an empty last row;
  // inserting a row moves it to row 4 and pushes r4 off the end, as the row count stays at 4.
  const std::vector<Case> cases = {
      {false, {"r2", "x", "r4", ""}},
      {true, {"", "r1", "r2", "x"}},
  };
  for (const Case& c : cases) {
    for (int r = 1; r <= 4; ++r) g->SetText(1, r, QString("r%1").arg(r));
    pump();
    g->SetActiveCell(1, 3);
    typeText("x");
    ASSERT_TRUE(g->isEditing());
    if (c.insert)
      g->InsertRows(1, 1);
    else
      g->DeleteRows(1, 1);
    press(focus(), Qt::Key_Return);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(g->GetText(1, r).toStdString(), c.rows[r - 1]) << c.insert << " row " << r;
  }
}

TEST_F(GridTest, ScrollingReportsTopLeftAndKeepsFrozenColumnsInStep) {
  g->setMaxCols(30);
  g->setMaxRows(200);
  g->setColsFrozen(2);
  pump();
  std::vector<std::vector<int>> moves;
  QObject::connect(g.get(), &Grid::TopLeftChange, [&](int oldLeft, int oldTop, int left, int top) {
    moves.push_back({oldLeft, oldTop, left, top});
  });
  g->setTopRow(50);
  pump();
  EXPECT_EQ(g->TopRow(), 50);
  // The frozen columns are drawn by a view of their own, which must scroll down with the main one.
  // Its row index 49 is grid row 50.
  EXPECT_EQ(g->frozenView()->rowAt(0), 49);
  g->setLeftCol(10);
  pump();
  EXPECT_EQ(g->LeftCol(), 10);
  // With two columns frozen the first scrolling column is 3, so the left column starts there and
  // not at 1. Each scroll reports once, with the old pair followed by the new one.
  const std::vector<std::vector<int>> expected = {{3, 1, 3, 50}, {3, 50, 10, 50}};
  EXPECT_EQ(moves, expected);
}

TEST_F(GridTest, LeaveCellHandlerMayChooseTheDestination) {
  QObject::connect(g.get(), &Grid::LeaveCell, [&](int, int, int, int newRow, bool&) {
    // The key asks for column 2, row 3. The handler goes to column 1 instead, and the pending move
    // must not be carried out on top of that.
    if (newRow == 3) g->SetActiveCell(1, 3);
  });
  g->SetActiveCell(2, 2);
  press(focus(), Qt::Key_Down);
  EXPECT_EQ(g->ActiveCol(), 1);
  EXPECT_EQ(g->ActiveRow(), 3);
}

TEST_F(GridTest, KeyPressMayDropOrReplaceKeys) {
  // The key is passed by reference: 0 drops it and another value replaces it. This must also hold
  // for the first key, which reaches the view before any editor is open.
  QObject::connect(g.get(), &Grid::KeyPress, [](int& k) {
    if (k == '\'')
      k = 0;
    else if (k >= 'a' && k <= 'z')
      k = k - 'a' + 'A';
  });
  g->SetActiveCell(1, 1);
  typeText("a'b");
  press(focus(), Qt::Key_Return);
  EXPECT_EQ(g->GetText(1, 1), "AB");
}

TEST_F(GridTest, EnterMovesByTheEnterActionAndReportsTheEnd) {
  g->setEditEnterAction(Grid::EnterNext);
  g->setColHidden(2, true);
  int advanced = 0;
  QObject::connect(g.get(), &Grid::Advance, [&](bool next) { advanced += next ? 1 : -1; });
  g->SetActiveCell(1, 4);
  press(focus(), Qt::Key_Return);
  EXPECT_EQ(g->ActiveCol(), 3);  // the hidden column is skipped
  // Column 3 of row 4 is the last cell, so Enter has nowhere to go: it raises Advance with true
  // and the active cell stays.
  press(focus(), Qt::Key_Return);
  EXPECT_EQ(advanced, 1);
  EXPECT_EQ(g->ActiveCol(), 3);
}

TEST_F(GridTest, HeaderClickSortsAndMarksTheDirection) {
  g->setUserColAction(true);
  const std::vector<const char*> names = {"丙", "甲", "乙", "丁"};
  g->setCellType(2, -1, CellType::Integer);
  for (int r = 1; r <= 4; ++r) {
    g->SetText(1, r, QString::fromUtf8(names[r - 1]));
    // Column 2 gets 9, 8, 7, 6 from top to bottom, so an ascending sort has to reverse the rows,
    // and the name in the last row must come up together with its 6.
    g->SetText(2, r, QString::number(10 - r));
  }
  std::vector<std::pair<int, int>> clicks;
  QObject::connect(g.get(), &Grid::Click, [&](int c, int r) { clicks.emplace_back(c, r); });
  QHeaderView* h = g->view()->horizontalHeader();
  auto clickHeader = [&](int col) {
    const QPoint p(h->sectionViewportPosition(col - 1) + 5, h->height() / 2);
    QMouseEvent down(QEvent::MouseButtonPress, p, h->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(h->viewport(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, p, h->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(h->viewport(), &up);
    pump();
  };
  clickHeader(2);
  EXPECT_EQ(g->GetText(2, 1), "6");
  EXPECT_EQ(g->GetText(1, 1), "丁");
  EXPECT_EQ(h->sortIndicatorSection(), 1);
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
  clickHeader(2);
  EXPECT_EQ(g->GetText(2, 1), "9");
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
  // A click on a heading is reported as row 0.
  EXPECT_EQ(clicks.front(), std::make_pair(2, 0));
}

TEST_F(GridTest, ButtonAndCheckCellsAnswerClicks) {
  g->setCellType(1, -1, CellType::CheckBox);
  g->setCellType(2, -1, CellType::Button);
  g->setTypeButtonText(2, -1, "...");
  g->setLock(1, 2, true);
  std::vector<std::pair<int, int>> buttons, changes;
  QObject::connect(g.get(), &Grid::ButtonClicked, [&](int c, int r, bool) { buttons.emplace_back(c, r); });
  QObject::connect(g.get(), &Grid::Change, [&](int c, int r) { changes.emplace_back(c, r); });
  QTableView* v = g->view();
  auto click = [&](int col, int row) {
    const QRect rect = v->visualRect(v->model()->index(row - 1, col - 1));
    // A check box sits at the left of its cell; a button fills it.
    const QPoint p = col == 1 ? QPoint(rect.left() + 10, rect.center().y()) : rect.center();
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, p, v->viewport()->mapToGlobal(p), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(v->viewport(), &e);
    }
    pump();
  };
  click(2, 3);
  click(1, 1);
  click(1, 2);  // locked
  // The button reports its click without a Change. The unlocked check box goes from empty to "1"
  // and reports one, while the locked box does neither.
  EXPECT_EQ(buttons, (std::vector<std::pair<int, int>>{{2, 3}}));
  EXPECT_EQ(g->GetText(1, 1), "1");
  EXPECT_EQ(g->GetText(1, 2), "");
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(GridTest, HeldPaintingFillsAndShowsOnRelease) {
  g->setRedraw(false);
  g->setMaxCols(20);
  g->setMaxRows(2000);
  for (int r = 1; r <= 2000; ++r)
    for (int c = 1; c <= 20; ++c) g->SetText(c, r, QString::number(r * c));
  // A width of 0 hides the column, and this must still take effect in the view when it is set
  // while painting is held.
  g->setColWidth(3, 0);
  g->setRedraw(true);
  pump();
  EXPECT_EQ(g->view()->model()->rowCount(), 2000);
  EXPECT_EQ(g->view()->model()->index(1999, 19).data().toString(), "40000");
  EXPECT_TRUE(g->view()->isColumnHidden(2));
}

TEST_F(GridTest, SavedLayoutLoadsIntoAnotherGrid) {
  g->setColsFrozen(1);
  g->setCellType(2, -1, CellType::Float);
  g->setTypeFloatDecimalPlaces(2, -1, 1);
  g->SetText(2, 0, "金额");
  g->SetText(2, 1, "3.14");
  g->setColWidth(2, 15);
  const QString path = QDir::temp().filePath("grid_tests_layout.SS3");
  ASSERT_TRUE(g->SaveToFile(path, false));
  Grid other;
  ASSERT_TRUE(other.LoadFromFile(path));
  pump();
  // The number format travels with the column: 3.14 reads back as 3.1 with one decimal.
  EXPECT_EQ(other.GetText(2, 1), "3.1");
  EXPECT_EQ(other.GetText(2, 0), "金额");
  EXPECT_EQ(other.ColsFrozen(), 1);
  // A frozen column is shown by the frozen view and hidden in the main one, so it does not appear
  // twice.
  EXPECT_FALSE(other.frozenView()->isColumnHidden(0));
  EXPECT_TRUE(other.view()->isColumnHidden(0));
  EXPECT_EQ(other.view()->columnWidth(1), other.colWidthToPixels(15));
  QFile::remove(path);
}

// A small grid with the looks the windows use, saved for a person to look at.
TEST_F(GridTest, ScreenshotOfASmallGrid) {
  g->resize(560, 200);
  g->setMaxCols(6);
  g->setMaxRows(5);
  const QStringList heads = {"工号", "姓名", "基本工资", "在职", "部门", "操作"};
  for (int c = 1; c <= 6; ++c) g->SetText(c, 0, heads[c - 1]);
  g->setColsFrozen(1);
  g->setCellType(3, -1, CellType::Float);
  g->setTypeFloatDecimalPlaces(3, -1, 2);
  g->setCellType(4, -1, CellType::CheckBox);
  g->setCellType(5, -1, CellType::ComboBox);
  g->setTypeComboBoxList(5, -1, {"财务部", "销售部"});
  g->setCellType(6, -1, CellType::Button);
  g->setTypeButtonText(6, -1, "详情");
  g->setLock(1, -1, true);
  g->setBackColor(1, -1, QColor(255, 255, 225));
  const QStringList names = {"张三", "李四", "王五", "赵六", "钱七"};
  for (int r = 1; r <= 5; ++r) {
    g->SetText(1, r, QString("00%1").arg(r));
    g->SetText(2, r, names[r - 1]);
    g->SetText(3, r, QString::number(3000 + r * 512.5));
    g->SetText(4, r, r % 2 ? "1" : "0");
    g->SetText(5, r, r % 2 ? "财务部" : "销售部");
  }
  // This row colour crosses the background set on column 1. The cell where they meet should show
  // both, as each setting names a different field.
  g->setForeColor(-1, 2, Qt::darkGreen);
  g->setFontBold(2, 3, true);
  g->SetActiveCell(2, 2);
  pump();
  const QString dir = QStringLiteral(GRID_SCREEN_DIR);
  // Saving an image does not create missing directories. The checks after this prove only that a
  // picture was made and written, not how it looks.
  QDir().mkpath(dir);
  const QImage img = g->grab().toImage();
  ASSERT_FALSE(img.isNull());
  EXPECT_TRUE(img.save(dir + "/grid.png"));
}

}  // namespace
