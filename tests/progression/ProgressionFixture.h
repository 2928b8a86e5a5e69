#pragma once
// A scene with save data in memory, a game clock the test sets, the mission catalogue
// the test hands over, and the scene's missions.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "engine/core/Random.h"
#include "engine/storage/Storage.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"
#include "game/progression/MissionData.h"
#include "game/progression/MissionManager.h"
#include "game/shared/GameClock.h"
#include "support/TestScene.h"

namespace progression_test {

using namespace std::chrono;

inline sb::MissionEntry Entry(sb::MissionType type, int amount, int reward,
                              sb::CurrencyType currency = sb::CurrencyType::Coin) {
  return {type, amount, reward, currency};
}

class ProgressionTest : public sbtest::SceneTest {
 protected:
  sb::MissionData data;
  eng::Storage store;  // the player's store, kept over a restart

  void SetUp() override {
    SceneTest::SetUp();
    store.OpenInMemory();
    sb::UserData::Install(*scene, store);
    eng::Random::Seed(11);
    SetDay(2026y / 12 / 3);
    using T = sb::MissionType;
    data.achievementPool = {Entry(T::Kill, 10, 100), Entry(T::Login, 2, 5, sb::CurrencyType::Gem),
                            Entry(T::Victory, 1, 50)};
    data.dailyMissionPool = {Entry(T::Kill, 5, 100),      Entry(T::Shooting, 50, 80), Entry(T::Headshot, 2, 90),
                             Entry(T::DealDamage, 300, 70), Entry(T::Move, 900, 60),  Entry(T::WebMaker, 4, 40)};
    data.inGameMissionPool = {Entry(T::Victory, 1, 10),  Entry(T::Kill, 2, 20),     Entry(T::Shooting, 9, 1),
                              Entry(T::Move, 9, 1),      Entry(T::PickupWeapon, 1, 5), Entry(T::Headshot, 9, 1),
                              Entry(T::WebMaker, 3, 7)};
  }

  void TearDown() override {
    SceneTest::TearDown();
    store.Close();
  }
  // The game started again on the same store, its calendar on the same day.
  void Restart() {
    const auto now = sb::GameClock::Of(*scene).Now();
    scene = std::make_unique<eng::Scene>("Again");
    eng::Scene::SetCurrent(scene.get());
    sb::UserData::Install(*scene, store);
    sb::GameClock::Install(*scene, now);
  }
  sb::UserData& Save() { return sb::UserData::Of(*scene); }
  // Frames of 1/60 s until `done` holds; false after `maxSeconds`.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  eng::Storage& Store() { return Save().Store(); }
  sb::MissionManager& Missions() { return sb::MissionManager::Of(*scene); }
  // The calendar reads this day at 10:00 from now on.
  void SetDay(year_month_day day) { sb::GameClock::Install(*scene, local_days(day) + hours(10)); }
  // The missions as a start of the game makes them: the catalogue, then today's.
  sb::MissionManager& StartGame() {
    Missions().SetData(data);
    Missions().CheckDailyMission();
    return Missions();
  }
};

}  // namespace progression_test
