// SPDX-License-Identifier: MIT
#include "platform/keys/host_keys.h"

namespace velt {
namespace {

// The usages of the keys the hosts keep for themselves.
constexpr int kEnter = 40;
constexpr int kEscape = 41;
constexpr int kTab = 43;
constexpr int kF11 = 68;
constexpr int kKeypadEnter = 88;

}  // namespace

// The order of the tests matters: full screen and fast forward come before the replay test, so
// they work during a replay too. Modifiers count only for Enter, so a caller that passes none, as
// LiveHost::key_up does, still recognises Tab. Plain Enter stays the game's unless a replay plays.
HostKey HostKeyFor(int usage, KeyMods mods, bool replaying) {
  const bool enter = usage == kEnter || usage == kKeypadEnter;
  if (usage == kF11 || (enter && (mods.alt || mods.altgr))) return HostKey::Fullscreen;
  if (usage == kTab) return HostKey::FastForward;
  if (!replaying) return HostKey::Game;
  return usage == kEscape ? HostKey::StopReplay : HostKey::Nobody;
}

std::string_view HostKeyWord(HostKey key) {
  switch (key) {
    case HostKey::Game:
      return "game";
    case HostKey::Fullscreen:
      return "fullscreen";
    case HostKey::FastForward:
      return "fast";
    case HostKey::StopReplay:
      return "stop";
    case HostKey::Nobody:
      break;
  }
  return "nobody";
}

}  // namespace velt
