#include "zk_User/mdlPrint.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlResource.h"

#include <QObject>
#include <QTreeWidget>
#include <QVariant>
#include <memory>

namespace zk_User {

namespace {

// The control and its QObject side, or nothing (after the message) when none is installed.
std::unique_ptr<com::Control> createPrinter(const QString& progId, const QString& msgTitle, QObject*& object) {
  std::unique_ptr<com::Control> control = com::registry().create(progId);
  object = dynamic_cast<QObject*>(control.get());
  if (!control || !object) {
    ui::MsgBox(getResText(906) + QStringLiteral(" !"), ui::vbInformation, msgTitle);
    return nullptr;
  }
  return control;
}

}  // namespace

bool printTreeView(QTreeWidget* tree, const QString& title, const QString& msgTitle) {
  QObject* object = nullptr;
  std::unique_ptr<com::Control> printer = createPrinter(kTreePrintId, msgTitle, object);
  if (!printer) return false;
  printer->setProp(QStringLiteral("language"), QString::number(state().Language));
  printer->setProp(QStringLiteral("Title"), title);
  object->setProperty("getTvw", QVariant::fromValue<QObject*>(tree));
  printer->call(QStringLiteral("Refresh"), {});
  return true;
}

bool printGrid(const GridPrintJob& job, const QString& msgTitle) {
  QObject* object = nullptr;
  std::unique_ptr<com::Control> printer = createPrinter(kGridPrintId, msgTitle, object);
  if (!printer) return false;
  const UserState& s = state();
  printer->setProp(QStringLiteral("Language"), int(s.Language));
  object->setProperty("PFunt", job.pageVariables);
  object->setProperty("Pgrid", QVariant::fromValue<QObject*>(job.grid));
  printer->setProp(QStringLiteral("myType"), 0);
  printer->setProp(QStringLiteral("userpath"), s.UserPath);
  printer->setProp(QStringLiteral("Password"), s.Password);
  printer->setProp(QStringLiteral("SqlData"), int(s.SQLData));
  printer->setProp(QStringLiteral("UserID"), s.UserID);
  printer->setProp(QStringLiteral("Default"), s.Default);
  printer->setProp(QStringLiteral("FullName"),
                   s.CompName.isEmpty() ? QStringLiteral("Zorvik Software") : s.CompName);
  printer->setProp(QStringLiteral("AcctName"), QString());
  printer->setProp(QStringLiteral("myName"), job.myName);
  printer->setProp(QStringLiteral("UserName"), QString());
  printer->setProp(QStringLiteral("myPower1"), 1);
  printer->setProp(QStringLiteral("showmode"), 1);
  printer->setProp(QStringLiteral("intVar1"), 0);
  printer->setProp(QStringLiteral("intVar2"), 0);
  printer->setProp(QStringLiteral("cTitle"), job.cTitle);
  printer->setProp(QStringLiteral("cNumber"), job.cNumber);
  printer->setProp(QStringLiteral("eNumber"), job.eNumber);
  printer->call(QStringLiteral("Refresh"), {});
  return true;
}

}  // namespace zk_User
