#include "app/desktop_main.h"

#include <iostream>

int RunDesktop(bool, const std::string &) {
  std::cerr << "vnplayer: the desktop host is not built yet\n";
  return 1;
}
