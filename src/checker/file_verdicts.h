// Whether the files a story names load as the game loads them: pictures through the
// bitmap decoder, music through the MIDI reader. Each file is read once.
#pragma once

#include <map>
#include <string>

class FileVerdicts {
public:
  // Host paths of files that exist. What is wrong with the file ("does not decode as a
  // bitmap", "is too large"), or nothing.
  std::string PictureProblem(const std::string &hostPath);
  std::string MusicProblem(const std::string &hostPath);

private:
  std::map<std::string, std::string> pictures_;
  std::map<std::string, std::string> music_;
};
