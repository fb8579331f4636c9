// SPDX-License-Identifier: MIT
#include "platform/keys/host_keys.h"

#include <gtest/gtest.h>

namespace velt {
namespace {

// Usages, as the key table names keys.
constexpr int kA = 4, kEnter = 40, kEscape = 41, kTab = 43, kF11 = 68, kF12 = 69, kKpEnter = 88;

// Checks who gets a key, the host or the game, with the player at the keyboard and again during a
// replay. Each case holds both expected answers, and the last argument of HostKeyFor selects
// between them.
struct Case {
  int usage;
  KeyMods mods;
  HostKey playing, replaying;
};

TEST(HostKeys, TheHostKeepsItsKeysAndAReplayTakesNoneOfThePlayers) {
  // Enter appears with and without Alt because the modifier decides its answer; F12 with Alt shows
  // that Alt alone does not make a key the host's.
  const Case cases[] = {
      {kF11, {}, HostKey::Fullscreen, HostKey::Fullscreen},
      {kEnter, {.alt = true}, HostKey::Fullscreen, HostKey::Fullscreen},
      {kKpEnter, {.altgr = true}, HostKey::Fullscreen, HostKey::Fullscreen},
      {kTab, {}, HostKey::FastForward, HostKey::FastForward},
      {kTab, {.shift = true}, HostKey::FastForward, HostKey::FastForward},
      {kEscape, {}, HostKey::Game, HostKey::StopReplay},
      {kEnter, {}, HostKey::Game, HostKey::Nobody},
      {kF12, {.alt = true}, HostKey::Game, HostKey::Nobody},
      {kA, {.ctrl = true}, HostKey::Game, HostKey::Nobody},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HostKeyFor(c.usage, c.mods, false), c.playing) << c.usage;
    EXPECT_EQ(HostKeyFor(c.usage, c.mods, true), c.replaying) << c.usage;
  }
}

}  // namespace
}  // namespace velt
