#pragma once
#include <QImage>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

#include "print/Backend.h"
#include "print/Font.h"
#include "print/Page.h"

namespace print {

enum class LineKind { Line, Box, BoxFilled };

// The natural size of a picture in twips: from its resolution, or 96 dpi when it has none.
QSizeF imageSizeTwips(const QImage& image);

// The VB printer's drawing model over a back end. Positions and sizes are in the units of
// ScaleMode; the origin is the top-left corner of the printable area. Text is drawn with its top
// at CurrentY. An invalid setting (an unknown paper code, DrawWidth 0, ...) is ignored and the
// old value stays, as a failing statement that callers skip.
//
// A page reaches the back end with its first drawing, so NewPage followed by nothing (another
// NewPage, EndDoc) makes no sheet. Paper and orientation changes take effect on the next page
// that is begun: before a page's first drawing they apply to that page.
class Canvas {
 public:
  explicit Canvas(Backend& backend);   // the back end must outlive the canvas
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Backend& backend() const { return backend_; }
  QString DeviceName() const { return backend_.deviceName(); }
  const TextMetrics& metrics() const { return backend_.metrics(); }

  // Paper. Width and Height are the sheet in twips, as oriented; setting either makes the
  // paper custom (PaperSize 256).
  int PaperSize() const { return paperSize_; }
  void setPaperSize(int code);
  int Orientation() const { return orientation_; }
  void setOrientation(int orientation);
  double Width() const;
  double Height() const;
  void setWidth(double twips);
  void setHeight(double twips);
  PageSetup pageSetup() const;
  // Number of the page being drawn, from 1.
  int Page() const { return page_; }

  // Scale. Setting ScaleLeft, ScaleTop, ScaleWidth or ScaleHeight makes the scale user-defined.
  int ScaleMode() const { return scaleMode_; }
  void setScaleMode(int mode);
  double ScaleLeft() const;
  double ScaleTop() const;
  double ScaleWidth() const;
  double ScaleHeight() const;
  void setScaleLeft(double v);
  void setScaleTop(double v);
  void setScaleWidth(double v);
  void setScaleHeight(double v);
  // User scale: (x1, y1) is the printable area's top-left corner, (x2, y2) its bottom-right.
  void Scale(double x1, double y1, double x2, double y2);
  // Back to twips.
  void Scale();

  double CurrentX() const;
  double CurrentY() const;
  void setCurrentX(double x);
  void setCurrentY(double y);

  const Font& font() const { return font_; }
  void setFont(const Font& font);
  QString FontName() const { return font_.name; }
  void setFontName(const QString& name) { font_.name = name; }
  // Snapped to 0.25 point within 1 to 2160; reading it back gives the size actually set.
  double FontSize() const { return font_.size; }
  void setFontSize(double points) { font_.size = snapFontSize(points); }
  bool FontBold() const { return font_.bold; }
  void setFontBold(bool v) { font_.bold = v; }
  bool FontItalic() const { return font_.italic; }
  void setFontItalic(bool v) { font_.italic = v; }
  bool FontUnderline() const { return font_.underline; }
  void setFontUnderline(bool v) { font_.underline = v; }
  bool FontStrikethru() const { return font_.strikethru; }
  void setFontStrikethru(bool v) { font_.strikethru = v; }

  uint32_t ForeColor() const { return foreColor_; }
  void setForeColor(uint32_t colour) { foreColor_ = colour; }
  uint32_t FillColor() const { return fillColor_; }
  void setFillColor(uint32_t colour) { fillColor_ = colour; }
  int FillStyle() const { return fillStyle_; }
  void setFillStyle(int style);     // 0 to 7
  int DrawWidth() const { return drawWidth_; }
  void setDrawWidth(int pixels);    // printer pixels, 1 or more
  int DrawStyle() const { return drawStyle_; }
  void setDrawStyle(int style);     // 0 to 6
  // Kept for callers that set it; every mode draws as copy pen (13).
  int DrawMode() const { return drawMode_; }
  void setDrawMode(int mode);       // 1 to 16

  // Prints at CurrentX, CurrentY. With newLine the position moves to the left edge one line
  // down; without it, to the end of the text. Line breaks inside the text start new lines.
  void Print(const QString& text = {}, bool newLine = true);
  double TextWidth(const QString& text) const;          // the widest line
  double TextHeight(const QString& text = {}) const;    // lines x (ascent + descent)
  double LineSpacing() const;                           // the font's own, at least TextHeight of a line

  // Line (x1, y1)-(x2, y2), colour, B or BF. The colour defaults to ForeColor; a box is filled
  // by FillStyle and FillColor, BF fills it with the line's colour. The position moves to (x2, y2).
  void Line(double x1, double y1, double x2, double y2, std::optional<uint32_t> colour = std::nullopt,
            LineKind kind = LineKind::Line);
  // Line -(x2, y2): from the current position.
  void LineTo(double x2, double y2, std::optional<uint32_t> colour = std::nullopt,
              LineKind kind = LineKind::Line);
  // The picture stretched to width x height; a missing size is the picture's own.
  void PaintPicture(const QImage& picture, double x, double y, std::optional<double> width = std::nullopt,
                    std::optional<double> height = std::nullopt);
  // Drops what is drawn on the current page and returns to the top-left corner.
  void Cls();

  void NewPage();
  // Ends the job. False when the back end could not produce it; true when there was nothing.
  bool EndDoc();
  void KillDoc();

 private:
  double kx() const;   // twips per scale unit
  double ky() const;
  double toTwipsX(double x) const { return (x - ScaleLeft()) * kx(); }
  double toTwipsY(double y) const { return (y - ScaleTop()) * ky(); }
  QSize sheet() const;   // as oriented
  void freezeUserScale();
  void ensurePage();
  Op makeOp(Op::Kind kind) const;
  void push(const Op& op);

  Backend& backend_;
  int paperSize_;
  int orientation_ = 1;
  QSize customSheet_;   // portrait, for paper 256
  int page_ = 1;
  bool pageOpen_ = false;
  bool docOpen_ = false;

  int scaleMode_ = 1;
  double userLeft_ = 0, userTop_ = 0, userWidth_ = 1, userHeight_ = 1;
  double x_ = 0, y_ = 0;   // twips from the printable area's corner

  Font font_;
  uint32_t foreColor_ = 0;
  uint32_t fillColor_ = 0;
  int fillStyle_ = 1;
  int drawWidth_ = 1;
  int drawStyle_ = 0;
  int drawMode_ = 13;
};

}  // namespace print
