#pragma once
// The achievements, one row each: permanent goals that pay again and again, each time
// with a larger target measured against the same running total.
#include <string>
#include <vector>

#include "game/screens/GameUI.h"
#include "game/screens/MissionRowUI.h"

namespace sb {

class AchievementUI : public GameUI<AchievementUI> {
 public:
  static constexpr const char* kBack = "Back";
  // "Collect1", "Collect2"...: the rows' collect buttons.
  static std::string CollectAction(int row) { return "Collect" + std::to_string(row + 1); }

  std::vector<MissionRowUI> rows;

  void Awake() override;
  void LateUpdate() override;
  void SShow() override;
  void ClickBack();
  void ClickCollect(int row);
  void Refresh();

  // One row per achievement of the scene's catalogue.
  void BuildView(eng::Object* canvasRoot);
};

}  // namespace sb
