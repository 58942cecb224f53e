/*
 * Keeps one pointer to the host, not owned, and aborts when asked without one.
 */
#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

namespace {
Host *installed = nullptr;
}

void InstallHost(Host *host) {
  installed = host;
}

Host &CurrentHost() {
  if (!installed) {
    std::fputs("vnplayer: no host installed\n", stderr);
    std::abort();
  }
  return *installed;
}
