/*
 * Runs the game without a window and keeps the state the loops share in function-local statics.
 * RunHeadless lets the hook and then the scene have each frame, until a limit, the hook or
 * RequestQuit ends it.
 */
#include "engine/platform/Loop.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace eng::Loop {

namespace detail {
FrameHook& BeforeFrame() {
  static FrameHook h;
  return h;
}
int& ExitCode() {
  static int c = 0;
  return c;
}
bool& Quit() {
  static bool q = false;
  return q;
}
}  // namespace detail

Video& VideoSettings() {
  static Video v;
  return v;
}

double FrameInterval(const Video& video, int refreshRate) {
  // 60 Hz gives 1 / 63 s, 15.9 ms against the display's 16.7 ms; an unknown rate counts as 60.
  if (video.vsync) return 1.0 / ((refreshRate > 0 ? refreshRate : 60) * 1.05);
  return video.frameLimit > 0 ? 1.0 / video.frameLimit : 0.0;
}

void SetBeforeFrame(FrameHook hook) { detail::BeforeFrame() = std::move(hook); }
void RequestQuit(int exitCode) {
  detail::Quit() = true;
  detail::ExitCode() = exitCode;
}
bool QuitRequested() { return detail::Quit(); }

int RunHeadless(const LoopOptions& o) {
  detail::Quit() = false;
  for (long frame = 0;; ++frame) {
    if (o.frames >= 0 && frame >= o.frames) break;
    // The margin absorbs rounding in the clock, which could cost an extra frame.
    if (o.seconds >= 0 && Time::time() >= o.seconds - 1e-6) break;
    if (detail::BeforeFrame() && !detail::BeforeFrame()()) break;
    SceneManager::Frame(kHeadlessFrame);
    if (detail::Quit()) break;
  }
  if (!o.screenshot.empty() && detail::ShootOffscreen(o) != 0) return 1;
  return detail::ExitCode();
}

}  // namespace eng::Loop
