#pragma once
// "设定工资分档": one amount per grade and item of the current salary table (tGzGrade).
// Items are the uncomputed 数字栏/底薪栏 items, grades the names of the grade code table.
#include "ui/Form.h"
#include "vb/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QPushButton;

namespace db {
class Connection;
}
namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

struct WindowRequest;

struct GradeItem {
  QString name;
  int width = 10;
  int decimals = 2;
};

// The uncomputed 数字栏/底薪栏 items of salary table code in frow order. Throws db::Error.
std::vector<GradeItem> gradeItems(db::Connection& conn, const QString& code);
// The names of the grade code table (the brief type of tRsBasic.fGzname); none when the
// column has no code table. Throws db::Error.
QStringList gradeNames(db::Connection& conn);

struct GradeAmount {
  QString item;
  QString grade;
  vb::Currency amount;
};

// Replaces the stored amounts of salary table code by amounts in one transaction; zero
// amounts and repeats of an item and grade already written are left out. Throws db::Error
// (rolled back: the stored amounts stay as they were).
void saveGradeAmounts(db::Connection& conn, const QString& code, const std::vector<GradeAmount>& amounts);

class frmGz_SetLevel : public ui::Form {
 public:
  explicit frmGz_SetLevel(QWidget* parent = nullptr);

  QLabel *Label1, *lblName;
  grid::Grid* Grid1;
  QPushButton *cmdSelect, *cmdSave, *cmdQuit;
  bool canSave() const { return canSave_; }
  // Amounts typed and not saved; without the right to save there is nothing to offer.
  bool hasUnsavedInput() const override { return canSave_ && ui::Form::hasUnsavedInput(); }
  QString unsavedInputQuestion() const override { return QStringLiteral("工资分档内容已经改变，是否存盘？"); }

  void layoutGradeGrid();
  void loadGradeAmounts();
  // Saves the grid; false when saving is not allowed or failed.
  bool saveGradeAmounts();
  // The non-empty amounts of the grid by item and grade.
  std::vector<GradeAmount> gridAmounts() const;

  void cmdSelect_Click();
  void cmdSave_Click();
  void cmdQuit_Click();

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return saveGradeAmounts(); }

 private:
  bool canSave_ = false;
  int gradeRowsShown_ = 0;  // rows that bear a grade name
};

void openSetLevelWindow(const WindowRequest& request);

}  // namespace zk_Gz_Ocx
