#pragma once
// The company's print variables, read from the first row of myCompany.
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace shared {

// Caption and value pairs; label(id) makes the caption from the id of its text. withCode puts
// the company code (text 50) first. Empty when the table has no row.
QStringList companyPrintFields(db::Connection& conn, const std::function<QString(int)>& label, bool withCode);

}  // namespace shared
