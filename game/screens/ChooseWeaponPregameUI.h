#pragma once
// The loadout screen before a match. For now it has no entries to pick from: it puts the
// saved weapon in the waiting creature's hand and waits for the fight button.
#include <functional>

#include "game/shared/Singleton.h"

namespace sb {

class ChooseWeaponPregameUI : public Singleton<ChooseWeaponPregameUI> {
 public:
  bool isShow = false;
  std::function<void()> OnChooseDone;

  // False when the screen could not be opened.
  bool Show(std::function<void()> onChooseDone);
  void ChooseWeapon(int weaponID, bool isFreeTrial);
  void ClickFight();
};

}  // namespace sb
