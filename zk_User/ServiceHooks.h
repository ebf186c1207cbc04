#pragma once
// The services of the users control by myType, and the windows that serve them. A
// window that is not built yet answers with a clear message; its library code installs
// the window with setServiceWindow when it lands.
#include <cstdint>
#include <functional>

namespace zk_User {

// Services Refresh runs, by myType.
enum UserService : int16_t {
  svcUsers = 1,
  svcRights = 2,
  svcPassword = 3,
  svcLogin = 4,
  svcStations = 5,
  svcAddStation = 6,
  svcDelStation = 7,
  svcLogViewer = 8,
  svcWriteLog = 9,
  svcLogout = 10,
  svcCompact = 11,
  svcBackup = 12,
  svcLoadFuncPower = 13,
  svcImport = 14,
  svcTips = 15,
  svcAbout = 16,
  svcParameters = 18,
  svcSqlSets = 19,
  svcCalculator = 21,
  svcDialer = 22,
  svcWebLink = 31,
  svcMailLink = 32,
  svcFileLink = 33,
  svcNewAccountSet = 50,
};

// Replaces the window that serves myType (an empty function restores the message).
void setServiceWindow(int myType, std::function<void()> window);

// Runs the window installed for myType, or tells the user the service is not available.
void runServiceWindow(int myType);

}  // namespace zk_User
