/*
 * Draws one goal as a row: Build makes the widgets once, and Refresh then pours a Mission's state
 * into them. Refresh fills the plain fields first and tests the widget references before using
 * them, so a row that was never built still carries its texts and flags. The collect button's
 * click is not handled here; Refresh only sets whether it can be pressed.
 */
#include "game/screens/MissionRowUI.h"

#include <algorithm>
#include <cmath>

#include "game/progression/Mission.h"
#include "game/screens/ScreenKit.h"

namespace sb {

// A goal with no amount counts as full, which also keeps the division from a zero divisor. With a
// maximum of 220, progress 3 of 8 gives 82.5, rounded to 83; progress 12 of 8 would give 330 and
// is held at 220.
float MissionRowUI::BarWidth(int64_t progress, int64_t amount, float maxWidth) {
  if (amount <= 0) return maxWidth;
  const double w = std::round(static_cast<double>(maxWidth) * static_cast<double>(progress) / static_cast<double>(amount));
  return static_cast<float>(std::clamp(w, 0.0, static_cast<double>(maxWidth)));
}

void MissionRowUI::Build(eng::Object* parent, const std::string& name, eng::Vec2 at) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* r = Child(parent, name, at);
  root = r;
  UISprite* back = Panel(r, "Row", {}, {kWidth, kHeight - 6});
  back->color = {0.16f, 0.19f, 0.27f, 1};
  image = Picture(r, "Icon", {-kWidth / 2 + 34, 0}, {44, 44}, "", eng::Color::White());
  image->depth = 3;
  lblDescription = Text(r, "Description", {-160, 12}, 320, "", 22);
  // The bar: a dark track with the fill growing from its left end.
  auto* track = Child(r, "Bar Track", {-170, -14})->AddComponent<UISprite>();
  track->size = {maxWidthProgressBar, 12};
  track->color = {0.05f, 0.06f, 0.10f, 0.9f};
  track->depth = 3;
  auto* fill = Child(track->gameObject(), "Bar Fill")->AddComponent<UISprite>();
  fill->size = {0, 12};
  fill->color = kGo;
  fill->depth = 4;
  bar = fill;
  lblProgress = Text(r, "Progress", {10, -14}, 120, "", 17, kMuted);
  coinIcon = Picture(r, "Coin", {110, 0}, {30, 30}, "menu/icon_coin", eng::Color::White());
  coinIcon->depth = 3;
  lblReward = Text(r, "Reward", {165, 0}, 80, "", 24, kGold);
  Button* collect = CaptionButton(r, "Collect Button", {kWidth / 2 - 80, 0}, {140, 46}, "Collect", kGo);
  lblCollect = collect->GetComponentInChildren<Label>();
  btnCollect = collect;
}

void MissionRowUI::Refresh(const Mission* goal, bool taken) {
  hidden = !goal || taken;
  if (root) root->SetActive(!hidden);
  // Only the two flags change for a hidden row: the texts keep the goal shown before, so check
  // hidden before reading them.
  if (hidden) {
    canCollect = false;
    return;
  }
  const int64_t progress = goal->Progress(), amount = goal->GetAmount();
  canCollect = goal->CanReward();
  description = goal->Description();
  progressText = std::to_string(progress) + "/" + std::to_string(amount);
  rewardText = std::to_string(goal->GetReward());
  if (image) image->sprite = "missions/" + goal->SpriteName();
  if (lblDescription) lblDescription->text = description;
  if (lblProgress) lblProgress->text = progressText;
  if (lblReward) {
    lblReward->text = rewardText;
    lblReward->color = canCollect ? canCollectColorCoinEarn : screens::kMuted;
  }
  if (coinIcon) {
    coinIcon->sprite = goal->currency == CurrencyType::Gem ? "menu/icon_gem" : "menu/icon_coin";
    coinIcon->color.a = canCollect ? 1.f : 0.5f;
  }
  if (bar) {
    // The fill is placed by its centre, so its x has to follow its width. At width 83, x is (83 -
    // 220) / 2 = -68.5, which puts the left edge at -110, the same as the track's.
    bar->size.x = BarWidth(progress, amount, maxWidthProgressBar);
    // The fill grows from the track's left end.
    bar->gameObject()->transform.SetLocalX((bar->size.x - maxWidthProgressBar) / 2);
  }
  if (lblCollect) lblCollect->color = canCollect ? canCollectColorCollect : screens::kMuted;
  if (btnCollect) {
    if (auto* face = btnCollect->GetComponent<eng::ui::UISprite>()) face->color = canCollect ? screens::kGo : screens::kNeutral;
    btnCollect->SetInteractable(canCollect);
  }
}

}  // namespace sb
