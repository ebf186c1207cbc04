#pragma once
// The time-clock settings of the account set: the model, card mode and card length kept
// in the first tKq_Rule row, and the clock register tKq_Machine with its port positions.
// Everything runs on kqConn and throws db::Error when a statement fails.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace zk_Kq_Ocx {

// The card-number lengths the model window offers.
inline constexpr int kMinCardLength = 6;
inline constexpr int kMaxCardLength = 10;

struct ClockModel {
  int16_t machineType = 0;  // 0 none, 1 the one supported model
  int16_t idMode = 0;       // 0 normal, 1 registration
  int idLength = kMinCardLength;
};

// The first tKq_Rule row's values, each read as a rounded number (empty or Null 0); a
// length outside the offered ones reads as the shortest. Defaults without a row.
ClockModel loadClockModel();
// Writes the three values into the first tKq_Rule row, adding it when the table is empty;
// the row's other columns stay as they are.
void saveClockModel(const ClockModel& model);

// Positions in the port lists (0 the first entry).
struct PortPositions {
  int16_t comm = 0, rate = 0, data = 0, odd = 0, stop = 0;
};

struct ClockRow {
  QString machineId, code, location, lastTime;
  PortPositions ports;
};

// The listed clocks (a row whose code, name, factory number and placement are all empty
// is left out), by factory number when ordered, else in the table's own order.
// first gets the ports of the table's first row, listed or not; 0s without a row.
std::vector<ClockRow> loadClocks(bool ordered, PortPositions* first = nullptr);
// The ports of the clock with that factory number; nullopt when there is none.
std::optional<PortPositions> clockPorts(const QString& machineId);
// Stores the ports of that clock, adding it when missing. False, storing nothing, for an
// empty factory number.
bool saveClockPorts(const QString& machineId, const PortPositions& ports);
// Stores code and placement of that clock, adding it when missing; its ports stay.
// False, storing nothing, for an empty factory number.
bool saveClock(const QString& machineId, const QString& code, const QString& location);
// Deletes every row with that factory number.
void deleteClock(const QString& machineId);

}  // namespace zk_Kq_Ocx
