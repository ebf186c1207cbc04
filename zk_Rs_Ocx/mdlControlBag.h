#pragma once
// The property bag the personnel, attendance and payroll controls share: the same keys, read
// without regard to letter case ("showmode" is read, "Showmode" written). The password is
// never written here; one stored sealed by a control is revealed with the local key.
#include <QString>
#include <QVariantMap>

namespace com {
struct LoginContext;
}

namespace zk_Rs_Ocx {

void readLoginBag(com::LoginContext& r, const QVariantMap& stored, const QString& myPowerDefault);
QVariantMap writeLoginBag(const com::LoginContext& r);

}  // namespace zk_Rs_Ocx
