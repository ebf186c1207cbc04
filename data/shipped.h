#pragma once
// What the build puts into the shipped account sets besides the declared tables and the
// seed rows: the inventory settings every set starts with, and the demo company's month,
// made by the libraries' own procedures so that its figures agree with each other.
#include "db/Schema.h"

#include <QDate>
#include <QDir>
#include <QSet>
#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace shipped {

// The tables of an account set: every installed library's declarations.
std::vector<db::TableDecl> accountSetTables();

// Loads the seed files of the tables: "<table>.tsv", or "<table>.<library>.tsv" for rows a
// library adds to a shared table. Each file loaded is added to used when given. Throws
// db::Error.
void loadSeeds(db::Connection& conn, const std::vector<db::TableDecl>& tables, const QDir& seeds,
               QSet<QString>* used = nullptr);

// Loads every "<table>.tsv" of the demo folder, in name order, each in place of the rows
// the template gave its table. Throws db::Error.
void loadDemoSeeds(db::Connection& conn, const QDir& seeds);

// The demo company's own name; the template leaves the name empty for each set's own.
inline const QString kDemoCompany = QStringLiteral("Zorvik演示公司");

// The month every module of the demo company stands in.
inline const QDate kDemoMonth{2026, 1, 1};

// The one tVUD_InvSys row (the settings window's start values, in the month and start
// day of SystemSets) and the delivered bill types of tVUD_InvSet, numbering rows 51 and
// 52 included. Throws db::Error.
void writeInventorySettings(db::Connection& conn);

// Moves every module of the demo set into kDemoMonth and fills it: warehouses, products,
// a purchase and a sales bill saved and approved, the attendance month of the staff run
// from their punches, a salary table with its month computed and saved, and that table's
// attendance variables computed for the month. The
// personnel, shift, rule and item rows come from the demo seed folder before this runs.
// Throws db::Error; a procedure that refuses throws too, naming itself.
void writeDemo(const std::shared_ptr<db::Connection>& conn);

}  // namespace shipped
