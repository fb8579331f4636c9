// SPDX-License-Identifier: MIT
// Tones start at once and queue behind each other; the bell waits for them and rings out.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake_host.h"
#include "platform/pc.h"
#include "platform/run_observer.h"

namespace velt {
namespace {

using testing::FakeHost;

// The lengths of the sounds as the game asked for them, which the trace shows.
struct Lengths final : RunObserver {
  void on_sound(const Sound&, double ticks) override { asked.push_back(ticks); }
  std::vector<double> asked;
};

class Tones : public ::testing::Test {
 protected:
  void SetUp() override { pc.watch(lengths); }

  FakeHost host;
  Pc pc{host};
  Lengths lengths;
};

TEST_F(Tones, ToneStartsAndReturnsAtOnce) {
  host.now = 1000;
  pc.speaker.Tone(800, 0.4);
  ASSERT_EQ(host.sounds.size(), 1u);
  const Sound& s = host.sounds[0];
  EXPECT_EQ(s.kind, Sound::Kind::Tone);
  EXPECT_EQ(s.hz, 800);
  EXPECT_DOUBLE_EQ(lengths.asked.at(0), 0.4);
  EXPECT_EQ(s.start_ns, 1000);
  EXPECT_EQ(s.length_ns, TicksToNs(0.4));
  EXPECT_EQ(host.now, 1000);
  EXPECT_TRUE(pc.speaker.Sounding());
}

TEST_F(Tones, SecondToneWaitsForTheFirstToEnd) {
  pc.speaker.Tone(100, 0.1);
  pc.speaker.Tone(300, 0.3);
  ASSERT_EQ(host.sounds.size(), 2u);
  EXPECT_EQ(host.sounds[1].start_ns, host.sounds[0].start_ns + host.sounds[0].length_ns);
  EXPECT_EQ(host.now, host.sounds[1].start_ns);
}

TEST_F(Tones, WaitAfterAToneOverlapsIt) {
  pc.speaker.Tone(800, 0.4);
  pc.clock.WaitSeconds(1);
  EXPECT_EQ(host.now, TickStartNs(18));  // the second, not the second plus the tone
}

TEST_F(Tones, BeepWaitsForTheToneThenRingsToItsEnd) {
  pc.speaker.Tone(200, 0.4);
  const std::int64_t tone_end = host.now + TicksToNs(0.4);
  pc.speaker.Beep();
  ASSERT_EQ(host.sounds.size(), 2u);
  const Sound& bell = host.sounds[1];
  EXPECT_EQ(bell.kind, Sound::Kind::Bell);
  EXPECT_EQ(bell.start_ns, tone_end);
  EXPECT_EQ(bell.length_ns, TicksToNs(Speaker::kBellTicks));
  EXPECT_EQ(host.now, tone_end + bell.length_ns);
  EXPECT_FALSE(pc.speaker.Sounding());
}

TEST_F(Tones, ZeroLengthStopsASoundingToneAtOnce) {
  pc.speaker.Tone(500, 1.0);
  host.now += 1000;
  pc.speaker.Tone(500, 0);
  ASSERT_EQ(host.sounds.size(), 2u);
  EXPECT_EQ(host.sounds[1].hz, 0);
  EXPECT_EQ(host.sounds[1].length_ns, 0);
  EXPECT_EQ(host.sounds[1].start_ns, 1000);
  EXPECT_FALSE(pc.speaker.Sounding());
  pc.speaker.Tone(200, 0.3);  // starts without waiting for the stopped tone
  EXPECT_EQ(host.sounds[2].start_ns, 1000);
  pc.speaker.Tone(0, -1);
  pc.speaker.Tone(0, -1);  // nothing sounds any more: nothing to tell
  EXPECT_EQ(host.sounds.size(), 4u);
}

}  // namespace
}  // namespace velt
