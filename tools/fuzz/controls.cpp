// controls.txt: the shipped mapping, then a player's file over it, as the windowed game
// loads them, and the key names the screens show.
#include "FuzzKit.h"
#include "engine/input/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit::Setup();
  std::string text(fuzzkit::Text(data, size));
  auto checked = eng::Input::CheckMapping(text);
  auto loaded = eng::Input::LoadMapping(text);
  fuzzkit::Check(checked == loaded, "checking a mapping finds what loading it finds");
  eng::Input::LoadMapping(eng::Input::DefaultMapping());
  eng::Input::LoadMapping(text, /*overlay=*/true);
  for (const char* action : {"MoveX", "MoveY", "Jump", "Fire", "PickUp", "Pause"}) {
    eng::Input::KeyNames(action, 1);
    eng::Input::KeyNames(action, -1);
    eng::Input::GetAxis(action);
  }
  return 0;
}
