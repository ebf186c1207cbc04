#pragma once
// The twelve menu models of zkGz.Refresh and the windows they open. Windows plug their
// opener in by form name; a model whose window has none yet says so plainly.
#include "vb/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zk_Gz_Ocx {

struct WindowRequest {
  QString model;  // the menu model, lower case
  QString form;   // "frmGz_Set", ...
  QString title;  // the window's caption
  // Form properties, set in this order before the window is shown.
  std::vector<std::pair<QString, vb::Variant>> props;
};

using WindowOpener = std::function<void(const WindowRequest&)>;

// The request of a model (letter case ignored); nullopt for any other text. State reaches
// only the two salary-table models: KqState := (State = 1), then State 1 edit or 0 view.
std::optional<WindowRequest> windowRequest(const QString& model, int16_t state);

// The twelve models as the table names them.
std::vector<QString> dispatchModels();

// Puts the opener of a form, or removes it when opener is empty; answers the one it replaces.
WindowOpener plugWindow(const QString& form, WindowOpener opener);

// Runs the request's opener; without one, tells the user the window is not built yet.
void openWindow(const WindowRequest& request);

}  // namespace zk_Gz_Ocx
