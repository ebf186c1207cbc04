/*
 * Runs a private PostgreSQL server whose data, log and socket live in dir_. The constructor finds
 * the programs, then runs initdb and start(), and stops at the first step that leaves a text in
 * error_. The server programs go through run(), which changes to the postgres user when the test
 * runs as root. Logins need no password at first (initdb's trust); requirePassword() changes that
 * on the running server.
 */
#include "testing/PgServer.h"
#include "db/Connect.h"
#include <QCollator>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

namespace testing {

namespace {

constexpr int kPort = 5432;  // on the folder's own socket: no clash with any other server

QString serverBin() {
  QStringList dirs = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QCollator numeric;
  // Numeric order puts 9 before 10, where plain text order would put 10 first; the loop below
  // starts from the highest.
  numeric.setNumericMode(true);
  std::sort(dirs.begin(), dirs.end(), [&](const QString& a, const QString& b) { return numeric.compare(a, b) < 0; });
  for (auto it = dirs.crbegin(); it != dirs.crend(); ++it) {
    const QString bin = QStringLiteral("/usr/lib/postgresql/") + *it + QStringLiteral("/bin");
    // A version folder can exist without the server programs, so the presence of pg_ctl decides.
    if (QFile::exists(bin + QStringLiteral("/pg_ctl"))) return bin;
  }
  return {};
}

}  // namespace

PgServer::PgServer() {
  bin_ = serverBin();
  if (bin_.isEmpty()) {
    error_ = QStringLiteral("no PostgreSQL server programs installed");
    return;
  }
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder");
    return;
  }
  // The server refuses to run as root: as root the folder goes to the postgres user.
  if (::geteuid() == 0) {
    const passwd* pw = ::getpwnam("postgres");
    // QTemporaryDir makes a folder that only its owner can enter, so without the chown the
    // postgres user could not create the data folder in it.
    if (!pw || ::chown(QFile::encodeName(dir_.path()).constData(), pw->pw_uid, pw->pw_gid) != 0) {
      error_ = QStringLiteral("no postgres user to run the server as");
      return;
    }
  }
  if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-U"),
                                      user(), QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                                      QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                                      QStringLiteral("--no-sync")})) {
    error_ = QStringLiteral("initdb failed");
    return;
  }
  // Only the constructor writes error_, so ok() stays true after a later stop(); running_ follows
  // the server's state.
  if (!start()) error_ = QStringLiteral("the server did not start");
}

PgServer::~PgServer() {
  // A test may have stopped the server already. This runs before dir_ is destroyed, so the server
  // is asked to end while its files still exist.
  if (running_) stop();
}

bool PgServer::run(const QString& program, const QStringList& args) {
  QProcess p;
  QString exe = bin_ + u'/' + program;
  QStringList all = args;
  if (::geteuid() == 0) {
    all.prepend(exe);
    // As root the command becomes runuser -u postgres -- <bin>/initdb -D ...; the -- keeps runuser
    // from reading the program's options as its own.
    all = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + all;
    exe = QStringLiteral("runuser");
  }
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(exe, all);
  // False after 60 seconds, and also when the program could not be started.
  if (!p.waitForFinished(60000)) return false;
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "PgServer: %s: %s\n", qPrintable(program), p.readAll().constData());
    return false;
  }
  return true;
}

bool PgServer::start() {
  // -w waits until the server is ready, so a connection can follow at once. -l gives the server a
  // log file; it outlives pg_ctl and would otherwise keep writing to the pipe of run(). The empty
  // listen_addresses leaves only the socket in dir_.
  running_ = run(QStringLiteral("pg_ctl"),
                 {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-w"), QStringLiteral("-l"),
                  dir_.filePath(QStringLiteral("log")), QStringLiteral("-o"),
                  QStringLiteral("-k %1 -p %2 -c listen_addresses='' -c fsync=off").arg(dir_.path()).arg(kPort),
                  QStringLiteral("start")});
  return running_;
}

bool PgServer::stop() {
  const bool ok = run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")),
                                                 QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                                                 QStringLiteral("stop")});
  // After a failed stop running_ stays true, so the destructor tries again.
  if (ok) running_ = false;
  return ok;
}

bool PgServer::requirePassword() {
  auto admin = connect(QStringLiteral("Master"));
  if (!admin) return false;
  try {
    // The password has to be set while trust still lets this login in; once the rules change, a
    // user without one is locked out.
    admin->execute(QStringLiteral("ALTER USER %1 PASSWORD '%2'").arg(user(), password()));
  } catch (const db::Error& e) {
    std::fprintf(stderr, "PgServer: %s\n", e.what());
    return false;
  }
  admin->close();
  QFile hba(dir_.filePath(QStringLiteral("data/pg_hba.conf")));
  if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      hba.write("local all all scram-sha-256\nhost all all 127.0.0.1/32 scram-sha-256\n") < 0)
    return false;
  // Closing writes out the buffered lines, which must be in the file before the reload makes the
  // server read it.
  hba.close();
  if (!run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("reload")}))
    return false;
  // The server reads the file again a moment after the signal.
  std::shared_ptr<db::Connection> probe;
  // Logs in without a password until that fails, the sign that the new rules apply. The pauses add
  // up to 100 x 50 ms, about 5 seconds, before it gives up.
  for (int i = 0; i < 100; ++i) {
    if (db::openConnection(1, probe, server(), QString(), user(), QStringLiteral("Master")) != 1) return true;
    probe->close();
    QThread::msleep(50);
  }
  return false;
}

QString PgServer::server() const { return dir_.path() + u':' + QString::number(kPort); }

std::shared_ptr<db::Connection> PgServer::connect(const QString& database) const {
  std::shared_ptr<db::Connection> c;
  if (db::openConnection(1, c, server(), password(), user(), database) != 1) return nullptr;
  return c;
}

std::shared_ptr<db::Connection> PgServer::createDatabase(const QString& name) {
  auto admin = connect(QStringLiteral("Master"));
  if (!admin) return nullptr;
  try {
    // The name becomes part of the statement text, as CREATE DATABASE takes no bound parameter for
    // it, so it goes through checkName first.
    admin->execute(QStringLiteral("CREATE DATABASE ") + db::checkName(name));
  } catch (const db::Error& e) {
    std::fprintf(stderr, "PgServer: %s\n", e.what());
    return nullptr;
  }
  admin->close();
  return connect(name);
}

}  // namespace testing
