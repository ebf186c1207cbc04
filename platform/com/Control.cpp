#include "com/Control.h"

#include "vb/Conv.h"

namespace com {

namespace {

// One entry per login-context property: the text fields and the 16-bit ones.
QString LoginContext::*textField(const QString& key) {
  static const std::pair<const char*, QString LoginContext::*> fields[] = {
      {"userpath", &LoginContext::UserPath}, {"powerpath", &LoginContext::PowerPath},
      {"password", &LoginContext::Password}, {"userid", &LoginContext::UserID},
      {"default", &LoginContext::Default},   {"username", &LoginContext::UserName},
      {"zgname", &LoginContext::ZgName},     {"compname", &LoginContext::CompName},
      {"accname", &LoginContext::AccName},   {"mypower", &LoginContext::myPower},
      {"machine", &LoginContext::machine},
  };
  for (const auto& [name, field] : fields)
    if (key == QLatin1String(name)) return field;
  return nullptr;
}

int16_t LoginContext::*shortField(const QString& key) {
  if (key == QLatin1String("sqldata")) return &LoginContext::SQLData;
  if (key == QLatin1String("language")) return &LoginContext::Language;
  if (key == QLatin1String("showmode")) return &LoginContext::ShowMode;
  return nullptr;
}

}  // namespace

bool setLoginMember(LoginContext& context, const QString& name, const vb::Variant& value) {
  const QString key = name.trimmed().toLower();
  if (auto f = textField(key)) {
    context.*f = value.toString();
    return true;
  }
  if (auto f = shortField(key)) {
    context.*f = static_cast<int16_t>(vb::CInt(value));
    return true;
  }
  return false;
}

bool Control::setProp(const QString& name, const vb::Variant& value) { return setLoginMember(ctx_, name, value); }

vb::Variant Control::getProp(const QString& name) const {
  const QString key = name.trimmed().toLower();
  if (auto f = textField(key)) return ctx_.*f;
  if (auto f = shortField(key)) return int(ctx_.*f);
  return {};
}

vb::Variant Control::call(const QString& method, const std::vector<vb::Variant>& args) {
  if (method.compare(QLatin1String("Refresh"), Qt::CaseInsensitive) == 0 && args.empty()) {
    Refresh();
    return {};
  }
  throw UnknownMember("no method " + method.toStdString() + " with " +
                      std::to_string(args.size()) + " argument(s)");
}

}  // namespace com
