#pragma once
// The loadout screen before a match. For now it has no entries to pick from: it puts the
// saved weapon in the waiting creature's hand, names it, and waits for the fight button.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/shared/Singleton.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class ChooseWeaponPregameUI : public Singleton<ChooseWeaponPregameUI> {
 public:
  bool isShow = false;
  std::function<void()> OnChooseDone;
  std::string weaponName;  // the weapon in the creature's hand, as the screen names it

  eng::Ref<eng::Object> view;
  eng::Ref<eng::ui::Label> lblWeaponName;
  eng::Ref<eng::ui::Button> btnFight;

  // False when the screen could not be opened.
  bool Show(std::function<void()> onChooseDone);
  void ChooseWeapon(int weaponID, bool isFreeTrial);
  void ClickFight();

  void LateUpdate() override;
  void BuildView(eng::Object* canvasRoot);

 private:
  RuntimeSubscription fightLink_;
};

}  // namespace sb
