#pragma once
// The camera rig. A virtual camera drives a real Camera: it frames a weighted group of
// targets by zooming (the field of view, between a minimum and a maximum) from a fixed
// distance, puts the group at a chosen point of the screen, follows with damping and
// shakes on impulses. The rig runs after every LateUpdate, so targets that move late
// in the frame (follow points) are framed in the same frame.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {

class Camera;

// Points the camera keeps in view. A member's weight is how strongly the framing leans
// towards it (0: the member is ignored); its radius is the room kept around it. The
// members with the strongest pull are kept wholly in view; a weaker one counts as its
// share of that pull (drawn towards the centre, its room shrunk by the share).
class CameraTargetGroup : public Behaviour {
 public:
  struct Target {
    Ref<Object> target;
    float weight = 1;
    float radius = 0;
    void Fields(FieldVisitor& v) {
      v("target", target);
      v("weight", weight);
      v("radius", radius);
    }
  };
  std::vector<Target> targets;

  void Fields(FieldVisitor& v) override { v("targets", targets); }

  void AddMember(Object* target, float weight, float radius);
  void RemoveMember(const Object* target);
  int FindMember(const Object* target) const;  // -1 when it is not a member

  // Whether some member pulls: it has a target and a weight above 0.
  bool HasPull() const;
  // The weighted average of the pulling members' positions.
  Vec3 Center() const;
  // The box the framing keeps in view: around every pulling member's reach.
  Rect Bounds() const;

  struct Reach {
    Vec2 center;
    float radius;
  };
  // Where a member reaches for the framing, given the group's centre and strongest pull.
  static Reach ReachOf(const Target& t, Vec3 center, float strongest);
  float StrongestPull() const;
};

// A one-off shake: where the camera is pushed at a moment of the impulse's life.
struct CameraShake {
  double startTime = 0;
  float amplitude = 1;  // world units
  float frequency = 1;  // Hz
  float attack = 0.05f, sustain = 0.15f, decay = 0.4f;
  float phase = 0;  // makes two impulses at once not cancel or double

  float Duration() const { return attack + sustain + decay; }
  // 0 before the start and after the end, smooth in between.
  float Envelope(double time) const;
  Vec2 Offset(double time) const;
};

// Every shake playing in a scene; each virtual camera adds their sum to its position.
class CameraImpulses : public SceneSystem {
 public:
  static CameraImpulses& Of(Scene& scene);
  void Add(const CameraShake& s);
  // The summed push at `time` (game time); forgets shakes that have ended.
  Vec2 Offset(double time);
  size_t activeCount() const { return shakes_.size(); }

 private:
  // Drops the shakes that have ended by `time`.
  void Forget(double time);
  std::vector<CameraShake> shakes_;
  int fired_ = 0;
};

// Fires shakes. The definition's shape (attack, sustain, decay) is authored; callers set
// the gains for how hard and how fast this one shakes.
class CameraImpulseSource : public Behaviour {
 public:
  float amplitudeGain = 1;  // world units of push
  float frequencyGain = 1;  // shakes per second
  float attackTime = 0.05f, sustainTime = 0.15f, decayTime = 0.4f;

  void Fields(FieldVisitor& v) override;
  void GenerateImpulse();
};

class VirtualCamera : public Behaviour {
 public:
  Ref<CameraTargetGroup> follow;  // the framed group; empty: the camera stays where it is
  Ref<Camera> camera;             // the driven camera; empty: the one on this object
  float distance = 300;           // in front of the group's plane, along z
  // Where the group's centre sits on screen: 0 = left (bottom) edge, 1 = right (top) edge.
  float screenX = 0.5f, screenY = 0.5f;
  // The share of the screen around the group's centre that its members may fill.
  float framingSize = 0.8f;
  float minimumFOV = 3, maximumFOV = 80;  // degrees, vertical
  // Seconds: the time constant of following the group and of zooming; 0 jumps.
  float damping = 0.5f, zoomDamping = 0.5f;
  float impulseGain = 1;  // how strongly this camera feels shakes

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  struct Pose {
    Vec3 position;
    float fieldOfView = 60;
  };
  // Where the camera should be to frame the group now (no damping, no shake).
  Pose FramedPose() const;
  // Moves the camera one frame of `dt` seconds towards the framed pose.
  void Step(float dt);
  // Jumps to the framed pose (a cut).
  void SnapToTarget();
  Camera* drivenCamera() const;
  const Pose& pose() const { return pose_; }

 private:
  Pose pose_;
  bool placed_ = false;
};

}  // namespace eng
