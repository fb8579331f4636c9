// SPDX-License-Identifier: MIT
#pragma once
// The steps of a run. Each returns where play goes on; RunSteps dispatches them one after
// another until the program is over, so nothing recurses however long a game lasts.

#include <optional>
#include <string>

#include "board/state.h"
#include "game/run.h"

namespace velt {

// Checks and loads the data files, cuts the images, sets up the board and plays the opening.
// On a missing or damaged file it shows the failure screen and returns its message; play must
// not go on then.
std::optional<std::string> StartUp(Game& game, const GameOptions& options);

Step CoinToss(Game& game);
Step TurnStart(Game& game);
Step EndCheck(Game& game);
Step InputWait(Game& game);
Step PlayerMove(Game& game);
Step NewGamePrompt(Game& game);
Step QuitPrompt(Game& game);
Step SoundSwitch(Game& game);
Step Leave(Game& game);

// Runs the game flow from `first` until Step::Exit.
void RunSteps(Game& game, Step first);

}  // namespace velt
