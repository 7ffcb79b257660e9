// The corner label: the signature first, then the date above the time.
#include <gtest/gtest.h>

#include "support/keypad_harness.hpp"

namespace tovik {
namespace {

// Inheriting the harness gives each test a fresh keypad whose fake time stands at 2026-12-18
// 14:30:05 until the test changes it.
struct ClockFixture : ::testing::Test, testing::KeypadHarness {
    const Control& clockLabel() const { return control("Label5"); }
};

TEST_F(ClockFixture, SignatureForFiveTicksThenDateAboveTime) {
    EXPECT_EQ(clockLabel().caption, "Orsolin");
    EXPECT_EQ(clockLabel().fontPoints, 14.25);
    for (int tick = 1; tick <= 5; ++tick) {
        window.tick();
        EXPECT_EQ(clockLabel().caption, "Orsolin") << tick;
        EXPECT_EQ(clockLabel().fontPoints, 14.25) << tick;
    }
    // While the signature shows, the time is not even asked for.
    EXPECT_TRUE(services.readings.empty());
    EXPECT_EQ(window.clock().signatureTicks(), 5);
    // The sixth tick is the first to show the clock, and it also brings the font from 14.25 down
    // to 10 points.
    window.tick();
    EXPECT_EQ(clockLabel().caption, "2026-12-18\r\n14:30:05");
    EXPECT_EQ(clockLabel().fontPoints, 10);
    // Face, weight and colours stay as designed.
    EXPECT_EQ(clockLabel().design.font.face, "隶书");
    EXPECT_TRUE(clockLabel().design.font.bold);
    EXPECT_EQ(clockLabel().fore, 0x0000FFU);
}

TEST_F(ClockFixture, RenewedEveryTickWithSecondsAndTheSignatureNeverReturns) {
    for (int tick = 0; tick < 6; ++tick) window.tick();
    services.time.second = 6;
    window.tick();
    EXPECT_EQ(clockLabel().caption, "2026-12-18\r\n14:30:06");
    // More ticks than a signed 16-bit counter could hold; the count must stay at 5.
    for (int tick = 0; tick < 40000; ++tick) window.tick();  // the counter never overflows
    EXPECT_EQ(window.clock().signatureTicks(), 5);
    EXPECT_NE(clockLabel().caption, "Orsolin");
}

TEST_F(ClockFixture, AcrossMidnightEachCaptionComesFromOneReading) {
    // These five ticks use up the signature without a reading, so the two ticks below account for
    // all the readings.
    for (int tick = 0; tick < 5; ++tick) window.tick();
    services.time = {2026, 12, 31, 23, 59, 59};
    window.tick();
    EXPECT_EQ(clockLabel().caption, "2026-12-31\r\n23:59:59");
    services.time = {2027, 1, 1, 0, 0, 0};
    window.tick();
    EXPECT_EQ(clockLabel().caption, "2027-01-01\r\n00:00:00");
    // The fake time stands still within a tick, so the captions alone could not reveal a second
    // reading; this count does.
    EXPECT_EQ(services.readings.size(), 2U);  // one reading per tick, for both lines
}

TEST_F(ClockFixture, AnUnchangedCaptionRepaintsNothing) {
    for (int tick = 0; tick < 6; ++tick) window.tick();
    formWindow.invalidated.clear();
    window.tick();  // same second: written again, nothing to repaint
    EXPECT_TRUE(formWindow.invalidated.empty());
}

}  // namespace
}  // namespace tovik
