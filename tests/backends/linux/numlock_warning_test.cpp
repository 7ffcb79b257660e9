/*
 * Checks that a NumLock warning prints one line to stderr, built around the reason of its first
 * call, and stays silent on a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/linux/numlock_warning.hpp"

namespace tovik::desktop {
namespace {

TEST(NumLockWarning, SaysWhyAndWhatItCostsOnce) {
    NumLockWarning warning;
    ::testing::internal::CaptureStderr();
    warning.tell("the X server refused keycodes of the keypad's own");
    // A different reason, yet the exact match below leaves no room for another line.
    warning.tell("the keymap with the keypad's own keys did not compile");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "tovik: the X server refused keycodes of the keypad's own, so keypad digits go out "
              "on the layout's keypad keys and type digits only while NumLock is on\n");
}

}  // namespace
}  // namespace tovik::desktop
