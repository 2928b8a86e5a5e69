/*
 * Keeps Box2D joints in step with the components that describe them. Switching a component on only
 * puts it on its world's list; Build then makes the Box2D joint once both bodies exist, calling
 * the subclass's Create with the connected body as a and our own as b. Sync later copies edited
 * fields into the live joint, and Destroy drops it so that a later Build can start afresh. Create
 * may also write measured anchors, offsets or lengths back into the fields, so the fields and the
 * joint agree from the start.
 */
#include "engine/physics/Joint2D.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

using namespace physics;


Joint2D::~Joint2D() = default;

void Joint2D::Fields(FieldVisitor& v) {
  v("connectedBody", connectedBody);
  v("enableCollision", enableCollision);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::OnEnable() {
  world_ = &PhysicsWorld::Of(*scene());
  // Built before the next step, so that fields set right after AddComponent count.
  world_->impl().joints.push_back(this);
}

// Destroy needs `world_` to reach the Box2D world, so the pointer is cleared last. With no world
// the component is on no list and there is nothing to undo.
void Joint2D::OnDisable() {
  if (!world_) return;
  Destroy();
  std::erase(world_->impl().joints, this);
  world_ = nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* rb) {
  connectedBody = rb;
  Destroy();  // rebuilt before the next step
}

// Can be called again and again: it returns at once when the joint exists, and leaves everything
// unchanged while a body is still lacking, so a later call tries again.
void Joint2D::Build() {
  if (joint_ || !world_) return;
  Rigidbody2D* own = attachedRigidbody();
  if (!own || !own->body_) return;  // waits for its body
  Rigidbody2D* other = connectedBody.get();
  // Box2D cannot join a body to itself, so a joint connected to its own body stays unbuilt.
  if (other == own) return;
  // With no connected body the world's anchor body takes the place of a.
  b2Body* a = other ? other->body_ : world_->impl().anchor;
  if (!a) return;  // waits for the connected body
  joint_ = Create(world_->impl().world, a, own->body_);
  if (!joint_) return;
  // Lets code that holds only the Box2D joint find its component.
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  builtWith_ = other;
}

// Clearing both members makes a second call do nothing and lets Build run again.
void Joint2D::Destroy() {
  if (joint_ && world_) world_->impl().world.DestroyJoint(joint_);
  joint_ = nullptr;
  builtWith_ = nullptr;
}

// Box2D keeps the impulse of a step and multiplies it by the inverse step time: an impulse of 2
// with a step of 0.02 s is a force of 100. Without a joint the result is zero.
Vec2 Joint2D::reactionForce() const {
  return joint_ ? FromB2(joint_->GetReactionForce(1.f / Time::fixedDeltaTime())) : Vec2{};
}
float Joint2D::reactionTorque() const {
  return joint_ ? TorqueFromB2(joint_->GetReactionTorque(1.f / Time::fixedDeltaTime())) : 0.f;
}

namespace {
// The anchor on the connected side: in its body's frame, or in the world for the anchor body.
b2Vec2 ConnectedAnchor(b2Body* a, b2Body* b, Vec2 anchor, bool autoConfigure, Vec2& connectedAnchor) {
  // Carries our anchor out to the world and into a's frame, and stores it in the caller's field.
  // With unrotated bodies, b at (3, 0), a at (1, 0) and an anchor of (1, 0), the world point is
  // (4, 0) and the connected anchor (3, 0).
  if (autoConfigure) connectedAnchor = FromB2(a->GetLocalPoint(b->GetWorldPoint(ToB2(anchor))));
  return ToB2(connectedAnchor);
}
}  // namespace

// ---- hinge

void HingeJoint2D::Fields(FieldVisitor& v) {
  // The base call adds the connected body and the collision switch, which would otherwise be left
  // out of the visit.
  Joint2D::Fields(v);
  v("anchor", anchor);
  v("connectedAnchor", connectedAnchor);
  v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
  v("useMotor", useMotor);
  v("motor", motor);
  v("useLimits", useLimits);
  v("limits", limits);
}

b2Joint* HingeJoint2D::Create(b2World& w, b2Body* a, b2Body* b) {
  b2RevoluteJointDef d;
  d.bodyA = a;
  d.bodyB = b;
  d.localAnchorB = ToB2(anchor);
  d.localAnchorA = ConnectedAnchor(a, b, anchor, autoConfigureConnectedAnchor, connectedAnchor);
  // Makes the present pose angle zero. With b at 30 degrees and a at 10, limits of -5 and 5 allow
  // a difference of 15 to 25.
  d.referenceAngle = b->GetAngle() - a->GetAngle();
  d.collideConnected = enableCollision;
  d.enableMotor = useMotor;
  d.motorSpeed = AngleToB2(motor.motorSpeed);
  d.maxMotorTorque = TorqueToB2(std::max(motor.maxMotorTorque, 0.f));
  d.enableLimit = useLimits;
  // Limits entered the wrong way round are swapped, as Box2D requires lower <= upper.
  d.lowerAngle = AngleToB2(std::min(limits.min, limits.max));
  d.upperAngle = AngleToB2(std::max(limits.min, limits.max));
  // Records what the joint is made with, so the first Sync calls a setter only for fields edited
  // since.
  synced_ = {d.enableMotor, d.motorSpeed, d.maxMotorTorque, d.enableLimit, d.lowerAngle, d.upperAngle};
  return w.CreateJoint(&d);
}

void HingeJoint2D::Sync() {
  // The legs' springs retune their motors every step; most settings stay as they were. A
  // setter is called when its value differs from what the joint holds (the joint was made
  // with `synced_` and only this writes to it), by the very test Box2D's setters make
  // before they wake the bodies, so a call left out is one that would have done nothing.
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  // These conversions and clamps must match those in Create; otherwise an unedited field would
  // look changed.
  Synced want{useMotor,
              AngleToB2(motor.motorSpeed),
              TorqueToB2(std::max(motor.maxMotorTorque, 0.f)),
              useLimits,
              AngleToB2(std::min(limits.min, limits.max)),
              AngleToB2(std::max(limits.min, limits.max))};
  if (want.motor != synced_.motor) j->EnableMotor(want.motor);
  if (want.speed != synced_.speed) j->SetMotorSpeed(want.speed);
  if (want.torque != synced_.torque) j->SetMaxMotorTorque(want.torque);
  if (want.limit != synced_.limit) j->EnableLimit(want.limit);
  if (want.lower != synced_.lower || want.upper != synced_.upper) j->SetLimits(want.lower, want.upper);
  synced_ = want;
}

float HingeJoint2D::jointAngle() const {
  return joint_ ? AngleFromB2(static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle()) : 0.f;
}
float HingeJoint2D::jointSpeed() const {
  return joint_ ? AngleFromB2(static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed()) : 0.f;
}
float HingeJoint2D::GetMotorTorque() const {
  return joint_ ? TorqueFromB2(static_cast<b2RevoluteJoint*>(joint_)->GetMotorTorque(1.f / Time::fixedDeltaTime()))
                : 0.f;
}

// ---- fixed

void FixedJoint2D::Fields(FieldVisitor& v) {
  Joint2D::Fields(v);
  v("anchor", anchor);
  v("connectedAnchor", connectedAnchor);
  v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
  v("frequency", frequency);
  v("dampingRatio", dampingRatio);
}

b2Joint* FixedJoint2D::Create(b2World& w, b2Body* a, b2Body* b) {
  b2WeldJointDef d;
  d.bodyA = a;
  d.bodyB = b;
  d.localAnchorB = ToB2(anchor);
  d.localAnchorA = ConnectedAnchor(a, b, anchor, autoConfigureConnectedAnchor, connectedAnchor);
  d.referenceAngle = b->GetAngle() - a->GetAngle();
  d.collideConnected = enableCollision;
  // Softens only the rotation; at 0 the weld keeps zero stiffness and is rigid. This class has no
  // Sync, so a new frequency or damping ratio counts only when the joint is built again.
  if (frequency > 0) b2AngularStiffness(d.stiffness, d.damping, frequency, dampingRatio, a, b);
  return w.CreateJoint(&d);
}

// ---- relative

void RelativeJoint2D::Fields(FieldVisitor& v) {
  Joint2D::Fields(v);
  v("linearOffset", linearOffset);
  v("angularOffset", angularOffset);
  v("maxForce", maxForce);
  v("maxTorque", maxTorque);
  v("correctionScale", correctionScale);
  v("autoConfigureOffset", autoConfigureOffset);
}

b2Joint* RelativeJoint2D::Create(b2World& w, b2Body* a, b2Body* b) {
  b2MotorJointDef d;
  // Sets the bodies and measures b's position and angle in a's frame.
  d.Initialize(a, b);
  if (autoConfigureOffset) {
    // The measured offsets must go into the fields, because Sync sends the fields to the joint and
    // would otherwise replace the measured pose with old values.
    linearOffset = FromB2(d.linearOffset);
    angularOffset = AngleFromB2(d.angularOffset);
  }
  d.linearOffset = ToB2(linearOffset);
  d.angularOffset = AngleToB2(angularOffset);
  d.maxForce = LenToB2(std::max(maxForce, 0.f));
  d.maxTorque = TorqueToB2(std::max(maxTorque, 0.f));
  // Box2D accepts a correction factor only from 0 to 1.
  d.correctionFactor = std::clamp(correctionScale, 0.f, 1.f);
  d.collideConnected = enableCollision;
  return w.CreateJoint(&d);
}

// Needs a built joint. The setters are called without a comparison here; Box2D's offset setters
// compare for themselves and wake the bodies only on a change.
void RelativeJoint2D::Sync() {
  auto* j = static_cast<b2MotorJoint*>(joint_);
  j->SetLinearOffset(ToB2(linearOffset));
  j->SetAngularOffset(AngleToB2(angularOffset));
  j->SetMaxForce(LenToB2(std::max(maxForce, 0.f)));
  j->SetMaxTorque(TorqueToB2(std::max(maxTorque, 0.f)));
  j->SetCorrectionFactor(std::clamp(correctionScale, 0.f, 1.f));
}

// ---- distance

void DistanceJoint2D::Fields(FieldVisitor& v) {
  Joint2D::Fields(v);
  v("anchor", anchor);
  v("connectedAnchor", connectedAnchor);
  v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
  v("distance", distance);
  v("autoConfigureDistance", autoConfigureDistance);
  v("maxDistanceOnly", maxDistanceOnly);
}

b2Joint* DistanceJoint2D::Create(b2World& w, b2Body* a, b2Body* b) {
  b2DistanceJointDef d;
  d.bodyA = a;
  d.bodyB = b;
  d.localAnchorB = ToB2(anchor);
  d.localAnchorA = ConnectedAnchor(a, b, anchor, autoConfigureConnectedAnchor, connectedAnchor);
  // Runs after the connected anchor is settled, since it measures between the two anchors. The
  // result goes into the field that Sync reads.
  if (autoConfigureDistance)
    distance = LenFromB2(b2Distance(a->GetWorldPoint(d.localAnchorA), b->GetWorldPoint(d.localAnchorB)));
  float len = LenToB2(std::max(distance, 0.f));
  d.length = len;
  d.maxLength = len;
  // Equal bounds make a rigid rod, while a lower bound of 0 makes a rope that only resists
  // stretching. Zero stiffness means no spring works between the bounds.
  d.minLength = maxDistanceOnly ? 0.f : len;
  d.stiffness = 0;
  d.damping = 0;
  d.collideConnected = enableCollision;
  return w.CreateJoint(&d);
}

void DistanceJoint2D::Sync() {
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  // Box2D raises lengths to at least its linear slop. The same floor here lets the comparison
  // below match for a distance of 0, instead of setting the lengths anew at every step.
  float len = std::max(LenToB2(std::max(distance, 0.f)), b2_linearSlop);
  float minLen = maxDistanceOnly ? b2_linearSlop : len;
  if (j->GetMaxLength() == len && j->GetMinLength() == minLen) return;
  // Box2D clamps each bound against the other: open the range first, then narrow it.
  j->SetMinLength(0);
  // Going from a rod of 2 to one of 5, a minimum of 5 set first would be held down to the old
  // maximum of 2.
  j->SetMaxLength(len);
  j->SetMinLength(minLen);
  j->SetLength(len);
}

ENG_COMPONENT(HingeJoint2D)
ENG_COMPONENT(FixedJoint2D)
ENG_COMPONENT(RelativeJoint2D)
ENG_COMPONENT(DistanceJoint2D)

}  // namespace eng
