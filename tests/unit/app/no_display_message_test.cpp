/*
 * Checks the sentence NoDisplayMessage builds from the X11 and Wayland display names and a reason.
 * One table drives one test, comparing the whole sentence and not just parts of it.
 */
#include "app/no_display_message.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A null or an empty display name counts as not set: the Wayland row has an empty x11, the Neither
// row one of each, and no unset variable is named as tried.
struct MessageCase {
  const char *name;
  const char *x11;
  const char *wayland;
  std::string message;
};

class NoDisplayMessageTable : public testing::TestWithParam<MessageCase> {};

TEST_P(NoDisplayMessageTable, NamesTheDisplayTried) {
  const MessageCase &c = GetParam();
  EXPECT_EQ(NoDisplayMessage(c.x11, c.wayland, "x11 not available"), c.message);
}

// GoogleTest builds the test names from the name field, so it must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplayMessageTable,
    testing::Values(
        MessageCase{"X11", ":99", nullptr,
                    "no display available at DISPLAY=:99 (x11 not available)"},
        MessageCase{"Wayland", "", "wayland-0",
                    "no display available at WAYLAND_DISPLAY=wayland-0 (x11 not available)"},
        MessageCase{"Both", ":0", "wayland-1",
                    "no display available at DISPLAY=:0 or WAYLAND_DISPLAY=wayland-1 (x11 not "
                    "available)"},
        MessageCase{"Neither", nullptr, "",
                    "no display available: neither DISPLAY nor WAYLAND_DISPLAY is set (x11 not "
                    "available)"}),
    [](const testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });

} // namespace
