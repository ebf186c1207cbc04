#pragma once
// Units and the printer's numbered settings, with the numbers the callers store and pass.

namespace print {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerMm = 56.7;      // the suite's factor everywhere, not 56.69
inline constexpr double kTwipsPerPoint = 20.0;
inline constexpr double kTwipsPerPixel = 2.4;    // a printer pixel is 1/600 inch on every back end

enum ScaleMode : int {
  vbUser = 0,
  vbTwips = 1,
  vbPoints = 2,
  vbPixels = 3,
  vbCharacters = 4,  // 120 twips across, 240 down
  vbInches = 5,
  vbMillimeters = 6,
  vbCentimeters = 7,
};

enum DrawStyle : int {
  vbSolid = 0,
  vbDash = 1,
  vbDot = 2,
  vbDashDot = 3,
  vbDashDotDot = 4,
  vbInvisible = 5,
  vbInsideSolid = 6,
};

enum FillStyle : int {
  vbFSSolid = 0,
  vbFSTransparent = 1,
  vbHorizontalLine = 2,
  vbVerticalLine = 3,
  vbUpwardDiagonal = 4,
  vbDownwardDiagonal = 5,
  vbCross = 6,
  vbDiagonalCross = 7,
};

enum Orientation : int {
  vbPRORPortrait = 1,
  vbPRORLandscape = 2,
};

// Twips in one unit of a scale mode along x or y; 0 for vbUser, whose factor depends on the scale.
inline double twipsPerUnit(int mode, bool vertical) {
  switch (mode) {
    case vbTwips: return 1.0;
    case vbPoints: return kTwipsPerPoint;
    case vbPixels: return kTwipsPerPixel;
    case vbCharacters: return vertical ? 240.0 : 120.0;
    case vbInches: return kTwipsPerInch;
    case vbMillimeters: return kTwipsPerMm;
    case vbCentimeters: return kTwipsPerMm * 10.0;
    default: return 0.0;
  }
}

}  // namespace print
