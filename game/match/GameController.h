#pragma once
// Runs a normal match from the menu's Play button to the results screen: makes the arena,
// the player's creature and (through the arena's spawner) the enemies, hands over to the
// loadout screen, counts down, keeps the points, offers one revival, decides the result
// and reports the player's statistics. The player's level shapes every opponent here.
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "game/arena/Map.h"
#include "game/creature/SpiderController.h"
#include "game/rules/GameplayStat.h"
#include "game/rules/MatchRules.h"
#include "game/weapons/Weapon.h"
#include "game/shared/EquipmentType.h"
#include "game/shared/Singleton.h"

namespace sb {

class GameData;
class SpiderBrain;
class UserData;
class MissionManager;
class BattlePassManager;
class CombatantHooks;
class MatchControls;

class GameController : public Singleton<GameController>, public IMatchController {
 public:
  // The names its delayed calls go by: one spelling for scheduling and cancelling.
  static constexpr const char* kDeFreezeAllEnemyCall = "DeFreezeAllEnemy";

  static constexpr float BASE_POINT = 150;
  static constexpr float POINT_KILL = 100;
  static constexpr float POINT_ASSIST = 60;
  static constexpr float kSubTargetRadius = 40;

  bool isTesting = false;
  eng::Ref<SpiderController> spiderTest;
  std::vector<eng::Ref<SpiderController>> enemysTest;
  eng::Ref<Map> testMap;
  eng::LayerMask worldLayers;
  eng::Ref<eng::Object> spiderPrefab;  // the creature template: the player and every enemy
  eng::AnimationCurve curveIncreasePoint = eng::AnimationCurve::Linear(0, 0, 1, 1);
  // A showcase recording build holds the end of a match on screen a little longer.
  bool videoBuild = false;

  eng::Ref<SpiderController> player;
  eng::Ref<Map> currentPlayingMap;
  bool IsShowRevival = false;
  eng::Ref<Weapon> equippingWeapon;
  // (progress towards the target, isInstant)
  eng::Event<float, bool> OnProgressPointChange;

  // The scene's match controller with the values every match scene gives it: the
  // creature template, and the ground layers its physics settings name. Without the
  // template it is made all the same, and `error` (when given) says why.
  static GameController* Build(eng::Scene& scene, std::string* error = nullptr);

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  float currentMatchPoint() const override { return _currentMatchPoint; }
  void SetCurrentMatchPoint(float value);
  float TargetPoint() const override;
  bool IsEnoughPoints() const { return _currentMatchPoint >= TargetPoint(); }
  bool IsEndGame() const { return _isEndGame; }

  void PlayPlay() override;
  void ContinuePlay() override;
  void DestroyOld() override;
  void EquipWeaponForPlayer(int weaponID, bool isFreeTrial) override;
  void EquipEquipmentForPlayer(EquipmentType type, int id);
  SpiderController* SpawnPlayer(eng::Vec3 position);
  SpiderController* SpawnEnemy(eng::Vec3 position, bool pushEventDie);
  void OnSpiderDie(SpiderController* caller, SpiderController* attacker);
  // Freezes the enemies in the fight now and thaws them `time` seconds later; a second
  // call restarts the wait.
  void FreezeAllEnemy(float time) override;
  void FreezeAllEnemy();
  void DeFreezeAllEnemy();

  // The level rules, one place for every spawner.
  static float PlayerBaseHealth(int level) { return static_cast<float>(level * 3 + 300); }
  static float EnemyBaseHealth(int level) { return static_cast<float>(level + 100); }
  static float EnemyLimitVelocity(int level) { return static_cast<float>(level + 150); }
  // The outfit id an enemy wears at a level with `hatCount` hats in the catalogue: drawn
  // from [-1, upper), -1 (nothing) when upper <= -1.
  static int DrawEnemyOutfitId(int level, int hatCount);
  // "play_" and the level's tens with at least three digits.
  static std::string PlayEventName(int level);

  // What every spawner of creatures does the same way: the body the camera follows and
  // the health bar sits on, the brain, the aim; the colour of an enemy's health bar.
  static constexpr eng::Color kEnemyHealBarColor{1, 0, 0, 1};
  static eng::Object* HealthBody(SpiderController* spider);
  static SpiderBrain* BrainOf(SpiderController* spider);
  static void SetAccurate(SpiderController* spider, int level);

  // The arena copy made for a match; none when no arena could be chosen.
  Map* CreateMap();
  // An arena made from `tmpl` at the origin, switched on and dressed in the next style of
  // the player's bag (none when no style fits).
  Map* InstantiateMap(Map& tmpl);

  // The match as the rooms below it see it.
  SpiderController* Player() const override { return player.get(); }
  eng::LayerMask WorldLayers() const override { return worldLayers; }
  eng::Event<float, bool>& ProgressPointChange() override { return OnProgressPointChange; }
  Weapon* EquippingWeapon() const override { return equippingWeapon.get(); }

 private:
  float _currentMatchPoint = 0;
  bool _isEndGame = false;
  std::vector<eng::Subscription> deathLinks_;
  eng::Subscription equipLink_, settingsLink_;

  // The scene's services the match works with.
  GameData& Data() const;
  UserData& Save() const;
  MissionManager& Missions() const;
  BattlePassManager& SeasonPass() const;
  CombatantHooks& Combatants() const;
  MatchControls& Controls() const;
  void HandDownSettings();

  void DailyRewardCheck();
  void ListenForDeath(SpiderController* spider);
  void CheckEndGame();
  void ReportStatistics(const GameplayStat& stat);
  void PlayTestScene();
  void ConnectCombatants();

  eng::Sequence PlayFromMenu();
  eng::Sequence CreateGame();
  eng::Sequence StartGame();
  eng::Sequence ShowRevival();
  eng::Sequence Revival();
  eng::Sequence EndGame(bool isWin);
};

}  // namespace sb
