/*
 * Holds one program-wide pointer to the installed prompter and falls back to a static QtPrompter
 * while that pointer is null.
 */
#include "ui/Prompter.h"

#include "ui/QtPrompter.h"

namespace ui {

namespace {
Prompter*& current() {
  static Prompter* p = nullptr;
  return p;
}
}  // namespace

Prompter& prompter() {
  static QtPrompter qtPrompter;
  return current() ? *current() : qtPrompter;
}

Prompter* setPrompter(Prompter* p) {
  Prompter* previous = current();
  current() = p;
  return previous;
}

}  // namespace ui
