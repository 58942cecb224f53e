#include "platform/sdl/x11_error_filter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace {

using ErrorHandler = int (*)(Display *, XErrorEvent *);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler previous = nullptr;

int LetGoSendToGoneWindow(Display *display, XErrorEvent *error) {
  if (error->request_code == X_SendEvent && error->error_code == BadWindow)
    return 0;
  return previous ? previous(display, error) : 0;
}

} // namespace

void IgnoreBadWindowAfterWakeUps() {
  // The library SDL loads for its X11 driver; it stays loaded with the handler in it.
  void *x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (!x11)
    return;
  const auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
  if (setErrorHandler)
    previous = setErrorHandler(LetGoSendToGoneWindow);
}
