// --check-content runs the registered checks before it loads the lists, so a check that
// reads the layer names (the physics settings) serves the templates that use them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"

namespace fs = std::filesystem;

TEST(CheckAll, ChecksRunBeforeTheListsLoad) {
  fs::path dir = fs::temp_directory_path() / "silkbrawl-check-order";
  fs::create_directories(dir / "maps");
  std::ofstream(dir / "assets.json") << R"({"lists": {"Map": ["maps/Floor"]}})";
  std::ofstream(dir / "maps" / "Floor.json") << R"({"name": "Floor", "layer": "Ground"})";
  auto names = eng::Layers::Names();
  eng::Layers::SetNames({"Default"});
  eng::Assets::SetContentDir(dir.string());
  eng::Assets::RegisterCheck("zz-layers", [] {
    eng::Layers::SetNames({"Default", "Ground"});
    return std::vector<eng::AssetError>{};
  });

  auto faults = eng::Assets::CheckAll();

  // Other rooms' checks find faults in this bare folder; the template must not be one.
  for (auto& f : faults) EXPECT_NE(f.file, "content/maps/Floor.json") << f.what();
  eng::Assets::RegisterCheck("zz-layers", [] { return std::vector<eng::AssetError>{}; });
  eng::Layers::SetNames(names);
  eng::Assets::Reset();
  fs::remove_all(dir);
}
