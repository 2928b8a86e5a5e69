#pragma once
// Every key the game keeps in the key-value store, with its default. Composite keys are
// built by the functions at the end; their owners read and write them.
#include <string>
#include <string_view>

#include "game/shared/EquipmentType.h"
#include "game/shared/MissionType.h"

namespace sb::SaveKeys {

// Player data (UserData).
inline constexpr std::string_view Coin = "Coin";                        // 64-bit text, "0"
inline constexpr std::string_view Gem = "Gem";                          // 64-bit text, "0"
inline constexpr std::string_view CurrentLevel = "CurrentLevel";        // int, 1
inline constexpr std::string_view EquippingWeaponID = "EquippingWeaponID";  // int, 0
inline constexpr std::string_view EquippingHatID = "EquippingHatID";    // int, -1 (nothing worn)
inline constexpr std::string_view EquippingCoatID = "EquippingCoatID";
inline constexpr std::string_view EquippingGlovesID = "EquippingGlovesID";
inline constexpr std::string_view EquippingShoesID = "EquippingShoesID";
inline constexpr std::string_view UnlockedHats = "UnlockedHats";        // id list with ",", empty
inline constexpr std::string_view UnlockedCoats = "UnlockedCoats";
inline constexpr std::string_view UnlockedGloves = "UnlockedGloves";
inline constexpr std::string_view UnlockedShoes = "UnlockedShoes";
inline constexpr std::string_view EasyMapLeft = "EasyMapLeft";          // id list with "_", empty
inline constexpr std::string_view MapLeft = "MapLeft";
inline constexpr std::string_view StyleLeft = "StyleLeft";
inline constexpr std::string_view BattlePassPoint = "BattlePassPoint";  // int, 0
inline constexpr std::string_view BattlePassUpgradeDateTime = "BattlePassUpgradeDateTime";  // day, "1:1:1970"
inline constexpr std::string_view ShowDamage = "ShowDamage";            // flag, 0
inline constexpr std::string_view Vibration = "Vibration";              // flag, 0

// Settings.
inline constexpr std::string_view Graphic = "Graphic";                  // int 0..2, 1
inline constexpr std::string_view Sound = "Sound";                      // float, 0.5
inline constexpr std::string_view Music = "Music";                      // float, 0.5
inline constexpr std::string_view CameraFOV = "CameraFOV";              // float 0.001..1, 0.25
inline constexpr std::string_view MouseAimAlways = "MouseAimAlways";    // flag, 0
inline constexpr std::string_view IsPlayTutorial = "IsPlayTutorial";    // flag, 0
// The on-screen stick and buttons: 0 while steered by touch or mouse drag, 1 always.
inline constexpr std::string_view ShowTouchControls = "ShowTouchControls";  // flag, 0
// Video: one picture per display refresh; with it off, the frames a second at most (one
// of 30, 60, 120, 144, or 0 for no limit); the frame counter in a corner. (Full screen is
// kept with the window's place, as F11 keeps it.)
inline constexpr std::string_view VideoVsync = "VideoVsync";            // int 0..1, 1
inline constexpr std::string_view VideoFrameLimit = "VideoFrameLimit";  // int, 60
inline constexpr std::string_view VideoShowFps = "VideoShowFps";        // flag, 0

// Missions.
inline constexpr std::string_view MissionDay = "MissionDay";            // day, "1:1:1970"
inline constexpr std::string_view SaveTodayMission = "SaveTodayMission";  // string, "0-1-2-3-4"
inline constexpr std::string_view SaveLevelDailyMission = "SaveLevelDailyMission";  // int, 0

// Daily reward and online bonus.
inline constexpr std::string_view DailyRewardDay = "DailyRewardDay";    // day, "1:1:1970"
inline constexpr std::string_view DailyReward_LoginCount = "DailyReward_LoginCount";  // int, 0
inline constexpr std::string_view LastTimeOnlineReward = "LastTimeOnlineReward";  // moment text
inline constexpr std::string_view kDefaultMoment = "621355968000000000";  // midnight, 1 January 1970

// Sponsor breaks (the rewarded videos): 1 on, 0 switched off.
inline constexpr std::string_view SponsorBreaks = "SponsorBreaks";      // int, 1

// Shop videos.
inline constexpr std::string_view DayResetWatchVideoCoin = "DayResetWatchVideoCoin";  // day
inline constexpr std::string_view DayResetWatchVideoGem = "DayResetWatchVideoGem";    // day
inline constexpr std::string_view WatchVideoCoinLeftToday = "WatchVideoCoinLeftToday";  // int, 0
inline constexpr std::string_view WatchVideoLeftGemToday = "WatchVideoLeftGemToday";    // int, 0

// The slot's keys; empty for a type outside the four slots.
constexpr std::string_view EquippingID(EquipmentType type) {
  switch (type) {
    case EquipmentType::Hat: return EquippingHatID;
    case EquipmentType::Coat: return EquippingCoatID;
    case EquipmentType::Gloves: return EquippingGlovesID;
    case EquipmentType::Shoes: return EquippingShoesID;
  }
  return {};
}
constexpr std::string_view Unlocked(EquipmentType type) {
  switch (type) {
    case EquipmentType::Hat: return UnlockedHats;
    case EquipmentType::Coat: return UnlockedCoats;
    case EquipmentType::Gloves: return UnlockedGloves;
    case EquipmentType::Shoes: return UnlockedShoes;
  }
  return {};
}

// Mission progress (64-bit text, "0"): kind is "DailyMission_", "InGameMission_" or
// "Achievement_".
inline std::string MissionProgress(std::string_view kind, MissionType type) {
  return std::string(kind) + std::string(MissionTypeName(type)) + "_Progress";
}
// Daily mission reward taken (flag).
inline std::string DailyMissionTook(MissionType type) {
  return "DailyMission_" + std::string(MissionTypeName(type)) + "_Took";
}
// Achievement step reached (int, 0).
inline std::string AchievementStep(MissionType type) {
  return "Achievement_" + std::string(MissionTypeName(type)) + "_Step";
}
// Season-pass mission: progress (int) and reward taken (flag).
inline std::string BattlePassMission(int season, int week, int orderInWeek) {
  return "BattlePass_Season" + std::to_string(season) + "_Week" + std::to_string(week) + "_OrderInWeek" +
         std::to_string(orderInWeek);
}
inline std::string BattlePassMissionProgress(int season, int week, int orderInWeek) {
  return BattlePassMission(season, week, orderInWeek) + "_Progress";
}
inline std::string BattlePassMissionTook(int season, int week, int orderInWeek) {
  return BattlePassMission(season, week, orderInWeek) + "_IsTooK";
}
// Season-pass reward taken (flag).
inline std::string BattlePassRewardTook(int season, int level, int order) {
  return "BattlePass_Season" + std::to_string(season) + "_Reward_Level" + std::to_string(level) + "_Order" +
         std::to_string(order) + "_IsTook";
}

}  // namespace sb::SaveKeys
