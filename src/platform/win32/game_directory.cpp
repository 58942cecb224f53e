#include "platform/files.h"

#include <filesystem>
#include <unistd.h>

#include "platform/console/say_to_user.h"

bool EnterGameDirectory(const std::string &directory) {
  std::error_code error;
  auto absolute = std::filesystem::absolute(directory, error);
  if (error || !std::filesystem::is_directory(absolute, error) || chdir(absolute.c_str()) != 0) {
    SayToUser(directory + " is not a directory I can enter");
    return false;
  }
  SetGameDirectory(absolute.string());
  return true;
}
