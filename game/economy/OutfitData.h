#pragma once
// The outfit catalogue (the asset "OutfitData"): the hats, coats, gloves and shoes, each
// slot with its wear-nothing entry (id -1), and the starter outfit every player has in
// every slot (`idIncluded`). A catalogue that breaks these rules does not load.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/economy/EquipmentProperty.h"

namespace sb {

class OutfitData : public eng::Asset {
 public:
  static constexpr const char* kListName = "OutfitData";

  int idIncluded = 100;
  std::vector<EquipmentProperty> hats, coats, gloves, shoes;

  void Fields(eng::FieldVisitor& v) override;
  // Checks the catalogue (Check) and throws the faults as one AssetError.
  void OnLoaded() override;

  // The slot's list; the hats for a type outside the four slots.
  const std::vector<EquipmentProperty>& Slot(EquipmentType type) const;
  std::vector<EquipmentProperty>& Slot(EquipmentType type);
  // The number of hats, the wear-nothing entry included.
  int GetTotalEquipment() const { return static_cast<int>(hats.size()); }

  // The hats other than wearing nothing and the starter: the computer creatures draw
  // ids 0 to this - 1 by their level, the same id in every slot.
  int BandCount() const;
  // Every fault, as "where: what" lines: an entry in the wrong slot, an id used twice in
  // a slot or below -1, a slot without its wear-nothing entry or the starter outfit, the
  // starter outfit not included, a negative price, a bonus that is not a number or below
  // 0, an outfit without a picture, and a slot missing one of the ids the computer
  // creatures draw.
  std::vector<std::string> Check() const;
};

}  // namespace sb
