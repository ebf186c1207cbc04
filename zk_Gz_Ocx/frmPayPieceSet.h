#pragma once
// "设定工序单价": the piece price of every process in one grid. A changed price is written
// when its cell is left, and whatever is still unwritten when the window closes.
#include "ui/Form.h"

#include <QSet>

class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

class frmPayPieceSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmPayPieceSet(QWidget* parent = nullptr);

  grid::Grid* Grid1;
  QPushButton* Command1;

  void Grid1_Change(int col, int row);
  void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void savePrice(int row);

  QSet<int> changedRows_;  // rows whose price was edited and not yet written
};

}  // namespace zk_Gz_Ocx
