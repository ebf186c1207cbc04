#pragma once
// Small shared procedures of the personnel windows, which the attendance and payroll
// libraries carry in the same form: texts in bytes, the byte-limit filter of text boxes,
// combo and tree helpers, the file dialog, and the query helpers. The query helpers take
// the connection, so any library calls them on its own.
#include <QString>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QWidget;

namespace db {
class Connection;
}

namespace zk_Rs_Ocx {

// The text itself when it fits limit bytes; otherwise its longest head that fits, after
// caption + "长度超出限定字符(" + limit + "个),自动截取!" when caption is not empty.
QString getLeftByte(const QString& text, int limit, const QString& caption);

// Keeps the box within maxBytes (0: no limit and no number check) and, when numeric, a
// number: optional sign, digits and at most one point. A paste or drop that does not fit
// is refused whole with text 144; a replaced selection frees its bytes.
// The bytes a search box takes for a phrase looked for in a long text (a memo column):
// enough for any phrase typed, and a LIKE pattern every engine answers alike.
inline constexpr int kMemoSeekBytes = 200;
void checkKeyLen(QLineEdit* box, int maxBytes, bool numeric = false);
// The number rule of numeric boxes.
bool isKeyNumber(const QString& text);

// The leading paragraphs (each ending in a carriage return) of a text, each followed by
// CR LF, while the head is shorter than limit characters; " ..." when text was left.
QString getTextHead(const QString& text, int limit);

// Index of the first item equal to text (case-sensitive); -1 when none is.
int getComboIndex(const QComboBox& combo, const QString& text);

// Moves the control to the middle of the form's inner area.
void centerControl(QWidget& control, const QWidget& form);

// The open-file dialog: mode 1 asks for an existing file. The chosen path, or "" when
// the user cancels.
QString chooseFile(int mode, int filterIndex, const QString& fileName, const QString& title, const QString& filter);

// Opens an existing file with the desktop's program for it; when none opens it, says so
// ("本机没有可用于 [" + the file's name + "] 的程序 !") and answers false.
bool openWithDesktop(const QString& path);

// Expands every node of the tree.
void expandAllNodes(QTreeWidget& tree);

// Rows of table meeting condition (all rows when empty); -1 when the count cannot be had
// (a missing table or column: the "1=2" probe). Table and condition are the program's.
int getTableCount(db::Connection& conn, const QString& table, const QString& condition);

// Highest value of column in table, as text; "" when there is no row or only Null.
// clause, when given, follows the table name (the program's own text). Throws db::Error.
QString getMaxCode(db::Connection& conn, const QString& table, const QString& column, const QString& clause = {});

// The LIKE pattern of a search text: trimmed, a leading or trailing "*" becomes "%" and
// "#" becomes "_"; a non-empty text holding neither "%" nor "_" is wrapped in "%".
QString getLikePattern(const QString& text);

// Department code of the user's employee record: the first employee of that name by
// code; "false-false" (a code no department has) when the name is empty, no employee has
// it or the department code is empty. Throws db::Error when tRsBasic cannot be read.
QString getUserDept(db::Connection& conn, const QString& userName);

// Sets the personnel record's deptLimit and officeDeptLimit from its user on rsConn: none
// for the account set's owner, else getUserDept. Nobody logged in is no owner. Throws
// db::Error.
void setDeptLimits();

}  // namespace zk_Rs_Ocx
