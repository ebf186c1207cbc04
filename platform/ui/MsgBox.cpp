/*
 * Splits a style number into buttons, icon and default button, and hands message boxes and input
 * prompts to the current prompter. MsgBox and InputBox themselves only replace an empty title by
 * the application's; that title is the one piece of state kept here.
 */
#include "ui/MsgBox.h"

#include "ui/Prompter.h"

#include <QGuiApplication>

namespace ui {

namespace {
QString& titleStore() {
  static QString title;
  return title;
}
}  // namespace

// The style is a sum of independent bit groups. For example 292 = 4 + 32 + 256 gives Yes and No,
// the question icon and, from bits 8 and 9, default index 1, which is No.
MsgBoxLayout msgBoxLayout(int style) {
  MsgBoxLayout l;
  switch (style & 0x0F) {
    case vbOKCancel: l.buttons = {vbOK, vbCancel}; l.escapeButton = vbCancel; break;
    // Sets without a Cancel button leave escapeButton at 0.
    case vbAbortRetryIgnore: l.buttons = {vbAbort, vbRetry, vbIgnore}; break;
    case vbYesNoCancel: l.buttons = {vbYes, vbNo, vbCancel}; l.escapeButton = vbCancel; break;
    case vbYesNo: l.buttons = {vbYes, vbNo}; break;
    case vbRetryCancel: l.buttons = {vbRetry, vbCancel}; l.escapeButton = vbCancel; break;
    default: l.buttons = {vbOK}; l.escapeButton = vbOK; break;
  }
  switch (style & 0x70) {
    case vbCritical: l.icon = MsgIcon::Critical; break;
    case vbQuestion: l.icon = MsgIcon::Question; break;
    case vbExclamation: l.icon = MsgIcon::Exclamation; break;
    case vbInformation: l.icon = MsgIcon::Information; break;
    default: l.icon = MsgIcon::None; break;
  }
  const size_t def = static_cast<size_t>((style >> 8) & 0x03);
  // The index counts from 0. With vbYesNo and vbDefaultButton3 it is 2, beyond the two buttons, so
  // Yes becomes the default.
  l.defaultButton = def < l.buttons.size() ? l.buttons[def] : l.buttons.front();
  return l;
}

QString buttonText(int result) {
  switch (result) {
    case vbOK: return QStringLiteral("确定");
    case vbCancel: return QStringLiteral("取消");
    case vbAbort: return QStringLiteral("中止");
    case vbRetry: return QStringLiteral("重试");
    case vbIgnore: return QStringLiteral("忽略");
    case vbYes: return QStringLiteral("是");
    case vbNo: return QStringLiteral("否");
    default: return {};
  }
}

void setAppTitle(const QString& title) { titleStore() = title; }

QString appTitle() {
  if (!titleStore().isEmpty()) return titleStore();
  return QGuiApplication::applicationDisplayName();
}

int MsgBox(const QString& prompt, int style, const QString& title) {
  return prompter().msgBox(prompt, style, title.isEmpty() ? appTitle() : title);
}

std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                const QString& defaultText, bool masked) {
  return prompter().inputBox(prompt, title.isEmpty() ? appTitle() : title, defaultText, masked);
}

}  // namespace ui
