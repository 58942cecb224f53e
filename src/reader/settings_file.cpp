#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "reader/settings.h"

namespace {

constexpr off_t kLargestFile = 64 * 1024;
constexpr const char *kFileName = "settings.conf";

bool WriteAll(int file, const std::string &text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(file, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// The bytes of a plain file of at most kLargestFile; never waits on a FIFO or a device.
std::optional<std::string> ReadSmallFile(const std::string &path, std::string &why) {
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) {
    if (errno != ENOENT)
      why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat status {};
  std::optional<std::string> text;
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
    why = "not a plain file";
  else if (status.st_size > kLargestFile)
    why = "larger than 64 KiB";
  else {
    text.emplace(static_cast<size_t>(status.st_size), '\0');
    const ssize_t got = read(file, text->data(), text->size());
    if (got < 0) {
      why = std::strerror(errno);
      text.reset();
    } else
      text->resize(static_cast<size_t>(got));
  }
  close(file);
  return text;
}

} // namespace

std::optional<std::string> SettingsFolder(const char *xdgConfigHome, const char *home) {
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
  std::string why;
  const std::optional<std::string> text = ReadSmallFile(Path(), why);
  if (!text) {
    if (!why.empty())
      messages.push_back(Path() + ": " + why + ", the defaults are used");
    return {};
  }
  written_ = text;
  ParsedSettings parsed = ParseSettings(*text);
  for (const std::string &ignored : parsed.ignored)
    messages.push_back(Path() + " " + ignored);
  return parsed.settings;
}

bool SettingsFile::Write(const Settings &settings, std::string &message) {
  const std::string text = FormatSettings(settings);
  if (written_ == text)
    return true;
  if (!folder_) {
    message = "neither XDG_CONFIG_HOME nor HOME is set: settings are not remembered";
    return false;
  }
  // The folder and at most its parent (~/.config on a fresh account), nothing above.
  const std::string parent = std::filesystem::path(*folder_).parent_path().string();
  mkdir(parent.c_str(), 0700);
  mkdir(folder_->c_str(), 0700);
  std::string temporary = Path() + ".XXXXXX";
  const int file = mkstemp(temporary.data());
  if (file < 0) {
    message = "cannot write in " + *folder_ + " (" + std::strerror(errno) + ")";
    return false;
  }
  const bool written = WriteAll(file, text) && fsync(file) == 0;
  const int writeError = errno;
  if (close(file) != 0 || !written || rename(temporary.c_str(), Path().c_str()) != 0) {
    message = "cannot write " + Path() + " (" + std::strerror(written ? errno : writeError) + ")";
    unlink(temporary.c_str());
    return false;
  }
  written_ = text;
  return true;
}
