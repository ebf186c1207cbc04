// The card window's box items, card font, duplicate warning and address file.
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Error.h"
#include "settings/Settings.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace zk_Kh_Ocx {

// Handles small jobs around the card: picking an entry by its number, changing the font size,
// warning of a similar card and writing the address file. The font size lives in the settings;
// mnuFont_Click stores the new one and setCardFont reads it back and applies it. The address file
// covers the cards of the present list, through listWhere and listParams.
void frmKh::selectBoxItem(QComboBox* combo, int box) {
  if (box == -1) return;
  // The selection is cleared first, so a number without an entry leaves nothing selected. Only the
  // first three characters count: "012" matches box 12.
  combo->setCurrentIndex(-1);
  for (int i = 0; i < combo->count(); ++i)
    if (int(vb::Val(combo->itemText(i).left(3))) == box) {
      combo->setCurrentIndex(i);
      return;
    }
}

void frmKh::setCardFont() {
  const QString stored = settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCard"), QStringLiteral("Font"),
                                              QStringLiteral("9"));
  // Two sizes only: 9, and 12 for any other value.
  cardFontSize = stored.trimmed() == QLatin1String("9") ? 9 : 12;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w == lblFullName) continue;  // the title keeps its own size
    QFont f = w->font();
    f.setPointSize(w->objectName() == QLatin1String("txtDocContent") ? 12 : cardFontSize);
    w->setFont(f);
  }
  QFont f = Grid1->font();
  f.setPointSize(cardFontSize);
  Grid1->setFont(f);
  // Row heights are 11 and 14.5 points, at 20 twips to the point.
  Grid1->verticalHeader()->setDefaultSectionSize(ui::twipsToPx(cardFontSize == 9 ? 11 * 20 : 14.5 * 20));
}

void frmKh::mnuFont_Click() {
  const QString stored = settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCard"), QStringLiteral("Font"),
                                              QStringLiteral("9"));
  // A stored 9 becomes 12 and anything else becomes 9. It has to be saved before setCardFont runs.
  settings::SaveSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCard"), QStringLiteral("Font"),
                        vb::Val(stored) == 9 ? QStringLiteral("12") : QStringLiteral("9"));
  lblFullName->hide();
  setCardFont();
  lblFullName->show();
}

void frmKh::checkSameCard(const QString& name, const QString& company) {
  if (company.isEmpty()) return;
  // In state 2 a card whose name and company still equal their stored Tags gives no warning.
  if (CardState == 2 && txtName2->text() == txtName2->property("Tag").toString() &&
      txtComp2->text() == txtComp2->property("Tag").toString())
    return;
  try {
    // The result is the number of the message to show, not a card's key.
    if (const int id = findSameCard(khConn(), name, company); id > 0) msg(getResText(id), ui::vbExclamation);
  } catch (const db::Error& e) {
    msg(e.message(), ui::vbExclamation);
  }
}

bool frmKh::saveMailFile(const QString& path) {
  ui::WaitCursor wait;
  QString error;
  try {
    if (writeMailAddressFile(khConn(), path, listWhere, listParams, &error)) return true;
  } catch (const db::Error& e) {
    error = e.message();
  }
  // A failure without an error text returns false silently.
  if (!error.isEmpty()) msg(getResText(186) + error, ui::vbExclamation);
  return false;
}

}  // namespace zk_Kh_Ocx
