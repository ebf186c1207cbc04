#include "zk_Vud_Ocx/mdlVudConn.h"

#include "com/Registry.h"
#include "db/Connect.h"

#include <map>

namespace zk_Vud_Ocx {

namespace {

std::shared_ptr<db::Connection>& connPtr() {
  static std::shared_ptr<db::Connection> c = db::Connection::closed();
  return c;
}

std::map<QString, std::unique_ptr<com::Control>>& hiddenControls() {
  static std::map<QString, std::unique_ptr<com::Control>> m;
  return m;
}

QString progIdOf(const QString& instance) {
  static const std::pair<const char*, const char*> ids[] = {
      {"zkBrief1", "zkBrief_ADO.zkBrief"},
      {"zkPrint1", "zkPrint_ADO.zkPrint"},
      {"zkTvwPnt1", "zkPrint_Treeview.zkTvwPnt"},
      {"zkInform1", "zk_Inform.zkInform"},
  };
  for (const auto& [name, id] : ids)
    if (instance == QLatin1String(name)) return QLatin1String(id);
  return {};
}

}  // namespace

VudRecord& vud() {
  static VudRecord r;
  return r;
}

void setSQLData(int16_t value) {
  vud().SQLData = value;
  vud().dateDelim = value == 0 ? QStringLiteral("#") : QStringLiteral("'");
}

QString getResText(int id) { return res::getResText(strings(), id, vud().Language); }

int openConnection(int16_t sqlMode, std::shared_ptr<db::Connection>& conn, const QString& dataPath,
                   const QString& password, const QString& userId, const QString& defaultDb) {
  return db::openConnection(sqlMode, conn, dataPath, password, userId, defaultDb);
}

db::Connection& vudConn() { return *connPtr(); }
bool vudConnOpen() { return connPtr() && connPtr()->isOpen(); }

bool openVudConn() {
  if (vudConnOpen()) return true;
  const VudRecord& r = vud();
  std::shared_ptr<db::Connection>& c = connPtr();
  if (!c) c = db::Connection::closed();
  openConnection(r.SQLData, c, r.UserPath, r.Password, r.UserID, r.Default);
  return vudConnOpen();
}

void closeVudConn() {
  std::shared_ptr<db::Connection>& c = connPtr();
  if (c && c->isOpen()) {
    try {
      c->close();
    } catch (...) {
      // A connection that cannot close cleanly is dropped all the same.
    }
  }
  c = db::Connection::closed();
}

void setVudConnection(std::shared_ptr<db::Connection> conn) {
  connPtr() = conn ? std::move(conn) : db::Connection::closed();
}

com::Control* vudControl(const QString& instance) {
  auto& m = hiddenControls();
  auto it = m.find(instance);
  if (it != m.end()) return it->second.get();
  const QString id = progIdOf(instance);
  if (id.isEmpty()) return nullptr;
  std::unique_ptr<com::Control> c = com::registry().create(id);
  if (!c) return nullptr;
  return m.emplace(instance, std::move(c)).first->second.get();
}

void releaseEmptyForm() { hiddenControls().clear(); }
bool emptyFormLoaded() { return !hiddenControls().empty(); }

}  // namespace zk_Vud_Ocx
