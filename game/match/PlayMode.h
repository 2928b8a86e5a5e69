#pragma once
// The two kinds of play: the normal match and the endless training fight.

namespace sb {

enum class PlayMode { Normal = 0, Training = 1 };

}  // namespace sb
