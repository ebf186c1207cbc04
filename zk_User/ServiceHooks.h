#pragma once
// The services of the users control by myType, and the windows that serve them. The
// library's own windows serve their types; a window installed with setServiceWindow
// takes the place of the library's, and a type without any window answers with a clear
// message.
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
  svcCompanyData = 17,
  svcParameters = 18,
  svcSqlSets = 19,
  svcCalculator = 21,
  svcDialer = 22,
  svcWebLink = 31,
  svcMailLink = 32,
  svcFileLink = 33,
  svcNewAccountSet = 50,
};

// Replaces the window that serves myType (an empty function puts the usual one back).
void setServiceWindow(int myType, std::function<void()> window);

// Runs the window installed for myType, else the library's own, or tells the user the
// service is not available.
void runServiceWindow(int myType);

}  // namespace zk_User
