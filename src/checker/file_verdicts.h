// Whether the files a story names load as the game loads them: pictures through the
// bitmap decoder, music through the MIDI reader. Each file is read once.
#pragma once

#include <map>
#include <string>

class FileVerdicts {
public:
  // Host paths of files that exist.
  bool PictureDecodes(const std::string &hostPath);
  bool MusicDecodes(const std::string &hostPath);

private:
  std::map<std::string, bool> pictures_;
  std::map<std::string, bool> music_;
};
