/*
 * Checks that a message comes out as one line, with the player's name before it and a newline
 * after, on stderr or a given stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/console/say_to_user.h"

namespace {

TEST(SayToUser, IsOneLineNamingThePlayer) {
  testing::internal::CaptureStderr();
  SayToUser("no sound device (none); the music is silent");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "vnplayer: no sound device (none); the music is silent\n");
  std::ostringstream err;
  SayToUser(err, "cannot write x.svg");
  EXPECT_EQ(err.str(), "vnplayer: cannot write x.svg\n");
}

} // namespace
