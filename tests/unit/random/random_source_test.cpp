// The random source, the time of day and the conversions of the verse pick.
#include <gtest/gtest.h>

#include <cstdio>

#include "versecore/random_source.h"
#include "versecore/run_error.h"

namespace {

using namespace versecore;

// The generator's state after the draw that returned `drawn`: every draw is
// the new 24-bit state over 2^24, which a single holds exactly.
std::uint32_t stateOf(float drawn) {
  return static_cast<std::uint32_t>(static_cast<double>(drawn) * kRandomModulus);
}

// The state one step of the generator makes of `state`. The step is a
// bijection of the 24-bit states, so the state a draw leaves pins the state
// that was there before it.
std::uint32_t stepFrom(std::uint32_t state) {
  return static_cast<std::uint32_t>((std::uint64_t{state} * kRandomMultiplier + kRandomIncrement) % kRandomModulus);
}

std::string sixteenDigits(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.16g", value);
  return text;
}

TEST(RandomSource, UnseededDrawsFollowTheFixedSequence) {
  RandomSource source;
  const float first = source.next();
  EXPECT_EQ(stateOf(first), stepFrom(kInitialRandomState));
  EXPECT_EQ(sixteenDigits(first), "0.7055475115776062");
  std::vector<std::uint32_t> states{stateOf(first)};
  for (int i = 0; i < 4; ++i) states.push_back(stateOf(source.next()));
  EXPECT_EQ(states, (std::vector<std::uint32_t>{0xB49EC3, 0x888E7A, 0x945B55, 0x4A20C4, 0x4D4C77}));
}

TEST(RandomSource, SeedingFromTheTimeOfDayGivesTheKnownVerse) {
  struct Case {
    int hour, minute, second, hundredths;
    float seconds;
    std::uint32_t seeded, drawn;
    const char* r;
    std::int16_t verseOf365;
  };
  for (const Case& c : {Case{0, 0, 0, 0, 0.0f, 0, 12820163, "0.7641412615776062", 279},
                        Case{12, 0, 0, 0, 43200.0f, 0x58E500, 0x8CEFC3, "0.5505334734916687", 201}}) {
    const float seconds = secondsFromTimeOfDay(c.hour, c.minute, c.second, c.hundredths);
    EXPECT_EQ(seconds, c.seconds);
    RandomSource source;
    source.seed(static_cast<double>(seconds));
    const float r = source.next();
    EXPECT_EQ(stepFrom(c.seeded), c.drawn);
    EXPECT_EQ(stateOf(r), c.drawn);
    EXPECT_EQ(sixteenDigits(r), c.r);
    EXPECT_EQ(toInt16(floorOf(toReal(365) * static_cast<double>(r) + 1.0)), c.verseOf365);
  }
}

TEST(RandomSource, SeedingKeepsTheLowEightBits) {
  RandomSource source;
  EXPECT_EQ(stateOf(source.next()), 0xB49EC3u);
  source.seed(0.0);
  EXPECT_EQ(stateOf(source.next()), stepFrom(0xC3u));
}

TEST(TimeOfDay, IsTheNearestSingleToTheHundredths) {
  EXPECT_EQ(secondsFromTimeOfDay(8, 30, 15, 50), 30615.5f);
  EXPECT_EQ(secondsFromTimeOfDay(23, 59, 59, 99), 86399.9921875f);
}

TEST(Conversions, FloorAndTiesToEven) {
  for (const auto& [in, out] : std::vector<std::pair<double, double>>{{2.7, 2}, {2.0, 2}, {-0.5, -1}, {-2.5, -3}}) {
    EXPECT_EQ(floorOf(in), out) << in;
  }
  for (const auto& [in, out] : std::vector<std::pair<double, int>>{
           {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-1.5, -2}, {-32768.5, -32768}, {32767.4, 32767}, {14.5, 14}}) {
    EXPECT_EQ(toInt16(in), out) << in;
  }
  for (double tooBig : {32767.5, 32768.0, -32769.0, 1e300}) {
    try {
      toInt16(tooBig);
      FAIL() << tooBig;
    } catch (const RunError& error) {
      EXPECT_EQ(error.code, 6);
    }
  }
  EXPECT_EQ(toReal(-32768), -32768.0);
}

TEST(VersePick, StaysWithinOneToN) {
  // The largest state gives N, never N + 1; N = 1 always gives 1.
  const float largest = static_cast<float>(16777215) / 16777216.0f;
  EXPECT_EQ(toInt16(floorOf(toReal(32767) * static_cast<double>(largest) + 1.0)), 32767);
  EXPECT_EQ(toInt16(floorOf(toReal(1) * static_cast<double>(largest) + 1.0)), 1);
}

}  // namespace
