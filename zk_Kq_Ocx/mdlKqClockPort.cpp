/*
 * Runs ClockPort on a QSerialPort with blocking waits, so the calls need no event loop. open
 * leaves the port either fully set up or closed; on a closed port write answers false and read
 * gives nothing.
 */
#include "settings/Settings.h"
#include "zk_Kq_Ocx/mdlKqClockLine.h"

#include <QSerialPort>

namespace zk_Kq_Ocx {

struct SerialClockPort::Impl {
  QSerialPort port;
};

QString serialDevice(int port) {
  return settings::GetSetting(QStringLiteral("zk_Kq_Ocx"), QStringLiteral("SerialPorts"),
                              QStringLiteral("COM%1").arg(port), QStringLiteral("/dev/ttyS%1").arg(port - 1));
}

SerialClockPort::SerialClockPort() : d_(new Impl) {}

SerialClockPort::~SerialClockPort() {
  close();
  delete d_;
}

bool SerialClockPort::open(const LineSettings& s) {
  close();
  // The line takes 5 to 8 data bits and one or two stop bits only.
  if (!s.ok || s.dataBits < 5 || s.dataBits > 8 || (s.stopBits != QLatin1String("1") && s.stopBits != QLatin1String("2")))
    return false;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  switch (s.parity.toLatin1()) {
    case 'E': parity = QSerialPort::EvenParity; break;
    case 'O': parity = QSerialPort::OddParity; break;
    case 'M': parity = QSerialPort::MarkParity; break;
    case 'S': parity = QSerialPort::SpaceParity; break;
    default: break;
  }
  QSerialPort& p = d_->port;
  p.setPortName(serialDevice(s.port));
  if (!p.open(QIODevice::ReadWrite)) return false;
  // Set after opening, so that a value the device refuses shows up here as false and the port is
  // closed again.
  const bool set = p.setBaudRate(s.baud) && p.setDataBits(QSerialPort::DataBits(s.dataBits)) && p.setParity(parity) &&
                   p.setStopBits(s.stopBits == QLatin1String("2") ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                   p.setFlowControl(QSerialPort::NoFlowControl);
  if (!set) {
    p.close();
    return false;
  }
  p.setReadBufferSize(1024);
  return true;
}

bool SerialClockPort::write(const QByteArray& bytes) {
  QSerialPort& p = d_->port;
  if (!p.isOpen() || p.write(bytes) != bytes.size()) return false;
  // Waits until the bytes have left Qt's buffer, so that the caller's pauses fall between tokens;
  // the 1000 ms apply to each wait, not to the whole.
  while (p.bytesToWrite() > 0)
    if (!p.waitForBytesWritten(1000)) return false;
  return p.error() == QSerialPort::NoError;
}

QByteArray SerialClockPort::read(int ms) {
  QSerialPort& p = d_->port;
  if (!p.isOpen()) return {};
  if (p.bytesAvailable() == 0 && !p.waitForReadyRead(ms)) {
    // A quiet line is no failure: a timeout left standing would make the error test at the end of
    // the next write answer false. Other errors are left in place.
    if (p.error() == QSerialPort::TimeoutError) p.clearError();
    return {};
  }
  return p.readAll();
}

void SerialClockPort::clearInput() {
  if (d_->port.isOpen()) d_->port.clear(QSerialPort::Input);
}

void SerialClockPort::clearOutput() {
  if (d_->port.isOpen()) d_->port.clear(QSerialPort::Output);
}

void SerialClockPort::close() {
  if (d_->port.isOpen()) d_->port.close();
  d_->port.clearError();
}

}  // namespace zk_Kq_Ocx
