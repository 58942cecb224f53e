/*
 * Holds one process-wide host pointer without owning it; asking before one is installed aborts.
 */
#include "platform/host.h"

#include <cstdlib>

#include "platform/console/say_to_user.h"

namespace {
Host *installed = nullptr;
}

void InstallHost(Host *host) {
  installed = host;
}

Host &CurrentHost() {
  if (!installed) {
    SayToUser("no host installed");
    std::abort();
  }
  return *installed;
}
