/*
 * Feeds each creature its due timeline entries as input calls at every fixed update, keeping per
 * track the next entry, the last move and a pending fire release.
 */
#include "game/modes/ScenarioTimeline.h"

#include "engine/core/Time.h"

namespace sb {

ScenarioCreature* ScenarioTimeline::Add(std::unique_ptr<ScenarioCreature> creature,
                                        std::vector<ScenarioInput> timeline) {
  Track& t = tracks_.emplace_back();
  t.creature = std::move(creature);
  t.timeline = std::move(timeline);
  // The pointer stays good when `tracks_` grows, since the creature itself lives on the heap.
  return tracks_.back().creature.get();
}

void ScenarioTimeline::FixedUpdate() {
  // An entry is due in the step whose time has reached it; the margin absorbs float drift.
  float now = eng::Time::time() + 1e-4f;
  for (Track& t : tracks_) {
    ScenarioCreature& c = *t.creature;
    // The release comes before the entries, so a press due in the same step is not undone.
    if (t.releaseFireAt >= 0 && t.releaseFireAt <= now) {
      t.releaseFireAt = -1;
      if (c.Alive()) c.OnFire(false);
    }
    for (; t.next < t.timeline.size() && t.timeline[t.next].at <= now; ++t.next) {
      const ScenarioInput& in = t.timeline[t.next];
      if (!c.Alive()) continue;
      if (in.Has("move")) {
        t.move = in.move;
        t.relative = in.relative;
        if (!t.relative) c.OnMove(t.move);
      }
      if (in.Has("jump")) c.OnJump(in.jump);
      if (in.Has("aim")) c.Aim(in.aim);
      if (in.Has("fire")) {
        t.releaseFireAt = -1;
        c.OnFire(in.fire);
      }
      if (in.Has("fireFor")) {
        t.releaseFireAt = in.at + in.fireFor;
        c.OnFire(true);
      }
      if (in.Has("pickup")) c.OnPickup(in.pickup);
    }
    if (t.relative && c.Alive()) {
      eng::Vec2 up = c.UpDirection();
      // Worked out afresh each step, as `up` may have changed: with up (0, 1), ahead is (1, 0).
      eng::Vec2 ahead{up.y, -up.x};
      c.OnMove(ahead * t.move.x + up * t.move.y);
    }
  }
}

}  // namespace sb
