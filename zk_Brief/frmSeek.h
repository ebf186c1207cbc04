#pragma once
// The condition search: one row per searchable column of a table (tick, operator, value);
// OK leaves the WHERE text of the ticked rows in m_SQL for the caller's own query.
#include "ui/Form.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zk_Brief {

class frmSeek : public ui::Form {
  Q_OBJECT

 public:
  explicit frmSeek(QWidget* parent = nullptr);
  ~frmSeek() override;

  // The result: "" unless OK succeeded, then "1=1" or the joined conditions.
  QString m_SQL;

  QLabel* lblTitle;
  QLabel* lblNote;
  QLabel* lblWildcards;
  QFrame* PicBig;
  QWidget* PicAsk;
  QScrollBar* VScroll1;
  // Condition rows: index 0 is the invisible template, rows are 1 to rowCount().
  std::vector<QCheckBox*> Check1;
  std::vector<QComboBox*> Combo1;
  std::vector<QLineEdit*> Text1;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;
  QPushButton* cmdColSet;

  int rowCount() const { return int(Check1.size()) - 1; }
  // Row i's column name and data-type tag.
  QString rowColumn(int i) const;
  QString rowTag(int i) const;
  // Twips between two rows: the template value box's height × 1.5.
  int rowStepTw() const;

  void cmdOk_Click();
  void cmdCancel_Click();
  void cmdColSet_Click();
  void Check1_Click(int i);
  void Check1_GotFocus(int i);
  // Before the focus leaves a value box: refuses a value holding a quote.
  void Text1_Validate(int i, bool& cancel);
  void Text1_LostFocus(int i);
  void VScroll1_Change();

  // Checks row i's value and writes it back in its normal form; false after a message.
  bool checkConditionValue(int i);
  // Reads the searchable columns of the table and (re)labels the rows.
  void buildConditionRows();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setSeekCaptions();
  bool buildSeekString();
  void addRow();
  void removeLastRow();
  void fillOperators(int i);
  int rowOf(QObject* widget) const;

  bool checkingFocus_ = false;
};

// Action 3 of the control: the condition search on the record's myTable, shown modally.
// Afterwards the record's SqlSeekString holds the window's m_SQL. Answers the window's
// result.
int showSeek(QWidget* parent = nullptr);

}  // namespace zk_Brief
