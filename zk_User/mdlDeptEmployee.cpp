#include "zk_User/mdlDeptEmployee.h"

#include "db/Recordset.h"
#include "grid/Sheet.h"
#include "shell/Shell.h"
#include "ui/Dialogs.h"
#include "vb/Conv.h"
#include "zk_User/UserState.h"

#include <QCheckBox>
#include <QComboBox>
#include <cmath>

namespace zk_User {

namespace {

int lastSeparator(const QString& path) {
  return std::max(int(path.lastIndexOf(u'\\')), int(path.lastIndexOf(u'/')));
}

}  // namespace

QString getPathDir(const QString& path) {
  const int p = lastSeparator(path);
  return p < 0 ? path : path.left(p);
}

QString getFileNoExt(const QString& path) {
  const int sep = lastSeparator(path);
  const int dot = int(path.lastIndexOf(u'.'));
  if (dot < 0 || dot < sep) return path;
  return path.left(dot);
}

QString chooseFile(int16_t mode, int16_t filterIndex, const QString& fileName, const QString& title,
                   const QString& filter) {
  ui::FileRequest request;
  request.title = title;
  request.fileName = shell::localPath(fileName);
  request.filter = filter;
  request.filterIndex = filterIndex;
  // Every mode shows the Open dialog, which only offers existing files: mode 1 asks for no more.
  (void)mode;
  const std::optional<QString> chosen = ui::getOpenFileName(request);
  return chosen.value_or(QString());
}

QString getMachineName() { return shell::computerName(); }

void sortByKeyLists(grid::Sheet& sheet, QComboBox* const cboIndex[3], QCheckBox* const chkIndex[3]) {
  std::vector<grid::SortKey> keys;
  for (int k = 0; k < 3; ++k) {
    const int col = cboIndex[k] ? cboIndex[k]->currentIndex() + 1 : 0;
    if (col <= 0) continue;
    keys.push_back({col, !(chkIndex[k] && chkIndex[k]->isChecked())});
  }
  if (sheet.maxRows() < 1 || sheet.maxCols() < 1) return;
  sheet.sort(grid::CellRange::block(1, 1, sheet.maxCols(), sheet.maxRows()), keys);
}

QString paddedPower(const QString& userpower) {
  return (userpower + QString(kPowerLen, QLatin1Char('0'))).left(kPowerLen);
}

QString getUserLevel(db::Connection& conn, const QString& employee) {
  UserState& s = state();
  db::Recordset rs =
      conn.open(QStringLiteral("SELECT * FROM employees WHERE Employee = ? ORDER BY employCode"), {employee});
  int level = -1;
  if (!rs.EOF_()) {
    const double m = rs[QStringLiteral("manager")].toDouble();
    level = int(vb::roundHalfEven(m));
    if (level < 0 || level > 2) level = 0;
  }
  if (level == 1) {
    s.myPower = QString(kPowerLen, QLatin1Char('1'));
  } else if (level == -1) {
    s.myPower = QString(kPowerLen, QLatin1Char('0'));
  } else {
    s.myPower = paddedPower(rs[QStringLiteral("userpower")].toString());
  }
  if (s.ZgName.isEmpty()) {
    db::Recordset owner =
        conn.open(QStringLiteral("SELECT * FROM employees WHERE manager = 1 ORDER BY employCode"));
    if (!owner.EOF_()) s.ZgName = owner[QStringLiteral("Employee")].toString();
  }
  return QString::number(level);
}

void loadFuncPower(db::Connection& conn) {
  // The recordset holds every row in memory, so it outlives the connection.
  auto rs = std::make_shared<db::Recordset>(conn.open(
      QStringLiteral("SELECT * FROM tSysFunc WHERE noUse_ = 0 AND model_name <> '-' ORDER BY Local_ID")));
  state().FuncPower = std::move(rs);
}

int16_t getListIndex(const QComboBox* box, const QString& text) {
  if (!box) return -1;
  for (int i = 0; i < box->count(); ++i)
    if (box->itemText(i) == text) return int16_t(i);
  return -1;
}

}  // namespace zk_User
