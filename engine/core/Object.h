#pragma once
// Scene objects, their transforms and their components.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace eng {

class Scene;
class Object;
class Component;

namespace detail {
// Counts every switch of an object and every change of parent; answers about the
// hierarchy cached at another count are stale.
inline uint64_t& HierarchyGeneration() {
  static uint64_t generation = 1;
  return generation;
}
inline void HierarchyChanged() { ++HierarchyGeneration(); }
// Counts every component added to an object, ended or taken off it; lists of
// components found at another count are stale.
inline uint64_t& ComponentGeneration() {
  static uint64_t generation = 1;
  return generation;
}
inline void ComponentsChanged() { ++ComponentGeneration(); }
// Counts every component woken or switched on or off; with the two counts above, a
// component that could not start at one count cannot start while all three stand still.
inline uint64_t& EnableGeneration() {
  static uint64_t generation = 1;
  return generation;
}
inline void EnablesChanged() { ++EnableGeneration(); }
// A small number of its own for every type a scene is asked about, to index its caches.
size_t NextTypeSlot();
template <class T>
size_t TypeSlot() {
  static const size_t slot = NextTypeSlot();
  return slot;
}
enum : uint8_t {
  kFixedUpdatePass = 1,
  kUpdatePass = 2,
  kLateUpdatePass = 4,
  kCollisionStayHook = 8,
  kTriggerStayHook = 16,
  kAllSteps = kFixedUpdatePass | kUpdatePass | kLateUpdatePass,
  kAllPasses = kAllSteps | kCollisionStayHook | kTriggerStayHook,
};
// Which of FixedUpdate, Update and LateUpdate, OnCollisionStay2D and OnTriggerStay2D
// type T (or a base between it and Component) defines. Where the answer cannot be read
// (a call hidden or overloaded in T) it counts as defined.
template <class T>
uint8_t PassesOf();
template <class T>
T* StampPasses(T* c);
}  // namespace detail
class Collider2D;
struct Collision2D;
struct ParticleHit;

// Position (x, y, z), rotation about z in degrees (counter-clockwise), scale; parent and
// children. The world values (position, rotation, scale, the axes) are worked out from
// the parent chain when first asked for and kept until a local value of this transform,
// or of one above it, changes or the chain is re-parented: a change marks the transform
// and everything below it that holds kept values.
class Transform {
 public:
  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  // Moves along one axis only, keeping the other and depth (widgets laid out by hand).
  void SetLocalX(float x) { SetLocalPosition(Vec3(x, localPosition_.y, localPosition_.z)); }
  void SetLocalY(float y) { SetLocalPosition(Vec3(localPosition_.x, y, localPosition_.z)); }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Object* object() const { return object_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // A child by name, or a path of names ("Body/Arm"); nullptr when there is none.
  Transform* Find(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;

  Vec3 position() const;
  void SetPosition(Vec3 p);
  void SetPosition(Vec2 p);  // keeps the world depth
  float rotation() const;  // world angle in degrees
  void SetRotation(float degrees);
  Vec3 lossyScale() const;
  Vec2 up() const;     // the local y axis in the world
  Vec2 right() const;  // the local x axis in the world
  void SetUp(Vec2 dir);  // turns the object so its y axis points along dir

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformDirection(Vec2 local) const;  // rotation only
  Vec2 InverseTransformDirection(Vec2 world) const;
  Vec2 TransformVector(Vec2 local) const;  // rotation and scale

  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);

 private:
  friend class Object;
  friend class Scene;
  // The cosine and sine of an angle.
  struct Trig {
    float c = 1, s = 0;
  };
  const Trig& Turn() const;      // of localRotation
  const Trig& TurnBack() const;  // of -localRotation
  Vec2 ToParent(Vec2 local) const;
  float worldZ() const;
  // The local scales multiplied from this transform up, in that order.
  Vec3 ChainScale() const;
  // This transform's kept world values, and those of every transform below it, are
  // stale; the walk skips the branches that keep none.
  void Moved();
  // Something here will be kept: the transforms above learn that one below keeps values.
  void Keeps() const;

  enum : uint8_t {
    kHavePosition = 1,
    kHaveRotation = 2,
    kHaveScale = 4,
    kHaveZ = 8,
    kHaveUp = 16,
    kHaveRight = 32,
    kHaveTurn = 64,
    kHaveTurnBack = 128,
  };
  struct Kept {
    Vec3 position, lossyScale;
    float rotation = 0, worldZ = 0;
    Vec2 up, right;
  };

  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Object* object_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Trig turn_, turnBack_;
  mutable uint8_t have_ = 0;  // which of kept_, turn_ and turnBack_ are up to date
  // This transform or one below it may keep values (so a change must walk down here).
  mutable bool keepsBelow_ = false;
  mutable Kept kept_;
};

class Component {
 public:
  Component();
  // Copies are made by Scene::Instantiate, through Fields(), and in no other way.
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // The component's fields, for loading from content, copying and inspecting (Fields.h).
  virtual void Fields(FieldVisitor&) {}

  // Lifecycle, called by the scene in creation order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contacts, delivered after the physics step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
  virtual void OnParticleCollision(const ParticleHit&) {}

  Object* gameObject() const { return object_; }
  Transform* transform() const;
  Scene* scene() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled and on an object that is active in its hierarchy.
  inline bool isActiveAndEnabled() const;
  // Whether the type has OnCollisionStay2D (OnTriggerStay2D with trigger) of its own:
  // contacts that stay are worked out and reported only to those that do.
  bool HasStayHook(bool trigger) const {
    return passes_ & (trigger ? detail::kTriggerStayHook : detail::kCollisionStayHook);
  }
  const std::string& TypeName() const;

 protected:
  // Runs right before Awake; returning false skips Awake and OnEnable (a duplicate
  // singleton that destroys itself).
  virtual bool OnBeforeAwake() { return true; }

 public:

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInParent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Sequences owned by this component. StartCoroutine runs it up to its first wait.
  int StartCoroutine(Sequence seq);
  void StopCoroutine(int id);
  void StopAllCoroutines();
  int RunningCoroutineCount() const;

  // Delayed calls by name, in game time.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 private:
  friend class Object;
  friend class Scene;
  friend std::shared_ptr<LifeToken> detail::TokenOf(const Component*);
  template <class T>
  friend T* detail::StampPasses(T*);

  struct Running {
    int id;
    Sequence seq;
    bool stopRequested = false;
  };
  struct Delayed {
    std::string name;
    double due;
    float period;  // 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };

  void ResumeSequences(Sequence::Point point);
  void RunInvokes();
  double Now() const;  // game time by the clock of this component's scene
  void DropStoppedSequences();

  Object* object_ = nullptr;
  std::shared_ptr<LifeToken> token_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  size_t orderIndex_ = static_cast<size_t>(-1);
  // The per-frame calls its type has a body of its own for; the scene's passes skip the
  // others. A component made without its type at hand is asked for all of them.
  uint8_t passes_ = detail::kAllPasses;
  int nextSequenceId_ = 1;
  int resumingDepth_ = 0;
  std::vector<Running> sequences_;
  std::vector<Delayed> invokes_;
};

// A component whose only purpose is to be switched on and off; the name the game uses.
using Behaviour = Component;

class Object {
 public:
  std::string name;
  std::string tag;
  int layer = 0;
  Transform transform;

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  Scene* scene() const { return scene_; }
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const {
    return activeCachedAt_ == detail::HierarchyGeneration() ? activeCached_ : FindActiveInHierarchy();
  }
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }
  // Destroy() was called and the object goes at the end of this frame.
  bool isDestroying() const { return destroying_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = detail::StampPasses(c.get());
    AddComponent(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->parent())
      if (auto* c = t->object()->GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* ch : transform.children())
      if (auto* c = ch->object()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  Object* parentObject() const { return transform.parent() ? transform.parent()->object() : nullptr; }
  Object* FindChild(const std::string& path) const {
    Transform* t = transform.Find(path);
    return t ? t->object() : nullptr;
  }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend std::shared_ptr<LifeToken> detail::TokenOf(const Object*);
  explicit Object(Scene* scene, std::string n);

  bool FindActiveInHierarchy() const;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform.children()) ch->object()->CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_ = nullptr;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
  bool active_ = true;
  // activeInHierarchy is asked in every loop of every frame; the answer is kept until
  // any object anywhere is switched or moves to another parent.
  mutable uint64_t activeCachedAt_ = 0;
  mutable bool activeCached_ = true;
  bool destroying_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;  // owned; same order as transform.children
};

template <class T>
uint8_t detail::PassesOf() {
  using Inherited = void (Component::*)();
  uint8_t p = 0;
  if (!requires { { &T::FixedUpdate } -> std::same_as<Inherited>; }) p |= kFixedUpdatePass;
  if (!requires { { &T::Update } -> std::same_as<Inherited>; }) p |= kUpdatePass;
  if (!requires { { &T::LateUpdate } -> std::same_as<Inherited>; }) p |= kLateUpdatePass;
  using CollisionHook = void (Component::*)(const Collision2D&);
  using TriggerHook = void (Component::*)(Collider2D*);
  if (!requires { { &T::OnCollisionStay2D } -> std::same_as<CollisionHook>; }) p |= kCollisionStayHook;
  if (!requires { { &T::OnTriggerStay2D } -> std::same_as<TriggerHook>; }) p |= kTriggerStayHook;
  return p;
}
template <class T>
T* detail::StampPasses(T* c) {
  c->passes_ = PassesOf<T>();
  return c;
}

inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return object_->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return object_->GetComponentsInChildren<T>(inc);
}

}  // namespace eng
