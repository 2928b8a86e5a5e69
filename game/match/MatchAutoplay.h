#pragma once
// Whole matches played headless by the bot, one after another, one JSON line per match,
// then a line for the run: the computer creatures' hits by weapon family, the coins, the
// daily reward and today's missions. Before the first match the bot claims the daily
// reward when it is offered; after each match it waits for the results' count-up and
// answers the x5 offer as told. On a first run given the tutorial it plays the lesson
// first and leaves it by the completion screen's button. The same seed and save data play the same lines.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "game/shared/GameClock.h"

namespace eng {
class Scene;
class Storage;
}

namespace sb {

struct AutoplayOptions {
  int matches = 1;
  std::optional<int> level;  // stored as the player's level before the first match
  bool revive = true;        // how the bot answers the revival offer
  // Between matches (and before the first) the bot collects the season pass and spends
  // by AutoplaySpender's rule; each match's line then tells what and the balances.
  bool spend = false;
  // How the bot answers the sponsor breaks: the doubled daily reward, the results' x5.
  bool sponsor = true;
  // A match that has no result after this much game time is reported as unfinished. A
  // match has no clock of its own; this only keeps a stuck run from going on for ever.
  float matchSecondsLimit = 600;
  // Where the game's calendar starts; none: the wall clock.
  std::optional<GameClock::LocalTime> clockStart;
  // Adds the first run's tutorial to the scene, as the game's menu scene has it (the
  // special modes sit above the match); none: there is no tutorial. On a store that has
  // not had it, the bot plays the lesson through before the first match, and the run
  // prints a line for it first.
  std::function<void(eng::Scene&)> tutorial;
};

class MatchAutoplay {
 public:
  // On the player's save data in `store`. 0 when every match reached a result, 1 when
  // one did not, 2 when no match could start.
  static int Run(const AutoplayOptions& options, eng::Storage& store, std::ostream& out, std::ostream& err);
};

}  // namespace sb
