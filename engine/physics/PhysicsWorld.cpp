#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"

// Box2D times its own stages (and every time-of-impact test) for a profile this engine
// never reads, asking the wall clock several times per step. These take the place of
// its timer in the linked program, so a step costs no clock reads; nothing that moves a
// body ever looks at the timer.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.f; }

namespace eng {

using namespace physics;

PhysicsWorld::Impl::Impl(const PhysicsSettings& settings)
    : world(ToB2(settings.gravity)), layerMatrix(settings.layerMatrix), groundLayers(settings.groundLayers) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetDestructionListener(this);
  b2BodyDef def;
  def.type = b2_staticBody;
  anchor = world.CreateBody(&def);
}

PhysicsWorld::Impl::~Impl() {
  // The world goes down with every body; nothing of ours should hear about it.
  world.SetContactListener(nullptr);
  world.SetDestructionListener(nullptr);
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  if (auto* w = scene.GetSystem<PhysicsWorld>()) return *w;
  return *scene.AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current() {
  Scene* s = Scene::current();
  return s ? &Of(*s) : nullptr;
}

Vec2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }
LayerMask PhysicsWorld::groundLayers() const { return {impl_->groundLayers}; }

void PhysicsWorld::SetGravity(Vec2 g) {
  impl_->world.SetGravity(ToB2(g));
  // Resting bodies would otherwise sleep through the change.
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  auto& m = impl_->layerMatrix;
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(impl_->layerMatrix, a, b); }

LayerMask PhysicsWorld::GetLayerCollisionMask(int layer) const {
  return layer >= 0 && layer < 32 ? LayerMask{impl_->layerMatrix[layer]} : LayerMask::Everything();
}

void PhysicsWorld::ResetLayerCollisions() {
  impl_->layerMatrix.fill(0xffffffffu);
  RefilterAll();
}

uint64_t PhysicsWorld::generation() const { return impl_->generation; }

void PhysicsWorld::OnFixedStep() { Step(Time::fixedDeltaTime()); }

void PhysicsWorld::Step(float dt) {
  Impl& m = *impl_;
  if (dt <= 0) return;
  m.WorldChanged();
  m.SyncIn(dt);
  if (exactFreeFlight) m.KickFreeBodies(dt, -0.5f);
  // With continuous physics on, Box2D sweeps every dynamic body against static shapes: a
  // time-of-impact test for each body near the ground in every step, a good part of the
  // step's cost with the creatures' many limbs. A body is swept when it asks to be
  // (Rigidbody2D::continuous); the others collide where each step leaves them.
  m.world.SetContinuousPhysics(m.anyContinuous);
  m.inStep = true;
  if (timeBox2d) {
    auto t0 = std::chrono::steady_clock::now();
    m.world.Step(dt, velocityIterations, positionIterations);
    box2dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  } else {
    m.world.Step(dt, velocityIterations, positionIterations);
  }
  m.inStep = false;
  if (exactFreeFlight) m.KickFreeBodies(dt, 0.5f);
  m.SyncOut();
  m.WorldChanged();
  m.Deliver();
}

void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : impl_->colliders)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld::OnComponentGone(Component* c) {
  // Normally OnDisable has let go already; this covers components freed without it.
  Impl& m = *impl_;
  if (auto* rb = dynamic_cast<Rigidbody2D*>(c); rb && rb->world_ == this) rb->OnDisable();
  else if (auto* col = dynamic_cast<Collider2D*>(c); col && col->world_ == this) col->OnDisable();
  else if (auto* j = dynamic_cast<Joint2D*>(c); j && j->world_ == this) j->OnDisable();
  std::erase(m.bodies, c);
  std::erase(m.colliders, c);
  m.ShapesChanged();
  std::erase(m.joints, c);
}

// ---- before the step

void PhysicsWorld::Impl::SortBodies() {
  // Depths change only with the hierarchy or the list of bodies.
  if (!bodiesUnsorted && sortedAt == detail::HierarchyGeneration()) return;
  sortedAt = detail::HierarchyGeneration();
  for (Rigidbody2D* rb : bodies) {
    int d = 0;
    for (const Transform* t = rb->gameObject()->transform.parent(); t; t = t->parent()) ++d;
    rb->depth_ = d;
  }
  // Parents write their pose first, so that a child's world pose is final when written.
  if (!std::is_sorted(bodies.begin(), bodies.end(), [](auto* a, auto* b) { return a->depth_ < b->depth_; }))
    std::stable_sort(bodies.begin(), bodies.end(), [](auto* a, auto* b) { return a->depth_ < b->depth_; });
  bodiesUnsorted = false;
}

void PhysicsWorld::Impl::SyncIn(float dt) {
  // Re-parenting at run time can change the order; the depths are cheap to recount.
  SortBodies();

  anyContinuous = false;
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body_;
    rb->ApplySettings();
    anyContinuous = anyContinuous || rb->continuous;
    // The object was moved by hand since the last step: the body follows.
    const Transform& t = rb->gameObject()->transform;
    Vec2 p = t.position().xy();
    float r = t.rotation();
    if (p.x != rb->syncedPos_.x || p.y != rb->syncedPos_.y || r != rb->syncedRot_) {
      b->SetTransform(ToB2(p), AngleToB2(r));
      b->SetAwake(true);
      rb->syncedPos_ = p;
      rb->syncedRot_ = r;
    }
    if (rb->hasMove_ || rb->hasMoveRot_) {
      rb->moving_ = true;
      rb->savedVelocity_ = rb->velocity();
      rb->savedAngularVelocity_ = rb->angularVelocity();
      if (rb->hasMove_) b->SetLinearVelocity(ToB2((rb->moveTarget_ - p) / dt));
      if (rb->hasMoveRot_) b->SetAngularVelocity(AngleToB2((rb->moveRotTarget_ - r) / dt));
      b->SetAwake(true);
      rb->hasMove_ = rb->hasMoveRot_ = false;
    }
  }

  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider2D* c = colliders[i];
    if (c->fixtures_.empty() && !c->body_) {
      c->Attach();  // its shape was empty or its body went away
      continue;
    }
    const Object* o = c->gameObject();
    if (c->isTrigger != c->trigger_) {
      c->Refresh();
      continue;
    }
    Vec3 s = o->transform.lossyScale();
    if (s.x != c->scale_.x || s.y != c->scale_.y) {
      c->Refresh();
      continue;
    }
    if (o->layer != c->layer_) {
      c->layer_ = o->layer;
      ShapesChanged();
      for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    if (c->friction != c->friction_ || c->bounciness != c->bounciness_) {
      c->friction_ = c->friction;
      c->bounciness_ = c->bounciness;
      for (b2Fixture* f : c->fixtures_) {
        f->SetFriction(c->friction);
        f->SetRestitution(c->bounciness);
      }
    }
    if (c->ownsBody_) {
      const Transform& t = o->transform;
      Vec2 p = t.position().xy();
      float r = t.rotation();
      if (p.x != c->staticPos_.x || p.y != c->staticPos_.y || r != c->staticRot_) {
        c->body_->SetTransform(ToB2(p), AngleToB2(r));
        c->staticPos_ = p;
        c->staticRot_ = r;
      }
    }
  }

  for (Joint2D* j : joints) {
    if (j->joint_ && j->connectedBody.get() != j->builtWith_) j->Destroy();
    if (!j->joint_) j->Build();
    if (j->joint_) j->Sync();
  }
}

void PhysicsWorld::Impl::KickFreeBodies(float dt, float half) {
  b2Vec2 g = world.GetGravity();
  bool before = half < 0;
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body_;
    if (before) {
      rb->kicked_ = false;
      if (b->GetType() != b2_dynamicBody || !b->IsAwake() || !b->IsEnabled() || rb->moving_ || b->GetJointList() ||
          b->GetGravityScale() == 0)
        continue;
      bool touching = false;
      for (b2ContactEdge* ce = b->GetContactList(); ce && !touching; ce = ce->next)
        touching = ce->contact->IsTouching() && !ce->contact->GetFixtureA()->IsSensor() &&
                   !ce->contact->GetFixtureB()->IsSensor();
      if (touching) continue;
      rb->kicked_ = true;
    } else if (!rb->kicked_) {
      continue;
    }
    b->SetLinearVelocity(b->GetLinearVelocity() + (half * dt * b->GetGravityScale()) * g);
  }
}

// ---- after the step

void PhysicsWorld::Impl::SyncOut() {
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body_;
    if (rb->moving_) {
      rb->moving_ = false;
      b->SetLinearVelocity(ToB2(rb->savedVelocity_));
      b->SetAngularVelocity(AngleToB2(rb->savedAngularVelocity_));
    }
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    Vec2 p = FromB2(b->GetPosition());
    float r = AngleFromB2(b->GetAngle());
    Transform& t = rb->gameObject()->transform;
    if (!t.parent()) {
      t.SetLocalPosition({p.x, p.y, t.localPosition().z});
      t.SetLocalRotation(r);
      rb->syncedPos_ = p;
      rb->syncedRot_ = r;
    } else {
      if (rb->syncedPos_.x == p.x && rb->syncedPos_.y == p.y && rb->syncedRot_ == r && !b->IsAwake()) {
        // Asleep and unmoved; only a moving parent could have shifted it.
        Vec3 now = t.position();
        if (now.x == p.x && now.y == p.y) continue;
      }
      t.SetRotation(r);
      t.SetPosition(p);
      // Read back what the transform holds, so that rounding is not taken for a move.
      rb->syncedPos_ = t.position().xy();
      rb->syncedRot_ = t.rotation();
    }
  }
}

void PhysicsWorld::Impl::FillCollision(b2Contact* c, Collider2D* a, Collider2D* b, Collision2D& out) const {
  out.collider = b;
  out.otherCollider = a;
  out.rigidbody = b->rigidbody_;
  out.otherRigidbody = a->rigidbody_;
  out.gameObject = b->gameObject();
  out.contacts.count = 0;
  b2Body* ba = c->GetFixtureA()->GetBody();
  b2Body* bb = c->GetFixtureB()->GetBody();
  b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
  int n = c->GetManifold()->pointCount;
  if (n > 0) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    Vec2 normal = -Vec2{wm.normal.x, wm.normal.y};  // Box2D's points from a to b
    for (int i = 0; i < n && i < 2; ++i) {
      out.contacts.items[i] = {FromB2(wm.points[i]), normal, LenFromB2(wm.separations[i])};
    }
    out.contacts.count = std::min(n, 2);
    at = wm.points[0];
  }
  out.relativeVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
}

namespace {
Collision2D Mirror(const Collision2D& c) {
  Collision2D m = c;
  std::swap(m.collider, m.otherCollider);
  std::swap(m.rigidbody, m.otherRigidbody);
  m.gameObject = m.collider ? m.collider->gameObject() : nullptr;
  for (int i = 0; i < m.contacts.count; ++i) m.contacts.items[i].normal = -m.contacts.items[i].normal;
  m.relativeVelocity = -m.relativeVelocity;
  return m;
}
}  // namespace

void PhysicsWorld::Impl::BeginContact(b2Contact* c) {
  Collider2D* a = ColliderOf(c->GetFixtureA());
  Collider2D* b = ColliderOf(c->GetFixtureB());
  if (!a || !b) return;
  bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  touching.push_back({c, a, b, sensor, true});
  Event& e = events.emplace_back();
  e.kind = Kind::Enter;
  e.sensor = sensor;
  e.a = a;
  e.b = b;
  // Taken now, before the solver resolves the impact.
  FillCollision(c, a, b, e.seenByA);
}

void PhysicsWorld::Impl::EndContact(b2Contact* c) {
  auto it = std::find_if(touching.begin(), touching.end(), [c](const Touch& t) { return t.contact == c; });
  if (it == touching.end()) return;
  Touch t = *it;
  *it = touching.back();
  touching.pop_back();
  ++touchGeneration;
  Event& e = events.emplace_back();
  e.kind = Kind::Exit;
  e.sensor = t.sensor;
  e.a = t.a;
  e.b = t.b;
  e.seenByA = Collision2D{};
  e.seenByA.collider = t.b;
  e.seenByA.otherCollider = t.a;
  e.seenByA.rigidbody = t.b->rigidbody_;
  e.seenByA.otherRigidbody = t.a->rigidbody_;
  e.seenByA.gameObject = t.b->gameObject();
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return true;
  if (!LayersCollide(layerMatrix, a->layer_, b->layer_)) return false;
  const auto& shorter = a->ignored_.size() <= b->ignored_.size() ? a->ignored_ : b->ignored_;
  const Collider2D* other = &shorter == &a->ignored_ ? b : a;
  for (auto& r : shorter)
    if (r.get() == other) return false;
  return true;
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* j) {
  if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) {
    jc->joint_ = nullptr;
    jc->builtWith_ = nullptr;
  }
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* f) {
  ShapesChanged();
  if (Collider2D* c = ColliderOf(f)) std::erase(c->fixtures_, f);
}

// ---- delivery

namespace {
template <class F>
void SendToSide(Collider2D* own, F&& call) {
  // A hook may add components, or destroy this very object at once: index loops that
  // look again after every call.
  auto sendTo = [&](const Ref<Object>& o) {
    for (size_t i = 0; o && o->activeInHierarchy() && i < o->components().size(); ++i)
      call(o->components()[i].get());
  };
  Ref<Object> o = own->gameObject();
  Rigidbody2D* rb = own->attachedRigidbody();
  Ref<Object> ro = rb && rb->gameObject() != o.get() ? rb->gameObject() : nullptr;
  sendTo(o);
  sendTo(ro);
}

// Whether a component on the collider's side has a stay hook of its own (see SendToSide).
bool SideHearsStay(const Collider2D* own, bool trigger) {
  auto hears = [trigger](const Object* o) {
    if (!o || !o->activeInHierarchy()) return false;
    for (auto& c : o->components())
      if (c->HasStayHook(trigger)) return true;
    return false;
  };
  const Object* o = own->gameObject();
  const Rigidbody2D* rb = own->attachedRigidbody();
  return hears(o) || (rb && rb->gameObject() != o && hears(rb->gameObject()));
}
}  // namespace

void PhysicsWorld::Impl::Deliver() {
  // Enter and exit, in the order Box2D reported them. Hooks may end more contacts (by
  // switching colliders off); those land at the back of the list and go out too.
  for (size_t i = 0; i < events.size(); ++i) {
    Collider2D* a = events[i].a.get();
    Collider2D* b = events[i].b.get();
    if (!a || !b) continue;
    bool enter = events[i].kind == Kind::Enter;
    if (events[i].sensor) {
      SendToSide(a, [&](Component* c) { enter ? c->OnTriggerEnter2D(b) : c->OnTriggerExit2D(b); });
      if (events[i].b.get() && events[i].a.get())
        SendToSide(b, [&](Component* c) { enter ? c->OnTriggerEnter2D(a) : c->OnTriggerExit2D(a); });
    } else {
      Collision2D seenByA = events[i].seenByA;
      SendToSide(a, [&](Component* c) { enter ? c->OnCollisionEnter2D(seenByA) : c->OnCollisionExit2D(seenByA); });
      if (events[i].b.get() && events[i].a.get()) {
        Collision2D seenByB = Mirror(seenByA);
        SendToSide(b, [&](Component* c) { enter ? c->OnCollisionEnter2D(seenByB) : c->OnCollisionExit2D(seenByB); });
      }
    }
  }
  events.clear();

  // Stay, for every contact that touched before this step and still does.
  touchingSnapshot = touching;
  unsigned generation = touchGeneration;
  for (const Touch& t : touchingSnapshot) {
    if (t.fresh) continue;
    // A hook may end contacts (switching colliders off, destroying objects at once):
    // only those still listed are safe to report.
    auto stillTouching = [&] {
      return generation == touchGeneration ||
             std::any_of(touching.begin(), touching.end(), [&](const Touch& x) { return x.contact == t.contact; });
    };
    if (!stillTouching()) continue;
    // Nothing on either side listens: no points to work out and no calls to make.
    if (!SideHearsStay(t.a, t.sensor) && !SideHearsStay(t.b, t.sensor)) continue;
    if (t.sensor) {
      SendToSide(t.a, [&](Component* c) { c->OnTriggerStay2D(t.b); });
      if (stillTouching()) SendToSide(t.b, [&](Component* c) { c->OnTriggerStay2D(t.a); });
    } else {
      Collision2D seenByA;
      FillCollision(t.contact, t.a, t.b, seenByA);
      SendToSide(t.a, [&](Component* c) { c->OnCollisionStay2D(seenByA); });
      Collision2D seenByB = Mirror(seenByA);
      if (stillTouching()) SendToSide(t.b, [&](Component* c) { c->OnCollisionStay2D(seenByB); });
    }
  }
  for (Touch& t : touching) t.fresh = false;
  // Exits recorded by the hooks above wait for the next delivery.
}

}  // namespace eng
