#include "zk_Zj_Ocx/mdlVoucher.h"

#include "shared/AutoNo.h"

#include <cstdio>

namespace zk_Zj_Ocx {

QString getVoucherNo(db::Connection& conn, const QDate& date, QString& pattern, int kind) {
  pattern = pattern.toUpper();
  return shared::getAutoNo(conn, date, pattern, kind);
}

QString voucherPattern(db::Connection& conn, int state) {
  QString p;
  try {
    p = shared::getInvSet(conn, 51 + state);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Zj_Ocx: voucher pattern: %s\n", e.what());
  }
  return p.trimmed().isEmpty() ? QStringLiteral("yyyymmPZXXXXX") : p;
}

}  // namespace zk_Zj_Ocx
