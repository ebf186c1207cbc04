/*
 * Shows a city table by region and lets the user add, change, delete, search, print or pick a
 * city. Form_Load opens the connection, fills the region tree and opens the start node; a click on
 * a node loads the grid, and the current grid row fills the edit panel. The shared record carries
 * the choice in and out, and while the window is open its BriefCode and BriefName hold the stored
 * province and city that a change or deletion looks up. mode_ decides what the OK button does and
 * must be set before the panel is opened. Whatever replaces the panel's content first asks about
 * typed input, and whatever fills it by program then marks the input as saved.
 */
#include "zk_Brief/frmCity.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "db/Connection.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "ui/Captions.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/DateFns.h"
#include "vb/Strings.h"
#include "zk_Brief/frmSeek.h"
#include "zk_Brief/mdlBrief.h"
#include "zk_Brief/mdlCity.h"
#include "zk_Brief/zkBrief.h"

#include <QComboBox>
#include <QVariant>
#include <cstdio>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

namespace zk_Brief {

namespace {

// Eight visible columns and a hidden ninth for the row's id. Cell lists, box lists and column
// widths in this code are sized by it and share one column order, so a new column has to go into
// each of them.
constexpr int kCols = 9;
constexpr int kStatusHeightTw = 345;
// The F5 shortcut passes this code and Form_KeyDown compares with it, so both must use the same
// constant.
constexpr int kF5 = 116;

const QString kApp = QStringLiteral("Belmoth");
const QString kSection = QStringLiteral("zkCity");
const QString kCountryKey = QStringLiteral("Country");
const QString kDefaultCountry = QStringLiteral("中国");

// The grid print control, late-bound by its identifier as every library reaches it; nothing
// happens where none is installed.
void printByControl(const GridPrintJob& job) {
  std::unique_ptr<com::Control> control = com::registry().create(QStringLiteral("zkPrint_ADO.zkPrint"));
  auto* object = dynamic_cast<QObject*>(control.get());
  // A cast of a null pointer gives null, so one test covers a control that could not be created
  // and one that is not a QObject. The second matters because the grid pointer and the string list
  // below are set as Qt properties, not through setProp.
  if (!control || !object) return;
  const BriefRecord& r = record();
  control->setProp(QStringLiteral("Language"), int(r.Language));
  object->setProperty("PFunt", QStringList());
  object->setProperty("Pgrid", QVariant::fromValue<QObject*>(job.grid));
  control->setProp(QStringLiteral("myType"), 0);
  control->setProp(QStringLiteral("userpath"), r.myDataPath);
  control->setProp(QStringLiteral("Password"), r.Password);
  control->setProp(QStringLiteral("SqlData"), int(r.SqlData));
  control->setProp(QStringLiteral("UserID"), r.UserID);
  control->setProp(QStringLiteral("Default"), r.Default);
  control->setProp(QStringLiteral("FullName"), r.FullName);
  control->setProp(QStringLiteral("AcctName"), QString());
  control->setProp(QStringLiteral("myName"), job.name);
  control->setProp(QStringLiteral("UserName"), QString());
  control->setProp(QStringLiteral("graphics"), 0);
  control->setProp(QStringLiteral("myPower1"), 1);
  control->setProp(QStringLiteral("showmode"), 1);
  control->setProp(QStringLiteral("intVar1"), 0);
  control->setProp(QStringLiteral("intVar2"), 0);
  control->setProp(QStringLiteral("cTitle"), job.title);
  control->setProp(QStringLiteral("cNumber"), job.capitalText);
  control->setProp(QStringLiteral("eNumber"), job.amountText);
  // Comes last, when the grid, the login values and the titles have all been handed over.
  control->call(QStringLiteral("Refresh"), {});
}

// A static inside a function is built at its first use, so a printer can be installed even while
// other static objects are still being set up.
GridPrinter& printerSlot() {
  static GridPrinter printer;
  return printer;
}

// Returns a reference, not a copy: what the handlers write here is what the caller of showCity
// reads after the window closes.
BriefRecord& rec() { return record(); }

}  // namespace

void setGridPrinter(GridPrinter printer) { printerSlot() = std::move(printer); }

void gotoPrint(grid::Grid& grid, const QString& name, const QString& title, const QString& capitalText,
               const QString& amountText) {
  // The job lives on the stack and holds a bare pointer to the grid. A printer that works on after
  // it returns must copy the job and make sure the grid still exists.
  const GridPrintJob job{&grid, name, title, capitalText, amountText};
  if (printerSlot()) printerSlot()(job);
  else printByControl(job);
}

// Builds and wires the widgets without touching the database; captions from the text table and
// data come in Form_Load. Child widgets belong to their Qt parents, so nothing is deleted by hand.
frmCity::frmCity(QWidget* parent) : ui::Form(parent) {
  picTop = new QFrame(this);
  // Slot 0 stays null so that the index of a button equals the mode it starts: 1 add, 2 change, 3
  // delete.
  for (int i = 1; i <= 3; ++i) cmdAction[size_t(i)] = new QPushButton(picTop);
  cmdSeek = new QPushButton(picTop);
  lblCountry2 = new QLabel(QStringLiteral("您的区域:"), picTop);
  cboCountry2 = new QComboBox(picTop);
  cmdPrint = new QPushButton(picTop);
  cmdQuit = new QPushButton(picTop);
  cmdRefresh = new QPushButton(QStringLiteral("刷新 F5"), picTop);
  tvwBrief = new ui::KeyedTree(this);
  vaSpread1 = new grid::Grid(this);
  StatusBar1 = new QStatusBar(this);
  for (size_t i = 1; i < Panels.size(); ++i) {
    Panels[i] = new QLabel(StatusBar1);
    // Panels 1 and 2 sit on the left and panel 2 takes the spare width; 3 to 5 are permanent, so
    // temporary status messages do not cover them.
    if (i <= 2) StatusBar1->addWidget(Panels[i], i == 2 ? 1 : 0);
    else StatusBar1->addPermanentWidget(Panels[i]);
  }
  StatusBar1->setSizeGripEnabled(false);

  picTitle = new QFrame(this);
  picTitle->setFrameShape(QFrame::Panel);
  picTitle->setFrameShadow(QFrame::Raised);
  picTitle->setAutoFillBackground(true);
  lblTitle = new QLabel(picTitle);
  lblTitle->setAutoFillBackground(true);
  lblTitle->setStyleSheet(QStringLiteral("background: #000080; color: white; padding-left: 4px;"));
  cmdTitleClose = new QPushButton(QStringLiteral("×"), picTitle);
  for (size_t i = 0; i < Label1.size(); ++i) Label1[i] = new QLabel(picTitle);
  Label1[0]->setText(QStringLiteral("国别"));
  cboCountry = new QComboBox(picTitle);
  cboCountry->setEditable(true);
  cboCountry->setInsertPolicy(QComboBox::NoInsert);
  txtProv = new QLineEdit(picTitle);
  txtCity = new QLineEdit(picTitle);
  txtCode = new QLineEdit(picTitle);
  txtPost = new QLineEdit(picTitle);
  txtCityCode = new QLineEdit(picTitle);
  txtShortName = new QLineEdit(picTitle);
  txtCity_Eng = new QLineEdit(picTitle);
  // Carries the row's id between the grid's hidden column and the panel; "-1" means that no stored
  // row is shown.
  txtID = new QLineEdit(picTitle);
  txtID->setVisible(false);
  cmdOk = new QPushButton(picTitle);
  cmdCancel = new QPushButton(picTitle);

  // Top frame.
  for (int i = 1; i <= 3; ++i) ui::place(cmdAction[size_t(i)], 120 + (i - 1) * 1140, 90, 1080, 375);
  ui::place(cmdSeek, 3600, 90, 1080, 375);
  ui::place(lblCountry2, 4800, 150, 840, 255);
  ui::place(cboCountry2, 5640, 90, 1380, 375);
  ui::place(cmdPrint, 7320, 90, 1080, 375);
  ui::place(cmdQuit, 8430, 90, 1080, 375);
  cmdRefresh->setVisible(false);
  cboCountry2->setEditable(true);
  cboCountry2->lineEdit()->setReadOnly(true);

  // The edit panel: labels and boxes in two columns.
  ui::place(lblTitle, 30, 30, 4640, 300);
  ui::place(cmdTitleClose, 4400, 60, 240, 240);
  QWidget* boxes[8] = {cboCountry, txtProv, txtCity, txtCode, txtPost, txtCityCode, txtShortName, txtCity_Eng};
  for (int i = 0; i < 8; ++i) {
    const int col = i / 4, line = i % 4;
    ui::place(Label1[size_t(i)], 120 + col * 2340, 510 + line * 420, 960, 285);
    ui::place(boxes[i], 1080 + col * 2340, 480 + line * 420, 1200, 315);
  }
  ui::place(cmdOk, 1740, 2280, 1335, 375);
  ui::place(cmdCancel, 3225, 2280, 1335, 375);
  place(picTop, 0, 0, 9600, 555);
  place(tvwBrief, 60, 615, 2400, 5000);
  place(vaSpread1, 2520, 615, 7020, 4980);
  place(picTitle, 4800, 2700, 4700, 2790);
  picTitle->setVisible(false);
  setSizeTw(9600, 6300);

  // The province is limited in characters by Qt itself. The limits of the other boxes are repeated
  // in panelFits, which tests them again before storing; change both places together.
  txtProv->setMaxLength(20);
  installKeyLen(txtProv, 0, false);
  installKeyLen(txtCity, 20, false);
  installKeyLen(txtCity_Eng, 50, false);
  installKeyLen(txtCode, 10, true);
  installKeyLen(txtPost, 10, true);
  installKeyLen(txtCityCode, 6, false);
  installKeyLen(txtShortName, 10, false);
  cboCountry->installEventFilter(this);
  lblTitle->installEventFilter(this);
  // In a Qt dialog an auto-default button can react to Enter pressed in an edit box. Switched off,
  // Enter does not start an action by accident.
  for (QPushButton* b : {cmdOk, cmdCancel, cmdTitleClose, cmdSeek, cmdPrint, cmdQuit, cmdRefresh}) b->setAutoDefault(false);
  for (int i = 1; i <= 3; ++i) cmdAction[size_t(i)]->setAutoDefault(false);

  vaSpread1->setMaxCols(kCols);
  vaSpread1->setMaxRows(0);
  // The id has to travel with its row through sorting and editing, but the user has no need to see
  // it.
  vaSpread1->setColHidden(kCols, true);
  vaSpread1->setOperationMode(grid::Grid::SingleSelect);
  const double widths[kCols] = {8, 12, 12, 8, 8, 8, 8, 14, 6};
  for (int c = 1; c <= kCols; ++c) vaSpread1->setColWidth(c, widths[c - 1]);

  setBriefImages(*tvwBrief);
  tvwBrief->setHeaderHidden(true);

  for (int i = 1; i <= 3; ++i) connect(cmdAction[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
  connect(cmdOk, &QPushButton::clicked, this, &frmCity::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmCity::cmdCancel_Click);
  connect(cmdTitleClose, &QPushButton::clicked, this, &frmCity::cmdCancel_Click);
  connect(cmdSeek, &QPushButton::clicked, this, &frmCity::cmdSeek_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmCity::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmCity::cmdQuit_Click);
  connect(cmdRefresh, &QPushButton::clicked, this, &frmCity::cmdRefresh_Click);
  connect(cboCountry2, &QComboBox::activated, this, &frmCity::cboCountry2_Click);
  connect(tvwBrief, &ui::KeyedTree::nodeClicked, this, &frmCity::tvwBrief_NodeClick);
  connect(vaSpread1, &grid::Grid::Click, this, &frmCity::vaSpread1_Click);
  connect(vaSpread1, &grid::Grid::DblClick, this, &frmCity::vaSpread1_DblClick);
  connect(vaSpread1, &grid::Grid::LeaveCell, this, &frmCity::vaSpread1_LeaveCell);
  connect(vaSpread1, &grid::Grid::RowHeightChange, this,
          [this](int row, int) { vaSpread1->setRowHeight(-1, vaSpread1->RowHeight(row)); });
  // Done when the box is left or Enter is pressed, not at each key, so the cursor does not jump
  // while the user types.
  connect(txtCityCode, &QLineEdit::editingFinished, this, [this] { txtCityCode->setText(txtCityCode->text().toUpper()); });
  // The window sees F5 before its controls, in every mode.
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  f5->setContext(Qt::WindowShortcut);
  connect(f5, &QShortcut::activated, this, [this] { Form_KeyDown(kF5, 0); });
  trackInput();
  ignoreInput(cboCountry2);  // the clerk's own region, stored as soon as it is picked
}

frmCity::~frmCity() = default;

// The order matters: captions first, since the status panels and messages use the text table, then
// the connection, the table upgrade, and only then the reads. A failure on the way reports itself
// and unloads the window.
void frmCity::Form_Load() {
  shared::centerForm(*this);
  setFormFont(*this);
  setCityCaptions();
  BriefRecord& r = rec();
  if (r.FullName.isEmpty()) r.FullName = getResText(203);
  // The default country is set only if the caller gave neither country nor province. A province
  // without a country is left as it is, so that selectStartNode can look for it under all
  // countries.
  if (r.myBriefType.isEmpty() && r.BriefCode.isEmpty()) r.myBriefType = getResText(200);
  mode_ = 0;
  setListEnabled(true);
  setStatusPanels();

  if (!openBriefConnection(conn_)) {
    briefMsgBox(getResText(87), ui::vbCritical, windowTitle());
    unload();
    return;
  }
  try {
    // Runs before the first read, so that the lists and the tree are read from the upgraded table.
    upgradeCityTable(*conn_, getResText(200));
    fillCountryLists();
  } catch (const db::Error& e) {
    reportDbError("frmCity.Form_Load", e, windowTitle());
    unload();
    return;
  }
  fillRegionTree();
  // fillRegionTree unloads the window when its second read fails too, and Form_Unload drops the
  // connection. Going on would load cities through a null pointer.
  if (!isLoaded()) return;
  selectStartNode();
  ownCountry_ = settings::GetSetting(kApp, kSection, kCountryKey, kDefaultCountry);
  // Filling the list has already put its first country into the box; this replaces it with the
  // stored choice. Setting the text by program does not emit activated, so no question appears.
  cboCountry2->setEditText(ownCountry_);
}

void frmCity::setCityCaptions() {
  setWindowTitle(getResText(42) + getResText(53));
  cmdAction[1]->setText(getResText(10) + QStringLiteral("(&A)"));
  cmdAction[2]->setText(getResText(11) + QStringLiteral("(&C)"));
  cmdAction[3]->setText(getResText(12) + QStringLiteral("(&D)"));
  cmdSeek->setText(getResText(9) + QStringLiteral("(&Q)"));
  cmdPrint->setText(getResText(16) + QStringLiteral("(&P)"));
  cmdQuit->setText(getResText(13) + QStringLiteral(">>"));
  cmdCancel->setText(getResText(15) + QStringLiteral(">>"));
  cmdOk->setText(getResText(14) + QStringLiteral("(&O)"));
  // Text numbers for labels 1 to 4; label 0 got its text in the constructor.
  const int texts[] = {43, 44, 45, 46};
  for (int i = 0; i < 4; ++i) Label1[size_t(i + 1)]->setText(getResText(texts[i]));
  Label1[5]->setText(getResText(44) + getResText(51));
  Label1[6]->setText(getResText(44) + getResText(52));
  Label1[7]->setText(getResText(23));
  // Must come after the labels are set, because the headings are copied from them.
  setHeadings();
}

// Row 0 is the heading row, and column c takes label c - 1. Calling it again also wipes a sort
// arrow, which sortByHeading relies on.
void frmCity::setHeadings() {
  for (int c = 1; c <= 8; ++c) vaSpread1->SetText(c, 0, Label1[size_t(c - 1)]->text());
}

void frmCity::setStatusPanels() {
  const BriefRecord& r = rec();
  Panels[1]->setText(getResText(1) + QStringLiteral(": ") + r.UserName);
  Panels[3]->setText(r.Zorvik + u' ' + getResText(202));
  const QDate today = vb::Today();
  Panels[4]->setText(today.toString(QStringLiteral("yyyy年M月d日")));
  // Counted from Sunday as 1, the weekday picks one of texts 90 to 96: a Wednesday is 4, so 90 + 4
  // - 1 = 93.
  Panels[5]->setText(getResText(90 + vb::Weekday(today, vb::vbSunday) - 1));
  for (size_t i = 3; i < Panels.size(); ++i) Panels[i]->setMinimumWidth(Panels[i]->sizeHint().width() + 6);
}

void frmCity::fillCountryLists() {
  const QStringList countries = cityCountries(*conn_);
  cboCountry->clear();
  cboCountry2->clear();
  cboCountry->addItems(countries);
  cboCountry2->addItems(countries);
}

// Turns a flat list of country and province pairs into a two-level tree. Country keys are B plus a
// counter that starts at 1, province keys C plus the position of the pair in the list. The pairs
// 中国/北京, 中国/上海, 日本/东京 give B1 with C0 and C1, then B2 with C2. The first letter is how the click
// handler tells the levels apart.
void frmCity::fillRegionTree() {
  const QString folder = QStringLiteral("clsdfold"), openFolder = QStringLiteral("openfold");
  int n = 0;
  // A failing read shows an unknown node and is tried once more; an empty table shows
  // only that node.
  auto unknownNode = [&] { (void)tvwBrief->add({}, QStringLiteral("B%1").arg(n), getResText(3), folder, openFolder); };
  std::vector<std::pair<QString, QString>> regions;
  try {
    regions = cityRegions(*conn_);
  } catch (const db::Error&) {
    unknownNode();
    try {
      regions = cityRegions(*conn_);
    } catch (const db::Error& e) {
      reportDbError("fillRegionTree", e, windowTitle());
      unload();
      return;
    }
  }
  // Also removes the unknown node that a failed first read left behind.
  tvwBrief->clearNodes();
  int m = 0;
  QString previous;
  for (const auto& [country, province] : regions) {
    // A new country node starts whenever the country differs from the pair before, so the pairs
    // must come grouped by country. The m == 0 test is for a first country that is empty, which
    // would equal the still empty previous.
    if (m == 0 || country != previous) {
      ++n;
      (void)tvwBrief->add({}, QStringLiteral("B%1").arg(n), country, folder, openFolder);
      tvwBrief->setNodeExpanded(QStringLiteral("B%1").arg(n), true);
    }
    // A placeholder province adds no leaf, but its country node has been made above, so a country
    // without real provinces still shows.
    if (!isPlaceholderProvince(province))
      (void)tvwBrief->add(QStringLiteral("B%1").arg(n), QStringLiteral("C%1").arg(m), province,
                          QStringLiteral("leaf"), QStringLiteral("leaf2"));
    previous = country;
    ++m;
  }
  if (tvwBrief->nodeCount() == 0) unknownNode();
  // The tree holds at least one node here, if need be the unknown one, so first() is never called
  // on an empty list.
  tvwBrief->select(tvwBrief->keys().first());
}

// Finds the node for the record's country and province. With a matching country, the province is
// sought below it, and the country node stays the target if it is not there. With no matching
// country, the first province node of that name in the whole tree is taken. If nothing matches, no
// cities are loaded.
void frmCity::selectStartNode() {
  const QString country = rec().myBriefType, province = rec().BriefCode;
  if (country.isEmpty() && province.isEmpty()) return;
  QString open;
  const QStringList top = tvwBrief->childKeys({});
  if (!country.isEmpty()) {
    for (const QString& key : top) {
      if (tvwBrief->nodeText(key) == country) {
        tvwBrief->select(key);
        open = key;
        break;
      }
    }
  }
  if (!open.isEmpty() && !province.isEmpty()) {
    for (const QString& key : tvwBrief->childKeys(open)) {
      if (tvwBrief->nodeText(key) == province) {
        open = key;
        break;
      }
    }
  } else if (open.isEmpty() && !province.isEmpty()) {
    for (const QString& key : tvwBrief->keys()) {
      if (key.startsWith(u'C') && tvwBrief->nodeText(key) == province) {
        open = key;
        break;
      }
    }
  }
  if (open.isEmpty()) return;
  tvwBrief->select(open);
  // Calls the handler directly, so the grid is filled the same way as after a click by the user.
  tvwBrief_NodeClick(open);
}

void frmCity::tvwBrief_NodeClick(const QString& key) {
  // Another region's cities replace the one being typed.
  if (!confirmDropInput()) {
    // The tree has already moved its selection to the clicked node; this puts it back on the
    // region whose cities the grid still shows.
    tvwBrief->select(shownNode_);
    return;
  }
  shownNode_ = key;
  BriefRecord& r = rec();
  const QString caption = tvwBrief->nodeText(key);
  if (key.startsWith(u'B')) {
    r.myBriefType = caption;
    // The panel still shows the former row here, so its country tells whether the region really
    // changes. A successful load rewrites province and city in the record anyway, through
    // showCityRow or emptyPanel; clearing them here counts when the load fails.
    if (caption != cboCountry->currentText()) {
      r.BriefCode.clear();
      r.BriefName.clear();
    }
    loadCityGrid(countryFilter(caption));
  } else if (key.startsWith(u'C')) {
    // A leaf holds only the province name, and the same name may stand under two countries, so the
    // filter takes the parent's country as well.
    const QString parent = tvwBrief->nodeText(tvwBrief->parentKey(key));
    r.BriefCode = caption;
    if (caption != txtProv->text() || r.myBriefType != parent) {
      r.myBriefType = parent;
      r.BriefName.clear();
    }
    loadCityGrid(provinceFilter(parent, caption));
  }
}

// The rows are read completely before the grid is touched, so a failed read leaves the old list
// and panel in place. It does not ask about typed input: callers do that first, or run while the
// panel is closed.
void frmCity::loadCityGrid(const CityFilter& filter) {
  std::vector<CityRow> rows;
  try {
    rows = loadCities(*conn_, filter);
  } catch (const db::Error& e) {
    reportDbError("loadCityGrid", e, windowTitle());
    return;
  }
  if (rows.empty()) {
    vaSpread1->setMaxRows(0);
    emptyPanel();
    cboCountry->setEditText({});
    return;
  }
  vaSpread1->setRedraw(false);
  vaSpread1->setMaxRows(int(rows.size()));
  for (int r = 1; r <= int(rows.size()); ++r) {
    const CityRow& c = rows[size_t(r - 1)];
    // Column order must match the boxes in showCityRow and the cells in setGridRow, with the id
    // last.
    const QString cells[kCols] = {c.country,   c.province,  c.cityName,     c.telecode, c.postcode,
                                  c.cityCode, c.shortName, c.cityName_Eng, c.fID};
    for (int col = 1; col <= kCols; ++col) vaSpread1->SetText(col, r, cells[col - 1]);
  }
  vaSpread1->setRowHeight(-1, 11);
  vaSpread1->setRedraw(true);
  vaSpread1->SetActiveCell(1, 1);
  // Passed as a move from row 0, so it always counts as a change. If row 1 was active before the
  // reload, a move from 1 to 1 would leave the former city in the panel.
  currentRowChanged(0, 1);
}

// Besides the boxes it clears the province and city in the record. changeCity and deleteCity
// return at once on an empty city name, so with an empty panel neither can hit a row.
void frmCity::emptyPanel() {
  for (QLineEdit* box : {txtProv, txtCity, txtCode, txtPost, txtCityCode, txtShortName, txtCity_Eng}) box->clear();
  cboCountry->setEditText({});
  txtID->setText(QStringLiteral("-1"));
  rec().BriefCode.clear();
  rec().BriefName.clear();
  setInputSaved();
}

// Copies a grid row into the panel. The row must lie between 1 and the row count; callers check
// this.
void frmCity::showCityRow(int row) {
  QWidget* boxes[kCols] = {cboCountry, txtProv, txtCity, txtCode, txtPost, txtCityCode, txtShortName, txtCity_Eng, txtID};
  for (int c = 1; c <= kCols; ++c) {
    const QString v = vaSpread1->GetText(c, row);
    // The country is the one combo box in the list, so everything else can be cast to a line edit
    // without a test.
    if (auto* cbo = qobject_cast<QComboBox*>(boxes[c - 1])) cbo->setEditText(v);
    else static_cast<QLineEdit*>(boxes[c - 1])->setText(v);
  }
  // Remembers the stored names as the key of this city. The user may then retype the boxes, and
  // changeCity still finds the old row.
  rec().BriefCode = txtProv->text();
  rec().BriefName = txtCity->text();
  // The texts just set came from the grid, not from the user, and must not raise the question
  // about unsaved input.
  setInputSaved();
}

// A move within one row, or to row -1, leaves the panel alone. Row 0 or a grid without rows
// empties it.
void frmCity::currentRowChanged(int oldRow, int newRow) {
  if (newRow == oldRow || newRow == -1) return;
  if (vaSpread1->MaxRows() > 0 && newRow != 0) showCityRow(newRow);
  else emptyPanel();
}

void frmCity::vaSpread1_LeaveCell(int /*col*/, int row, int /*newCol*/, int newRow, bool& cancel) {
  // Another city replaces the one being typed.
  if (newRow != row && newRow != -1 && !confirmDropInput()) {
    cancel = true;
    return;
  }
  currentRowChanged(row, newRow);
}

void frmCity::vaSpread1_Click(int col, int row) {
  if (row == 0 && col >= 1) sortByHeading(col);
}

void frmCity::sortByHeading(int col) {
  // The same column flips the order, another column keeps it. From the unset 0 the first click
  // gives 2, descending: column 3 sorts descending, column 3 again ascending, then column 5
  // ascending too.
  if (sortCol_ == col) sortOrder_ = sortOrder_ == 1 ? 2 : 1;
  else sortOrder_ = sortOrder_ == 1 ? 1 : 2;
  sortCol_ = col;
  setHeadings();
  // The arrow is added to a fresh heading, so arrows do not pile up. The hidden ninth column has
  // no label to carry one.
  if (col <= 8)
    vaSpread1->SetText(col, 0, vaSpread1->GetText(col, 0) + (sortOrder_ == 1 ? QStringLiteral("↑") : QStringLiteral("↓")));
  // The range spans all columns including the hidden one, so each id stays with its city.
  vaSpread1->Sort(1, 1, vaSpread1->MaxCols(), vaSpread1->MaxRows(), {{col, sortOrder_ == 1}});
}

void frmCity::vaSpread1_DblClick(int /*col*/, int row) {
  // Ignores the heading row, and while the panel is open a double-click must not close the window
  // over an unfinished edit.
  if (row <= 0 || mode_ != 0) return;
  BriefRecord& r = rec();
  // Country and province come from the row, not from the tree node, since a search result may hold
  // cities of other regions.
  r.myBriefType = vaSpread1->GetText(1, row);
  r.BriefCode = vaSpread1->GetText(2, row);
  r.BriefName = vaSpread1->GetText(3, row);
  unload();
}

// Switches between browsing and the open panel. The tree and the grid stay usable in both states,
// which is why their handlers ask before they replace typed input.
void frmCity::setListEnabled(bool enabled) {
  for (int i = 1; i <= 3; ++i) cmdAction[size_t(i)]->setEnabled(enabled);
  for (QPushButton* b : {cmdSeek, cmdPrint, cmdQuit}) b->setEnabled(enabled);
  picTitle->setVisible(!enabled);
  if (!enabled) {
    // Reads mode_, so the caller sets it first; a deletion shows the city's text boxes read-only.
    const bool locked = mode_ == 3;
    for (QLineEdit* box : {txtProv, txtCity, txtCode, txtPost, txtCityCode, txtShortName, txtCity_Eng})
      box->setReadOnly(locked);
  }
  // While the panel is open, cancelling belongs to the panel; afterwards it belongs to the window
  // again.
  setCancelButton(enabled ? cmdQuit : cmdCancel);
}

void frmCity::cmdAction_Click(int index) {
  if (index < 1 || index > 3) return;
  lblTitle->setText(getResText(42) + QStringLiteral(":[") + ui::plainCaption(cmdAction[size_t(index)]->text()) + u']');
  mode_ = index;
  setListEnabled(false);
  if (index == 3) cmdOk->setFocus();
  else txtProv->setFocus();
  // Adding keeps the country and province of the city last shown, so that further cities of the
  // same province need only their own data.
  if (index == 1) {
    txtID->setText(QStringLiteral("-1"));
    for (QLineEdit* box : {txtCity, txtCode, txtPost, txtCityCode, txtShortName, txtCity_Eng}) box->clear();
  } else {
    const int row = vaSpread1->ActiveRow();
    // An empty grid or an active row outside the list gives an empty panel, with no key to change
    // or delete.
    if (row >= 1 && row <= vaSpread1->MaxRows()) showCityRow(row);
    else emptyPanel();
  }
  // A deletion holds nothing typed: 是 must never delete.
  trackInput(index != 3);
  setInputSaved();
  // The panel overlaps the grid and has the same parent, so it must be brought to the front.
  picTitle->raise();
}

// Takes the word for the action from the button of the current mode. It may be called only in
// modes 1 to 3: slot 0 holds no button.
bool frmCity::confirmAction(const QString& province, const QString& city) {
  const QString prompt = u'[' + province + QStringLiteral("] - [") + city + QStringLiteral("]: ") + getResText(60) +
                         cmdAction[size_t(mode_)]->text() + getResText(44) + QStringLiteral(" ?");
  return briefMsgBox(prompt, ui::vbYesNo | ui::vbQuestion, windowTitle()) == ui::vbYes;
}

void frmCity::refuseExisting() {
  briefMsgBox(getResText(42) + getResText(66), ui::vbInformation, windowTitle());
}

// Runs the action of the current mode and does nothing while browsing. Database errors from all
// three actions end here; the panel stays open either way, and after an error the typed text still
// counts as unsaved.
void frmCity::cmdOk_Click() {
  try {
    if (mode_ == 1) addCity();
    else if (mode_ == 2) changeCity();
    else if (mode_ == 3) deleteCity();
  } catch (const db::Error& e) {
    reportDbError("frmCity.cmdOk_Click", e, windowTitle());
  }
}

namespace {

// Collects the boxes in the field order of CityRow. The id is left empty: insertCity returns a new
// one, and updateCity is given the old province and city to find its row.
CityRow panelRow(const frmCity& f) {
  return {f.cboCountry->currentText(), f.txtProv->text(),     f.txtCity->text(),
          f.txtCode->text(),           f.txtPost->text(),     f.txtCityCode->text(),
          f.txtShortName->text(),      f.txtCity_Eng->text(), {}};
}

// The panel's boxes within their limits, whatever way their text came in; otherwise the
// first that is not is named and gets the focus.
bool panelFits(frmCity& f) {
  struct Limit {
    QLineEdit* box;
    int label, bytes;
    bool numeric;
  };
  // Each entry names its box, the index of its label for the message, the size limit and whether
  // it is numeric. The city code, for example, uses Label1[5] and a limit of 6.
  const Limit limits[] = {{f.txtCity, 2, 20, false},    {f.txtCode, 3, 10, true},     {f.txtPost, 4, 10, true},
                          {f.txtCityCode, 5, 6, false}, {f.txtShortName, 6, 10, false}, {f.txtCity_Eng, 7, 50, false}};
  const bool provinceFits = f.txtProv->text().size() <= f.txtProv->maxLength();
  for (const Limit& l : limits) {
    // If the province is too long, the first pass reports it and returns, so the other boxes are
    // tested only once the province fits.
    QLineEdit* box = provinceFits ? l.box : f.txtProv;
    if (provinceFits && fitsBox(l.box->text(), l.bytes, l.numeric)) continue;
    QString caption = f.Label1[size_t(provinceFits ? l.label : 1)]->text();
    if (caption.endsWith(u':')) caption.chop(1);
    briefMsgBox(u'[' + caption + u']' + getResText(70), ui::vbExclamation, f.windowTitle());
    box->setFocus();
    return false;
  }
  return true;
}

}  // namespace

// Takes the id from txtID, so that box must already hold the right id when a row is written.
void frmCity::setGridRow(int row) {
  const CityRow c = panelRow(*this);
  const QString cells[kCols] = {c.country,  c.province,  c.cityName,     c.telecode,     c.postcode,
                                c.cityCode, c.shortName, c.cityName_Eng, txtID->text()};
  for (int col = 1; col <= kCols; ++col) vaSpread1->SetText(col, row, cells[col - 1]);
}

void frmCity::addCity() {
  if (vb::Trim(txtCity->text()).isEmpty() || !panelFits(*this)) return;
  // Province and city together are the key; the country is not part of this check, so the same
  // pair under another country is refused too.
  if (cityExists(*conn_, txtProv->text(), txtCity->text())) {
    refuseExisting();
    return;
  }
  if (!confirmAction(txtProv->text(), txtCity->text())) return;
  try {
    // The returned id goes into txtID first, because setGridRow copies it from there.
    txtID->setText(insertCity(*conn_, panelRow(*this)));
  } catch (const db::Error&) {
    // Another station stored the city after the check above: say what the check says.
    if (!cityExists(*conn_, txtProv->text(), txtCity->text())) throw;
    refuseExisting();
    return;
  }
  // The city goes to the end of the list, whatever the sort order: with 12 rows it becomes row 13.
  // The row must exist before its cells are written.
  const int row = vaSpread1->MaxRows() + 1;
  vaSpread1->setMaxRows(row);
  setGridRow(row);
  vaSpread1->SetActiveCell(1, row);
  addCountryItem(cboCountry->currentText());
  // Only after the grid row has been written from these boxes. Country and province stay for the
  // next city.
  for (QLineEdit* box : {txtCity, txtCode, txtPost, txtCityCode, txtShortName, txtCity_Eng}) box->clear();
  txtID->setText(QStringLiteral("-1"));
  setInputSaved();
}

// Updates the city whose stored names are in the record with the panel's content. It leaves
// without a message if no city is shown or the new name is blank.
void frmCity::changeCity() {
  BriefRecord& r = rec();
  if (r.BriefName.isEmpty() || vb::Trim(txtCity->text()).isEmpty() || !panelFits(*this)) return;
  const QString oldProvince = r.BriefCode, oldCity = r.BriefName;
  // An unchanged name is not looked up, since the city would find itself and every change of its
  // other data would be refused.
  if ((txtProv->text() != oldProvince || txtCity->text() != oldCity) &&
      cityExists(*conn_, txtProv->text(), txtCity->text())) {
    refuseExisting();
    return;
  }
  if (!confirmAction(oldProvince, oldCity)) return;
  int written = 0;
  try {
    written = updateCity(*conn_, oldProvince, oldCity, panelRow(*this));
  } catch (const db::Error&) {
    if (!cityExists(*conn_, txtProv->text(), txtCity->text())) throw;
    refuseExisting();
    return;
  }
  // A row another user deleted meanwhile is not written, and its grid row stays.
  if (written > 0) {
    const int row = vaSpread1->ActiveRow();
    if (row >= 1) setGridRow(row);
  }
  // The new names become the key, so a second change in the still open panel looks for the city
  // under its present name.
  r.BriefCode = txtProv->text();
  r.BriefName = txtCity->text();
  addCountryItem(cboCountry->currentText());
  setInputSaved();
}

void frmCity::deleteCity() {
  BriefRecord& r = rec();
  if (r.BriefName.isEmpty()) return;
  if (!confirmAction(r.BriefCode, r.BriefName)) return;
  // The namespace is spelled out because this method has the same name and would hide the
  // function.
  zk_Brief::deleteCity(*conn_, r.BriefCode, r.BriefName);
  const int row = vaSpread1->ActiveRow();
  if (row >= 1 && row <= vaSpread1->MaxRows()) vaSpread1->DeleteRows(row, 1);
  // The row count is lowered separately, so that no blank row is left at the end.
  if (vaSpread1->MaxRows() > 0) vaSpread1->setMaxRows(vaSpread1->MaxRows() - 1);
  // The row now active is loaded as after a move from no row.
  int now = std::min(vaSpread1->ActiveRow(), vaSpread1->MaxRows());
  // Deleting the last of 5 rows leaves 4, so row 4 becomes current. Its names go into the record,
  // ready for another deletion.
  if (now >= 1) {
    vaSpread1->SetActiveCell(1, now);
    showCityRow(now);
  } else {
    emptyPanel();
  }
}

// Offers a newly typed country in the panel's list, compared exactly and with case.
void frmCity::addCountryItem(const QString& country) {
  if (cboCountry->findText(country, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
    // Adding the first item to an empty combo box selects it and changes the edit text, so the
    // text is kept and put back.
    const QString text = cboCountry->currentText();
    cboCountry->addItem(country);
    cboCountry->setEditText(text);
  }
}

void frmCity::cmdCancel_Click() {
  // Must be asked while mode_ still names the action: if the user chooses to save, saveTypedInput
  // runs cmdOk_Click, which does nothing in mode 0.
  if (!confirmDropInput()) return;
  // Turns input tracking on again after a deletion switched it off.
  trackInput();
  mode_ = 0;
  setListEnabled(true);
}

void frmCity::cmdSeek_Click() {
  rec().myTable = QStringLiteral("city");
  showSeek(this);
  const QString where = rec().SqlSeekString;
  // An empty condition keeps the present list. Otherwise the result replaces it without a
  // question, since this button is disabled while the panel is open.
  if (!where.isEmpty()) loadCityGrid({where, {}});
  vaSpread1->setFocus();
}

void frmCity::cmdPrint_Click() { gotoPrint(*vaSpread1, getResText(42) + getResText(50), {}, {}, {}); }

// cmdOk_Click returns no result, so success is read from the input state. Adding and changing mark
// the input as saved only at their end; after a refusal, a declined question or an error it is
// still unsaved and the answer is false.
bool frmCity::saveTypedInput() {
  cmdOk_Click();
  return !ui::Form::hasUnsavedInput();
}

void frmCity::cmdQuit_Click() {
  if (!confirmDropInput()) return;
  // Empty names tell the caller that no city was chosen, unlike a double-click, which leaves them
  // filled.
  rec().BriefCode.clear();
  rec().BriefName.clear();
  unload();
}

void frmCity::cmdRefresh_Click() {
  if (briefMsgBox(getResText(9001),
                  ui::vbOKCancel | ui::vbQuestion, windowTitle()) != ui::vbOK)
    return;
  // Created after the question, so the user answers with the normal cursor; it lasts until the
  // method returns.
  ui::WaitCursor wait;
  try {
    refreshCitiesFromAirline(*conn_);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Brief refreshCitiesFromAirline: %s\n", e.what());
    briefMsgBox(e.message(), ui::vbCritical, windowTitle());
  }
}

void frmCity::cboCountry2_Click() {
  const QString item = cboCountry2->currentText();
  if (briefMsgBox(QStringLiteral("确认：您的区域（国家/地区）是 [") + item + QStringLiteral("] ?"),
                  ui::vbOKCancel | ui::vbQuestion) == ui::vbOK) {
    ownCountry_ = item;
    settings::SaveSetting(kApp, kSection, kCountryKey, item);
  }
  // Runs for both answers: after a refusal it puts the former country back in the box.
  cboCountry2->setEditText(ownCountry_);
}

void frmCity::Form_KeyDown(int keyCode, int /*shift*/) {
  if (keyCode == kF5) cmdRefresh_Click();
}

void frmCity::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  Form_Resize();
}

// Lays out the window from its present size, moving or stretching each part from its current
// rectangle. It may enlarge the window, which can call it again; by then the minimum is met, so
// this does not repeat.
void frmCity::Form_Resize() {
  const QRect grid = ui::rectTw(vaSpread1);
  int width = widthTw(), height = heightTw();
  // The minimum leaves room for a usable grid. With the grid at 2520, 615 it is 5520 by 2615, so a
  // window of 5000 by 6000 becomes 5520 by 6000. Minimized and maximized windows keep their size.
  if (!isMinimized() && !isMaximized() && (width < grid.left() + 3000 || height < grid.top() + 2000)) {
    width = std::max(width, grid.left() + 3000);
    height = std::max(height, grid.top() + 2000);
    setSizeTw(width, height);
  }
  const int statusTw = kStatusHeightTw;
  ui::place(StatusBar1, 0, height - statusTw, width, statusTw);
  const QRect top = ui::rectTw(picTop);
  ui::place(picTop, top.left(), top.top(), width, top.height());
  const QRect tree = ui::rectTw(tvwBrief);
  // A height of 6300 gives the tree 6300 - 615 - 345 - 5 = 5335 and the grid 20 less. The lower
  // bound of 0 is for a minimized window, which escapes the minimum above.
  const int treeHeight = std::max(height - tree.top() - statusTw - 5, 0);
  ui::place(tvwBrief, tree.left(), tree.top(), tree.width(), treeHeight);
  ui::place(vaSpread1, grid.left(), grid.top(), std::max(width - grid.left(), 0), std::max(treeHeight - 20, 0));
  const QRect quit = ui::rectTw(cmdQuit), print = ui::rectTw(cmdPrint);
  // Laid out from the right edge: at width 9600 the quit button starts at 8360 and the print
  // button at 7250.
  const int quitLeft = width - quit.width() - 160;
  ui::place(cmdQuit, quitLeft, quit.top(), quit.width(), quit.height());
  ui::place(cmdPrint, quitLeft - print.width() - 30, print.top(), print.width(), print.height());
  const QRect panel = ui::rectTw(picTitle);
  // Each resize returns the panel to the lower right corner, even if the user had dragged it
  // elsewhere.
  ui::place(picTitle, width - panel.width() - 300, height - statusTw - panel.height() - 300, panel.width(),
            panel.height());
}

void frmCity::movePanel(const QPoint& globalPos) {
  const QPoint delta = globalPos - dragFrom_;
  const QRect r = picTitle->geometry().translated(delta);
  // The panel stays wholly inside the window.
  if (r.left() < 0 || r.top() < 0 || r.right() >= width() || r.bottom() >= height()) return;
  picTitle->move(r.topLeft());
  // Moved on only after an accepted step. After a refused one the distance keeps counting from the
  // last accepted point, so the panel does not drift away from the pointer.
  dragFrom_ = globalPos;
}

// Lets the user drag the panel by its title, and makes Enter in the country box go on to the
// province. Mouse events are passed on to the base class.
bool frmCity::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblTitle) {
    if (event->type() == QEvent::MouseButtonPress) {
      dragFrom_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->buttons() & Qt::LeftButton) movePanel(me->globalPosition().toPoint());
    }
  } else if (watched == cboCountry && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      txtProv->setFocus(Qt::TabFocusReason);
      // Reports the key as handled, so Enter has no further effect in the combo box or the window.
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmCity::Form_Unload(int& /*cancel*/) {
  // Loading may have failed before a connection existed, so the pointer is tested first.
  if (conn_) conn_->close();
  conn_.reset();
}

int showCity(QWidget* parent) {
  BriefRecord& r = record();
  // With the country cleared, Form_Load puts in the default one, unless a province was given.
  if (r.myBriefType == QLatin1String("1001")) r.myBriefType.clear();
  frmCity f(parent);
  return ui::showModal(f);
}

}  // namespace zk_Brief
