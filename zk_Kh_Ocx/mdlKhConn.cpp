#include "zk_Kh_Ocx/mdlKhConn.h"

#include "com/Registry.h"
#include "db/Connect.h"

#include <map>

namespace zk_Kh_Ocx {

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
      {"zkUser1", "zkUser_ADO.zkUser"}, {"zkPrint1", "zkPrint_ADO.zkPrint"},
      {"zkBrief1", "zkBrief_ADO.zkBrief"}, {"zkTask1", "zkTask_New.zkTask"},
      {"zkLoad1", "zkLoad_Ocx.zkLoad"},   {"zkVud_Zj1", "zkZj_ocx.zkVud_Zj"},
  };
  for (const auto& [name, id] : ids)
    if (instance == QLatin1String(name)) return QLatin1String(id);
  return {};
}

}  // namespace

KhRecord& kh() {
  static KhRecord r;
  return r;
}

QString getResText(int id) { return res::getResText(strings(), id, kh().Language); }

db::Connection& khConn() { return *connPtr(); }
std::shared_ptr<db::Connection> khConnection() { return connPtr(); }
bool khConnectionOpen() { return connPtr() && connPtr()->isOpen(); }

int openKhConnection() {
  closeKhConnection();
  const KhRecord& r = kh();
  return db::openConnection(r.SQLData, connPtr(), r.UserPath, r.Password, r.UserID, r.Default);
}

void closeKhConnection() {
  if (khConnectionOpen()) connPtr()->close();
}

void setKhConnection(std::shared_ptr<db::Connection> conn) {
  connPtr() = conn ? std::move(conn) : db::Connection::closed();
}

com::Control* khControl(const QString& instance) {
  auto& m = hiddenControls();
  auto it = m.find(instance);
  if (it != m.end()) return it->second.get();
  const QString id = progIdOf(instance);
  if (id.isEmpty()) return nullptr;
  std::unique_ptr<com::Control> c = com::registry().create(id);
  if (!c) return nullptr;
  return m.emplace(instance, std::move(c)).first->second.get();
}

void unloadEmptyForm() { hiddenControls().clear(); }

}  // namespace zk_Kh_Ocx
