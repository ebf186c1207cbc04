#pragma once
// The byte limit of a text box: typing, input methods, paste and drop alike are refused
// when the text would pass the limit in bytes of the Chinese code page; a numeric box
// takes only text that reads as a number.
class QLineEdit;

namespace zk_Zj_Ocx {

void limitBytes(QLineEdit* box, int maxBytes, bool numeric = false);

}  // namespace zk_Zj_Ocx
