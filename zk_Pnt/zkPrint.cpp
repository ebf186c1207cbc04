#include "zk_Pnt/zkPrint.h"
#include "db/Error.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "print/PrinterService.h"
#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmPntSet.h"
#include "zk_Pnt/mdlCellText.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/mdlLayout.h"
#include "zk_Pnt/mdlPnt.h"
#include "zk_Pnt/mdlTask.h"
#include "zk_Pnt/tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QDynamicPropertyChangeEvent>
#include <QFileInfo>
#include <QVariant>
#include <cmath>
#include <cstdio>

namespace zk_Pnt {

namespace {

std::function<QStringList()>& printerList() {
  static std::function<QStringList()> f;
  return f;
}

QStringList installedPrinters() {
  return printerList() ? printerList()() : print::PrinterService::printerNames();
}

// Backslash paths of the callers, joined with "/" on this system.
QString localPath(const QString& p) { return QDir::fromNativeSeparators(QString(p).replace(QLatin1Char('\\'), QLatin1Char('/'))); }

// A number as its own text: up to 15 significant digits, "." as the point, no exponent.
QString numberOwnText(double d) {
  QString t = QString::number(d, 'g', 15);
  if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
    const int intDigits = std::abs(d) < 1 ? 1 : int(std::floor(std::log10(std::abs(d)))) + 1;
    t = QString::number(d, 'f', std::max(0, 15 - intDigits));
    if (t.contains(QLatin1Char('.'))) {
      while (t.endsWith(QLatin1Char('0'))) t.chop(1);
      if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
  }
  return t;
}

void closeConnection() {
  PntState& s = state();
  if (s.conn && s.conn->isOpen()) s.conn->close();
  s.conn.reset();
}

// The required members, in the order they are checked: the first that fails is reported.
bool requiredMembersSet() {
  const PntState& s = state();
  int caption = 0;
  if (s.FullName.isEmpty()) caption = 504;
  else if (s.userpath.isEmpty() && s.SqlData == 0) caption = 715;
  else if (s.myName.isEmpty() && s.myPower1 < 2) caption = 506;
  if (caption == 0) return true;
  ui::MsgBox(getResText(617) + QStringLiteral("[") + getResText(caption) + QStringLiteral("]!"), ui::vbCritical,
             printerSetTitle());
  return false;
}

bool isDesignDatabase(const QString& path) {
  const QString tail = path.right(11).toLower();
  return tail == QStringLiteral("\\design.mdb") || tail == QStringLiteral("design0.mdb") ||
         tail == QStringLiteral("design1.mdb");
}

// Layout files of the caller's grid: its saved task layout, then the cells it handed over.
void loadTaskLayout() {
  PntState& s = state();
  if (s.PowerPath.isEmpty() || !s.Pgrid) return;
  const QString dir = localPath(s.PowerPath);
  const QString layout = dir + QLatin1Char('/') + s.myName + QStringLiteral(".SS3");
  const QString cells = dir + QStringLiteral("/tmp.TB2");
  if (QFileInfo::exists(layout) && QFileInfo::exists(cells)) {
    s.Pgrid->LoadFromFile(layout);
    s.Pgrid->LoadTabFile(cells);
  }
}

void numberRows() {
  PntState& s = state();
  if (s.intVar3 != 1 || !s.Pgrid) return;
  grid::Grid& g = *s.Pgrid;
  const int r0 = s.intVar1 > 0 ? s.intVar1 : 0;
  if (g.GetText(0, r0).isEmpty()) g.SetText(0, r0, QStringLiteral("No"));
  for (int r = r0 + 1; r <= g.MaxRows(); ++r) g.SetText(0, r, QString::number(r - r0));
}

void gridRequest() {
  PntState& s = state();
  loadTaskLayout();
  numberRows();
  loadPrintTask();
  showPrintSettings(s.showmode);
}

void reportRequest() {
  PntState& s = state();
  s.zoom = 1.0;
  ReportHooks& h = reportHooks();
  if (s.myPower1 != 0) {
    s.layout.currentPage = 1;
    if (h.designer) h.designer();
  } else {
    if (h.printDirect) h.printDirect();
    closeConnection();
    s.RecSource = nullptr;
    setReportData(nullptr);
  }
}

}  // namespace

void setPrinterList(std::function<QStringList()> list) { printerList() = std::move(list); }

QString designPassword() {
  return settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkPrint"), QStringLiteral("DesignPassword"),
                              kDesignPasswordDefault);
}

zkPrint::zkPrint() { resetState(); }

zkPrint::~zkPrint() {
  // The last instance going away leaves the function table empty, as a new one finds it.
  state().functionTable.assign(1, FunctionRow{});
}

void zkPrint::setPFunt(const QStringList& pairs) {
  if (pairs.size() % 2 != 0) return;
  std::vector<FunctionRow>& table = state().functionTable;
  table.clear();
  for (int k = 0; k + 1 < pairs.size(); k += 2) {
    FunctionRow row;
    const QString& name = pairs.at(k);
    const int tab = int(name.indexOf(QLatin1Char('\t')));
    row.key = tab >= 0 ? name.mid(tab + 1) : name;
    row.display = tab >= 0 ? name.left(tab) : name;
    row.value = pairs.at(k + 1);
    table.push_back(row);
  }
  if (table.empty()) table.push_back(FunctionRow{});
}

void zkPrint::setPField(const QStringList& pairs) {
  std::vector<FieldRow>& list = state().fieldList;
  list.clear();
  for (int k = 0; k + 1 < pairs.size(); k += 2) list.push_back(FieldRow{pairs.at(k), pairs.at(k + 1)});
  if (list.empty()) list.push_back(FieldRow{});
}

void zkPrint::setPgrid(grid::Grid* g) {
  PntState& s = state();
  s.Pgrid = g;
  if (s.PowerPath.isEmpty() || !g) return;
  const QString dir = shared::trimPath(s.PowerPath) + QStringLiteral("\\Sheet");
  const QString local = localPath(dir);
  const bool ok = (QFileInfo(local).isDir() || QDir().mkdir(local)) &&
                  g->SaveToFile(local + QStringLiteral("/tmp.SS3"), false) &&
                  g->SaveTabFile(local + QStringLiteral("/tmp.TB2"));
  s.PowerPath = ok ? dir : QString();
}

void zkPrint::setPgrid2(grid::Grid* g) { state().Pgrid2 = g; }

void zkPrint::setRecSource(QObject* rows) { state().RecSource = rows; }

void zkPrint::seteNumber(const QString& v) {
  PntState& s = state();
  s.eNumber = v;
  double d;
  if (!v.trimmed().isEmpty() && vb::parseNumber(v, d) && std::isfinite(d))
    s.cNumber = amountInWords(numberOwnText(d));
  else
    s.cNumber.clear();
}

bool zkPrint::event(QEvent* e) {
  if (e->type() == QEvent::DynamicPropertyChange) {
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
    const QVariant v = property(name.constData());
    if (name == "Pgrid") setPgrid(qobject_cast<grid::Grid*>(v.value<QObject*>()));
    else if (name == "Pgrid2") setPgrid2(qobject_cast<grid::Grid*>(v.value<QObject*>()));
    else if (name == "PFunt") setPFunt(v.toStringList());
    else if (name == "PField") setPField(v.toStringList());
    else if (name == "RecSource") {
      // A module hands its rows over as a recordset; other objects are kept as they come.
      if (v.metaType() == QMetaType::fromType<std::shared_ptr<db::Recordset>>()) setReportData(v.value<std::shared_ptr<db::Recordset>>());
      else setRecSource(v.value<QObject*>());
    }
  }
  return QObject::event(e);
}

bool zkPrint::setProp(const QString& name, const vb::Variant& v) {
  PntState& s = state();
  const QString n = name.toLower();
  auto i16 = [&] { return int16_t(vb::CInt(v)); };
  if (n == u"fullname") s.FullName = v.toString();
  else if (n == u"acctname") s.AcctName = v.toString();
  else if (n == u"username") s.UserName = v.toString();
  else if (n == u"userpath") s.userpath = v.toString();
  else if (n == u"myname") s.myName = v.toString();
  else if (n == u"printtitle") s.PrintTitle = v.toString();
  else if (n == u"tabletype") s.TableType = v.toString();
  else if (n == u"password") s.Password = v.toString();
  else if (n == u"userid") s.UserID = v.toString();
  else if (n == u"default") s.Default = v.toString();
  else if (n == u"powerpath") s.PowerPath = v.toString();
  else if (n == u"enumber") seteNumber(v.toString());
  else if (n == u"cnumber" || n == u"ctitle") {
  }  // no effect
  else if (n == u"mytype") s.myType = i16();
  else if (n == u"mypower1") s.myPower1 = i16();
  else if (n == u"intvar1") s.intVar1 = i16();
  else if (n == u"intvar2") s.intVar2 = i16();
  else if (n == u"intvar3") s.intVar3 = i16();
  else if (n == u"language") s.Language = i16();
  else if (n == u"sqldata") s.SqlData = i16();
  else if (n == u"showmode") s.showmode = i16();
  else if (n == u"graphics") s.graphics = i16();
  else if (n == u"table2") s.table2 = i16();
  else return false;
  return true;
}

vb::Variant zkPrint::getProp(const QString& name) const {
  const PntState& s = state();
  const QString n = name.toLower();
  if (n == u"fullname") return s.FullName;
  if (n == u"acctname") return s.AcctName;
  if (n == u"username") return s.UserName;
  if (n == u"mytype") return int(s.myType);
  if (n == u"mypower1") return int(s.myPower1);
  if (n == u"intvar1") return int(s.intVar1);
  if (n == u"intvar2") return int(s.intVar2);
  if (n == u"ctitle") return QString();
  if (n == u"cnumber") return s.cNumber;
  if (n == u"enumber") return s.eNumber;
  if (n == u"sqldata") return int(s.SqlData);
  if (n == u"password") return s.Password;
  if (n == u"userid") return s.UserID;
  if (n == u"default") return s.Default;
  return {};
}

vb::Variant zkPrint::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (method.compare(QStringLiteral("Refresh"), Qt::CaseInsensitive) == 0 && args.empty()) {
    Refresh();
    return {};
  }
  throw com::UnknownMember(method.toStdString());
}

void zkPrint::Refresh() {
  PntState& s = state();
  s.appTitle = s.FullName.isEmpty() ? getResText(501) : s.FullName;
  ReportHooks& hooks = reportHooks();
  if (s.myType == 100) {
    if (hooks.importFormats) hooks.importFormats();
    return;
  }
  const QStringList printers = installedPrinters();
  if (printers.isEmpty()) {
    ui::MsgBox(getResText(714), ui::vbCritical, printerSetTitle());
    return;
  }
  if (print::PrinterService::defaultPrinterName().isEmpty()) {
    ui::MsgBox(getResText(490) + getResText(538) + QStringLiteral(": ") + getResText(714), ui::vbCritical,
               getResText(490));
    return;
  }
  if (!requiredMembersSet()) return;
  // A list without rows, or with empty ones only (a window's list before its query), is said
  // here, before any window or question: its print would be a blank sheet.
  if (s.myType == 0 && (!s.Pgrid || s.Pgrid->MaxRows() == 0 || !hasPrintableRows())) {
    ui::MsgBox(getResText(716) + QStringLiteral(" !"), ui::vbCritical, printerSetTitle());
    return;
  }
  if (isDesignDatabase(s.userpath)) s.Password = designPassword();
  std::shared_ptr<db::Connection> conn;
  db::openConnection(uint8_t(s.SqlData), conn, s.userpath, s.Password, s.UserID, s.Default);
  s.conn = conn ? conn : db::Connection::closed();
  try {
    if (s.myType == 0) gridRequest();
    else reportRequest();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: Refresh: %s\n", e.what());
    pntMsgBox(getResText(9001) + db::userText(e), ui::vbExclamation);
  }
  if (s.myType == 0) {
    s.table2 = 0;
    s.intVar1 = 0;
    s.intVar3 = 1;
    s.PowerPath.clear();
  }
  if (s.showmode == 1) {
    s.pdf.reset();   // one PDF file a request
    closeConnection();
  }
}

void registerControls() {
  com::registry().add(QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<zkPrint>(); });
}

}  // namespace zk_Pnt
