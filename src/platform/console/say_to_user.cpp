#include "platform/console/say_to_user.h"

#include <cstdio>

namespace {

std::string Line(const std::string &message) {
  return "vnplayer: " + message + "\n";
}

} // namespace

// One write a line: threads of the music's library say things too.
void SayToUser(const std::string &message) {
  std::fputs(Line(message).c_str(), stderr);
}

void SayToUser(std::ostream &err, const std::string &message) {
  err << Line(message);
}
