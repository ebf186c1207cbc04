#pragma once
// The actions of zkVud.Refresh and the windows they open. Windows plug their opener in by
// form name; an action whose window has none yet says so plainly and changes nothing.
#include "vb/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zk_Vud_Ocx {

struct WindowRequest {
  int16_t action = 0;
  QString form;   // "frmCk", "frmCkKc", ...
  QString title;  // the window's caption
  // Window properties, set in this order before the window loads.
  std::vector<std::pair<QString, vb::Variant>> props;
};

// The request of an action for the variant myType; nullopt for an action without a
// window. An action whose window takes myType into a byte property, with a myType
// outside 0 to 255, answers no request and puts the reason in refusal.
std::optional<WindowRequest> windowRequest(int16_t action, int16_t myType, QString* refusal = nullptr);

// Every action that opens a window.
std::vector<int16_t> dispatchActions();

// Shows the window of the request modally and returns when it closes.
using WindowOpener = std::function<void(const WindowRequest&)>;
// Puts the opener of a form, or removes it when opener is empty; answers the one it
// replaces.
WindowOpener plugWindow(const QString& form, WindowOpener opener);
// Runs the request's opener; without one, tells the user that the window is not built yet.
void openWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
