/*
 * Lends the members of a camera target group from index 4 on to passing targets. AddSubTarget
 * fills a free one and may start a timer, ClearAfter, that empties it; RemoveSubTarget empties it
 * by hand. Members are emptied here, not erased, so the index a timer holds keeps its meaning.
 */
#include "game/control/AcquireCameraTargets.h"


namespace sb {

SB_COMPONENT(AcquireCameraTargets)

void AcquireCameraTargets::Fields(eng::FieldVisitor& v) {
  Singleton::Fields(v);
  v("targetGroup", targetGroup);
  v("_enemyTracker", _enemyTracker);
  v("mainTargets", mainTargets);
}

void AcquireCameraTargets::AddSubTarget(eng::Object* goj, float timeClear) {
  eng::CameraTargetGroup* group = targetGroup.get();
  if (!goj || !group) return;
  auto& members = group->targets;
  for (size_t i = kFirstMember; i < members.size(); ++i) {
    // Already shown: its radius and any running timer stay as they are.
    if (members[i].target == goj) return;
    if (members[i].target) continue;
    members[i].target = goj;
    // Starts at 0, so SetRadius has to follow AddSubTarget to give the target a size.
    members[i].radius = 0;
    if (timeClear < kKeepTime) StartCoroutine(ClearAfter(i, goj, timeClear));
    return;
  }
}

void AcquireCameraTargets::SetRadius(eng::Object* goj, float radius) {
  eng::CameraTargetGroup* group = targetGroup.get();
  if (!goj || !group) return;
  // Searches from member 0, so unlike adding and removing it also reaches the first four.
  for (auto& member : group->targets) {
    if (member.target == goj) {
      member.radius = radius;
      return;
    }
  }
}

void AcquireCameraTargets::RemoveSubTarget(eng::Object* goj) {
  eng::CameraTargetGroup* group = targetGroup.get();
  if (!goj || !group) return;
  auto& members = group->targets;
  for (size_t i = kFirstMember; i < members.size(); ++i) {
    if (members[i].target == goj) {
      members[i].target = nullptr;
      return;
    }
  }
}

// Clears the member only if it still shows what this timer was started for: a member
// freed and taken again in the meantime belongs to its new target.
eng::Sequence AcquireCameraTargets::ClearAfter(size_t member, eng::Ref<eng::Object> goj, float seconds) {
  co_await eng::WaitForSeconds{seconds};
  // Looked up again after the wait, as the group may have gone or shrunk meanwhile.
  eng::CameraTargetGroup* group = targetGroup.get();
  if (!group || member >= group->targets.size()) co_return;
  auto& target = group->targets[member].target;
  if (goj && target == goj.get()) target = nullptr;
}

}  // namespace sb
