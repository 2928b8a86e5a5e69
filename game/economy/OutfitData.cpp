/*
 * Holds the outfit catalogue as one list per slot and refuses to load it when its entries break
 * the rules. Check gathers the faults and OnLoaded throws them as one error. A separate content
 * check then loads each listed catalogue and looks for the picture files, which Check does not
 * touch.
 */
#include "game/economy/OutfitData.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/render/Art.h"
#include "game/shared/Singleton.h"

namespace sb {

namespace {


// The names match the keys in Fields, so a fault's path points at the right list in the JSON. Hat
// leaves the switch for the last return, which also catches a value outside the enum.
const char* SlotKey(EquipmentType type) {
  switch (type) {
    case EquipmentType::Coat: return "coats";
    case EquipmentType::Gloves: return "gloves";
    case EquipmentType::Shoes: return "shoes";
    case EquipmentType::Hat: break;
  }
  return "hats";
}

}  // namespace

void OutfitData::Fields(eng::FieldVisitor& v) {
  v("idIncluded", idIncluded);
  v("hats", hats);
  v("coats", coats);
  v("gloves", gloves);
  v("shoes", shoes);
}

const std::vector<EquipmentProperty>& OutfitData::Slot(EquipmentType type) const {
  switch (type) {
    case EquipmentType::Coat: return coats;
    case EquipmentType::Gloves: return gloves;
    case EquipmentType::Shoes: return shoes;
    case EquipmentType::Hat: break;
  }
  return hats;
}

std::vector<EquipmentProperty>& OutfitData::Slot(EquipmentType type) {
  // Casting const away is allowed because this overload runs only on a non-const object; the slot
  // choice stays in one place.
  return const_cast<std::vector<EquipmentProperty>&>(static_cast<const OutfitData&>(*this).Slot(type));
}

// Counts the hats other than the wear-nothing entry and the starter. Hat ids -1, 0, 1, 2 and 9
// with starter 9 give 3, and Check then wants ids 0, 1 and 2 in each slot, not just among the
// hats.
int OutfitData::BandCount() const {
  int n = 0;
  for (const EquipmentProperty& e : hats)
    if (e.id != -1 && e.id != idIncluded) ++n;
  return n;
}

// Goes on after a fault, so one failed load lists everything there is to mend. An empty result
// means the catalogue passes.
std::vector<std::string> OutfitData::Check() const {
  std::vector<std::string> faults;
  for (EquipmentType slot : kEquipmentSlots) {
    const std::string key = SlotKey(slot);
    std::set<int> ids;
    const std::vector<EquipmentProperty>& list = Slot(slot);
    for (size_t i = 0; i < list.size(); ++i) {
      const EquipmentProperty& e = list[i];
      const std::string where = "/" + key + "/" + std::to_string(i) + " (" + e.name + ")";
      if (e.type != slot) faults.push_back(where + ": its type is not the slot's");
      if (e.id < -1) faults.push_back(where + ": id " + std::to_string(e.id) + " is below -1");
      if (!ids.insert(e.id).second) faults.push_back(where + ": id " + std::to_string(e.id) + " is used twice");
      if (e.currencyEquipment.value < 0) faults.push_back(where + ": a negative price");
      for (float bonus : {e.healthIncreasePercent, e.moveSpeedIncreasePercent, e.damageIncreasePercent})
        if (!std::isfinite(bonus) || bonus < 0) {
          faults.push_back(where + ": a bonus below 0 or not a number");
          break;
        }
      // The wear-nothing entry, id -1, may go without a picture.
      if (e.id >= 0 && e.equipmentSprite.empty()) faults.push_back(where + ": no picture");
      if (e.id == idIncluded && e.Origin != ItemOrigin::Included)
        faults.push_back(where + ": the starter outfit must be Included");
    }
    if (!ids.count(-1)) faults.push_back("/" + key + ": no wear-nothing entry (id -1)");
    if (!ids.count(idIncluded)) faults.push_back("/" + key + ": no starter outfit (id " + std::to_string(idIncluded) + ")");
    for (int id = 0; id < BandCount(); ++id)
      if (!ids.count(id)) faults.push_back("/" + key + ": no outfit " + std::to_string(id) + " for the computer creatures");
  }
  return faults;
}

void OutfitData::OnLoaded() {
  std::vector<std::string> faults = Check();
  if (faults.empty()) return;
  std::string all;
  // The separator goes in front of each fault but the first.
  for (const std::string& f : faults) all += (all.empty() ? "" : "; ") + f;
  throw eng::AssetError("content/" + path + ".json", "", all);
}

}  // namespace sb

using sb::OutfitData;
SB_ASSET(OutfitData)

namespace sb {
namespace {

// Every outfit's picture is there to be drawn on the creature and in the shop.
std::vector<eng::AssetError> CheckOutfitArt() {
  std::vector<eng::AssetError> faults;
  for (const std::string& path : eng::Assets::List(OutfitData::kListName)) {
    OutfitData* outfits = nullptr;
    try {
      outfits = eng::Assets::Load<OutfitData>(path);
    } catch (const eng::AssetError&) {
      continue;  // the loading pass reports it
    }
    if (!outfits) continue;
    for (EquipmentType slot : kEquipmentSlots)
      for (const EquipmentProperty& e : outfits->Slot(slot)) {
        if (e.equipmentSprite.empty()) continue;
        std::error_code ec;
        // With the error code passed in, a failed lookup returns false instead of throwing, so it
        // is reported as missing art.
        if (!std::filesystem::exists(eng::Art::PathOf(e.equipmentSprite), ec))
          faults.emplace_back("content/" + path + ".json", std::string("/") + SlotKey(slot),
                              e.name + ": no art " + e.equipmentSprite);
      }
  }
  // Both an empty list and a second catalogue are faults.
  if (eng::Assets::List(OutfitData::kListName).size() != 1)
    faults.emplace_back("content/assets.json", "/lists/OutfitData", "needs exactly one outfit catalogue");
  return faults;
}

}  // namespace
}  // namespace sb

ENG_CONTENT_CHECK("outfits", sb::CheckOutfitArt)
