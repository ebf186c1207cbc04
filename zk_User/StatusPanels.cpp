#include "zk_User/StatusPanels.h"

#include "vb/DateFns.h"
#include "vb/Format.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlResource.h"

#include <QLabel>

namespace zk_User {

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar1"));
  setSizeGripEnabled(false);
  const int stretch[5] = {2, 2, 4, 2, 1};
  for (int i = 0; i < 5; ++i) {
    panels_[size_t(i)] = new QLabel(this);
    panels_[size_t(i)]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    panels_[size_t(i)]->setFrameShape(QFrame::Panel);
    panels_[size_t(i)]->setFrameShadow(QFrame::Sunken);
    addWidget(panels_[size_t(i)], stretch[i]);
  }
}

void StatusPanels::setPanelText(int panel, const QString& text) {
  if (panel >= 1 && panel <= 5) panels_[size_t(panel - 1)]->setText(text);
}

QString StatusPanels::panelText(int panel) const {
  return panel >= 1 && panel <= 5 ? panels_[size_t(panel - 1)]->text() : QString();
}

void StatusPanels::showUser(const QString& userName, int level) {
  const QDate today = vb::Today();
  setPanelText(1, userName);
  setPanelText(2, getResText(26) + QStringLiteral(":[") + levelCaption(level) + QStringLiteral("]"));
  setPanelText(3, ownerNotice());
  setPanelText(4, vb::Format(today, QStringLiteral("Long Date")));
  setPanelText(5, vb::WeekdayName(vb::Weekday(today)));
}

QString levelCaption(int level) {
  switch (level) {
    case 0: return getResText(32);
    case 1: return getResText(30);
    case 2: return getResText(31);
    default: return QStringLiteral("No Power");
  }
}

bool hostBrandDiffers() {
  // An unset title differs too, as it does for the titles of titledMsgBox.
  return state().Zorvik != getResText(1);
}

QString ownerNotice() {
  return hostBrandDiffers() ? state().Zorvik + QStringLiteral(" ") + getResText(100)
                            : getResText(1) + getResText(100);
}

}  // namespace zk_User
