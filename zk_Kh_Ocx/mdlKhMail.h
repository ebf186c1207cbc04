#pragma once
// E-mail addresses of the listed cards: group mail in chunks and the address file.
#include "db/Param.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace zk_Kh_Ocx {

// The E_mail values of the cards meeting the condition ("" all cards), each trimmed and
// lower-cased, joined by ";", every "," turned into ";". "" when no card has one.
QString collectMailAddresses(db::Connection& conn, const QString& condition, const db::Params& params);

// The address text cut into chunks of at most max characters, each cut after the last
// ";" within max characters (the ";" itself dropped). A single address longer than max
// goes whole, as one chunk.
QStringList splitMailChunks(const QString& addresses, int max = 450);

}  // namespace zk_Kh_Ocx
