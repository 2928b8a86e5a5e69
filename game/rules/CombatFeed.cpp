/*
 * Passes hits and kills on as events and counts them into the attacker's match record. The
 * constructor subscribes the counting before anyone else can reach the feed, and the subscriptions
 * are held as members beside the events. Reports without a record are still passed on but count
 * for nobody.
 */
#include "game/rules/CombatFeed.h"

#include "game/rules/GameplayStat.h"

namespace sb {

namespace {

void CountKill(const CreatureKill& k) {
  GameplayStat* stat = k.killerStat;
  if (!stat) return;
  stat->kill += 1;
  // Kills by weapon kind and in the air count only with a weapon in hand.
  if (!k.heldWeapon) return;
  switch (*k.heldWeapon) {
    case WeaponType::ParticleBlade:
    // Both blade types share one count.
    case WeaponType::ParticleBlade2Dir: stat->killWithSaber += 1; break;
    case WeaponType::Sniper: stat->killWithSniper += 1; break;
    case WeaponType::ElectricGun: stat->killWithElectricGun += 1; break;
    case WeaponType::Rocket: stat->killWithRocket += 1; break;
    case WeaponType::LaserCannon: stat->killWithLaserCanon += 1; break;
    case WeaponType::WaterSprayGun: stat->killWithWaterSpray += 1; break;
    // Other weapons add only to the total, though the kill can still count as airborne below.
    default: break;
  }
  if (k.killerInAir) stat->killWhileAir += 1;
}

}  // namespace

CombatFeed::CombatFeed() {
  hitCount_ = OnCreatureHit.Subscribe([](const CreatureHit& h) {
    if (h.attackerStat) h.attackerStat->damage += h.damage;
  });
  killCount_ = OnCreatureKill.Subscribe(CountKill);
}

CombatFeed& CombatFeed::Of(eng::Scene& scene) {
  if (auto* f = scene.GetSystem<CombatFeed>()) return *f;
  return *scene.AddSystem<CombatFeed>();
}

void CombatFeed::ReportHit(const CreatureHit& hit) { OnCreatureHit.Invoke(hit); }

// Head hits have no event; the count goes straight into the record.
void CombatFeed::ReportHeadHit(SpiderController*, GameplayStat* attackerStat) {
  if (attackerStat) attackerStat->headshot += 1;
}

void CombatFeed::ReportKill(const CreatureKill& kill) { OnCreatureKill.Invoke(kill); }

}  // namespace sb
