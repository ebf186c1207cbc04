#include "zk_Load/frmLoad.h"

#include "db/Error.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Load/Adtg.h"
#include "zk_Load/Csv.h"
#include "zk_Load/Dbf.h"
#include "zk_Load/LoadState.h"
#include "zk_Load/mdlImport.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include <QRegularExpression>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <cmath>

namespace zk_Load {

namespace {

constexpr int kWidth = 7200, kHeight = 5400;
constexpr int kFrameL = 1500, kFrameT = 120, kFrameW = 5580, kFrameH = 4500;

QString join(const QString& dir, const QString& name) {
  // Default names are written with a leading backslash; the folder is a local path.
  QString n = name;
  if (n.startsWith(QLatin1Char('\\'))) n = n.mid(1);
  return dir + QLatin1Char('/') + n;
}

}  // namespace

frmLoad::frmLoad(Kind kind, QWidget* parent) : ui::Form(parent), kind_(kind) {
  setObjectName(kind == Kind::Cards ? QStringLiteral("frmOut") : QStringLiteral("frmRs"));
  setFixedSizeTw(kWidth, kHeight);
  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setFrameShape(QFrame::Panel);
  image->setFrameShadow(QFrame::Sunken);
  image->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f5f9f, stop:1 #9fc0e8);"));
  place(image, 120, 120, 1260, kFrameH);

  auto frame = [&](const char* name) {
    auto* f = new QFrame(this);
    f->setObjectName(QLatin1String(name));
    place(f, kFrameL, kFrameT, kFrameW, kFrameH);
    return f;
  };
  Frame1 = frame("Frame1");
  Frame2 = frame("Frame2");
  Frame3 = frame("Frame3");
  Frame4 = frame("Frame4");
  auto within = [&](QFrame* f, QWidget* w, int l, int t, int wd, int h) {
    w->setParent(f);
    w->setGeometry(ui::twipsToPx(l), ui::twipsToPx(t), ui::twipsToPx(wd), ui::twipsToPx(h));
  };

  lblSelect = new QLabel;
  within(Frame1, lblSelect, 0, 0, kFrameW, 300);
  lstSelect = new QListWidget;
  within(Frame1, lstSelect, 0, 360, kFrameW, 4000);
  lblSelect->setBuddy(lstSelect);

  lblPath = new QLabel;
  within(Frame2, lblPath, 0, 0, kFrameW, 300);
  txtPath = new QLineEdit;
  within(Frame2, txtPath, 0, 360, 4400, 330);
  lblPath->setBuddy(txtPath);
  cmdPath = new QPushButton(QStringLiteral("浏览(&R)"));
  within(Frame2, cmdPath, 4500, 340, 1080, 370);
  chkBoxID = new QCheckBox(QStringLiteral("将导入[人员]归入到[部门]:"));
  within(Frame2, chkBoxID, 0, 1000, kFrameW, 300);
  cboBoxID = new QComboBox;
  within(Frame2, cboBoxID, 300, 1360, 4000, 330);
  chkBoxID1 = new QCheckBox;
  within(Frame2, chkBoxID1, 0, 1900, kFrameW, 300);
  cboBoxID1 = new QComboBox;
  within(Frame2, cboBoxID1, 300, 2260, 4000, 330);
  chkBoxID2 = new QCheckBox;
  within(Frame2, chkBoxID2, 0, 2800, kFrameW, 300);
  cboBoxID2 = new QComboBox;
  within(Frame2, cboBoxID2, 300, 3160, 4000, 330);
  for (QWidget* w : std::initializer_list<QWidget*>{chkBoxID, cboBoxID, chkBoxID1, cboBoxID1, chkBoxID2, cboBoxID2})
    w->hide();
  chkBoxID->setChecked(true);

  lblIn = new QLabel;
  within(Frame3, lblIn, 0, 0, kFrameW, 300);
  ListView1 = new QTreeWidget;
  within(Frame3, ListView1, 0, 360, kFrameW, 3500);
  ListView1->setColumnCount(2);
  ListView1->setRootIsDecorated(false);
  lblIn->setBuddy(ListView1);
  cboListOut = new QComboBox;
  within(Frame3, cboListOut, 0, 4000, 3800, 330);
  cmdChange = new QPushButton(QStringLiteral("更改映射(&N)"));
  within(Frame3, cmdChange, 3900, 3980, 1680, 370);

  lblOut = new QLabel;
  within(Frame4, lblOut, 0, 0, kFrameW, 300);
  List1 = new QListWidget;
  within(Frame4, List1, 0, 360, kFrameW, 4000);
  lblOut->setBuddy(List1);

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  place(line, 120, 4700, kWidth - 240, 30);

  cmdPrev = new QPushButton(this);
  place(cmdPrev, 2700, 4860, 1300, 400);
  cmdInOut = new QPushButton(this);
  place(cmdInOut, 4100, 4860, 1300, 400);
  cmdNext = new QPushButton(this);
  place(cmdNext, 4100, 4860, 1300, 400);
  cmdOk = new QPushButton(this);
  place(cmdOk, 4100, 4860, 1300, 400);
  cmdQuit = new QPushButton(this);
  place(cmdQuit, 5640, 4860, 1300, 400);
  setCancelButton(cmdQuit);
  for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Frame3, Frame4, cmdPrev, cmdNext, cmdOk}) w->hide();
  cmdNext->setEnabled(false);

  connect(cmdInOut, &QPushButton::clicked, this, [this] { cmdInOut_Click(); });
  connect(lstSelect, &QListWidget::itemDoubleClicked, this, [this] { lstSelect_DblClick(); });
  connect(cmdPath, &QPushButton::clicked, this, [this] { cmdPath_Click(); });
  connect(txtPath, &QLineEdit::textChanged, this, [this] { txtPath_Change(); });
  connect(txtPath, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
  connect(cmdChange, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
  connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
  connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
  connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
  connect(cboBoxID, qOverload<int>(&QComboBox::activated), this, [this] { cboBoxID_Click(); });
}

frmLoad::~frmLoad() = default;

QString frmLoad::table() const { return kind_ == Kind::Cards ? QStringLiteral("cards") : QStringLiteral("tRsBasic"); }

int frmLoad::fileType() const { return std::max(0, lstSelect->currentRow()); }

int frmLoad::page() const {
  if (Frame2->isVisibleTo(this)) return 2;
  if (Frame3->isVisibleTo(this)) return 3;
  if (Frame4->isVisibleTo(this)) return 4;
  return 1;
}

int frmLoad::msg(const QString& text, int style) const { return ui::MsgBox(text, style, windowTitle()); }

QString frmLoad::caption(const QString& col) const { return rsFields[col].toString(); }

void frmLoad::Form_Load() {
  if (QScreen* sc = QGuiApplication::primaryScreen()) {
    const QRect g = sc->availableGeometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
  openConn();
  initWizardMode();
  haveFields_ = false;
  if (state().Conn && state().Conn->isOpen()) {
    try {
      rsFields = state().Conn->open(
          QStringLiteral("select * from RptListDetail Where lower(fTable)=lower(?) And FieldType>-1 Order by OrderID"),
          {table()});
      haveFields_ = rsFields.RecordCount() > 0;
    } catch (const db::Error&) {
      haveFields_ = false;
    }
  }
  cmdInOut->setEnabled(haveFields_);
  lstSelect->setFocus();
  lstSelect->setCurrentRow(0);
}

void frmLoad::Form_Unload(int&) {
  rsFields = db::Recordset();
  closeConn();
}

void frmLoad::initWizardMode() {
  const bool cards = kind_ == Kind::Cards;
  lstSelect->clear();
  if (cards) {
    lstSelect->addItem(getResText(98) + QStringLiteral(": ") + getResText(76) + QStringLiteral(" (RST)"));
    lstSelect->addItem(getResText(200) + QStringLiteral(" (CSV)"));
  } else {
    lstSelect->addItem(QStringLiteral("Zorvik人事管理: 员工数据 (RST)"));
    lstSelect->addItem(QStringLiteral("Comma Separated Values (CSV) - Outlook/Excel/..."));
  }
  if (In_Out != 1) {
    setWindowTitle(getResText(76) + getResText(204));
    cmdInOut->setText(getResText(204) + QStringLiteral("(&E)"));
    lblSelect->setText(getResText(210));
    lblPath->setText(getResText(212));
    lblOut->setText(getResText(214));
    chkBoxID->hide();
    cboBoxID->hide();
  } else {
    if (cards) {
      lstSelect->addItem(getResText(138) + QStringLiteral(" (DBF)"));
      lstSelect->addItem(getResText(140) + QStringLiteral(" (DBF)"));
      lstSelect->addItem(getResText(141) + QStringLiteral(" (DBF)"));
    }
    setWindowTitle(getResText(76) + getResText(205));
    cmdInOut->setText(getResText(205) + QStringLiteral("(&I)"));
    lblSelect->setText(getResText(209));
    lblPath->setText(getResText(211));
    lblIn->setText(getResText(215));
    if (cards) {
      chkBoxID1->setText(getResText(157) + QStringLiteral("--") + getResText(213));
      chkBoxID2->setText(getResText(158) + QStringLiteral("--") + getResText(213));
    }
    chkBoxID->show();
    cboBoxID->show();
    if (cards) fillBoxLists();
    else fillDeptList();
    if (cboBoxID->count() == 0) chkBoxID->setChecked(false);
  }
  lstSelect->setCurrentRow(0);
  cmdPrev->setText(getResText(202) + QStringLiteral("(&B)"));
  cmdNext->setText(getResText(203) + QStringLiteral("(&N)"));
  cmdOk->setText(getResText(23) + QStringLiteral("(&F)"));
  cmdQuit->setText(getResText(28));
}

void frmLoad::fillDeptList() {
  cboBoxID->clear();
  try {
    db::Recordset rs = state().Conn->open(QStringLiteral("select fCode,fName from tRs_Bm Where fynxj=0 Order By fCode"));
    for (; !rs.EOF_(); rs.MoveNext())
      cboBoxID->addItem(rs[QStringLiteral("fCode")].toString() + QLatin1Char('\t') + rs[QStringLiteral("fName")].toString());
  } catch (const db::Error&) {
    // Without the personnel tables there are no departments to offer.
  }
  if (cboBoxID->count() > 0) cboBoxID->setCurrentIndex(0);
}

void frmLoad::fillBoxLists() {
  cboBoxID->clear();
  cboBoxID1->clear();
  cboBoxID2->clear();
  try {
    db::Recordset rs = state().Conn->open(QStringLiteral("select BoxID,CardName from cardBox Order By BoxID"));
    for (; !rs.EOF_(); rs.MoveNext()) {
      const QString item = rs[QStringLiteral("BoxID")].toString().leftJustified(3, QLatin1Char(' '), true) +
                           rs[QStringLiteral("CardName")].toString();
      cboBoxID->addItem(item);
      cboBoxID1->addItem(item);
      cboBoxID2->addItem(item);
    }
  } catch (const db::Error&) {
  }
  for (QComboBox* c : {cboBoxID, cboBoxID1, cboBoxID2})
    if (c->count() > 0) c->setCurrentIndex(0);
}

int frmLoad::boxOfItem(const QString& item) { return item.left(3).trimmed().toInt(); }

void frmLoad::fillExportList() {
  List1->clear();
  const QString capCol = QStringLiteral("FieldName_%1").arg(state().Language);
  for (rsFields.MoveFirst(); !rsFields.EOF_(); rsFields.MoveNext()) {
    const QString name = rsFields[QStringLiteral("FieldName")].toString();
    auto* it = new QListWidgetItem(caption(capCol).leftJustified(50, QLatin1Char(' '), true) + name, List1);
    const bool checked = fileType() == RST || name.toLower() != QLatin1String("detail");
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  if (List1->count() > 0) List1->setCurrentRow(0);
}

void frmLoad::fillImportMap() {
  ListView1->clear();
  const int w = ListView1->width() / 2 - ui::twipsToPx(200);
  ListView1->setColumnWidth(0, w);
  ListView1->setColumnWidth(1, w);
  ListView1->setHeaderLabels({getResText(206), getResText(205) + getResText(206)});
  const QString capCol = QStringLiteral("FieldName_%1").arg(state().Language);
  for (rsFields.MoveFirst(); !rsFields.EOF_(); rsFields.MoveNext()) {
    auto* it = new QTreeWidgetItem(ListView1);
    it->setText(0, caption(capCol).left(30));
    it->setCheckState(0, Qt::Unchecked);
  }
  if (ListView1->topLevelItemCount() > 0) ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

QString frmLoad::defaultFileName() const {
  const bool cards = kind_ == Kind::Cards;
  switch (fileType()) {
    case RST: return cards ? QStringLiteral("\\cards.rst") : QStringLiteral("\\zkRs1.rst");
    case CSV: return cards ? QStringLiteral("\\cards.csv") : QStringLiteral("\\zkRs1.csv");
    case OldCardDbf: return QStringLiteral("\\cards-01.dbf");
    default: return QStringLiteral("\\data7.dbf");
  }
}

void frmLoad::showPage(int p) {
  Frame1->setVisible(p == 1);
  Frame2->setVisible(p == 2);
  Frame3->setVisible(p == 3);
  Frame4->setVisible(p == 4);
  cmdInOut->setVisible(p == 1);
  cmdNext->setVisible(p == 2);
  cmdOk->setVisible(p >= 3);
  cmdPrev->setVisible(p >= 2);
  cmdQuit->setText(getResText(p == 1 ? 28 : 30));
}

void frmLoad::cmdInOut_Click() {
  if (!cmdInOut->isEnabled()) return;
  showPage(2);
  if (In_Out != 1) fillExportList();
  else fillImportMap();
  const int type = fileType();
  if (txtPath->text().isEmpty()) txtPath->setText(join(getPathDir(state().PowerPath), defaultFileName()));
  const bool dbf = type >= OldCardDbf;
  chkBoxID->setChecked(type != RST && (kind_ == Kind::Cards || cboBoxID->count() > 0));
  if (kind_ == Kind::Cards) chkBoxID->setEnabled(!dbf);
  if (kind_ == Kind::Cards && In_Out == 1) {
    const bool three = type == SalesDbf || type == ManageDbf;
    chkBoxID->setText(three ? getResText(157) + QStringLiteral("/") + getResText(158) + QStringLiteral("--") + getResText(213)
                            : getResText(213));
    for (QWidget* w : std::initializer_list<QWidget*>{chkBoxID1, cboBoxID1, chkBoxID2, cboBoxID2}) w->setVisible(three);
  }
  txtPath_Change();
  txtPath->setFocus();
}

void frmLoad::lstSelect_DblClick() {
  if (cmdInOut->isEnabled() && page() == 1) cmdInOut_Click();
}

QString frmLoad::fileFilter() const {
  switch (fileType()) {
    case RST:
      return kind_ == Kind::Cards ? QStringLiteral("卡片数据文件 (Cards*.rst)|*.RST") : QStringLiteral("员工数据文件 (zkRs*.rst)|*.RST");
    case CSV: return QStringLiteral("Comma Separated Values (*.csv)|*.CSV|Text File (*.txt)|*.TXT");
    case OldCardDbf: return getResText(55) + getResText(49) + QStringLiteral(" (Cards-*.DBF)|*.DBF");
    default: return lstSelect->currentItem()->text() + QStringLiteral("|*.DBF");
  }
}

void frmLoad::cmdPath_Click() {
  if (In_Out != 2) {
    const QString f = chooseFile(1, 1, txtPath->text(), windowTitle(), fileFilter());
    if (!f.isEmpty()) txtPath->setText(f);
    return;
  }
  for (;;) {
    const QString f = chooseFile(2, 1, txtPath->text(), windowTitle(), fileFilter());
    if (f.isEmpty()) return;
    if (QFileInfo::exists(f) && msg(getResText(126), ui::vbOKCancel + ui::vbQuestion) != ui::vbOK) continue;
    txtPath->setText(f);
    return;
  }
}

void frmLoad::txtPath_Change() { cmdNext->setEnabled(!txtPath->text().isEmpty()); }

void frmLoad::cmdNext_Click() {
  if (!cmdNext->isEnabled()) return;
  if (In_Out == 1) {
    const QString path = txtPath->text();
    const int type = fileType();
    if (kind_ == Kind::Cards && chkBoxID->isChecked() && cboBoxID->count() == 0) {
      msg(getResText(184), ui::vbExclamation);
      return;
    }
    if (!QFileInfo(path).isFile()) {
      msg(path + QStringLiteral("\n\n") + getResText(174) + getResText(77) + getResText(35) + QStringLiteral("!"),
          ui::vbExclamation);
      return;
    }
    if (type == RST) setIdentityMap();
    else if (type == CSV) {
      readCsvHeader();
      if (cboListOut->count() == 0) return;  // the reader has said what is wrong
    } else if (kind_ == Kind::Cards && type == OldCardDbf) {
      const QString name = getPathFile(path).toLower();
      if (name.size() >= 13) {
        msg(name + QStringLiteral(" -- ") + getResText(216) + getResText(217), ui::vbExclamation);
        return;
      }
      setIdentityMap();
    } else if (kind_ == Kind::Cards) {
      const QString name = getPathFile(path).toLower();
      if (name != QLatin1String("data7.dbf")) {
        msg(name + QStringLiteral(" -- ") + getResText(216) + QStringLiteral(" (data7.dbf)"), ui::vbExclamation);
        return;
      }
      if (cboBoxID1->currentIndex() < 0 || cboBoxID2->currentIndex() < 0) {
        msg(getResText(184), ui::vbExclamation);
        return;
      }
      setPresetMap(QStringLiteral("1,2,3,6,7,8,18,21"));
    }
  }
  showPage(In_Out == 1 ? 3 : 4);
  if (In_Out == 1) ListView1->setFocus();
  else List1->setFocus();
}

void frmLoad::cmdChange_Click() {
  if (cboListOut->currentText().isEmpty()) return;
  QTreeWidgetItem* it = ListView1->currentItem();
  if (!it) return;
  it->setCheckState(0, Qt::Checked);
  it->setText(1, cboListOut->currentText());
}

void frmLoad::cmdPrev_Click() {
  if (page() == 2) {
    showPage(1);
    lstSelect->setFocus();
  } else {
    showPage(2);
    txtPath->selectAll();
    txtPath->setFocus();
  }
}

void frmLoad::cmdOk_Click() {
  for (QPushButton* b : {cmdPrev, cmdOk, cmdQuit}) b->setEnabled(false);
  auto again = [this] {
    for (QPushButton* b : {cmdPrev, cmdOk, cmdQuit}) b->setEnabled(true);
  };
  bool done = false;
  if (In_Out != 1) {
    const QString path = txtPath->text();
    if (QFileInfo::exists(path)) {
      if (msg(getResText(126), ui::vbOKCancel + ui::vbQuestion) != ui::vbOK) {
        again();
        return;
      }
      if (!QFile::remove(path)) {
        msg(path + QStringLiteral(" ---- Error File To Output !"), ui::vbInformation);
        again();
        return;
      }
    }
    done = fileType() == RST ? exportRstFile() : exportCsvFile();
  } else {
    done = runImport();
  }
  if (done) {
    unload();
    return;
  }
  again();
}

void frmLoad::cmdQuit_Click() {
  unload();
  In_Out = 0;
}

void frmLoad::cboBoxID_Click() {
  if (chkBoxID->isEnabled()) chkBoxID->setChecked(true);
}

bool frmLoad::runImport() {
  if (kind_ == Kind::Employees) {
    // The personnel tables belong to the personnel library; without them there is
    // nothing to import into.
    bool present = true;
    try {
      state().Conn->open(QStringLiteral("select count(*) from tRsBasic where 1=2"));
    } catch (const db::Error&) {
      present = false;
    }
    if (!present) {
      msg(QStringLiteral("本账套未有人事数据表 (tRsBasic), 不能导入员工记录!"), ui::vbExclamation);
      return false;
    }
    if (fileType() == RST) return importStaffRst() > 0;
    return importStaffCsv();
  }
  switch (fileType()) {
    case RST: {
      const int r = importCardRst();
      return r == 1 || r == 2;
    }
    case CSV: return importCardCsv();
    default: return importDbf();
  }
}

std::optional<AdtgTable> frmLoad::readRecordsetFile() {
  QFile file(txtPath->text());
  try {
    if (!file.open(QIODevice::ReadOnly)) throw AdtgError("cannot be read");
    return decodeAdtg(file.readAll());
  } catch (const AdtgError& e) {
    msg(txtPath->text() + QStringLiteral("\n\n") + getResText(174) + getResText(35) + QStringLiteral(": ") +
            db::userText(e),
        ui::vbExclamation);
    return std::nullopt;
  }
}

int frmLoad::importStaffRst() {
  const std::optional<AdtgTable> read = readRecordsetFile();
  if (!read) return 0;
  const AdtgTable& src = *read;
  if (msg(getResText(36) + getResText(76) + QStringLiteral(" %1条,").arg(src.rows.size()) + getResText(155),
          ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
    return 0;
  ui::WaitCursor wait;
  db::Recordset shape = state().Conn->open(QStringLiteral("select * from tRsBasic where 1=2"));
  QStringList columns;
  std::vector<int> from;
  for (size_t c = 0; c < src.columns.size(); ++c) {
    const int target = shape.fieldIndex(src.columns[c].name);
    if (target < 0) continue;
    columns << shape.field(target).name;
    from.push_back(int(c));
  }
  const bool dept = chkBoxID->isChecked() && !cboBoxID->currentText().isEmpty();
  const QString deptCode = cboBoxID->currentText().section(QLatin1Char('\t'), 0, 0);
  const QString deptName = cboBoxID->currentText().section(QLatin1Char('\t'), 1);
  std::vector<db::Params> rows;
  for (const auto& srow : src.rows) {
    db::Params row;
    for (size_t k = 0; k < from.size(); ++k) {
      const AdtgCell& cell = srow[size_t(from[k])];
      const QString col = columns[int(k)].toLower();
      if (src.columns[size_t(from[k])].kind == db::ColKind::Blob) row.emplace_back(cell.value.isNull() ? QByteArray() : cell.bytes);
      else if (col == QLatin1String("fbmcode") && dept) row.emplace_back(deptCode);
      else if (col == QLatin1String("fbmname") && dept) row.emplace_back(deptName);
      else if (cell.value.isNull()) row.emplace_back(src.columns[size_t(from[k])].kind == db::ColKind::Text || src.columns[size_t(from[k])].kind == db::ColKind::Memo ? vb::Variant(QString()) : cell.value);
      else row.emplace_back(cell.value);
    }
    rows.push_back(std::move(row));
  }
  ImportOutcome o = addEmployees(*state().Conn, columns, rows, false,
                                 [](size_t i) { return QStringLiteral("Record No: %1").arg(i + 1); });
  if (o.failed) {
    msg(o.error, ui::vbExclamation);
    return 0;
  }
  QString text = windowTitle() + getResText(33) + QStringLiteral(": ") + getResText(13) + QString::number(o.added) +
                 QStringLiteral("人,") + getResText(72) + QStringLiteral("0人,");
  if (o.skipped > 0)
    text += QStringLiteral("\n\n另有相同[编号]与[姓名]者%1人").arg(o.skipped) + getResText(156);
  msg(text + QStringLiteral("."), ui::vbInformation);
  return o.added == 0 ? 2 : 1;
}

void frmLoad::csvMapping(bool uncheckUnknown, QStringList& columns, QStringList& sources) {
  // Each checked row with a source column, a source column feeding one field.
  const QString capCol = QStringLiteral("FieldName_%1").arg(state().Language);
  for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
    QTreeWidgetItem* it = ListView1->topLevelItem(r);
    if (it->checkState(0) != Qt::Checked) continue;
    if (it->text(1).isEmpty() || sources.contains(it->text(1))) {
      it->setCheckState(0, Qt::Unchecked);
      continue;
    }
    QString name;
    for (rsFields.MoveFirst(); !rsFields.EOF_(); rsFields.MoveNext())
      if (caption(capCol) == it->text(0)) {
        name = rsFields[QStringLiteral("FieldName")].toString();
        break;
      }
    if (name.isEmpty()) {
      if (uncheckUnknown) it->setCheckState(0, Qt::Unchecked);
      continue;
    }
    columns << name;
    sources << it->text(1);
  }
}

bool frmLoad::readCsvRecords(std::vector<CsvRecord>& recs) {
  QFile file(txtPath->text());
  try {
    if (!file.open(QIODevice::ReadOnly)) throw CsvError(1, QStringLiteral("cannot be read"));
    recs = readCsv(file.readAll());
  } catch (const CsvError& e) {
    msg(txtPath->text() + QStringLiteral("\n\n") + QStringLiteral("第 %1 行: ").arg(e.line()) + e.message(),
        ui::vbExclamation);
    return false;
  }
  return !recs.empty();
}

bool frmLoad::importStaffCsv() {
  QStringList columns, sources;
  csvMapping(false, columns, sources);
  if (columns.isEmpty()) return false;
  if (!columns.contains(QStringLiteral("fcode"), Qt::CaseInsensitive) || !columns.contains(QStringLiteral("fname"), Qt::CaseInsensitive)) {
    msg(QStringLiteral("导入内容必须含有<编号>与<姓名> !"), ui::vbExclamation);
    return false;
  }
  std::vector<CsvRecord> recs;
  if (!readCsvRecords(recs)) return false;
  std::vector<CsvItem> header = recs.front().items;
  if (header.size() > 1 && !header.back().quoted && header.back().text.isEmpty()) header.pop_back();
  db::Recordset shape = state().Conn->open(QStringLiteral("select * from tRsBasic where 1=2"));
  std::vector<db::Params> rows;
  std::vector<int> lines;
  for (size_t r = 1; r < recs.size(); ++r) {
    const CsvRecord& rec = recs[r];
    bool blank = true;
    for (const CsvItem& it : rec.items) blank = blank && !it.quoted && it.text.isEmpty();
    if (blank) continue;
    size_t n = rec.items.size();
    if (n == header.size() + 1 && !rec.items.back().quoted && rec.items.back().text.isEmpty()) --n;
    if (n != header.size()) {
      msg(txtPath->text() + QStringLiteral("\n\n") +
              QStringLiteral("第 %1 行: %2 项, 标题行为 %3 项; 未导入任何员工记录!").arg(rec.line).arg(n).arg(header.size()),
          ui::vbExclamation);
      return false;
    }
    db::Params row;
    for (const QString& c : columns) {
      const db::Field& f = shape.field(c);
      const int k = int(std::find_if(header.begin(), header.end(), [&](const CsvItem& h) { return h.text == sources[columns.indexOf(c)]; }) - header.begin());
      const CsvItem item = k < int(n) ? rec.items[size_t(k)] : CsvItem{};
      row.emplace_back(cardCsvValue(item.text, item.quoted, f.type, f.definedSize));
    }
    rows.push_back(std::move(row));
    lines.push_back(rec.line);
  }
  ImportOutcome o = addEmployees(*state().Conn, columns, rows, true,
                                 [&](size_t i) { return QStringLiteral("第 %1 行").arg(lines[i]); });
  if (o.failed) {
    msg(txtPath->text() + QStringLiteral("\n\n") + o.error + QStringLiteral("\n未导入任何员工记录!"), ui::vbExclamation);
    return false;
  }
  QString text = getResText(13) + QStringLiteral(" %1条员工记录").arg(o.added);
  if (o.skipped > 0) text += QStringLiteral("，另有%1条相同员工[编号]或错误的编号姓名者未导入 ！").arg(o.skipped);
  else text += QStringLiteral("，完毕。");
  msg(text, ui::vbInformation);
  return true;
}

bool frmLoad::importDbf() {
  DbfTable t;
  try {
    t = readDbfFile(txtPath->text());
  } catch (const DbfError& e) {
    msg(txtPath->text() + QStringLiteral("\n\n") + getResText(174) + getResText(35) + QStringLiteral(": ") +
            db::userText(e),
        ui::vbExclamation);
    return false;
  }
  ui::WaitCursor wait;
  db::Recordset shape = state().Conn->open(QStringLiteral("select * from cards where 1=2"));
  // A value as its card column takes it: text cut to the column's bytes.
  auto fit = [&](const QString& column, const vb::Variant& v) -> vb::Variant {
    const db::Field& f = shape.field(column);
    if (v.isNull()) return f.type == db::ColKind::Text || f.type == db::ColKind::Memo ? vb::Variant(QString()) : v;
    switch (f.type) {
      case db::ColKind::Text: return f.definedSize > 0 ? vb::getLeftByte(v.toString().trimmed(), f.definedSize) : v.toString();
      case db::ColKind::Memo: return v.toString();
      case db::ColKind::Byte:
      case db::ColKind::Integer:
      case db::ColKind::Long: return importNumber(v.toString(), f.type);
      default: return v;
    }
  };
  const QDate today = QDate::currentDate();
  QStringList columns;
  std::vector<std::vector<vb::Variant>> rows;
  QStringList groups;
  auto boxOf = [](QComboBox* c) { return c->currentIndex() < 0 ? 0 : boxOfItem(c->currentText()); };
  if (fileType() == OldCardDbf) {
    const QStringList first = QStringLiteral("province,cityname,compname,compadd,comptype,name,position,telphone,homephone,"
                                             "handphone,fax,postcode,toprint,others,type,detail,e_mail").split(QLatin1Char(','));
    const QStringList second = QStringLiteral("province,cityname,compname,compadd,comptype,name,position,telphone,fax,"
                                              "postcode,toprint,type,detail").split(QLatin1Char(','));
    auto hasAll = [&](const QStringList& l) {
      return std::all_of(l.begin(), l.end(), [&](const QString& c) { return t.fieldIndex(c) >= 0; });
    };
    QStringList read = first;
    if (!hasAll(first)) {
      if (!hasAll(second)) {
        msg(txtPath->text() + QStringLiteral("\n\n") + getResText(174) + getResText(35) + QStringLiteral(": ") +
                QStringLiteral("not a card file"),
            ui::vbExclamation);
        return false;
      }
      msg(windowTitle() + getResText(35) + QStringLiteral(":") + getResText(124), ui::vbExclamation);
      read = second;
    }
    columns = read;
    columns << QStringLiteral("CompDate") << QStringLiteral("BoxID");
    const int box = boxOf(cboBoxID);
    for (const auto& src : t.rows) {
      std::vector<vb::Variant> row;
      for (const QString& c : read) row.push_back(fit(c, src[size_t(t.fieldIndex(c))]));
      row.push_back(vb::Variant(today));
      row.push_back(box);
      rows.push_back(std::move(row));
    }
    groups << QStringLiteral("%1 (%2)").arg(cboBoxID->currentText()).arg(rows.size());
  } else {
    const QStringList need = QStringLiteral("NO,NAME,DFDW,DWMC,compadd,postcode,telphone,khmemo,DwType,Judge").split(QLatin1Char(','));
    for (const QString& c : need)
      if (t.fieldIndex(c) < 0) {
        msg(txtPath->text() + QStringLiteral("\n\n") + getResText(174) + getResText(35) + QStringLiteral(": ") + c,
            ui::vbExclamation);
        return false;
      }
    columns = QStringLiteral("CompCode,name,Others,compname,compadd,postcode,telphone,toprint,type,detail,CompDate,BoxID")
                  .split(QLatin1Char(','));
    const std::pair<int, QComboBox*> order[] = {{3, cboBoxID}, {1, cboBoxID1}, {2, cboBoxID2}};
    for (const auto& [kindNo, combo] : order) {
      const int box = boxOf(combo);
      int n = 0;
      for (const auto& src : t.rows) {
        auto v = [&](const char* c) { return src[size_t(t.fieldIndex(QLatin1String(c)))]; };
        if (v("Judge").toBool() || v("DwType").toLong() != kindNo) continue;
        // A partner without a unit name is filed under its other name.
        QString comp = v("DWMC").toString().trimmed();
        if (comp.isEmpty()) comp = v("DFDW").toString().trimmed();
        rows.push_back({fit(QStringLiteral("CompCode"), v("NO")), fit(QStringLiteral("name"), v("NAME")), QString(),
                        fit(QStringLiteral("compname"), comp), fit(QStringLiteral("compadd"), v("compadd")),
                        fit(QStringLiteral("postcode"), v("postcode")), fit(QStringLiteral("telphone"), v("telphone")), 1,
                        QStringLiteral("99"), fit(QStringLiteral("detail"), v("khmemo")), vb::Variant(today), box});
        ++n;
      }
      groups << QStringLiteral("%1: %2").arg(combo->currentText()).arg(n);
    }
  }
  ImportOutcome o = addCards(*state().Conn, columns, rows, std::nullopt, false,
                             [](size_t i) { return QStringLiteral("Record No: %1").arg(i + 1); });
  if (o.failed) {
    msg(windowTitle() + getResText(35) + QStringLiteral("!\n\n") + o.error, ui::vbExclamation);
    return false;
  }
  QString text = windowTitle() + getResText(33) + QStringLiteral("!\n\n") + groups.join(QLatin1Char('\n')) +
                 QStringLiteral("\n\n") + getResText(13) + QStringLiteral(" %1").arg(o.added) + getResText(66) + getResText(49);
  if (o.skipped > 0) text += QStringLiteral("，另有%1条相同[姓名]、[单位]者未导入 ！").arg(o.skipped);
  msg(text, ui::vbInformation);
  return true;
}

std::optional<int> frmLoad::chosenBox() const {
  if (!chkBoxID->isChecked() || cboBoxID->currentIndex() < 0) return std::nullopt;
  return boxOfItem(cboBoxID->currentText());
}

int frmLoad::importCardRst() {
  const std::optional<AdtgTable> read = readRecordsetFile();
  if (!read) return 0;
  const AdtgTable& src = *read;
  const long total = long(src.rows.size());
  if (msg(getResText(36) + getResText(49) + QStringLiteral(" %1").arg(total) + getResText(66) + QStringLiteral(",") +
              getResText(155),
          ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
    return 0;
  ui::WaitCursor wait;
  // Only the columns that cards has travel; the rest of the file is passed over.
  db::Recordset shape = state().Conn->open(QStringLiteral("select * from cards where 1=2"));
  QStringList columns;
  std::vector<int> from;
  std::vector<db::ColKind> kinds;
  std::vector<int> sizes;
  for (size_t c = 0; c < src.columns.size(); ++c) {
    const int target = shape.fieldIndex(src.columns[c].name);
    if (target < 0) continue;
    columns << shape.field(target).name;
    from.push_back(int(c));
    kinds.push_back(shape.field(target).type);
    sizes.push_back(shape.field(target).definedSize);
  }
  const std::optional<int> box = chosenBox();
  std::vector<std::vector<vb::Variant>> rows;
  rows.reserve(src.rows.size());
  for (const auto& srow : src.rows) {
    std::vector<vb::Variant> row;
    for (size_t k = 0; k < from.size(); ++k) {
      const vb::Variant& v = srow[size_t(from[k])].value;
      const QString col = columns[int(k)].toLower();
      if (col == QLatin1String("boxid")) row.push_back(box ? vb::Variant(*box) : importNumber(v.toString(), kinds[k]));
      else if (col == QLatin1String("detail")) row.push_back(v.toString() + QLatin1Char(' '));
      else if (col == QLatin1String("type") || col == QLatin1String("fmoneya") || col == QLatin1String("ftype0"))
        row.push_back(kinds[k] == db::ColKind::Text ? importNumber(v.toString(), db::ColKind::Double).toString()
                                                    : importNumber(v.toString(), kinds[k]));
      else if (col == QLatin1String("toprint")) row.push_back(1);
      else if (col == QLatin1String("fid") || kinds[k] == db::ColKind::Date) row.push_back(v);
      else if (v.isNull()) row.push_back(kinds[k] == db::ColKind::Text || kinds[k] == db::ColKind::Memo ? vb::Variant(QString()) : v);
      else if (kinds[k] == db::ColKind::Text) row.push_back(sizes[k] > 0 ? vb::getLeftByte(v.toString(), sizes[k]) : v.toString());
      else row.push_back(v);
    }
    rows.push_back(std::move(row));
  }
  zkProBar1.setLanguage(state().Language);
  zkProBar1.setSubTitle(windowTitle());
  zkProBar1.Refresh();
  const int nameCol = columns.indexOf(QRegularExpression(QStringLiteral("^name$"), QRegularExpression::CaseInsensitiveOption));
  const int compCol = columns.indexOf(QRegularExpression(QStringLiteral("^compname$"), QRegularExpression::CaseInsensitiveOption));
  ImportOutcome o = addCards(
      *state().Conn, columns, rows, std::nullopt, false,
      [](size_t i) { return QStringLiteral("Record No: %1").arg(i + 1); },
      [&](size_t i) {
        zkProBar1.setTitle(QStringLiteral("%1.%2......%3")
                               .arg(i + 1)
                               .arg(nameCol >= 0 ? rows[i][size_t(nameCol)].toString() : QString(),
                                    compCol >= 0 ? rows[i][size_t(compCol)].toString() : QString()));
        zkProBar1.setValue(int(std::nearbyint(double(i) * 100.0 / double(std::max<long>(total, 1)))));
        return !stopped();
      });
  zkProBar1.setStopAction(1);
  if (o.failed) {
    msg(o.error, ui::vbExclamation);
    return 0;
  }
  QString text = windowTitle() + getResText(33) + QStringLiteral(": ") + getResText(13) + QString::number(o.added) +
                 getResText(66) + QStringLiteral(",") + getResText(72) + QStringLiteral("0") + getResText(66);
  if (o.skipped > 0)
    text += QStringLiteral(",\n\n") + getResText(142) + QString::number(o.skipped) + getResText(66) + getResText(156);
  msg(text + QStringLiteral("."), ui::vbInformation);
  return o.added == 0 ? 2 : 1;
}

bool frmLoad::importCardCsv() {
  QStringList columns, sources;
  csvMapping(true, columns, sources);
  if (columns.isEmpty()) return false;
  auto has = [&](const char* c) {
    return std::any_of(columns.begin(), columns.end(), [&](const QString& x) { return x.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; });
  };
  if (!has("name") || !has("compname")) {
    msg(getResText(218), ui::vbExclamation);
    return false;
  }
  ui::WaitCursor wait;
  // The whole file is read and checked before anything is stored.
  std::vector<CsvRecord> recs;
  if (!readCsvRecords(recs)) return false;
  std::vector<CsvItem> header = recs.front().items;
  if (header.size() > 1 && !header.back().quoted && header.back().text.isEmpty()) header.pop_back();
  std::vector<int> map(header.size(), -1);
  for (size_t k = 0; k < header.size(); ++k) map[k] = int(sources.indexOf(header[k].text));
  db::Recordset shape = state().Conn->open(QStringLiteral("select * from cards where 1=2"));
  std::vector<db::ColKind> kinds;
  std::vector<int> sizes;
  for (const QString& c : columns) {
    const db::Field& f = shape.field(c);
    kinds.push_back(f.type);
    sizes.push_back(f.definedSize);
  }
  std::vector<std::vector<vb::Variant>> rows;
  std::vector<int> lines;
  for (size_t r = 1; r < recs.size(); ++r) {
    const CsvRecord& rec = recs[r];
    bool blank = true;
    for (const CsvItem& it : rec.items) blank = blank && !it.quoted && it.text.isEmpty();
    if (blank) continue;  // a line of commas only
    size_t n = rec.items.size();
    if (n == header.size() + 1 && !rec.items.back().quoted && rec.items.back().text.isEmpty()) --n;
    if (n != header.size()) {
      msg(txtPath->text() + QStringLiteral("\n\n") +
              QStringLiteral("第 %1 行: %2 项, 标题行为 %3 项; 未导入任何卡片!").arg(rec.line).arg(n).arg(header.size()),
          ui::vbExclamation);
      return false;
    }
    std::vector<vb::Variant> row(size_t(columns.size()));
    for (int c = 0; c < columns.size(); ++c) row[size_t(c)] = cardCsvValue(QString(), true, kinds[size_t(c)], 0);
    for (size_t k = 0; k < n; ++k)
      if (map[k] >= 0)
        row[size_t(map[k])] = cardCsvValue(rec.items[k].text, rec.items[k].quoted, kinds[size_t(map[k])], sizes[size_t(map[k])]);
    rows.push_back(std::move(row));
    lines.push_back(rec.line);
  }
  zkProBar1.setLanguage(state().Language);
  zkProBar1.setSubTitle(windowTitle());
  zkProBar1.setTitle(windowTitle() + QStringLiteral("..."));
  zkProBar1.Refresh();
  const double total = double(std::max<size_t>(rows.size(), 1));
  ImportOutcome o = addCards(
      *state().Conn, columns, rows, chosenBox(), false,
      [&](size_t i) { return QStringLiteral("第 %1 行").arg(lines[i]); },
      [&](size_t i) {
        if (i % 64 == 0) {
          zkProBar1.setTitle(getResText(219).arg(i + 1).arg(rows.size()));
          zkProBar1.setValue(int(std::nearbyint(double(i + 1) * 50.0 / total + 50.0)));
        }
        return !stopped();
      });
  zkProBar1.setStopAction(1);
  if (o.failed) {
    msg(txtPath->text() + QStringLiteral("\n\n") + o.error + QStringLiteral("\n未导入任何卡片!"), ui::vbExclamation);
    return false;
  }
  importMessage(o.added, o.skipped);
  return true;
}

void frmLoad::importMessage(int added, int skipped) {
  QString text = getResText(13) + QStringLiteral(" %1").arg(added) + getResText(66) + getResText(49);
  if (skipped > 0) text += QStringLiteral("，另有%1条相同[姓名]、[单位]者未导入 ！").arg(skipped);
  else text += QStringLiteral("，完毕。");
  msg(text, ui::vbInformation);
}

bool frmLoad::stopped() { return zkProBar1.getStopAction() == 1; }

bool frmLoad::exportRstFile() {
  ui::WaitCursor wait;
  const bool cards = kind_ == Kind::Cards;
  const QString sql = cards ? QStringLiteral("select * from cards Where toprint=1")
                            : QStringLiteral("select * from tRsBasic where fzt=1 Order By fCode");
  db::Recordset rs;
  try {
    rs = state().Conn->open(sql);
  } catch (const db::Error& e) {
    msg(db::userText(e), ui::vbExclamation);
    return false;
  }
  const long count = rs.RecordCount();
  if (count == 0) {
    msg(cards ? getResText(113) : QStringLiteral("目前未有员工记录!"), ui::vbExclamation);
    return true;
  }
  const QString path = txtPath->text();
  QFile f(path);
  QByteArray bytes;
  bool ok = false;
  try {
    bytes = encodeAdtg(tableFromRecordset(rs, table()));
    // The save never replaces a file: one that appeared meanwhile makes it fail.
    ok = f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(bytes) == bytes.size();
    if (ok) ok = f.flush();
    f.close();
  } catch (const AdtgError&) {
    ok = false;
  }
  if (!ok) {
    if (f.exists() && f.size() != bytes.size()) f.remove();
    msg(path + QStringLiteral(": ") + getResText(174) + getResText(77) + getResText(35) + QStringLiteral("!"),
        ui::vbExclamation);
    return false;
  }
  const QString done = getResText(76) + getResText(204) + getResText(33) + QStringLiteral("!");
  msg(cards ? done : QString::number(count) + QStringLiteral("条 ") + done, ui::vbInformation);
  return true;
}

bool frmLoad::exportCsvFile() {
  ui::WaitCursor wait;
  zkProBar1.setLanguage(state().Language);
  zkProBar1.setSubTitle(windowTitle());
  zkProBar1.setTitle(windowTitle() + QStringLiteral("..."));
  zkProBar1.Refresh();
  struct Close {
    zkProbar::zkProBar& bar;
    ~Close() { bar.setStopAction(1); }
  } closeBar{zkProBar1};

  const QString path = txtPath->text();
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
    msg(path + QStringLiteral(": ") + getResText(174) + getResText(77) + getResText(35) + QStringLiteral("!"),
        ui::vbExclamation);
    return false;
  }
  int last = -1;
  for (int i = 0; i < List1->count(); ++i) {
    QListWidgetItem* it = List1->item(i);
    if (it->checkState() != Qt::Checked) continue;
    if (it->text().mid(50).toLower() == QLatin1String("detail")) it->setCheckState(Qt::Unchecked);
    else last = i;
  }
  if (last < 0) {
    f.close();
    f.remove();
    msg(getResText(214), ui::vbExclamation);
    return false;
  }
  zkProBar1.setValue(10);
  if (stopped()) return true;

  const db::Dialect& d = state().Conn->dialect();
  QStringList header, columns;
  for (int i = 0; i <= last; ++i) {
    QListWidgetItem* it = List1->item(i);
    if (it->checkState() != Qt::Checked) continue;
    header << csvText(it->text().left(30).trimmed());
    columns << d.quote(it->text().mid(50));
  }
  f.write(csvLine(header));
  zkProBar1.setValue(20);
  if (stopped()) return true;

  const bool cards = kind_ == Kind::Cards;
  // Chinese names in pinyin order, the same on both engines.
  const QString sql = cards ? QStringLiteral("select %1 from cards Where toprint=1 order by %2,%3")
                                  .arg(QStringLiteral("%1"), d.pinyin(QStringLiteral("name")), d.pinyin(QStringLiteral("compname")))
                            : QStringLiteral("select %1 from tRsBasic Where fZt=1 order by fCode");
  db::Recordset rs;
  try {
    rs = state().Conn->open(sql.arg(columns.join(QLatin1Char(','))));
  } catch (const db::Error& e) {
    msg(db::userText(e), ui::vbExclamation);
    return false;
  }
  const long total = rs.RecordCount();
  if (total == 0) {
    msg(cards ? getResText(113) : QStringLiteral("目前未有员工记录 !"), ui::vbExclamation);
    return true;
  }
  zkProBar1.setValue(40);
  if (stopped()) return true;
  const QString progress = getResText(219);
  long n = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ++n;
    zkProBar1.setTitle(progress.arg(n).arg(total));
    zkProBar1.setValue(int(std::nearbyint(double(n) * 60.0 / double(total) + 40.0)));
    if (stopped()) return true;
    QStringList items;
    for (int c = 0; c < rs.fieldCount(); ++c) items << csvItem(rs[c]);
    if (f.write(csvLine(items)) < 0) {
      msg(path + QStringLiteral(": ") + getResText(174) + getResText(77) + getResText(35) + QStringLiteral("!"),
          ui::vbExclamation);
      return false;
    }
  }
  f.flush();
  if (cards)
    msg(getResText(27) + getResText(49) + QStringLiteral(" %1").arg(n) + getResText(66) + QStringLiteral("."),
        ui::vbInformation);
  else
    msg(getResText(27) + getResText(76) + QStringLiteral(" %1条 .").arg(n), ui::vbInformation);
  return true;
}

void frmLoad::readCsvHeader() {
  cboListOut->clear();
  QFile f(txtPath->text());
  std::vector<CsvItem> items;
  try {
    if (!f.open(QIODevice::ReadOnly)) throw CsvError(1, QStringLiteral("cannot be read"));
    // The header is the first record, read once from the head of the file: a stray quote
    // may make it run on for many lines, and the rest of a large file is not needed.
    items = readCsvHead(f.read(1 << 20));
  } catch (const CsvError& e) {
    msg(txtPath->text() + QStringLiteral("\n\n") + QStringLiteral("第 %1 行: ").arg(e.line()) + e.message(),
        ui::vbExclamation);
    return;
  }
  if (items.empty()) {
    msg(txtPath->text() + QStringLiteral("\n\n") + getResText(174) + getResText(35) + QStringLiteral("!"),
        ui::vbExclamation);
    return;
  }
  // A header written by another program may end with a comma.
  if (items.size() > 1 && !items.back().quoted && items.back().text.isEmpty()) items.pop_back();
  for (const CsvItem& it : items) cboListOut->addItem(it.text);
  for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
    ListView1->topLevelItem(r)->setText(1, QString());
    ListView1->topLevelItem(r)->setCheckState(0, Qt::Unchecked);
  }
  for (int i = 0; i < cboListOut->count(); ++i) {
    const QString e = cboListOut->itemText(i);
    for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
      QTreeWidgetItem* row = ListView1->topLevelItem(r);
      if (row->text(0) == e) {
        if (row->text(1).isEmpty()) {
          row->setText(1, e);
          row->setCheckState(0, Qt::Checked);
        }
        break;
      }
    }
  }
  cboListOut->setEnabled(true);
  cmdChange->setEnabled(true);
}

void frmLoad::setIdentityMap() {
  for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
    QTreeWidgetItem* row = ListView1->topLevelItem(r);
    row->setCheckState(0, Qt::Checked);
    row->setText(1, row->text(0));
  }
  cboListOut->clear();
  cboListOut->setEnabled(false);
  cmdChange->setEnabled(false);
}

void frmLoad::setPresetMap(const QString& rowList) {
  for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
    ListView1->topLevelItem(r)->setCheckState(0, Qt::Unchecked);
    ListView1->topLevelItem(r)->setText(1, QString());
  }
  for (const QString& piece : rowList.split(QLatin1Char(','))) {
    const int n = piece.trimmed().toInt();
    if (n < 1 || n > ListView1->topLevelItemCount()) continue;
    QTreeWidgetItem* row = ListView1->topLevelItem(n - 1);
    row->setCheckState(0, Qt::Checked);
    row->setText(1, row->text(0));
  }
  cboListOut->clear();
  cboListOut->setEnabled(false);
  cmdChange->setEnabled(false);
}

}  // namespace zk_Load
