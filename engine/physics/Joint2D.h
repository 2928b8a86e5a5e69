#pragma once
// Joints between the Rigidbody2D on the joint's object and `connectedBody` (or a fixed
// point in the world when there is none). A joint is built before the first step after
// it is switched on, from the poses of that moment; anchors and automatic offsets are
// read then. Switching it off removes it from the world; switching it on, or pointing it
// at another body, builds it again. Motor, limits, forces and lengths follow field
// edits at every step.
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

class b2Body;
class b2Joint;
class b2World;

namespace eng {

class Rigidbody2D;

class Joint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;
  bool enableCollision = false;  // between the two joined bodies

  ~Joint2D() override;
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Rigidbody2D* attachedRigidbody() const;
  void SetConnectedBody(Rigidbody2D* rb);
  // The joint exists in the world now (built, and both bodies are there).
  bool isConnected() const { return joint_ != nullptr; }
  // Force and torque the joint applied in the last step.
  Vec2 reactionForce() const;
  float reactionTorque() const;

 protected:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  // Builds the Box2D joint between a (the connected body or the world) and b (ours).
  virtual b2Joint* Create(b2World& w, b2Body* a, b2Body* b) = 0;
  // Pushes field edits into the live joint before a step.
  virtual void Sync() {}
  void Build();
  void Destroy();

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  const Rigidbody2D* builtWith_ = nullptr;  // the connected body the joint was built for
  bool builtWithBody_ = false;
};

struct JointMotor2D {
  float motorSpeed = 0;          // degrees/s
  float maxMotorTorque = 10000;  // game units
  void Fields(FieldVisitor& v) {
    v("motorSpeed", motorSpeed);
    v("maxMotorTorque", maxMotorTorque);
  }
};

struct JointAngleLimits2D {
  float min = 0, max = 0;  // degrees, relative to the pose at creation
  void Fields(FieldVisitor& v) {
    v("min", min);
    v("max", max);
  }
};

class HingeJoint2D : public Joint2D {
 public:
  Vec2 anchor;           // in our object's local space
  Vec2 connectedAnchor;  // in the connected body's local space, or the world
  bool autoConfigureConnectedAnchor = true;
  bool useMotor = false;
  JointMotor2D motor;
  bool useLimits = false;
  JointAngleLimits2D limits;

  void Fields(FieldVisitor& v) override;

  // Our body's angle relative to the connected one, from the pose at creation (degrees).
  float jointAngle() const;
  float jointSpeed() const;  // degrees/s
  float GetMotorTorque() const;

 protected:
  b2Joint* Create(b2World& w, b2Body* a, b2Body* b) override;
  void Sync() override;

 private:
  // What the Box2D joint was last given, in its units.
  struct Synced {
    bool motor = false;
    float speed = 0, torque = 0;
    bool limit = false;
    float lower = 0, upper = 0;
  } synced_;
};

class FixedJoint2D : public Joint2D {
 public:
  Vec2 anchor;
  Vec2 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;
  float frequency = 0;  // Hz; 0 is rigid
  float dampingRatio = 0;

  void Fields(FieldVisitor& v) override;

 protected:
  b2Joint* Create(b2World& w, b2Body* a, b2Body* b) override;
};

// Holds our body at an offset from the connected one with a limited force and torque.
class RelativeJoint2D : public Joint2D {
 public:
  Vec2 linearOffset;        // our position in the connected body's frame
  float angularOffset = 0;  // degrees
  float maxForce = 10000;
  float maxTorque = 10000;
  float correctionScale = 0.3f;
  bool autoConfigureOffset = true;  // take the offsets from the poses at creation

  void Fields(FieldVisitor& v) override;

 protected:
  b2Joint* Create(b2World& w, b2Body* a, b2Body* b) override;
  void Sync() override;
};

class DistanceJoint2D : public Joint2D {
 public:
  Vec2 anchor;
  Vec2 connectedAnchor;
  // Off by default: on, it puts the connected anchor onto ours (distance 0).
  bool autoConfigureConnectedAnchor = false;
  float distance = 1;
  bool autoConfigureDistance = true;
  // A rope: the bodies may come closer, never further apart than `distance`.
  bool maxDistanceOnly = false;

  void Fields(FieldVisitor& v) override;

 protected:
  b2Joint* Create(b2World& w, b2Body* a, b2Body* b) override;
  void Sync() override;
};

}  // namespace eng
