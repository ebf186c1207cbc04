#pragma once
// mdlRs_Public's code-table procedures: fillers of combos and trees from the levelled code
// tables and the brief lists, single-value lookups, the current employee, and the
// code-table control driven for a pick, a condition or a table's columns. All of them
// work on rsConn, which the caller has opened, and throw db::Error when a query fails.
// Code tables are the program's names (checked before they go into SQL); every value is
// bound.
#include "com/Control.h"
#include "ui/ImageList.h"

#include <QString>
#include <cstdint>

class QComboBox;

namespace db {
class Connection;
}
namespace ui {
class KeyedTree;
}

namespace zk_Rs_Ocx {

// The condition "column begins with ?", to be bound with the prefix twice. Exact on both
// engines; a "%" or "_" in a code is a plain character.
QString codePrefixTerm(const QString& column);

// Appends "code\tname" (withCode) or the name of every BriefDetail row of briefType, by
// code. The combo is not cleared.
void fillBriefCombo(QComboBox& combo, const QString& briefType, bool withCode);

// Clears the combo and appends the rows of codeTable by fCode: only fYnxj = level unless
// level is -1, only codes beginning with prefix unless it is empty.
void fillCodeCombo(const QString& codeTable, QComboBox& combo, const QString& prefix, int level, bool withCode);

// Clears the combo and appends the distinct branches (funit) of tRsBasic in pinyin order;
// Null and empty give one empty item.
void fillUnitCombo(QComboBox& combo);

// The pictures fillCodeTree names: "2" the company at the root, "1" a branch, "5" a leaf.
ui::ImageList codeTreeImages();

// Fills the tree from codeTable under the root "B" (CompName): each row keyed "B" + code,
// hung under the node of its longest code prefix on the chain of the row before it, else
// under the root; image "1" for a group, "5" for an item, "2" the root. withCode -1 puts
// "code\t" before the name; counts 1 adds the head counts of staff in staffState (and
// the limit); allRows 0 takes group rows only. Counts come from one grouped query.
void fillCodeTree(ui::KeyedTree& tree, const QString& codeTable, const QString& prefix, int withCode,
                  int staffState, int counts, int allRows);
// The same on another library's connection and company name, without head counts.
void fillCodeTree(db::Connection& conn, const QString& compName, ui::KeyedTree& tree, const QString& codeTable,
                  const QString& prefix, int withCode, int allRows);

// fCode of the first row (by code) named name; "" when none or name is empty.
QString getCodeByName(const QString& codeTable, const QString& name);
// fName of the row with that code; "" when none or code is empty.
QString getNameByCode(const QString& codeTable, const QString& code);
// fDetail1 (and fDetail2) of the row; the texts stay untouched when there is no row.
void getDetailText(const QString& codeTable, const QString& code, QString& text);
void getDetailTexts(const QString& codeTable, const QString& code, QString& text1, QString& text2);
// fLimited of the row as a whole number, level = its fYnxj; both 0 when there is no row.
int32_t getNodeLimit(const QString& codeTable, const QString& code, int16_t& level);
// fLimited, fYnxj, fRz and fgzname of the tRs_Bm row; false (outs untouched) when none.
bool getDeptInfo(const QString& code, int32_t& limit, uint8_t& level, QString& title, QString& payGrade);
// True when an employee of that code is in service (fzt 1).
bool isInService(const QString& staffCode);
// Employees in staffState whose department (tRs_Bm) or room (any other table) code
// begins with code; all of the state when code is empty. Decimal text.
QString countStaff(const QString& codeTable, int staffState, const QString& code);
// The text before the first TAB (part 1) or after it (any other part); the whole text
// when it holds no TAB.
QString splitCodeName(const QString& item, int part);

// Loads the employee in service of that code into the current-staff variables (all
// cleared when there is none) and answers curStaffName. An employee whose department
// code does not begin with deptLimit (an empty one included) is refused with a message
// and curStaffCode emptied; an empty deptLimit refuses nobody.
QString getStaffInfo(const QString& staffCode);

// Drives zkBrief1: request 1 or 2 picks a brief type or a code of briefType and answers
// its code ("" when briefType is empty or nothing was chosen); 3 answers the condition
// built for table, 5 the table name after its columns were set ("" on cancel); any other
// request answers "". "" too when the control is not installed.
QString gotoBrief(const QString& table, const QString& briefType, int request);
// The same on another library's code-table control and context.
QString gotoBrief(com::Control* brief, const com::LoginContext& ctx, const QString& table, const QString& briefType,
                  int request);

// The brief list of a tRsBasic column (its RptListDetail fieldbrieftype): the name the
// user picks, "" when the column has none or nothing was chosen.
QString pickBasicFieldItem(const QString& column);

}  // namespace zk_Rs_Ocx
