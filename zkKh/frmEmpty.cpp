#include "zkKh/frmEmpty.h"

#include "com/Registry.h"
#include "vb/Conv.h"
#include "zkCodeSet/zkCodeSet.h"

#include <QCoreApplication>

namespace zkKh {

namespace {

struct Instance {
  const char* name;
  const char* progId;
};

// Identifiers are type library "." class. The customer, import, code-set and personnel
// libraries had non-Latin type library names; theirs are the Latin names of their projects.
const Instance kInstances[] = {
    {"zkCodeSet1", "zk_CodeSet.zkCodeSet"}, {"zkPrint1", "zkPrint_ADO.zkPrint"},
    {"zkLoad1", "zkLoad_Ocx.zkLoad"},       {"zkBrief1", "zkBrief_ADO.zkBrief"},
    {"zkTask1", "zkTask_New.zkTask"},       {"zkVud_Zj1", "zkZj_ocx.zkVud_Zj"},
    {"zkkh1", "zkKh_Ocx.zkkh"},             {"zkMoney1", "zk_Money.zkMoney"},
    {"zkUser1", "zkUser_ADO.zkUser"},       {"zkCalendar1", "zkCldr.zkCalendar"},
    {"zkRs1", "zk_Rs_Ocx.zkRs"},
    {"zkVud1", "zkVud_Ocx.zkVud"},
    {"zkKq1", "zk_Kq_Ocx.zkKq"},
    {"zkGz1", "zk_Gz_Ocx.zkGz"},
};

std::unique_ptr<frmEmpty>& formPtr() {
  static std::unique_ptr<frmEmpty> f;
  return f;
}

// myPass by name on top of the typed control.
class CodeSetByName : public zkCodeSet::zkCodeSet {
 public:
  bool setProp(const QString& name, const vb::Variant& v) override {
    if (name.compare(QLatin1String("myPass"), Qt::CaseInsensitive) != 0) return Control::setProp(name, v);
    setMyPass(int16_t(vb::CInt(v)));
    return true;
  }
  vb::Variant getProp(const QString& name) const override {
    if (name.compare(QLatin1String("myPass"), Qt::CaseInsensitive) != 0) return Control::getProp(name);
    return int(myPass());
  }
};

}  // namespace

frmEmpty::frmEmpty(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("frmEmpty")); }

frmEmpty::~frmEmpty() = default;

QString frmEmpty::progId(const QString& instance) {
  for (const Instance& i : kInstances)
    if (instance == QLatin1String(i.name)) return QLatin1String(i.progId);
  return {};
}

com::Control* frmEmpty::control(const QString& instance) {
  ensureLoaded();
  auto it = controls_.find(instance);
  if (it != controls_.end()) return it->second.get();
  const QString id = progId(instance);
  if (id.isEmpty()) return nullptr;
  std::unique_ptr<com::Control> c = com::registry().create(id);
  if (!c) return nullptr;
  return controls_.emplace(instance, std::move(c)).first->second.get();
}

void frmEmpty::Form_Unload(int&) { controls_.clear(); }

frmEmpty& emptyForm() {
  if (!formPtr()) {
    // However main ends, the form and its controls go while the application still stands.
    static const bool cleanup = [] {
      qAddPostRoutine(unloadEmptyForm);
      return true;
    }();
    (void)cleanup;
    formPtr() = std::make_unique<frmEmpty>();
  }
  return *formPtr();
}

bool emptyFormExists() { return formPtr() != nullptr; }

void unloadEmptyForm() {
  if (!formPtr()) return;
  formPtr()->unload();
  formPtr().reset();
}

void registerCodeSetControl() {
  com::registry().add(QStringLiteral("zk_CodeSet.zkCodeSet"), [] { return std::make_unique<CodeSetByName>(); });
}

}  // namespace zkKh
