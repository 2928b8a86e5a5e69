#pragma once
// What the computer creatures see of the fight: who their opponent is, which loose
// weapon is nearest and which buff item lies close by. The brain, the fighting helpers and the aimer share these answers.
#include <vector>

#include "engine/core/Math.h"

namespace sb {

class InGameItem;
class SpiderController;
class Weapon;

namespace AiSense {

// The player's creature of the running match (of the staged fight while one plays);
// outside a match (a scenario, a bench) the first living creature marked as the player.
SpiderController* PlayerCreature(const SpiderController& asker);
// The living computer creatures that have appeared in the fight (the staged fight's
// while one plays), the asker left out.
std::vector<SpiderController*> ComputerCreatures(const SpiderController& asker);
// A computer creature's opponent is always the player's creature; the player's
// creature faces the nearest living computer creature. None when there is nobody.
SpiderController* NearestEnemy(const SpiderController& self);
// The nearest weapon lying free in the arena with ammunition left, at any distance.
// `skip`, if any, is left out (a weapon the creature has given up on).
Weapon* NearestFreeWeapon(const SpiderController& self, const Weapon* skip = nullptr);
// Loose, takeable, not fading away and not empty.
bool IsFree(const Weapon& w);
// `point` lies in the reach of a kill zone or a turret beam of the asker's arena: a
// weapon there is not worth fetching.
bool InHazard(const SpiderController& asker, eng::Vec2 point);
// The nearest buff item within `within` that `self` could take on touching it now, clear
// of the arena's hazards; none for a creature not allowed to take items (every computer
// creature of a match).
InGameItem* NearestItem(const SpiderController& self, float within);

}  // namespace AiSense
}  // namespace sb
