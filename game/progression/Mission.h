#pragma once
// One goal of the three kinds the missions share: a daily mission (paid once), an
// achievement (paid again and again with a growing target) and an in-match challenge
// (paid on the results screen). A goal is counted by its type; its progress lives in
// the save data under a key made of its kind and type, so goals of one kind and type
// share their progress.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/shared/CurrencyType.h"
#include "game/shared/MissionType.h"

namespace sb {

class UserData;

// A goal as the catalogue has it.
struct MissionEntry {
  MissionType type = MissionType::Kill;
  int baseAmount = 1;
  int baseReward = 0;
  // What the reward is paid in (coins unless the catalogue says gems).
  CurrencyType currency = CurrencyType::Coin;

  void Fields(eng::FieldVisitor& v) {
    v("type", type);
    v("baseAmount", baseAmount);
    v("baseReward", baseReward);
    v("currency", currency);
  }
};

class Mission {
 public:
  MissionType type = MissionType::Kill;
  int baseAmount = 0;
  int baseReward = 0;
  CurrencyType currency = CurrencyType::Coin;
  // Raised whenever the goal's progress or claim state is written.
  eng::Event<> OnChange;

  // Over the save data `save`, which outlives the goal.
  Mission(UserData& save, const MissionEntry& entry);
  virtual ~Mission() = default;
  Mission(const Mission&) = delete;
  Mission& operator=(const Mission&) = delete;

  virtual int64_t GetAmount() const;
  virtual int64_t GetReward() const;
  virtual std::string PrevKey() const;
  virtual bool IsTook() const { return false; }
  virtual void SetIsTook(bool) {}
  // Reads as 0, with a log line, when the stored text is not a number.
  virtual int64_t Progress() const;
  virtual void SetProgress(int64_t value);
  virtual void SetMissionProgress(int64_t value) { SetProgress(value); }
  // Adds to the stored progress, never past the 64-bit range.
  virtual void UpdateMissionProgress(int64_t amount);
  virtual bool CanReward() const { return Progress() >= GetAmount(); }
  virtual void TakeReward();

  std::string SpriteName() const;
  // "Kill 12 enemy": the format of the type with the amount; empty for a type outside
  // the list (logged).
  std::string Description() const;

  // base x factor, truncated towards zero; the largest 64-bit value when it does not
  // fit, 0 below zero.
  static int64_t Scaled(float factor, int base);

 protected:
  UserData& save_;
  void PayReward();
};

class DailyMission : public Mission {
 public:
  int currentPlayingLevel = 0;  // the player's level when the mission was dealt

  DailyMission(UserData& save, const MissionEntry& entry, int level) : Mission(save, entry), currentPlayingLevel(level) {}
  int64_t GetAmount() const override;
  int64_t GetReward() const override;
  std::string PrevKey() const override;
  bool IsTook() const override;
  void SetIsTook(bool took) override;
  // Pays once: nothing happens when the reward was taken already.
  void TakeReward() override;
};

class IngameMission : public Mission {
 public:
  int currentPlayingLevel = 0;

  IngameMission(UserData& save, const MissionEntry& entry, int level) : Mission(save, entry), currentPlayingLevel(level) {}
  int64_t GetAmount() const override;
  int64_t GetReward() const override;
  std::string PrevKey() const override;
};

class Achievement : public Mission {
 public:
  Achievement(UserData& save, const MissionEntry& entry) : Mission(save, entry) {}
  // How many times it has paid.
  int Step() const;
  int64_t GetAmount() const override;
  int64_t GetReward() const override;
  std::string PrevKey() const override;
  // Pays the current step's reward and moves to the next step; the progress stays, so
  // the next target is measured against the same running total.
  void TakeReward() override;
};

}  // namespace sb
