// One content file as the game reads it: loaded as a template or a data asset (with
// whatever shipped content it refers to), checked as an arena the way --check-content
// checks maps, then made into objects in a running scene for a few frames. The same
// bytes also go through the layer settings reader, whose settings are restored after.
#include <nlohmann/json.hpp>
#include <system_error>

#include "FuzzKit.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "game/arena/MapChecks.h"

namespace fs = std::filesystem;

namespace {

// A content folder that holds the shipped content and one more file, fuzz/Input.json.
const fs::path& ContentCopy() {
  static const fs::path dir = [] {
    fs::path d = fuzzkit::Scratch() / "content";
    std::error_code ec;
    fs::create_directories(d / "fuzz", ec);
    for (const fs::directory_entry& e : fs::directory_iterator(SILKBRAWL_CONTENT_DIR))
      fs::create_symlink(e.path(), d / e.path().filename(), ec);
    eng::Assets::SetContentDir(d.string());
    return d;
  }();
  return dir;
}

constexpr const char* kInput = "fuzz/Input";

void LoadAndUse() {
  eng::Object* tmpl = nullptr;
  try {
    nlohmann::json j = eng::Assets::ReadJson(eng::Assets::FilePath(kInput), kInput);
    if (j.is_object() && j.contains("type")) {
      eng::Assets::LoadData(kInput);
      return;
    }
    tmpl = eng::Assets::LoadTemplate(kInput);
  } catch (const eng::AssetError&) {
    return;
  }
  sb::MapChecks::Check(*tmpl);
  eng::Scene scene("fuzz");
  eng::Scene* previous = eng::Scene::current();
  eng::Scene::SetCurrent(&scene);
  scene.Instantiate(tmpl);
  for (int frame = 0; frame < 3; ++frame) scene.Frame(1.0 / 60.0);
  eng::Scene::SetCurrent(previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit::Setup();
  const fs::path file = ContentCopy() / (std::string(kInput) + ".json");
  fuzzkit::WriteBytes(file, fuzzkit::Text(data, size));
  LoadAndUse();
  eng::Assets::Forget(kInput);

  if (eng::LoadPhysicsSettings(file.string(), nullptr))
    fuzzkit::Check(eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"), "the shipped settings load again");
  return 0;
}
