#pragma once
// One line of text over the game for a few seconds ("Screenshot saved to ..."). The
// window's frame loop draws it on top of whatever scene is showing, after any picture of
// the frame has been taken, so it never ends up in one.
#include <string>

namespace eng {
class Renderer;
}

namespace eng::ScreenMessage {

// Replaces the line showing, if any.
void Show(const std::string& text, double seconds = 3);
void Clear();
// The line showing now; empty when there is none.
const std::string& Text();

// Draws the line near the bottom of the frame, fading out over its last half second, and
// counts `realSeconds` off its time. Draws nothing once the time is up.
void Draw(Renderer& renderer, double realSeconds);

}  // namespace eng::ScreenMessage
