#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Loop.h"

namespace eng::Loop {

int RunWindowed(const LoopOptions& o) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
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
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);

  detail::Quit() = false;
  auto last = std::chrono::steady_clock::now();
  for (long frame = 0; !detail::Quit(); ++frame) {
    if (o.frames >= 0 && frame >= o.frames) break;
    if (o.seconds >= 0 && Time::time() >= o.seconds - 1e-6) break;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) detail::Quit() = true;
    }
    if (detail::Quit()) break;
    if (detail::BeforeFrame() && !detail::BeforeFrame()()) break;
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    SceneManager::Frame(dt);
    if (renderer) {
      SDL_SetRenderDrawColor(renderer, 24, 26, 34, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return detail::ExitCode();
}

}  // namespace eng::Loop
