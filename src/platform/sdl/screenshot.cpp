/*
 * Encodes the picture as PNG in memory, then writes the bytes to a file named by the local time,
 * adding a number while the name is taken. Encoding comes first, so a picture that cannot be
 * encoded leaves no file behind. Failures come back as nullopt.
 */
#include "platform/sdl/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "platform/png/png_image.h"

std::string ScreenshotName(const std::tm &localTime, int attempt) {
  char name[64];
  std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", &localTime);
  std::string result = name;
  if (attempt > 1)
    result.append("-").append(std::to_string(attempt));
  return result + ".png";
}

namespace {

std::optional<std::string> PngBytes(const PixelView &picture) {
  char *buffer = nullptr;
  size_t size = 0;
  FILE *memory = open_memstream(&buffer, &size);
  if (!memory)
    return std::nullopt;
  const bool written = WritePng(memory, picture);
  std::optional<std::string> bytes;
  // fclose brings buffer and size up to date, so they are read only after it. It stands first in
  // the condition so that the stream is closed even when WritePng failed.
  if (std::fclose(memory) == 0 && written)
    bytes.emplace(buffer, size);
  std::free(buffer);
  return bytes;
}

} // namespace

// A new file of its own in the folder's own screenshots folder: never over another file,
// nor through a link, whenever one is planted.
std::optional<std::string> SaveScreenshot(const std::string &folder, const PixelView &picture) {
  const std::optional<std::string> bytes = PngBytes(picture);
  if (!bytes)
    return std::nullopt;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The time is read once, so the attempts, 99 at most, differ only in their suffix.
  for (int attempt = 1; attempt < 100; ++attempt) {
    const int screenshots = OwnSubfolder(folder, "screenshots");
    if (screenshots < 0)
      return std::nullopt;
    const std::string name = ScreenshotName(local, attempt);
    WholeFileWrite file;
    if (file.Create(screenshots, name))
      return file.Write(*bytes) && file.Commit() ? std::optional(folder + "/screenshots/" + name)
                                                 : std::nullopt;
    // Only a name already taken leads to another attempt.
    if (file.Error() != EEXIST)
      return std::nullopt;
  }
  return std::nullopt;
}
