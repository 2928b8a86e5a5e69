#pragma once
// The quick match's switch for its play-by-play lines (see QuickMatchStage.cpp).

namespace sb::app {

// Whether the quick match prints the player's every jump, shot and place as it goes;
// off unless the command line asks for it.
bool& QuickMatchPlayByPlay();

}  // namespace sb::app
