#include "app/story_entry.h"

#include "checker/story_directory.h"
#include "platform/console/say_to_user.h"
#include "platform/files.h"

bool EnterStory(const std::string &path) {
  if (!EnterGameDirectory(path))
    return false;
  // Said here, before any window, as the checker says it.
  if (!HoldsAScenarioFile()) {
    SayToUser(NotAStoryMessage(path));
    return false;
  }
  return true;
}
