// Says whether a data directory holds the player's saves whole, as the game will read
// them: the store opens whole where it is (not moved aside, nothing lost), the inventory
// file reads, and no file was ever set aside as unreadable. Prints the saved level.
//
//   silkbrawl-save-check DATA_DIR   exit 0: "level N"; 1: "damaged: ..." ; 2: no saves yet
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SerializationManager.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: silkbrawl-save-check DATA_DIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  eng::Log::SetPrintLevel(eng::Log::Level::Error);
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().find(".unreadable-") != std::string::npos) {
      std::printf("damaged: %s was set aside\n", it->path().c_str());
      return 1;
    }
  if (!fs::exists(dir / eng::Storage::kFileName, ec)) {
    std::printf("no store yet\n");
    return 2;
  }
  eng::Storage store;
  if (!store.Open(dir) || !store.IsPersistent()) {
    std::printf("damaged: the store does not open: %s\n", store.NotSaving().c_str());
    return 1;
  }
  if (!store.MovedAside().empty() || !store.CheckIntegrity()) {
    std::printf("damaged: the store fails its check\n");
    return 1;
  }
  const fs::path inventory = dir / sb::SerializationManager::kFolder / "InventoryData.save";
  if (fs::exists(inventory, ec)) {
    std::string why;
    std::optional<std::string> bytes = eng::ReadFile(inventory, &why);
    if (!bytes || !sb::SerializationManager::Deserialize(*bytes, &why)) {
      std::printf("damaged: the inventory does not read: %s\n", why.c_str());
      return 1;
    }
  }
  std::printf("level %d\n", store.GetInt(sb::SaveKeys::CurrentLevel, 1));
  return 0;
}
