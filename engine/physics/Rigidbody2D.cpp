/*
 * Keeps one Box2D body for each enabled component and carries values between the public fields,
 * the object's transform and that body. OnEnable makes the body and claims the colliders below it;
 * OnDisable destroys it and hands them on. In between, ApplySettings pushes over only the fields
 * that differ from applied_, while ApplyMass works out mass, centre and inertia as one. Calls that
 * read or place the pose use the transform when there is no body; forces and velocities then do
 * nothing or read zero.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/DrawnPoses.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

using namespace physics;

namespace {
b2BodyType ToB2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Drag below 0 would speed a body up without end; Box2D refuses it outright.
float Damping(float drag) { return drag > 0 ? drag : 0; }

}  // namespace


Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Fields(FieldVisitor& v) {
  v("bodyType", bodyType);
  v("mass", mass);
  v("gravityScale", gravityScale);
  v("drag", drag);
  v("angularDrag", angularDrag);
  v("freezeRotation", freezeRotation);
  v("simulated", simulated);
  v("continuous", continuous);
  v("useAutoCenterOfMass", useAutoCenterOfMass);
  v("centerOfMass", customCenterOfMass);
}

void Rigidbody2D::OnEnable() {
  world_ = &PhysicsWorld::Of(*scene());
  auto& impl = world_->impl();
  const Transform& t = gameObject()->transform;
  syncedPos_ = t.position().xy();
  syncedRot_ = t.rotation();

  b2BodyDef def;
  def.type = ToB2Type(bodyType);
  def.position = ToB2(syncedPos_);
  def.angle = AngleToB2(syncedRot_);
  def.gravityScale = gravityScale;
  def.linearDamping = Damping(drag);
  def.angularDamping = Damping(angularDrag);
  def.fixedRotation = freezeRotation;
  def.bullet = continuous;
  def.enabled = simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = impl.world.CreateBody(&def);
  impl.WorldChanged();
  applied_ = {bodyType, -1, gravityScale, drag, angularDrag, freezeRotation, simulated, continuous,
              useAutoCenterOfMass, customCenterOfMass};
  impl.bodies.push_back(this);
  impl.bodiesUnsorted = true;

  // Colliders below that belong to us now (they may have been static or on a body above).
  for (Collider2D* c : GetComponentsInChildren<Collider2D>()) {
    if (!c->world_ || c->rigidbody_ == this) continue;
    Rigidbody2D* owner = nullptr;
    // The nearest body up the tree owns a collider. With bodies on a torso and its arm, a collider
    // on the hand meets the arm first and the torso leaves it alone.
    for (const Transform* x = &c->gameObject()->transform; x && !owner; x = x->parent())
      if (auto* rb = x->object()->GetComponent<Rigidbody2D>(); rb && rb->hasBody()) owner = rb;
    if (owner == this) c->Refresh();
  }
  // Last, because the inertia is scaled from the fixtures attached by now.
  ApplyMass();
}

namespace {
// The drawing stops blending the object's steps (placed by hand, or no body any more).
void TellDrawnPoses(const Object* o, bool forget) {
  Scene* s = o ? o->scene() : nullptr;
  DrawnPoses* poses = s ? s->GetSystem<DrawnPoses>() : nullptr;
  if (!poses) return;
  if (forget) poses->Forget(o->transform);
  else poses->Snap(o->transform);
}
}  // namespace

void Rigidbody2D::OnDisable() {
  if (!world_) return;
  TellDrawnPoses(gameObject(), true);
  auto& impl = world_->impl();
  std::vector<Collider2D*> mine;
  for (Collider2D* c : impl.colliders)
    if (c->rigidbody_ == this) mine.push_back(c);
  b2Body* b = body_;
  // Cleared before DestroyBody, whose goodbye callbacks then already find hasBody() false.
  body_ = nullptr;
  impl.WorldChanged();
  impl.world.DestroyBody(b);  // takes our fixtures and joints along, saying goodbye
  std::erase(impl.bodies, this);
  // Colliders that stay on carry on as static ground or join a body further up.
  for (Collider2D* c : mine) {
    // These pointers went with the body, so they are dropped before the collider attaches anew.
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
    if (c->isActiveAndEnabled() && !c->gameObject()->isDestroying()) c->Attach();
  }
  world_ = nullptr;
}

void Rigidbody2D::ApplyMass() {
  if (!body_) return;
  // Recorded as authored, before the clamp and the type check, so ApplySettings does not find the
  // same difference again.
  applied_.mass = mass;
  applied_.autoCom = useAutoCenterOfMass;
  applied_.com = customCenterOfMass;
  if (body_->GetType() != b2_dynamicBody) return;
  // Box2D would turn a mass of 0 or less into 1, so it is held just above 0.
  float m = std::max(mass, 1e-4f);
  // Starts over from the fixtures; otherwise each call would scale the result of the last.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  float centralI;
  if (md.mass > 0) {
    // Box2D gives inertia about the body's origin, so the part due to the centre's offset comes
    // off before scaling. With mass 2, inertia 3, centre (1, 0) and a wanted mass of 4 that is (3
    // - 2) * 2 = 2; the line that sets md.I adds 4 * 1 back for 6.
    centralI = (md.I - md.mass * b2Dot(md.center, md.center)) * (m / md.mass);
  } else {
    // No collider yet: inertia of a unit disc, so that torques still turn it.
    float r = LenToB2(0.5f);
    centralI = 0.5f * m * r * r;
  }
  if (!useAutoCenterOfMass) md.center = ToB2(customCenterOfMass);
  md.mass = m;
  md.I = centralI + m * b2Dot(md.center, md.center);
  // Box2D takes the inertia about the centre back out; far off, floats lose it all.
  if (md.I > 0 && !body_->IsFixedRotation() && !(md.I - m * b2Dot(md.center, md.center) > 0)) {
    Log::Warning("Rigidbody2D on " + gameObject()->name + ": the centre of mass lies too far from the body");
    md.center.SetZero();
    md.I = centralI > 0 ? centralI : 0.5f * m * LenToB2(0.5f) * LenToB2(0.5f);
  }
  body_->SetMassData(&md);
}

void Rigidbody2D::ApplySettings() {
  if (!body_) return;
  Applied& a = applied_;
  if (bodyType != a.type) {
    a.type = bodyType;
    // SetType resets the mass data from the fixtures, so ApplyMass must follow.
    body_->SetType(ToB2Type(bodyType));
    ApplyMass();
  }
  if (freezeRotation != a.freezeRotation) {
    a.freezeRotation = freezeRotation;
    body_->SetFixedRotation(freezeRotation);  // resets the mass data
    ApplyMass();
  }
  if (mass != a.mass || useAutoCenterOfMass != a.autoCom || !(customCenterOfMass == a.com)) ApplyMass();
  if (gravityScale != a.gravityScale) {
    a.gravityScale = gravityScale;
    body_->SetGravityScale(gravityScale);
    // A sleeping body is not integrated and would ignore its new gravity.
    body_->SetAwake(true);
  }
  // The raw value goes into the copy and the clamped one to Box2D, so a negative drag is sent
  // once, not on every call.
  if (drag != a.drag) body_->SetLinearDamping(Damping(a.drag = drag));
  if (angularDrag != a.angularDrag) body_->SetAngularDamping(Damping(a.angularDrag = angularDrag));
  if (continuous != a.continuous) body_->SetBullet(a.continuous = continuous);
  if (simulated != a.simulated) {
    body_->SetEnabled(a.simulated = simulated);
    world_->impl().WorldChanged();
    world_->impl().ShapesChanged();  // its fixtures left Box2D's tree or came back
  }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  bodyType = t;
  ApplySettings();
}

// Box2D's linear velocity is that of the centre of mass; position() is the body's origin.
Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{}; }
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(ToB2(v));
}
float Rigidbody2D::angularVelocity() const { return body_ ? AngleFromB2(body_->GetAngularVelocity()) : 0.f; }
void Rigidbody2D::SetAngularVelocity(float w) {
  if (body_) body_->SetAngularVelocity(AngleToB2(w));
}

Vec2 Rigidbody2D::position() const {
  return body_ ? FromB2(body_->GetPosition()) : gameObject()->transform.position().xy();
}
float Rigidbody2D::rotation() const {
  return body_ ? AngleFromB2(body_->GetAngle()) : gameObject()->transform.rotation();
}

void Rigidbody2D::SetPosition(Vec2 p) {
  Transform& t = gameObject()->transform;
  t.SetPosition(p);
  if (!body_) return;
  body_->SetTransform(ToB2(p), body_->GetAngle());
  world_->impl().WorldChanged();
  body_->SetAwake(true);
  // Read back from the transform, so the teleport is not taken for a hand-made move afterwards.
  syncedPos_ = t.position().xy();
  TellDrawnPoses(gameObject(), false);
}

void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = gameObject()->transform;
  t.SetRotation(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), AngleToB2(degrees));
  world_->impl().WorldChanged();
  body_->SetAwake(true);
  syncedRot_ = t.rotation();
  TellDrawnPoses(gameObject(), false);
}

// Only notes the target for the next step; a second call before it replaces the first.
void Rigidbody2D::MovePosition(Vec2 p) {
  hasMove_ = true;
  moveTarget_ = p;
}
void Rigidbody2D::MoveRotation(float degrees) {
  hasMoveRot_ = true;
  moveRotTarget_ = degrees;
}

// Acts at the centre of mass, so it adds no spin. An impulse changes the velocity at once, a force
// adds up until the step; either wakes the body.
void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(f), true);
  else body_->ApplyForceToCenter(ToB2(f), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 f, ForceMode2D mode) {
  // On a body turned by 90 degrees, a local (1, 0) pushes along (0, 1).
  if (body_) AddForce(FromB2(body_->GetWorldVector(ToB2(f))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(ToB2(f), ToB2(p), true);
  else body_->ApplyForce(ToB2(f), ToB2(p), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(TorqueToB2(t), true);
  else body_->ApplyTorque(TorqueToB2(t), true);
}

Vec2 Rigidbody2D::centerOfMass() const { return body_ ? FromB2(body_->GetLocalCenter()) : customCenterOfMass; }
Vec2 Rigidbody2D::worldCenterOfMass() const {
  return body_ ? FromB2(body_->GetWorldCenter()) : gameObject()->transform.TransformPoint(customCenterOfMass);
}
void Rigidbody2D::SetCenterOfMass(Vec2 local) {
  useAutoCenterOfMass = false;
  customCenterOfMass = local;
  ApplyMass();
}
// Takes the centre's offset back out, as in ApplyMass: 6 - 4 * 1 = 2 in its example.
float Rigidbody2D::inertia() const {
  if (!body_) return 0;
  b2Vec2 c = body_->GetLocalCenter();
  return TorqueFromB2(body_->GetInertia() - body_->GetMass() * b2Dot(c, c));
}
Vec2 Rigidbody2D::GetPointVelocity(Vec2 p) const {
  return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(p))) : Vec2{};
}
Vec2 Rigidbody2D::GetRelativePoint(Vec2 l) const {
  return body_ ? FromB2(body_->GetWorldPoint(ToB2(l))) : gameObject()->transform.TransformPoint(l);
}
Vec2 Rigidbody2D::GetPoint(Vec2 w) const {
  return body_ ? FromB2(body_->GetLocalPoint(ToB2(w))) : gameObject()->transform.InverseTransformPoint(w);
}

bool Rigidbody2D::IsSleeping() const { return !body_ || !body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

ENG_COMPONENT(Rigidbody2D)

}  // namespace eng
