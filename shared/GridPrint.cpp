#include "shared/GridPrint.h"

#include "com/Control.h"

#include <QObject>
#include <QVariant>

namespace shared {

void putPrintLogin(com::Control& p, const com::LoginContext& r) {
  p.setProp(QStringLiteral("Language"), int(r.Language));
  p.setProp(QStringLiteral("showmode"), 1);
  p.setProp(QStringLiteral("userpath"), r.UserPath);
  p.setProp(QStringLiteral("Password"), r.Password);
  p.setProp(QStringLiteral("SqlData"), int(r.SQLData));
  p.setProp(QStringLiteral("UserID"), r.UserID);
  p.setProp(QStringLiteral("Default"), r.Default);
  p.setProp(QStringLiteral("FullName"), r.CompName);
  p.setProp(QStringLiteral("UserName"), r.UserName);
}

void lendPrintGrid(com::Control& p, QObject& object, const QStringList& variables, QObject* grid,
                   const QString& powerPath, const QString& title) {
  object.setProperty("PFunt", variables);
  p.setProp(QStringLiteral("PowerPath"), powerPath);
  object.setProperty("Pgrid", QVariant::fromValue<QObject*>(grid));
  p.setProp(QStringLiteral("myType"), 0);
  p.setProp(QStringLiteral("myName"), title);
  p.setProp(QStringLiteral("graphics"), 1);
  p.setProp(QStringLiteral("myPower1"), 1);
}

}  // namespace shared
