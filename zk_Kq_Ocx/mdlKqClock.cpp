/*
 * Keeps the clock model of tKq_Rule and the clock register tKq_Machine, each call running on
 * kqConn with no state held between calls. Reads pass their numeric cells through stored, so a
 * Null or empty cell still gives a usable 16-bit number. The three saves try an UPDATE and add the
 * row only when it met none, both inside one transaction committed at the end.
 */
#include "zk_Kq_Ocx/mdlKqClock.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <algorithm>
#include <cmath>

namespace zk_Kq_Ocx {

namespace {

// A stored number as the lists read it: its text's value rounded, 0 when empty or Null.
int16_t stored(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  const double d = std::round(vb::Val(v.toString()));
  // The clamp must come before the cast, since converting a double outside the int16_t range is
  // undefined; 40000 comes back as 32767.
  return int16_t(std::clamp(d, -32768.0, 32767.0));
}

// Reads the current row, so the caller must have ruled out EOF_ first. The values fill
// PortPositions by place: comm, rate, data, odd, stop.
PortPositions portsOf(const db::Recordset& rs) {
  return {stored(rs[QStringLiteral("fPortComm")]), stored(rs[QStringLiteral("fPortRate")]),
          stored(rs[QStringLiteral("fPortData")]), stored(rs[QStringLiteral("fPortOdd")]),
          stored(rs[QStringLiteral("fPortStop")])};
}

// Shared by loadClocks and clockPorts; portsOf looks the five port columns up by name, so they
// have to stay in this list.
const QString kMachineSelect = QStringLiteral(
    "SELECT fMachineID, fcode, fName, fLocation, flasttime, fPortComm, fPortRate, fPortData, fPortOdd, fPortStop"
    " FROM tKq_Machine");

}  // namespace

ClockModel loadClockModel() {
  ClockModel m;
  db::Recordset rs = kqConn().open(QStringLiteral("SELECT fMachineType, fKqIDMode, fKqIDLenth FROM tKq_Rule"));
  if (rs.EOF_()) return m;
  m.machineType = stored(rs[QStringLiteral("fMachineType")]);
  m.idMode = stored(rs[QStringLiteral("fKqIDMode")]);
  const int len = stored(rs[QStringLiteral("fKqIDLenth")]);
  // A stored 12 fails the test and leaves the default of 6 in place.
  if (len >= kMinCardLength && len <= kMaxCardLength) m.idLength = len;
  return m;
}

void saveClockModel(const ClockModel& model) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // The table holds one row; without a key the update meets that row.
  const db::Params values{model.machineType, model.idMode, double(model.idLength)};
  if (c.execute(QStringLiteral("UPDATE tKq_Rule SET fMachineType = ?, fKqIDMode = ?, fKqIDLenth = ?"), values) == 0)
    c.execute(QStringLiteral("INSERT INTO tKq_Rule (fMachineType, fKqIDMode, fKqIDLenth) VALUES (?, ?, ?)"), values);
  t.commit();
}

std::vector<ClockRow> loadClocks(bool ordered, PortPositions* first) {
  db::Recordset rs = kqConn().open(
      ordered ? kMachineSelect + QStringLiteral(" ORDER BY ") + kqConn().dialect().orderBy(QStringLiteral("fMachineID"))
              : kMachineSelect + QStringLiteral(" ORDER BY fAutoID"));
  // Taken before the loop moves on, so a blank first row still supplies these ports though the
  // loop leaves it out.
  if (first) *first = rs.EOF_() ? PortPositions{} : portsOf(rs);
  std::vector<ClockRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ClockRow r{rs[QStringLiteral("fMachineID")].toString(), rs[QStringLiteral("fcode")].toString(),
               rs[QStringLiteral("fLocation")].toString(), rs[QStringLiteral("flasttime")].toString(), portsOf(rs)};
    // fName counts here but is not handed back: a row with only a name is listed with code,
    // machineId and location empty.
    if ((r.code + rs[QStringLiteral("fName")].toString() + r.machineId + r.location).isEmpty()) continue;
    rows.push_back(r);
  }
  return rows;
}

std::optional<PortPositions> clockPorts(const QString& machineId) {
  db::Recordset rs = kqConn().open(kMachineSelect + QStringLiteral(" WHERE fMachineID = ?"), {machineId});
  if (rs.EOF_()) return std::nullopt;
  return portsOf(rs);
}

bool saveClockPorts(const QString& machineId, const PortPositions& ports) {
  if (machineId.isEmpty()) return false;
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // machineId stands last because it fills the WHERE of the UPDATE and the last column of the
  // INSERT.
  const db::Params values{ports.comm, ports.rate, ports.data, ports.odd, ports.stop, machineId};
  if (c.execute(QStringLiteral("UPDATE tKq_Machine SET fPortComm = ?, fPortRate = ?, fPortData = ?, fPortOdd = ?,"
                               " fPortStop = ? WHERE fMachineID = ?"),
                values) == 0)
    c.execute(QStringLiteral("INSERT INTO tKq_Machine (fPortComm, fPortRate, fPortData, fPortOdd, fPortStop, fMachineID)"
                             " VALUES (?, ?, ?, ?, ?, ?)"),
              values);
  t.commit();
  return true;
}

// A clock added here is given no port values; where those columns are left Null, stored later
// reads them as 0, the first list entry.
bool saveClock(const QString& machineId, const QString& code, const QString& location) {
  if (machineId.isEmpty()) return false;
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  const db::Params values{code, location, machineId};
  if (c.execute(QStringLiteral("UPDATE tKq_Machine SET fcode = ?, fLocation = ? WHERE fMachineID = ?"), values) == 0)
    c.execute(QStringLiteral("INSERT INTO tKq_Machine (fcode, fLocation, fMachineID) VALUES (?, ?, ?)"), values);
  t.commit();
  return true;
}

void deleteClock(const QString& machineId) {
  kqConn().execute(QStringLiteral("DELETE FROM tKq_Machine WHERE fMachineID = ?"), {machineId});
}

}  // namespace zk_Kq_Ocx
