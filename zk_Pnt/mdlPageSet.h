#pragma once
// The page record of a report format as the page-settings tab holds it, and the formats of a
// category: store, rename and delete, each in one transaction.
#include <QString>
#include <cstdint>

namespace zk_Pnt {

// The fields of the page-settings tab and the name and category boxes, as texts.
struct PageFields {
  QString name, tabType;
  QString width, height, top, left, right, bottom;
  QString maxCol, maxRow, pageRow, entryHeight, sendLine;
  bool noPage = false, label = false, sendLineOn = false;
};

// A box's number: its leading numeric part, 0 when there is none.
double boxNumber(const QString& text);
// The number rounded to the nearest whole, halves to even.
long roundedBox(const QString& text);
// 1 continuous, else 2 labels, else 0.
int16_t printModeOf(bool noPage, bool label);

// Reads the page record of myName; false when the format has none (fields untouched).
bool readPageFields(PageFields& f);
// Writes the fields into myName's page record, adding it (under TableType) when missing.
// Label columns, rows or entries that round to 0 are refused with a message before anything
// is written. Throws db::Error when the database refuses.
bool writePageFields(const PageFields& f, const QString& title);
// The caption of the box whose value rounds to 0, empty when none does.
QString zeroRoundedField(const PageFields& f);

// myName takes newName and newCategory, its items with it; false (nothing changed) on failure.
bool renameFormat(const QString& newName, const QString& newCategory, const QString& title);
// Deletes the format and its items; false (nothing changed) on failure.
bool deleteFormat(const QString& name, const QString& title);

}  // namespace zk_Pnt
