#pragma once
// A rigid body in game units. It drives its object's transform after every physics step;
// moving the object by hand moves the body before the next one.
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

class b2Body;

namespace eng {

template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr const char* kNames[] = {"Dynamic", "Kinematic", "Static"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 3;
};

class Joint2D;

class Rigidbody2D : public Component {
 public:
  // Authored; changes made at run time take effect before the next step.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;          // linear damping
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool simulated = true;
  // Swept against everything between steps, for fast small bodies. The others are
  // discrete: a body moving more than its own size in a step can pass through thin ground.
  bool continuous = false;
  bool useAutoCenterOfMass = true;
  Vec2 customCenterOfMass;   // local, used when useAutoCenterOfMass is off

  ~Rigidbody2D() override;
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Velocity in units/s, angular velocity in degrees/s (counter-clockwise).
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // The body's pose: its object's position and rotation (unwrapped degrees).
  Vec2 position() const;
  float rotation() const;
  // Teleports the body and its object.
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);
  // Moves the body there during the next step, sweeping through what lies between.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  Vec2 centerOfMass() const;       // local
  Vec2 worldCenterOfMass() const;
  void SetCenterOfMass(Vec2 local);  // switches useAutoCenterOfMass off
  float inertia() const;
  Vec2 GetPointVelocity(Vec2 worldPoint) const;
  Vec2 GetRelativePoint(Vec2 local) const;
  Vec2 GetPoint(Vec2 world) const;

  void SetBodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();
  // True while the body exists in the world (enabled on an active object).
  bool hasBody() const { return body_ != nullptr; }

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  friend class Collider2D;
  friend class Joint2D;
  void ApplySettings();
  void ApplyMass();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  // The pose last written to (or read from) the transform, to see hand-made moves.
  Vec2 syncedPos_;
  float syncedRot_ = 0;
  int depth_ = 0;
  // What Box2D holds now, so that field edits can be noticed cheaply.
  struct Applied {
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float mass = -1, gravityScale = 1, drag = 0, angularDrag = 0;
    bool freezeRotation = false, simulated = true, continuous = false, autoCom = true;
    Vec2 com;
  } applied_;
  bool hasMove_ = false, hasMoveRot_ = false;
  Vec2 moveTarget_;
  float moveRotTarget_ = 0;
  // The velocity a move replaced for one step, given back after it (units/s, degrees/s).
  bool moving_ = false;
  bool kicked_ = false;  // took the first half of its gravity before the step
  Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;
};

}  // namespace eng
