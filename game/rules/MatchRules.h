#pragma once
// What the match and the catalogue tell the rooms below them (creatures, weapons, the
// computer creatures, the arena, the screens), without those rooms knowing the match: the
// scene's match controller, catalogue and settings as interfaces, and the player's
// feedback settings.
// The scene's rules are made when first asked for; where there is no match (a scenario,
// the lab, a test) they hold none and the defaults.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "game/shared/EquipmentType.h"

namespace sb {

class SpiderController;
class Weapon;
class CurveData;
class OutfitData;
struct EquipmentProperty;

// The match controller as the screens and the computer creatures use it.
class IMatchController {
 public:
  virtual ~IMatchController() = default;
  // The player's creature in the match now; none between matches.
  virtual SpiderController* Player() const = 0;
  // The ground layers the match plays on.
  virtual eng::LayerMask WorldLayers() const = 0;
  virtual float currentMatchPoint() const = 0;
  virtual float TargetPoint() const = 0;
  // Raised with (progress towards the target, isInstant).
  virtual eng::Event<float, bool>& ProgressPointChange() = 0;
  virtual Weapon* EquippingWeapon() const = 0;
  virtual void EquipWeaponForPlayer(int weaponID, bool isFreeTrial) = 0;
  // A match from the menu: the menu's buttons go, a short cover, the arena.
  virtual void PlayPlay() = 0;
  virtual void ContinuePlay() = 0;
  // Ends the last match: its sequences stop, its arena, creatures and weapons go, and
  // the clock runs at its normal rate again.
  virtual void DestroyOld() = 0;
  // Freezes the enemies in the fight now and thaws them `time` seconds later (a freeze
  // item); a second call restarts the wait.
  virtual void FreezeAllEnemy(float time) = 0;
};

// A mode that runs in place of a match (the endless training fight): the menu starts it,
// and every way home ends it together with the match.
class IPracticeMode {
 public:
  virtual ~IPracticeMode() = default;
  // From the menu: the menu's buttons go, a short cover, the mode's arena.
  virtual void Play() = 0;
  // Its arena, creatures and weapons go, and nothing it had scheduled runs later.
  virtual void DestroyAll() = 0;
};

// The first run's lesson: the match's start-up runs it before the daily reward when the
// player has not had it.
class ITutorial {
 public:
  virtual ~ITutorial() = default;
  virtual bool IsPlayTutorial() const = 0;
  // `onCompleteTutorial` runs once the player has left the lesson for the menu.
  virtual void StartTutorial(std::function<void()> onCompleteTutorial) = 0;
};

// A staged fight (the showcase): while it plays, it says who fights whom, in place of
// the match.
class IStagedFight {
 public:
  virtual ~IStagedFight() = default;
  virtual bool Playing() const = 0;
  // The creature every computer creature of the fight goes for; none when it is gone.
  virtual SpiderController* StagedPlayer() const = 0;
  // Every creature of the fight, the player's among them (gone ones left out).
  virtual std::vector<SpiderController*> StagedCreatures() const = 0;
};

// The game-wide switches the arena throws (a zero-gravity map).
class IGameSettings {
 public:
  virtual ~IGameSettings() = default;
  // Zero gravity while active, else the gravity the settings found.
  virtual void SetZeroGravity(bool active) = 0;
  virtual bool IsZeroGravity() const = 0;
};

// The catalogue as the weapons and the screens see it.
class ICatalogue {
 public:
  virtual ~ICatalogue() = default;
  // The weapon template with that id (the pool's first for an unknown id); none with an
  // empty pool.
  virtual Weapon* GetWeapon(int weaponId) const = 0;
  // The tuning curves of the weapon parameters; none: straight lines.
  virtual const CurveData* Curves() const = 0;
  // The weapon templates in shop order.
  virtual const std::vector<Weapon*>& WeaponPool() const = 0;
  virtual const OutfitData& Outfits() const = 0;
  // The outfit of that slot with that id; none when the catalogue lacks it.
  virtual const EquipmentProperty* GetEquipmentProperty(EquipmentType type, int id) const = 0;
  // Up to maxItem distinct templates the player does not own, in random order; none
  // when every weapon is owned.
  virtual std::optional<std::vector<Weapon*>> GetRandomNotOwnerWeaponList(int maxItem) = 0;
};

class MatchRules : public eng::SceneSystem {
 public:
  static MatchRules& Of(eng::Scene& scene);

  IMatchController* match = nullptr;  // while the scene's match controller lives
  ICatalogue* catalogue = nullptr;    // while the scene's catalogue lives
  IGameSettings* settings = nullptr;  // while the scene's settings live
  IPracticeMode* training = nullptr;  // while the scene's training mode lives
  IStagedFight* stagedFight = nullptr;  // while the scene's showcase lives
  ITutorial* tutorial = nullptr;        // while the scene's lesson lives (not once it is had)
  // The player's settings for feedback on hits, as the match hands them down.
  bool showDamage = false;
  bool vibration = false;

  // The match's ground layers, else `fallback` (a part's own, outside a match).
  eng::LayerMask WorldLayers(eng::LayerMask fallback) const;
  const CurveData* Curves() const { return catalogue ? catalogue->Curves() : nullptr; }
  SpiderController* Player() const { return match ? match->Player() : nullptr; }
  // There is a lesson in the scene and the player has not had it.
  bool TutorialPending() const { return tutorial && !tutorial->IsPlayTutorial(); }
  // The staged fight when one is playing, else none.
  const IStagedFight* PlayingStagedFight() const { return stagedFight && stagedFight->Playing() ? stagedFight : nullptr; }
};

}  // namespace sb
