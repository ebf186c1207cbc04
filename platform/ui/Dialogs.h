#pragma once
// The common dialogs: open and save file, folder, font, colour and printer.
// Each goes through the current ui::Prompter; nullopt (or false) when the user cancels.
#include "ui/Prompter.h"

#include <QStringList>

namespace ui {

std::optional<QString> getOpenFileName(const FileRequest& request);
std::optional<QString> getSaveFileName(const FileRequest& request);
std::optional<QString> getExistingDirectory(const QString& title, const QString& dir = {});
std::optional<QFont> getFont(const QFont& initial, const QString& title = {});
std::optional<QColor> getColor(const QColor& initial, const QString& title = {});
bool printerDialog(QPrinter& printer, const QString& title = {});

// "说明|*.a;*.b|全部|*.*" as Qt name filters: {"说明 (*.a *.b)", "全部 (*.*)"}.
// A trailing description without a pattern is dropped.
QStringList qtNameFilters(const QString& vbFilter);

}  // namespace ui
