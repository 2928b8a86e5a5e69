#include "game/match/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AiSense.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/arena/InGameItem.h"
#include "game/creature/SpiderController.h"
#include "game/match/MatchControls.h"
#include "game/screens/TutorialUI.h"
#include "game/shared/Extensions.h"
#include "game/shared/Singleton.h"
#include "game/weapons/PickUpVacuum.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb {

using eng::Vec2;

SB_COMPONENT(AutoplayBot)

namespace {

// A hop before a swing: the line is shot only from the air.
constexpr float kHopTime = 0.22f;
constexpr float kLongestSwing = 3.5f;
constexpr float kReshoot = 0.75f;
constexpr float kCoastTime = 0.6f;
constexpr float kDetourTime = 1.2f;
// Ground this close overhead is a roof to walk out from under; when the way to the goal
// meets the underside of something, anything overhead up to the higher reach is.
constexpr float kLowRoof = 45;
constexpr float kHighRoof = 160;
// Close enough for the vacuum to pull a weapon in.
constexpr float kVacuumReach = PickUpVacuum::kRadius + 10;
// Its own weapon, knocked out of the hand, is called back from this far.
constexpr float kRecallReach = 160;
// An armed grenade is let go this long after the press, then kept away from.
constexpr float kThrowDelay = 0.3f;
constexpr float kFleeThrown = 1.2f;
constexpr float kThrowReach = 110;
// A place to shoot from is looked for again this often.
constexpr float kSpotRefresh = 0.5f;
// The enemy to hunt is chosen again this often.
constexpr float kRethink = 0.25f;
// Slower than this, the aim has settled enough for a long shot.
constexpr float kSteadySpeed = 30;
// Closer than this to an enemy holding a blade, the bot backs off.
constexpr float kBladeDanger = 60;
// Closer than this, it jumps clear as well.
constexpr float kBladeLeap = 35;
// A buff item in sight this near, and not much higher than the body, is picked up on the
// way.
constexpr float kItemReach = 150;
constexpr float kItemAbove = 40;

float Sign(float v) { return v < 0 ? -1.f : 1.f; }

}  // namespace

AutoplayBot::Trigger AutoplayBot::TriggerOf(WeaponType t) {
  switch (t) {
    case WeaponType::Uzi:
    case WeaponType::Ak:
    case WeaponType::GatlingGun:
    case WeaponType::TwoMuzzle:
    case WeaponType::FlameGun:
    case WeaponType::BubbleGun:
    case WeaponType::WaterSprayGun:
    case WeaponType::LaserCannon:
      return Trigger::Hold;
    case WeaponType::ParticleBlade:
    case WeaponType::ParticleBlade2Dir:
      return Trigger::Melee;
    case WeaponType::Grenade:
    case WeaponType::Mine:
      return Trigger::Throw;
    default:
      return Trigger::Tap;
  }
}

float AutoplayBot::FireRange(WeaponType t, float attackRange) {
  switch (t) {
    // Spray and pellets fade: only close shots count.
    case WeaponType::FlameGun:
    case WeaponType::WaterSprayGun:
    case WeaponType::Shotgun:
    case WeaponType::BubbleGun:
      return attackRange * 1.1f;
    case WeaponType::Sniper:
    case WeaponType::LaserCannon:
      return attackRange * 2.2f;
    case WeaponType::ParticleBlade:
    case WeaponType::ParticleBlade2Dir:
      return attackRange * 1.4f;
    default:
      // A bullet flies on past the range the holder is meant to keep.
      return attackRange * 1.7f;
  }
}

float AutoplayBot::HoldRange(WeaponType t, float attackRange) {
  switch (TriggerOf(t)) {
    case Trigger::Melee:
      return 8;
    case Trigger::Throw:
      return attackRange;
    default:
      return t == WeaponType::Sniper || t == WeaponType::LaserCannon ? attackRange * 1.3f : attackRange * 0.9f;
  }
}

void AutoplayBot::Awake() {
  // The planner's presses go to whichever creature the bot holds at that moment; between
  // matches, while the controls are away and while the bot steers itself, nowhere.
  orders_.move = [this](Vec2 v) {
    if (SpiderController* s = controlled(); s && !manoeuvring()) s->OnMove(v);
  };
  orders_.jump = [this](bool press) {
    if (SpiderController* s = controlled(); s && !manoeuvring()) s->OnJump(press);
  };
  orders_.fire = [this](bool press) { Fire(press); };
  orders_.equip = [this](bool press) { Equip(press); };
  orders_.aim = [this](Vec2 d) {
    if (WeaponManager* h = hand()) h->ManualAimDirection(d);
  };
  MatchControls& controls = MatchControls::Of(*scene());
  controls.enableController = [this](SpiderController* s) { TakeOver(s); };
  controls.disableController = [this] { Release(); };
}

void AutoplayBot::OnDestroy() {
  Release();
  MatchControls::Of(*scene()).Reset();
}

SpiderController* AutoplayBot::controlled() const { return static_cast<SpiderController*>(spider_.get()); }
WeaponManager* AutoplayBot::hand() const { return static_cast<WeaponManager*>(hand_.get()); }
PickUpVacuum* AutoplayBot::vacuum() const { return static_cast<PickUpVacuum*>(vacuum_.get()); }
SpiderMoveHelper* AutoplayBot::legs() const { return static_cast<SpiderMoveHelper*>(legs_.get()); }

void AutoplayBot::TakeOver(SpiderController* s) {
  Release();
  if (s) stat_ = s->stat;
  spider_ = s;
  if (!s) return;
  hand_ = s->gameObject()->GetComponentInChildren<WeaponManager>(true);
  vacuum_ = s->gameObject()->GetComponentInChildren<PickUpVacuum>(true);
  // The planner sits with the brain, which stays asleep: only its object is switched on.
  s->SetBrain(true);
  if (auto* mh = s->GetComponentInChildren<SpiderMoveHelper>(true)) {
    legs_ = mh;
    mh->orders = &orders_;
    mh->SetAIDifficult(kBotLevel);
  }
  goalWeapon_ = goalEnemy_ = thrown_ = nullptr;
  shunned_.clear();
  progress_ = {};
  manoeuvre_ = {};
  stuckCount_ = 0;
  sampleAt_ = eng::Time::time();
  sample_ = s->GetPosition();
  armedAt_ = -1;
  fleeUntil_ = 0;
}

// Lets go of every button, as a person's input does when it is switched off, and puts
// the planner back to sleep.
void AutoplayBot::Release() {
  SpiderController* s = controlled();
  if (SpiderMoveHelper* mh = legs()) {
    mh->orders = nullptr;
    mh->SetMoveTarget(false, {0, 0});
  }
  manoeuvre_ = {};
  if (s) {
    s->SetBrain(false);
    s->OnMove({0, 0});
    s->OnJump(false);
    if (WeaponManager* h = hand()) {
      h->OnFire(false);
      h->OnEquip(false);
    }
    if (PickUpVacuum* v = vacuum()) v->OnEquip(false);
    stat_ = s->stat;
  }
  equipHeld_ = fireHeld_ = false;
  spider_ = hand_ = vacuum_ = legs_ = nullptr;
}

void AutoplayBot::Fire(bool press) {
  fireHeld_ = press;
  if (WeaponManager* h = hand(); h && controlled()) h->OnFire(press);
}

void AutoplayBot::Equip(bool press) {
  equipHeld_ = press;
  if (!controlled()) return;
  if (WeaponManager* h = hand()) h->OnEquip(press);
  if (PickUpVacuum* v = vacuum()) v->OnEquip(press);
}

bool AutoplayBot::Shunning(const eng::Component* c) const {
  const float now = eng::Time::time();
  return std::any_of(shunned_.begin(), shunned_.end(),
                     [&](const Shunned& e) { return e.what.get() == c && e.until > now; });
}

void AutoplayBot::Shun(eng::Component* c) {
  const float now = eng::Time::time();
  std::erase_if(shunned_, [&](const Shunned& e) { return !e.what || e.until <= now; });
  shunned_.push_back({c, now + kShunFor});
}

bool AutoplayBot::ClearLine(Vec2 from, Vec2 to) const {
  SpiderMoveHelper* mh = legs();
  float d = Vec2::Distance(from, to);
  if (!mh || d <= 0) return true;
  const uint64_t now = eng::Physics2D::WorldGeneration();
  const uint32_t mask = mh->worldLayerMask.value;
  for (const LineAnswer& a : lines_)
    if (a.generation == now && a.mask == mask && a.from.x == from.x && a.from.y == from.y && a.to.x == to.x &&
        a.to.y == to.y)
      return a.clear;
  bool clear = !eng::Physics2D::Raycast(from, (to - from) / d, d, mh->worldLayerMask, false);
  lines_[nextLine_++ % std::size(lines_)] = {now, from, to, mask, clear};
  return clear;
}

void AutoplayBot::FixedUpdate() {
  SpiderController* s = controlled();
  if (!s) return;
  stat_ = s->stat;
  SpiderMoveHelper* mh = legs();
  if (!mh || s->IsDead() || s->IsFreeze()) return;
  if (s->IsStunned()) {
    manoeuvre_ = {};
    return;
  }
  if (FollowLesson(*s)) return;
  // While the bot swings, only the legs are busy: the trigger is still worked.
  if (manoeuvring()) StepManoeuvre(*s);
  WeaponManager* h = hand();
  if (Weapon* held = h ? h->equippedWeapon.get() : nullptr) Armed(*s, *held);
  else Unarmed(*s);
}

// ---- the tutorial

bool AutoplayBot::FollowLesson(SpiderController& s) {
  TutorialUI* ui = TutorialUI::gInstance();
  const TutorialUI::Prompt prompt = ui && ui->IsShow ? ui->Shown() : TutorialUI::Prompt::None;
  const float now = eng::Time::time();
  WeaponManager* h = hand();
  switch (prompt) {
    case TutorialUI::Prompt::Move:
      s.OnMove({1, 0});
      return true;
    case TutorialUI::Prompt::Jump: {
      // A hop, then the second press in the air shoots the line; again until it counts.
      s.OnMove({0, 0});
      const float since = now - lessonAt_;
      if (since > 1.6f && s.IsGrounded()) {
        lessonAt_ = now;
        s.OnJump(true);
      } else if (since > kHopTime && since < kHopTime + 0.4f) {
        s.OnJump(true);
      } else {
        s.OnJump(false);
      }
      return true;
    }
    case TutorialUI::Prompt::Attack:
      // Tapped, so that a one-shot gun fires as readily as a rifle.
      s.OnMove({0, 0});
      if (h && h->equippedWeapon) {
        Fire(++lessonStep_ % 6 < 3);
        return true;
      }
      return false;  // the weapon was lost: fetch another
    case TutorialUI::Prompt::Throw:
      if (h && h->equippedWeapon) {
        if (fireHeld_) Fire(false);
        Equip(true);
        Equip(false);
        return true;
      }
      return false;
    default:
      return false;
  }
}

// ---- without a weapon

Weapon* AutoplayBot::ChooseWeapon(SpiderController& s) {
  std::vector<Weapon*> candidates;
  if (WeaponSpawnedManager* m = WeaponSpawnedManager::gInstance()) candidates = m->GetCanPickupWeaponList();
  const Vec2 p = s.GetPosition();
  std::vector<SpiderController*> enemies = AiSense::ComputerCreatures(s);
  // Each weapon's cost both ways, in sight and behind ground; which one holds takes a ray.
  struct Option {
    Weapon* w;
    Vec2 at;
    float open, hidden;
  };
  std::vector<Option> options;
  bool ordered = true;
  for (Weapon* w : candidates) {
    if (!w || !AiSense::IsFree(*w) || Shunning(w)) continue;
    Vec2 at = w->GetPosition();
    // One lying in a kill zone or a beam is left there, as the computer creatures leave it.
    if (AiSense::InHazard(s, at)) continue;
    auto cost = [&](bool seen) {
      // Climbing costs more than walking, and a weapon behind ground means a way round.
      float cost = Vec2::Distance(p, at) + std::max(0.f, at.y - p.y) * 0.8f;
      if (!seen) cost += 60;
      for (SpiderController* e : enemies)
        if (e->IsHaveWeapon() && e->GetDistanceTo(at) < std::max(e->GetAttackRange(), kBladeDanger)) cost += 80;
      switch (TriggerOf(w->Type)) {
        case Trigger::Throw: cost += 60; break;
        case Trigger::Melee: cost += 30; break;
        default: break;
      }
      // Keep to the weapon already chosen unless another is clearly better.
      if (w == goalWeapon_.get()) cost -= 40;
      return cost;
    };
    options.push_back({w, at, cost(true), cost(false)});
    ordered = ordered && !std::isnan(options.back().open);
  }
  // The cheapest, the first of equals. A weapon in sight costs least, so the rays are cast
  // cheapest first, and a weapon whose cost in sight already loses to a cost found is
  // never looked at.
  std::vector<size_t> order(options.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto before = [&](float costA, size_t a, float costB, size_t b) { return costA < costB || (costA == costB && a < b); };
  if (ordered)
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return before(options[a].open, a, options[b].open, b); });
  size_t best = options.size();
  float bestCost = 0;
  for (size_t i : order) {
    const Option& o = options[i];
    if (ordered && best < options.size() && !before(o.open, i, bestCost, best)) break;
    float cost = ClearLine(p, o.at) ? o.open : o.hidden;
    if (best == options.size() || before(cost, i, bestCost, best)) {
      best = i;
      bestCost = cost;
    }
  }
  return best < options.size() ? options[best].w : nullptr;
}

void AutoplayBot::Unarmed(SpiderController& s) {
  SpiderMoveHelper* mh = legs();
  WeaponManager* h = hand();
  if (fireHeld_) Fire(false);
  const Vec2 p = s.GetPosition();
  goalEnemy_ = nullptr;

  // A weapon knocked out of the hand is called back with the vacuum, if it is still worth it.
  Weapon* last = h ? h->lastWeapon.get() : nullptr;
  bool recall = last && last->ownerWeaponManager.get() == h && AiSense::IsFree(*last) && !Shunning(last) &&
                Vec2::Distance(p, last->GetPosition()) < kRecallReach && TriggerOf(last->Type) != Trigger::Throw;
  Weapon* w = recall ? last : ChooseWeapon(s);
  goalWeapon_ = w;
  if (!w) {
    if (equipHeld_) Equip(false);
    // Nothing to fetch: keep out of the reach of the nearest armed enemy.
    SpiderController* e = AiSense::NearestEnemy(s);
    if (FetchItem(s)) return;
    if (e && e->IsHaveWeapon() && !manoeuvring()) mh->KeepRangeWithTarget(e, e->GetAttackRange() + 40);
    else if (!manoeuvring()) mh->SetMoveTarget(false, {0, 0});
    WatchProgress(s, nullptr, p, false);
    return;
  }
  const Vec2 at = w->GetPosition();
  const float d = Vec2::Distance(p, at);
  bool pull = recall || d < kVacuumReach;
  if (pull != equipHeld_ || pull) Equip(pull);
  if (!manoeuvring()) {
    SpiderController* blade = BladeNear(s, kBladeDanger);
    if (blade && d > kVacuumReach) Evade(s, *blade);
    else mh->SetMoveTarget(true, at);
  }
  WatchProgress(s, w, at, d > 10);
}

// ---- with a weapon

// Away along the ground, and over the blade's head when it is already close.
void AutoplayBot::Evade(SpiderController& s, SpiderController& blade) {
  SpiderMoveHelper* mh = legs();
  const Vec2 p = s.GetPosition();
  const Vec2 q = blade.GetPosition();
  Vec2 away = p - q;
  away = away.Length() > 0 ? away.Normalized() : Vec2(1, 0);
  if (Vec2::Distance(p, q) < kBladeLeap && s.IsGrounded()) mh->Jump((away + s.GetUpDirection() * 1.5f).Normalized());
  else mh->SetMoveTarget(true, p + Vec2(away.x < 0 ? -60.f : 60.f, 0));
}

SpiderController* AutoplayBot::BladeNear(SpiderController& s, float within) const {
  for (SpiderController* e : AiSense::ComputerCreatures(s)) {
    Weapon* w = e->GetCurrentWeapon();
    if (w && TriggerOf(w->Type) == Trigger::Melee && e->GetDistanceTo(s.GetPosition()) < within) return e;
  }
  return nullptr;
}

SpiderController* AutoplayBot::ChooseEnemy(SpiderController& s) {
  const Vec2 p = s.GetPosition();
  SpiderController* best = nullptr;
  float bestCost = 0;
  std::vector<SpiderController*> enemies = AiSense::ComputerCreatures(s);
  bool allShunned = std::all_of(enemies.begin(), enemies.end(), [&](SpiderController* e) { return Shunning(e); });
  for (SpiderController* e : enemies) {
    if (!allShunned && Shunning(e)) continue;
    Vec2 q = e->GetPosition();
    float cost = Vec2::Distance(p, q) + std::max(0.f, q.y - p.y) * 0.5f;
    if (!ClearLine(p, q)) cost *= 1.6f;
    // One in sight is worth more than one nearer behind ground; the current target is
    // kept unless another is clearly better.
    if (e == goalEnemy_.get()) cost -= 40;
    if (!best || cost < bestCost) {
      best = e;
      bestCost = cost;
    }
  }
  return best;
}

void AutoplayBot::Armed(SpiderController& s, Weapon& held) {
  SpiderMoveHelper* mh = legs();
  WeaponManager* h = hand();
  goalWeapon_ = nullptr;
  const float now = eng::Time::time();
  const Trigger trigger = TriggerOf(held.Type);

  if (trigger != Trigger::Throw && held.CurrentAmmo() <= 0) {
    // Spent: away with it, a new one is fetched.
    if (fireHeld_) Fire(false);
    Equip(true);
    Equip(false);
    return;
  }
  if (equipHeld_) Equip(false);

  auto* target = static_cast<SpiderController*>(goalEnemy_.get());
  if (!target || target->IsDead() || now > choseEnemyAt_ + kRethink) {
    target = ChooseEnemy(s);
    goalEnemy_ = target;
    choseEnemyAt_ = now;
  }
  SpiderController* aimed = AiSense::NearestEnemy(s);  // the one the aimer points at
  const Vec2 p = s.GetPosition();
  if (!target) {
    if (fireHeld_) Fire(false);
    if (!manoeuvring()) mh->SetMoveTarget(false, {0, 0});
    WatchProgress(s, nullptr, p, false);
    return;
  }

  const float range = held.GetAttackRange();
  const float fireRange = FireRange(held.Type, range);
  bool shot = false;
  if (aimed) {
    Vec2 q = aimed->GetPosition();
    float d = Vec2::Distance(p, q);
    // Whether the line is clear matters only within reach of a shot or a throw.
    const bool throwable = trigger == Trigger::Throw && armedAt_ < 0 && d < kThrowReach;
    bool clear = (d < fireRange || throwable) && ClearLine(p, q);
    shot = clear && d < fireRange;
    // The aim wanders while the shooter moves: a gun with few rounds waits for a steady
    // aim before it shoots from afar.
    const float speed = s.body ? s.body->velocity().Length() : 0.f;
    if (trigger == Trigger::Tap && d > range && speed > kSteadySpeed) shot = false;
    // A rocket's blast does not spare its shooter.
    if (held.Type == WeaponType::Rocket && d < 30) shot = false;
    switch (trigger) {
      case Trigger::Hold:
        if (shot != fireHeld_) Fire(shot);
        break;
      case Trigger::Tap:
        // Released every other step: each new press is a new shot when the gun is ready.
        if (shot && ++tapStep_ % 2 == 1) Fire(true);
        else if (fireHeld_) Fire(false);
        break;
      case Trigger::Melee: {
        // A blade cuts by touch: sweep it to and fro across the enemy.
        Vec2 to = (aimed->GetAimPosition() - p).Normalized();
        float sweep = std::sin(now * 9.f) * 70.f;
        if (h && d < fireRange * 1.5f) h->ManualAimDirection(Vector2Extension::Rotate(to, sweep));
        bool spin = held.Type == WeaponType::ParticleBlade2Dir && shot;
        if (spin != fireHeld_) Fire(spin);
        break;
      }
      case Trigger::Throw:
        if (throwable && clear) {
          Fire(true);  // armed in the hand, thrown a moment later
          armedAt_ = now;
        }
        break;
    }
  }
  if (trigger == Trigger::Throw && armedAt_ >= 0 && now - armedAt_ >= kThrowDelay) {
    thrown_ = &held;
    fleeUntil_ = now + kFleeThrown;
    armedAt_ = -1;
    Equip(true);
    Equip(false);
    if (fireHeld_) Fire(false);
    return;
  }

  if (manoeuvring()) return;
  if (FetchItem(s)) return;
  const Vec2 q = target->GetPosition();
  const float d = Vec2::Distance(p, q);
  const float hold = HoldRange(held.Type, range);
  if (SpiderController* blade = BladeNear(s, kBladeDanger); blade && trigger != Trigger::Melee) {
    // A blade kills in a second or two at close quarters: back off and shoot from range.
    Evade(s, *blade);
  } else if (target == aimed && shot && d <= hold) {
    // In range and in sight: stand, and the aim settles.
    mh->SetMoveTarget(false, {0, 0});
    if (trigger != Trigger::Melee && d < hold * 0.4f) mh->MoveToTarget(target->GetClosestPointGround(), hold * 0.6f);
  } else if (trigger == Trigger::Melee) {
    mh->SetMoveTarget(true, q);
  } else if (d < hold * 2.5f && !ClearLine(p, q)) {
    // Hidden behind ground close by: walking at it only presses against the cover. Go
    // where it can be seen from instead.
    if (now > spotAt_ + kSpotRefresh) {
      spot_ = FiringSpot(s, q, hold);
      spotAt_ = now;
    }
    mh->SetMoveTarget(true, spot_);
  } else {
    mh->MoveToTarget(target->GetClosestPointGround(), hold * 0.8f);
  }
  WatchProgress(s, target, q, !(shot && target == aimed));
}

// A place to stand within `reach` of `q` with a clear line to it, the cheapest to get
// to; `q` itself when there is none.
Vec2 AutoplayBot::FiringSpot(SpiderController& s, Vec2 q, float reach) const {
  SpiderMoveHelper* mh = legs();
  const Vec2 p = s.GetPosition();
  Vec2 best = q;
  float bestCost = 0;
  bool found = false;
  for (float r : {reach * 0.6f, reach * 0.9f}) {
    for (int k = 0; k < 12; ++k) {
      Vec2 c = q + Vector2Extension::Rotate({r, 0}, 30.f * static_cast<float>(k));
      if (!mh || eng::Physics2D::OverlapPoint(c, mh->worldLayerMask)) continue;
      if (!ClearLine(c, q)) continue;
      // Somewhere to stand: ground below within a short drop.
      eng::RaycastHit2D below = eng::Physics2D::Raycast(c, {0, -1}, 40, mh->worldLayerMask, false);
      if (!below) continue;
      Vec2 at = below.point + Vec2(0, 6);
      float cost = Vec2::Distance(p, at) + std::max(0.f, at.y - p.y) * 0.8f + (ClearLine(p, at) ? 0.f : 50.f);
      if (!found || cost < bestCost) {
        best = at;
        bestCost = cost;
        found = true;
      }
    }
  }
  return best;
}

// ---- buff items

// An item close by, in sight and within a short climb is walked over on the way, unless a
// blade is near; one the bot gets no closer to is given up like any other goal. A weapon
// being fetched comes first: the bot is worth little unarmed.
bool AutoplayBot::FetchItem(SpiderController& s) {
  if (manoeuvring() || BladeNear(s, kBladeDanger)) return false;
  InGameItem* item = AiSense::NearestItem(s, kItemReach);
  if (!item || Shunning(item)) return false;
  const Vec2 p = s.GetPosition();
  const Vec2 at = item->transform()->position().xy();
  if (at.y - p.y > kItemAbove || !ClearLine(p, at)) return false;
  legs()->SetMoveTarget(true, at);
  WatchProgress(s, item, at, true);
  return true;
}

// ---- getting unstuck

void AutoplayBot::WatchProgress(SpiderController& s, eng::Component* goalId, Vec2 goal, bool wantsToMove) {
  const float now = eng::Time::time();
  const Vec2 p = s.GetPosition();
  // Someone's own thrown grenade is left behind first of all.
  if (Weapon* t = static_cast<Weapon*>(thrown_.get()); t && now < fleeUntil_ && !manoeuvring()) {
    if (SpiderMoveHelper* mh = legs()) mh->MoveToTarget(t->GetPosition(), 150);
    wantsToMove = false;
  }
  const float d = Vec2::Distance(p, goal);
  if (goalId != progress_.goal) progress_ = {goalId, d, now};
  if (d < progress_.best - kStuckDistance || !wantsToMove) {
    progress_.best = std::min(progress_.best, d);
    progress_.since = now;
    stuckCount_ = 0;
  } else if (goalId && now - progress_.since > kGiveUpAfter) {
    // No closer in all this time: try something else for a while.
    Shun(goalId);
    progress_ = {};
    stuckCount_ = 0;
    return;
  }

  if (!wantsToMove || manoeuvring() || d < 20) {
    sampleAt_ = now;
    sample_ = p;
    return;
  }
  if (now - sampleAt_ < kStuckCheck) return;
  // Walking on the spot, or climbing and sliding back down and getting no closer.
  const bool stuck = Vec2::Distance(p, sample_) < kStuckDistance ||
                     (now - progress_.since > kNoCloser && now - lastEscape_ > kNoCloser);
  sampleAt_ = now;
  sample_ = p;
  if (!stuck) return;
  lastEscape_ = now;
  ++stuckCount_;
  StartManoeuvre(s, goal);
}

// The planner has no map of the arena: against a wall, under an island or in the dip
// between two pillars it walks on the spot. A person hops and swings over what is in the
// way, or walks off the other way for a moment.
void AutoplayBot::StartManoeuvre(SpiderController& s, Vec2 goal, bool fromDetour) {
  SpiderMoveHelper* mh = legs();
  const float now = eng::Time::time();
  const Vec2 p = s.GetPosition();
  Manoeuvre m;
  m.goal = goal;
  m.started = now;
  const Vec2 to = goal - p;
  const float side = Sign(to.x);
  if (stuckCount_ % 3 == 2 && !fromDetour) {
    // Walk away from the goal for a moment, then try again from elsewhere.
    m.phase = Phase::Detour;
    m.until = now + kDetourTime;
    manoeuvre_ = m;
    return;
  }
  // What stands in the way, and the top of it on this side.
  eng::RaycastHit2D hit;
  if (mh && to.Length() > 0) hit = eng::Physics2D::Raycast(p, to.Normalized(), to.Length(), mh->worldLayerMask, false);
  // Under an island or a seesaw no swing gets over anything: out from under it first.
  // The goal on top of an island is reached from beside it.
  const bool underside = hit && hit.normal.y < -0.5f;
  if (!fromDetour && mh && (underside || eng::Physics2D::Raycast(p, {0, 1}, kLowRoof, mh->worldLayerMask, false))) {
    m.phase = Phase::Detour;
    m.until = now + kDetourTime * (underside ? 2.f : 1.f);
    m.thenHop = true;
    m.roof = underside ? kHighRoof : kLowRoof;
    manoeuvre_ = m;
    return;
  }
  if (hit && hit.collider) {
    // The top of what is in the way, found by feeling upwards along its face for room
    // for the body: a post under a seesaw counts as one with the seesaw.
    const float probe = 9;
    float y = hit.point.y;
    const float x = hit.point.x + side * 5;
    while (y < hit.point.y + 260 && eng::Physics2D::OverlapCircle({x, y}, probe, mh->worldLayerMask)) y += 8;
    if (y >= hit.point.y + 260) {
      // A wall of the arena itself has no top to reach: up and over.
      m.anchor = p + Vec2(side * 60, 160);
    } else {
      m.hasTop = true;
      m.top = y - probe;
      m.edge = hit.point.x;
    }
  } else {
    // Nothing between: the goal lies up on a ledge or an island. Swing up beside it.
    m.anchor = goal + Vec2(0, 40);
  }
  if (stuckCount_ % 3 == 0) m.anchor.y += 40;  // the next try goes steeper
  m.phase = s.IsGrounded() ? Phase::Hop : Phase::Reach;
  m.until = now + (m.phase == Phase::Hop ? kHopTime : kLongestSwing);
  manoeuvre_ = m;
  s.OnJump(false);
  if (m.phase == Phase::Hop) {
    s.OnMove(Vec2(side, 1).Normalized());
    s.OnJump(true);
  }
}

void AutoplayBot::StepManoeuvre(SpiderController& s) {
  Manoeuvre& m = manoeuvre_;
  const float now = eng::Time::time();
  const Vec2 p = s.GetPosition();
  const float side = Sign(m.goal.x - p.x);
  // The jump button in the air shoots the line along the movement direction; the line
  // holds while the button does. A shot refused by the creature's cooldown is asked again.
  auto shoot = [&](Vec2 direction) {
    s.OnMove(direction);
    if (!m.lineOut) {
      if (s.stat.webMaker > m.shots) m.lineOut = true;
      else s.OnJump(true);
    }
  };
  auto next = [&](Phase phase, float seconds) {
    s.OnJump(false);
    m.phase = phase;
    m.started = now;
    m.until = now + seconds;
    m.shots = s.stat.webMaker;
    m.lineOut = false;
  };
  const bool landed = s.IsGrounded() && now - m.started > 0.3f;
  switch (m.phase) {
    case Phase::Detour: {
      s.OnMove({-side, 0});
      // Out from under a roof, the swing follows at once.
      bool roofed = legs() && eng::Physics2D::Raycast(p, {0, 1}, m.roof, legs()->worldLayerMask, false);
      if (m.thenHop && !roofed && now - m.started > 0.4f) {
        StartManoeuvre(s, m.goal, true);
        return;
      }
      if (now > m.until) {
        bool hop = m.thenHop;
        Vec2 goal = m.goal;
        m = {};
        if (hop) StartManoeuvre(s, goal, true);
      }
      return;
    }
    case Phase::Hop:
      s.OnMove(Vec2(side, 1).Normalized());
      if (now > m.until) next(Phase::Reach, kLongestSwing);
      return;
    case Phase::Reach: {
      // Each line pulls the body to where it sticks; the next one, shot from there, goes
      // higher. Above the top, a line at the top itself pulls the body down onto it.
      // The creature lets a new line go only after a cooldown.
      bool above = m.hasTop && p.y > m.top + 6;
      Vec2 aim = !m.hasTop ? m.anchor : above ? Vec2(m.edge + side * 22, m.top - 4) : Vec2(m.edge - side * 8, m.top + 60);
      shoot((aim - p).Normalized());
      bool done = m.hasTop ? (landed && (above || side * (p.x - m.edge) > 4)) || side * (p.x - m.edge) > 30
                           : p.y > m.anchor.y - 30;
      if (done || now > m.until || (landed && now - m.started > 0.8f)) {
        next(Phase::Coast, kCoastTime);
      } else if (m.lineOut && (now - m.started > kReshoot || above != m.wasAbove)) {
        next(Phase::Reach, m.until - now);
        m.wasAbove = above;
      }
      return;
    }
    case Phase::Coast:
      s.OnMove({side, 0});
      if (now > m.until || landed) m = {};
      return;
    case Phase::None:
      return;
  }
}

}  // namespace sb
