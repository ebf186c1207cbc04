#pragma once
#include <QColor>
#include <cstdint>

namespace print {

// VB colour values: 0x00BBGGRR, or 0x800000nn for system colour nn.
inline constexpr uint32_t vbBlack = 0x000000;
inline constexpr uint32_t vbRed = 0x0000FF;
inline constexpr uint32_t vbGreen = 0x00FF00;
inline constexpr uint32_t vbBlue = 0xFF0000;
inline constexpr uint32_t vbWhite = 0xFFFFFF;
inline constexpr uint32_t vbWindowBackground = 0x80000005;
inline constexpr uint32_t vbWindowText = 0x80000008;
inline constexpr uint32_t vbButtonFace = 0x8000000F;
inline constexpr uint32_t vbInactiveCaptionText = 0x80000013;

inline constexpr uint32_t vbRGB(int r, int g, int b) {
  return uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16;
}

// The colour a value stands for. System colours come from a fixed classic Windows scheme, not the
// desktop theme, so a page prints the same everywhere; an unknown system colour is black. Any other
// high byte (such as 0x08000008) is ignored and the low three bytes are used.
QColor vbColor(uint32_t value);

}  // namespace print
