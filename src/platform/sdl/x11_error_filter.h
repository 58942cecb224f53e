// SDL's X11 driver wakes a blocked SDL_WaitEvent by sending a message to its newest
// window over a second connection to the server. When that window is destroyed right
// after, as a message box's is once answered, the server may take the destroy first
// and answer the message with BadWindow, which Xlib's default handler turns into
// exit(1). A message to a window that is gone has no one to reach, so that error alone
// is let go; every other error still goes to the handler that was there before.
#pragma once

// Call before SDL_Init, whose own handler passes errors on to the one found then.
// Does nothing where libX11 cannot be loaded.
void IgnoreBadWindowAfterWakeUps();
