// SPDX-License-Identifier: MIT
// Many whole games against a player that reads the screen, with the keyboard and the mouse.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/player.h"

namespace velt {
namespace {

using play::ScriptedPlayer;
using play::Table;

// One run of the soak: the input device, the start as seconds after midnight, and the scripted
// player's seed.
struct Soak {
  bool mouse;
  std::int64_t start_time_of_day_s;
  unsigned seed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Soak's namespace; without
// it a failure prints the struct's raw bytes.
void PrintTo(const Soak& soak, std::ostream* out) {
  *out << (soak.mouse ? "mouse" : "keyboard") << " from " << soak.start_time_of_day_s
       << " s, player " << soak.seed;
}

class SoakTest : public ::testing::TestWithParam<Soak> {};

TEST_P(SoakTest, EveryGameEndsAtTheNewGameQuestionAgreeingWithTheBoard) {
  const Soak soak = GetParam();
  constexpr int kGames = 6;
  Table t("", soak.mouse, soak.start_time_of_day_s);
  // The table's own script is empty, so the player must be set up before Play().
  ScriptedPlayer player(t, kGames, soak.seed);
  const int code = t.Play();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(player.finished_games(), kGames);
  // Keeps the run from passing without a single refused move.
  EXPECT_GT(player.refusals(), 0);
  EXPECT_EQ(t.pc.screen.mode(), ScreenMode::Text);
  EXPECT_EQ(t.Lines("text 7 8 \"NEW GAME(Y/N)? \"").size(), static_cast<std::size_t>(kGames));
  // Six tosses for six questions: the first game's, then one for each of five yeses; the last
  // answer is no.
  EXPECT_EQ(t.Lines("text 23 6 \"<H>EADS OR <T>AILS?\"").size(), static_cast<std::size_t>(kGames));
}

INSTANTIATE_TEST_SUITE_P(KeyboardAndMouse, SoakTest,
                         ::testing::Values(Soak{false, 8 * 3600 + 17, 1}, Soak{true, 12 * 3600, 2},
                                           Soak{false, 23 * 3600 + 59 * 60 + 30, 3},
                                           Soak{true, 3 * 3600 + 41, 4}),
                         [](const ::testing::TestParamInfo<Soak>& game) {
                           const Soak& soak = game.param;
                           // Names must be unique and alphanumeric, as in "KeyboardAt28817s"; the
                           // seed is left out, so two entries may not share both device and start
                           // time.
                           return std::string(soak.mouse ? "Mouse" : "Keyboard") + "At" +
                                  std::to_string(soak.start_time_of_day_s) + "s";
                         });

}  // namespace
}  // namespace velt
