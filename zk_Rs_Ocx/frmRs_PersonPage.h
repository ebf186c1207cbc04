#pragma once
// The detail pages of the employee file on one frame: the current employee's rows of one
// or two tables in grids, edited while adding or changing, saved by replacing the rows,
// printed through the grid print. The work-state, work-history, training and results
// pages are the frame with their tables and layouts.
#include "ui/Form.h"

#include <QString>
#include <QStringList>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace grid {
class Grid;
}

namespace zk_Rs_Ocx {

// One column of a page grid: the dictionary column its caption is looked up for (and
// edited on), the built-in caption, the cell limit and the width; no field: hidden. A dated
// column holds a date or a period as free text, and every date written there must exist.
struct PageColumn {
  const char* field;
  const char* caption;
  int maxLen;
  double width;
  bool dated = false;
};

// One list of a page.
struct PageList {
  grid::Grid* grid = nullptr;
  QString table;      // as the dictionary knows it
  QString columns;    // data columns in grid order
  QString condition;  // "fType=0" / "fType=1" where two lists share a table
  int typeCol = 0;    // the hidden fType column, 0 none
  int fType = 0;
  QString heading;    // print option and, on two-table pages, the operation text's title
  int lastCol = 0;    // the last visible column: Enter there in the last row adds a row
  bool downAppends = false;
  QStringList fields; // caption-edit column of each grid column
  std::vector<int> datedCols;
  QPushButton* cmdInsert = nullptr;
  QPushButton* cmdDelete = nullptr;
};

class frmRs_PersonPage : public ui::Form {
  Q_OBJECT

 public:
  // editState: 0 browsing, 1 adding, 2 changing.
  frmRs_PersonPage(const QString& caption, int editState, QWidget* parent = nullptr);

  QLabel *LabCode, *LabName;
  QPushButton *cmdPrint, *cmdOK, *cmdQuit;
  // The print choice of pages with two printable parts.
  QFrame* Picture2 = nullptr;
  QRadioButton *Check1 = nullptr, *Check2 = nullptr;
  QPushButton *cmdSetOk = nullptr, *cmdSetCancel = nullptr;
  std::vector<PageList> lists;

  int editState() const { return editState_; }

  // Saves the page and closes it once everything is stored.
  void cmdOK_Click();
  virtual void cmdPrint_Click();
  void cmdSetOk_Click();
  void cmdSetCancel_Click();
  void cmdInsert_Click(size_t list);
  void cmdDelete_Click(size_t list);
  // keyCode as the grid's KeyDown gives it (13 Enter, 40 Down).
  void Grid_KeyDown(size_t list, int& keyCode, int shift);
  void Grid_RightClick(size_t list, int col, int row);
  // Moving on from a dated cell whose text names a date that does not exist is refused
  // with the date message; the cell stays active with the text to be mended.
  void Grid_LeaveCell(size_t list, int col, int row, int newCol, int newRow, bool& cancel);
  // False when a stored row of a list holds such a date: the message has been said and
  // that cell is active. The save checks this before it stores anything.
  bool checkListDates();

  // The operation text of a stored part: "<title>记录存盘 [code-name]".
  static QString savedText(const QString& title);

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* event) override;
  bool saveTypedInput() override;
  // Stores what the page shows; true when all of it was stored.
  virtual bool savePage();
  // A row of list was deleted by its button.
  virtual void rowDeleted(size_t list);

  // Adds a list with its grid and row buttons at the given place (twips).
  PageList& addList(const QString& table, const QString& columns, const QString& heading, int top, int height);
  // Fixed layout of a list: captions from the dictionary where a row exists.
  void layoutList(PageList& list, const std::vector<PageColumn>& cols);
  // The print choice panel over the page, its options captioned with the two headings.
  void makePrintChoice(const QString& first, const QString& second);
  void showPrintChoice();
  void hidePrintChoice();
  // Stores every list, each in its own transaction, writing the operation texts; true when
  // all were stored. oneText: one text with the window caption after the last list.
  bool saveLists(bool oneText);
  // Prints grid under title with the code and name (and extra pairs).
  void printPart(grid::Grid* grid, const QString& title, const QStringList& extra = {});
  // The window's own layout and loading steps, before the rows are loaded.
  virtual void layoutPage() {}
  // The window's own printing of option index (0 first).
  virtual void printOption(int index);
  bool centerPanelOnResize = true;
  // The two lists share one table: a caption changed in one is shown in the other.
  bool mirrorCaptions = false;

 private:
  int editState_;
};

// Opens a page modally for rs().curStaffCode / curStaffName and returns when it closes.
void openPersonWork(int editState);
void openPersonResume(int editState);
void openPersonTrain(int editState);
void openPersonResult(int editState);

// Writes a column heading; an empty caption shows empty.
void setHeading(grid::Grid& grid, int col, const QString& caption);

// The caption editor on column field of table, while changing: true with the new caption
// in caption when it differs from caption's text before.
bool editPageCaption(const QString& table, const QString& field, QString& caption, bool itemEnable = true);

// frmRs_PersonWork: the yearly work state, captions and widths from the dictionary.
class frmRs_PersonWork : public frmRs_PersonPage {
  Q_OBJECT
 public:
  explicit frmRs_PersonWork(int editState, QWidget* parent = nullptr);
 protected:
  void layoutPage() override;
};

// frmRs_PersonResume: the work history before and after hiring, one table split by fType.
class frmRs_PersonResume : public frmRs_PersonPage {
  Q_OBJECT
 public:
  explicit frmRs_PersonResume(int editState, QWidget* parent = nullptr);
 protected:
  void layoutPage() override;
};

// frmRs_PersonTrain: study and training before and after hiring, one table split by fType.
class frmRs_PersonTrain : public frmRs_PersonPage {
  Q_OBJECT
 public:
  explicit frmRs_PersonTrain(int editState, QWidget* parent = nullptr);
 protected:
  void layoutPage() override;
};

// frmRs_PersonResult: the main results and the pay adjustments, two tables.
class frmRs_PersonResult : public frmRs_PersonPage {
  Q_OBJECT
 public:
  explicit frmRs_PersonResult(int editState, QWidget* parent = nullptr);
  void cmdPrint_Click() override;
 protected:
  void layoutPage() override;
};

}  // namespace zk_Rs_Ocx
