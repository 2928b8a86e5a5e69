#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Loop.h"
#include "engine/render/Art.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

namespace eng::Loop {

int RunWindowed(const LoopOptions& o) {
  Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_Init(systems | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(systems) != 0) {
    std::fprintf(stderr, "silkbrawl: cannot open a display (%s); use --headless to run without one\n", SDL_GetError());
    return 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                        o.height, flags);
  if (!window) {
    std::fprintf(stderr, "silkbrawl: cannot open a window (%s); use --headless to run without one\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  // SDL_RENDER_DRIVER=software picks the software renderer (Xvfb, CI).
  SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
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
    std::string mapping = Art::ContentRoot() + "/input.txt";
    if (std::filesystem::exists(mapping))
      for (auto& problem : Input::LoadMappingFile(mapping)) Log::Warning("Input mapping " + mapping + ": " + problem);

    bool shotWritten = false;
    auto shoot = [&] {
      if (o.screenshot.empty() || shotWritten) return;
      shotWritten = true;
      if (!renderer.SavePng(o.screenshot)) exitCode = 1;
    };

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
      renderer.Present();
    }
    if (!o.screenshot.empty() && !shotWritten) {
      // The loop ended early (window closed, zero frames): draw once more for the picture.
      DrawCurrentScene(renderer);
      shoot();
    }
    SdlInput::Close();
    Audio::SetBackend(nullptr);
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
