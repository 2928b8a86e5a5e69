// The store file itself: any bytes in place of store.db. Opening it either finds it
// whole, or keeps the damaged bytes aside, byte for byte, beside a fresh store that is
// whole; either way the game reads and writes its values after.
#include "FuzzKit.h"
#include "StoreKit.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit::Setup();
  static fuzzkit::SmallCatalogue catalogue;
  const fs::path dir = fuzzkit::Scratch() / "file";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  std::string_view bytes = fuzzkit::Text(data, size);
  fuzzkit::WriteBytes(dir / eng::Storage::kFileName, bytes);

  eng::Storage store;
  bool whole = store.Open(dir);
  fuzzkit::Check(whole && store.IsPersistent(), "a store file in a writable folder opens on disk");
  fuzzkit::Check(store.CheckIntegrity(), "the store that is open is whole");
  if (!store.MovedAside().empty())
    fuzzkit::Check(eng::ReadFile(store.MovedAside()) == std::string(bytes), "the damaged store is kept byte for byte");
  {
    sb::UserData user(store);
    user.SetCatalogue(&catalogue);
    fuzzkit::ReadEverySaveValue(user);
    user.SetCurrentLevel(7);
    fuzzkit::Check(user.CurrentLevel() == 7, "a level written reads back");
  }
  store.Close();
  sb::SaveValues::ResetWarnings();
  return 0;
}
