#pragma once
// Today's four daily missions, row by row, each collected once. When all four are taken
// the screen offers a sponsor break that deals four new ones for the same day.
#include <vector>

#include "engine/ui/Button.h"
#include "game/screens/GameUI.h"
#include "game/screens/MissionRowUI.h"

namespace sb {

class DailyMissionUI : public GameUI<DailyMissionUI> {
 public:
  static constexpr const char* kBack = "Back";
  static constexpr const char* kWatchVideo = "WatchVideo";
  static constexpr int kRows = 4;
  // "Collect1" .. "Collect4": the rows' collect buttons.
  static std::string CollectAction(int row) { return "Collect" + std::to_string(row + 1); }

  std::vector<MissionRowUI> rows = std::vector<MissionRowUI>(kRows);
  eng::Ref<eng::Object> missionGroup, watchVideoGroup;
  eng::Ref<eng::ui::Label> lblWatchVideo;
  eng::Ref<eng::ui::Button> btnWatchVideo;
  bool allTaken = false;

  void Awake() override;
  void LateUpdate() override;
  void SShow() override;
  void ClickBack();
  void ClickWatchVideo();
  void ClickCollect(int row);
  // Shows the missions as they are now.
  void Refresh();

  void BuildView(eng::Object* canvasRoot);
};

}  // namespace sb
