#pragma once
// The item editor's store: the item list of the current format, adding and changing an item
// (one body frame a format), deleting one, and the colour kept under "不打印".
#include <QString>
#include <QStringList>
#include <cstdint>

#include "zk_Pnt/PntState.h"

namespace zk_Pnt {

// What the editor's controls hold for one item.
struct ItemFields {
  int16_t fType = 1, fTabType = 0, ftabed = 0, FAutoSize = 0, fRecord = 0, fDataFrame = 0, fSource = 0, falign = 0;
  int16_t flinestyle = 0, fTabSum = 0;
  double fX1 = 0, fY1 = 0, fX2 = 0, fY2 = 0, flinewidth = 1;
  QString ftext, ftextName, fFormat;
  FontSpec font{QStringLiteral("宋体"), 12};
  // The swatch: the item's own colour. "不打印" greys the item on screen and leaves this colour
  // as it is, so unticking it gives the item its colour back.
  uint32_t colour = 0;
  bool notPrinted = false;
};

// Entry 0 "新项目", then one entry an item of formatItems: the number in 4 characters, the
// caption (ftextName, else ftext) with a sum's kind, cut or padded to 40 characters, then fID.
QStringList fillItemList();
// The item id an entry ends with; 0 for none.
int32_t entryItemId(const QString& entry);
// Reads the current row of formatItems into fields.
ItemFields showItemFields();
// mode 1 adds an item of txtName's format, 2 changes item currentItemId. A second body frame is
// refused with text 628. Answers the stored item's id, 0 when nothing was stored.
int32_t saveItem(int16_t mode, ItemFields fields, int32_t currentItemId, const QString& title);
// Deletes the item of entry index; the list loses that entry and the others keep their
// numbers until it is filled again.
bool deleteItem(QStringList& entries, int index);

}  // namespace zk_Pnt
