#pragma once
// The weapon panel, opened from the shop for an owned weapon: its name and picture, and
// a row per upgradable parameter showing the current and the next level as bars and
// buying the next level for coins.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/screens/GameUI.h"
#include "game/shared/WeaponParameterType.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class Weapon;
struct WeaponParameter;

// One parameter row.
struct WeaponParameterUI {
  Weapon* linkWeapon = nullptr;
  const WeaponParameter* linkParameter = nullptr;
  int currentLevel = 0;
  bool shown = false;
  // What the row shows, kept for the tests and the screen alike.
  std::string description;
  int64_t price = 0;
  bool affordable = false;
  float currentFill = 0, nextFill = 0;  // shares of the full bar
  bool nextShown = false, nextReversed = false;
  bool maxLevel = false;

  int maxFillWidth = 300;
  eng::Color colorGreater{0.35f, 0.85f, 0.45f, 1}, colorSmaller{0.95f, 0.40f, 0.35f, 1};
  eng::Ref<eng::Object> root, groupMaxLevel;
  eng::Ref<eng::ui::Label> lblDescription, lblUpgradeConsum;
  eng::Ref<eng::ui::Button> btnUpgrade;
  eng::Ref<eng::ui::UISprite> sprFillCurrent, sprFillNext;

  void Set(Weapon* weapon, const WeaponParameter* parameter, int level);
  void UpdateUI(eng::Scene& scene);
};

class PanelWeaponUI : public GameUI<PanelWeaponUI> {
 public:
  static constexpr const char* kBack = "Back";
  static constexpr int kRows = 6;
  // The rows' actions: "Upgrade" + the parameter's name ("UpgradeDamage").
  static std::string UpgradeAction(WeaponParameterType type);

  Weapon* linkWeapon = nullptr;
  std::deque<WeaponParameterUI> _weaponPropertyUis;
  eng::Ref<eng::ui::Label> lblName, lblDescription;
  eng::Ref<eng::ui::UISprite> picture;

  void Awake() override;
  void OnDestroy() override;
  void Show(Weapon* weapon);
  void ClickBack();
  // Buys the next level of the row's parameter; false when nothing was bought.
  bool ClickUpgrade(WeaponParameterType type);
  WeaponParameterUI* FindRow(WeaponParameterType type);
  void UpdateAll();

  void BuildView(eng::Object* canvasRoot);

 private:
  std::deque<RuntimeSubscription> links_, rowClicks_;
  eng::Ref<eng::ui::UIRect> nowhere_;
};

}  // namespace sb
