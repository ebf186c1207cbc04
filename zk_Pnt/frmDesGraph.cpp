#include "zk_Pnt/frmDesGraph.h"
#include "db/Error.h"

#include "grid/Grid.h"
#include "print/Canvas.h"
#include "print/Units.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlPnt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

namespace zk_Pnt {

// One chart of the upper pane.
class ChartView : public QWidget {
 public:
  ChartView(frmDesGraph* form, int index, QWidget* parent) : QWidget(parent), form_(form), index_(index) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    drawChart(p, QRectF(rect()), form_->chart(index_));
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void mousePressEvent(QMouseEvent*) override {
    form_->cboThis->setCurrentIndex(index_);
    form_->cboThis_Click();
  }

 private:
  frmDesGraph* form_;
  int index_;
};

namespace {

constexpr int kLowerPaneTw = 1755;

int typeOfItem(const QListWidgetItem* item) { return item ? int(vb::Val(item->text().left(2))) : 1; }

}  // namespace

frmDesGraph::frmDesGraph(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  Picture1 = new QWidget(this);
  Picture1->setAutoFillBackground(true);
  QPalette white = Picture1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Picture1->setPalette(white);
  for (int i = 0; i < 4; ++i) {
    MSChart[size_t(i)] = new ChartView(this, i, Picture1);
    MSChart[size_t(i)]->setVisible(i == 0);
  }
  Picture2 = new QWidget(this);
  Grid1 = new grid::Grid(Picture2);
  cboNumber = new QComboBox(Picture2);
  cboThis = new QComboBox(Picture2);
  cmdDataOn = new QPushButton(Picture2);
  cmdPrint2 = new QPushButton(Picture2);
  cmdReturn3 = new QPushButton(Picture2);
  OptType[0] = new QRadioButton(QStringLiteral("2D"), Picture2);
  OptType[1] = new QRadioButton(QStringLiteral("3D"), Picture2);
  lstChartType[0] = new QListWidget(Picture2);
  lstChartType[1] = new QListWidget(Picture2);
  lblNumber = new QLabel(Picture2);
  txtNumber = new QLineEdit(QStringLiteral("30"), Picture2);
  chkShowLegend = new QCheckBox(Picture2);
  chkStack = new QCheckBox(Picture2);
  chkXorY = new QCheckBox(Picture2);
  lblTitle = new QLabel(Picture2);
  txtTitleName = new QLineEdit(Picture2);
  lblFootNote = new QLabel(Picture2);
  txtFootNote = new QLineEdit(Picture2);
  chkShowLegend->setChecked(true);
  txtNumber->setAlignment(Qt::AlignRight);
  limitKeys(txtNumber, 3, true);
  for (QLineEdit* b : {txtTitleName, txtFootNote, txtNumber}) b->installEventFilter(this);
  setCancelButton(cmdReturn3);
  cboNumber->addItems({QStringLiteral("1x"), QStringLiteral("2x"), QStringLiteral("3x"), QStringLiteral("4x")});
  mnuOrder = new QMenu(this);
  QAction* mnuOrderUp = mnuOrder->addAction(QString());
  QAction* mnuOrderDown = mnuOrder->addAction(QString());
  mnuOrderUp->setObjectName(QStringLiteral("mnuOrderUp"));
  mnuOrderDown->setObjectName(QStringLiteral("mnuOrderDown"));
  Grid1->setOperationMode(grid::Grid::ReadOnly);
  resize(1100, 760);

  connect(cboNumber, qOverload<int>(&QComboBox::activated), this, &frmDesGraph::cboNumber_Click);
  connect(cboThis, qOverload<int>(&QComboBox::activated), this, &frmDesGraph::cboThis_Click);
  connect(cmdDataOn, &QPushButton::clicked, this, &frmDesGraph::loadChartData);
  connect(cmdPrint2, &QPushButton::clicked, this, &frmDesGraph::cmdPrint2_Click);
  connect(cmdReturn3, &QPushButton::clicked, this, [this] { unload(ui::vbFormControlMenu); });
  connect(chkXorY, &QCheckBox::clicked, this, &frmDesGraph::loadChartData);
  connect(chkStack, &QCheckBox::clicked, this, [this](bool on) {
    charts_[size_t(currentChart())].stacked = on;
    MSChart[size_t(currentChart())]->update();
  });
  connect(chkShowLegend, &QCheckBox::clicked, this, [this](bool on) {
    charts_[size_t(currentChart())].legend = on;
    MSChart[size_t(currentChart())]->update();
  });
  for (int i = 0; i < 2; ++i) {
    connect(OptType[i], &QRadioButton::clicked, this, [this, i] { OptType_Click(i); });
    connect(lstChartType[i], &QListWidget::itemClicked, this, [this, i] {
      if (OptType[i]->isChecked()) applyType(i);
    });
  }
  connect(txtTitleName, &QLineEdit::editingFinished, this, [this] {
    charts_[size_t(currentChart())].title = txtTitleName->text();
    MSChart[size_t(currentChart())]->update();
  });
  connect(txtFootNote, &QLineEdit::editingFinished, this, [this] {
    charts_[size_t(currentChart())].footnote = txtFootNote->text();
    MSChart[size_t(currentChart())]->update();
  });
  connect(txtNumber, &QLineEdit::editingFinished, this, &frmDesGraph::txtNumber_LostFocus);
  connect(Grid1, &grid::Grid::Click, this, [this](int col, int row) { Grid_Order(*Grid1, col, row); });
  connect(Grid1, &grid::Grid::RightClick, this, [this](int type, int col, int, const QPoint& at) {
    if (type < 1) return;
    sortCol_ = col;
    mnuOrder->popup(at);
  });
  connect(mnuOrderUp, &QAction::triggered, this, [this] { sortDataGrid(1, sortCol_); });
  connect(mnuOrderDown, &QAction::triggered, this, [this] { sortDataGrid(2, sortCol_); });
}

void frmDesGraph::setChartCaptions() {
  setWindowTitle(getResText(581) + getResText(532));
  lblTitle->setText(getResText(580));
  lblFootNote->setText(getResText(700));
  cmdDataOn->setText(getResText(584) + QStringLiteral("(&O)"));
  cmdPrint2->setText(getResText(532) + QStringLiteral("(&P)"));
  cmdReturn3->setText(getResText(536) + QStringLiteral(">>"));
  chkShowLegend->setText(getResText(588));
  chkStack->setText(getResText(589));
  chkXorY->setText(getResText(590));
  findChild<QAction*>(QStringLiteral("mnuOrderUp"))->setText(getResText(701));
  findChild<QAction*>(QStringLiteral("mnuOrderDown"))->setText(getResText(702));
  lblNumber->setText(getResText(585) + QStringLiteral(":"));
}

void frmDesGraph::fillChartTypeLists() {
  lstChartType[0]->clear();
  lstChartType[1]->clear();
  for (int id : {301, 303, 305, 307, 309, 314, 316}) lstChartType[0]->addItem(getResText(id));
  for (int id : {300, 302, 304, 306, 308}) lstChartType[1]->addItem(getResText(id));
}

void frmDesGraph::Form_Load() {
  shared::setFormFont(*this, state().Language);
  setChartCaptions();
  txtTitleName->setText(state().myName);
  for (ChartSetup& c : charts_) c.title = state().myName;
  fillChartTypeLists();
  cboNumber->setCurrentIndex(0);
  cboNumber_Click();
  OptType[0]->setChecked(true);
  OptType_Click(0);
  setWindowState(windowState() | Qt::WindowMaximized);
}

void frmDesGraph::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  const int lower = ui::twipsToPx(kLowerPaneTw);
  Picture1->setGeometry(0, 0, width(), std::max(0, height() - lower));
  Picture2->setGeometry(0, height() - lower, width(), lower);
  // The option and button groups keep to the right; the data grid takes what is left.
  const int optW = ui::twipsToPx(5400), btnW = ui::twipsToPx(1300);
  const int optLeft = std::max(0, width() - optW);
  const int btnLeft = std::max(0, optLeft - btnW);
  Grid1->setGeometry(4, 4, std::max(40, btnLeft - 8), lower - 8);
  auto at = [&](QWidget* w, int l, int t, int wd, int h) {
    w->setGeometry(l + ui::twipsToPx(0), ui::twipsToPx(t), ui::twipsToPx(wd), ui::twipsToPx(h));
  };
  const int bl = btnLeft, ol = optLeft;
  cboNumber->setGeometry(bl, ui::twipsToPx(60), ui::twipsToPx(1200), ui::twipsToPx(300));
  cboThis->setGeometry(bl, ui::twipsToPx(420), ui::twipsToPx(1200), ui::twipsToPx(300));
  cmdDataOn->setGeometry(bl, ui::twipsToPx(780), ui::twipsToPx(1200), ui::twipsToPx(300));
  cmdPrint2->setGeometry(bl, ui::twipsToPx(1110), ui::twipsToPx(1200), ui::twipsToPx(300));
  cmdReturn3->setGeometry(bl, ui::twipsToPx(1440), ui::twipsToPx(1200), ui::twipsToPx(300));
  OptType[0]->setGeometry(ol, ui::twipsToPx(60), ui::twipsToPx(600), ui::twipsToPx(255));
  OptType[1]->setGeometry(ol + ui::twipsToPx(700), ui::twipsToPx(60), ui::twipsToPx(600), ui::twipsToPx(255));
  for (QListWidget* l : lstChartType)
    l->setGeometry(ol, ui::twipsToPx(360), ui::twipsToPx(2000), ui::twipsToPx(1330));
  at(lblNumber, ol + ui::twipsToPx(2100), 60, 800, 255);
  txtNumber->setGeometry(ol + ui::twipsToPx(2950), ui::twipsToPx(40), ui::twipsToPx(500), ui::twipsToPx(285));
  at(chkShowLegend, ol + ui::twipsToPx(3550), 60, 1800, 255);
  at(chkStack, ol + ui::twipsToPx(2100), 420, 1600, 255);
  at(chkXorY, ol + ui::twipsToPx(3700), 420, 1600, 255);
  at(lblTitle, ol + ui::twipsToPx(2100), 800, 500, 255);
  txtTitleName->setGeometry(ol + ui::twipsToPx(2650), ui::twipsToPx(780), ui::twipsToPx(2650), ui::twipsToPx(285));
  at(lblFootNote, ol + ui::twipsToPx(2100), 1180, 500, 255);
  txtFootNote->setGeometry(ol + ui::twipsToPx(2650), ui::twipsToPx(1160), ui::twipsToPx(2650), ui::twipsToPx(285));
  sizeCharts(chartCount());
  placeCharts(chartCount());
}

int frmDesGraph::chartCount() const { return std::max(1, cboNumber->currentIndex() + 1); }

int frmDesGraph::currentChart() const { return std::clamp(cboThis->currentIndex(), 0, 3); }

void frmDesGraph::fillChartChoice(int n) {
  cboThis->clear();
  for (int i = 1; i <= n; ++i) cboThis->addItem(getResText(581) + QString::number(i));
  cboThis->setCurrentIndex(0);
  cboThis_Click();
}

void frmDesGraph::setChartCount(int n) {
  const int previous = numberTag_ + 1;
  for (int i = n; i < previous; ++i) MSChart[size_t(i)]->setVisible(false);
  sizeCharts(n);
  placeCharts(n);
}

void frmDesGraph::sizeCharts(int n) {
  const int W = Picture1->width(), H = Picture1->height();
  const QSize s = n == 1 ? QSize(W, H) : n == 2 ? QSize(W / 2, H) : QSize(W / 2, H / 2);
  for (QWidget* c : MSChart) c->resize(s);
}

void frmDesGraph::placeCharts(int n) {
  const int w = MSChart[0]->width(), h = MSChart[0]->height();
  MSChart[0]->move(0, 0);
  const QPoint at[] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  for (int i = 1; i < n; ++i) {
    MSChart[size_t(i)]->move(at[i]);
    MSChart[size_t(i)]->setVisible(true);
  }
}

void frmDesGraph::cboNumber_Click() {
  const int index = cboNumber->currentIndex();
  if (index == numberTag_) return;
  fillChartChoice(index + 1);
  setChartCount(index + 1);
  numberTag_ = index;
}

void frmDesGraph::cboThis_Click() {
  const ChartSetup& c = charts_[size_t(currentChart())];
  txtTitleName->setText(c.title);
  txtFootNote->setText(c.footnote);
}

void frmDesGraph::applyType(int list) {
  charts_[size_t(currentChart())].type = typeOfItem(lstChartType[list]->currentItem());
  MSChart[size_t(currentChart())]->update();
}

void frmDesGraph::OptType_Click(int index) {
  for (int i = 0; i < 2; ++i) {
    lstChartType[i]->setVisible(i == index);
    lstChartType[i]->setEnabled(i == index);
  }
  if (!lstChartType[index]->currentItem() && lstChartType[index]->count() > 0) lstChartType[index]->setCurrentRow(0);
  applyType(index);
}

void frmDesGraph::txtNumber_LostFocus() {
  int v = int(vb::Val(txtNumber->text()));
  if (v <= 0 || v > 30) v = 30;
  if (v > Grid1->MaxRows()) v = Grid1->MaxRows();
  txtNumber->setText(QString::number(v));
}

void frmDesGraph::copyColumn(grid::Grid& source, int c, int d, int captionRow) {
  // Copied straight across: the system clipboard is the user's, not ours.
  const int last = source.MaxRows();
  Grid1->setCellType(grid::CellRange::block(d, -1, d, -1), source.GetCellType(c, last));
  Grid1->setColWidth(d, source.ColWidth(c));
  if (grid::isNumeric(source.GetCellType(c, last)))
    Grid1->setTypeFloatDecimalPlaces(grid::CellRange::block(d, -1, d, -1), source.TypeFloatDecimalPlaces(c, last));
  int target = 0;
  for (int r = captionRow; r <= last; ++r, ++target) Grid1->SetText(d, target, source.GetText(c, r));
}

void frmDesGraph::readGrid(grid::Grid* source, const std::vector<int>& valueCols, int captionRow) {
  ensureLoaded();
  if (!source) return;
  Grid1->setRedraw(false);
  Grid1->setMaxRows(source->MaxRows());
  Grid1->setMaxCols(source->MaxCols());
  const auto mode = source->operationMode();
  copyColumn(*source, x_Col, 1, captionRow);
  int d = 1;
  for (int c : valueCols) {
    if (c == x_Col || c < 1 || c > source->MaxCols()) continue;
    copyColumn(*source, c, ++d, captionRow);
  }
  if (d < Grid1->MaxCols()) Grid1->setMaxCols(d);
  Grid1->setRedraw(true);
  Grid1->SetActiveCell(1, 1);
  Grid1->ClearSelection();
  loadChartData();
  lstChartType[0]->setCurrentRow(0);
  lstChartType[1]->setCurrentRow(0);
  OptType[0]->setChecked(true);
  OptType_Click(0);
  cboThis_Click();
  if (source->operationMode() != mode) source->setOperationMode(mode);
}

void frmDesGraph::loadChartData() {
  ChartSetup& chart = charts_[size_t(currentChart())];
  const grid::Grid& g = *Grid1;
  int r1 = 1, r2 = g.MaxRows(), c1 = 1, c2 = g.MaxCols();
  if (g.IsBlockSelected()) {
    const grid::CellRange b = g.SelectedBlock();
    const bool whole = b.r1 == -1 && b.c1 == -1;
    if (!whole) {
      if (b.r1 != -1) {
        r1 = b.r1;
        r2 = b.r2;
      }
      if (b.c1 != -1) {
        c1 = b.c1;
        c2 = b.c2;
      }
    }
  }
  if (c1 == 1) c1 = 2;
  const int maxRows = g.MaxRows();
  auto cutTopN = [&] {
    if (int(vb::Val(txtNumber->text())) > maxRows) txtNumber->setText(QString::number(maxRows));
  };
  if (c2 < c1) {
    cutTopN();
    return;
  }
  const int n = int(vb::Val(txtNumber->text()));
  if (n > 0 && n < r2 - r1 + 1) r2 = r1 + n - 1;
  ui::WaitCursor wait;
  std::vector<int> rows, cols;
  for (int r = r1; r <= r2; ++r)
    if (!g.RowHidden(r) && g.RowHeight(r) != 0) rows.push_back(r);
  for (int c = c1; c <= c2; ++c)
    if (!g.ColHidden(c) && g.ColWidth(c) > 0) cols.push_back(c);
  ChartData data;
  const bool byRow = chkXorY->isChecked();
  for (int r : rows) (byRow ? data.colLabels : data.rowLabels) << g.GetText(1, r);
  for (int c : cols) (byRow ? data.rowLabels : data.colLabels) << g.GetText(c, 0);
  auto value = [&](int c, int r) {
    double v;
    return vb::parseNumber(g.GetText(c, r), v) ? v : 0.0;
  };
  if (!byRow) {
    data.values.assign(rows.size(), std::vector<double>(cols.size(), 0));
    for (size_t i = 0; i < rows.size(); ++i)
      for (size_t j = 0; j < cols.size(); ++j) data.values[i][j] = value(cols[j], rows[i]);
  } else {
    data.values.assign(cols.size(), std::vector<double>(rows.size(), 0));
    for (size_t i = 0; i < cols.size(); ++i)
      for (size_t j = 0; j < rows.size(); ++j) data.values[i][j] = value(cols[i], rows[j]);
  }
  chart.data = data;
  cutTopN();
  MSChart[size_t(currentChart())]->update();
}

void frmDesGraph::Grid_Order(grid::Grid& g, int col, int row) {
  if (row != 0 || col < 1) return;
  bool ascending;
  if (sortKeyCol_ == col) ascending = sortKeyDir_ != 1;
  else ascending = sortKeyDir_ == 1;
  sortKeyCol_ = col;
  sortKeyDir_ = ascending ? 1 : 2;
  const QString up = QStringLiteral("↑"), down = QStringLiteral("↓");
  QString old = g.GetText(headingTag_, 0);
  if (old.endsWith(up) || old.endsWith(down)) g.SetText(headingTag_, 0, old.chopped(1));
  g.SetText(col, 0, g.GetText(col, 0) + (ascending ? up : down));
  g.Sort(1, 1, g.MaxCols(), g.MaxRows(), {grid::SortKey{col, ascending}});
  headingTag_ = col;
}

void frmDesGraph::sortDataGrid(int direction, int col) {
  if (col < 1) return;
  Grid1->Sort(1, 1, Grid1->MaxCols(), Grid1->MaxRows(), {grid::SortKey{col, direction == 1}});
}

void frmDesGraph::printCharts(print::Canvas& canvas) {
  const int n = chartCount();
  canvas.setOrientation(n == 1 ? print::vbPRORPortrait : print::vbPRORLandscape);
  const double factor = n == 1 ? 0.5 : n == 2 ? 2.0 / 3.0 : 1.0;
  canvas.setScaleMode(print::vbPixels);
  canvas.setCurrentX(0);
  canvas.setCurrentY(0);
  canvas.Print(windowTitle());
  // The picture starts below the caption's whole line, the font's own spacing, not over its foot.
  const double top = canvas.LineSpacing();
  const double w = canvas.ScaleWidth(), h = canvas.ScaleHeight() * factor;
  // The pane as shown, drawn again by the same renderer at the printer's sharpness.
  const QSize pane(std::max(1, Picture1->width() - 10), std::max(1, Picture1->height() - 10));
  const double scale = std::max(1.0, w / 4.0 / pane.width());   // about 150 dots an inch on paper
  QImage image(QSize(int(pane.width() * scale), int(pane.height() * scale)), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.scale(scale, scale);
    for (int i = 0; i < n; ++i) {
      const QWidget* v = MSChart[size_t(i)];
      drawChart(p, QRectF(v->geometry()), charts_[size_t(i)]);
    }
  }
  canvas.PaintPicture(image, 0, top, w, h);
}

void frmDesGraph::cmdPrint2_Click() {
  state().pdf.reset();   // each print writes a file of its own, never adds to the one before
  try {
    PrinterCanvas pc = openPrinterCanvas(windowTitle());
    if (!pc.canvas) return;
    if (state().paperSize > 0) pc.canvas->setPaperSize(state().paperSize);
    else pc.canvas->setPaperSize(print::kPaperA4);
    printCharts(*pc.canvas);
    pc.canvas->EndDoc();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: cmdPrint2_Click: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, windowTitle());
  }
}

bool frmDesGraph::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn && o == txtNumber) txtNumber->selectAll();
  if (e->type() == QEvent::FocusOut && o == txtNumber) txtNumber_LostFocus();
  return ui::Form::eventFilter(o, e);
}

}  // namespace zk_Pnt
