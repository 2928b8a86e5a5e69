#pragma once
// The loadout screen before a match. For now it has no entries to pick from: it puts the
// saved weapon in the waiting creature's hand, names it, and waits for the fight button,
// or, as there is nothing to choose yet, for its countdown to run out.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/screens/GameUI.h"

namespace sb {

class ChooseWeaponPregameUI : public GameUI<ChooseWeaponPregameUI> {
 public:
  static constexpr const char* kFight = "Fight";

  // Seconds of real time after which the fight starts by itself; 0: never.
  float timeToFight = 10;
  std::function<void()> OnChooseDone;
  std::string weaponName;  // the weapon in the creature's hand, as the screen names it

  eng::Ref<eng::ui::Label> lblWeaponName, lblCountdown;
  eng::Ref<eng::ui::Button> btnFight;

  void Awake() override;
  // False when the screen could not be opened.
  bool Show(std::function<void()> onChooseDone);
  void ChooseWeapon(int weaponID, bool isFreeTrial);
  void ClickFight();

  void Fields(eng::FieldVisitor& v) override {
    GameUI<ChooseWeaponPregameUI>::Fields(v);
    v("timeToFight", timeToFight);
  }
  void BuildView(eng::Object* canvasRoot);

 private:
  eng::Sequence CountDown();
  int countdown_ = 0;
};

}  // namespace sb
