// The clock commands: tokens, settings and acknowledgement as pure code, and the serial
// clock window talking to a simulated clock on a pseudo-terminal.
#include "KqTest.h"

#include "db/Connect.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zkClock/zk_clock.h"
#include "zk_Kq_Ocx/frmKqMachineTime.h"
#include "zk_Kq_Ocx/mdlKqClock.h"
#include "zk_Kq_Ocx/mdlKqClockLine.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace zk_Kq_Ocx::test {
namespace {

using namespace std::chrono_literals;

TEST(ClockProtocol, ClockSetTokensCarryDateAndMinute) {
  struct Case {
    QDate date;
    QTime time;
    const char* sent;
  };
  // The date goes out as yymmdd and the time as hhmm between 02a15e and 03EE. 2003-03-05 14:07:59
  // gives 030305 and 1407; the seconds are dropped.
  const Case cases[] = {
      {{2003, 3, 5}, {14, 7, 59}, "02a15e030305140703EE"},
      {{2000, 12, 31}, {0, 0}, "02a15e001231000003EE"},
      {{2019, 1, 9}, {23, 59}, "02a15e190109235903EE"},
  };
  for (const Case& c : cases) {
    const QStringList tokens = clockSetTokens(c.date, c.time);
    EXPECT_EQ(tokens.size(), 10);
    EXPECT_EQ(tokens.join(QString()), QString::fromLatin1(c.sent));
  }
}

TEST(ClockProtocol, OfflineTokensAndClockNumber) {
  // The number is filled with zeros on the left to four characters, and a longer one keeps its
  // first four.
  EXPECT_EQ(offlineClockNumber("1"), "0001");
  EXPECT_EQ(offlineClockNumber("123456"), "1234");
  EXPECT_EQ(offlineClockNumber(""), "0000");
  // The clock number appears twice after 02a25d02. With 16 characters of head, five groups of 10
  // and the closing 03, the command has 68 characters in 34 tokens, the length the simulated clock
  // is told to expect for it.
  const QStringList tokens = offlineTokens("0001");
  EXPECT_EQ(tokens.size(), 34);
  EXPECT_EQ(tokens.join(QString()), "02a25d0200010001" + QString("0a05a55aff").repeated(5) + "03");
}

TEST(ClockProtocol, AcknowledgementIgnoresCase) {
  // The acknowledgement is the run 0606060606 anywhere in the text. The last text is one character
  // short of it.
  EXPECT_TRUE(hasClockAck("xx0606060606yy"));
  EXPECT_TRUE(hasClockAck("06060" "60606"));
  EXPECT_FALSE(hasClockAck("060606060"));
}

TEST(ClockProtocol, SettingsFromListPositions) {
  struct Case {
    PortPositions p;
    int port;
    const char* text;
  };
  // Positions are port, rate, data bits, parity and stop bits, all counted from 0. {3, 7, 3, 1, 2}
  // gives port 3 + 1 = 4 and "57600,O,7,2". A position past the end of its list makes the text
  // empty, while the port is still worked out.
  const Case cases[] = {
      {{0, 3, 4, 2, 0}, 1, "9600,N,8,1"},
      {{0, 0, 0, 0, 0}, 1, "1200,E,4,1"},
      {{3, 7, 3, 1, 2}, 4, "57600,O,7,2"},
      {{1, 4, 1, 3, 1}, 2, "14400,M,5,1.5"},
      {{0, 8, 0, 0, 0}, 1, ""},  // no such rate
      {{0, 0, 5, 0, 0}, 1, ""},
  };
  for (const Case& c : cases) {
    const LineSettings s = lineSettings(c.p);
    EXPECT_EQ(s.port, c.port);
    EXPECT_EQ(s.text(), QString::fromLatin1(c.text));
  }
  // What the pseudo-terminal cannot show: the layer asks for 8 data bits and no parity.
  const LineSettings s = lineSettings({0, 3, 4, 2, 0});
  EXPECT_EQ(s.dataBits, 8);
  EXPECT_EQ(s.parity, QLatin1Char('N'));
}

TEST(ClockProtocol, TimingDefaults) {
  // Both values are in seconds. The window tests shorten the reply wait or replace the pause, so
  // only this test pins the defaults.
  const ClockTiming t;
  EXPECT_DOUBLE_EQ(t.stepPause, 0.1);
  EXPECT_DOUBLE_EQ(t.replyTimeout, 5);
}

// A time clock on the master side of a pseudo-terminal pair: it collects what the line
// sends, and once a command of the expected length is in, answers it after about 50 ms.
class SimClock {
 public:
  SimClock() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // On failure no thread is started and slave() stays empty, which the first window test asserts
    // against. The destructor handles this state through its joinable() and master_ checks.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = QString::fromLocal8Bit(ptsname(master_));
    thread_ = std::thread([this] { run(); });
  }
  ~SimClock() {
    // The order matters: stop, then join, then close, so that run() never polls a descriptor that
    // is already closed. run() wakes at least every few milliseconds and sees the flag soon.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) ::close(master_);
  }
  QString slave() const { return slave_; }
  // The answers to the coming commands, one list of pieces per command ({} no answer).
  void answer(int commandBytes, std::vector<std::vector<QByteArray>> replies) {
    std::lock_guard<std::mutex> l(m_);
    // Set this before the command is sent. run() counts commands from the start of the simulation
    // and does not begin again here, so replies_[1] belongs to the second command ever received.
    commandBytes_ = commandBytes;
    replies_ = std::move(replies);
  }
  QByteArray received() {
    std::lock_guard<std::mutex> l(m_);
    return received_;
  }
  termios seen() {
    std::lock_guard<std::mutex> l(m_);
    return seen_;
  }
  bool sawSettings() const { return sawSettings_; }
  // True once the line was closed after it had sent something.
  bool hungUp() {
    // The close is noticed by the other thread, so this gives it up to 100 × 5 ms, half a second,
    // before reporting false.
    for (int i = 0; i < 100 && !hungUp_; ++i) std::this_thread::sleep_for(5ms);
    return hungUp_;
  }

 private:
  void run() {
    // Counts the commands that are complete, whether or not an answer was listed for them.
    size_t answered = 0;
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      // The 5 ms limit lets the loop look at stop_ even when nothing arrives.
      if (::poll(&p, 1, 5) <= 0) continue;
      char buf[256];
      // poll can also return for a hang-up without data; n is then -1 and the closed-line branch
      // below takes it.
      const ssize_t n = (p.revents & POLLIN) ? ::read(master_, buf, sizeof buf) : -1;
      if (n <= 0) {
        // No slave open: the line is closed.
        if (!received().isEmpty()) hungUp_ = true;
        // With no slave open poll returns at once, so without this sleep the loop would spin.
        std::this_thread::sleep_for(2ms);
        continue;
      }
      // New data means that the line is open again, so a second command can be checked for its own
      // close.
      hungUp_ = false;
      std::vector<QByteArray> reply;
      {
        // The lock covers only the bookkeeping. The waits and writes below run on the copied
        // reply, so received() is not held up by them.
        std::lock_guard<std::mutex> l(m_);
        received_.append(buf, int(n));
        // With 68 characters per command the first answer is due at 68 characters and the second
        // at 136. A commandBytes_ of 0 means that the clock only collects.
        if (commandBytes_ > 0 && received_.size() >= int((answered + 1) * size_t(commandBytes_))) {
          tcgetattr(master_, &seen_);  // the slave's settings while it is open
          sawSettings_ = true;
          if (answered < replies_.size()) reply = replies_[answered];
          ++answered;
        }
      }
      for (const QByteArray& piece : reply) {
        // The wait before each piece makes the pieces arrive apart, so the window has to join
        // "06060" and "60606" itself.
        std::this_thread::sleep_for(50ms);
        if (::write(master_, piece.constData(), size_t(piece.size())) < 0) break;
      }
    }
  }

  int master_ = -1;
  QString slave_;
  std::thread thread_;
  std::atomic<bool> stop_{false}, hungUp_{false}, sawSettings_{false};
  // Guards received_, seen_, commandBytes_ and replies_, which the test and the clock thread
  // share. The flags above are atomic and need no lock.
  std::mutex m_;
  QByteArray received_;
  termios seen_{};
  int commandBytes_ = 0;
  std::vector<std::vector<QByteArray>> replies_;
};

// A port that only counts what is asked of it.
struct CountingPort : ClockPort {
  int opens = 0;
  bool open(const LineSettings&) override { return ++opens, true; }
  bool write(const QByteArray&) override { return true; }
  QByteArray read(int) override { return {}; }
  void clearInput() override {}
  void clearOutput() override {}
  void close() override {}
};

class ClockWindow : public testing::AccountSetTest {
 protected:
  ClockWindow() {
    testing::ensureApplication();
    makeTables(conn());
    setKqConnection(accountSet_.connection());
    // The SerialPorts settings map a port name to a device path: COM1 leads to the simulated
    // clock, and COM2 to a path that does not exist, for the failing open.
    settings::SaveSetting("zk_Kq_Ocx", "SerialPorts", "COM1", sim_.slave());
    settings::SaveSetting("zk_Kq_Ocx", "SerialPorts", "COM2", "/nonexistent/ttyZK1");
  }
  void addClock(const QString& id, PortPositions p) {
    conn().execute("INSERT INTO tKq_Machine (fMachineID, fcode, fLocation, fPortComm, fPortRate, fPortData, fPortOdd,"
                   " fPortStop) VALUES (?, 'A', '门口', ?, ?, ?, ?, ?)",
                   {id, p.comm, p.rate, p.data, p.odd, p.stop});
  }
  // The window loaded, short waits, pauses recorded instead of waited.
  std::unique_ptr<frmKqMachineTime> open() {
    auto f = std::make_unique<frmKqMachineTime>();
    f->ensureLoaded();
    f->timing.replyTimeout = 0.4;
    // The recorder writes into the fixture, so the tests can count pauses without spending the
    // time.
    f->timing.pause = [this](double s) { pauses_.push_back(s); };
    f->DTPDate->setDate({2003, 3, 5});
    // Setting the time counts as the operator's change, so Timer1 leaves 14:07 alone and the bytes
    // sent stay predictable.
    f->DTPTime->setTime({14, 7});
    return f;
  }
  ScopedRecord record_;
  SimClock sim_;
  std::vector<double> pauses_;
};

TEST_F(ClockWindow, ClockSetSendsTheDateAndReportsThePiecedAnswer) {
  ASSERT_FALSE(sim_.slave().isEmpty());
  addClock("1", {0, 3, 4, 2, 0});
  sim_.answer(20, {{"06060", "60606"}});
  auto f = open();
  testing::UiDriver ui;
  ui.answer(ui::vbOK);
  f->setMachineClock();
  EXPECT_EQ(ui.shownTexts(), QStringList{"考勤机时钟设置完毕！"});
  EXPECT_EQ(sim_.received(), "02a15e030305140703EE");
  EXPECT_EQ(f->receivedText, "0606060606");
  EXPECT_EQ(f->Text1->toPlainText(), "0606060606");
  // One more pause than the ten tokens; the offline command pauses exactly once per token.
  EXPECT_EQ(pauses_.size(), 11u);
  // 9600,N,8,1 on a raw line without handshake.
  ASSERT_TRUE(sim_.sawSettings());
  const termios t = sim_.seen();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_TRUE(sim_.hungUp());
}

TEST_F(ClockWindow, ClockSetWithoutAnswerFailsAfterTheDefaultWait) {
  addClock("1", {0, 3, 4, 2, 0});
  // Built without open(), so nothing is shortened and this test really waits. No answer was listed
  // either, so the simulated clock takes the 20 characters and stays silent.
  auto f = std::make_unique<frmKqMachineTime>();
  f->ensureLoaded();  // the window's own pauses and wait
  testing::UiDriver ui;
  ui.answer(ui::vbOK);
  f->setMachineClock();
  EXPECT_EQ(ui.shownTexts(), QStringList{"考勤机时钟设置不成功！"});
  EXPECT_EQ(sim_.received().size(), 20);
  EXPECT_TRUE(sim_.hungUp());
}

TEST_F(ClockWindow, OfflineSendsTheClockNumberWithItsPauses) {
  addClock("1", {0, 3, 4, 2, 0});
  conn().execute("INSERT INTO tKq_Machine (fMachineID, fcode) VALUES ('27', 'B')");
  sim_.answer(68, {{"0606060606"}, {}});
  auto f = open();
  ASSERT_EQ(f->Grid1->MaxRows(), 2);
  // The arguments are first column, first row, last column, last row: here columns 1 to 4 of row
  // 1.
  f->Grid1->SetSelection(1, 1, 4, 1);
  testing::UiDriver ui;
  ui.answer(ui::vbOK);
  f->setMachineOffline();
  EXPECT_EQ(ui.shownTexts(), QStringList{"脱机设置OK！"});
  const QByteArray first = "02a25d0200010001" + QByteArray("0a05a55aff").repeated(5) + "03";
  EXPECT_EQ(sim_.received(), first);
  EXPECT_EQ(pauses_, std::vector<double>(34, 0.1));
  EXPECT_TRUE(sim_.hungUp());

  // Nobody answers the second command: the first one's answer does not count for it.
  f->Grid1->SetSelection(1, 2, 4, 2);
  ui.answer(ui::vbOK);
  f->setMachineOffline();
  EXPECT_EQ(ui.shownTexts().last(), "脱机设置不成功！");
  EXPECT_EQ(sim_.received(), first + "02a25d0200270027" + QByteArray("0a05a55aff").repeated(5) + "03");
  // The text of the first answer is still there and contains the acknowledgement, so the failure
  // above shows that only what arrives after the second command counts for it.
  EXPECT_EQ(f->receivedText, "0606060606");
}

TEST_F(ClockWindow, OfflineGivesUpOnNoiseBeforeTheTimeout) {
  addClock("1", {0, 3, 4, 2, 0});
  sim_.answer(68, {{QByteArray(120, 'x')}});
  auto f = open();
  // A clock that never runs out: only the noise can end the wait.
  int calls = 0;
  // Time stands still for 400 calls and then jumps far ahead. If the noise did not end the wait,
  // the jump would, and the test would fail on the call count instead of hanging.
  f->timing.now = [&calls] { return ++calls > 400 ? qint64(1) << 40 : qint64(0); };
  f->timing.replyTimeout = 5;
  f->ChkAll->setChecked(true);
  f->ChkAll_Click();
  testing::UiDriver ui;
  ui.answer(ui::vbOK);
  f->setMachineOffline();
  EXPECT_EQ(ui.shownTexts(), QStringList{"脱机设置不成功！"});
  EXPECT_LT(calls, 400);
  EXPECT_EQ(f->receivedText.size(), 120);
}

TEST_F(ClockWindow, OfflineWithoutSelectedClockOpensNoPort) {
  addClock("1", {0, 3, 4, 2, 0});
  auto f = open();
  auto* port = new CountingPort;
  // The window owns the port from here on; the raw pointer is only for reading the counter while f
  // lives.
  f->port.reset(port);
  testing::UiDriver ui;
  ui.answer(ui::vbOK);
  f->setMachineOffline();
  EXPECT_EQ(ui.shownTexts(), QStringList{"请选择考勤机!"});
  EXPECT_EQ(port->opens, 0);
}

TEST_F(ClockWindow, PortThatCannotBeOpenedEndsTheCommand) {
  struct Case {
    bool clock;  // without a clock every position is 0: COM1 with 4 data bits
    const char* message;
  };
  for (const Case& c : {Case{true, "无法打开通信串口COM2！"}, Case{false, "无法打开通信串口COM1！"}}) {
    // Clears the clock of the previous round, so the second round runs with an empty register.
    conn().execute("DELETE FROM tKq_Machine");
    if (c.clock) addClock("1", {1, 3, 4, 2, 0});
    auto f = open();
    testing::UiDriver ui;
    ui.answer(ui::vbOK);
    f->setMachineClock();
    EXPECT_EQ(ui.shownTexts(), QStringList{QString::fromUtf8(c.message)});
  }
  EXPECT_TRUE(sim_.received().isEmpty());
}

TEST_F(ClockWindow, StatesPickersAndSelection) {
  auto f = std::make_unique<frmKqMachineTime>();
  f->State = 1;
  QTime now(9, 30, 0);
  // The window gets a function that reads the local variable, so changing now moves its clock
  // without waiting. It is set before loading, which already fills DTPTime from it.
  f->currentTime = [&now] { return now; };
  f->ensureLoaded();
  EXPECT_EQ(f->windowTitle(), "清空考勤机数据");
  EXPECT_TRUE(f->CmdSet->isHidden());
  EXPECT_FALSE(f->cmdClear->isHidden());
  EXPECT_EQ(f->Grid1->GetText(4, 0), "上次读取\r最后时间");
  // "全选" on an empty grid selects nothing.
  f->ChkAll->setChecked(true);
  f->ChkAll_Click();
  EXPECT_EQ(f->Grid1->MaxRows(), 0);

  EXPECT_EQ(f->DTPTime->time(), now);
  now = QTime(9, 30, 1);
  // The timer's own update must not count as an edit, or the display would stop following the
  // clock after the first tick.
  f->Timer1_Timer();
  EXPECT_EQ(f->DTPTime->time(), now);
  EXPECT_FALSE(f->timeEdited);
  f->DTPTime->setTime({8, 0});  // the operator's change
  EXPECT_TRUE(f->timeEdited);
  now = QTime(9, 30, 2);
  f->Timer1_Timer();
  EXPECT_EQ(f->DTPTime->time(), QTime(8, 0));

  auto g = std::make_unique<frmKqMachineTime>();
  // State is left at its default here: the window sets clocks, and CmdSet takes the place of the
  // hidden cmdClear.
  g->ensureLoaded();
  EXPECT_EQ(g->windowTitle(), "设置考勤机时钟");
  EXPECT_TRUE(g->cmdClear->isHidden());
  EXPECT_EQ(g->CmdSet->pos(), g->cmdClear->pos());
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
