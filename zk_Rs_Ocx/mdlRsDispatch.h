#pragma once
// The menu models of zkRs.Refresh and the windows they open. Windows plug their opener in
// by form name; a model whose window has none yet says so plainly.
#include "vb/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zk_Rs_Ocx {

struct WindowRequest {
  QString model;  // the menu model, lower case
  QString form;   // "frmRs_Person", ...; "printStaffCards" for the two card prints
  QString title;  // the window's caption
  // Form properties, set in this order on the window before it loads.
  std::vector<std::pair<QString, vb::Variant>> props;
};

// Shows the window of the request modally and returns when it closes.
using WindowOpener = std::function<void(const WindowRequest&)>;

// The request of a model (letter case ignored; the aliases mnuOffice1 to 3 and
// mnuRsSysBm included); nullopt for any other text. state reaches only mnuWdDept's
// window; owner (UserName = ZgName) hands the card prints the design right 3, else 1.
std::optional<WindowRequest> windowRequest(const QString& model, int16_t state, bool owner);

// Every model of the table with its aliases, lower case.
std::vector<QString> dispatchModels();

// Puts the opener of a form, or removes it when opener is empty; answers the one it
// replaces.
WindowOpener plugWindow(const QString& form, WindowOpener opener);

// Runs the request's opener; without one, tells the user that the window is not built yet.
void openWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
