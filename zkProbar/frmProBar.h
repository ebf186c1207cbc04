#pragma once
// The one progress window of the process: step text, bar, percentage and the stop button.
// It stays on top and never takes the focus, so the caller's window keeps the keyboard.
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>

namespace zkProbar {

class frmProBar : public ui::Form {
  Q_OBJECT

 public:
  explicit frmProBar(QWidget* parent = nullptr);

  // Sets StopAction to 1, closes the window and puts the pointer back.
  void StopFlag();
  void setPercent(int value);   // bar width and "n%"
  void showSliver();            // a sliver of the bar at 0 %

  QLabel* lblTitle;
  QFrame* Picture1;
  QLabel* Label2;   // the bar
  QLabel* Label1;   // the percentage
  QLabel* lblSubTitle;
  QPushButton* cmdCancel;

  void cmdCancel_Click() { StopFlag(); }

 protected:
  void Form_Load() override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutControls();
  void placePercent();
  int troughWidthTw() const;
};

}  // namespace zkProbar
