#include "game/screens/ChooseWeaponPregameUI.h"

#include "engine/ui/UIRect.h"
#include "game/control/DesktopControls.h"
#include "game/economy/UserData.h"
#include "game/rules/MatchRules.h"
#include "game/screens/ScreenKit.h"
#include "game/weapons/Weapon.h"

namespace sb {

SB_COMPONENT(ChooseWeaponPregameUI)

bool ChooseWeaponPregameUI::Show(std::function<void()> onChooseDone) {
  isShow = true;
  OnChooseDone = std::move(onChooseDone);
  ChooseWeapon(UserData::Of(*scene()).EquippingWeaponID(), false);
  return true;
}

void ChooseWeaponPregameUI::ChooseWeapon(int weaponID, bool isFreeTrial) {
  IMatchController* game = MatchRules::Of(*scene()).match;
  if (game) game->EquipWeaponForPlayer(weaponID, isFreeTrial);
  if (!isFreeTrial) UserData::Of(*scene()).SetEquippingWeaponID(weaponID);
  Weapon* held = game ? game->EquippingWeapon() : nullptr;
  weaponName = held ? held->WeaponIdentifier.weaponName : std::string();
  if (lblWeaponName) lblWeaponName->text = weaponName.empty() ? "Bare legs" : weaponName;
}

void ChooseWeaponPregameUI::ClickFight() {
  if (!isShow) return;
  auto done = std::move(OnChooseDone);
  OnChooseDone = nullptr;
  if (done) done();
  isShow = false;
}

void ChooseWeaponPregameUI::LateUpdate() {
  if (isShow && screens::Pressed(DesktopControls::kConfirm)) ClickFight();
  screens::ShowRoot(view.get(), isShow);
}

void ChooseWeaponPregameUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Loadout View");
  view = root;
  // Low on the screen, so the creature holding its weapon stays in sight above it.
  UISprite* panel = Panel(root, "Panel", {}, {460, 230});
  panel->anchored = true;
  panel->anchor = {0.5f, 0};
  panel->anchorOffset = {0, 150};
  eng::Object* p = panel->gameObject();
  Text(p, "Title", {0, 78}, 420, "Your weapon", 24, kMuted);
  lblWeaponName = Text(p, "Weapon Name", {0, 34}, 420, weaponName, 36, kGold);
  Button* fight = CaptionButton(p, "Fight Button", {0, -52}, {240, 76}, "Fight!", kGo);
  KeyCap(p, {170, -52}, 76, DesktopControls::kConfirm);
  btnFight = fight;
  fightLink_ = fight->onClick.Subscribe([this](const PointerEvent&) { ClickFight(); });
  root->SetActive(isShow);
}

}  // namespace sb
