/*
 * Turns the balances left after a match into pass rewards, shop items and weapon levels, stage by
 * stage. The stages share the save data: coins and gems collected by an earlier stage are what a
 * later one can spend. Each helper reads the balances afresh and appends to one list of report
 * lines. The shop and upgrade helpers make one purchase per call and return false when none was
 * made, which ends their loop.
 */
#include "game/match/AutoplaySpender.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "game/economy/UserData.h"
#include "game/match/GameData.h"
#include "game/progression/BattlePassManager.h"
#include "game/screens/Purchases.h"
#include "game/weapons/Weapon.h"

namespace sb {

namespace {

// A run cannot loop for ever on a catalogue with free items.
constexpr int kMostSpendsABreak = 200;

// The upgrade comes before the missions and rewards, so that a pass upgraded now already pays out
// its paid missions in this same call.
std::vector<std::string> CollectSeasonPass(eng::Scene& scene) {
  std::vector<std::string> done;
  BattlePassManager& pass = BattlePassManager::Of(scene);
  if (!pass.loaded()) return done;
  UserData& save = UserData::Of(scene);
  // The spending call stands last in the condition, so it is reached only with the pass open, not
  // yet upgraded and enough gems held.
  if (pass.IsAvailable() && !pass.IsUpgradePass() && save.Gem() >= BattlePassManager::kUpgradeGems &&
      save.CheckGemAndSpent(BattlePassManager::kUpgradeGems)) {
    pass.UpgradePass();
    done.push_back("upgraded the season pass");
  }
  // Read again after the possible upgrade; an earlier value would skip the paid missions this
  // time.
  const bool upgraded = pass.IsUpgradePass();
  const int pointsBefore = save.BattlePassPoint();
  for (BattlePassMission* m : pass.availableMissionList)
    if (!m->IsPaidMission || upgraded) m->TakeReward();
  if (save.BattlePassPoint() > pointsBefore)
    done.push_back("season pass points " + std::to_string(save.BattlePassPoint() - pointsBefore));
  // Taken after the missions and just before the rewards, so the comparison below sees only what
  // the rewards changed. A reward that moves neither balance adds no report line.
  const int64_t coins = save.Coin(), gems = save.Gem();
  pass.TakeAllReward();
  if (save.Coin() != coins || save.Gem() != gems) done.push_back("season pass rewards collected");
  return done;
}

// The cheapest item for sale that the balance covers, in coins first at equal price.
bool BuyCheapest(eng::Scene& scene, std::vector<std::string>& done) {
  GameData& data = GameData::Of(scene);
  UserData& save = UserData::Of(scene);
  Weapon* bestWeapon = nullptr;
  const EquipmentProperty* bestOutfit = nullptr;
  int64_t best = std::numeric_limits<int64_t>::max();
  auto affordable = [&](const Currency& price) {
    return price.value <= (price.type == CurrencyType::Gem ? save.Gem() : save.Coin());
  };
  // Prices are compared as bare numbers whatever their currency: 50 gems beat 60 coins. The
  // comparison is strict, so at an equal price the first one found stays, and weapons are looked
  // at before outfits.
  for (Weapon* w : data.weaponPool) {
    const Currency& price = w->WeaponIdentifier.currencyWeapon;
    if (Purchases::CanBuyWeapon(save, w->WeaponIdentifier) && affordable(price) && price.value < best) {
      best = price.value;
      bestWeapon = w;
      // At most one of the two pointers is set, so the purchase below concerns the overall
      // cheapest item. If that purchase is refused, no second choice is tried.
      bestOutfit = nullptr;
    }
  }
  for (EquipmentType slot : kEquipmentSlots)
    for (const EquipmentProperty& e : data.outfitData.Slot(slot))
      if (Purchases::CanBuyOutfit(save, e) && affordable(e.currencyEquipment) && e.currencyEquipment.value < best) {
        best = e.currencyEquipment.value;
        bestOutfit = &e;
        bestWeapon = nullptr;
      }
  if (bestWeapon && Purchases::BuyWeapon(save, bestWeapon->WeaponIdentifier)) {
    done.push_back("bought " + bestWeapon->WeaponIdentifier.weaponName);
    return true;
  }
  if (bestOutfit && Purchases::BuyOutfit(save, *bestOutfit)) {
    save.SetEquippingEquipmentID(bestOutfit->type, bestOutfit->id);
    done.push_back("bought " + bestOutfit->name);
    return true;
  }
  return false;
}

// The coins the next shop item costs: the bot saves them before it upgrades.
int64_t NextItemCoins(eng::Scene& scene) {
  GameData& data = GameData::Of(scene);
  UserData& save = UserData::Of(scene);
  int64_t next = std::numeric_limits<int64_t>::max();
  for (Weapon* w : data.weaponPool)
    if (Purchases::CanBuyWeapon(save, w->WeaponIdentifier) && w->WeaponIdentifier.currencyWeapon.type == CurrencyType::Coin)
      next = std::min(next, w->WeaponIdentifier.currencyWeapon.value);
  for (EquipmentType slot : kEquipmentSlots)
    for (const EquipmentProperty& e : data.outfitData.Slot(slot))
      if (Purchases::CanBuyOutfit(save, e) && e.currencyEquipment.type == CurrencyType::Coin)
        next = std::min(next, e.currencyEquipment.value);
  // With nothing left to buy for coins there is nothing to save for, and the whole balance is free
  // for upgrades.
  return next == std::numeric_limits<int64_t>::max() ? 0 : next;
}

bool UpgradeCheapest(eng::Scene& scene, std::vector<std::string>& done) {
  GameData& data = GameData::Of(scene);
  UserData& save = UserData::Of(scene);
  // Negative while the next item is out of reach: 300 coins against a price of 500 give -200, and
  // no upgrade passes. As the shop loop normally stops only when no coin item is affordable,
  // upgrades start once none is left for sale.
  const int64_t spare = save.Coin() - NextItemCoins(scene);
  Weapon* weapon = data.GetWeapon(save.EquippingWeaponID());
  if (!weapon || !weapon->Property) return false;
  const WeaponParameter* best = nullptr;
  int64_t bestPrice = std::numeric_limits<int64_t>::max();
  for (const WeaponParameter& p : weapon->Property->WeaponParameters) {
    const int level = save.GetLevelOfParameter(weapon->WeaponIdentifier, p.type);
    if (!Purchases::HasNextLevel(p, level)) continue;
    const int64_t price = Purchases::UpgradePrice(p, level, data.curveData);
    if (price <= spare && price < bestPrice) {
      bestPrice = price;
      best = &p;
    }
  }
  if (!best || !Purchases::Upgrade(save, weapon->WeaponIdentifier, *best, data.curveData)) return false;
  // The saved level counts from 0 and the report from 1, so a stored 1 reads "to 2".
  done.push_back("upgraded " + weapon->WeaponIdentifier.weaponName + " " + best->ToString() + " to " +
                 std::to_string(save.GetLevelOfParameter(weapon->WeaponIdentifier, best->type) + 1));
  return true;
}

}  // namespace

std::vector<std::string> AutoplaySpender::Spend(eng::Scene& scene) {
  std::vector<std::string> done = CollectSeasonPass(scene);
  // The work is done in the condition, hence the empty body. Each loop has its own limit of 200.
  for (int n = 0; n < kMostSpendsABreak && BuyCheapest(scene, done); ++n) {
  }
  for (int n = 0; n < kMostSpendsABreak && UpgradeCheapest(scene, done); ++n) {
  }
  for (const std::string& d : done) eng::Log::Info("autoplay: " + d);
  return done;
}

}  // namespace sb
