#include "engine/anim/TwoBoneIK.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace eng {
namespace {
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * kRad2Deg; }
Vec2 Dir(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }

// Turns `bone` so the direction from it to `tip` becomes `want` (weighted). Parents with
// a mirrored scale turn their children the other way, so the turn is checked and, when
// it went the wrong way, taken back the other way.
void Aim(Transform& bone, const Transform& tip, Vec2 want, float weight) {
  Vec2 now = tip.position().xy() - bone.position().xy();
  if (now.SqrLength() < 1e-12f || want.SqrLength() < 1e-12f) return;
  float delta = Vec2::SignedAngle(now, want) * weight;
  float before = bone.rotation();
  bone.SetRotation(before + delta);
  Vec2 after = tip.position().xy() - bone.position().xy();
  float wantDir = AngleOf(now) + delta;
  if (std::fabs(Mathf::DeltaAngle(AngleOf(after), wantDir)) > 0.5f) bone.SetRotation(before - delta);
}
}  // namespace

TwoBoneSolution SolveTwoBone(Vec2 root, float a, float b, Vec2 target, bool bendPositive) {
  TwoBoneSolution s;
  Vec2 toTarget = target - root;
  float d = toTarget.Length();
  float base = d > 1e-6f ? AngleOf(toTarget) : 0.f;
  float reachMax = a + b, reachMin = std::fabs(a - b);
  s.reached = d <= reachMax + 1e-4f && d >= reachMin - 1e-4f;
  float dc = Mathf::Clamp(d, reachMin, reachMax);
  // Law of cosines: the angle at the root between the target line and the upper bone.
  float cosRoot = (a > 0 && dc > 0) ? (a * a + dc * dc - b * b) / (2 * a * dc) : 1.f;
  float rootTurn = std::acos(Mathf::Clamp(cosRoot, -1.f, 1.f)) * kRad2Deg;
  s.upperAngle = base + (bendPositive ? rootTurn : -rootTurn);
  s.mid = root + Dir(s.upperAngle) * a;
  Vec2 reach = root + Dir(base) * dc;
  Vec2 lower = reach - s.mid;
  s.lowerAngle = lower.SqrLength() > 1e-12f ? AngleOf(lower) : s.upperAngle;
  s.end = s.mid + Dir(s.lowerAngle) * b;
  return s;
}

void TwoBoneIK::Fields(FieldVisitor& v) {
  v("root", root);
  v("mid", mid);
  v("end", end);
  v("target", target);
  v("flip", flip);
  v("weight", weight);
}

bool TwoBoneIK::Solve() {
  Object *r = root.get(), *m = mid.get(), *e = end.get(), *t = target.get();
  if (!r || !m || !e || !t) return false;
  Vec2 rp = r->transform.position().xy(), mp = m->transform.position().xy(), ep = e->transform.position().xy();
  float w = Mathf::Clamp01(weight);
  TwoBoneSolution s = SolveTwoBone(rp, Vec2::Distance(rp, mp), Vec2::Distance(mp, ep), t->transform.position().xy(), !flip);
  Aim(r->transform, m->transform, Dir(s.upperAngle), w);
  Aim(m->transform, e->transform, Dir(s.lowerAngle), w);
  return true;
}

ENG_COMPONENT(TwoBoneIK)

}  // namespace eng
