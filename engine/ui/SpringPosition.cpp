/*
 * Closes a share of the remaining distance each frame, then lands exactly on the target and
 * switches itself off. Starting again on the same object reuses its component, so a new target
 * replaces the old one.
 */
#include "engine/ui/SpringPosition.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace eng::ui {

void SpringPosition::Fields(FieldVisitor& v) {
  v("target", target);
  v("strength", strength);
  v("worldSpace", worldSpace);
}

void SpringPosition::Update() {
  float dt = Time::unscaledDeltaTime();
  Vec3 now = worldSpace ? transform()->position() : transform()->localPosition();
  // Strength 10 at 1/60 s covers about 15% of what is left.
  Vec3 next = now + (target - now) * (1 - std::exp(-strength * dt));
  bool arrived = (target - next).Length() < 0.01f;
  if (arrived) next = target;
  if (worldSpace)
    transform()->SetPosition(next);
  else
    transform()->SetLocalPosition(next);
  if (arrived) {
    // Disabled before the event, so a handler can begin a new move.
    SetEnabled(false);
    onFinished();
  }
}

SpringPosition* SpringPosition::Begin(Object* o, Vec3 target, float strength) {
  auto* sp = o->GetComponent<SpringPosition>();
  if (!sp) sp = o->AddComponent<SpringPosition>();
  sp->target = target;
  sp->strength = strength;
  sp->SetEnabled(true);
  return sp;
}

ENG_COMPONENT(SpringPosition)

}  // namespace eng::ui
