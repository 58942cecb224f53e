/*
 * Enters the game's directory and makes it the root of game files. The path is made absolute
 * before chdir, after which a relative one would mean another place; on failure the root is left
 * unchanged.
 */
#include "platform/files.h"

#include <filesystem>
#include <iostream>
#include <unistd.h>

bool EnterGameDirectory(const std::string &directory) {
  std::error_code error;
  auto absolute = std::filesystem::absolute(directory, error);
  if (error || !std::filesystem::is_directory(absolute, error) || chdir(absolute.c_str()) != 0) {
    std::cerr << "vnplayer: " << directory << " is not a directory I can enter\n";
    return false;
  }
  SetGameDirectory(absolute.string());
  return true;
}
