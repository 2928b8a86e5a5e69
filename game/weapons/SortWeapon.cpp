/*
 * Compares two weapons by origin, then currency type, then price; the first difference decides.
 */
#include "game/weapons/SortWeapon.h"

#include "game/weapons/Weapon.h"

namespace sb {
namespace {

int OriginRank(ItemOrigin o) {
  switch (o) {
    case ItemOrigin::Shop: return 0;
    case ItemOrigin::BattlePass: return 1;
    case ItemOrigin::Included: return 2;
  }
  // A value outside the three cases sorts after them.
  return 3;
}

int Sign(long long d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

}  // namespace

int SortWeapon::Compare(const Weapon* x, const Weapon* y) const {
  if (!x || !y) return 0;
  const auto& a = x->WeaponIdentifier;
  const auto& b = y->WeaponIdentifier;
  if (int d = OriginRank(a.Origin) - OriginRank(b.Origin)) return d;
  if (int d = static_cast<int>(a.currencyWeapon.type) - static_cast<int>(b.currencyWeapon.type)) return d;
  // Only the sign is returned: prices 300 and 500 differ by -200 and give -1.
  return Sign(a.currencyWeapon.value - b.currencyWeapon.value);
}

}  // namespace sb
