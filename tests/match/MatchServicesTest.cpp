// Two scenes in one process each have their own match services: what one scene's save
// data, catalogue, rules, combat feed, hook tables and mission counts hold, the other
// never sees, and a fresh scene starts from the defaults.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "game/arena/CombatantHooks.h"
#include "game/economy/UserData.h"
#include "game/match/GameData.h"
#include "game/match/MatchControls.h"
#include "game/progression/BattlePassManager.h"
#include "game/progression/MissionManager.h"
#include "game/rules/CombatFeed.h"
#include "game/rules/GameplayStat.h"
#include "game/rules/MatchRules.h"
#include "storage/TempDir.h"

namespace {

TEST(MatchServices, TwoScenesHoldTheirOwnServices) {
  TempDir dir;
  eng::Storage store;
  ASSERT_TRUE(store.Open(dir.path()));
  eng::Scene a("a"), b("b");

  // Save data: one over the player's store, one kept in memory.
  sb::UserData& saveA = sb::UserData::Install(a, store);
  sb::UserData& saveB = sb::UserData::Of(b);
  EXPECT_EQ(&sb::UserData::Of(a), &saveA) << "the installed one is the scene's";
  saveA.SetCoin(500);
  saveB.SetCoin(7);
  EXPECT_EQ(saveA.Coin(), 500);
  EXPECT_EQ(saveB.Coin(), 7);
  EXPECT_EQ(store.GetString("Coin"), "500") << "only the first scene writes the player's store";
  EXPECT_FALSE(saveB.Store().IsPersistent());

  // The catalogue is the scene's catalogue for the rooms below the match.
  sb::GameData& dataA = sb::GameData::Of(a);
  EXPECT_EQ(sb::MatchRules::Of(a).catalogue, &dataA);
  EXPECT_EQ(sb::MatchRules::Of(b).catalogue, nullptr);
  sb::CurveData curves;
  dataA.curveData = &curves;
  EXPECT_EQ(sb::MatchRules::Of(a).Curves(), &curves);
  EXPECT_EQ(sb::MatchRules::Of(b).Curves(), nullptr);
  sb::MatchRules::Of(a).showDamage = true;
  EXPECT_FALSE(sb::MatchRules::Of(b).showDamage);

  // Hits and kills are counted in the scene where they happen.
  sb::GameplayStat statA, statB;
  sb::CombatFeed::Of(a).ReportHit({nullptr, &statA, nullptr, 12, "Uzi"});
  sb::CombatFeed::Of(a).ReportKill({nullptr, &statA, nullptr, sb::WeaponType::Sniper, true});
  int heardInB = 0;
  auto link = sb::CombatFeed::Of(b).OnCreatureHit.Subscribe([&](const sb::CreatureHit&) { ++heardInB; });
  sb::CombatFeed::Of(b).ReportHit({nullptr, &statB, nullptr, 3, ""});
  EXPECT_FLOAT_EQ(statA.damage, 12);
  EXPECT_EQ(statA.kill, 1);
  EXPECT_FLOAT_EQ(statA.killWithSniper, 1);
  EXPECT_FLOAT_EQ(statA.killWhileAir, 1);
  EXPECT_FLOAT_EQ(statB.damage, 3);
  EXPECT_EQ(heardInB, 1) << "a listener in one scene hears only its own";

  // The hook tables and the progress counts.
  sb::CombatantHooks::Of(a).isEnoughPoints = [] { return true; };
  EXPECT_TRUE(sb::CombatantHooks::Of(a).IsEnoughPoints());
  EXPECT_FALSE(sb::CombatantHooks::Of(b).IsEnoughPoints()) << "the other keeps its stand-ins";
  bool steeredA = false;
  sb::MatchControls::Of(a).disableController = [&] { steeredA = true; };
  sb::MatchControls::Of(b).DisableController();
  EXPECT_FALSE(steeredA);
  sb::MissionManager::Of(a).AddMissionProgress(sb::MissionType::Kill, 4);
  sb::BattlePassManager::Of(b).AddMissionProgress(sb::BattlePassMissionType::Kill, 2);
  EXPECT_EQ(sb::MissionManager::Of(a).ReportedProgress(sb::MissionType::Kill), 4);
  EXPECT_EQ(sb::MissionManager::Of(b).ReportedProgress(sb::MissionType::Kill), 0);
  EXPECT_EQ(sb::BattlePassManager::Of(a).ReportedProgress(sb::BattlePassMissionType::Kill), 0);

  // A scene made afterwards starts from the defaults.
  eng::Scene c("c");
  EXPECT_EQ(sb::UserData::Of(c).Coin(), 0);
  EXPECT_TRUE(sb::MissionManager::Of(c).Reports().empty());
  EXPECT_EQ(sb::MatchRules::Of(c).match, nullptr);
}

}  // namespace
