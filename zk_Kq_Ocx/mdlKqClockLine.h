#pragma once
// The serial talk with a time clock: the port settings from the register's list positions,
// the clock-set and off-line commands as two-character tokens, the acknowledgement, and a
// session that sends a command and waits for its answer. The port is behind ClockPort so
// that the commands run against a real line or a test's stand-in alike.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

namespace zk_Kq_Ocx {

struct PortPositions;

// What a clock answers when it took a command.
inline const QString kClockAck = QStringLiteral("0606060606");
// The off-line command fails once more than this many characters came without the
// acknowledgement.
inline constexpr int kOfflineNoise = 110;

// The line the positions stand for. ok is false for a position outside its list.
struct LineSettings {
  int port = 1;          // COMn
  int baud = 0;
  QChar parity;          // E, O, N, M, S
  int dataBits = 0;      // 4 to 8
  QString stopBits;      // "1", "1.5", "2"
  bool ok = false;
  // "9600,N,8,1"; "" when not ok.
  QString text() const;
};
LineSettings lineSettings(const PortPositions& positions);

// The ten tokens that set the clock to that date and minute (seconds are not sent).
QStringList clockSetTokens(const QDate& date, const QTime& time);
// The off-line clock number: the first four characters of the cell, "0" in front to four.
QString offlineClockNumber(const QString& cell);
// The 34 tokens that take that clock off line.
QStringList offlineTokens(const QString& clockNumber);
// True when the text holds the acknowledgement, letter case ignored.
bool hasClockAck(const QString& received);

// A serial line. Every call answers false when the line failed; none throws.
class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual bool open(const LineSettings& settings) = 0;
  virtual bool write(const QByteArray& bytes) = 0;
  // Waits up to ms for characters, then answers those waiting (empty when none).
  virtual QByteArray read(int ms) = 0;
  virtual void clearInput() = 0;
  virtual void clearOutput() = 0;
  virtual void close() = 0;
};

// The real serial port. COMn is the device named by the setting COMn of the attendance
// library's "SerialPorts" section, /dev/ttyS<n-1> by default. Raw, no handshake.
class SerialClockPort : public ClockPort {
 public:
  SerialClockPort();
  ~SerialClockPort() override;
  bool open(const LineSettings& settings) override;
  bool write(const QByteArray& bytes) override;
  QByteArray read(int ms) override;
  void clearInput() override;
  void clearOutput() override;
  void close() override;

 private:
  struct Impl;
  Impl* d_;
};

// The device path of COMn.
QString serialDevice(int port);

struct ClockTiming {
  double stepPause = 0.1;     // seconds before each off-line token
  double setPause = 0.02;     // seconds before each clock-set token and before its wait
  double replyTimeout = 5;    // seconds an answer may take
  // Monotonic milliseconds; a steady clock unless a test puts its own.
  std::function<qint64()> now;
  // A pause of that many seconds; a timed wait that keeps reading the line unless a test
  // puts its own (the line is read once after it all the same).
  std::function<void(double)> pause;
};

enum class ClockResult { Acked, NoAck, PortFailed };

// One command at a time on a port. Every character received goes to onReceived as it
// comes; a command looks only at what came after it was sent. The port is closed when a
// command ends, however it ends.
class ClockSession {
 public:
  ClockSession(ClockPort& port, ClockTiming timing, std::function<void(const QString&)> onReceived);

  ClockResult setClock(const LineSettings& line, const QDate& date, const QTime& time);
  ClockResult setOffline(const LineSettings& line, const QString& clockNumber);

 private:
  bool start(const LineSettings& line);
  bool send(const QStringList& tokens, double pause);
  void take(int ms);
  void wait(double seconds);
  qint64 now() const;
  bool waitClockAck() { return waitAck(false); }
  // Also gives up once more than 110 characters came without the acknowledgement.
  bool waitOfflineAck() { return waitAck(true); }
  bool waitAck(bool offline);

  ClockPort& port_;
  ClockTiming timing_;
  std::function<void(const QString&)> onReceived_;
  QString sinceSent_;
};

}  // namespace zk_Kq_Ocx
