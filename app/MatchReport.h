#pragma once
// The match's running commentary in the log: "match: started", "match: loadout <weapon>",
// "match: fight", "match: revival offer", "match: result win|loss", for every match the
// menu scene plays. With the play-by-play switched on (--report-play) it also prints the
// player's jumps, web lines, shots, weapons and place, twice a second, so a scripted
// session can follow the play.
#include "engine/core/Object.h"

namespace sb {
struct MenuScene;
}

namespace sb::app {

// Whether the player's every jump, shot and place is printed as it goes; off unless the
// command line asks for it.
bool& MatchPlayByPlay();

// Puts the commentator into a menu scene.
void ReportMatches(eng::Scene& scene, const MenuScene& menu);

}  // namespace sb::app
