// A small driver for the presentation rooms: builds a stage and runs it in a window,
// optionally writing the last frame to a PNG.
//   silkbrawl-shot --stage render-test --frames 120 --screenshot stage.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Loop.h"
#include "engine/platform/Stages.h"
#include "engine/render/Art.h"

int main(int argc, char** argv) {
  eng::LoopOptions o;
  std::string stage = "render-test";
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--screenshot") o.screenshot = next();
    else if (a == "--frames") o.frames = std::atol(next().c_str());
    else if (a == "--stage") stage = next();
    else if (a == "--headless") headless = true;
    else {
      std::fprintf(stderr, "usage: silkbrawl-shot [--stage NAME] [--frames N] [--screenshot FILE] [--headless]\n");
      return 2;
    }
  }
  eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  eng::Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  const eng::Stages::Builder* b = eng::Stages::Find(stage);
  if (!b) {
    std::fprintf(stderr, "no stage named %s\n", stage.c_str());
    return 2;
  }
  (*b)(eng::SceneManager::Active());
  int rc = headless ? eng::Loop::RunHeadless(o) : eng::Loop::RunWindowed(o);
  eng::SceneManager::Reset();
  return rc;
}
