/*
 * Tells a stray piece of text from a file name by its characters alone.
 */
#include "story/space_hint.h"

#include "story/story_records.h"

bool LooksLikeTextRest(const std::string &name) {
  return !IsNameKeyword(name) && name.find_first_of("\\/.") == std::string::npos;
}
