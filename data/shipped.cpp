/*
 * Gathers the table declarations of the libraries in the build, loads seed files into those
 * tables, and makes the demo month by calling the libraries' own procedures. writeDemo takes
 * stock, attendance, payroll and the link between the last two in that order, because later steps
 * read what earlier ones stored. Several libraries work on a connection held in module state, so
 * their steps set it, fill in the user record and set it back to null at the end. A refused step
 * throws db::Error; the transaction belongs to the caller, who commits only after everything has
 * succeeded.
 */
#include "shipped.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Seed.h"
#include "zkKh/tables.h"
#include "zk_Brief/tables.h"
#include "zk_User/tables.h"
// Libraries that join the build later declare their tables the same way; each is
// compiled in when its target exists (see CMakeLists.txt).
#ifdef ZK_HAS_zk_Pnt
#include "zk_Pnt/tables.h"
#endif
#ifdef ZK_HAS_zk_Task
#include "zk_Task/tables.h"
#endif
#ifdef ZK_HAS_zk_Zj_Ocx
#include "zk_Zj_Ocx/tables.h"
#endif
#ifdef ZK_HAS_zk_Load
#include "zk_Load/tables.h"
#endif
#ifdef ZK_HAS_zkMoney
#include "zkMoney/tables.h"
#endif
#ifdef ZK_HAS_zkCldr
#include "zkCldr/tables.h"
#endif
#ifdef ZK_HAS_zk_Kh_Ocx
#include "zk_Kh_Ocx/tables.h"
#endif
#ifdef ZK_HAS_zk_Rs_Ocx
#include "zk_Rs_Ocx/tables.h"
#endif
#ifdef ZK_HAS_zk_Vud_Ocx
#include "zk_Vud_Ocx/tables.h"
#endif
#ifdef ZK_HAS_zk_Kq_Ocx
#include "zk_Kq_Ocx/tables.h"
#endif
#ifdef ZK_HAS_zk_Gz_Ocx
#include "zk_Gz_Ocx/tables.h"
#endif

#ifdef ZK_HAS_zk_Vud_Ocx
#include "shared/AutoNo.h"
#include "zk_Vud_Ocx/mdlDjApprove.h"
#include "zk_Vud_Ocx/mdlDjSave.h"
#include "zk_Vud_Ocx/mdlVudCk.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudCp.h"
#include "zk_Vud_Ocx/mdlVudDj.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSystem.h"
#endif
#ifdef ZK_HAS_zk_Kq_Ocx
#include "zk_Kq_Ocx/mdlKqDataCalc.h"
#include "zk_Kq_Ocx/mdlKqGz.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#endif
#ifdef ZK_HAS_zk_Gz_Ocx
#include "grid/Grid.h"
#include "zk_Gz_Ocx/mdlGzCalc.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzMonth.h"
#include "zk_Gz_Ocx/mdlGzSet.h"
#endif

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace shipped {

namespace {

// The user the demo's bills, punches and salaries are entered as: the set's owner.
const QString kOwner = QStringLiteral("系统负责人");

// Never returns, so callers go on after the check without an else: a recordset tested for EOF_ can
// be read on the next line. It is marked maybe_unused because its callers are compiled in only
// with their libraries.
[[noreturn, maybe_unused]] void refused(const char* step, const QString& why) {
  throw db::Error(QStringLiteral("demo set: %1: %2").arg(QLatin1String(step), why));
}

// Employee codes in code order.
[[maybe_unused]] QStringList staffCodes(db::Connection& c) {
  // Only rows with fzt = 1 are taken. The order matters, because writeAttendance picks its special
  // cases by position in this list.
  QStringList codes;
  for (db::Recordset rs = c.open(QStringLiteral("SELECT fCode FROM tRsBasic WHERE fzt = 1 ORDER BY fCode"));
       !rs.EOF_(); rs.MoveNext())
    codes << rs[0].toString();
  return codes;
}

#ifdef ZK_HAS_zk_Vud_Ocx
// One bill line: the product's code and the two factors of its amount. {"A001", 50, 95} comes to
// 4750.
struct Line {
  const char* code;
  double sl, dj;
};

// Saves a bill of type on date and approves it, as the bill window does on "存盘" and "审核".
void billApproved(db::Connection& c, int16_t type, const QDate& date, int cardKind, const char* memo,
                  std::initializer_list<Line> lines) {
  using namespace zk_Vud_Ocx;
  DjHead head;
  head.invType = type;
  head.date = date;
  head.ckName = QStringLiteral("总仓");
  head.hb = QStringLiteral("RMB");
  head.memo = QString::fromUtf8(memo);
  head.jbr = QStringLiteral("张伟");
  // Takes the card with the lowest fID of the wanted kind, so the demo seeds must hold at least
  // one card for each kind used below.
  db::Recordset card = c.open(QStringLiteral("SELECT fID FROM cards WHERE fType0 = ? ORDER BY fID"), {cardKind});
  if (card.EOF_()) refused("bill", QStringLiteral("no card of kind %1").arg(cardKind));
  head.khID = int32_t(card[0].toLong());
  const double rate = 0.17;
  std::vector<DjLine> rows;
  for (const Line& l : lines) {
    DjLine d;
    db::Recordset cp = c.open(QStringLiteral("SELECT fCpID FROM tVUD_Cp WHERE fCpCode = ?"), {QString::fromLatin1(l.code)});
    if (cp.EOF_()) refused("bill", QStringLiteral("no product ") + QString::fromLatin1(l.code));
    d.cpID = int32_t(cp[0].toLong());
    d.sl = l.sl;
    d.dj = l.dj;
    d.je = l.sl * l.dj;
    d.taxRate = rate;
    // The tax inside the amount, as the bill grid works it out for the settings' tax way.
    d.tax = std::round(d.je * rate / (1 + rate) * 100) / 100;
    head.total += d.je;
    rows.push_back(d);
  }
  DjShape shape;
  shape.crType1 = type == 1 ? 1 : 2;
  const QString pattern = shared::getInvSet(c, type);
  // getAutoNo works on a copy, so addBill still receives the pattern just as getInvSet returned
  // it.
  QString p = pattern;
  const QString proposal = getAutoNo(date, p, type);
  head.invNo = proposal;
  const DjSaved saved = addBill(head, rows, shape, proposal, pattern);
  if (!saved.ok) refused("bill", saved.refusal.message);
  // The approval needs the key that addBill gave the stored bill, so it can only follow a
  // successful save.
  const ApproveResult approved = runApproval(type, saved.key, 0, false, kOwner, kOwner);
  if (!approved.done) refused("approval", approved.message);
}

// The trial number of every bill type's pattern for the month, as the settings page's
// trial writes it.
void writeTrialNumbers(db::Connection& c, const QDate& month) {
  // All rows are collected before the first UPDATE, so the table is not changed while a recordset
  // is still reading it.
  std::vector<std::pair<vb::Variant, QString>> rows;
  for (db::Recordset rs = c.open(QStringLiteral("SELECT fAutoID, fSetAutoNo FROM tVUD_InvSet")); !rs.EOF_(); rs.MoveNext())
    rows.emplace_back(rs[0], rs[1].toString());
  for (auto& [id, pattern] : rows)
    c.execute(QStringLiteral("UPDATE tVUD_InvSet SET fSetAutoNoTest = ? WHERE fAutoID = ?"),
              {zk_Vud_Ocx::getAutoNo(month, pattern, 99), id});
}

// The order of the steps counts. The settings row is updated before getInvSys runs, the depot
// exists before the products name it, and the products exist before billApproved looks up their
// codes.
void writeInventory(const std::shared_ptr<db::Connection>& conn, const QDate& first) {
  using namespace zk_Vud_Ocx;
  db::Connection& c = *conn;
  // The demo company has chosen its ways: tax inside the amount (as its bills are worked
  // out), moving-average cost per warehouse, commissions from warehouse issues.
  c.execute(QStringLiteral("UPDATE tVUD_InvSys SET fSysDate = ?, fSysDay = 1, fSysTaxWay = 2, fSysCostWay = 1, fSysYjTj = 0"),
            {first});
  writeTrialNumbers(c, first);
  setVudConnection(conn);
  VudRecord& r = vud();
  r.UserName = r.ZgName = kOwner;
  getInvSys();

  CkRow depot;
  depot.code = QStringLiteral("01");
  depot.name = QStringLiteral("总仓");
  depot.memo = QStringLiteral("公司本部仓库");
  addCk(depot);
  CkRow shop;
  shop.code = QStringLiteral("02");
  shop.name = QStringLiteral("门市部");
  shop.memo = QStringLiteral("零售门市");
  shop.type[1] = 1;
  addCk(shop);

  struct Product {
    const char* code;
    const char* name;
    const char* gg;
    const char* unit;
    std::array<double, 4> price;  // cost, wholesale, consignment, retail
  };
  // The bills below repeat these prices: the receipt uses the first of the four and the sale the
  // second, so a change here needs the same change there.
  const Product products[] = {{"A001", "复印纸", "A4 70g", "箱", {95, 120, 115, 135}},
                              {"A002", "中性笔", "0.5mm 黑", "盒", {18.5, 25, 24, 30}},
                              {"A003", "文件夹", "A4 蓝", "个", {3.2, 4.5, 4.2, 6}},
                              {"A004", "计算器", "12位", "台", {36, 48, 45, 58}}};
  for (const Product& p : products) {
    CpRow row;
    row.code = QString::fromLatin1(p.code);
    row.name = QString::fromUtf8(p.name);
    row.gg = QString::fromUtf8(p.gg);
    row.unit = QString::fromUtf8(p.unit);
    row.price = p.price;
    row.ckName = depot.name;
    row.slMin = 5;
    row.slMax = 500;
    // addProduct answers 0 when it has not added the product; the code then names the culprit in
    // the error.
    if (addProduct(row) == 0) refused("product", row.code);
  }

  // The receipt comes before the sale and covers it: of A001 50 come in and 10 go out, of A002 100
  // and 30, of A004 20 and 5. A003 is not sold.
  billApproved(c, 1, first.addDays(4), 1, "首批进货",
               {{"A001", 50, 95}, {"A002", 100, 18.5}, {"A003", 200, 3.2}, {"A004", 20, 36}});
  billApproved(c, 2, first.addDays(15), 2, "办公用品销售", {{"A001", 10, 120}, {"A002", 30, 25}, {"A004", 5, 48}});
  setVudConnection(nullptr);
}
#endif

#ifdef ZK_HAS_zk_Kq_Ocx
// Progress sink for a run without a window: it shows nothing and never asks to stop, so the
// calculation goes through the whole period.
struct SilentProgress : zk_Kq_Ocx::DayItemsProgress {
  void start() override {}
  void progress(int, const QString&, const QString&) override {}
  bool stopRequested() override { return false; }
  void finish() override {}
};

// A month of punches at the clock, working days only, with a late arrival, an absence and
// an evening of overtime among them; then the month's attendance run.
void writeAttendance(const std::shared_ptr<db::Connection>& conn, const QDate& first, const QDate& last) {
  using namespace zk_Kq_Ocx;
  db::Connection& c = *conn;
  const QStringList codes = staffCodes(c);
  for (int e = 0; e < codes.size(); ++e) {
    for (QDate d = first; d <= last; d = d.addDays(1)) {
      if (d.dayOfWeek() > 5) continue;
      // The special cases count employees from 0, so e == 3 is the fourth code. Weekends are
      // skipped first; a case whose day falls on a weekend has no effect, which matters if the
      // demo month is changed.
      if (e == 3 && d.day() == 21) continue;  // absent
      // Spreads the punches without randomness, so each build gives the same rows. The result is a
      // single digit, which the time strings rely on: e = 1 on the 5th gives (7 + 15) % 10 = 2, so
      // 07:52:00 and 17:02:00.
      const int minute = (e * 7 + d.day() * 3) % 10;
      QString in = QStringLiteral("07:5%1:00").arg(minute);
      QString out = QStringLiteral("17:0%1:00").arg(minute);
      if (e == 2 && d.day() == 8) in = QStringLiteral("08:12:00");     // late
      if (e == 5 && d.day() == 14) out = QStringLiteral("19:30:00");   // overtime
      // Arrival and departure become two separate rows of the same employee and date.
      for (const QString& t : {in, out})
        c.execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, ?, ?)"),
                  {codes[e], d, t, kOwner});
    }
  }
  setKqConnection(conn);
  KqRecord& r = kq();
  r.UserName = r.ZgName = kOwner;
  r.ThisDate = first;
  r.ThisDay = 1;
  r.periodStart = first;
  r.periodEnd = last;
  const bool all[6] = {true, true, true, true, true, true};
  SilentProgress progress;
  const DataCalcResult run = runDataCalc(first, last, all, false, progress);
  // The connection is released before the result is checked, so a refusal does not leave it set in
  // the library.
  setKqConnection(nullptr);
  if (run.problems) refused("attendance run", run.report);
}
#endif

#ifdef ZK_HAS_zk_Gz_Ocx
// Builds one row of the salary table. seq is the number that the formulas put in brackets and
// starts at 1, while num starts at 0.
zk_Gz_Ocx::ItemRow item(const char* seq, const char* name, const char* type, int num) {
  zk_Gz_Ocx::ItemRow r;
  r.frow = QString::fromLatin1(seq);
  r.fName = QString::fromUtf8(name);
  r.fsx = QString::fromUtf8(type);
  r.fNum = num;
  r.flj = true;
  return r;
}

// A salary table of six items and three formula lines, its month computed by the
// calculation run and saved as the salary window does.
void writePayroll(const std::shared_ptr<db::Connection>& conn, const QDate& first, const QDate& last) {
  using namespace zk_Gz_Ocx;
  db::Connection& c = *conn;
  setGzConnection(conn);
  GzRecord& r = gz();
  r.UserName = r.ZgName = kOwner;
  r.ThisDate = first;
  r.ThisDay = 1;
  r.InitDate = first;
  r.baseMoneyCode = QStringLiteral("RMB");

  Structure s = newStructure();
  s.name = QStringLiteral("月薪");
  s.fbm = false;
  // Later lines use the results of earlier ones. The first employee has 12000 + 3000 + 0 = 15000
  // in [4], 1500 in [5] and 13500 in [6].
  s.formula = QStringLiteral("[4]=[1]+[2]+[3]\r\n[5]=[4]*0.1\r\n[6]=[4]-[5]");
  s.rows = {item("1", "基本工资", "数字栏", 0), item("2", "岗位津贴", "数字栏", 1), item("3", "加班费", "数字栏", 2),
            item("4", "应发工资", "数字栏", 3), item("5", "代扣社保", "数字栏", 4), item("6", "实发工资", "实发栏", 5)};
  SaveContext ctx;
  ctx.baseMoneyCode = r.baseMoneyCode;
  ctx.employeeCaptions = employeeFieldCaptions(c);
  QStringList said;
  // Nobody can answer a message box here, so each message is collected in said and answered with
  // Cancel. The collected text becomes the reason given by refused.
  ctx.message = [&](const QString& text, int) {
    said << text;
    return 2;  // Cancel
  };
  if (!saveStructure(c, s, ctx)) refused("salary table", said.join(QLatin1Char('\n')));

  SalarySheet sheet;
  // r refers to the library's shared record, and PayCode is not set in this function, so it is
  // read only after saveStructure has run.
  sheet.payCode = r.PayCode;
  sheet.salaryMonth = first;
  sheet.periodEnd = last;
  sheet.message = [&](const QString& m) { said << m; };
  sheet.loadGzbColumns(c, r.PayCode);
  sheet.loadFormulas(c);
  GzbFilter all;
  all.month = first.toString(QStringLiteral("yyyyMM"));
  sheet.loadGzbRows(c, all);  // none stored yet: the grids start empty
  addMissingStaff(c, sheet, all);
  const double base[] = {12000, 8000, 6500, 6000, 5200, 4800};
  const double post[] = {3000, 1500, 1200, 1000, 800, 800};
  for (int row = 1; row <= sheet.employeeRows(); ++row) {
    // Grid rows count from 1 and the arrays from 0. Row 1 takes entry 0 and row 6 entry 5; any
    // further employee also takes entry 5, so a larger staff does not read past the arrays.
    const size_t k = size_t(std::min(row, 6) - 1);
    sheet.Grid1->SetValue(1, row, base[k]);
    sheet.Grid1->SetValue(2, row, post[k]);
    sheet.Grid1->SetValue(3, row, row == 6 ? 150 : 0);
  }
  const CalcOutcome out = calcSalary(c, sheet, first);
  // Any message counts as a failure, even if the calculation reports ok, so saveMonth stores only
  // a month that was computed without remarks.
  if (!out.ok || !said.isEmpty()) refused("salary calculation", out.error + said.join(QLatin1Char('\n')));
  sheet.saveMonth(c);
  setGzConnection(nullptr);
}
#endif

#if defined(ZK_HAS_zk_Kq_Ocx) && defined(ZK_HAS_zk_Gz_Ocx)
// The salary table's attendance variables over the daily records, saved as their window
// saves them and computed for the month as its "数据统计" computes them.
void writePayLink(db::Connection& c, const QDate& first) {
  using namespace zk_Kq_Ocx;
  // Finds the table by the name writePayroll gave it, so that step must come first and both names
  // must stay equal.
  db::Recordset t = c.open(QStringLiteral("SELECT fcode FROM tgzb WHERE fName = ?"), {QStringLiteral("月薪")});
  if (t.EOF_()) refused("attendance variables", QStringLiteral("no salary table"));
  const QString code = t[0].toString();
  const QString month = QStringLiteral("整月");
  auto var = [&](const char* v, const char* name, const char* item, const char* filter, int sumType) {
    return PayVar{QString::fromLatin1(v), QString::fromUtf8(name), QString(), month, QString::fromLatin1(item),
                  QString::fromLatin1(filter), sumType};
  };
  // The two day counts pass the filter ">0" with sumType 1; the two minute figures pass no filter
  // and 0.
  savePayVars(c, code, {var("KQ01", "出勤天数", "t02", ">0", 1), var("KQ02", "迟到分钟", "t03", "", 0),
                        var("KQ03", "旷工天数", "t05", ">0", 1), var("KQ04", "加班分钟", "t06", "", 0)});
  QStringList said;
  const bool done = calcPayVariables(c, first, 1, 1, code, [&](const QString& text, int) { said << text; });
  if (!done || !said.isEmpty()) refused("attendance variables", said.join(QLatin1Char('\n')));
}
#endif

}  // namespace

// Three libraries are always present; each of the others adds its tables only if its macro is
// defined. The order of the appends is also the order in which the template's tables are created
// and seeded.
std::vector<db::TableDecl> accountSetTables() {
  std::vector<db::TableDecl> all;
  auto append = [&](const std::vector<db::TableDecl>& from) { all.insert(all.end(), from.begin(), from.end()); };
  append(zkKh::tables());
  append(zk_Brief::tables());
  append(zk_User::tables());
#ifdef ZK_HAS_zk_Pnt
  append(zk_Pnt::tables());
#endif
#ifdef ZK_HAS_zk_Task
  append(zk_Task::tables());
#endif
#ifdef ZK_HAS_zk_Zj_Ocx
  append(zk_Zj_Ocx::tables());
#endif
#ifdef ZK_HAS_zk_Load
  append(zk_Load::tables());
#endif
#ifdef ZK_HAS_zkMoney
  append(zkMoney::tables());
#endif
#ifdef ZK_HAS_zkCldr
  append(zkCldr::tables());
#endif
#ifdef ZK_HAS_zk_Kh_Ocx
  append(zk_Kh_Ocx::tables());
#endif
#ifdef ZK_HAS_zk_Rs_Ocx
  append(zk_Rs_Ocx::tables());
#endif
#ifdef ZK_HAS_zk_Vud_Ocx
  append(zk_Vud_Ocx::tables());
#endif
#ifdef ZK_HAS_zk_Kq_Ocx
  append(zk_Kq_Ocx::tables());
#endif
#ifdef ZK_HAS_zk_Gz_Ocx
  append(zk_Gz_Ocx::tables());
#endif
  return all;
}

// Walks the tables outside and the files inside, so rows are loaded in declaration order whatever
// the files are called. baseName ends at the first dot and case is ignored, so "Cards.tsv" and
// "cards.more.tsv" would both go into a table named cards, in file name order. Names put into used
// let the caller warn about files that matched no table; used may be null.
void loadSeeds(db::Connection& conn, const std::vector<db::TableDecl>& tables, const QDir& seeds, QSet<QString>* used) {
  const QStringList files = seeds.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
  for (const db::TableDecl& t : tables) {
    for (const QString& file : files) {
      if (QFileInfo(file).baseName().compare(t.name, Qt::CaseInsensitive) != 0) continue;
      db::loadSeedFile(conn, t.name, seeds.filePath(file));
      if (used) used->insert(file);
    }
  }
}

void loadDemoSeeds(db::Connection& conn, const QDir& seeds) {
  // A demo file is the demo company's whole table: its rows take the place of the rows a
  // new set starts with (its own rules, its own base currency among its currencies).
  for (const QString& file : seeds.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
    const QString table = QFileInfo(file).baseName();
    // The table name comes from a file name and becomes part of the SQL text, where an identifier
    // cannot be bound as a parameter. It is therefore checked before the DELETE is built.
    db::checkName(table);
    conn.execute(QStringLiteral("DELETE FROM ") + conn.dialect().quote(table));
    db::loadSeedFile(conn, table, seeds.filePath(file));
  }
}

void writeInventorySettings([[maybe_unused]] db::Connection& conn) {
#ifdef ZK_HAS_zk_Vud_Ocx
  using namespace zk_Vud_Ocx;
  SysSettings s;
  // The starting value, kept when SystemSets has no row or its date is not valid.
  s.sysDate = kDemoMonth;
  // Every list of the settings window holds a choice from the first day: value-added tax,
  // moving-average cost per warehouse, performance from warehouse issues.
  s.taxWay = 2;
  s.costWay = 1;
  s.yjTj = 0;
  // The month the other modules stand in.
  db::Recordset rs = conn.open(QStringLiteral("SELECT SysDate, sysDay FROM SystemSets ORDER BY fID"));
  if (!rs.EOF_()) {
    const QDate d = rs[0].toDate();
    // Moves the date to the first of its month: 2024-03-15 becomes 2024-03-01. A null sysDay below
    // leaves the default of SysSettings in place.
    if (d.isValid()) s.sysDate = QDate(d.year(), d.month(), 1);
    if (!rs[1].isNull()) s.sysDay = int16_t(rs[1].toLong());
  }
  writeSysSettings(conn, s);
  std::vector<MarkedBillType> rows;
  // Numbers the bill types from 1 in list order, since size() is read before the row is added.
  for (BillType& t : defaultBillTypes()) rows.push_back({int(rows.size()) + 1, std::move(t)});
  writeBillTypes(conn, rows);
  // Must follow writeBillTypes, because it reads the patterns back from the stored bill types and
  // updates those rows.
  writeTrialNumbers(conn, s.sysDate);
#endif
}

void writeDemo(const std::shared_ptr<db::Connection>& conn) {
  // Adding a month and taking off a day gives the month's last day whatever its length: 2024-02-01
  // leads to 2024-02-29. This needs kDemoMonth to be the first of a month.
  const QDate first = kDemoMonth, last = first.addMonths(1).addDays(-1);
  conn->execute(QStringLiteral("UPDATE SystemSets SET SysDate = ?, CompDate = ?, sysDay = 1, FullName = ?"),
                {first, first, kDemoCompany});
#ifdef ZK_HAS_zk_Vud_Ocx
  writeInventory(conn, first);
#endif
#ifdef ZK_HAS_zk_Kq_Ocx
  writeAttendance(conn, first, last);
#endif
#ifdef ZK_HAS_zk_Gz_Ocx
  writePayroll(conn, first, last);
#endif
#if defined(ZK_HAS_zk_Kq_Ocx) && defined(ZK_HAS_zk_Gz_Ocx)
  // Comes last, because it needs both the daily records of the attendance run and the salary
  // table.
  writePayLink(*conn, first);
#endif
  (void)last;
}

}  // namespace shipped
