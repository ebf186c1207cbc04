#include "zk_Zj_Ocx/ByteLimit.h"

#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"

namespace zk_Zj_Ocx {

void limitBytes(QLineEdit* box, int maxBytes, bool numeric) {
  ui::ByteLimitRules rules;
  rules.maxBytes = maxBytes;
  rules.numeric = numeric;
  // A rate or an amount: digits, a sign and a point, never an exponent.
  rules.isNumber = [](const QString& text) {
    if (text.contains(u'e', Qt::CaseInsensitive)) return false;
    if (text == u"-" || text == u"." || text == u"-.") return true;
    double v = 0;
    return vb::parseNumber(text, v);
  };
  rules.pasteTooLong = [maxBytes] {
    ui::MsgBox(QStringLiteral("粘贴的文本超过 %1 个字节，不能粘贴！").arg(maxBytes), ui::vbInformation);
  };
  ui::limitBytes(box, rules);
}

}  // namespace zk_Zj_Ocx
