#pragma once
// The endless practice fight from the menu's Training tile: the training arena, the
// player's creature spawned as in a match and spawned again 2 s after each death,
// computer creatures coming up to four at a time, weapons kept ready at the arena's
// fixed points. No countdown, no points target, no end screen, no reward: the enemies
// report no deaths to the match, and training never touches the level or the coins.
// The settings' Home leaves it (through the one way home from a match).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/arena/Map.h"
#include "game/creature/SpiderController.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"

namespace sb {

class GameController;

class TrainingModeController : public Singleton<TrainingModeController>, public IPracticeMode {
 public:
  // The names its delayed calls go by: one spelling for scheduling and cancelling.
  static constexpr const char* kSpawnPlayerCall = "SpawnPlayer";
  static constexpr const char* kLevelText = "Training";
  static constexpr const char* kPlayEvent = "play_training";
  static constexpr int kMaxEnemy = 4;
  static constexpr float kRespawnDelay = 2;

  eng::Ref<eng::Object> spiderPrefab;  // kept for the scene's author; creatures come from the match
  eng::Ref<Map> trainingMapPrefab;
  eng::Ref<Map> trainingMap;  // the running copy
  eng::Ref<SpiderController> player;

  // The scene's training mode, with the first arena of the "TrainingMap" list.
  static TrainingModeController* Build(eng::Scene& scene);

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void Play() override;
  void DestroyAll() override;
  // Between Play and DestroyAll.
  bool Running() const { return running_; }

 private:
  bool running_ = false;
  eng::Subscription deathLink_;

  GameController* Game() const;
  void SpawnPlayer();
  eng::Sequence StartUp();
  eng::Sequence SetUp();
};

}  // namespace sb
