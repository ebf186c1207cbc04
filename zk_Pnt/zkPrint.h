#pragma once
// The print control of the suite ("zkPrint_ADO.zkPrint"). A caller sets its members and
// calls Refresh: myType 0 prints a list grid through the print settings window, 100 imports
// report formats, any other value prints a designed report. Property values live in the
// library's module state, shared by every instance. Objects lent for the request (the grid,
// the function and field lists, the recordset) may also be put as Qt properties of the
// control's QObject side: "Pgrid", "Pgrid2" (QObject* of a grid::Grid), "PFunt", "PField"
// (QStringList of pairs) and "RecSource" (QObject*).
#include "com/Control.h"
#include "grid/Grid.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace zk_Pnt {

class zkPrint : public QObject, public com::Control {
 public:
  // A new instance resets the shared values to the new-instance defaults.
  zkPrint();
  ~zkPrint() override;

  void Refresh() override;

  // Members put by reference.
  void setPFunt(const QStringList& pairs);   // ignored when the count is odd
  void setPField(const QStringList& pairs);
  void setPgrid(grid::Grid* grid);           // PowerPath must be set before
  void setPgrid2(grid::Grid* grid);
  void setRecSource(QObject* rows);
  void seteNumber(const QString& v);

  // Late binding by name (case ignored), with the names and kinds of the control's interface.
  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

 protected:
  // Lent objects put as dynamic Qt properties.
  bool event(QEvent* e) override;
};

// Registers "zkPrint_ADO.zkPrint".
void registerControls();

// The installed printers, as Refresh checks them; tests stand in a list (empty: the real one).
void setPrinterList(std::function<QStringList()> list);

// The setting that holds the password of the report-design databases.
QString designPassword();

}  // namespace zk_Pnt
