#pragma once
// Rows, field pairs and print variables lent to the print control's QObject side for one
// request. The loan ends with the object: the control then keeps nothing of the caller's
// between requests.
#include <QStringList>
#include <memory>

class QObject;

namespace db {
class Recordset;
}

namespace shared {

class PrintLoan {
 public:
  PrintLoan(QObject* control, const std::shared_ptr<db::Recordset>& rows, const QStringList& fields,
            const QStringList& variables);
  ~PrintLoan();
  PrintLoan(const PrintLoan&) = delete;
  PrintLoan& operator=(const PrintLoan&) = delete;

 private:
  QObject* control_;
};

}  // namespace shared
