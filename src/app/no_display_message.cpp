/*
 * Builds one line from the displays that are set and SDL's reason.
 */
#include "app/no_display_message.h"

namespace {

bool IsSet(const char *value) {
  return value != nullptr && *value != '\0';
}

} // namespace

std::string NoDisplayMessage(const char *x11, const char *wayland, const std::string &reason) {
  std::string tried;
  if (IsSet(x11))
    tried.append("DISPLAY=").append(x11);
  // With both set, as :0 and wayland-0, this gives "DISPLAY=:0 or WAYLAND_DISPLAY=wayland-0"; an
  // empty value counts as unset.
  if (IsSet(wayland))
    tried.append(tried.empty() ? "" : " or ").append("WAYLAND_DISPLAY=").append(wayland);
  std::string message = "no display available";
  if (tried.empty())
    message += ": neither DISPLAY nor WAYLAND_DISPLAY is set";
  else
    message.append(" at ").append(tried);
  return message.append(" (").append(reason).append(")");
}
