// SPDX-License-Identifier: MIT
#include "computer/choice.h"

#include <algorithm>
#include <array>

#include "board/flips.h"
#include "board/geometry.h"
#include "computer/computer.h"

namespace velt {
namespace {

// Below this a square holds a disc and cannot be a move.
constexpr std::int16_t kTakenBelow = 100;
// Past the opening, a candidate of this weight is played at once, however few discs it turns.
constexpr std::int16_t kCornerWeight = 15;
// The opening is played at random while the board holds fewer discs than this.
constexpr int kOpeningDiscs = 9;
// Moves that turn one disc fewer are never let in once the board holds this many discs.
constexpr int kStepDownDiscs = 50;
// When R draws this value, the step down is skipped for that turn.
constexpr int kStepDownVeto = 7;

// Runs along each row in turn: (2, 2) gives 1, (9, 2) gives 8, (2, 3) gives 9 and (9, 9) gives 64.
int SquareNumber(int c, int r) {
  return (r - 2) * 8 + (c - 2) + 1;
}

struct Weighing {
  int best_weight = -1;
  std::vector<ComputerChoice> final_list;
};

// The first pass finds the highest weight and the second keeps each entry that shares it, so ties
// are left for the random draw.
Weighing Weigh(const ComputerCandidates& best_list) {
  Weighing w;
  for (const auto& entry : best_list)
    w.best_weight = std::max<int>(w.best_weight, SquareWeight(entry.n));
  for (const auto& entry : best_list) {
    if (SquareWeight(entry.n) == w.best_weight) w.final_list.push_back({false, entry.c, entry.r});
  }
  return w;
}

ComputerCandidates AtLeast(const ComputerCandidates& candidates, int count) {
  ComputerCandidates list;
  for (const auto& entry : candidates) {
    if (entry.count >= count) list.push_back(entry);
  }
  return list;
}

}  // namespace

std::int16_t ComputerFlipCount(const Game& game, int c, int r) {
  return FlipCount(game, c, r, kComputerCode, kPlayerCode);
}

ComputerCandidates FindComputerCandidates(const Game& game) {
  std::array<std::int16_t, 65> counts{};
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) counts[SquareNumber(c, r)] = ComputerFlipCount(game, c, r);
  }
  ComputerCandidates candidates;
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) {
      const int n = SquareNumber(c, r);
      if (ReadSquare(game, c, r) < kTakenBelow) counts[n] = 0;
      if (counts[n] > 0) candidates.push_back({n, c, r, counts[n]});
    }
  }
  return candidates;
}

ComputerChoice PickComputerMove(Game& game, const ComputerCandidates& candidates) {
  // Uses the stored counts, not a fresh look at the screen, so CountDiscs must have run since the
  // last change. The game starts with four discs and each move adds one, so totals of 4 to 8 are
  // played at random.
  const int discs = game.PlayerCount + game.ComputerCount;
  if (discs < kOpeningDiscs) {
    const auto& pick = candidates[static_cast<std::size_t>(
        game.random.Draw(static_cast<int>(candidates.size())) - 1)];
    return {false, pick.c, pick.r};
  }
  int best_count = 0;
  for (const auto& entry : candidates) best_count = std::max<int>(best_count, entry.count);

  ComputerCandidates best_list;
  for (const auto& entry : candidates) {
    if (entry.count == best_count) best_list.push_back(entry);
    // Tested on every candidate, not just those with the best count; the first in row-major order
    // wins, before any random draw.
    if (SquareWeight(entry.n) == kCornerWeight) return {false, entry.c, entry.r};
  }

  Weighing weighing = Weigh(best_list);
  const int R = game.random.Draw(10);
  if (discs < kStepDownDiscs && R != kStepDownVeto &&
      (weighing.best_weight == 0 || weighing.best_weight == 1)) {
    // With a best count of 5 on squares of weight 0 or 1, moves that turn 4 join the list, and one
    // on a heavier square then wins. With a best count of 1 nothing new can join, as candidates
    // turn at least one disc.
    weighing = Weigh(AtLeast(candidates, best_count - 1));
    game.random.Draw(10);  // the second weighing draws R again, though nothing reads it
  }
  const auto& final_list = weighing.final_list;
  // The draw counts from 1, the list from 0.
  return final_list[static_cast<std::size_t>(game.random.Draw(static_cast<int>(final_list.size())) -
                                             1)];
}

ComputerChoice ChooseComputerMove(Game& game) {
  const ComputerCandidates candidates = FindComputerCandidates(game);
  // A default ComputerChoice already has pass set.
  if (candidates.empty()) return {};
  return PickComputerMove(game, candidates);
}

}  // namespace velt
