// What drawing a match costs: a frame of a normal match held still (the arena, the
// creatures with their weapons, the effects and the HUD; bench/MatchScene.h plays it into
// the fight) drawn and presented in a 1280 x 720 window, as the windowed game does. Beside
// it, in the same run and the same window, `limit_ms`: a bare clear and present, what the
// renderer costs with nothing drawn. Once with SDL's software renderer, once with the
// default one; `frame_over_limit` is the one over the other. The software renderer keeps
// large scaled pictures at the size they are drawn at while that size holds, so a held
// frame shows what a still camera costs; `BM_MatchFrameSoftwareZooming` changes the
// camera's zoom a little every frame, as a camera framing a fight does, which keeps
// nothing. Needs a display (Xvfb will do) and is skipped without one.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>

#include "MatchScene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

void MatchFrame(benchmark::State& state, bool software, bool zooming = false) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  // The default renderer is asked for by name, so that it is measured even where the game
  // would pass it over for the software one (a GL drawing on the processor).
  if (software) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  } else {
    SDL_RendererInfo first;
    if (SDL_GetRenderDriverInfo(0, &first) == 0) SDL_SetHint(SDL_HINT_RENDER_DRIVER, first.name);
  }
  SDL_Window* window = SDL_CreateWindow("silkbrawl-bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                        kHeight, SDL_WINDOW_SHOWN);
  SDL_Renderer* sdl = window ? eng::SdlRenderer::OpenForWindow(window, /*vsync=*/false) : nullptr;
  if (!sdl) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.SkipWithError("cannot open a window to draw into");
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(sdl, &info);
  {
    eng::SdlRenderer renderer(sdl);
    bench::MatchScene m("frame-bench", /*withView=*/true);
    if (!m.PlayIntoFight()) state.SkipWithError("the match never had two enemies");
    eng::RenderSystem& rs = eng::RenderSystem::Of(*m.scene);
    // The first frame rasterizes the art, as the first frames of a match do.
    for (int i = 0; i < 3; ++i) {
      eng::DrawCurrentScene(renderer);
      renderer.Present();
    }
    eng::Camera* cam = eng::Camera::main();
    const eng::Color background = cam ? cam->backgroundColor : eng::Color::Black();

    using Clock = std::chrono::steady_clock;
    Clock::duration frame{}, bare{};
    const float fieldOfView = cam ? cam->fieldOfView : 0;
    long frames = 0;
    for (auto _ : state) {
      if (zooming && cam) cam->fieldOfView = fieldOfView * (1 + 0.002f * static_cast<float>(++frames % 8));
      auto t0 = Clock::now();
      eng::DrawCurrentScene(renderer);
      renderer.Present();
      auto t1 = Clock::now();
      renderer.Clear(background);
      renderer.EndFrame();
      renderer.Present();
      auto t2 = Clock::now();
      frame += t1 - t0;
      bare += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double frameMs = std::chrono::duration<double, std::milli>(frame).count() / n;
    const double limitMs = std::chrono::duration<double, std::milli>(bare).count() / n;
    state.counters["frame_ms"] = frameMs;
    state.counters["limit_ms"] = limitMs;
    state.counters["frame_over_limit"] = limitMs > 0 ? frameMs / limitMs : 0;
    state.counters["backend_calls"] = rs.lastBackendCalls();
    state.SetLabel(info.name);
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

void BM_MatchFrameSoftware(benchmark::State& state) { MatchFrame(state, true); }
void BM_MatchFrameDefault(benchmark::State& state) { MatchFrame(state, false); }
void BM_MatchFrameSoftwareZooming(benchmark::State& state) { MatchFrame(state, true, true); }

}  // namespace

BENCHMARK(BM_MatchFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_MatchFrameDefault)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_MatchFrameSoftwareZooming)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
