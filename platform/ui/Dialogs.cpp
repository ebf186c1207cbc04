#include "ui/Dialogs.h"

namespace ui {

std::optional<QString> getOpenFileName(const FileRequest& request) {
  return prompter().getOpenFileName(request);
}

std::optional<QString> getSaveFileName(const FileRequest& request) {
  return prompter().getSaveFileName(request);
}

std::optional<QString> getExistingDirectory(const QString& title, const QString& dir) {
  return prompter().getExistingDirectory(title, dir);
}

std::optional<QFont> getFont(const QFont& initial, const QString& title) {
  return prompter().getFont(initial, title);
}

std::optional<QColor> getColor(const QColor& initial, const QString& title) {
  return prompter().getColor(initial, title);
}

bool printerDialog(QPrinter& printer, const QString& title) {
  return prompter().printerDialog(printer, title);
}

QStringList qtNameFilters(const QString& vbFilter) {
  QStringList out;
  const QStringList parts = vbFilter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << parts[i].trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return out;
}

}  // namespace ui
