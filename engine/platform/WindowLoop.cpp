#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Loop.h"
#include "engine/platform/ScreenMessage.h"
#include "engine/platform/Screenshots.h"
#include "engine/render/Art.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/Files.h"

namespace eng::Loop {

namespace {

// Where and how big the window was when the player last closed it, in the configuration
// directory: one line "x y width height fullscreen".
struct WindowPlace {
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int width = 1280, height = 720;
  bool fullscreen = false;
};

std::filesystem::path WindowPlaceFile() {
  std::string dir = Input::ConfigDir();
  return dir.empty() ? std::filesystem::path() : std::filesystem::path(dir) / "window.txt";
}

// A place on no display any more (a monitor unplugged) opens centred instead.
bool OnSomeDisplay(int x, int y, int w) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect d;
    if (SDL_GetDisplayBounds(i, &d) != 0) continue;
    if (x + w > d.x + 40 && x < d.x + d.w - 40 && y >= d.y - 10 && y < d.y + d.h - 40) return true;
  }
  return false;
}

void ReadWindowPlace(WindowPlace& place) {
  std::filesystem::path file = WindowPlaceFile();
  if (file.empty()) return;
  std::optional<std::string> text = ReadFile(file);
  if (!text) return;
  std::istringstream in(*text);
  int x, y, w, h, full;
  if (!(in >> x >> y >> w >> h >> full) || w < 320 || h < 200 || w > 16384 || h > 16384) {
    Log::Warning("Window place " + file.string() + ": line 1: expected x y width height fullscreen; ignored");
    return;
  }
  place.width = w;
  place.height = h;
  place.fullscreen = full != 0;
  if (OnSomeDisplay(x, y, w)) place.x = x, place.y = y;
}

void WriteWindowPlace(const WindowPlace& place) {
  std::filesystem::path file = WindowPlaceFile();
  if (file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string line = std::to_string(place.x) + " " + std::to_string(place.y) + " " + std::to_string(place.width) +
                     " " + std::to_string(place.height) + " " + (place.fullscreen ? "1" : "0") + "\n";
  WriteFileAtomic(file, line);
}

bool IsFullscreen(SDL_Window* w) { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// The windowed place, taken while the window is not in full screen.
void Remember(SDL_Window* w, WindowPlace& place) {
  if (IsFullscreen(w)) return;
  SDL_GetWindowPosition(w, &place.x, &place.y);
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

// Sleeps until one refresh of the window's display (60 Hz when it does not say) has
// passed since `frameStart`.
void WaitForNextRefresh(SDL_Window* window, std::chrono::steady_clock::time_point frameStart) {
  SDL_DisplayMode mode;
  const int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const auto due = frameStart + std::chrono::microseconds(1000000 / hz);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
  if (left.count() > 0) SDL_Delay(static_cast<Uint32>(left.count()));
}

}  // namespace

int RunWindowed(const LoopOptions& o) {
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
  SDL_Window* window = SDL_CreateWindow(o.title.c_str(), place.x, place.y, place.width, place.height, flags);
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
  // The software renderer draws straight into the window and never waits for the display
  // (whatever its flags say), so it would draw as many frames as the processor allows: the
  // loop waits out the rest of each refresh itself.
  SDL_RendererInfo rendererInfo;
  const bool paced = SDL_GetRendererInfo(sdlRenderer, &rendererInfo) == 0 &&
                     (rendererInfo.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    auto last = std::chrono::steady_clock::now();
    long frame = 0;
    for (; !detail::Quit(); ++frame) {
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
      DrawCurrentScene(renderer);
      bool lastFrame = (o.frames >= 0 && frame + 1 >= o.frames) || (o.seconds >= 0 && Time::time() >= o.seconds - 1e-6) ||
                       detail::Quit();
      if (lastFrame) shoot();  // before Present: the back buffer is undefined after it
      if (playerShot) Screenshots::Save(renderer);
      playerShot = false;
      ScreenMessage::Draw(renderer, dt);  // over the frame, after its pictures are taken
      renderer.Present();
      if (paced) WaitForNextRefresh(window, now);
    }
    if (!o.screenshot.empty() && !shotWritten) {
      // The loop ended early (window closed, zero frames): draw once more for the picture.
      DrawCurrentScene(renderer);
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
