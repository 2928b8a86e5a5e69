#pragma once
// The season pass screen: the pass level and the points towards the next, the month's
// four weeks of missions (a week's missions open on its first day), the thirty reward
// levels on the free and the second track, Collect all, and the upgrade that opens the
// second track for the rest of the month (its own screen, bought with gems).
#include <deque>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/screens/GameUI.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

struct BattlePassMission;
struct BattlePassReward;

struct BattlePassMissionItemUI {
  BattlePassMission* mission = nullptr;
  eng::Ref<eng::Object> root, paidFrame, btnCollect, notYet, completed;
  eng::Ref<eng::ui::Label> lblDescription, lblProgress;
  void Refresh();
};

struct BattlePassRewardItemUI {
  BattlePassReward* reward = nullptr;
  eng::Ref<eng::Object> root, lock, tick;
  void Refresh();
};

class BattlePassUpgradeUI : public GameUI<BattlePassUpgradeUI> {
 public:
  static constexpr const char* kBuy = "Buy";
  static constexpr const char* kBack = "Back";
  std::string title;
  eng::Ref<eng::ui::Label> lblTitle;

  void Awake() override;
  void Start() override;
  // The gems: 600 spent and the pass upgraded, or nothing (not open, upgraded already,
  // too few gems).
  bool ClickBuy();
  void ClickBack();
  void BuildView(eng::Object* canvasRoot);
};

class BattlePassUI : public GameUI<BattlePassUI> {
 public:
  static constexpr const char* kBack = "Back";
  static constexpr const char* kCollectAll = "CollectAll";
  static constexpr const char* kUpgrade = "Upgrade";
  static constexpr const char* kPrevLevels = "PrevLevels";
  static constexpr const char* kNextLevels = "NextLevels";
  static constexpr int kLevelsPerPage = 5;
  // "Week1".."Week4"; a mission's "Mission0_2" (week, order in week); a reward's
  // "Reward3_1" (level from 0, 0 free and 1 or 2 the second track).
  static std::string WeekAction(int week);
  static std::string MissionAction(int week, int order);
  static std::string RewardAction(int level, int order);

  std::deque<BattlePassMissionItemUI> missionItems;
  std::deque<BattlePassRewardItemUI> rewardItems;
  int shownWeek = 0;
  int levelPage = 0;
  bool upgradeShown = true;
  std::string levelText, progressText;  // "3", "50/100"
  float progressFill = 0;
  eng::Ref<eng::ui::Label> lblCurrentLevel, lblProgress, lblSeason;
  eng::Ref<eng::ui::UISprite> sprProgress;
  eng::Ref<eng::Object> buttonUpgrade;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void SShow() override;
  void ClickBack();
  void ClickCollectAll();
  void ClickUpgrade();
  void ShowWeek(int week);
  void TurnLevels(int direction);
  // A mission's or a reward's button: the second track without the upgrade opens the
  // upgrade screen instead.
  void ClickMission(BattlePassMission& mission);
  void ClickReward(BattlePassReward& reward);
  void RefreshLevel();
  void RefreshAll();

  void BuildView(eng::Object* canvasRoot);

 private:
  void EnsureEntries();
  void RefreshUpgrade();
  void ShowLevelPage();
  // The rows and items of an earlier load of the season go, and new ones come.
  void ClearEntries();
  int builtFor_ = 0;  // the season's load the entries were made for; 0: none
  eng::Ref<eng::Object> view_, missionArea_, rewardArea_;
  std::deque<eng::Ref<eng::Object>> weekButtons_;
  std::deque<RuntimeSubscription> links_, entryLinks_;
  std::vector<std::string> entryActions_;
  std::vector<eng::Ref<eng::Object>> entryRoots_;
};

}  // namespace sb
