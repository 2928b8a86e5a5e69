#pragma once
// The scene: owns its objects, runs the lifecycle in creation order, copies templates,
// and destroys at the end of the frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace eng {

template <class T>
class Singleton;

// A room that lives beside the scene's objects (the physics world, the renderer's
// lists...). The scene calls it at fixed points of the frame.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void OnFixedStep() {}        // after FixedUpdate and the sequences waiting for the step
  virtual void OnLateFrame() {}        // after LateUpdate
  virtual void OnComponentGone(Component*) {}  // a component is about to be freed
};

class Scene {
 public:
  // A scene that does not run keeps templates: no lifecycle calls happen in it.
  explicit Scene(std::string name = "Scene", bool running = true);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool running() const { return running_; }

  Object* CreateObject(const std::string& name, Object* parent = nullptr);
  // Deep copy of a template (from any scene). References inside the template point
  // inside the copy; every other reference is kept.
  Object* Instantiate(const Object* tmpl, std::optional<Vec3> position = std::nullopt,
                      std::optional<float> angle = std::nullopt, Transform* parent = nullptr);
  template <class T>
  T* Instantiate(const T* componentTemplate, std::optional<Vec3> position = std::nullopt,
                 std::optional<float> angle = std::nullopt, Transform* parent = nullptr) {
    const Object* src = componentTemplate->gameObject();
    Object* copy = Instantiate(src, position, angle, parent);
    return copy ? static_cast<T*>(MatchingComponent(src, componentTemplate, copy)) : nullptr;
  }

  // Takes effect at the end of the frame in which `delay` seconds of game time have passed.
  void Destroy(Object* o, float delay = 0);
  void Destroy(Component* c, float delay = 0);
  // At once, with OnDisable and OnDestroy; for templates, tests and tear-down.
  void DestroyImmediate(Object* o);

  // Keeps a root object across scene loads.
  void DontDestroyOnLoad(Object* o);
  bool IsPersistent(const Object* o) const;
  // Moves the persistent roots of `from` into this scene, with the scene singletons among
  // them, and takes over its clock: game time, and the waits and delayed calls the roots
  // carry, run on as if nothing had changed.
  void AdoptPersistent(Scene& from);

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  Object* Find(const std::string& pathOrName) const;
  Object* FindWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (auto* c = r->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  // Creatures look for one another several times in every step: the walk over the
  // whole scene is kept until an object is switched, re-parented, made or destroyed,
  // or a component is added or ended anywhere.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    FoundCache& found = FoundCacheFor(detail::TypeSlot<T>(), includeInactive);
    if (!found.Fresh()) {
      found.items.clear();
      std::vector<T*> v;
      for (auto& r : roots_) {
        v.clear();
        r->CollectInChildren<T>(v, includeInactive);
        for (T* t : v) found.items.push_back(static_cast<void*>(t));
      }
      found.Stamp();
    }
    std::vector<T*> out;
    out.reserve(found.items.size());
    for (void* p : found.items) out.push_back(static_cast<T*>(p));
    return out;
  }

  // One frame of `realDt` seconds of real time: fixed steps owed, updates, late
  // updates, sequences, delayed calls, destruction.
  void Frame(double realDt);

  // Asked by every physics query: a system once found is kept by its type, as systems
  // are only ever added.
  template <class T>
  T* GetSystem() const {
    const size_t slot = detail::TypeSlot<T>();
    if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1);
    SystemSlot& kept = systemBySlot_[slot];
    if (kept.system) return static_cast<T*>(kept.system);
    // A system the scene does not have is asked for too (an arena without hazards, every
    // step): the answer stands until another system is added.
    if (kept.missingAt == systems_.size()) return nullptr;
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        kept.system = t;
        return t;
      }
    kept.missingAt = systems_.size();
    return nullptr;
  }
  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }

  // The scene the game is playing now: the one whose frame is running, else the one the
  // loop or a test made current.
  static Scene* current();
  static void SetCurrent(Scene* s);

  // The registered instance of the scene singleton whose type has this slot
  // (detail::TypeSlot<T>()), or null; Singleton<T>::Of(scene) asks it.
  Component* SingletonAt(size_t typeSlot) const;

  // This scene's game clock (what eng::Time reads while the scene is current).
  Time::Clock& clock() { return clock_; }
  const Time::Clock& clock() const { return clock_; }

  size_t ComponentCount() const;

 private:
  friend class Object;
  friend class Component;
  friend class Transform;
  template <class T>
  friend class Singleton;

  void Register(Component* c);
  void RegisterSingleton(size_t typeSlot, Component* c);
  void OnActivated(Object* o);
  void OnDeactivated(Object* o);
  void AwakeAndEnable(Component* c);
  void RunStarts();
  void FixedStep();
  void ProcessDestroys();
  void DestroyNow(Object* o);
  void DestroyComponentNow(Component* c);
  void Unregister(Component* c);
  void UnregisterTree(Object* o);
  void ReleaseTree(Object* o);
  // Stops a component's work and sends its last hooks; the memory stays until freed.
  void EndLife(Component* c);
  void Attach(std::unique_ptr<Object> o, Object* parent);
  std::unique_ptr<Object> Detach(Object* o);
  static Component* MatchingComponent(const Object* src, const Component* c, Object* copy);

  // What FindObjectsOfType found for one type, and the counts it was found at.
  struct FoundCache {
    uint64_t hierarchyAt = 0, componentsAt = 0;
    std::vector<void*> items;  // each a T* of the slot's type
    bool Fresh() const {
      return hierarchyAt == detail::HierarchyGeneration() && componentsAt == detail::ComponentGeneration();
    }
    void Stamp() {
      hierarchyAt = detail::HierarchyGeneration();
      componentsAt = detail::ComponentGeneration();
    }
  };
  FoundCache& FoundCacheFor(size_t typeSlot, bool includeInactive) const;

  std::string name_;
  bool running_;
  Time::Clock clock_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Component*> order_;  // creation order; holes are compacted after the frame
  // Beside each entry of order_: Start ran; it may hold sequences or delayed calls.
  enum : uint8_t { kStarted = 1, kBusy = 2 };
  std::vector<uint8_t> flags_;
  size_t unstarted_ = 0;
  // The counts (hierarchy, components, enables) before the last look for components to
  // start; while they stand still, the components left unstarted stay unstartable.
  uint64_t startsLookedAt_[3] = {0, 0, 0};  // entries of order_ without kStarted: none, and starting has nothing to look at
  bool orderHasHoles_ = false;
  // The entries of order_ flagged kBusy, by index; a pass over the sequences and delayed
  // calls reads these instead of every component. Every place that sets or clears kBusy
  // (Register, MarkBusy, ResumeBusy, the compaction after the frame) keeps it in step.
  std::vector<size_t> busy_;
  // The entries of order_ whose type has a FixedUpdate, an Update, a LateUpdate of its
  // own, by index; most have none of the three. Register appends (the highest index yet)
  // and the compaction after the frame rebuilds them, as it moves the indices.
  std::vector<size_t> fixedUpdaters_, updaters_, lateUpdaters_;
  // Puts entry i of order_ on the lists of its flags and its type's passes.
  void AddToPassLists(size_t i);
  void MarkBusy(const Component* c);
  void ResumeBusy(Sequence::Point point, bool invokes);
  struct PendingDestroy {
    Ref<Object> object;
    Ref<Component> component;
    double due;
  };
  std::vector<PendingDestroy> pending_;
  std::vector<Ref<Object>> persistent_;
  std::vector<Ref<Component>> singletons_;  // by type slot
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  mutable std::vector<FoundCache> found_;  // by type slot, twice: active only, then all
  struct SystemSlot {
    void* system = nullptr;  // a T* of the slot's type, once found
    size_t missingAt = SIZE_MAX;  // the count of systems when none was of the type
  };
  mutable std::vector<SystemSlot> systemBySlot_;
};

}  // namespace eng
