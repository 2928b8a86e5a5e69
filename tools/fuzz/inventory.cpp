// The inventory file: any bytes, and any body behind a header that matches it (the
// checksum stops nearly every mutated file before the JSON reader). What reads as an
// inventory must write and read back the same.
#include "FuzzKit.h"
#include "game/economy/SerializationManager.h"

using sb::SerializationManager;

namespace {
void ReadBack(std::string_view bytes) {
  std::optional<sb::InventoryData> inventory = SerializationManager::Deserialize(bytes);
  if (!inventory) return;
  std::optional<sb::InventoryData> again = SerializationManager::Deserialize(SerializationManager::Serialize(*inventory));
  fuzzkit::Check(again && *again == *inventory, "an inventory read back is the inventory written");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit::Setup();
  std::string_view bytes = fuzzkit::Text(data, size);
  ReadBack(bytes);
  ReadBack(SerializationManager::WithHeader(bytes));
  return 0;
}
