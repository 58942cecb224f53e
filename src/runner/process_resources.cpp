/*
 * Reads the process's open descriptors and resident memory from Linux's /proc, giving 0 when the
 * source cannot be opened.
 */
#include "runner/process_resources.h"

#include <dirent.h>
#include <fstream>
#include <string>

int OpenDescriptorCount() {
  DIR *dir = opendir("/proc/self/fd");
  if (!dir)
    return 0;
  int count = 0;
  // Leaves out "." and "..", which are no descriptors.
  while (dirent *entry = readdir(dir))
    if (entry->d_name[0] != '.')
      ++count;
  closedir(dir);
  // The directory's own descriptor.
  return count - 1;
}

int64_t ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0)
      return std::stoll(line.substr(6));
  return 0;
}
