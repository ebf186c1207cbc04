#pragma once
// The drivers of the hosted controls: each takes one instance from the hidden form,
// copies the host's login context into its properties by name, sets the mode
// properties and calls the entry method by name. A control whose library is not
// installed is reported in a message box and nothing changes.
#include "com/Control.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zkKh {

// The instance on the hidden form; nullptr after telling the user that the function's
// module is not installed.
com::Control* hostedControl(const QString& instance);
// True when the instance's library is installed; tells nobody.
bool controlInstalled(const QString& instance);

// Puts one property; a name the control lacks leaves a diagnostic line and goes on.
void put(com::Control& c, const QString& name, const vb::Variant& value);
// Calls a method by name. False after a failure, which the user has been told of.
bool invoke(com::Control& c, const QString& method, const std::vector<vb::Variant>& args = {});
// Puts the property that runs a control's service ("Action"), as invoke does.
bool invokePut(com::Control& c, const QString& name, const vb::Variant& value);

void openBriefControl(const QString& table, const QString& briefType, int action);
void openUserControl(int myType);
void openCardByName(int actionState);
void openCardControl(int index, int state);
void openLoadControl(int direction);
void openTaskControl(int runMode, int showMode, int32_t taskId, const QString& name);
void openZjControl(int runMode);
// The personnel control: the login context by its names, PowerPath the program folder,
// then Refresh(model, state).
void openRsControl(const QString& model, int state);
// The inventory control: the login context by its names, PowerPath the program folder,
// myType, then Refresh(action). The warehouse window (action 1) gets the warehouse it
// showed last as OldName and hands back the one it shows on leaving.
void openVudControl(int action, int myType);
// The attendance control: the login context by its names, InitDate from the users
// control, ThisDate and ThisDay from SystemSets, then Refresh(model, state).
void openKqControl(const QString& model, int state);
// The payroll control: the login context by its names, InitDate, ThisDate and ThisDay as
// the attendance control gets them, then Refresh(model, state).
void openGzControl(const QString& model, int state);
// Asks first unless silent, closes the windows opened under the login, logs the user out
// and shows the login. A window that stays open (its own question answered with Cancel)
// keeps the user logged in.
void reLogin(int silent);
// Closes every window the hosted controls opened under the login in force, each asking
// what it asks when the user closes it: nothing opened for one user may act for the next.
// False when one of them stays open.
bool closeLoginWindows();
void showAbout();
void showTips();
void showDialer();
// kind 31 a web address, 32 a mail address.
void openWebLink(int kind, const QString& address);

// The task reminder at start-up.
void taskAlertAtStart();

}  // namespace zkKh
