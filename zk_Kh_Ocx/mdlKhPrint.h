#pragma once
// Card printing through the print control: archive cards, labels and envelopes with a
// designed format, the format lists of the print page, and grid prints.
#include "db/Param.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QComboBox;

namespace db {
class Connection;
class Recordset;
}  // namespace db
namespace grid {
class Grid;
}

namespace zk_Kh_Ocx {

// Caption and value pairs of the first row of myCompany (the print variables); empty
// when the account set has none.
QStringList loadCompanyInfo(db::Connection& conn);

// The caption and column pairs handed to the print control: every card column of the
// column dictionary (captions of the current language), then the address and the six
// postcode characters.
QStringList cardPrintFields(db::Connection& conn);

// The card rows of a print: every card column, postcode1 to postcode6 (one character
// each) and NewAdd (province, city and address; Null when one of them is Null).
// condition "" prints the marked cards (toprint=1). Throws db::Error.
std::shared_ptr<db::Recordset> openPrintCards(db::Connection& conn, const QString& condition,
                                              const db::Params& params, const QString& orderBy);

// Prints (mode 0), previews (1) or designs (2; 3 with name and category editable) the
// cards meeting the condition with the format of the category. No card: text 148.
void gotoPrintCards(int16_t mode, const QString& category, const QString& formatName, const QString& condition,
                    const db::Params& params = {}, const QString& orderBy = {});

// The format names of the category in the combo, the category itself when it has none;
// the first chosen.
void getPntDesList(QComboBox& combo, const QString& category);

// Prints the grid through the print control's grid printing; a grid without rows is
// handed over too: the control says there is nothing to print.
void printGrid(grid::Grid* grid, const QString& title, const QString& text1, const QString& text2,
               const QString& text3);

}  // namespace zk_Kh_Ocx
