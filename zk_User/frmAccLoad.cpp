#include "zk_User/frmAccLoad.h"

#include "db/Connect.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "grid/Grid.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zkTools/zkUpdateRec.h"
#include "ui/FocusReason.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlAccount.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlResource.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_User {

namespace {

const QString kAllData = QStringLiteral("==所有数据==");
const QString kOtherData = QStringLiteral("其它数据");
constexpr int kWidthTw = 8400;
constexpr int kTopHeightTw = 1620;
constexpr int kListHeightTw = 4500;

bool isFile(const QString& path) { return QFileInfo(shell::localPath(path)).isFile(); }

// The same file, however it is spelt.
bool sameFile(const QString& a, const QString& b) {
  if (a.compare(b, Qt::CaseInsensitive) == 0) return true;
  const QString ca = QFileInfo(shell::localPath(a)).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(shell::localPath(b)).canonicalFilePath();
}

}  // namespace

const QColor frmAccLoad::kCopied = QColor(192, 255, 192);
const QColor frmAccLoad::kFailed = QColor(255, 192, 192);

frmAccLoad::frmAccLoad(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmAccLoad"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSizeTw(kWidthTw, kTopHeightTw + kListHeightTw);

  fraTop = new QFrame(this);
  fraList = new QFrame(this);
  for (QFrame* f : {fraTop, fraList}) f->setFrameShape(QFrame::StyledPanel);
  auto* lblAcnt = new QLabel(QStringLiteral("当前套帐:"), fraTop);
  cboAcnt = new QComboBox(fraTop);
  cboAcnt->setObjectName(QStringLiteral("cboAcnt"));
  cboAcnt->setEnabled(false);
  auto* lblPath = new QLabel(QStringLiteral("引入数据库文件:"), fraTop);
  txtLoadPath = new QLineEdit(fraTop);
  txtLoadPath->setObjectName(QStringLiteral("txtLoadPath"));
  cmdPath = new QPushButton(QStringLiteral("..."), fraTop);
  cmdPath->setObjectName(QStringLiteral("cmdPath"));
  auto* lblFunc = new QLabel(QStringLiteral("引入功能模块:"), fraTop);
  cboFunc = new QComboBox(fraTop);
  cboFunc->setObjectName(QStringLiteral("cboFunc"));
  chkList = new QCheckBox(QStringLiteral("列示详细清单"), fraTop);
  chkList->setObjectName(QStringLiteral("chkList"));
  cmdLoad = new QPushButton(QStringLiteral("引入(&L)"), fraTop);
  cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraTop);
  cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
  for (QPushButton* b : {cmdPath, cmdLoad, cmdQuit}) noDefault(b);
  Grid1 = new grid::Grid(fraList);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  chkSelectAll = new QCheckBox(QStringLiteral("全部选入"), fraList);
  chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
  chkClear = new QCheckBox(QStringLiteral("全部覆盖（清空当前套帐的相应数据表的记录）。"), fraList);
  chkClear->setObjectName(QStringLiteral("chkClear"));

  place(fraTop, 60, 45, kWidthTw - 120, kTopHeightTw - 60);
  place(lblAcnt, 120, 120, 1500, 255);
  place(cboAcnt, 1680, 60, 4500, 315);
  place(lblPath, 120, 540, 1500, 255);
  place(txtLoadPath, 1680, 480, 4140, 315);
  place(cmdPath, 5820, 480, 360, 315);
  place(lblFunc, 120, 960, 1500, 255);
  place(cboFunc, 1680, 900, 2700, 315);
  place(chkList, 4500, 930, 1680, 255);
  place(cmdLoad, 6480, 60, 1560, 375);
  place(cmdQuit, 6480, 900, 1560, 375);
  place(fraList, 60, kTopHeightTw, kWidthTw - 120, kListHeightTw - 60);
  place(Grid1, 60, 60, kWidthTw - 240, kListHeightTw - 600);
  place(chkSelectAll, 120, kListHeightTw - 480, 1500, 255);
  place(chkClear, 1800, kListHeightTw - 480, 6000, 255);
  setCancelButton(cmdQuit);

  Grid1->setMaxCols(colMark);
  Grid1->setMaxRows(0);
  const char* headings[] = {"选入", "数据表名", "所属模块", "方式", "强制选入", "强制覆盖", "原表名", " "};
  for (int c = colSelect; c <= colMark; ++c) Grid1->SetText(c, 0, QString::fromUtf8(headings[c - 1]));
  const double widths[] = {5, 22, 14, 5, 8, 8, 0, 4};
  for (int c = colSelect; c <= colMark; ++c) Grid1->setColWidth(c, widths[c - 1]);
  Grid1->setColHidden(colTable, true);

  txtLoadPath->installEventFilter(this);
  connect(cboFunc, qOverload<int>(&QComboBox::activated), this, guarded(this, &frmAccLoad::cboFunc_Click));
  connect(chkList, &QCheckBox::clicked, this, guarded(this, &frmAccLoad::chkList_Click));
  connect(chkSelectAll, &QCheckBox::clicked, this, guarded(this, &frmAccLoad::chkSelectAll_Click));
  connect(chkClear, &QCheckBox::clicked, this, guarded(this, &frmAccLoad::chkClear_Click));
  connect(cmdPath, &QPushButton::clicked, this, guarded(this, &frmAccLoad::cmdPath_Click));
  connect(cmdLoad, &QPushButton::clicked, this, guarded(this, &frmAccLoad::cmdLoad_Click));
  connect(cmdQuit, &QPushButton::clicked, this, guarded(this, &frmAccLoad::cmdQuit_Click));
}

frmAccLoad::~frmAccLoad() = default;

void frmAccLoad::Form_Load() {
  UserState& s = state();
  ui::centerForm(*this);
  setWindowTitle(QStringLiteral("套帐引入"));
  s.myType = 0;
  cboAcnt->addItem(s.accName);
  cboAcnt->setCurrentIndex(0);

  cboFunc->clear();
  cboFunc->addItem(kAllData);
  // Modules in pinyin order on both engines.
  db::Recordset rs = accountConn().open(
      QStringLiteral("SELECT fModel FROM SystemTables WHERE COALESCE(noUse_, 0) <> 1 GROUP BY fModel ORDER BY ") +
      accountConn().dialect().pinyin(QStringLiteral("fModel")));
  for (; !rs.EOF_(); rs.MoveNext()) cboFunc->addItem(rs[0].toString());
  cboFunc->setCurrentIndex(0);
  fillTables();

  if (s.UserName != s.ZgName) {
    cmdLoad->setEnabled(false);
    libMsgBox(QStringLiteral("[") + s.UserName + QStringLiteral("]: ") + getResText(34) + windowTitle() +
                  QStringLiteral(" !"),
              ui::vbCritical);
  } else {
    cmdLoad->setEnabled(true);
  }
  chkList->setChecked(true);
  chkList_Click();
  chkClear->setChecked(true);
  chkClear_Click();
}

void frmAccLoad::fillTables() {
  const QString chosen = cboFunc->currentText();
  QString sql = QStringLiteral(
      "SELECT fSelectType, fTableMemo, fModel, fLoadType, fTableName FROM SystemTables "
      "WHERE COALESCE(noUse_, 0) <> 1");
  db::Params params;
  if (cboFunc->currentIndex() > 0) {
    sql += QStringLiteral(" AND SUBSTR(fModel, 1, 2) = ?");
    params.push_back(chosen.left(2));
  }
  sql += QStringLiteral(" ORDER BY ") + accountConn().dialect().pinyin(QStringLiteral("fModel")) +
         QStringLiteral(", fOrder");
  db::Recordset rs = accountConn().open(sql, params);
  Grid1->setRedraw(false);
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(int(rs.RecordCount()));
  if (rs.RecordCount() > 0) {
    Grid1->setCellType(grid::CellRange::block(colSelect, 1, colSelect, int(rs.RecordCount())), grid::CellType::CheckBox);
    Grid1->setCellType(grid::CellRange::block(colOverwrite, 1, colOverwrite, int(rs.RecordCount())),
                       grid::CellType::CheckBox);
    Grid1->setLock(grid::CellRange::block(colMemo, 1, colModel, int(rs.RecordCount())), true);
    Grid1->setLock(grid::CellRange::block(colForceSelect, 1, colTable, int(rs.RecordCount())), true);
  }
  for (int r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
    const int select = int(rs[0].toLong());
    const int load = int(rs[3].toLong());
    Grid1->SetValue(colSelect, r, select > 0 ? 1 : 0);
    Grid1->SetText(colMemo, r, rs[1].toString());
    Grid1->SetText(colModel, r, rs[2].toString());
    Grid1->SetValue(colOverwrite, r, load > 0 ? 1 : 0);
    Grid1->SetText(colForceSelect, r, select == 2 ? QStringLiteral("是") : QString());
    Grid1->SetText(colForceOverwrite, r, load == 2 ? QStringLiteral("是") : QString());
    Grid1->SetText(colTable, r, rs[4].toString());
  }
  Grid1->setRedraw(true);
  if (chkSelectAll->isChecked()) setColumn(colSelect);
  addSourceRows();
}

void frmAccLoad::readSourceTables(const QString& path) {
  if (path == sourceRead_) return;
  sourceRead_ = path;
  sourceOnly_.clear();
  // Only an account-set file of this program can say what its tables are made of.
  std::shared_ptr<db::Connection> source;
  if (!isFile(path) ||
      db::openConnection(0, source, shell::localPath(path), db::accountSetPassword(), QStringLiteral("admin"), {}) != 1)
    return;
  // The set's own records (its password, function table, import list and stations) never
  // come from another file, whatever an older list of the set names.
  QStringList listed{QStringLiteral("zkdbinfo"), QStringLiteral("tsysfunc"), QStringLiteral("systemtables"),
                     QStringLiteral("stations")};
  for (db::Recordset rs = accountConn().open(QStringLiteral("SELECT fTableName FROM SystemTables")); !rs.EOF_();
       rs.MoveNext())
    listed << rs[0].toString().toLower();
  source->tolerant([&] {
    for (const QString& t : templateTables(*source))
      if (!listed.contains(t.toLower()) && db::isValidName(t)) sourceOnly_ << t;
  });
  source->close();
}

void frmAccLoad::takeSource(const QString& path) {
  const QStringList before = sourceOnly_;
  readSourceTables(path);
  // Another backup's own tables leave the list with it.
  if (!before.isEmpty() && before != sourceOnly_)
    fillTables();
  else
    addSourceRows();
}

void frmAccLoad::addSourceRows() {
  if (cboFunc->currentIndex() != 0 || sourceOnly_.isEmpty()) return;
  QStringList shown;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) shown << Grid1->GetText(colTable, r).toLower();
  for (const QString& t : sourceOnly_) {
    if (shown.contains(t.toLower())) continue;
    const int r = Grid1->MaxRows() + 1;
    Grid1->setMaxRows(r);
    Grid1->setCellType(grid::CellRange::block(colSelect, r, colSelect, r), grid::CellType::CheckBox);
    Grid1->setCellType(grid::CellRange::block(colOverwrite, r, colOverwrite, r), grid::CellType::CheckBox);
    Grid1->setLock(grid::CellRange::block(colMemo, r, colModel, r), true);
    Grid1->setLock(grid::CellRange::block(colForceSelect, r, colTable, r), true);
    Grid1->SetValue(colSelect, r, 1);
    Grid1->SetText(colMemo, r, t);
    Grid1->SetText(colModel, r, kOtherData);
    Grid1->SetValue(colOverwrite, r, 1);
    Grid1->SetText(colTable, r, t);
  }
}

bool frmAccLoad::prepareSourceTable(const QString& path, const QString& table) {
  db::Connection& dest = accountConn();
  // A table the set has keeps its own make: the rows come by the columns both have.
  if (dest.dialect().tableExists(dest, table)) return true;
  std::shared_ptr<db::Connection> source;
  if (db::openConnection(0, source, shell::localPath(path), db::accountSetPassword(), QStringLiteral("admin"), {}) != 1)
    return false;
  QString error;
  const bool ok = dest.tolerant([&] { db::ensureTable(dest, tableDeclOf(*source, table)); }, &error);
  source->close();
  if (!ok) std::fprintf(stderr, "frmAccLoad: table %s not made: %s\n", qPrintable(table), qPrintable(error));
  return ok;
}

void frmAccLoad::setColumn(int col) {
  for (int r = 1; r <= Grid1->MaxRows(); ++r)
    if (Grid1->number(col, r) <= 0) Grid1->SetValue(col, r, 1);
}

void frmAccLoad::cboFunc_Click() { fillTables(); }

void frmAccLoad::chkList_Click() {
  const int height = chkList->isChecked() ? kTopHeightTw + kListHeightTw : kTopHeightTw;
  fraList->setVisible(chkList->isChecked());
  setFixedSizeTw(kWidthTw, height);
}

void frmAccLoad::chkSelectAll_Click() {
  if (chkSelectAll->isChecked()) setColumn(colSelect);
}

void frmAccLoad::chkClear_Click() {
  if (chkClear->isChecked()) setColumn(colOverwrite);
}

bool frmAccLoad::txtLoadPath_LostFocus() {
  const QString path = txtLoadPath->text();
  if (path.trimmed().isEmpty()) return true;
  if (isFile(path)) {
    takeSource(path);
    return true;
  }
  ui::MsgBox(getResText(306), ui::vbCritical, windowTitle());
  missingToldFor_ = path;
  txtLoadPath->clear();
  txtLoadPath->setFocus();
  return false;
}

void frmAccLoad::cmdPath_Click() {
  const QString chosen =
      chooseFile(1, 1, txtLoadPath->text(), windowTitle(), getResText(120) + QStringLiteral("(*.MDB)|*.mdb"));
  if (chosen.isEmpty()) return;
  txtLoadPath->setText(chosen);
  txtLoadPath_LostFocus();
}

void frmAccLoad::cmdLoad_Click() {
  UserState& s = state();
  const QString path = txtLoadPath->text();
  // Leaving the box for this click has just said the file is missing (and emptied the box).
  const bool told = !missingToldFor_.isEmpty() && path.isEmpty();
  missingToldFor_.clear();
  if (told) return;
  if (path.trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("请选择引入的数据库文件!"), ui::vbInformation, windowTitle());
    return;
  }
  if (!isFile(path)) {
    ui::MsgBox(getResText(306), ui::vbInformation, windowTitle());
    txtLoadPath->setFocus();
    return;
  }
  if (sameFile(path, s.UserPath)) {
    ui::MsgBox(QStringLiteral("该数据库文件当前正在使用。"), ui::vbExclamation, windowTitle());
    return;
  }
  if (ui::MsgBox(QStringLiteral("注意：套帐引入“覆盖方式”操作将会清除当前套帐的所有相关数据。") +
                     QStringLiteral("\r\n\r\n") +
                     QStringLiteral("　　　为确保数据安全，可先进行“套帐备份”。是否继续？"),
                 ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK)
    return;
  if (ui::MsgBox(QStringLiteral("开始进行套帐数据引入？"), ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK)
    return;

  ui::WaitCursor wait;
  cmdLoad->setEnabled(false);
  cmdQuit->setEnabled(false);
  // The source's own tables join the list before anything is copied.
  try {
    takeSource(path);
  } catch (const db::Error& e) {
    // Nothing copied yet: the import may run again once the set can be reached.
    ui::setHourglass(false);
    ui::MsgBox(e.message(), ui::vbExclamation, windowTitle());
    cmdLoad->setEnabled(true);
    cmdQuit->setEnabled(true);
    return;
  }
  zkTools::zkUpdateRec copier;
  int tables = 0, failed = 0;
  long long rows = 0;
  // Each table comes in whole in one transaction, or not at all. A server gone stops the
  // run: what came in and what did not are named, and a run again brings the rest.
  bool lost = false;
  QStringList brought, missed;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    if (Grid1->number(colSelect, r) <= 0) continue;
    const bool overwrite = !Grid1->GetText(colMark, r).isEmpty() || Grid1->number(colOverwrite, r) > 0;
    const QString table = Grid1->GetText(colTable, r);
    const grid::CellRange row = grid::CellRange::block(1, r, Grid1->MaxCols(), r);
    int16_t result = zkTools::zkUpdateRec::kFailed;
    if (!lost) {
      try {
        result = prepareSourceTable(path, table)
                     ? copier.TableRecLoad(path, s.UserPath, table, QString(), overwrite ? 1 : 0, s.SQLData, s.UserID,
                                           s.Password, s.Default)
                     : zkTools::zkUpdateRec::kFailed;
      } catch (const db::Error& e) {
        std::fprintf(stderr, "frmAccLoad: table %s: %s\n", qPrintable(table), e.what());
        lost = e.kind() == db::ErrorKind::Lost;
      }
      if (result < 0 && !lost) lost = setOutOfReach();
    }
    if (result == zkTools::zkUpdateRec::kCopied) {
      Grid1->setBackColor(row, kCopied);
      ++tables;
      rows += copier.RowsLoaded();
      brought << Grid1->GetText(colMemo, r);
    } else if (result < 0) {
      Grid1->setBackColor(row, kFailed);
      ++failed;
      missed << Grid1->GetText(colMemo, r);
    }
    Grid1->setTopRow(r);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  s.myType = 1;
  QString done;
  if (lost) {
    done = QStringLiteral("套帐数据引入中断！") + db::serverOutOfReachText() +
           QStringLiteral("\r\n\r\n共引入 %1 个数据表，%2 条记录").arg(tables).arg(rows) +
           (brought.isEmpty() ? QString() : QStringLiteral("：") + brought.join(QStringLiteral("、"))) +
           QStringLiteral("。\r\n未引入：") + missed.join(QStringLiteral("、")) +
           QStringLiteral("。\r\n未引入的数据表其原有数据未变，服务器恢复后可再次引入。");
  } else {
    // What was brought, and what was not: a table that failed keeps its rows and its red row.
    done = QStringLiteral("套帐数据引入完毕！\r\n\r\n共引入 %1 个数据表，%2 条记录。").arg(tables).arg(rows);
    if (failed > 0) done += QStringLiteral("\r\n另有 %1 个数据表未能引入（红色行），其原有数据未变。").arg(failed);
  }
  ui::setHourglass(false);
  ui::MsgBox(done, failed > 0 ? ui::vbExclamation : ui::vbInformation, windowTitle());
  cmdQuit->setEnabled(true);
}

bool frmAccLoad::setOutOfReach() const {
  const UserState& s = state();
  if (s.SQLData == 0) return false;
  std::shared_ptr<db::Connection> probe;
  db::ErrorKind why = db::ErrorKind::Failed;
  if (db::openConnection(uint8_t(s.SQLData), probe, s.UserPath, s.Password, s.UserID, s.Default, &why) == 1) {
    probe->close();
    return false;
  }
  return why == db::ErrorKind::Lost;
}

void frmAccLoad::cmdQuit_Click() { unload(); }

bool frmAccLoad::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtLoadPath) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextChild();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      if (!ui::focusMovedByAnotherWindow(event)) {
        missingToldFor_.clear();
        guard(*this, [this] { txtLoadPath_LostFocus(); });
      }
    }
  }
  return ui::Form::eventFilter(watched, event);
}

}  // namespace zk_User
