#include "lock_key_state.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <memory>

namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// A connection of its own, whatever the toolkit uses to reach the display.
Display* KeyboardDisplay() {
  static const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  return display.get();
}

}  // namespace

// The X keyboard extension's named indicators follow the locks themselves.
bool IsLockOn(LockKey key) {
  Display* display = KeyboardDisplay();
  if (!display) return false;
  static constexpr const char* kIndicatorNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
  const Atom indicator = XInternAtom(display, kIndicatorNames[int(key)], True);
  Bool on = False;
  return indicator != None && XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr) && on;
}
