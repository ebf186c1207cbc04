#pragma once
// The warehouse register tVUD_Ck: its rows, the places that name a warehouse, and the
// rename that carries a new name through them. On the library's connection.
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace zk_Vud_Ocx {

struct CkRow {
  QString code, name, memo;
  int16_t type[4] = {1, 0, 0, 0};  // head office, retail, consignment, production
  int16_t flag = 0;                // 1 = stopped
  int32_t zhId = 0;                // fID of tAccounts, retail only
  int32_t khId = 0;                // fID of cards, consignment only
};

// Every (table, column) outside tVUD_Ck that names a warehouse.
const std::vector<std::pair<QString, QString>>& ckReferences();

// How many rows of the references name the warehouse; -1 when any count fails.
int getCkUseCount(const QString& name);

// Points every reference at newName. Runs inside the caller's transaction; throws
// db::Error on the first failure.
void SetCkChg(const QString& oldName, const QString& newName);

// Inserts the row. Throws db::Error.
void addCk(const CkRow& row);

// Writes row over the warehouse oldName and, when the name changed, renames every
// reference, all in one transaction. False when no such warehouse (error empty) or the
// database refused (error holds its text; nothing changed).
bool changeCk(const CkRow& row, const QString& oldName, QString* error);

// Removes the warehouse when nothing names it: 1 removed, 0 in use, -1 the use count
// failed. Throws db::Error when the delete fails.
int deleteCk(const QString& name);

}  // namespace zk_Vud_Ocx
