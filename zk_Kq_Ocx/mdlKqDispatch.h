#pragma once
// The menu models of zkKq.Refresh and what each opens. Windows plug their opener in by
// form name; a model whose window is not built yet tells the user so and changes nothing.
#include "vb/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zk_Kq_Ocx {

struct WindowRequest {
  QString model;  // the menu model as the table names it
  QString form;   // "frmKqRuleSet", ...; "gotoBrief" for the two code-table models
  QString title;  // the window's caption
  // Window properties, set in this order before the window loads.
  std::vector<std::pair<QString, vb::Variant>> props;
  bool modeless = false;  // frmKqDataCalc: Refresh returns while it stays open
};

// The request of the first model of the table equal to model (letter case ignored);
// nullopt for any other text. State reaches only the KqState of three models.
std::optional<WindowRequest> windowRequest(const QString& model, int16_t State);

// The first name of the table entry that names model (letter case ignored): the name its
// rights row is kept under. model itself when no entry names it.
QString primaryModel(const QString& model);

// Every model name of the table, aliases included, in the table's order.
std::vector<QString> dispatchModels();

// Shows the window of the request and returns when it closes (or, modeless, at once).
using WindowOpener = std::function<void(const WindowRequest&)>;
// Puts the opener of a form, or removes it when opener is empty; answers the one it
// replaces.
WindowOpener plugWindow(const QString& form, WindowOpener opener);
// Runs the request's opener; without one, "<title>: 该功能模块尚未安装 !".
void openWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
