#include "shared/PrintLoan.h"

#include "db/Recordset.h"

#include <QObject>
#include <QVariant>

namespace shared {

PrintLoan::PrintLoan(QObject* control, const std::shared_ptr<db::Recordset>& rows, const QStringList& fields,
                     const QStringList& variables)
    : control_(control) {
  control_->setProperty("PFunt", variables);
  control_->setProperty("RecSource", QVariant::fromValue(rows));
  control_->setProperty("PField", fields);
}

PrintLoan::~PrintLoan() {
  control_->setProperty("RecSource", QVariant::fromValue(std::shared_ptr<db::Recordset>()));
  control_->setProperty("PField", QVariant());
  control_->setProperty("PFunt", QVariant());
}

}  // namespace shared
