#pragma once
// The ruled panel under a month grid: eight vertical and eight horizontal lines, the outer
// ones and the line under the weekday header black, the others light grey.
#include <QFrame>
#include <array>

namespace zkCldr {

class GridPanel : public QFrame {
 public:
  GridPanel(QWidget* parent, std::array<int, 8> xs, std::array<int, 8> ys) : QFrame(parent), xs_(xs), ys_(ys) {}
  const std::array<int, 8>& xs() const { return xs_; }
  const std::array<int, 8>& ys() const { return ys_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<int, 8> xs_, ys_;   // twips
};

}  // namespace zkCldr
