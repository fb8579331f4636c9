// SPDX-License-Identifier: MIT
#include "game/run.h"

#include <string>

#include "game/steps.h"
#include "platform/exit_codes.h"

namespace velt {

namespace {

// Drives the program as a loop over steps. RunGame builds the Game and calls StartUp; only when
// that returns no message does RunSteps begin, at CoinToss. RunStep maps each step to its
// function, whose return value picks the next, so a new step needs a case here.
Step RunStep(Game& game, Step step) {
  switch (step) {
    case Step::TurnStart:
      return TurnStart(game);
    case Step::EndCheck:
      return EndCheck(game);
    case Step::InputWait:
      return InputWait(game);
    case Step::CoinToss:
      return CoinToss(game);
    case Step::NewGamePrompt:
      return NewGamePrompt(game);
    case Step::Leave:
      return Leave(game);
    case Step::Exit:
      break;
  }
  return Step::Exit;
}

}  // namespace

void RunSteps(Game& game, Step first) {
  // Exit is tested before each call, so starting with it runs nothing.
  for (Step step = first; step != Step::Exit;) step = RunStep(game, step);
}

int RunGame(Pc& pc, const GameOptions& options, std::string& failure) {
  Game game(pc);
  if (auto why = StartUp(game, options)) {
    failure = *why;
    return kExitNoDataOrWindow;
  }
  RunSteps(game, Step::CoinToss);
  return kExitDone;
}

int RunGame(Pc& pc, const GameOptions& options) {
  std::string failure;
  return RunGame(pc, options, failure);
}

}  // namespace velt
