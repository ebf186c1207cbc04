#pragma once
// The library's use of the window layer's byte-limit filter: its number rule and its
// message for a paste that does not fit.
class QLineEdit;

namespace zk_Zj_Ocx {

void limitBytes(QLineEdit* box, int maxBytes, bool numeric = false);

}  // namespace zk_Zj_Ocx
