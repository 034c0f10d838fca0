// Turns one of the keyboard's named indicators on or off, as the keyboard
// does for a lock. Xvfb's keymap gives the Scroll Lock key no lock action,
// so the tests light "Scroll Lock" this way.
//   x_set_indicator NAME on|off
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "on") && std::strcmp(argv[2], "off"))) {
    std::fprintf(stderr, "usage: x_set_indicator NAME on|off\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_set_indicator: cannot open the display\n");
    return 1;
  }
  const Atom indicator = XInternAtom(display, argv[1], False);
  const Bool set = XkbSetNamedIndicator(display, indicator, True, std::strcmp(argv[2], "on") == 0, False, nullptr);
  XSync(display, False);
  XCloseDisplay(display);
  return set ? 0 : 1;
}
