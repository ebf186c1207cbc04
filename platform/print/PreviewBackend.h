#pragma once
#include <QPicture>
#include <QSize>
#include <vector>

#include "print/Backend.h"

namespace print {

// A page as a window shows it: a picture whose coordinates are sheet twips, and the sheet size.
// Its lines are DrawWidth pixels of the screen, whatever the zoom.
struct PreviewPage {
  QPicture picture;
  QSize sheet;
};

// Keeps every page drawn, for a preview window. Pages show as soon as they are drawn (a preview is
// never ended); EndDoc keeps them and KillDoc drops the open job's. Given the printer it
// previews for, it takes that printer's name, paper and printable area.
class PreviewBackend : public PageBackend {
 public:
  explicit PreviewBackend(const Backend* printer = nullptr) : printer_(printer) {}

  QString deviceName() const override;
  int defaultPaperSize() const override;
  QRect printableArea(const QSize& sheet) const override;

  int pageCount() const;
  // nullptr when index is out of range; index from 0.
  const Page* page(int index) const;
  PreviewPage picture(int index) const;
  std::vector<PreviewPage> pictures() const;
  // Forgets every page, the open job's too.
  void clear();

 protected:
  bool finishJob(std::vector<Page>& pages) override;

 private:
  const Backend* printer_;
  std::vector<Page> done_;
};

}  // namespace print
