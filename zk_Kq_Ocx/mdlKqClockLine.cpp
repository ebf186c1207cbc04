/*
 * Turns list positions into line settings, builds the two commands as tokens and runs them in a
 * ClockSession. A command opens the port with start, writes its tokens with send, waits in waitAck
 * and closes the port on every path. Whatever arrives passes through take, which adds it to
 * sinceSent_ and hands it to onReceived_; waitAck searches only sinceSent_.
 */
#include "zk_Kq_Ocx/mdlKqClockLine.h"

#include "zk_Kq_Ocx/mdlKqClock.h"

#include <algorithm>
#include <chrono>

namespace zk_Kq_Ocx {

namespace {

QString two(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

}  // namespace

QString LineSettings::text() const {
  if (!ok) return {};
  return QStringLiteral("%1,%2,%3,%4").arg(baud).arg(parity).arg(dataBits).arg(stopBits);
}

// Positions comm 0, rate 3, data 4, odd 2 and stop 0 give port 1 and the text 9600,N,8,1.
LineSettings lineSettings(const PortPositions& p) {
  static const int rates[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600};
  static const char parities[] = "EONMS";
  static const char* stops[] = {"1", "1.5", "2"};
  LineSettings s;
  s.port = p.comm + 1;
  // The upper bounds of rate, odd and stop are the lengths of the tables above and must change
  // with them; the check has to pass before the positions serve as indexes.
  s.ok = p.comm >= 0 && p.rate >= 0 && p.rate < 8 && p.odd >= 0 && p.odd < 5 && p.data >= 0 && p.data < 5 &&
         p.stop >= 0 && p.stop < 3;
  if (!s.ok) return s;
  s.baud = rates[p.rate];
  s.parity = QLatin1Char(parities[p.odd]);
  s.dataBits = 4 + p.data;
  s.stopBits = QString::fromLatin1(stops[p.stop]);
  return s;
}

// 5 March 2024, 14:07 gives 02 a1 5e 24 03 05 14 07 03 EE.
QStringList clockSetTokens(const QDate& date, const QTime& time) {
  return {QStringLiteral("02"), QStringLiteral("a1"), QStringLiteral("5e"), two(date.year() % 100),
          two(date.month()),   two(date.day()),      two(time.hour()),     two(time.minute()),
          QStringLiteral("03"), QStringLiteral("EE")};
}

QString offlineClockNumber(const QString& cell) { return cell.left(4).rightJustified(4, QLatin1Char('0')); }

// Eight tokens, five groups of five and a closing one make 34. The number is expected with four
// characters, as offlineClockNumber returns it: 0012 goes in as 00 12 00 12.
QStringList offlineTokens(const QString& clockNumber) {
  const QString a = clockNumber.mid(0, 2), b = clockNumber.mid(2, 2);
  QStringList t{QStringLiteral("02"), QStringLiteral("a2"), QStringLiteral("5d"), QStringLiteral("02"), a, b, a, b};
  for (int i = 0; i < 5; ++i)
    t << QStringLiteral("0a") << QStringLiteral("05") << QStringLiteral("a5") << QStringLiteral("5a")
      << QStringLiteral("ff");
  t << QStringLiteral("03");
  return t;
}

bool hasClockAck(const QString& received) { return received.contains(kClockAck, Qt::CaseInsensitive); }

ClockSession::ClockSession(ClockPort& port, ClockTiming timing, std::function<void(const QString&)> onReceived)
    : port_(port), timing_(std::move(timing)), onReceived_(std::move(onReceived)) {}

qint64 ClockSession::now() const {
  if (timing_.now) return timing_.now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void ClockSession::take(int ms) {
  const QByteArray bytes = port_.read(ms);
  if (bytes.isEmpty()) return;
  const QString text = QString::fromLatin1(bytes);
  sinceSent_ += text;
  if (onReceived_) onReceived_(text);
}

void ClockSession::wait(double seconds) {
  if (timing_.pause) {
    timing_.pause(seconds);
    take(0);
    return;
  }
  // Reading in slices of at most 50 ms keeps onReceived_ fed during the pause; a read that ends
  // early is followed by another until the time is up.
  const qint64 end = now() + qint64(seconds * 1000);
  for (qint64 left = end - now(); left > 0; left = end - now()) take(int(std::min<qint64>(left, 50)));
}

bool ClockSession::start(const LineSettings& line) {
  if (!line.ok || !port_.open(line)) {
    port_.close();
    return false;
  }
  port_.clearOutput();
  return true;
}

// Each token goes out as its two characters, not as one byte, after a pause. What arrives
// meanwhile reaches onReceived_, but the clearing at the end keeps it from counting as the answer.
bool ClockSession::send(const QStringList& tokens, double pause) {
  for (const QString& token : tokens) {
    wait(pause);
    if (!port_.write(token.toLatin1())) return false;
  }
  sinceSent_.clear();
  return true;
}

bool ClockSession::waitAck(bool offline) {
  const qint64 deadline = now() + qint64(timing_.replyTimeout * 1000);
  for (;;) {
    // Looked at before the time limit, so an acknowledgement that came in with the last read still
    // counts.
    if (hasClockAck(sinceSent_)) return true;
    if (offline && sinceSent_.size() > kOfflineNoise) return false;
    const qint64 left = deadline - now();
    if (left < 0) return false;
    take(int(std::clamp<qint64>(left, 1, 50)));
  }
}

ClockResult ClockSession::setClock(const LineSettings& line, const QDate& date, const QTime& time) {
  if (!start(line)) return ClockResult::PortFailed;
  if (!send(clockSetTokens(date, time), timing_.setPause)) {
    port_.close();
    return ClockResult::PortFailed;
  }
  // Drops input still waiting from the sending; the pause after it already collects the answer
  // into sinceSent_, where waitAck finds it.
  port_.clearInput();
  wait(timing_.setPause);
  const bool acked = waitClockAck();
  port_.clearInput();
  port_.clearOutput();
  port_.close();
  return acked ? ClockResult::Acked : ClockResult::NoAck;
}

ClockResult ClockSession::setOffline(const LineSettings& line, const QString& clockNumber) {
  if (!start(line)) return ClockResult::PortFailed;
  if (!send(offlineTokens(clockNumber), timing_.stepPause)) {
    port_.close();
    return ClockResult::PortFailed;
  }
  const bool acked = waitOfflineAck();
  port_.clearOutput();
  port_.clearInput();
  port_.close();
  return acked ? ClockResult::Acked : ClockResult::NoAck;
}

}  // namespace zk_Kq_Ocx
