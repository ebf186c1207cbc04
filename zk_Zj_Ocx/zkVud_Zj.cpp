#include "zk_Zj_Ocx/zkVud_Zj.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/IdleRelease.h"
#include "db/Probes.h"
#include "settings/Settings.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Zj_Ocx/frmZj.h"
#include "zk_Zj_Ocx/mdlZj.h"
#include "zk_Zj_Ocx/tables.h"

#include <cstdio>

#include <QApplication>
#include <QFileInfo>
#include <array>

namespace zk_Zj_Ocx {

namespace {

struct Member {
  const char* name;
  int id;
};

// The dispatch interface, in type-library order.
constexpr std::array<Member, 16> kMembers = {{{"refresh", 0x60030011},
                                              {"myTaskID", 0x68030010},
                                              {"UserPath", 0x6803000f},
                                              {"myName", 0x6803000e},
                                              {"myDate", 0x6803000d},
                                              {"Password", 0x6803000c},
                                              {"SQLData", 0x6803000b},
                                              {"AlertType", 0x6803000a},
                                              {"Language", 0x68030009},
                                              {"PowerPath", 0x68030008},
                                              {"UserName", 0x68030007},
                                              {"ZgName", 0x68030006},
                                              {"CompName", 0x68030005},
                                              {"myPower", 0x68030004},
                                              {"UserID", 0x68030001},
                                              {"Default", 0x68030000}}};

int16_t short16(const vb::Variant& v) { return int16_t(vb::CInt(v)); }

}  // namespace

zkVud_Zj::zkVud_Zj() {
  ctx_.myPower = QString(350, QLatin1Char('0'));
}

zkVud_Zj::~zkVud_Zj() = default;

frmZj* zkVud_Zj::lastWindow() const { return last_.data(); }

int zkVud_Zj::dispId(const QString& name) {
  const QString n = name.trimmed();
  for (const Member& m : kMembers)
    if (n.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) return m.id;
  return -1;
}

bool zkVud_Zj::setProp(const QString& name, const vb::Variant& value) {
  switch (dispId(name)) {
    case 0x68030010: myTaskID_ = vb::CLng(value); return true;
    case 0x6803000f: ctx_.UserPath = value.toString(); return true;
    case 0x6803000e: myName_ = value.toString(); return true;
    case 0x6803000d: myDate_ = value.toDate(); return true;
    case 0x6803000c: ctx_.Password = value.toString(); return true;
    case 0x6803000b: ctx_.SQLData = short16(value); return true;
    case 0x6803000a: return true;
    case 0x68030009: ctx_.Language = short16(value); return true;
    case 0x68030008: ctx_.PowerPath = value.toString(); return true;
    case 0x68030007: ctx_.UserName = value.toString(); return true;
    case 0x68030006: ctx_.ZgName = value.toString(); return true;
    case 0x68030005: ctx_.CompName = value.toString(); return true;
    case 0x68030004: ctx_.myPower = value.toString(); return true;
    case 0x68030001: ctx_.UserID = value.toString(); return true;
    case 0x68030000: ctx_.Default = value.toString(); return true;
    default: return false;
  }
}

vb::Variant zkVud_Zj::getProp(const QString& name) const {
  switch (dispId(name)) {
    case 0x6803000e: return myName_;
    case 0x6803000a: return 0;
    case 0x68030001: return ctx_.UserID;
    case 0x68030000: return ctx_.Default;
    default: return {};  // put only
  }
}

vb::Variant zkVud_Zj::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (method.compare(QLatin1String("refresh"), Qt::CaseInsensitive) != 0)
    return com::Control::call(method, args);
  if (args.size() != 2) throw com::UnknownMember("refresh takes RunMode and myShowMode");
  refresh(short16(args[0]), short16(args[1]));
  return {};
}

void zkVud_Zj::refresh(int16_t RunMode, int16_t myShowMode) {
  std::unique_ptr<frmZj> made = makeWindow(RunMode);
  if (!made) return;
  ctx_.ShowMode = myShowMode;
  frmZj* form = made.release();
  last_ = form;
  if (myShowMode == 1) {
    ui::showModal(*form);
    delete form;
  } else {
    ui::showModeless(form, true);
  }
}

std::unique_ptr<frmZj> zkVud_Zj::makeWindow(int16_t RunMode) {
  if (ctx_.UserPath.isEmpty() && ctx_.SQLData == 0) return nullptr;
  // The task library's own database, when set, holds the current accounts too.
  const QString taskData = settings::GetSetting(QStringLiteral("belmoth"), QStringLiteral("zkTask"),
                                                QStringLiteral("DataPath"));
  if (!taskData.isEmpty() && QFileInfo(taskData).isFile()) ctx_.UserPath = taskData;
  const QString title = getResText(RunMode == 0 ? 101 : 102, ctx_.Language);
  setLibraryTitle(title);

  ZjContext zc;
  zc.login = ctx_;
  zc.myTaskID = myTaskID_;
  zc.myName = myName_;
  db::ErrorKind failure = db::ErrorKind::Failed;
  int probe = -1;
  if (db::openConnection(uint8_t(ctx_.SQLData), zc.conn, ctx_.UserPath, ctx_.Password, ctx_.UserID, ctx_.Default,
                         &failure) == 1) {
    try {
      probe = db::getTableCount(*zc.conn, QStringLiteral("tAccountDetail"), QStringLiteral("1=2"));
    } catch (const db::Error& e) {
      failure = e.kind();
    }
  }
  // A server out of reach says nothing of the set's version.
  if (probe == -1 && failure == db::ErrorKind::Lost) {
    if (zc.conn && zc.conn->isOpen()) zc.conn->close();
    zjMsgBox(db::Error(failure, QStringLiteral("zkVud_Zj: the account set does not open")).message(), ui::vbCritical);
    return nullptr;
  }
  if (!zc.conn || probe == -1) {
    if (zc.conn && zc.conn->isOpen()) zc.conn->close();
    zjMsgBox(QStringLiteral("系统数据库 ") + ctx_.UserPath + QStringLiteral(" 属早期版本，无 [") + title +
                   QStringLiteral("] 功能。请升级系统！"),
               ui::vbCritical);
    return nullptr;
  }
  // Older account sets get the columns and tables this library added since (fID2 above all).
  for (const db::TableDecl& t : tables()) {
    QString error;
    if (!zc.conn->tolerant([&] { db::ensureTable(*zc.conn, t); }, &error))
      std::fprintf(stderr, "zk_Zj_Ocx: upgrade of %s: %s\n", qPrintable(t.name), qPrintable(error));
  }
  // Work that needs the set to itself (the compaction) closes the windows open on it first.
  db::setWindowsRelease(QStringLiteral("zk_Zj_Ocx"), [](const QString& path) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmZj*>(w); f && f->isVisible() && db::isOpenOnFile(f->context().conn.get(), path) &&
                                             !f->unload(ui::vbFormControlMenu))
        return f->windowTitle();
    return QString();
  });
  auto form = std::make_unique<frmZj>(std::move(zc));
  form->setState(RunMode);
  return form;
}

QVariantMap zkVud_Zj::writeProperties() const {
  QVariantMap m;
  if (!myName_.isEmpty()) m.insert(QStringLiteral("myName"), myName_);
  if (ctx_.Language != 0) m.insert(QStringLiteral("Language"), int(ctx_.Language));
  m.insert(QStringLiteral("AlertType"), QString());
  if (!ctx_.UserName.isEmpty()) m.insert(QStringLiteral("UserName"), ctx_.UserName);
  if (!ctx_.ZgName.isEmpty()) m.insert(QStringLiteral("ZgName"), ctx_.ZgName);
  if (ctx_.myPower != QString(350, QLatin1Char('0'))) m.insert(QStringLiteral("myPower"), ctx_.myPower);
  if (ctx_.ShowMode != 0) m.insert(QStringLiteral("Showmode"), int(ctx_.ShowMode));
  if (!ctx_.UserPath.isEmpty()) m.insert(QStringLiteral("UserPath"), ctx_.UserPath);
  // The password is a secret: never stored with the form.
  if (ctx_.SQLData != 0) m.insert(QStringLiteral("SQLData"), int(ctx_.SQLData));
  if (!ctx_.UserID.isEmpty()) m.insert(QStringLiteral("UserID"), ctx_.UserID);
  if (!ctx_.Default.isEmpty()) m.insert(QStringLiteral("Default"), ctx_.Default);
  return m;
}

void zkVud_Zj::readProperties(const QVariantMap& stored) {
  // Keys match without regard to case, as the property bag's did.
  auto get = [&](const char* key, const QVariant& def) {
    for (auto it = stored.begin(); it != stored.end(); ++it)
      if (it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0) return it.value();
    return def;
  };
  myName_ = get("myName", QString()).toString();
  ctx_.Language = int16_t(get("Language", 0).toInt());
  ctx_.ZgName = get("ZgName", QString()).toString();
  ctx_.myPower = get("myPower", QString(350, QLatin1Char('0'))).toString();
  ctx_.ShowMode = int16_t(get("showmode", 0).toInt());
  ctx_.UserPath = get("UserPath", QString()).toString();
  ctx_.SQLData = int16_t(get("SQLData", 0).toInt());
  ctx_.UserID = get("UserID", QString()).toString();
  ctx_.Default = get("Default", QString()).toString();
}

void registerControls() {
  com::registry().add(QStringLiteral("zkZj_ocx.zkVud_Zj"), [] { return std::make_unique<zkVud_Zj>(); });
}

}  // namespace zk_Zj_Ocx
