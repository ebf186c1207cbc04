#pragma once
// Seed rows kept as data files: UTF-8 text, the first line the column names, then one
// row a line; fields separated by TAB; an empty field is Null; \t \n \r \\ escape a
// TAB, line break, carriage return and backslash inside a field.
#include "db/Connection.h"

namespace db {

// Inserts the file's rows into table in one transaction; returns how many. Throws
// db::Error naming the file and line when the file is malformed or a row is refused.
int loadSeedFile(Connection& conn, const QString& table, const QString& path);

}  // namespace db
