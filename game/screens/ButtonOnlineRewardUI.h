#pragma once
// The menu's online-bonus button: a dot when the bonus can be claimed, else the time
// left ("04:59"), looked at once a second of real time while the button is in sight.
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/screens/OnlineBonusUI.h"

namespace sb {

class ButtonOnlineRewardUI : public Singleton<ButtonOnlineRewardUI> {
 public:
  eng::Ref<eng::Object> group, nodeNotification, groupTimer;
  eng::Ref<eng::ui::Label> lblTimer;
  float lastTimeCountCheck = -1e9f;
  bool canReward = false;
  std::string timerText;  // what the timer shows, with or without a view

  void Update() override;
  // Looks again now.
  void Refresh();
  // Opens the bonus screen when it can be claimed (once per 0.5 s).
  void ClickThis();

  // The button's face inside the menu's tile `tile`.
  void BuildView(eng::Object* tile);
};

}  // namespace sb
