#pragma once
// What the match and the catalogue tell the rooms below them (creatures, weapons, the
// computer creatures, the screens), without those rooms knowing the match: the scene's
// match controller and catalogue as interfaces, and the player's feedback settings.
// The scene's rules are made when first asked for; where there is no match (a scenario,
// the lab, a test) they hold none and the defaults.
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace sb {

class SpiderController;
class Weapon;
class CurveData;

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
};

// The catalogue as the weapons see it.
class ICatalogue {
 public:
  virtual ~ICatalogue() = default;
  // The weapon template with that id (the pool's first for an unknown id); none with an
  // empty pool.
  virtual Weapon* GetWeapon(int weaponId) const = 0;
  // The tuning curves of the weapon parameters; none: straight lines.
  virtual const CurveData* Curves() const = 0;
};

class MatchRules : public eng::SceneSystem {
 public:
  static MatchRules& Of(eng::Scene& scene);

  IMatchController* match = nullptr;  // while the scene's match controller lives
  ICatalogue* catalogue = nullptr;    // while the scene's catalogue lives
  // The player's settings for feedback on hits, as the match hands them down.
  bool showDamage = false;
  bool vibration = false;

  // The match's ground layers, else `fallback` (a part's own, outside a match).
  eng::LayerMask WorldLayers(eng::LayerMask fallback) const;
  const CurveData* Curves() const { return catalogue ? catalogue->Curves() : nullptr; }
  SpiderController* Player() const { return match ? match->Player() : nullptr; }
};

}  // namespace sb
