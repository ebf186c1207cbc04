#pragma once
// The attendance rights check and operation log: the personnel library's gate on the
// attendance record, kqConn and hidden form, with this library's rules (nobody logged in
// is refused without a login window; a model without a position answers -1 + action).
#include <QString>
#include <cstdint>

namespace zk_Kq_Ocx {

// The alias of a menu entry (mnuKq2Login ...) is checked under the entry's first name.
// 0 refused: nobody logged in (silently), a model not in tSysFunc (silently), a "0" at
// SerialNo + action ("您无权进入!"), a wrong model password (after "拒绝进入: ...").
// 1 for an empty model. Otherwise SerialNo + action, -1 + action for SerialNo -1. The
// operation text (caption and "-新增" ...) is written once the password has passed.
// Throws db::Error when tSysFunc cannot be read.
int16_t checkPower(const QString& model, int action);

// Appends text to the operator's open login record through zkUser1 (myType 9).
void writeOperationLog(const QString& text);

}  // namespace zk_Kq_Ocx
