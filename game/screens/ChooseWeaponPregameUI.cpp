#include "game/screens/ChooseWeaponPregameUI.h"

#include "game/economy/UserData.h"
#include "game/match/GameController.h"

namespace sb {

SB_COMPONENT(ChooseWeaponPregameUI)

bool ChooseWeaponPregameUI::Show(std::function<void()> onChooseDone) {
  isShow = true;
  OnChooseDone = std::move(onChooseDone);
  ChooseWeapon(UserData::EquippingWeaponID(), false);
  return true;
}

void ChooseWeaponPregameUI::ChooseWeapon(int weaponID, bool isFreeTrial) {
  if (auto* game = GameController::gInstance()) game->EquipWeaponForPlayer(weaponID, isFreeTrial);
  if (!isFreeTrial) UserData::SetEquippingWeaponID(weaponID);
}

void ChooseWeaponPregameUI::ClickFight() {
  if (!isShow) return;
  auto done = std::move(OnChooseDone);
  OnChooseDone = nullptr;
  if (done) done();
  isShow = false;
}

}  // namespace sb
