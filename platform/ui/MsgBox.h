#pragma once
// Message boxes and the one-line input prompt, with the Windows style and result numbers.
// Both go through the current ui::Prompter, so a test can answer them.
#include <QString>
#include <optional>
#include <vector>

namespace ui {

// Button sets.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// Icons.
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// Default button.
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
inline constexpr int vbDefaultButton4 = 768;
// Results: the button pressed.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// What a style number asks for. Unknown button sets show OK alone; a default button
// beyond the last one falls back to the first, as Windows does.
struct MsgBoxLayout {
  std::vector<int> buttons;  // results, left to right
  MsgIcon icon = MsgIcon::None;
  int defaultButton = vbOK;  // result of the button Enter presses
  int escapeButton = 0;      // result of Esc and the close box; 0 when the box has neither
};
MsgBoxLayout msgBoxLayout(int style);

// The caption of a result's button ("确定", "取消", ...); empty for an unknown result.
QString buttonText(int result);

// Title of boxes shown without one; the application's display name until set.
void setAppTitle(const QString& title);
QString appTitle();

// Shows a modal message box; answers the button pressed. An empty title shows appTitle().
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});

// The one-line input prompt; masked echoes "*" for passwords. nullopt when cancelled.
std::optional<QString> InputBox(const QString& prompt, const QString& title = {},
                                const QString& defaultText = {}, bool masked = false);

}  // namespace ui
