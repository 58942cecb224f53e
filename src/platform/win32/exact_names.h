// A memo of game names that map to the path they spell.
#pragma once

#include <string>
#include <unordered_map>

// Game names found at the path they spell exactly (in the game directory, backslashes as
// slashes). While a file is at that path, mapping the name again gives that path, since
// the mapping takes an exact spelling first: it need not walk the directories again.
class ExactNames {
public:
  struct Found {
    std::string directory; // the game directory then
    std::string path;
    std::string utf8; // the name as the host is told of it
  };
  // The name as found last, if that was in the present game directory.
  const Found *Find(const std::string &name) const;
  // What the mapping gave for `name`: kept when it is the exact spelling.
  void Note(const std::string &name, const std::string &path);

private:
  std::unordered_map<std::string, Found> found_;
};
