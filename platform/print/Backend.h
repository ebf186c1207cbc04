#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "print/Page.h"
#include "print/Paper.h"
#include "print/TextMetrics.h"

namespace print {

// Where a canvas's drawing goes. The canvas calls beginPage before the first operation of a
// page, so a page break followed by no drawing never reaches a back end.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual QString deviceName() const = 0;
  virtual const TextMetrics& metrics() const { return referenceMetrics(); }
  virtual int defaultPaperSize() const { return kPaperA4; }
  // The area a sheet of that size can be printed on, in sheet twips.
  virtual QRect printableArea(const QSize& sheet) const { return defaultPrintableArea(sheet); }

  virtual void beginPage(const PageSetup& setup) = 0;
  virtual void draw(const Op& op) = 0;
  // Drops the page being drawn (begun and not yet ended).
  virtual void clearPage() = 0;
  virtual void endPage() = 0;
  // Ends the job. False when its output could not be produced.
  virtual bool endDoc() = 0;
  // Discards the job: none of its pages is output.
  virtual void killDoc() = 0;
};

// A back end that keeps the pages of the current job and hands them over whole at endDoc.
class PageBackend : public Backend {
 public:
  void beginPage(const PageSetup& setup) override;
  void draw(const Op& op) override;
  void clearPage() override;
  void endPage() override;
  bool endDoc() override;
  void killDoc() override;

 protected:
  // The finished job; may move the pages away.
  virtual bool finishJob(std::vector<Page>& pages) = 0;
  const std::vector<Page>& jobPages() const { return pages_; }
  bool pageOpen() const { return pageOpen_; }

 private:
  std::vector<Page> pages_;
  bool pageOpen_ = false;
};

}  // namespace print
