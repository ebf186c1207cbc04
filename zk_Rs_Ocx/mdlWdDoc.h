#pragma once
// The document tables: tWd_File1 (the document register: categories and documents) and
// tWd_File0 (the enterprise dictionary: classes and entries). Both are one tree by code
// prefix with unique codes and names. Every code, name, path and text is bound.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Connection;
}
namespace ui {
class KeyedTree;
}

namespace zk_Rs_Ocx {

// The two tables by their program names; any other name throws std::invalid_argument.
inline const QString kWdFiler = QStringLiteral("tWd_File1");
inline const QString kWdDict = QStringLiteral("tWd_File0");

// One row as the windows read and write it; Null reads as "" or 0.
struct WdRow {
  QString code;
  QString name;
  int ynxj = 1;  // 0 category or class, 1 document or entry
  int bz = 0;    // 1 the document's file is a picture (register only)
  QString filePath;
  QString bmCode;
  QString detail;
};

// The row of code; nullopt when none. Throws db::Error.
std::optional<WdRow> loadWdRow(db::Connection& conn, const QString& table, const QString& code);

// True when a row has that code. Throws db::Error.
bool wdCodeExists(db::Connection& conn, const QString& table, const QString& code);

// True when a longer code begins with code. Throws db::Error.
bool wdHasSubRows(db::Connection& conn, const QString& table, const QString& code);

// Writes the panel's columns of row: a new row when adding or when no row has oldCode,
// else the row of oldCode. The register writes its file columns, the dictionary fLimited 0
// and fColor 0x80000005; fDetail1 stays. One transaction; false when it failed (a code or
// name in use included), with nothing changed.
bool saveWdNode(db::Connection& conn, const QString& table, bool adding, const QString& oldCode, const WdRow& row);

// Deletes the row of code alone, in one transaction. False when it failed.
bool deleteWdNode(db::Connection& conn, const QString& table, const QString& code);

// The outcome of a content save.
enum class WdContentSave { Saved, NoRow, Failed };
// Sets fDetail1 of the row of code. NoRow (nothing written) when code is empty or names no
// row, Failed when the statement failed; nothing changes in either case.
WdContentSave saveWdContent(db::Connection& conn, const QString& table, const QString& code, const QString& text);

// A document of the browser.
struct WdDocument {
  QString code;
  QString name;
  QString bmCode;
};

// The documents of tWd_File1 (fYnxj 1) whose code begins with category (all when it is
// empty), by department code then code. Throws db::Error.
std::vector<WdDocument> deptDocuments(db::Connection& conn, const QString& category);

// Hangs the documents under the department nodes "B" + fBmCode of tree (the root "B" for
// an empty one), keyed "R" + code with image "5": under each node the documents come first,
// in the order given, then the sub-departments. A document whose department has no node
// goes last under the root; its message is in the answer, one per such document.
QStringList placeDocumentNodes(ui::KeyedTree& tree, const std::vector<WdDocument>& docs);

// The message for a document whose department is not in the tree.
QString missingDeptMessage(const QString& bmCode, const QString& name);

// The text of the document's file (.txt, .docx, .doc with a converter), paragraphs ended
// by CR LF; "" when it cannot be read.
QString documentText(const QString& path);

// What the copy of a document appends to the content: CR LF and the head of its text at
// limit characters; "" when the file gives no text, and then unreadable (when given) tells
// whether the file could not be read at all. Only the first kDocumentHeadChars characters
// of the text are looked at, so a longer paragraph is cut there and " ..." follows.
inline constexpr qsizetype kDocumentHeadChars = 65536;
QString documentCopyText(const QString& path, int limit = 1000, bool* unreadable = nullptr);

}  // namespace zk_Rs_Ocx
