#pragma once
// The sponsor screen: the local stand-in for a rewarded video. It covers the game for
// `duration` seconds of real time with a bar running down; at the end the reward is
// earned, and the close button ends it early without one. Exactly one of the two
// callbacks runs per showing.
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/screens/GameUI.h"
#include "game/services/AdsBridge.h"

namespace sb {

class SponsorUI : public GameUI<SponsorUI> {
 public:
  static constexpr const char* kClose = "Close";

  float duration = 3;

  eng::Ref<eng::ui::UISprite> sprFill;
  eng::Ref<eng::ui::Label> lblCount;
  eng::Ref<eng::ui::Button> btnClose;

  void Fields(eng::FieldVisitor& v) override {
    GameUI<SponsorUI>::Fields(v);
    v("duration", duration);
  }
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

  bool Present(AdsBridge::Callback onCompleted, AdsBridge::Callback onFailed);
  void ClickClose();
  float TimeLeft() const;

  void BuildView(eng::Object* canvasRoot);

 private:
  float started_ = 0;
  AdsBridge::Callback onCompleted_, onFailed_;
  void Finish(bool earned);
};

}  // namespace sb
