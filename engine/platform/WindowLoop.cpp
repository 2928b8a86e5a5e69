#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>
#include <sstream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Loop.h"
#include "engine/platform/ScreenMessage.h"
#include "engine/platform/Screenshots.h"
#include "engine/platform/WindowPlace.h"
#include "engine/render/Art.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/Files.h"

namespace eng::Loop {

namespace {

std::filesystem::path WindowPlaceFile() {
  std::string dir = Input::ConfigDir();
  return dir.empty() ? std::filesystem::path() : std::filesystem::path(dir) / "window.txt";
}

std::vector<DisplayArea> Displays() {
  std::vector<DisplayArea> out;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect d;
    if (SDL_GetDisplayBounds(i, &d) == 0) out.push_back({d.x, d.y, d.w, d.h});
  }
  return out;
}

// The saved place, fitted to the displays there are now.
void ReadWindowPlace(WindowPlace& place) {
  std::filesystem::path file = WindowPlaceFile();
  std::string why;
  std::optional<std::string> text = file.empty() ? std::nullopt : ReadFile(file, &why);
  if (text) {
    if (std::optional<WindowPlace> saved = ParseWindowPlace(*text, &why)) place = *saved;
  }
  if (!why.empty()) Log::Warning("Window place " + file.string() + ": " + why + "; ignored");
  place = FitToDisplays(place, Displays());
}

void WriteWindowPlace(const WindowPlace& place) {
  std::filesystem::path file = WindowPlaceFile();
  if (file.empty() || !place.placed) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  WriteFileAtomic(file, FormatWindowPlace(place));
}

bool IsFullscreen(SDL_Window* w) { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// The windowed place, taken while the window is not in full screen.
void Remember(SDL_Window* w, WindowPlace& place) {
  if (IsFullscreen(w)) return;
  SDL_GetWindowPosition(w, &place.x, &place.y);
  place.placed = true;
  SDL_GetWindowSize(w, &place.width, &place.height);
}

// The shipped controls, then the player's own file over them.
void LoadControls() {
  std::string shipped = Art::ContentRoot() + "/input/controls.txt";
  if (std::filesystem::exists(shipped))
    for (auto& problem : Input::LoadMappingFile(shipped)) Log::Warning("Controls: " + problem);
  std::string dir = Input::ConfigDir();
  if (dir.empty()) return;
  std::string own = dir + "/controls.txt";
  if (std::filesystem::exists(own))
    for (auto& problem : Input::LoadMappingFile(own, true)) Log::Warning("Controls: " + problem);
}

// Frames a second, counted over half a second at a time, and drawn small in the top
// right corner when the settings ask for it.
class FrameCounter {
 public:
  void Count(double realSeconds) {
    ++frames_;
    seconds_ += realSeconds;
    if (seconds_ < 0.5) return;
    text_ = std::to_string(static_cast<int>(frames_ / seconds_ + 0.5)) + " fps";
    frames_ = 0;
    seconds_ = 0;
  }
  void Draw(Renderer& renderer) const {
    if (text_.empty()) return;
    Camera::View view;
    view.pixelWidth = renderer.width();
    view.pixelHeight = renderer.height();
    DrawContext ctx(renderer, view);
    ScreenDraw draw(ctx);
    constexpr float kHeight = 16, kPad = 4;
    const Vec2 size = draw.MeasureText(text_, kHeight);
    const float right = view.pixelWidth - 8.0f, cy = 8 + size.y / 2;
    draw.FillRect({right - size.x - kPad, cy - size.y / 2 - kPad / 2, size.x + 2 * kPad, size.y + kPad},
                  Color{0.05f, 0.05f, 0.07f, 0.6f});
    draw.Text(text_, {right + kPad / 2, cy}, kHeight, Color{1, 1, 1, 0.9f}, TextAlign::Right);
    ctx.Flush();
  }

 private:
  long frames_ = 0;
  double seconds_ = 0;
  std::string text_;
};

}  // namespace

int RunWindowed(const LoopOptions& o) {
  // Pictures of megabytes come and go as the camera zooms: with a fixed threshold they
  // are mapped and given back to the system when freed, instead of leaving the heap
  // at its highest (glibc's sliding threshold would keep them on the heap).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // Before SDL's video starts here: the probe runs it in a child process.
  SdlRenderer::ProbeWindowGl();
  Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_Init(systems | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(systems) != 0) {
    std::fprintf(stderr, "silkbrawl: cannot open a display (%s); use --headless to run without one\n", SDL_GetError());
    return 1;
  }
  // A scripted run (a fixed length or a screenshot) opens as asked every time and leaves
  // the player's window place alone; a played run reopens where the last one closed.
  const bool keepPlace = o.frames < 0 && o.seconds < 0 && o.screenshot.empty();
  WindowPlace place;
  place.width = o.width;
  place.height = o.height;
  if (keepPlace) ReadWindowPlace(place);
  place.fullscreen = place.fullscreen || o.fullscreen;
  Uint32 flags = SDL_WINDOW_RESIZABLE | (place.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  const int x = place.placed ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = place.placed ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  SDL_Window* window = SDL_CreateWindow(o.title.c_str(), x, y, place.width, place.height, flags);
  if (!window) {
    std::fprintf(stderr, "silkbrawl: cannot open a window (%s); use --headless to run without one\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  // Which renderer draws: see SdlRenderer::OpenForWindow (SDL_RENDER_DRIVER names one).
  SDL_Renderer* sdlRenderer = SdlRenderer::OpenForWindow(window, /*vsync=*/true);
  if (!sdlRenderer) {
    std::fprintf(stderr, "silkbrawl: cannot draw into the window (%s)\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  int exitCode = 0;
  {
    SdlRenderer renderer(sdlRenderer);
    // No sound card is no reason to stop: the null backend plays silently.
    if (auto audio = Audio::CreateSdlBackend()) Audio::SetBackend(std::move(audio));
    SdlInput::Open();
    LoadControls();

    bool shotWritten = false;
    auto shoot = [&] {
      if (o.screenshot.empty() || shotWritten) return;
      shotWritten = true;
      if (!renderer.SavePng(o.screenshot)) exitCode = 1;
    };

    bool playerShot = false;  // F12 was pressed
    detail::Quit() = false;
    Video& video = VideoSettings();
    video.fullscreen = IsFullscreen(window);
    bool vsyncOn = true;  // as the renderer was made
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    auto due = last;  // when the next frame may start
    FrameCounter counter;
    // What the player sees of a frame, and so what its pictures show: the scene and, when
    // the settings ask for it, the frame counter over it.
    auto drawFrame = [&] {
      DrawCurrentScene(renderer);
      if (video.showFps) counter.Draw(renderer);
    };
    long frame = 0;
    for (; !detail::Quit(); ++frame) {
      if (const bool wanted = o.vsync >= 0 ? o.vsync != 0 : video.vsync; wanted != vsyncOn) {
        vsyncOn = wanted;
        SDL_RenderSetVSync(sdlRenderer, vsyncOn ? 1 : 0);
      }
      if (video.fullscreen != IsFullscreen(window)) {
        Remember(window, place);
        SDL_SetWindowFullscreen(window, video.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      }
      if (o.frames >= 0 && frame >= o.frames) break;
      if (o.seconds >= 0 && Time::time() >= o.seconds - 1e-6) break;
      Input::BeginFrame();
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) detail::Quit() = true;
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F12 && !e.key.repeat) {
          playerShot = true;  // taken once this frame is drawn
          continue;
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
          Remember(window, place);
          SDL_SetWindowFullscreen(window, IsFullscreen(window) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          video.fullscreen = IsFullscreen(window);
          continue;
        }
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
          Remember(window, place);
        SdlInput::Handle(e);
      }
      if (detail::Quit()) break;
      if (detail::BeforeFrame() && !detail::BeforeFrame()()) break;
      auto now = std::chrono::steady_clock::now();
      double dt = std::min(0.25, std::chrono::duration<double>(now - last).count());
      last = now;
      SceneManager::Frame(dt);
      counter.Count(dt);
      drawFrame();
      bool lastFrame = (o.frames >= 0 && frame + 1 >= o.frames) || (o.seconds >= 0 && Time::time() >= o.seconds - 1e-6) ||
                       detail::Quit();
      if (lastFrame) shoot();  // before Present: the back buffer is undefined after it
      if (playerShot) Screenshots::Save(renderer);
      playerShot = false;
      // Over the frame, after its pictures are taken: a picture never shows the notice
      // that an earlier one was saved.
      ScreenMessage::Draw(renderer, dt);
      renderer.Present();
      // Wait for the next frame's turn asleep, not spinning. A frame that ran late starts
      // the count afresh instead of hurrying the next ones.
      SDL_DisplayMode mode{};
      int refresh = SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
      Video run = video;
      if (o.vsync >= 0) run.vsync = o.vsync != 0;
      if (o.frameLimit >= 0) run.frameLimit = o.frameLimit;
      double interval = FrameInterval(run, refresh);
      if (interval > 0) {
        auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
        due += step;
        auto now2 = Clock::now();
        if (due < now2 - step) due = now2;
        else std::this_thread::sleep_until(due);
      }
    }
    if (o.frames < 0 && o.seconds >= 0)
      std::printf("frames: %ld in %.2f s\n", frame, std::chrono::duration<double>(Clock::now() - start).count());
    if (!o.screenshot.empty() && !shotWritten) {
      // The loop ended early (window closed, zero frames): draw once more for the picture.
      drawFrame();
      shoot();
    }
    ScreenMessage::Clear();
    SdlInput::Close();
    Audio::SetBackend(nullptr);
    if (keepPlace) {
      Remember(window, place);
      place.fullscreen = IsFullscreen(window);
      WriteWindowPlace(place);
    }
    if (exitCode == 0) exitCode = detail::ExitCode();
  }
  SDL_DestroyRenderer(sdlRenderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return exitCode;
}

int detail::ShootOffscreen(const LoopOptions& o) {
  auto renderer = SdlRenderer::CreateOffscreen(o.width, o.height);
  if (!renderer) {
    std::fprintf(stderr, "silkbrawl: cannot draw off screen (%s)\n", SDL_GetError());
    return 1;
  }
  DrawCurrentScene(*renderer);
  if (!renderer->SavePng(o.screenshot)) {
    std::fprintf(stderr, "silkbrawl: cannot write the screenshot %s\n", o.screenshot.c_str());
    return 1;
  }
  return 0;
}

}  // namespace eng::Loop
