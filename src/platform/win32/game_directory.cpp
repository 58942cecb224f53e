/*
 * Makes the given path the story and puts into words why it could not. OpenStory returns an empty
 * string on success: a folder becomes the game directory as it is, while anything else that exists
 * goes to OpenStoryArchive, whose root takes that role. EnterGameDirectory adds the messages and,
 * for a folder, the change of working directory.
 */
#include "platform/files.h"

#include <filesystem>
#include <unistd.h>

#include "platform/console/say_to_user.h"
#include "platform/win32/story_source.h"

namespace fs = std::filesystem;

std::string OpenStory(const std::string &path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  if (error || !fs::exists(absolute, error))
    return path + " is not a directory I can enter";
  if (fs::is_directory(absolute, error)) {
    SetGameDirectory(absolute.string());
    return "";
  }
  std::string root, why;
  if (!OpenStoryArchive(fs::canonical(absolute, error).string(), root, why))
    return path + " " + why;
  SetGameDirectory(root);
  ChooseWritablePlace();
  return "";
}

namespace {

// Lines enough to see what was passed over; the rest are counted.
constexpr size_t kPassedOverSaid = 20;

void SayPassedOver(const std::string &archive) {
  const std::vector<std::string> &lines = PassedOverMembers();
  for (size_t i = 0; i < lines.size() && i < kPassedOverSaid; ++i)
    SayToUser(archive + ": " + lines[i] + ": passed over");
  // With 25 lines, 20 are said in full and this one reports 5 more.
  if (lines.size() > kPassedOverSaid)
    SayToUser(archive + ": " + std::to_string(lines.size() - kPassedOverSaid) +
              " more members passed over");
}

} // namespace

bool EnterGameDirectory(const std::string &directory) {
  std::string why = OpenStory(directory);
  SayPassedOver(directory);
  // An archive, even an unpacked one, leaves the working directory alone; a plain folder is
  // entered.
  if (why.empty() && StoryArchivePath().empty() && chdir(GameDirectory().c_str()) != 0)
    why = directory + " is not a directory I can enter";
  if (!why.empty())
    SayToUser(why);
  return why.empty();
}
