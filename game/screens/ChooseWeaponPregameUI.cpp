#include "game/screens/ChooseWeaponPregameUI.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "game/control/DesktopControls.h"
#include "game/economy/UserData.h"
#include "game/rules/MatchRules.h"
#include "game/screens/ScreenKit.h"
#include "game/weapons/Weapon.h"

namespace sb {

SB_COMPONENT(ChooseWeaponPregameUI)

void ChooseWeaponPregameUI::Awake() {
  GameUI<ChooseWeaponPregameUI>::Awake();
  AddAction(kFight, [this] { ClickFight(); });
}

bool ChooseWeaponPregameUI::Show(std::function<void()> onChooseDone) {
  SShow();
  OnChooseDone = std::move(onChooseDone);
  ChooseWeapon(UserData::Of(*scene()).EquippingWeaponID(), false);
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = timeToFight > 0 ? StartCoroutine(CountDown()) : 0;
  return true;
}

eng::Sequence ChooseWeaponPregameUI::CountDown() {
  const float start = eng::Time::realtimeSinceStartup();
  for (;;) {
    float left = timeToFight - (eng::Time::realtimeSinceStartup() - start);
    if (left <= 0) break;
    if (lblCountdown) lblCountdown->text = "The fight starts in " + std::to_string(static_cast<int>(std::ceil(left)));
    co_await eng::WaitForSecondsRealtime{0.1f};
  }
  countdown_ = 0;
  eng::Log::Info("loadout: nothing chosen in time; the fight starts");
  ClickFight();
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
  if (!IsShow) return;
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = 0;
  auto done = std::move(OnChooseDone);
  OnChooseDone = nullptr;
  if (done) done();
  HHide();
}

void ChooseWeaponPregameUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Loadout View");
  // Low on the screen, so the creature holding its weapon stays in sight above it.
  UISprite* panel = Panel(root, "Panel", {}, {460, 250});
  panel->anchored = true;
  panel->anchor = {0.5f, 0};
  panel->anchorOffset = {0, 150};
  eng::Object* p = panel->gameObject();
  Text(p, "Title", {0, 78}, 420, "Your weapon", 24, kMuted);
  lblWeaponName = Text(p, "Weapon Name", {0, 34}, 420, weaponName, 36, kGold);
  Button* fight = CaptionButton(p, "Fight Button", {0, -40}, {240, 76}, "Fight!", kGo);
  lblCountdown = Text(p, "Countdown", {0, -96}, 420, "", 18, kMuted);
  KeyCap(p, {170, -40}, 76, DesktopControls::kConfirm);
  btnFight = fight;
  Bind(kFight, fight->GetComponent<UISprite>());
  SetGroup(root);
}

}  // namespace sb
