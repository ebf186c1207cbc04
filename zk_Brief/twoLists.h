#pragma once
// The two lists of the field and column choosers: available columns on the left, chosen
// ones on the right, four move buttons between them, and the writing back of the choice
// into the column dictionary RptListDetail.
#include "db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace db {
class Connection;
}

namespace zk_Brief {

// A list line: the caption cut or filled with blanks to 20 characters, two blanks, the
// column name. The column name is read back from the 23rd character.
QString choiceLine(const QString& caption, const QString& column);
QString choiceLineColumn(const QString& line);
QString choiceLineCaption(const QString& line);  // the first 20 characters, blanks trimmed

// The dictionary columns a chooser orders and flags.
struct ChoiceColumns {
  QString orderColumn;  // written with the position
  QString flagColumn;   // 1 chosen, 0 available
};
inline const ChoiceColumns kSeekChoice{QStringLiteral("OrderID"), QStringLiteral("FieldSeek")};
inline const ChoiceColumns kListChoice{QStringLiteral("FieldID"), QStringLiteral("FieldSelected")};

// The listed (not hidden) dictionary rows of the table, in the chooser's order. Throws
// db::Error.
db::Recordset readChoiceRows(db::Connection& conn, const QString& table, const ChoiceColumns& cols);

// The caption column of a language: FieldName_0, FieldName_1.
QString captionColumn(int language);

// Writes the choice row by row: the chosen lines get positions 0, 1, ... and the flag 1,
// the available ones the following positions and the flag 0. Flags other than 0, 1 and
// Null stay. Lines whose column has no row are skipped. Throws db::Error.
void saveChoice(db::Recordset& rows, const QStringList& chosen, const QStringList& available,
                const ChoiceColumns& cols);

class twoLists : public QWidget {
  Q_OBJECT

 public:
  explicit twoLists(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QListWidget* List1;  // available
  QListWidget* List2;  // chosen
  QPushButton* cmdSelect;
  QPushButton* cmdSelectAll;
  QPushButton* cmdunSelect;
  QPushButton* cmdunSelectAll;

  // Size of the whole widget in twips.
  static constexpr int kWidthTw = 6540;
  static constexpr int kHeightTw = 2340;

  void cmdSelect_Click();
  void cmdSelectAll_Click();
  void cmdunSelect_Click();
  void cmdunSelectAll_Click();

  // Fills the lists from the rows: a row goes right when its flag is 1, else left.
  // Answers the number of rows listed.
  int fill(db::Recordset& rows, const QString& flagColumn, int language);
  void clearLists();

  static QStringList lines(const QListWidget* list);

 signals:
  // A line of either list was clicked.
  void lineClicked(const QString& line);

 private:
  // False when nothing moved.
  static bool moveOne(QListWidget* from, QListWidget* to);
  static bool moveAll(QListWidget* from, QListWidget* to);
};

}  // namespace zk_Brief
