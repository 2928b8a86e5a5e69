#pragma once
// The loadout screen before a match: the owned weapons, up to three weapons to try for
// one match after a sponsor break, and the owned outfits of the four slots. A choice is
// put on the waiting creature at once and stored; the fight button (or the countdown,
// when nobody chooses) lets the match start.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/EquipmentProperty.h"
#include "game/screens/GameUI.h"

namespace sb {

class Weapon;

struct ChooseWeaponItemUI {
  Weapon* linkWeapon = nullptr;
  bool isFreeTrial = false;
  bool choosing = false;
  eng::Ref<eng::Object> root, mark, groupFreeTrial;
  void UpdateChoosing(int weaponID);
};

struct ChooseEquipmentItemUI {
  EquipmentType type = EquipmentType::Hat;
  // None for the wear-nothing entry when the catalogue has no entry -1.
  std::optional<EquipmentProperty> linkEquipmentProperty;
  bool choosing = false;
  eng::Ref<eng::Object> root, mark, noneGroup, equipmentGroup;
  int id() const { return linkEquipmentProperty ? linkEquipmentProperty->id : -1; }
  void UpdateChoosing(int chosen);
};

class ChooseWeaponPregameUI : public GameUI<ChooseWeaponPregameUI> {
 public:
  static constexpr const char* kFight = "Fight";
  static constexpr int kTrialWeapons = 3;
  // The entries' actions: "Weapon3", "Trial5" (watch a break to try weapon 5), "Hat4",
  // "HatNone", "Coat100"...
  static std::string WeaponAction(int weaponId, bool trial);
  static std::string OutfitAction(EquipmentType type, int id);

  // Seconds of real time after which the fight starts by itself; 0: never.
  float timeToFight = 10;
  std::function<void()> OnChooseDone;
  std::string weaponName;  // the weapon in the creature's hand, as the screen names it

  std::deque<ChooseWeaponItemUI> weaponItems;
  std::deque<ChooseEquipmentItemUI> hatItems, coatItems, glovesItems, shoesItems;

  eng::Ref<eng::ui::Label> lblWeaponName, lblCountdown;
  eng::Ref<eng::ui::Button> btnFight;

  void Awake() override;
  // False when the screen could not be opened.
  bool Show(std::function<void()> onChooseDone);
  void ChooseWeapon(int weaponID, bool isFreeTrial);
  void ChooseEquipment(EquipmentType type, int id);
  // Through the screen's click guard.
  void ClickFight();
  void ClickWeapon(ChooseWeaponItemUI& item);
  // A break for the trial entry; watched to the end, the match starts with that weapon.
  void ClickWatchADS(ChooseWeaponItemUI& item);
  std::deque<ChooseEquipmentItemUI>& Items(EquipmentType type);

  void Fields(eng::FieldVisitor& v) override {
    GameUI<ChooseWeaponPregameUI>::Fields(v);
    v("timeToFight", timeToFight);
  }
  void BuildView(eng::Object* canvasRoot);

 private:
  // The fight starts: the caller hears it and the screen goes.
  void Fight();
  void BuildWeaponList();
  void BuildOutfitList(EquipmentType type);
  void BuildWeaponTile(ChooseWeaponItemUI& item, int index);
  void BuildOutfitTiles(EquipmentType type);
  eng::Sequence CountDown();
  int countdown_ = 0;
  std::vector<std::string> entryActions_;
  eng::Ref<eng::Object> weaponGrid_, outfitGrid_;
};

}  // namespace sb
