#pragma once
// The rights gate of the personnel windows: a login first when nobody is logged in, the
// model's position in the rights string, its own password, and the operation text of the
// login record. The attendance and payroll libraries call the same gate with their own
// context, connection and options.
#include "com/Control.h"
#include "com/LoginContext.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace db {
class Connection;
}

namespace zk_Rs_Ocx {

struct GateOptions {
  // The answer for a model without a rights position (SerialNo -1), whatever the action;
  // 0 would refuse it.
  int16_t unpositionedAnswer = -1;
  // Whether a model's own password is asked.
  bool modelPassword = true;
  // Whether nobody logged in gets the login window first; without it a missing operator
  // or account set refuses.
  bool loginFirst = true;
  // SerialNo -1 answers -1 + action (so "add" reads as refused) instead of the fixed answer.
  bool unpositionedPlusAction = false;
};

// What one library's gate works on.
struct GateEnv {
  com::LoginContext& ctx;
  QString appTitle;  // title of the gate's messages
  // The library's connection, opened when it was closed (a closed one when it cannot be).
  std::function<db::Connection&()> connection;
  // The users control of the hidden form; nullptr when the users library is missing.
  std::function<com::Control*()> users;
  // Called when a login changed the account set the context names.
  std::function<void()> accountSetChanged;
  // Called after every login that succeeded.
  std::function<void()> loggedIn;
  GateOptions options;
};

// 0 refused (nobody logged in after the login, model not in use, right missing, wrong
// model password); 1 for an empty model once logged in; otherwise SerialNo + action, or
// options.unpositionedAnswer for SerialNo -1. The operation text is written only once
// the model password has passed. Throws db::Error when tSysFunc cannot be read.
int16_t checkPower(GateEnv& env, const QString& model, int action);

// SerialNo of the model in use whose name, or caption in the language, is model (letter
// case ignored); 0 when there is none. model becomes the row's name, caption its caption,
// password its own password when SecondPass is 1, else "". Throws db::Error.
int16_t getModelRight(db::Connection& conn, int language, QString& model, QString& caption, QString& password);

// True when password is empty or typed right in the masked prompt (blanks around both
// cut); false after "拒绝进入: 功能密码不正确!". The stored form is
// a hash, or plain text in older account sets.
bool checkModelPassword(const QString& password, const QString& appTitle);

// 1 when the rights character at position (from 1) reads as a number other than 0; 0
// after "您无权进入!" otherwise, also beyond the end of the string.
int16_t checkPowerFlag(const QString& myPower, int position, const QString& appTitle);

// Appends text to the user's open login record through the users control; nothing when
// nobody is logged in or the control is missing.
void writeLog(com::Control* users, const com::LoginContext& ctx, const QString& text);

// The personnel library's gate: its record, rsConn and hidden form.
GateEnv rsGate();
int16_t checkPower(const QString& model, int action);
void writeLog(const QString& text);

}  // namespace zk_Rs_Ocx
