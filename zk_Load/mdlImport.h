#pragma once
// Adding imported cards to the account set: one transaction for the whole file, new keys
// taken as the card window takes them (above every key of cards, of the recycle bin and
// of cards other stations are storing), a card whose name and company are stored
// already skipped and counted. A row the table refuses undoes the whole import.
#include "db/Connection.h"
#include "db/Param.h"
#include "db/Schema.h"
#include "vb/Variant.h"

#include <functional>

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zk_Load {

struct ImportOutcome {
  int added = 0;
  int skipped = 0;
  bool failed = false;   // nothing was changed
  QString error;         // what was refused, and in which record
};

// Rows of values for the named card columns (a column named "fID" may carry a key the
// file brought: kept when no card of cards or cards_del has it). box, when given, goes
// into every card; toprint marks every card as selected when selectAll is set.
// recordLabel(i) names row i in a message (a line number, a record number).
ImportOutcome addCards(db::Connection& conn, const QStringList& columns,
                       const std::vector<std::vector<vb::Variant>>& rows, std::optional<int> box,
                       bool selectAll, const std::function<QString(size_t)>& recordLabel,
                       const std::function<bool(size_t)>& progress = {});

// The number at the start of text for a numeric column of the kind (integer kinds cut
// toward zero): 0 when there is none, when it is beyond a double, or when it does not fit
// the column, so that one bad value never stops an import.
vb::Variant importNumber(const QString& text, db::ColKind kind);

// The value a CSV field gives a card column of the kind and defined size (0 unlimited):
// dates only between "#" signs, numbers from the start of the text, #NULL# as nothing,
// text cut to the column's byte size.
vb::Variant cardCsvValue(const QString& field, bool quoted, db::ColKind kind, int size);

}  // namespace zk_Load

namespace zk_Load {

// Adding imported employees to tRsBasic in one transaction. byCodeOnly (CSV): a row whose
// number is stored already, or whose number or name is empty, is skipped; otherwise (a
// recordset file) a row is skipped when its number and name are both stored together.
ImportOutcome addEmployees(db::Connection& conn, const QStringList& columns, const std::vector<db::Params>& rows, bool byCodeOnly,
                           const std::function<QString(size_t)>& recordLabel);

}  // namespace zk_Load
