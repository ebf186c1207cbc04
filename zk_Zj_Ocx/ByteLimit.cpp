#include "zk_Zj_Ocx/ByteLimit.h"

#include "shared/Helpers.h"
#include "vb/Conv.h"

#include <QLineEdit>
#include <QValidator>

namespace zk_Zj_Ocx {

namespace {

// A validator sees every change of the box's text, whatever way it came in.
class ByteLimitValidator : public QValidator {
 public:
  ByteLimitValidator(int maxBytes, bool numeric, QObject* parent)
      : QValidator(parent), maxBytes_(maxBytes), numeric_(numeric) {}
  State validate(QString& input, int&) const override {
    if (maxBytes_ > 0 && shared::getByteLen(input) > maxBytes_) return Invalid;
    if (numeric_ && !input.isEmpty()) {
      if (input.contains(u'e', Qt::CaseInsensitive)) return Invalid;
      double v = 0;
      if (input != u"-" && input != u"." && input != u"-." && !vb::parseNumber(input, v)) return Invalid;
    }
    return Acceptable;
  }

 private:
  int maxBytes_;
  bool numeric_;
};

}  // namespace

void limitBytes(QLineEdit* box, int maxBytes, bool numeric) {
  box->setValidator(new ByteLimitValidator(maxBytes, numeric, box));
}

}  // namespace zk_Zj_Ocx
