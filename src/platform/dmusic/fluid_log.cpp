/*
 * Routes FluidSynth's panics and errors to the user through one handler, set up once per process,
 * and gives the other levels no handler.
 */
#include "platform/dmusic/fluid_log.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/console/say_to_user.h"
#include "platform/dmusic/fluid_library.h"

namespace {

// Enough for every message FluidSynth has; past that nothing more is said.
constexpr size_t kMaxMessages = 256;

void LogOnce(int, const char *message, void *) {
  static std::mutex mutex;
  static std::set<std::string> said;
  std::lock_guard lock(mutex);
  // The null check comes first because insert would build a string from the pointer; the size
  // check keeps the set from growing past its cap.
  if (!message || said.size() >= kMaxMessages || !said.insert(message).second)
    return;
  SayToUser(std::string("fluidsynth: ") + message);
}

} // namespace

void RouteFluidLog(const FluidLibrary &fluid) {
  static std::once_flag once;
  std::call_once(once, [&fluid] {
    for (int level : {FLUID_PANIC, FLUID_ERR})
      fluid.setLogFunction(level, LogOnce, nullptr);
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid.setLogFunction(level, nullptr, nullptr);
  });
}
