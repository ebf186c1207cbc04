#pragma once
// The tips of the day: one tip at a time, drawn at random from "zkTip" + language +
// ".txt" in the program folder, and the choice whether tips appear at start-up.
#include "ui/Form.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zk_User {

class frmTip : public ui::Form {
  Q_OBJECT

 public:
  explicit frmTip(QWidget* parent = nullptr);

  QLabel* picTip;
  QLabel* lblDoyouKnow;
  QLabel* lblTipText;
  QPushButton* cmdOK;
  QPushButton* cmdNextTip;
  QCheckBox* chkLoadTipsAtStartup;

  // Reads the tips file, one tip a line (an empty line too), and shows one at random.
  // False for an empty path or a file that is not there.
  bool LoadTips(const QString& path);
  // Shows tip number tipIndex (from 1) when there are tips.
  void DisplayCurrentTip();

  void cmdOK_Click();
  void cmdNextTip_Click();

  const QStringList& tipList() const { return tipList_; }
  int tipIndex() const { return tipIndex_; }
  QString tipFileName() const { return tipFileName_; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

 private:
  void setCaptions();
  void showRandomTip();

  QStringList tipList_;
  int tipIndex_ = 0;
  QString tipFileName_;
};

// Where the start-up choice is kept: "1" when the tips are not to be shown.
inline const QString kTipsApp = QStringLiteral("Belmoth");
inline const QString kTipsSection = QStringLiteral("zkUser");
inline const QString kTipsKey = QStringLiteral("Show Tips at Startup");

}  // namespace zk_User
