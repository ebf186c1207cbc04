#include "zk_Load/zkLoad.h"

#include "com/Registry.h"
#include "vb/Conv.h"
#include "zk_Load/LoadState.h"
#include "zk_Load/frmLoad.h"

#include <QPointer>

namespace zk_Load {

namespace {

bool is(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

const QString kPowerDefault = QString(350, QLatin1Char('0'));

QPointer<frmLoad>& wizardSlot(int index) {
  static QPointer<frmLoad> rs, out;
  return index == 1 ? rs : out;
}

}  // namespace

zkLoad::zkLoad() {
  LoadState& s = state();
  s.SQLData = 0;
  s.Password = QStringLiteral("0");
  s.UserPath.clear();
  s.AccName.clear();
  s.UserName.clear();
  s.ZgName.clear();
  s.myPower = kPowerDefault;
  s.Language = 0;
  s.ShowMode = 0;
  s.UserID.clear();
  s.Default.clear();
}

frmLoad* openWizard(int index) {
  frmLoad* f = wizardSlot(index);
  return f && f->isLoaded() ? f : nullptr;
}

void zkLoad::Refresh(int16_t Index, int16_t State) {
  LoadState& s = state();
  s.helpFile = trimPath(s.PowerPath) + QStringLiteral("\\zkoffice.chm");
  if (Index != 1 && Index != 2) return;
  QPointer<frmLoad>& slot = wizardSlot(Index);
  // A window that has unloaded deletes itself; a new one takes its place.
  if (!slot || !slot->isLoaded()) slot = new frmLoad(Index == 1 ? frmLoad::Kind::Employees : frmLoad::Kind::Cards);
  slot->setIn_Out(State);
  ui::showModeless(slot, true);
}

bool zkLoad::setProp(const QString& name, const vb::Variant& v) {
  LoadState& s = state();
  if (is(name, "SQLData")) s.SQLData = int16_t(vb::CInt(v));
  else if (is(name, "Password")) s.Password = v.toString();
  else if (is(name, "PowerPath")) s.PowerPath = v.toString();
  else if (is(name, "UserPath")) s.UserPath = v.toString();
  else if (is(name, "CompName")) s.CompName = v.toString();
  else if (is(name, "AccName")) s.AccName = v.toString();
  else if (is(name, "UserName")) s.UserName = v.toString();
  else if (is(name, "ZgName")) s.ZgName = v.toString();
  else if (is(name, "myPower")) s.myPower = v.toString();
  else if (is(name, "Language")) s.Language = int16_t(vb::CInt(v));
  else if (is(name, "ShowMode")) s.ShowMode = int16_t(vb::CInt(v));
  else if (is(name, "UserID")) s.UserID = v.toString();
  else if (is(name, "Default")) s.Default = v.toString();
  else return false;
  return true;
}

vb::Variant zkLoad::getProp(const QString& name) const {
  // Every other property is write only.
  if (is(name, "UserID")) return state().UserID;
  if (is(name, "Default")) return state().Default;
  return {};
}

vb::Variant zkLoad::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (is(method, "refresh") && args.size() == 2) {
    Refresh(int16_t(vb::CInt(args[0])), int16_t(vb::CInt(args[1])));
    return {};
  }
  if (is(method, "refresh") && args.empty()) return {};
  throw com::UnknownMember("zkLoad has no method " + method.toStdString());
}

void zkLoad::readProperties(const QVariantMap& stored) {
  auto get = [&](const char* key, const QVariant& def) {
    for (auto it = stored.begin(); it != stored.end(); ++it)
      if (it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0) return it.value();
    return def;
  };
  LoadState& s = state();
  s.SQLData = int16_t(get("SQLData", 0).toInt());
  s.Password = get("Password", QString()).toString();
  s.UserPath = get("UserPath", QString()).toString();
  s.AccName = get("accName", QStringLiteral("Zorvik SoftWare")).toString();
  s.UserName = get("UserName", QString()).toString();
  s.ZgName = get("ZgName", QString()).toString();
  s.myPower = get("myPower", kPowerDefault).toString();
  s.Language = int16_t(get("Language", 0).toInt());
  s.ShowMode = int16_t(get("showmode", 0).toInt());
  s.UserID = get("UserID", QString()).toString();
  s.Default = get("Default", QString()).toString();
}

QVariantMap zkLoad::writeProperties() const {
  const LoadState& s = state();
  QVariantMap m;
  if (s.SQLData != 0) m[QStringLiteral("SQLData")] = s.SQLData;
  if (!s.Password.isEmpty()) m[QStringLiteral("Password")] = s.Password;
  if (!s.UserPath.isEmpty()) m[QStringLiteral("UserPath")] = s.UserPath;
  if (!s.UserName.isEmpty()) m[QStringLiteral("UserName")] = s.UserName;
  if (!s.ZgName.isEmpty()) m[QStringLiteral("ZgName")] = s.ZgName;
  if (s.myPower != kPowerDefault) m[QStringLiteral("myPower")] = s.myPower;
  if (s.Language != 0) m[QStringLiteral("Language")] = s.Language;
  if (s.ShowMode != 0) m[QStringLiteral("Showmode")] = s.ShowMode;
  if (!s.UserID.isEmpty()) m[QStringLiteral("UserID")] = s.UserID;
  if (!s.Default.isEmpty()) m[QStringLiteral("Default")] = s.Default;
  return m;
}

void registerControls() {
  com::registry().add(QStringLiteral("zkLoad_Ocx.zkLoad"), [] { return std::make_unique<zkLoad>(); });
}

}  // namespace zk_Load
