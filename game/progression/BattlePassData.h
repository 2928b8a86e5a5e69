#pragma once
// The season pass as authored (the asset "BattlePassData"): the missions of each of the
// four weeks on the free and the second track, and the thirty reward levels with one
// free and two second-track rewards each. What a season makes of them (its number, the
// keys, the progress) is the manager's.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "game/progression/BattlePassMissionType.h"
#include "game/shared/Currency.h"
#include "game/shared/EquipmentType.h"

namespace sb {

class UserData;

enum class RewardType { None = 0, Currency = 1, Weapon = 3, Outfit = 4 };
enum class RewardOrigin { Free = 0, Paid = 1 };

struct BattlePassMission {
  // Authored.
  BattlePassMissionType type = BattlePassMissionType::CompleteLevel;
  int Amount = 1;
  int PointEarn = 0;
  // Set when the season is loaded.
  int season = 0, weekOrder = 0, orderInWeek = 0;
  bool IsPaidMission = false;
  UserData* save = nullptr;
  eng::Event<> onChange;

  void Fields(eng::FieldVisitor& v) {
    v("type", type);
    v("Amount", Amount);
    v("PointEarn", PointEarn);
  }
  // "Play 3 matches"; empty (logged) for a type the game does not know.
  std::string Description() const;
  int GetAmount() const { return Amount; }
  int GetReward() const { return PointEarn; }
  int Progress() const;
  void SetProgress(int value);
  bool IsTook() const;
  void SetIsTook(bool took);
  // Progress plus `amount`, never past Amount.
  void AddMissionProgress(int64_t amount);
  void SetMissionProgress(int64_t value);
  bool CanReward() const { return Progress() >= Amount; }
  // The points, once, when the goal is reached.
  void TakeReward();
};

struct BattlePassReward {
  // Authored.
  RewardType type = RewardType::None;
  Currency currencyReward;
  int weaponID = -1;
  EquipmentType outfitType = EquipmentType::Hat;
  int outfitID = -1;
  // Set when the season is loaded.
  int season = 0, level = 0, orderInLevel = 0;
  RewardOrigin Origin = RewardOrigin::Free;
  UserData* save = nullptr;
  eng::Event<> OnTakeReward;

  void Fields(eng::FieldVisitor& v) {
    v("type", type);
    v("currencyReward", currencyReward);
    v("weaponID", weaponID);
    v("outfitType", outfitType);
    v("outfitID", outfitID);
  }
  // The pass level has reached this reward's level.
  bool CanReward() const;
  bool IsTook() const;
  void SetIsTook(bool took);
  // Grants it once; nothing before its level or when taken already.
  void TakeReward();
};

struct BattlePassRewardLevel {
  int level = 0;
  BattlePassReward rewardsFree, rewardsPaid1, rewardsPaid2;
  void Fields(eng::FieldVisitor& v) {
    v("rewardsFree", rewardsFree);
    v("rewardsPaid1", rewardsPaid1);
    v("rewardsPaid2", rewardsPaid2);
  }
};

class BattlePassData : public eng::Asset {
 public:
  static constexpr const char* kListName = "BattlePassData";
  static constexpr int kLevels = 30;

  std::vector<BattlePassMission> missionsFreeWeek0, missionsPaidWeek0, missionsFreeWeek1, missionsPaidWeek1,
      missionsFreeWeek2, missionsPaidWeek2, missionsFreeWeek3, missionsPaidWeek3;
  std::vector<BattlePassRewardLevel> battlePassRewardsLevels;

  void Fields(eng::FieldVisitor& v) override;
  // A pass without its thirty levels, or with a mission that cannot be completed, does
  // not load.
  void OnLoaded() override;
  std::vector<BattlePassMission>& Week(int week, bool paid);
};

}  // namespace sb

namespace eng {
template <>
struct EnumNames<sb::RewardType> {
  // Indexed by value: there is no 2.
  static constexpr const char* const names[] = {"None", "Currency", "", "Weapon", "Outfit"};
  static constexpr int count = 5;
};
template <>
struct EnumNames<sb::RewardOrigin> {
  static constexpr const char* const names[] = {"Free", "Paid"};
  static constexpr int count = 2;
};
}  // namespace eng
