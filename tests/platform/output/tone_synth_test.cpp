// SPDX-License-Identifier: MIT
#include "platform/output/tone_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/devices/clock.h"

namespace velt {
namespace {

constexpr std::int64_t kMs = 1'000'000;

Sound Tone(int hz, std::int64_t start_ns, std::int64_t length_ns) {
  return {Sound::Kind::Tone, hz, start_ns, length_ns};
}

std::vector<std::int16_t> Render(ToneSynth& synth, std::size_t count, std::size_t chunk = 512) {
  std::vector<std::int16_t> out(count);
  for (std::size_t at = 0; at < count; at += chunk) {
    synth.render(std::span(out).subspan(at, std::min(chunk, count - at)));
  }
  return out;
}

// Where the samples change sign, ignoring the small wobble near zero.
std::vector<std::size_t> SignChanges(const std::vector<std::int16_t>& samples) {
  std::vector<std::size_t> at;
  int sign = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int now = samples[i] > 200 ? 1 : samples[i] < -200 ? -1 : sign;
    if (sign != 0 && now != sign) at.push_back(i);
    sign = now;
  }
  return at;
}

std::size_t FirstSound(const std::vector<std::int16_t>& samples) {
  return static_cast<std::size_t>(
      std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; }) -
      samples.begin());
}

TEST(ToneSynth, PitchIsThePitsAndDoesNotDrift) {
  for (const int hz : {100, 200, 300, 500, 800}) {
    ToneSynth synth;
    synth.schedule(Tone(hz, 0, 2000 * kMs), 0);
    const auto changes = SignChanges(Render(synth, 2 * ToneSynth::kRate));
    ASSERT_GT(changes.size(), 10u);
    // Half periods from the first edge to the last, over nearly two seconds.
    const double measured = (static_cast<double>(changes.size()) - 1) * ToneSynth::kRate /
                            (2.0 * static_cast<double>(changes.back() - changes.front()));
    const double pit = static_cast<double>(kPitHz) / static_cast<double>(kPitHz / hz);
    EXPECT_NEAR(measured, pit, pit * 0.001) << hz << " Hz";
  }
}

TEST(ToneSynth, StaysWithinHalfOfFullScale) {
  for (const int hz : {37, 100, 300, 800, 2000, 5000}) {
    ToneSynth synth;
    synth.schedule(Tone(hz, 0, 200 * kMs), 0);
    const auto samples = Render(synth, ToneSynth::kRate / 2);
    const auto peak = std::max_element(samples.begin(), samples.end(),
                                       [](auto a, auto b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(*peak), 16384) << hz << " Hz";
    EXPECT_GT(std::abs(*peak), 4000) << hz << " Hz";
  }
}

TEST(ToneSynth, ChunksOfAnySizeMakeTheSameStream) {
  const auto stream = [](std::size_t chunk) {
    ToneSynth synth;
    synth.schedule(Tone(300, 0, 30 * kMs), 0);
    synth.schedule(Tone(100, 30 * kMs, 20 * kMs), 0);
    return Render(synth, 4800, chunk);
  };
  const auto whole = stream(4800);
  EXPECT_EQ(stream(512), whole);
  EXPECT_EQ(stream(7), whole);
}

TEST(ToneSynth, StartsWhereItsHostTimeFalls) {
  ToneSynth synth;
  synth.schedule(Tone(200, 1000 * kMs + 100 * kMs, 10 * kMs), 1000 * kMs);
  synth.schedule(Tone(300, 1000 * kMs + 155 * kMs, 10 * kMs), 1000 * kMs);
  const auto samples = Render(synth, 16000);
  const std::size_t first = FirstSound(samples);
  EXPECT_EQ(first, static_cast<std::size_t>(ToneSynth::kLead + 4800));
  const std::size_t second_start = first + 55 * 48;
  EXPECT_TRUE(std::all_of(samples.begin() + static_cast<long>(first + 600),
                          samples.begin() + static_cast<long>(second_start),
                          [](std::int16_t s) { return s == 0; }));
  EXPECT_NE(samples[second_start], 0);
}

TEST(ToneSynth, TonesInARowLeaveNoGapEvenWhenTheWakeUpWasLate) {
  ToneSynth synth;
  synth.schedule(Tone(100, 0, 6 * kMs), 0);
  synth.schedule(Tone(300, 6 * kMs + kMs, 16 * kMs), 0);  // the speaker woke a millisecond late
  const auto samples = Render(synth, 4800);
  const std::size_t first = FirstSound(samples);
  const auto silent = std::find(samples.begin() + static_cast<long>(first), samples.end(), 0);
  // Six and sixteen milliseconds back to back, then the two-millisecond fade.
  EXPECT_NEAR(static_cast<double>(silent - samples.begin() - static_cast<long>(first)),
              (6 + 16 + 2) * 48, 2);
}

// The spacing of the sign changes in `samples` from `from` to `to`.
std::vector<std::size_t> HalfPeriods(const std::vector<std::int16_t>& samples, std::size_t from,
                                     std::size_t to) {
  std::vector<std::size_t> gaps;
  const auto changes = SignChanges(samples);
  for (std::size_t i = 1; i < changes.size(); ++i) {
    if (changes[i - 1] >= from && changes[i] <= to) gaps.push_back(changes[i] - changes[i - 1]);
  }
  return gaps;
}

// The speaker's timer goes on counting when it is given the next tone: abutting tones of one
// pitch are one steady tone (the opening's six 200 Hz clicks of 0.1 tick, two 100 Hz tones), and
// a new pitch takes over at the end of the half period under way, with no short one between
// (give or take the few samples by which the speaker filters move an edge).
TEST(ToneSynth, AbuttingTonesKeepTheWaveGoing) {
  struct Run {
    std::vector<int> pitches;
    std::int64_t each_ns;
  };
  const std::int64_t tenth = TicksToNs(0.1);
  const Run runs[] = {
      {{200, 200, 200, 200, 200, 200}, tenth},
      {{100, 100}, tenth},
      {{100, 300, 100}, TicksToNs(0.3)},
      {{800, 500, 200}, TicksToNs(0.2)},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(testing::Message() << run.pitches.size() << " tones from " << run.pitches[0]);
    ToneSynth synth;
    std::int64_t at = 0;
    std::vector<double> halves;
    for (const int hz : run.pitches) {
      synth.schedule(Tone(hz, at, run.each_ns), 0);
      at += run.each_ns;
      halves.push_back(ToneSynth::kRate * static_cast<double>(kPitHz / hz) / (2.0 * kPitHz));
    }
    const auto samples = Render(synth, 2 * ToneSynth::kRate);
    const std::size_t first = FirstSound(samples);
    const auto gaps = HalfPeriods(samples, first, first + static_cast<std::size_t>(at * 48 / kMs));
    ASSERT_FALSE(gaps.empty());
    for (const std::size_t gap : gaps) {
      const bool one_of_them = std::any_of(halves.begin(), halves.end(), [&](double half) {
        return std::abs(static_cast<double>(gap) - half) <= 3.0;
      });
      EXPECT_TRUE(one_of_them) << "a half period of " << gap << " samples";
    }
  }
}

// An output that takes a buffer of 512 samples every `period_ns` (10.67 ms for 48 kHz; SDL's
// disk driver is about 5 % quicker), each time up to `jitter_ns` late, as a thread's wake-ups are,
// while the game asks for a tone every clock tick, 0.2 ticks long, as the coin toss does. Every
// tone must leave for the output within 15 ms of being asked for, and the tones must start one
// tick apart in the stream, to within a millisecond, at the output's pace.
TEST(ToneSynth, TonesFollowTheirCausesEvenlyThroughTheOutputsWakeUps) {
  struct Output {
    std::int64_t period_ns, jitter_ns;
  };
  for (const Output output :
       {Output{10'666'667, 2'000'000}, Output{10'130'000, 1'500'000}, Output{10'666'667, 0}}) {
    SCOPED_TRACE(testing::Message() << "a buffer every " << output.period_ns << " ns");
    ToneSynth synth;
    std::vector<std::int16_t> stream;
    std::vector<std::int16_t> buffer(512);
    std::uint32_t noise = 12345;
    std::int64_t next_ask = 500 * kMs;  // the clock has learnt the output's pace by then
    const std::int64_t tick = TicksToNs(1.0);
    for (std::int64_t k = 0; k < 300; ++k) {
      noise = noise * 1664525u + 1013904223u;
      const std::int64_t taken_ns =
          k * output.period_ns + static_cast<std::int64_t>(noise >> 8) % (output.jitter_ns + 1);
      while (next_ask <= taken_ns && next_ask < 500 * kMs + 17 * tick) {
        synth.schedule(Tone(k % 2 ? 100 : 300, next_ask, TicksToNs(0.2)), next_ask);
        next_ask += tick;
      }
      synth.render(buffer, taken_ns);
      stream.insert(stream.end(), buffer.begin(), buffer.end());
    }
    for (const auto& departure : synth.take_departures()) {
      EXPECT_LE(departure.leaves_ns - departure.asked_ns, 15 * kMs);
      EXPECT_GE(departure.leaves_ns - departure.asked_ns, 0);
    }
    std::vector<std::size_t> starts;
    for (std::size_t i = 48; i < stream.size(); ++i) {
      const bool quiet_before =
          std::all_of(stream.begin() + static_cast<long>(i - 48),
                      stream.begin() + static_cast<long>(i), [](std::int16_t v) { return v == 0; });
      if (stream[i] != 0 && quiet_before) starts.push_back(i);
    }
    ASSERT_EQ(starts.size(), 17u);
    const double pace = 512.0 / static_cast<double>(output.period_ns);  // samples a ns
    for (std::size_t i = 1; i < starts.size(); ++i) {
      EXPECT_NEAR(static_cast<double>(starts[i] - starts[i - 1]), static_cast<double>(tick) * pace,
                  48.0)
          << "tone " << i;
    }
  }
}

TEST(ToneSynth, FadesOutInsteadOfClicking) {
  ToneSynth synth;
  synth.schedule(Tone(100, 0, 7 * kMs), 0);
  const auto samples = Render(synth, 4800);
  const std::size_t end = FirstSound(samples) + 7 * 48;
  const int before = std::abs(samples[end - 1]);
  ASSERT_GT(before, 1000);
  // Each step of the fade is a small part of the level it starts from.
  for (std::size_t i = end; i < end + 100; ++i) {
    EXPECT_LE(std::abs(samples[i] - samples[i - 1]), before / 20) << i - end;
  }
  EXPECT_TRUE(std::all_of(samples.begin() + static_cast<long>(end + 100), samples.end(),
                          [](std::int16_t s) { return s == 0; }));
  EXPECT_TRUE(synth.idle());
}

TEST(ToneSynth, AZeroLengthSoundStopsTheToneAtOnce) {
  ToneSynth synth;
  synth.schedule(Tone(200, 0, 1000 * kMs), 0);
  EXPECT_FALSE(synth.idle());
  Render(synth, 4800);
  synth.schedule(Tone(0, 50 * kMs, 0), 50 * kMs);
  const auto samples = Render(synth, 4800);
  EXPECT_EQ(samples.back(), 0);
  EXPECT_TRUE(synth.idle());
}

TEST(ToneSynth, ASoundDueInThePastStartsNowAndKeepsItsLength) {
  ToneSynth synth;
  synth.schedule(Tone(0, 0, 0), 0);
  Render(synth, 48000);  // the stream has run a second past where time 0 fell
  synth.schedule(Tone(300, 0, 10 * kMs), 1000 * kMs);
  const auto samples = Render(synth, 4800);
  const std::size_t first = FirstSound(samples);
  const auto silent = std::find(samples.begin() + static_cast<long>(first), samples.end(), 0);
  EXPECT_NEAR(static_cast<double>(silent - samples.begin() - static_cast<long>(first)),
              (10 + 2) * 48, 2);
}

TEST(ToneSynth, TheBellIsOurOwnTone) {
  ToneSynth synth;
  synth.schedule({Sound::Kind::Bell, 0, 0, TicksToNs(3.5)}, 0);
  const auto changes = SignChanges(Render(synth, 16000));
  ASSERT_GT(changes.size(), 100u);
  const double hz = (static_cast<double>(changes.size()) - 1) * ToneSynth::kRate /
                    (2.0 * static_cast<double>(changes.back() - changes.front()));
  EXPECT_NEAR(hz, ToneSynth::kBellHz, 5);
}

TEST(ToneSynth, TwoBellsInARowAreHeardAsTwo) {
  ToneSynth synth;
  const std::int64_t length = TicksToNs(3.5);
  synth.schedule({Sound::Kind::Bell, 0, 0, length}, 0);
  synth.schedule({Sound::Kind::Bell, 0, length, length}, 0);
  const auto samples = Render(synth, 30000);
  const std::size_t first = FirstSound(samples);
  const auto gap = std::search_n(samples.begin() + static_cast<long>(first), samples.end(), 480,
                                 std::int16_t{0});
  ASSERT_NE(gap, samples.end());
  EXPECT_TRUE(std::any_of(gap, samples.end(), [](std::int16_t s) { return s != 0; }));
}

}  // namespace
}  // namespace velt
