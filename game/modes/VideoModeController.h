#pragma once
// Staged fights for recording the game, outside the normal match flow: a duel on the
// showcase arena (the opponent fights where it stands, from 4 s on), a second duel on one
// of the showcase's own arenas, and a ten-creature fight (the computer creatures go for
// the player's creature from 4 s on). One fight is staged at a time: each Start... takes
// down whatever was staged and puts its own fight under `group`; a Stop... takes it down
// again, and what it had scheduled with it. While a fight plays, the creatures' opponents
// come from here, not from the match.
//
// Keys (an overlay on the player's mapping while the scene lives): keypad plus or F5 the
// ten-creature fight, keypad minus or F6 its end, keypad 1 or F7 a random showcase weapon
// for the player's creature; F1 / F2 the first duel and its end, F3 / F4 the second.
#include <vector>

#include "engine/core/Object.h"
#include "game/arena/Map.h"
#include "game/creature/SpiderController.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"
#include "game/weapons/Weapon.h"

namespace sb {

class VideoModeController : public Singleton<VideoModeController>, public IStagedFight {
 public:
  static constexpr int kCrowd = 10;
  static constexpr float kDelayedFight = 4;  // real time
  // The key actions, overlaid on the player's mapping.
  static constexpr const char* kDuelKey = "ShowcaseDuel";
  static constexpr const char* kStopDuelKey = "ShowcaseStopDuel";
  static constexpr const char* kDuel2Key = "ShowcaseDuel2";
  static constexpr const char* kStopDuel2Key = "ShowcaseStopDuel2";
  static constexpr const char* kCrowdKey = "ShowcaseCrowd";
  static constexpr const char* kStopCrowdKey = "ShowcaseStopCrowd";
  static constexpr const char* kRandomWeaponKey = "ShowcaseRandomWeapon";
  static const char* KeyMapping();

  eng::Ref<eng::Object> group;  // everything of a fight lives under it; on while one plays
  eng::Ref<eng::Object> spiderPrefab;
  eng::Ref<SpiderController> player, enemy;  // the duel's two
  eng::Ref<eng::Object> playerPosition, enemyPosition;  // the duel's markers, on its arena
  eng::Ref<Map> mapPrefab;                // the first duel's arena
  std::vector<eng::Ref<Map>> maps;        // the second duel's arenas, under `group`, all off but one
  eng::Ref<Map> mapMode3;                 // the ten-creature fight's arena
  eng::Ref<Map> playingMap;
  std::vector<eng::Ref<Weapon>> spawnedList;  // every weapon the showcase made
  bool playing = false;
  std::vector<eng::Ref<SpiderController>> players;  // the ten-creature fight; 0 is the player's
  std::vector<eng::Ref<eng::Object>> playersPos;
  eng::Ref<Weapon> weaponPlayer, weaponEnemy;  // handed out in the ten-creature fight
  std::vector<eng::Ref<Weapon>> showcaseWeapons;

  // The scene's showcase with its arenas ("ShowcaseMap", "ShowcaseDuelMaps",
  // "ShowcaseCrowdMap"), the creature template and the catalogue's weapons.
  static VideoModeController* Build(eng::Scene& scene);

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void StartGame();
  void StartGame2();
  void StartGame3();
  void StopGame();
  void StopGame2();
  void StopGame3();
  // The player's creature of the fight drops its weapon for a random showcase weapon at
  // high levels.
  void SwitchToRandomShowcaseWeapon();

  bool Playing() const override { return playing; }
  SpiderController* StagedPlayer() const override;
  std::vector<SpiderController*> StagedCreatures() const override;

 private:
  void ClearStage();
  void BeginStaging();
  void EndStaging();
  void UseMapCopy(Map* tmpl);
  void RemoveMap();
  void DestroyDuel();
  void DestroyCrowd();
  void DestroySpawned();
  void SetUpPlayersCreature(SpiderController* c, float health);
  void SetUpOpponent(SpiderController* c, float health, const char* skin);
  void StartDuel(float health);
  eng::Vec3 Marker(const eng::Ref<eng::Object>& marker, bool enemySide) const;
  SpiderController* MakeCreature(eng::Vec3 at);
  void GiveWeapon(SpiderController* who, Weapon* tmpl);
  eng::Sequence FightLater(std::vector<eng::Ref<SpiderController>> fighters);
};

}  // namespace sb
