#pragma once
// The frame loop. Headless: a virtual clock advancing 1/60 s a frame, as fast as the
// CPU allows and the same every run. Windowed: SDL2, the wall clock, a real window.
#include <functional>
#include <string>

namespace eng {

struct LoopOptions {
  double seconds = -1;     // stop after this much game time (< 0: run until quit)
  long frames = -1;        // stop after this many frames (< 0: no limit)
  std::string screenshot;  // write the last frame to this PNG (headless: drawn off screen)
  int width = 1280, height = 720;
  std::string title = "Silkbrawl";
  bool fullscreen = false;
  // For this run, over the video settings: vsync 1 on, 0 off; a frame limit (0: none).
  int vsync = -1, frameLimit = -1;
};

namespace Loop {

inline constexpr double kHeadlessFrame = 1.0 / 60.0;

// How the window draws. The settings set it; the windowed loop follows it every frame.
struct Video {
  bool fullscreen = false;  // the loop keeps it in step with F11 and the window
  bool vsync = true;        // one picture per display refresh
  int frameLimit = 60;      // frames a second with vsync off; 0: as many as the machine draws
  bool showFps = false;     // a small frame counter in the top right corner
};
Video& VideoSettings();
// The frame limits the settings offer, 0 (unlimited) last.
inline constexpr int kFrameLimits[] = {30, 60, 120, 144, 0};
// The time one frame may take at most, in seconds; 0 when nothing holds the loop back.
// With vsync on, the display's refresh holds it, and the limit is a guard for displays
// that do not wait (a virtual screen): the refresh rate with a little room.
double FrameInterval(const Video& video, int refreshRate);

// Called every frame before the scene's frame; returning false ends the loop.
using FrameHook = std::function<bool()>;
void SetBeforeFrame(FrameHook hook);
// Ends the loop after the current frame (a quit button, a finished simulation).
void RequestQuit(int exitCode = 0);
bool QuitRequested();

int RunHeadless(const LoopOptions& options);
// Returns 1 with a message naming --headless when no display can be opened.
int RunWindowed(const LoopOptions& options);

namespace detail {
FrameHook& BeforeFrame();
int& ExitCode();
bool& Quit();
// Draws the current scene off screen at the options' size and writes the PNG; 0 when
// the picture was written, else 1 with a message.
int ShootOffscreen(const LoopOptions& options);
}  // namespace detail

}  // namespace Loop
}  // namespace eng
