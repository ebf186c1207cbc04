#pragma once
// "工资特别栏目计算": range-valued items of a salary table. An assignment (tgzgsb) names an
// uncomputed item and its source (another item or a seniority marker); its lines (tgzgs)
// give a value for each range of the source.
#include "ui/Form.h"
#include "vb/Currency.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace db {
class Connection;
}
namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

struct WindowRequest;

struct RangeLine {
  vb::Currency bottom, top;
  QString value;
};

// The five seniority entries of the source list: marker, a tab, the description.
const QStringList& seniorityEntries();

// A filled row's bounds, nullopt for an unfilled row (grid rows from index 0 = row 1).
using RowBounds = std::optional<std::pair<vb::Currency, vb::Currency>>;
// The first row (from 1) whose range a line bottom..top put in row edited would reach:
// a row above when bottom <= its top, a row below when its bottom <= top; 0 when none.
int rangeConflict(const std::vector<RowBounds>& rows, int edited, vb::Currency bottom, vb::Currency top);

// Stores the assignment of item (its tgzgsb row, added when missing) and replaces its
// lines, in one transaction. Throws db::Error (rolled back).
void saveAssignment(db::Connection& conn, const QString& code, const QString& item, const QString& source,
                    const std::vector<RangeLine>& lines);
// Renames an assignment and sets its source, its lines following, in one transaction.
void changeAssignment(db::Connection& conn, const QString& code, const QString& oldItem, const QString& newItem,
                      const QString& newSource);
// Deletes an assignment with its lines in one transaction.
void deleteAssignment(db::Connection& conn, const QString& code, const QString& item);
// The lines of item, by ascending lower bound.
std::vector<RangeLine> assignmentLines(db::Connection& conn, const QString& code, const QString& item);

class frmGz_SetValue : public ui::Form {
 public:
  explicit frmGz_SetValue(QWidget* parent = nullptr);

  QMenuBar* menuBar;
  QMenu *mnuFile, *mnuEdit;
  QToolBar* Toolbar1;
  QFrame *Picture1, *Picture2, *Picture3, *Picture4;
  QLabel *Label1, *Labxm;
  QComboBox *cboName, *Combo1, *Combo2;
  grid::Grid* Grid1;
  QLineEdit *TxtBottom, *TxtTop, *TxtValue;
  QPushButton *cmdAdd, *cmdAddCancel, *cmdYg, *cmdRecord, *cmdRecCancel, *cmdList, *cmdListCancel;
  QListWidget* List1;

  // The menu entry and the toolbar key of a command, by the key's name ("NewGZB", ...).
  QAction* menuAction(const QString& key) const { return menu_.value(key); }
  QAction* toolAction(const QString& key) const { return tool_.value(key); }
  bool commandEnabled(const QString& key) const;
  // The pair panel, the line editor or the item picker is open.
  bool panelOpen() const;

  QString currentItem() const { return curItem_; }
  QString currentSource() const { return curSource_; }
  // Lines or pairs typed since the current assignment was shown or saved.
  bool hasUnsavedInput() const override { return !curItem_.isEmpty() && ui::Form::hasUnsavedInput(); }
  QString unsavedInputQuestion() const override { return curItem_ + QStringLiteral("数据已更改，是否要保存？"); }
  enum PairMode { PairNone, PairNew, PairModify };
  PairMode pairMode = PairNone;
  int editedLine = 0;

  void showSalaryTable();
  void loadAssignments();
  void loadItemLists();
  void showAssignment(int index);
  void setLineCommands(bool on);
  // True when the changes of the current assignment may go: none, saved or dropped.
  bool askSaveChanges() { return confirmDropInput(); }

  void mnuSelect_Click();
  void mnuNew_Click();
  void mnuMend_Click();
  void mnuDel_Click();
  void mnuSave_Click();
  void mnuReturn_Click();
  void mnuInsertLine_Click();
  void mnuDelLine_Click();
  void mnuAppendLine_Click();
  void mnuEditLine_Click();
  void cmdAdd_Click();
  void cmdAddCancel_Click();
  void cmdRecord_Click();
  void cmdRecCancel_Click();
  void cmdYg_Click();
  void cmdList_Click();
  void cmdListCancel_Click();
  void Grid1_DblClick(int col, int row);
  void Grid1_KeyPress(int& keyAscii);
  // Opens the line editor on row.
  void editLine(int row);

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return saveCurrent(); }
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void enable(const QString& key, bool on);
  void openPanel(QFrame* panel, bool open);
  void emptyLines(int rows = 10);
  bool saveCurrent();
  void clearAssignment();
  std::vector<RangeLine> gridLines() const;
  QMap<QString, QAction*> menu_, tool_;
  QString curItem_, curSource_;
  QHash<QString, QString> unsavedSources_;  // new assignments not stored yet: item -> source
  bool showing_ = false;
};

void openSetValueWindow(const WindowRequest& request);

}  // namespace zk_Gz_Ocx
