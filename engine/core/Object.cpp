/*
 * Builds the scene tree: transforms that turn local values into world ones, components with their
 * switches, sequences and delayed calls, and objects that own components and child objects. World
 * values are worked out on demand from the parent chain and kept under flag bits, so a local
 * change has to go through a setter, which drops what became stale here and below. Switching an
 * object or giving it another parent compares its activity before and after, and the scene is told
 * only of a difference. Sequences and delayed calls may alter their own lists while running, so
 * entries are marked first and erased after the pass.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

namespace detail {
std::shared_ptr<LifeToken> TokenOf(const Object* o) { return o->token_; }
std::shared_ptr<LifeToken> TokenOf(const Component* c) { return c->token_; }
Object* ObjectOf(Component* c) { return c->gameObject(); }
Component* FindComponentOfType(Object* o, bool (*test)(Component*)) {
  for (auto& c : o->components())
    if (test(c.get())) return c.get();
  return nullptr;
}
}  // namespace detail

// ---------------------------------------------------------------- Transform

Transform* Transform::Find(const std::string& path) const {
  const Transform* t = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts are skipped, so "/Body//Arm/" finds the same as "Body/Arm", and an empty path
    // gives this transform.
    if (!part.empty()) {
      // Among children of the same name the first wins; a later one is not tried when the rest of
      // the path fails.
      const Transform* next = nullptr;
      for (Transform* c : t->children_)
        if (c->object_->name == part) { next = c; break; }
      if (!next) return nullptr;
      t = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(t);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

// A mirror on one axis reverses the sense of turning, while mirrors on both cancel out: (-1, 1) is
// flipped, (-1, -1) is not.
static bool Flipped(Vec3 s) { return (s.x < 0) != (s.y < 0); }

// Bit for bit the same (a value written again changes nothing; -0 and 0 differ).
template <class T>
static bool SameBits(const T& a, const T& b) {
  // Comparing bits also lets the same NaN written twice count as unchanged, which == would not.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void Transform::SetLocalPosition(Vec3 p) {
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  Moved();
}

void Transform::SetLocalRotation(float degrees) {
  if (SameBits(degrees, localRotation_)) return;
  localRotation_ = degrees;
  Moved();
}

void Transform::SetLocalScale(Vec3 s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  Moved();
}

void Transform::Moved() {
  have_ = 0;
  // A transform that keeps a world value has marked itself and all those above it, so an unmarked
  // one can end the walk. The mark is cleared here and comes back when a value is next kept.
  if (!keepsBelow_) return;
  keepsBelow_ = false;
  for (Transform* c : children_) c->Moved();
}

void Transform::Keeps() const {
  // Above a marked transform all are marked already, so the climb stops at the first one. Without
  // these marks Moved() would stop too early and a child would go on returning an old world value.
  for (const Transform* t = this; t && !t->keepsBelow_; t = t->parent_) t->keepsBelow_ = true;
}

Vec3 Transform::ChainScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  if (!(have_ & kHaveScale)) {
    kept_.lossyScale = ChainScale();
    have_ |= kHaveScale;
    Keeps();
  }
  return kept_.lossyScale;
}

float Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (!(have_ & kHaveRotation)) {
    // A mirrored parent turns its children the other way: under a parent at 10 degrees with scale
    // (-1, 1), a local 30 gives 10 - 30 = -20.
    kept_.rotation = parent_->rotation() + (Flipped(parent_->lossyScale()) ? -localRotation_ : localRotation_);
    have_ |= kHaveRotation;
    Keeps();
  }
  return kept_.rotation;
}

static void CosSin(float deg, float& c, float& s) {
  float r = deg * kDeg2Rad;
  c = std::cos(r);
  s = std::sin(r);
}

static Vec2 Rotate(Vec2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }

static Vec2 RotateDeg(Vec2 v, float deg) {
  float c, s;
  CosSin(deg, c, s);
  return Rotate(v, c, s);
}

const Transform::Trig& Transform::Turn() const {
  // This depends on the local rotation alone, so Keeps() is not needed: a change in a parent
  // leaves it valid.
  if (!(have_ & kHaveTurn)) {
    CosSin(localRotation_, turn_.c, turn_.s);
    have_ |= kHaveTurn;
  }
  return turn_;
}

const Transform::Trig& Transform::TurnBack() const {
  if (!(have_ & kHaveTurnBack)) {
    CosSin(-localRotation_, turnBack_.c, turnBack_.s);
    have_ |= kHaveTurnBack;
  }
  return turnBack_;
}

Vec2 Transform::ToParent(Vec2 l) const {
  const Trig& t = Turn();
  // Scale, then rotation, then position. With scale 2, rotation 90 and position (5, 0), the point
  // (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
  return Rotate({l.x * localScale_.x, l.y * localScale_.y}, t.c, t.s) + localPosition_.xy();
}

float Transform::worldZ() const {
  if (!parent_) return localPosition_.z;
  if (!(have_ & kHaveZ)) {
    // Depths simply add up; the scale of a parent does not touch z.
    kept_.worldZ = parent_->worldZ() + localPosition_.z;
    have_ |= kHaveZ;
    Keeps();
  }
  return kept_.worldZ;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  if (!(have_ & kHavePosition)) {
    Vec2 p = parent_->TransformPoint(localPosition_.xy());
    kept_.position = {p.x, p.y, parent_->worldZ() + localPosition_.z};
    have_ |= kHavePosition;
    Keeps();
  }
  return kept_.position;
}

void Transform::SetPosition(Vec3 p) {
  if (!parent_) { SetLocalPosition(p); return; }
  Vec2 l = parent_->InverseTransformPoint(p.xy());
  SetLocalPosition({l.x, l.y, p.z - parent_->worldZ()});
}

// The depth is what position().z reads, without working out the world x and y for it.
void Transform::SetPosition(Vec2 p) { SetPosition(Vec3(p, worldZ())); }

void Transform::SetRotation(float deg) {
  if (!parent_) { SetLocalRotation(deg); return; }
  // Solves rotation() for the local angle: under a mirrored parent at 10 degrees, a world angle of
  // 40 needs a local -30, as 10 + 30 = 40.
  float rel = deg - parent_->rotation();
  SetLocalRotation(Flipped(parent_->lossyScale()) ? -rel : rel);
}

Vec2 Transform::up() const {
  if (!(have_ & kHaveUp)) {
    Vec3 s = lossyScale();
    // rotation() does not carry the mirror, so the axis itself is reversed: with scale (1, -1) and
    // no rotation, up is (0, -1).
    kept_.up = RotateDeg({0, Flipped(s) && s.y < 0 ? -1.f : 1.f}, rotation());
    have_ |= kHaveUp;
    Keeps();
  }
  return kept_.up;
}

Vec2 Transform::right() const {
  if (!(have_ & kHaveRight)) {
    Vec3 s = lossyScale();
    kept_.right = RotateDeg({Flipped(s) && s.x < 0 ? -1.f : 1.f, 0}, rotation());
    have_ |= kHaveRight;
    Keeps();
  }
  return kept_.right;
}

void Transform::SetUp(Vec2 dir) {
  // A vector this short has no usable angle, so the rotation is left alone.
  if (dir.SqrLength() < 1e-12f) return;
  // The angle is measured from the y axis, counter-clockwise: (0, 1) gives 0, (-1, 0) gives 90 and
  // (1, 0) gives -90.
  SetRotation(std::atan2(-dir.x, dir.y) * kRad2Deg);
}

Vec2 Transform::TransformPoint(Vec2 l) const {
  Vec2 p = l;
  for (const Transform* t = this; t; t = t->parent_) p = t->ToParent(p);
  return p;
}

Vec2 Transform::InverseTransformPoint(Vec2 w) const {
  // Undoes ToParent() step by step, starting from the outermost parent: position off, turn back,
  // divide by scale. A scale of 0 cannot be undone and gives 0 on that axis.
  Vec2 p = parent_ ? parent_->InverseTransformPoint(w) : w;
  const Trig& back = TurnBack();
  p = Rotate(p - localPosition_.xy(), back.c, back.s);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec2 Transform::TransformDirection(Vec2 l) const {
  Vec2 d = TransformVector(l);
  float len = l.Length();
  // Scales in the chain change the length, so the length of the input is put back.
  return d.Normalized() * len;
}

Vec2 Transform::InverseTransformDirection(Vec2 w) const {
  Vec2 o = InverseTransformPoint({0, 0});
  Vec2 d = InverseTransformPoint(w) - o;
  return d.Normalized() * w.Length();
}

// Subtracting the transformed origin cancels every position in the chain.
Vec2 Transform::TransformVector(Vec2 l) const { return TransformPoint(l) - TransformPoint({0, 0}); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A loop of parents would make the walks up the chain endless, so this transform may be neither
  // the new parent nor above it.
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this) {
      Log::Error("cannot parent " + object_->name + " under its own child");
      return;
    }
  // The world pose and the activity are read before Detach(), while the old parent chain still
  // stands.
  Vec3 wp = position();
  float wr = rotation();
  Vec3 ws = lossyScale();
  bool wasActive = object_->activeInHierarchy();
  Scene* scene = object_->scene_;
  Object* newParentObject = newParent ? newParent->object_ : nullptr;
  // Only a parent from another scene changes the scene; with a null parent the object stays in its
  // own.
  if (newParentObject && newParentObject->scene_ != scene) scene->UnregisterTree(object_);
  // The local carries the object from Detach() to Attach(), so no return may come between the two.
  auto owned = scene->Detach(object_);
  if (newParentObject) scene = newParentObject->scene_;
  scene->Attach(std::move(owned), newParentObject);
  if (worldPositionStays) {
    if (parent_) {
      Vec3 ps = parent_->lossyScale();
      // A world scale of 2 under a parent scale of 4 needs a local 0.5. Where the parent has 0
      // there is no quotient, and the old world scale is taken as the local one.
      SetLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
    } else {
      SetLocalScale(ws);
    }
    SetRotation(wr);
    SetPosition(wp);
  }
  bool nowActive = object_->activeInHierarchy();
  if (wasActive != nowActive) {
    if (nowActive) object_->scene_->OnActivated(object_);
    else object_->scene_->OnDeactivated(object_);
  }
}

// ---------------------------------------------------------------- Component

Component::Component() : token_(std::make_shared<LifeToken>()) {}
Component::~Component() {
  // The token is shared and can outlive the component, so its holders can still learn that the
  // component is gone.
  token_->alive = false;
}

Transform* Component::transform() const { return &object_->transform; }
Scene* Component::scene() const { return object_ ? object_->scene_ : nullptr; }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  detail::EnablesChanged();
  // Before Awake, on an inactive object or in a scene that is not running, only the switch is
  // stored and no hook runs here.
  if (!object_ || !object_->scene_->running() || !object_->activeInHierarchy() || !awoken_) return;
  if (e && !enabledCalled_) {
    // Set before the hook, so that a SetEnabled(false) from inside OnEnable() sees it and runs the
    // matching OnDisable().
    enabledCalled_ = true;
    OnEnable();
  } else if (!e && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

const std::string& Component::TypeName() const {
  static const std::string unknown = "Component";
  // typeid of the dereferenced pointer gives the most derived type, which is what the registry is
  // asked for.
  const ComponentType* t = TypeRegistry::Of(typeid(*this));
  return t ? t->name : unknown;
}

int Component::StartCoroutine(Sequence seq) {
  // Ids count up from 1, so 0 tells the caller that nothing was started.
  if (!seq.valid() || seq.done()) return 0;
  if (!object_ || !object_->activeInHierarchy()) {
    Log::Warning("cannot start a sequence on inactive object " + (object_ ? object_->name : std::string("?")));
    return 0;
  }
  int id = nextSequenceId_++;
  sequences_.push_back({id, std::move(seq)});
  object_->scene_->MarkBusy(this);
  // Run at once up to the first wait; the list may grow meanwhile, so find it again.
  resumingDepth_++;
  for (auto& r : sequences_)
    if (r.id == id) {
      // The sequence runs from a local, because its body may start another one and the growing
      // list would move the entry. Nothing is erased while resumingDepth_ is above 0, so the id is
      // still found afterwards.
      Sequence s = std::move(r.seq);
      s.Resume();
      for (auto& r2 : sequences_)
        if (r2.id == id) r2.seq = std::move(s);
      break;
    }
  resumingDepth_--;
  DropStoppedSequences();
  // The id is returned even when the sequence ended in its first run and has already been dropped.
  return id;
}

void Component::StopCoroutine(int id) {
  for (auto& r : sequences_)
    if (r.id == id) r.stopRequested = true;
  DropStoppedSequences();
}

void Component::StopAllCoroutines() {
  for (auto& r : sequences_) r.stopRequested = true;
  DropStoppedSequences();
}

int Component::RunningCoroutineCount() const {
  int n = 0;
  for (auto& r : sequences_) n += (!r.stopRequested && !r.seq.done()) ? 1 : 0;
  return n;
}

void Component::DropStoppedSequences() {
  // A sequence may stop itself (or its owner) while it runs: its frame is freed only
  // once no sequence of this component is being resumed.
  if (resumingDepth_ > 0) return;
  std::erase_if(sequences_, [](const Running& r) { return r.stopRequested || r.seq.done(); });
}

void Component::ResumeSequences(Sequence::Point point) {
  if (sequences_.empty()) return;
  resumingDepth_++;
  // An index survives the list growing, where an iterator would not. The size is read anew each
  // round, so sequences started during the pass are looked at too.
  for (size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].stopRequested || !sequences_[i].seq.WaitOver(point)) continue;
    int id = sequences_[i].id;
    Sequence s = std::move(sequences_[i].seq);
    s.Resume();
    // The list may have grown; the entry keeps its id.
    for (auto& r : sequences_)
      if (r.id == id) { r.seq = std::move(s); break; }
  }
  resumingDepth_--;
  DropStoppedSequences();
}

double Component::Now() const { return object_ ? object_->scene_->clock().time() : Time::time(); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  invokes_.push_back({name, Now() + delay, 0, std::move(fn)});
  if (object_) object_->scene_->MarkBusy(this);
}

void Component::InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn) {
  // A period of 0 means a single call, so a repeating one is held at 1e-4 or more.
  invokes_.push_back({name, Now() + delay, std::max(period, 1e-4f), std::move(fn)});
  if (object_) object_->scene_->MarkBusy(this);
}

void Component::CancelInvoke(const std::string& name) {
  // Entries are only marked, as this may be called from a delayed call while RunInvokes() walks
  // the list.
  for (auto& d : invokes_)
    if (d.name == name) d.cancelled = true;
}
void Component::CancelInvoke() {
  for (auto& d : invokes_) d.cancelled = true;
}
bool Component::IsInvoking(const std::string& name) const {
  for (auto& d : invokes_)
    if (d.name == name && !d.cancelled) return true;
  return false;
}

void Component::RunInvokes() {
  if (invokes_.empty()) return;
  double now = Now();
  // Calls due now; ones added by a call wait for the next pass.
  size_t n = invokes_.size();
  for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled || invokes_[i].due > now + 1e-6) continue;
    // Copied, because the call may add entries and so move the one it came from.
    auto fn = invokes_[i].fn;
    // The next time counts from the last due time, so late passes cause no drift: due at 1.0 with
    // period 0.5 and run at 2.0, it is due again at 1.5 and runs in the next pass. A single call
    // is marked before it runs, so IsInvoking() no longer counts it.
    if (invokes_[i].period > 0) invokes_[i].due += invokes_[i].period;
    else invokes_[i].cancelled = true;
    if (fn) fn();
    // The call may have destroyed this component, and the remaining ones must then not run.
    if (destroyed_) return;
  }
  std::erase_if(invokes_, [](const Delayed& d) { return d.cancelled; });
}

// ---------------------------------------------------------------- Object

Object::Object(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) { transform.object_ = this; }

Object::~Object() {
  // Marked dead first, so that token holders see it while the children and components are being
  // destroyed.
  token_->alive = false;
  // Children first, as they were made after their parent.
  children_.clear();
  components_.clear();
}

namespace detail {
size_t NextTypeSlot() {
  static size_t next = 0;
  return next++;
}
}  // namespace detail

bool Object::FindActiveInHierarchy() const {
  // The count starts at 1 and a new object's stamp is 0, so its first question is always worked
  // out here.
  const uint64_t now = detail::HierarchyGeneration();
  bool active = true;
  for (const Transform* t = &transform; t && active; t = t->parent()) active = t->object()->active_;
  activeCached_ = active;
  activeCachedAt_ = now;
  return active;
}

void Object::SetActive(bool a) {
  if (active_ == a) return;
  bool was = activeInHierarchy();
  active_ = a;
  // This must come before the second question, which would otherwise get the cached first answer.
  // Under an inactive parent both answers are false and the scene is not told.
  detail::HierarchyChanged();
  bool now = activeInHierarchy();
  if (was == now) return;
  if (now) scene_->OnActivated(this);
  else scene_->OnDeactivated(this);
}

Component* Object::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set before the scene is called, so that Awake() and OnEnable() can reach the
  // object and its transform.
  raw->object_ = this;
  components_.push_back(std::move(c));
  detail::ComponentsChanged();
  scene_->Register(raw);
  // In any other case the component is only stored and registered here, without being woken.
  if (scene_->running() && activeInHierarchy() && !destroying_) scene_->AwakeAndEnable(raw);
  return raw;
}

}  // namespace eng
