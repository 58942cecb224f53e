/*
 * Finds the settings folder, then reads and replaces the settings file in it. Read passes the
 * file's bytes to ParseSettings and keeps them in written_; Write formats the settings, compares
 * the result with written_ and touches the disk only when the two differ.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/files.h"
#include "reader/settings.h"

namespace {

// WhyUnread's message spells this limit out as 64 KiB, so the two change together.
constexpr size_t kLargestFile = 64 * 1024;
constexpr const char *kFileName = "settings.conf";

// Why a file that is there cannot be used; nothing for a missing one.
std::string WhyUnread(const HostFile &file) {
  switch (file.refusal) {
  case FileRefusal::NotRegular:
    return "not a plain file";
  case FileRefusal::TooLarge:
    return "larger than 64 KiB";
  case FileRefusal::Missing:
    return file.error == ENOENT ? "" : std::strerror(file.error);
  default:
    return file.error ? std::strerror(file.error) : "";
  }
}

} // namespace

std::optional<std::string> SettingsFolder(const char *xdgConfigHome, const char *home) {
  // An empty value fails this test as well, its first character being the terminator, and HOME is
  // tried next.
  if (xdgConfigHome && xdgConfigHome[0] == '/')
    return std::string(xdgConfigHome) + "/vnplayer";
  if (home && home[0] == '/')
    return std::string(home) + "/.config/vnplayer";
  return std::nullopt;
}

std::string SettingsFile::Path() const {
  return folder_ ? *folder_ + "/" + kFileName : std::string();
}

Settings SettingsFile::Read(std::vector<std::string> &messages) {
  if (!folder_)
    return {};
  const HostFile file = ReadSmallFile(Path(), kLargestFile);
  if (const std::string why = WhyUnread(file); !why.empty()) {
    messages.push_back(Path() + ": " + why + ", the defaults are used");
    return {};
  }
  if (!file.bytes)
    return {};
  written_ = file.bytes;
  ParsedSettings parsed = ParseSettings(*file.bytes);
  for (const std::string &ignored : parsed.ignored)
    messages.push_back(Path() + " " + ignored);
  return parsed.settings;
}

bool SettingsFile::Write(const Settings &settings, std::string &message) {
  const std::string text = FormatSettings(settings);
  // A written_ without a value equals no text, so the write goes ahead when nothing has been read.
  if (written_ == text)
    return true;
  if (!folder_) {
    message = "neither XDG_CONFIG_HOME nor HOME is set: settings are not remembered";
    return false;
  }
  // The folder and at most its parent (~/.config on a fresh account), nothing above.
  const std::string parent = std::filesystem::path(*folder_).parent_path().string();
  // The results go unchecked: a folder that exists already makes mkdir fail harmlessly, and a real
  // failure shows when Replace cannot open its file.
  mkdir(parent.c_str(), 0700);
  mkdir(folder_->c_str(), 0700);
  WholeFileWrite file;
  if (!file.Replace(Path(), 0600)) {
    message = "cannot write in " + *folder_ + " (" + std::strerror(file.Error()) + ")";
    return false;
  }
  if (!file.Write(text) || !file.Commit()) {
    message = "cannot write " + Path() + " (" + std::strerror(file.Error()) + ")";
    return false;
  }
  // Set only after Commit, so a failed write is tried again at the next call.
  written_ = text;
  return true;
}
