// Which of SDL's video drivers are worth trying on this machine.
#pragma once

// Without a runtime directory no Wayland compositor can be reached, and libwayland
// would say so on standard error before SDL moves on to X11: SDL is told to try X11
// alone then, unless the user chose a driver.
void SkipUnreachableWayland();
