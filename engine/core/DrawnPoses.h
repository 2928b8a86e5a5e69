#pragma once
// The poses drawn between physics steps. The world steps at a fixed rate and the screen
// draws at its own, so a body is drawn where it was between its last two steps, blended
// by the share of the step that has passed (Time::stepFraction): the drawn motion is
// even at any frame rate, one step behind the simulation. Nothing here writes a
// transform; the physics tells each step's poses, and the drawing (the renderers, the
// camera framing) asks where a transform is drawn.
//
// A body moved by hand (teleported), just made or just recorded again after a pause in
// its records is drawn at its new pose at once, never swept from the old one.
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {

class DrawnPoses : public SceneSystem {
 public:
  // The scene's drawn poses, made on first use.
  static DrawnPoses& Of(Scene& scene);
  explicit DrawnPoses(Scene& scene) : scene_(scene) {}

  // --- what the physics tells
  // The pose (world position and degrees) a moving body's object has after the step
  // numbered `step` (Time::fixedStepCount).
  void Record(const Transform& t, Vec2 position, float degrees, long step);
  // The object was placed by hand: its next pose is drawn as it is.
  void Snap(const Transform& t);
  // Not moved by the physics any more (its body went away).
  void Forget(const Transform& t);

  // --- what the drawing asks
  // Where a transform is drawn: the blend of its nearest recorded ancestor (itself
  // included) carries it along; a transform under no recorded body is drawn where it is.
  Vec3 Position(const Transform& t);
  float Rotation(const Transform& t);
  Vec2 TransformPoint(const Transform& t, Vec2 local);

 private:
  // A move of the whole world plane: world point x is drawn at turn(x - from) + to.
  struct Shift {
    Vec2 from, to;
    float degrees = 0, c = 1, s = 0;
    Vec2 operator()(Vec2 x) const {
      Vec2 d = x - from;
      return {to.x + c * d.x - s * d.y, to.y + s * d.x + c * d.y};
    }
  };
  struct Entry {
    Vec2 previous, current;
    float previousDegrees = 0, currentDegrees = 0;
    long step = -1;
    bool snap = true;
    bool shifted = false;  // this frame, drawn away from where it stands
    Shift shift;
  };
  // The shifts of this frame, worked out once per frame (and again after a step).
  void Refresh();
  const Shift* ShiftOf(const Transform& t);

  Scene& scene_;
  std::unordered_map<const Transform*, Entry> entries_;
  long refreshedFrame_ = -1, refreshedStep_ = -1;
  float refreshedFraction_ = -1;
  bool anyShifted_ = false;
};

}  // namespace eng
