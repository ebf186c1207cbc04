#pragma once
// The rights check of the customer library's functions: a login first when nobody is
// logged in, the function's position in the rights string, its own password, and the
// operation text of the login record.
#include <QString>
#include <cstdint>

namespace zk_Kh_Ocx {

// -1000: nobody logged in after the login, or no active row for the function, or its
// position is 0 or -1. 1: an empty name once somebody is logged in. Otherwise
// SerialNo + action when allowed (after the function password, when it has one), its
// negative when refused. logFlag 1 writes the caption and the action word to the login
// record once allowed.
int16_t checkPower(const QString& name, int action, int logFlag);

// True when checkPower(name, 0, 0) allows the function. A refused right says
// "您无权进行:" and what was refused (shown, or the function's caption when shown is
// empty), titled title; a cancelled login, a missing function and a wrong function
// password (which has said so) add nothing.
bool allowFunction(const QString& name, const QString& shown, const QString& title);

// The position of the active tSysFunc row named so (menu name, or caption in the
// current language; letter case ignored); 0 when there is none. name becomes the stored
// name; caption the caption; password the function password when the row has one.
// Throws db::Error when the table cannot be read.
int16_t getModelSerial(QString& name, QString& caption, QString& password);

// True when password is empty or typed right (masked prompt, blanks trimmed); false after
// "拒绝进入: 功能密码不正确!". A stored hash or, in older account
// sets, plain text.
bool checkModelPassword(const QString& password);

// True when the rights character at the position (from 1) is a digit other than 0.
bool getPowerBit(int position);

// Appends the text to the user's open login record through the users control.
void writeLogText(const QString& text);

}  // namespace zk_Kh_Ocx
