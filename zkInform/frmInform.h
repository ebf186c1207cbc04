#pragma once
// The notice window: a long text (lists of problems) the user reads and may save.
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace zkInform {

class frmInform : public ui::Form {
  Q_OBJECT

 public:
  explicit frmInform(QWidget* parent = nullptr);

  QLabel* lblTip;
  QTextEdit* Text1;
  QPushButton* cmdOK;
  QPushButton* cmdQuit;

  // Appends at the end of the text, with nothing in between.
  void appendText(const QString& text);
  // The text with CR LF line breaks, as it is saved.
  QString plainText() const;

  // Asks for a file and writes the text there as plain text, replacing a file of that name.
  void cmdOK_Click();
  void cmdQuit_Click() { unload(); }

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutControls();
};

}  // namespace zkInform
