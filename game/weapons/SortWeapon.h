#pragma once
// The catalogue's order of weapons: shop first, then season pass, then the ones every
// player owns; coins before gems; cheaper first.
namespace sb {

class Weapon;

class SortWeapon {
 public:
  // Negative when x comes first, positive when y does, 0 when equal or either is none.
  int Compare(const Weapon* x, const Weapon* y) const;
  bool operator()(const Weapon* x, const Weapon* y) const { return Compare(x, y) < 0; }
};

}  // namespace sb
