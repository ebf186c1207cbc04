#pragma once
// Every window of the suite derives from ui::Form, which gives it the load/unload life of a
// form: Form_Load runs once before the window is first shown (or when ensureLoaded()
// touches it), and every way of closing it -- the close box, unload(), close(), accept(),
// reject(), done() -- asks Form_QueryUnload and Form_Unload first, either of which may cancel.
// After an unload the form counts as not loaded: showing it again runs Form_Load again.
//
// Typed work. An editing window calls trackInput(): from then on it knows whether it holds
// input typed since its last load or save (keys, an input method, a paste or a drop into its
// boxes, a pick in a list box, a tick, a grid cell). Esc, the close box and every unload
// that is not from code ask "是否保存?" first while it does: 是 saves through
// saveTypedInput() (a save that fails keeps the window), 否 drops the input, 取消 stays. A
// return button or a switch of record asks the same through confirmDropInput().
#include "ui/Twips.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

namespace ui {

// Why a form is closing, as Form_QueryUnload receives it.
inline constexpr int vbFormControlMenu = 0;  // the user closed the window
inline constexpr int vbFormCode = 1;         // unloaded from code
inline constexpr int vbAppWindows = 2;       // the session is ending
inline constexpr int vbAppTaskManager = 3;
inline constexpr int vbFormMDIForm = 4;
inline constexpr int vbFormOwner = 5;

class Form : public QDialog {
  Q_OBJECT

 public:
  explicit Form(QWidget* parent = nullptr);
  ~Form() override;

  // Runs Form_Load unless the form is loaded already.
  void ensureLoaded();
  void load() { ensureLoaded(); }
  bool isLoaded() const { return loaded_; }

  // Unload: Form_QueryUnload(cancel, mode), then Form_Unload(cancel); unless one of them
  // set cancel, the window closes (ending a modal showing) and true is answered. A form
  // that is not loaded answers true at once; a call made while unloading answers false.
  bool unload(int mode = vbFormCode);

  // Geometry in twips. Sizes are those of the client area.
  void place(QWidget* widget, int leftTw, int topTw, int widthTw, int heightTw);
  void setSizeTw(int widthTw, int heightTw);
  void setFixedSizeTw(int widthTw, int heightTw);
  // A normal (not maximised or minimised) window smaller than the least size is set to it
  // and centred; true then, and the caller's layout waits for the resize that follows.
  bool keepLeastSize(int widthTw, int heightTw);
  void moveTw(int leftTw, int topTw);
  int widthTw() const { return pxToTwips(width()); }
  int heightTw() const { return pxToTwips(height()); }

  // Esc clicks this button; without one Esc does nothing. A button that drops what was typed
  // (a return, a 取消 that resets the record) is asked about first; one that only closes a
  // pop-up panel and keeps the typed work (dropsInput false) is clicked at once.
  void setCancelButton(QAbstractButton* button, bool dropsInput = true) {
    cancelButton_ = button;
    cancelDropsInput_ = dropsInput;
  }

  // Typed work (see above). trackInput watches every box the form holds when it is
  // loaded; watchInput adds boxes made later; ignoreInput leaves a box (a search text, a
  // filter) and what it holds out.
  void trackInput(bool on = true);
  bool tracksInput() const { return tracking_; }
  void watchInput(QWidget* root);
  static void ignoreInput(QWidget* box);
  // Input typed since the last load or save.
  virtual bool hasUnsavedInput() const { return tracking_ && typed_; }
  // After the window loaded or saved what it shows: nothing is typed since.
  void setInputSaved() { typed_ = false; }
  // Code that stands for the user's typing (a value picked in another window).
  void setInputTyped() { typed_ = true; }
  // The question asked about unsaved input; a window that asks in words of its own gives them.
  virtual QString unsavedInputQuestion() const { return QStringLiteral("是否保存?"); }
  // Asks "是否保存?" when the form holds unsaved input. True when the caller may go on and
  // drop what the boxes show: nothing was unsaved, 是 saved it, or 否 dropped it. False when
  // the user chose 取消 or the save failed: the window stays as it is.
  bool confirmDropInput();
  // A return button: asks as above, then unloads from code. False when the window stays.
  bool unloadAsked();
  // The user typed into box (a box of a kind the form does not watch itself): the form
  // holding it counts the input.
  static void noteTyped(QWidget* box);

 signals:
  // A tracking form counted input typed into box (a window with several pages that save
  // apart learns which one holds it).
  void inputTyped(QWidget* box);

 public:

  void setVisible(bool visible) override;
  // Goes through ui::showModal, so a test's prompter sees a form shown by exec() too.
  int exec() override;
  // The modal showing itself, for prompters: loads the form, then runs QDialog::exec()
  // unless Form_Load unloaded it.
  int execDialog();
  void done(int result) override;

 protected:
  virtual void Form_Load() {}
  virtual void Form_QueryUnload(int& /*cancel*/, int /*mode*/) {}
  virtual void Form_Unload(int& /*cancel*/) {}
  // 是 to "是否保存?": saves what was typed; true when it was stored. A false answer keeps
  // the window and what it shows (the save has said why).
  virtual bool saveTypedInput() { return false; }

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool loaded_ = false;
  bool unloading_ = false;
  bool keepResult_ = false;  // exec() clears the result; a result set in Form_Load survives
  int keptResult_ = 0;
  QPointer<QAbstractButton> cancelButton_;
  bool cancelDropsInput_ = true;
  bool tracking_ = false;
  bool typed_ = false;
};

// Shows the form modally through the current prompter; answers the form's result
// (QDialog::setResult) once it has unloaded or hidden itself.
int showModal(Form& form);
// Shows the form without waiting. With deleteOnClose (for a form made with new) the form
// deletes itself once unloaded.
void showModeless(Form* form, bool deleteOnClose = false);

}  // namespace ui
