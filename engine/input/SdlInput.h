#pragma once
// SDL events into Input: mouse and fingers into pointer events in window pixels, keys
// and game controllers into actions. Controllers are opened as they are plugged in.
union SDL_Event;

namespace eng::SdlInput {
void Open();   // opens the controllers already attached
void Close();  // closes them
void Handle(const SDL_Event& e);
}  // namespace eng::SdlInput
