#pragma once
// The hourglass pointer.
namespace ui {

// Shows the hourglass for the life of the object; nests.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The screen pointer as a switch, for handlers that set the hourglass in one step and the
// normal pointer in a later one. Setting it twice to the same state changes nothing.
void setHourglass(bool on);
bool hourglass();

}  // namespace ui
