// A sound recipe file, made into its clip as the game does when it first plays it.
#include "FuzzKit.h"
#include "engine/audio/Audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit::Setup();
  const auto file = fuzzkit::Scratch() / "recipe.json";
  fuzzkit::WriteBytes(file, fuzzkit::Text(data, size));
  std::string why;
  if (auto clip = eng::Audio::RecipeFile(file.string(), "fuzz", &why)) {
    for (float s : clip->samples) fuzzkit::Check(s >= -1 && s <= 1, "samples stay within -1 to 1");
  } else {
    fuzzkit::Check(!why.empty(), "a refused recipe says why");
  }
  return 0;
}
