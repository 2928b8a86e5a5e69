#pragma once
// Two-bone limb solving (an arm reaching for a weapon's grip): where the middle joint
// goes so the end of the second bone reaches a target, bending to a chosen side.
#include "engine/core/Object.h"

namespace eng {

struct TwoBoneSolution {
  Vec2 mid;       // the middle joint
  Vec2 end;       // where the end lands (the target when it is within reach)
  float upperAngle = 0;  // direction of root -> mid, degrees from the x axis
  float lowerAngle = 0;  // direction of mid -> end
  bool reached = false;
};

// bendPositive: the middle joint lies to the left of the root -> target line
// (counter-clockwise side). Out of reach, the limb points straight at the target; too
// close (nearer than |upper - lower|), it folds as far as it can towards it.
TwoBoneSolution SolveTwoBone(Vec2 root, float upperLength, float lowerLength, Vec2 target, bool bendPositive);

// Turns `root` and `mid` each frame (after the animation) so `end` reaches `target`.
// The bones' lengths are taken from the transforms' current positions, so any bone
// layout and mirrored parents work.
class TwoBoneIK : public Component {
 public:
  Ref<Object> root, mid, end;
  Ref<Object> target;  // empty: the solver does nothing
  bool flip = false;   // bend to the other side
  float weight = 1;    // 0: the animated pose, 1: fully solved

  void Fields(FieldVisitor& v) override;
  void LateUpdate() override { Solve(); }
  // Solves now; false when a bone or the target is missing.
  bool Solve();
};

}  // namespace eng
