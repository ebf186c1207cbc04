/*
 * Moves login settings between a LoginContext and a map of stored properties. Reading fills in a
 * default for each missing key, while writing puts out only part of what is read.
 */
#include "zk_Rs_Ocx/mdlControlBag.h"

#include "com/LoginContext.h"
#include "zk_User/SecretBox.h"

namespace zk_Rs_Ocx {

void readLoginBag(com::LoginContext& r, const QVariantMap& stored, const QString& myPowerDefault) {
  // QMap lookup is case-sensitive, so this walks the entries instead. It has to: writeLoginBag
  // stores Showmode and the reader asks for showmode.
  auto get = [&](const char* key, const QVariant& def) {
    for (auto it = stored.begin(); it != stored.end(); ++it)
      if (it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0) return it.value();
    return def;
  };
  r.AccName = get("accName", QStringLiteral("Zorvik SoftWare")).toString();
  r.UserName = get("UserName", QString()).toString();
  r.ZgName = get("ZgName", QString()).toString();
  r.myPower = get("myPower", myPowerDefault).toString();
  r.Language = int16_t(get("Language", 0).toInt());
  r.ShowMode = int16_t(get("showmode", 0).toInt());
  r.UserPath = get("UserPath", QString()).toString();
  const zk_User::RevealedSecret password = zk_User::revealSecret(get("Password", QString()).toString());
  // If the stored secret cannot be revealed, the password is left empty and the raw stored text is
  // not used.
  r.Password = password.ok ? password.plain : QString();
  r.SQLData = int16_t(get("SQLData", 0).toInt());
  r.UserID = get("UserID", QString()).toString();
  r.Default = get("Default", QString()).toString();
}

// Password and accName are not written, so a map from here makes the reader use its defaults for
// both.
QVariantMap writeLoginBag(const com::LoginContext& r) {
  QVariantMap m;
  m[QStringLiteral("UserName")] = r.UserName;
  m[QStringLiteral("ZgName")] = r.ZgName;
  m[QStringLiteral("myPower")] = r.myPower;
  m[QStringLiteral("Language")] = r.Language;
  m[QStringLiteral("Showmode")] = r.ShowMode;
  m[QStringLiteral("UserPath")] = r.UserPath;
  m[QStringLiteral("SQLData")] = r.SQLData;
  m[QStringLiteral("UserID")] = r.UserID;
  m[QStringLiteral("Default")] = r.Default;
  return m;
}

}  // namespace zk_Rs_Ocx
