#include "zkMoney/zkMoney.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Connection.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zkMoney/frmMoney.h"

#include <QCoreApplication>
#include <QPointer>

namespace zkMoney {

namespace {

// One connection and one window serve the library, as every Action reuses them. The window
// is not owned here: a static would destroy it after the application, which crashes.
struct Library {
  int16_t Language = 0;
  std::shared_ptr<db::Connection> conn;
  QPointer<frmMoney> window;
};

Library& lib() {
  static Library l;
  return l;
}

bool is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

QString getResText(int id) { return res::getResText(strings(), id, lib().Language); }
int16_t libraryLanguage() { return lib().Language; }

zkMoney::zkMoney() : FullName(res::getResText(strings(), 203, 0)) {}
zkMoney::~zkMoney() = default;

void zkMoney::setAction(int value) {
  Library& l = lib();
  l.Language = Language();
  // Opened anew for the set this call names, never an earlier call's set.
  // A set that does not open is said plainly (a server out of reach as such), and no
  // empty window opens.
  db::ErrorKind failure = db::ErrorKind::Failed;
  if (db::openConnection(SQLData(), l.conn, myDataPath, Password(), UserID(), Default(), &failure) != 1) {
    ui::MsgBox(failure == db::ErrorKind::Lost ? db::Error::kindText(failure, l.Language) : db::connectionFailedText(),
               ui::vbExclamation);
    return;
  }
  // Closed with the window: nothing holds the set between calls, so a re-login and the
  // compaction find it free.
  struct CloseAfter {
    std::shared_ptr<db::Connection> conn;
    ~CloseAfter() {
      if (conn && conn->isOpen()) conn->close();
    }
  } closeAfter{l.conn};
  if (!l.window) {
    // Goes as the application ends, while it still stands.
    static const bool cleanup = [] {
      qAddPostRoutine([] { delete lib().window.data(); });
      return true;
    }();
    (void)cleanup;
    l.window = new frmMoney;
  }
  l.window->setConnection(l.conn);
  l.window->setState(value & 0xFF);
  ui::showModal(*l.window);
}

bool zkMoney::setProp(const QString& name, const vb::Variant& value) {
  const QString key = name.trimmed();
  auto text = [&] { return vb::CStr(value); };
  if (is(key, "Action")) setAction(vb::CInt(value));
  else if (is(key, "myDataPath")) myDataPath = text();
  else if (is(key, "myTable")) myTable = text();
  else if (is(key, "myField")) myField = text();
  else if (is(key, "myBriefType")) myBriefType = text();
  else if (is(key, "BriefCode")) BriefCode = text();
  else if (is(key, "BriefName")) BriefName = text();
  else if (is(key, "FullName")) FullName = text();
  else if (is(key, "PassOK")) PassOK = int16_t(vb::CInt(value));
  else if (is(key, "SqlData")) setSQLData(int16_t(vb::CInt(value)));
  else if (is(key, "Password")) setPassword(value.isNull() ? QString() : text());
  else if (is(key, "fieldName1") || is(key, "fieldName2") || is(key, "gridWidth") || is(key, "hAlign") ||
           is(key, "DataType") || is(key, "DataDeci") || is(key, "Formula") || is(key, "H_align"))
    return true;   // kept for the code-table interface; no effect here
  else return com::Control::setProp(name, value);
  return true;
}

vb::Variant zkMoney::getProp(const QString& name) const {
  const QString key = name.trimmed();
  if (is(key, "myBriefType") || is(key, "BriefType")) return myBriefType;
  if (is(key, "BriefCode")) return BriefCode;
  if (is(key, "BriefName")) return BriefName;
  if (is(key, "PassOK")) return int(PassOK);
  return com::Control::getProp(name);
}

void zkMoney::readProperties(const QVariantMap& stored) {
  setLanguage(int16_t(stored.value(QStringLiteral("Language"), 0).toInt()));
  setUserName(stored.value(QStringLiteral("UserName")).toString());
  FullName = stored.value(QStringLiteral("FullName"), QStringLiteral("Belmoth Software")).toString();
  myDataPath = stored.value(QStringLiteral("myDataPath")).toString();
  setSQLData(int16_t(stored.value(QStringLiteral("SqlData"), 0).toInt()));
  setUserID(stored.value(QStringLiteral("UserID")).toString());
  setDefault(stored.value(QStringLiteral("Default")).toString());
}

QVariantMap zkMoney::writeProperties() const {
  QVariantMap out;
  auto put = [&out](const char* key, const QVariant& v, const QVariant& def) {
    if (v != def) out.insert(QString::fromLatin1(key), v);
  };
  put("Language", int(Language()), 0);
  put("UserName", UserName(), QString());
  put("FullName", FullName, res::getResText(strings(), 203, Language()));
  put("myDataPath", myDataPath, QString());
  put("SqlData", int(SQLData()), 0);
  put("UserID", UserID(), QString());
  put("Default", Default(), QString());
  return out;
}

void registerControls() {
  com::registry().add(QStringLiteral("zk_Money.zkMoney"), [] { return std::make_unique<zkMoney>(); });
}

}  // namespace zkMoney
