/*
 * Takes a name that is no keyword and has neither separator nor dot for spilt text.
 */
#include "checker/space_hint.h"

#include "checker/game_names.h"

bool LooksLikeTextRest(const std::string &name) {
  return !IsNameKeyword(name) && name.find_first_of("\\/.") == std::string::npos;
}
