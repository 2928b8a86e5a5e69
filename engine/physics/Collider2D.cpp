#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConvexSplit.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

using namespace physics;

// Maps this collider's local space into the frame of the body that carries it.
struct Collider2D::Frame {
  const Transform* own;
  Vec2 bodyPos;
  float cosR, sinR;  // of minus the body's angle
  float radiusScale;
  b2Vec2 Map(Vec2 local) const {
    Vec2 w = own->TransformPoint(local) - bodyPos;
    return ToB2({w.x * cosR - w.y * sinR, w.x * sinR + w.y * cosR});
  }
};

namespace {

// A shape may reach across the whole world from its body, but no farther.
bool InReach(b2Vec2 v) {
  const float reach = 2 * LenToB2(Physics2D::WorldBound());
  return std::fabs(v.x) <= reach && std::fabs(v.y) <= reach;  // NaN fails too
}

// Whether b2PolygonShape::Set takes these corners without tripping its assertions. It
// welds corners nearer than half the linear slop, wraps the rest in a hull from the
// right-most one, and then needs three corners or more, edges it can normalise and an
// area it can divide by; the same steps here, before Box2D sees the points.
bool HullAccepted(const b2Vec2* vertices, int count) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  b2Vec2 ps[b2_maxPolygonVertices];
  int n = 0;
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < count; ++i) {
    if (!InReach(vertices[i])) return false;
    bool unique = true;
    for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(vertices[i], ps[j]) >= weld * weld;
    if (unique) ps[n++] = vertices[i];
  }
  if (n < 3) return false;
  int i0 = 0;
  for (int i = 1; i < n; ++i)
    if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
  int hull[b2_maxPolygonVertices];
  int m = 0;
  for (int ih = i0;;) {
    if (m == b2_maxPolygonVertices) return false;  // the wrap does not close
    hull[m] = ih;
    int ie = 0;
    for (int j = 1; j < n; ++j) {
      if (ie == ih) {
        ie = j;
        continue;
      }
      b2Vec2 r = ps[ie] - ps[hull[m]], v = ps[j] - ps[hull[m]];
      float c = b2Cross(r, v);
      if (c < 0 || (c == 0 && v.LengthSquared() > r.LengthSquared())) ie = j;
    }
    ++m;
    ih = ie;
    if (ie == i0) break;
  }
  if (m < 3) return false;
  float area2 = 0;
  for (int i = 0; i < m; ++i) {
    b2Vec2 a = ps[hull[i]], b = ps[hull[(i + 1) % m]];
    if ((b - a).LengthSquared() <= b2_epsilon * b2_epsilon) return false;
    area2 += b2Cross(a - ps[hull[0]], b - ps[hull[0]]);
  }
  // Box2D only needs the area above its epsilon; slivers thinner than the weld
  // distance are no ground to stand on either.
  return area2 >= 4 * b2_linearSlop * b2_linearSlop;
}

// Whether a body keeps an inertia above 0 with this shape on it. Box2D sums the
// shapes' inertia about the body's origin and takes the centre of mass back out, in
// floats: a shape far from its body for its size loses all of it there, and Box2D fails
// an assertion. Kept well clear of that, a body of such shapes is safe too.
bool MassHolds(const b2Shape& shape) {
  b2MassData md;
  shape.ComputeMass(&md, 1);
  if (md.mass == 0 && md.I == 0) return true;  // an edge weighs nothing
  float far = md.mass * b2Dot(md.center, md.center);
  float own = md.I - far;
  return md.mass > 0 && std::isfinite(md.I) && std::isfinite(far) && own > 1e-5f * far;
}

}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::Fields(FieldVisitor& v) {
  v("isTrigger", isTrigger);
  v("offset", offset);
  v("density", density);
  v("friction", friction);
  v("bounciness", bounciness);
}

void Collider2D::OnEnable() {
  world_ = &PhysicsWorld::Of(*scene());
  world_->impl().colliders.push_back(this);
  Attach();
}

void Collider2D::OnDisable() {
  if (!world_) return;
  Detach();
  std::erase(world_->impl().colliders, this);
  world_ = nullptr;
}

namespace {
Rigidbody2D* OwnerOf(const Object* o) {
  for (const Transform* t = &o->transform; t; t = t->parent())
    if (auto* rb = t->object()->GetComponent<Rigidbody2D>(); rb && rb->hasBody()) return rb;
  return nullptr;
}
}  // namespace

void Collider2D::Attach() {
  if (!world_ || !fixtures_.empty()) return;
  auto& impl = world_->impl();
  const Transform& own = gameObject()->transform;
  rigidbody_ = OwnerOf(gameObject());
  const Transform& bodyT = rigidbody_ ? rigidbody_->gameObject()->transform : own;
  Vec2 bodyPos = bodyT.position().xy();
  float bodyRot = bodyT.rotation();
  if (rigidbody_) {
    body_ = rigidbody_->body_;
    ownsBody_ = false;
    // The body may lag behind a transform moved since the last step.
    bodyPos = rigidbody_->syncedPos_;
    bodyRot = rigidbody_->syncedRot_;
  } else {
    if (!Physics2D::InWorld(bodyPos)) {
      Log::Warning(TypeName() + " on " + gameObject()->name + ": outside the world, no shape");
      return;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(bodyPos);
    def.angle = AngleToB2(bodyRot);
    body_ = impl.world.CreateBody(&def);
    ownsBody_ = true;
    staticPos_ = bodyPos;
    staticRot_ = bodyRot;
  }
  Vec3 s = own.lossyScale();
  scale_ = {s.x, s.y};
  float r = -bodyRot * kDeg2Rad;
  Frame frame{&own, bodyPos, std::cos(r), std::sin(r), std::max(std::fabs(s.x), std::fabs(s.y))};

  std::vector<b2Shape*> shapes;
  BuildShapes(frame, shapes);
  layer_ = gameObject()->layer;
  trigger_ = isTrigger;
  friction_ = friction;
  bounciness_ = bounciness;
  for (b2Shape* shape : shapes) {
    std::unique_ptr<b2Shape> owned(shape);
    if (rigidbody_ && !MassHolds(*shape)) {
      Log::Warning(TypeName() + " on " + gameObject()->name + ": too small for how far it lies from its body, no shape");
      continue;
    }
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = std::max(density, 1e-4f);
    fd.friction = friction;
    fd.restitution = bounciness;
    fd.isSensor = isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(body_->CreateFixture(&fd));
  }
  impl.WorldChanged();
  impl.ShapesChanged();
  if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::Detach() {
  if (!world_) return;
  auto& impl = world_->impl();
  impl.WorldChanged();
  impl.ShapesChanged();
  if (body_) {
    if (ownsBody_) {
      impl.world.DestroyBody(body_);  // says goodbye to our fixtures
    } else {
      for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    }
  }
  fixtures_.clear();
  if (rigidbody_ && rigidbody_->body_) rigidbody_->ApplyMass();
  body_ = nullptr;
  ownsBody_ = false;
  rigidbody_ = nullptr;
}

void Collider2D::Refresh() {
  if (!world_) return;
  Detach();
  Attach();
}

void Collider2D::SetIsTrigger(bool t) {
  isTrigger = t;
  if (trigger_ != t) Refresh();
}

Rect Collider2D::bounds() const {
  if (fixtures_.empty()) {
    Vec2 p = gameObject()->transform.position().xy();
    return {p.x, p.y, 0, 0};
  }
  b2AABB box;
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    b2AABB a;
    f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), 0);
    if (f->GetType() != b2Shape::e_circle) {
      // Box2D pads polygons and edges with a thin skin; the collider is the outline.
      b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
      a.lowerBound += skin;
      a.upperBound -= skin;
    }
    if (first) box = a;
    else box.Combine(a);
    first = false;
  }
  Vec2 lo = FromB2(box.lowerBound), hi = FromB2(box.upperBound);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  b2Vec2 q = ToB2(p);
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(q)) return true;
  return false;
}

Vec2 Collider2D::ClosestPoint(Vec2 p) const {
  if (fixtures_.empty() || OverlapPoint(p)) return p;
  b2CircleShape point;
  point.m_radius = 0;
  b2DistanceInput in;
  in.proxyB.Set(&point, 0);
  in.transformB.Set(ToB2(p), 0);
  in.useRadii = true;
  float best = b2_maxFloat;
  b2Vec2 bestPoint = ToB2(p);
  for (b2Fixture* f : fixtures_) {
    in.proxyA.Set(f->GetShape(), 0);
    // Measure to the outline itself, not to Box2D's skin around polygons and edges.
    if (f->GetType() != b2Shape::e_circle) in.proxyA.m_radius = 0;
    in.transformA = f->GetBody()->GetTransform();
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance < best) {
      best = out.distance;
      bestPoint = out.pointA;
    }
  }
  return FromB2(bestPoint);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  if (!world_) return false;
  for (auto& t : world_->impl().touching)
    if ((t.a == this && t.b == other) || (t.b == this && t.a == other)) return true;
  return false;
}

bool Collider2D::IsTouchingLayers(LayerMask mask) const {
  if (!world_) return false;
  for (auto& t : world_->impl().touching) {
    if (t.a == this && mask.Contains(t.b->layer())) return true;
    if (t.b == this && mask.Contains(t.a->layer())) return true;
  }
  return false;
}

// ---- shapes

void BoxCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("size", size);
}

void BoxCollider2D::BuildShapes(const Frame& fr, std::vector<b2Shape*>& out) const {
  Vec2 h{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
  Vec3 sc = fr.own->lossyScale();
  if (h.x * std::fabs(sc.x) < 1e-3f || h.y * std::fabs(sc.y) < 1e-3f) {
    Log::Warning("BoxCollider2D on " + gameObject()->name + ": size too small, no shape");
    return;
  }
  b2Vec2 v[4] = {fr.Map(offset + Vec2{-h.x, -h.y}), fr.Map(offset + Vec2{h.x, -h.y}),
                 fr.Map(offset + Vec2{h.x, h.y}), fr.Map(offset + Vec2{-h.x, h.y})};
  if (!HullAccepted(v, 4)) {
    Log::Warning("BoxCollider2D on " + gameObject()->name + ": too large, too thin or outside the world, no shape");
    return;
  }
  auto* s = new b2PolygonShape;
  s->Set(v, 4);
  out.push_back(s);
}

void CircleCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("radius", radius);
}

void CircleCollider2D::BuildShapes(const Frame& fr, std::vector<b2Shape*>& out) const {
  float r = std::fabs(radius) * fr.radiusScale;
  if (r < 1e-3f) return;
  b2Vec2 centre = fr.Map(offset);
  if (!InReach(centre) || !(r <= 2 * Physics2D::WorldBound())) {
    Log::Warning("CircleCollider2D on " + gameObject()->name + ": too large or outside the world, no shape");
    return;
  }
  auto* s = new b2CircleShape;
  s->m_p = centre;
  s->m_radius = LenToB2(r);
  out.push_back(s);
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("points", points);
}

namespace {
// The convex pieces Box2D will carry for an outline in metres, each as Box2D's hull
// builder takes it; none, with the reason, when the outline cannot be carried.
std::vector<std::vector<Vec2>> PiecesOf(const std::vector<Vec2>& outline, std::string& why) {
  if (outline.size() > PolygonCollider2D::kMaxPoints) {
    why = std::to_string(outline.size()) + " points, at most " + std::to_string(PolygonCollider2D::kMaxPoints);
    return {};
  }
  for (Vec2 m : outline)
    if (!InReach({m.x, m.y})) {
      why = "the points reach outside the world";
      return {};
    }
  auto pieces = SplitConvex(outline, b2_maxPolygonVertices);
  if (pieces.empty()) {
    why = "the points do not form a simple polygon";
    return {};
  }
  // Box2D's hull builder rejects pieces thinner than its weld distance.
  std::erase_if(pieces, [](const std::vector<Vec2>& piece) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) v[i] = {piece[i].x, piece[i].y};
    return !HullAccepted(v, static_cast<int>(piece.size()));
  });
  if (pieces.empty()) why = "the polygon is too thin to stand on";
  return pieces;
}
}  // namespace

std::string PolygonCollider2D::CheckOutline(const std::vector<Vec2>& points) {
  std::vector<Vec2> metres;
  metres.reserve(points.size());
  for (Vec2 p : points) metres.push_back(p * kMetersPerUnit);
  std::string why;
  if (!points.empty()) PiecesOf(metres, why);
  return why;
}

void PolygonCollider2D::BuildShapes(const Frame& fr, std::vector<b2Shape*>& out) const {
  if (points.empty()) return;
  // Split in the body's frame (metres), where Box2D will judge the pieces.
  std::vector<Vec2> outline;
  outline.reserve(points.size());
  for (Vec2 p : points) {
    b2Vec2 m = fr.Map(p + offset);
    outline.push_back({m.x, m.y});
  }
  std::string why;
  auto pieces = PiecesOf(outline, why);
  if (pieces.empty()) {
    Log::Warning("PolygonCollider2D on " + gameObject()->name + ": " + why + "; no shape");
    return;
  }
  for (auto& piece : pieces) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) v[i] = {piece[i].x, piece[i].y};
    auto* s = new b2PolygonShape;
    s->Set(v, static_cast<int32>(piece.size()));
    out.push_back(s);
  }
}

void EdgeCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("points", points);
}

void EdgeCollider2D::BuildShapes(const Frame& fr, std::vector<b2Shape*>& out) const {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    b2Vec2 a = fr.Map(points[i] + offset), b = fr.Map(points[i + 1] + offset);
    if (!InReach(a) || !InReach(b) || b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
    auto* s = new b2EdgeShape;
    s->SetTwoSided(a, b);
    out.push_back(s);
  }
}

ENG_COMPONENT(BoxCollider2D)
ENG_COMPONENT(CircleCollider2D)
ENG_COMPONENT(PolygonCollider2D)
ENG_COMPONENT(EdgeCollider2D)

}  // namespace eng
