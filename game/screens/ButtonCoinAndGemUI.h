#pragma once
// The coin-and-gem display: the two balances, counted towards a new balance rather than
// jumping to it, flashing when a spend finds too little, and opening the shop when
// pressed.
#include "engine/ui/Label.h"
#include "engine/ui/Tween.h"
#include "game/screens/GameUI.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class ButtonCoinAndGemUI : public GameUI<ButtonCoinAndGemUI> {
 public:
  // A shown value this near its target snaps to it; farther off it closes a fifth of
  // the gap each frame.
  static constexpr float kCoinSnap = 10, kGemSnap = 5, kEase = 0.2f;
  static constexpr const char* kCoin = "Coin";
  static constexpr const char* kGem = "Gem";

  eng::Ref<eng::ui::Label> lblCoin, lblGem;
  float targetCoin = 0, targetGem = 0, currentCoin = 0, currentGem = 0;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetCoin(bool isInstant);
  void SetGem(bool isInstant);
  void FlickCoin();
  void FlickGem();
  void ClickCoin();
  void ClickGem();

  // One step of the count towards a target.
  static float Ease(float current, float target, float snap);
  void BuildView(eng::Object* parent);

 private:
  void ShowValues();
  RuntimeSubscription coinLink_, gemLink_, poorCoinLink_, poorGemLink_;
};

}  // namespace sb
