#pragma once
// The five-panel status bar of the users library's windows: the user, his level, the
// owner notice, today's date and weekday.
#include <QStatusBar>
#include <QString>
#include <array>

class QLabel;

namespace zk_User {

class StatusPanels : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusPanels(QWidget* parent = nullptr);

  // Panels count from 1; other numbers are ignored (read as "").
  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;

  // Fills every panel for the user of that level (-1 no such user).
  void showUser(const QString& userName, int level);

 private:
  std::array<QLabel*, 5> panels_{};
};

// The level's caption: "No Power" for -1, else the user, owner or manager level.
QString levelCaption(int level);

// The owner notice: text 1 and text 100, or the host's title, a blank and text 100 when
// that differs from text 1.
QString ownerNotice();

// Whether the host's title (Zorvik) differs from text 1; an unset one does.
bool hostBrandDiffers();

}  // namespace zk_User
