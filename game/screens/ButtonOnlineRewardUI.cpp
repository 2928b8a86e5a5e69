/*
 * The button asks the bonus screen how much time is left and shows either a claim mark or the
 * countdown. Update limits the rate, Refresh does the asking and drawing, and ClickThis refreshes
 * before it decides whether to open the bonus.
 */
#include "game/screens/ButtonOnlineRewardUI.h"

#include "engine/core/Time.h"
#include "game/screens/App.h"
#include "game/screens/ScreenKit.h"

namespace sb {

SB_COMPONENT(ButtonOnlineRewardUI)

void ButtonOnlineRewardUI::Update() {
  if (group && !group->activeInHierarchy()) return;
  const float now = eng::Time::realtimeSinceStartup();
  // The starting value of -1e9 lets the first Update through without a wait.
  if (now - lastTimeCountCheck < 1) return;
  lastTimeCountCheck = now;
  Refresh();
}

void ButtonOnlineRewardUI::Refresh() {
  OnlineBonusUI* bonus = OnlineBonusUI::gInstance();
  if (!bonus) return;
  const std::chrono::seconds left = bonus->TimeLeft();
  canReward = left.count() == 0;
  timerText = canReward ? "" : OnlineBonusUI::FormatTimeLeft(left);
  if (nodeNotification) nodeNotification->SetActive(canReward);
  if (groupTimer) groupTimer->SetActive(!canReward);
  if (lblTimer) lblTimer->text = canReward ? "Claim!" : timerText;
}

void ButtonOnlineRewardUI::ClickThis() {
  // The stored answer can be about a second old, so it is renewed before the press is judged. A
  // press that comes too early stops at canReward and does not reach the click guard.
  Refresh();
  if (!canReward || !CanClickButton(this)) return;
  if (OnlineBonusUI* bonus = OnlineBonusUI::gInstance()) bonus->SShow();
}

void ButtonOnlineRewardUI::BuildView(eng::Object* tile) {
  using namespace screens;
  group = tile;
  eng::Object* timer = Child(tile, "Timer", {0, -86});
  auto* pill = timer->AddComponent<eng::ui::UISprite>();
  pill->sprite = "ui_pill";
  pill->size = {110, 30};
  pill->color = {0.05f, 0.06f, 0.10f, 0.85f};
  pill->depth = 5;
  groupTimer = timer;
  lblTimer = Text(timer, "Time Left", {}, 110, "", 20, kGold);
  lblTimer->depth = 6;
  eng::ui::UISprite* dot = Picture(tile, "Notification", {56, 56}, {30, 30}, "menu/ui_dot", eng::Color::White());
  dot->depth = 5;
  dot->gameObject()->SetActive(false);
  nodeNotification = dot->gameObject();
}

}  // namespace sb
