#pragma once
// One row of the daily-mission and achievement screens: the goal's picture, its
// description, its reward, a progress bar with "progress/amount", and the collect
// button, green when the goal can be collected and grey otherwise. A row of a taken goal
// is hidden.
#include <cstdint>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"

namespace sb {

class Mission;

struct MissionRowUI {
  static constexpr float kWidth = 760, kHeight = 62;
  float maxWidthProgressBar = 220;
  eng::Color canCollectColorCollect{1, 1, 1, 1};
  eng::Color canCollectColorCoinEarn{1.0f, 0.82f, 0.29f, 1};

  eng::Ref<eng::Object> root;
  eng::Ref<eng::ui::UISprite> image, bar, coinIcon;
  eng::Ref<eng::ui::Label> lblDescription, lblReward, lblProgress, lblCollect;
  eng::Ref<eng::ui::Button> btnCollect;
  // What the row shows, with or without a view.
  bool hidden = false, canCollect = false;
  std::string description, progressText, rewardText;

  // The bar's width for a progress: rounded, from 0 to the maximum.
  static float BarWidth(int64_t progress, int64_t amount, float maxWidth);

  void Build(eng::Object* parent, const std::string& name, eng::Vec2 at);
  // Shows `goal` (none: the row is hidden); `taken` hides it too.
  void Refresh(const Mission* goal, bool taken);
};

}  // namespace sb
