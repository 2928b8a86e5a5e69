#pragma once
// The first run's lesson, before the menu is shown: move, jump and swing on a web line,
// pick up a weapon, shoot, throw it away, and defeat a practice enemy, each step with its
// prompt (TutorialUI), checked every physics step. It runs on its own arena with the
// player's creature made by the match controller; finishing it stores "IsPlayTutorial",
// pays its coins on the completion screen and leads to the menu; Esc offers to skip it,
// which stores the flag without the coins. Once done, or known to be done, the
// controller's object goes with everything under it (arena, creatures, weapons).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/arena/LevelBounds.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"

namespace sb {

class Map;
class SpiderController;
class Weapon;
class TutorialUI;

class TutorialController : public Singleton<TutorialController>, public ITutorial {
 public:
  static constexpr float kMoveDistance = 200;    // units walked for the first step
  static constexpr float kPlayerBaseHealth = 1000;
  static constexpr float kEnemyBaseHealth = 50;
  static constexpr float kRespawnSeconds = 2;
  static constexpr const char* kEnemySkin = "green";
  static constexpr const char* kSpawnPlayerCall = "SpawnPlayer";
  // Where the tutorial's arena sits among the content's lists, and its markers in it.
  static constexpr const char* kMapList = "TutorialMap";
  static constexpr const char* kPlayerSpawnPosition = "Decoration/PlayerSpawnPosition";
  static constexpr const char* kEnemySpawnPosition = "Decoration/EnemySpawnPosition";
  static constexpr const char* kWeapons = "Decoration/TutorialWeapons";

  eng::Ref<Map> mapTemplate;          // the arena the lesson is played on
  eng::Ref<Map> mapTutorial;          // its copy, while the lesson runs
  eng::Ref<SpiderController> player, enemy;
  eng::Ref<eng::Object> playerSpawnPosition, enemySpawnPosition;
  std::vector<eng::Ref<Weapon>> weapons;
  bool start = false, move = false, jumpAndWebmaker = false, jump = false, webMaker = false, attack = false,
       pickup = false, throwWeapon = false, kill = false;
  std::function<void()> onCompleteTutorial;

  // The scene's tutorial, its arena read from the content when the store has not had
  // the lesson yet (none: the lesson cannot run, and the start-up goes on to the daily
  // reward). The scene's store must be installed first.
  static TutorialController* Build(eng::Scene& scene);

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  bool IsPlayTutorial() const override;
  void SetIsPlayTutorial(bool played);
  void StartTutorial(std::function<void()> onComplete) override;
  void DestroyTutorial();
  // Esc's answer: the flag stored, no coins, the menu and the stored callback.
  void SkipTutorial();

 private:
  // The first tutorial weapon's kind and where it lay when the lesson began.
  struct WeaponSpot {
    int weaponId;
    eng::Vec3 at;
  };
  std::optional<WeaponSpot> weaponSpot_;
  eng::Ref<eng::Object> weaponSet_;  // the arena's set of them, on from the pick-up step
  bool weaponsOn_ = false;
  std::optional<Bounds> levelBounds_;  // the arena's, read as the lesson starts
  std::vector<eng::Subscription> playerLinks_;
  std::vector<eng::Subscription> weaponLinks_;  // one per entry of `weapons`, in its order
  eng::Subscription enemyLink_;

  TutorialUI* Prompts() const;
  void SpawnPlayer();
  void SpawnEnemy();
  // Adds a weapon to `weapons`, listening for its pick-up.
  void KeepWeapon(Weapon* weapon);
  void OnPickup();
  void StepLesson(SpiderController& p);
  void KeepWeaponInReach(SpiderController& p);
  bool WeaponLying() const;
  void CompleteTutorial();
  void EndLesson();
  void LeaveForMenu();
};

}  // namespace sb
