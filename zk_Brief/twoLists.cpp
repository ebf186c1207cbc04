/*
 * Turns column dictionary rows into lines of two lists, moves lines between the lists and writes
 * the outcome back as positions and flags. The line text is all a list keeps of a row: choiceLine
 * puts the column name at a fixed offset, and saveChoice cuts it out again to find the row. Button
 * clicks and double clicks end in moveOne or moveAll, which change the lists alone; the recordset
 * is written in saveChoice. readChoiceRows delivers the rows in the order fill lists them, and
 * lines gives the texts in the form saveChoice takes.
 */
#include "zk_Brief/twoLists.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "ui/Form.h"
#include "ui/Twips.h"
#include "vb/Conv.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <optional>

namespace zk_Brief {

namespace {

constexpr int kCaptionChars = 20;

// A flag as a number; nullopt for Null.
std::optional<double> flagOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  return vb::Val(v.toString());
}

// Moves the recordset to the row of the column, searching from the first row.
bool findColumn(db::Recordset& rows, const QString& column) {
  // Without rows there is no first row to go to, so the answer comes before MoveFirst.
  if (rows.RecordCount() == 0) return false;
  // The match is exact, letter case included, and the first of several equal names wins. On
  // success the recordset stays on the row found, which saveChoice then edits.
  for (rows.MoveFirst(); !rows.EOF_(); rows.MoveNext())
    if (rows[QStringLiteral("FieldName")].toString() == column) return true;
  return false;
}

// Arrow pictures of the move buttons: one or two heads, pointing right or left.
QIcon arrowIcon(bool right, bool twice) {
  QPixmap pm(20, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 128));
  // x is the flat edge and the tip lies 7 pixels further on. Two right heads start at 3 and 10
  // with tips at 10 and 17; two left ones start at 17 and 10 with tips at 10 and 3.
  auto head = [&](double x) {
    const double dir = right ? 1 : -1;
    p.drawPolygon(QPolygonF({{x, 3.0}, {x + 7 * dir, 8.0}, {x, 13.0}}));
  };
  if (twice) {
    head(right ? 3 : 17);
    head(10);
  } else {
    head(right ? 7 : 13);
  }
  return QIcon(pm);
}

}  // namespace

// For "Price" and "fPrice", 5 letters, 15 filling blanks and 2 separating ones put the column name
// at index 22. A longer caption loses its tail, so the offset holds for it too.
QString choiceLine(const QString& caption, const QString& column) {
  return caption.left(kCaptionChars).leftJustified(kCaptionChars, u' ') + QStringLiteral("  ") + column;
}

QString choiceLineColumn(const QString& line) { return line.mid(kCaptionChars + 2); }

QString choiceLineCaption(const QString& line) { return line.left(kCaptionChars).trimmed(); }

QString captionColumn(int language) { return QStringLiteral("FieldName_%1").arg(language); }

db::Recordset readChoiceRows(db::Connection& conn, const QString& table, const ChoiceColumns& cols) {
  // The table name is bound as a parameter; a column name cannot be bound, so it enters the text
  // through checkName. One arg call fills both places in a single pass, so the text put in for %1
  // is not searched for %2.
  return conn.open(QStringLiteral("select * from rptListDetail Where %1 And FieldType>-1 Order by %2")
                       .arg(conn.dialect().equalsNoCase(QStringLiteral("ftable")), db::checkName(cols.orderColumn)),
                   {table});
}

void saveChoice(db::Recordset& rows, const QStringList& chosen, const QStringList& available,
                const ChoiceColumns& cols) {
  // A Null flag counts as 0 here: a column the user chose must be offered afterwards.
  auto write = [&](const QString& line, int position, bool choose) {
    // A skipped line still uses up its position: if the second of three chosen lines has no row,
    // the others get 0 and 2.
    if (!findColumn(rows, choiceLineColumn(line))) return;
    rows.setValue(cols.orderColumn, position);
    const std::optional<double> flag = flagOf(rows[cols.flagColumn]);
    if (choose && (!flag || *flag == 0)) rows.setValue(cols.flagColumn, 1);
    // A Null flag is left alone here, since fill lists such a row on the left anyway.
    if (!choose && flag && *flag == 1) rows.setValue(cols.flagColumn, 0);
    rows.Update();
  };
  for (int i = 0; i < chosen.size(); ++i) write(chosen[i], i, true);
  // Positions run on after the chosen lines: with 3 chosen and 2 available, these get 3 and 4.
  for (int j = 0; j < available.size(); ++j) write(available[j], int(chosen.size()) + j, false);
}

twoLists::twoLists(QWidget* parent) : QWidget(parent) {
  Label1 = new QLabel(this);
  Label2 = new QLabel(this);
  List1 = new QListWidget(this);
  List2 = new QListWidget(this);
  cmdSelect = new QPushButton(this);
  cmdSelectAll = new QPushButton(this);
  cmdunSelect = new QPushButton(this);
  cmdunSelectAll = new QPushButton(this);

  ui::place(Label1, 0, 0, 2880, 240);
  ui::place(List1, 0, 240, 2880, 2100);
  ui::place(cmdSelect, 3015, 510, 510, 375);
  ui::place(cmdSelectAll, 3015, 975, 510, 375);
  ui::place(cmdunSelect, 3015, 1440, 510, 375);
  ui::place(cmdunSelectAll, 3015, 1905, 510, 375);
  ui::place(Label2, 3660, 0, 2880, 240);
  ui::place(List2, 3660, 240, 2880, 2100);
  // The size must cover the places above: 3660 + 2880 = 6540 wide, 240 + 2100 = 2340 high.
  setFixedSize(ui::twipsToPx(kWidthTw), ui::twipsToPx(kHeightTw));

  // The lines line up their column names only in a font of fixed width.
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setFamilies({QStringLiteral("Noto Sans Mono CJK SC"), mono.family()});
  List1->setFont(mono);
  List2->setFont(mono);

  cmdSelect->setIcon(arrowIcon(true, false));
  cmdSelectAll->setIcon(arrowIcon(true, true));
  cmdunSelect->setIcon(arrowIcon(false, false));
  cmdunSelectAll->setIcon(arrowIcon(false, true));
  // Otherwise Enter in a surrounding dialog could press a move button.
  for (QPushButton* b : {cmdSelect, cmdSelectAll, cmdunSelect, cmdunSelectAll}) b->setAutoDefault(false);

  connect(cmdSelect, &QPushButton::clicked, this, &twoLists::cmdSelect_Click);
  connect(cmdSelectAll, &QPushButton::clicked, this, &twoLists::cmdSelectAll_Click);
  connect(cmdunSelect, &QPushButton::clicked, this, &twoLists::cmdunSelect_Click);
  connect(cmdunSelectAll, &QPushButton::clicked, this, &twoLists::cmdunSelectAll_Click);
  connect(List1, &QListWidget::itemDoubleClicked, this, &twoLists::cmdSelect_Click);
  connect(List2, &QListWidget::itemDoubleClicked, this, &twoLists::cmdunSelect_Click);
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { emit lineClicked(it->text()); });
  connect(List2, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { emit lineClicked(it->text()); });
}

// A line moved is the clerk's choice: the window holding the lists counts it as input.
void twoLists::cmdSelect_Click() {
  if (moveOne(List1, List2)) ui::Form::noteTyped(this);
}
void twoLists::cmdSelectAll_Click() {
  if (moveAll(List1, List2)) ui::Form::noteTyped(this);
}
void twoLists::cmdunSelect_Click() {
  if (moveOne(List2, List1)) ui::Form::noteTyped(this);
}
void twoLists::cmdunSelectAll_Click() {
  if (moveAll(List2, List1)) ui::Form::noteTyped(this);
}

// Old lines go first, so a second call does not double them. A Null flag, or one other than 1,
// puts the row on the left.
int twoLists::fill(db::Recordset& rows, const QString& flagColumn, int language) {
  clearLists();
  const QString caption = captionColumn(language);
  int n = 0;
  for (rows.MoveFirst(); !rows.EOF_(); rows.MoveNext(), ++n) {
    const QString line = choiceLine(rows[caption].toString(), rows[QStringLiteral("FieldName")].toString());
    const std::optional<double> flag = flagOf(rows[flagColumn]);
    (flag && *flag == 1 ? List2 : List1)->addItem(line);
  }
  return n;
}

void twoLists::clearLists() {
  List1->clear();
  List2->clear();
}

QStringList twoLists::lines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

bool twoLists::moveOne(QListWidget* from, QListWidget* to) {
  const int src = from->currentRow();
  if (src < 0) return false;
  const int at = to->currentRow() + 1;  // after the target's selected line, else at the top
  to->insertItem(at, from->item(src)->text());
  to->setCurrentRow(at);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete from->takeItem(src);
  if (from->count() == 0) from->setCurrentRow(-1);
  else from->setCurrentRow(std::min(src, from->count() - 1));
  return true;
}

// Lines are appended below those already there, whatever is selected in the target.
bool twoLists::moveAll(QListWidget* from, QListWidget* to) {
  if (from->count() == 0) return false;
  for (int i = 0; i < from->count(); ++i) to->addItem(from->item(i)->text());
  from->clear();
  return true;
}

}  // namespace zk_Brief
