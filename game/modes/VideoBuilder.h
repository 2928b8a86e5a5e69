#pragma once
// A recording build of the game: no tutorial, a panel of on-screen buttons for the
// staged fights (VideoModeController), and a button (and F8) that hands the player's
// creature of a normal match the next weapon of `videoWeapons` in turn. The panel takes
// no keys: the fight's keys stay with the player.
#include <vector>

#include "engine/core/Sequence.h"
#include "game/creature/SpiderController.h"
#include "game/screens/GameUI.h"
#include "game/weapons/Weapon.h"

namespace sb {

class VideoBuilder : public GameUI<VideoBuilder> {
 public:
  // The panel's actions, for the mouse and the command line's presses.
  static constexpr const char* kDuel = "Duel";
  static constexpr const char* kStopDuel = "StopDuel";
  static constexpr const char* kDuel2 = "Duel2";
  static constexpr const char* kStopDuel2 = "StopDuel2";
  static constexpr const char* kCrowd = "Crowd";
  static constexpr const char* kStopCrowd = "StopCrowd";
  static constexpr const char* kRandomWeapon = "RandomWeapon";
  static constexpr const char* kNextWeapon = "NextWeapon";
  // The key action of the next weapon in turn, overlaid on the player's mapping.
  static constexpr const char* kNextWeaponKey = "ShowcaseNextWeapon";

  bool videoBuild = false;
  std::vector<eng::Ref<eng::Object>> gojs;  // the panel's buttons
  std::vector<eng::Ref<Weapon>> videoWeapons;
  int currentWeapon = 0;  // the next one of videoWeapons
  bool show = true;       // the panel is out at the start

  // The scene's recording build: its panel on `canvasRoot` (none without a view), the
  // catalogue's weapons to hand out in turn.
  static VideoBuilder* Build(eng::Scene& scene, eng::Object* canvasRoot);

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowButton(bool shown);
  // The match's player's creature drops its weapon for the next one in turn.
  void SwitchWeaponInOrder();
  void BuildView(eng::Object* canvasRoot);
};

// Puts a weapon just made into the creature's hand one physics step later (once the copy
// is in the world); nothing if either is gone by then. Started on the component that
// made the weapon, so it goes with what that component had scheduled.
eng::Sequence EquipNextStep(eng::Ref<SpiderController> who, eng::Ref<Weapon> weapon);

}  // namespace sb
