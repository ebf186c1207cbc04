#pragma once
// The tree-print control: a window lends it a tree view (getTvw), a title and a language, then
// calls Refresh, which shows the preview window modally until the user leaves it. Title,
// language and tree are kept once per process until they are put again; the tree stays the
// caller's and is only read.
#include "com/Control.h"
#include "res/StringTable.h"

#include <QObject>
#include <QPointer>
#include <QTreeWidget>

namespace print {
class Backend;
}

namespace zkPrint_Tvw {

const res::StringTable& strings();
// Text id in the library's language; throws res::MissingText.
QString getResText(int id);

struct TreePrintState {
  QString Title;
  int16_t Language = 0;
  QPointer<QTreeWidget> Tree;
};
TreePrintState& treePrintState();

// Where Print sends its pages: the default printer (a file dialog first for the PDF printer),
// unless a test stands a back end in. Not owned.
void setPrinterForTests(print::Backend* backend);
print::Backend* printerForTests();

class zkTvwPnt : public QObject, public com::Control {
  Q_OBJECT

 public:
  // The tree lent by the caller: a put of the getTvw property (a QObject) lands here too.
  void setGetTvw(QTreeWidget* tree);
  // Text converted as a whole number, halves to even; letters or an empty text throw
  // vb::TypeMismatch and the language stays as it was.
  void setLanguageText(const QString& text);
  void setTitle(const QString& title);
  // Shows the preview window modally. Throws std::runtime_error when no tree was lent.
  void Refresh() override;

  bool setProp(const QString& name, const vb::Variant& value) override;

 protected:
  bool event(QEvent* e) override;
};

void registerControls();

}  // namespace zkPrint_Tvw
