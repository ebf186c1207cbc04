#pragma once
// The currency control. The host sets the connection properties and puts 0 into Action, which
// opens the library's connection and shows the currency window modally; another value also
// shows the monthly rates. The window is kept for the next Action; the connection closes
// when the window does.
#include "com/Control.h"
#include "res/StringTable.h"

#include <QVariantMap>
#include <memory>

namespace db {
class Connection;
}

namespace zkMoney {

const res::StringTable& strings();
QString getResText(int id);
int16_t libraryLanguage();

class frmMoney;

class zkMoney : public com::Control {
 public:
  zkMoney();
  ~zkMoney() override;

  void setAction(int value);   // 0 to 255

  QString myDataPath, myTable, myField, myBriefType, BriefCode, BriefName, FullName;
  int16_t PassOK = 0;

  bool setProp(const QString& name, const vb::Variant& value) override;
  vb::Variant getProp(const QString& name) const override;

  // The property bag: Language, UserName, FullName, myDataPath, SqlData, UserID, Default.
  void readProperties(const QVariantMap& stored);
  QVariantMap writeProperties() const;
};

void registerControls();

}  // namespace zkMoney
