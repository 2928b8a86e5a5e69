#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/FieldCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

namespace {
Scene* gCurrent = nullptr;

// Runs one lifecycle call; an error in one component is logged and the game goes on.
template <class F>
void Safely(Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(c->TypeName() + "." + what + " on " + c->gameObject()->name + ": " + e.what());
  }
}
}  // namespace

Scene* Scene::current() { return gCurrent; }
void Scene::SetCurrent(Scene* s) { gCurrent = s; }

Scene::Scene(std::string name, bool running) : name_(std::move(name)), running_(running) {}

Scene::~Scene() {
  // Tear down without lifecycle calls into half-destroyed neighbours: disable first.
  for (auto& r : roots_)
    if (r) r->destroying_ = true;
  while (!roots_.empty()) {
    Object* o = roots_.back().get();
    DestroyNow(o);
  }
  systemBySlot_.clear();
  systems_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

Scene::FoundCache& Scene::FoundCacheFor(size_t typeSlot, bool includeInactive) const {
  size_t i = typeSlot * 2 + (includeInactive ? 1 : 0);
  if (found_.size() <= i) found_.resize(i + 1);
  return found_[i];
}

size_t Scene::ComponentCount() const {
  size_t n = 0;
  for (Component* c : order_) n += c ? 1 : 0;
  return n;
}

Object* Scene::CreateObject(const std::string& name, Object* parent) {
  std::unique_ptr<Object> o(new Object(this, name));
  Object* raw = o.get();
  Attach(std::move(o), parent);
  return raw;
}

void Scene::Attach(std::unique_ptr<Object> o, Object* parent) {
  Object* raw = o.get();
  if (raw->scene_ != this) {
    // Moving between scenes: the components join this scene's order.
    std::vector<Component*> moved;
    std::function<void(Object*)> walk = [&](Object* x) {
      x->scene_ = this;
      for (auto& c : x->components_) moved.push_back(c.get());
      for (auto& ch : x->children_) walk(ch.get());
    };
    walk(raw);
    for (Component* c : moved) Register(c);
  }
  raw->transform.parent_ = parent ? &parent->transform : nullptr;
  raw->transform.Moved();
  detail::HierarchyChanged();
  if (parent) {
    parent->transform.children_.push_back(&raw->transform);
    parent->children_.push_back(std::move(o));
  } else {
    roots_.push_back(std::move(o));
  }
}

std::unique_ptr<Object> Scene::Detach(Object* o) {
  std::unique_ptr<Object> owned;
  Transform* p = o->transform.parent_;
  auto& list = p ? p->object_->children_ : o->scene_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == o) {
      owned = std::move(*it);
      list.erase(it);
      break;
    }
  if (p) std::erase(p->children_, &o->transform);
  o->transform.parent_ = nullptr;
  o->transform.Moved();
  detail::HierarchyChanged();
  return owned;
}

void Scene::Register(Component* c) {
  c->orderIndex_ = order_.size();
  order_.push_back(c);
  bool busy = !c->sequences_.empty() || !c->invokes_.empty();
  if (!c->started_) {
    ++unstarted_;
    std::fill(std::begin(startsLookedAt_), std::end(startsLookedAt_), 0);
  }
  flags_.push_back(static_cast<uint8_t>((c->started_ ? kStarted : 0) | (busy ? kBusy : 0)));
  AddToPassLists(c->orderIndex_);
}

void Scene::AddToPassLists(size_t i) {
  // Each index is the highest yet: the lists stay sorted.
  const uint8_t passes = order_[i]->passes_;
  if (flags_[i] & kBusy) busy_.push_back(i);
  if (passes & detail::kFixedUpdatePass) fixedUpdaters_.push_back(i);
  if (passes & detail::kUpdatePass) updaters_.push_back(i);
  if (passes & detail::kLateUpdatePass) lateUpdaters_.push_back(i);
}

void Scene::MarkBusy(const Component* c) {
  const size_t i = c->orderIndex_;
  if (i >= order_.size() || order_[i] != c || (flags_[i] & kBusy)) return;
  flags_[i] |= kBusy;
  busy_.insert(std::upper_bound(busy_.begin(), busy_.end(), i), i);
}

void Scene::ResumeBusy(Sequence::Point point, bool invokes) {
  // By index: work may make other components busy (or add new ones); those after the one
  // running take their turn in this pass, those before it wait for the next. So after each
  // component the pass goes on from the first busy index above it.
  for (auto at = busy_.begin(); at != busy_.end();) {
    const size_t i = *at;
    Component* c = order_[i];
    if (c) {
      c->ResumeSequences(point);
      // One destroyed at once by its own work keeps its entry until the compaction.
      if (order_[i] == c && invokes) c->RunInvokes();
      if (order_[i] == c && c->sequences_.empty() && c->invokes_.empty()) {
        flags_[i] &= static_cast<uint8_t>(~kBusy);
        busy_.erase(std::lower_bound(busy_.begin(), busy_.end(), i));
      }
    }
    at = std::upper_bound(busy_.begin(), busy_.end(), i);
  }
}

void Scene::Unregister(Component* c) {
  if (c->orderIndex_ < order_.size() && order_[c->orderIndex_] == c) {
    if (!(flags_[c->orderIndex_] & kStarted)) --unstarted_;
    order_[c->orderIndex_] = nullptr;
    orderHasHoles_ = true;
  }
  c->orderIndex_ = static_cast<size_t>(-1);
}

void Scene::UnregisterTree(Object* o) {
  for (auto& c : o->components_) Unregister(c.get());
  for (auto& ch : o->children_) UnregisterTree(ch.get());
}

void Scene::AwakeAndEnable(Component* c) {
  if (c->destroyed_ || c->object_->destroying_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    detail::EnablesChanged();
    bool go = true;
    Safely(c, "Awake", [&] { go = c->OnBeforeAwake(); });
    if (!go || c->object_->destroying_) return;
    Safely(c, "Awake", [&] { c->Awake(); });
  }
  if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && c->object_->activeInHierarchy() && !c->object_->destroying_) {
    c->enabledCalled_ = true;
    Safely(c, "OnEnable", [&] { c->OnEnable(); });
  }
}

void Scene::OnActivated(Object* o) {
  if (!running_ || o->destroying_) return;
  // Components of this object, then the children that are themselves active.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    if (!o->activeInHierarchy()) return;
    AwakeAndEnable(o->components_[i].get());
  }
  for (size_t i = 0; i < o->children_.size(); ++i) {
    Object* ch = o->children_[i].get();
    if (ch->active_ && o->activeInHierarchy()) OnActivated(ch);
  }
}

void Scene::OnDeactivated(Object* o) {
  if (!running_) return;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    c->StopAllCoroutines();
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      Safely(c, "OnDisable", [&] { c->OnDisable(); });
    }
  }
  for (size_t i = 0; i < o->children_.size(); ++i) {
    Object* ch = o->children_[i].get();
    if (ch->active_) OnDeactivated(ch);
  }
}

Component* Scene::MatchingComponent(const Object* src, const Component* c, Object* copy) {
  // Walk the same path of child indices and component index in the copy.
  std::vector<int> path;
  const Object* owner = c->gameObject();
  for (const Object* x = owner; x && x != src; x = x->parentObject()) path.push_back(x->transform.GetSiblingIndex());
  Object* target = copy;
  for (auto it = path.rbegin(); it != path.rend(); ++it) target = target->transform.GetChild(*it)->object();
  for (size_t i = 0; i < owner->components_.size(); ++i)
    if (owner->components_[i].get() == c) return i < target->components_.size() ? target->components_[i].get() : nullptr;
  return nullptr;
}

namespace {

// Points every reference inside the copy at the copy's own objects and components.
class RemapVisitor final : public FieldVisitor {
 public:
  std::map<const Object*, Object*>& objects;
  std::map<const Component*, Component*>& components;
  RemapVisitor(std::map<const Object*, Object*>& o, std::map<const Component*, Component*>& c)
      : objects(o), components(c) {}
  // A Runtime field was not copied: there is nothing of the template's in it.
  bool VisitsRuntimeFields() const override { return false; }
  void Visit(const char*, RefBase& r) override {
    if (r.IsComponentRef()) {
      auto it = components.find(r.TargetComponent());
      if (it != components.end()) r.AssignComponent(it->second);
    } else {
      auto it = objects.find(r.TargetObject());
      if (it != objects.end()) r.AssignObject(it->second);
    }
  }
};

}  // namespace

Object* Scene::Instantiate(const Object* tmpl, std::optional<Vec3> position, std::optional<float> angle,
                           Transform* parent) {
  if (!tmpl) {
    Log::Error("Instantiate: no template");
    return nullptr;
  }
  std::map<const Object*, Object*> objects;
  std::map<const Component*, Component*> components;
  std::vector<Component*> made;
  FieldCopier copier;

  // 1. Copy the tree, switched off so that nothing wakes up half-built.
  std::function<Object*(const Object*, Object*)> copyTree = [&](const Object* src, Object* dstParent) -> Object* {
    Object* o = CreateObject(src->name, dstParent);
    o->tag = src->tag;
    o->layer = src->layer;
    o->transform.SetLocalPosition(src->transform.localPosition());
    o->transform.SetLocalRotation(src->transform.localRotation());
    o->transform.SetLocalScale(src->transform.localScale());
    o->active_ = dstParent ? src->active_ : false;
    detail::HierarchyChanged();
    objects[src] = o;
    for (auto& c : src->components_) {
      if (c->destroyed_) continue;
      const ComponentType* type = TypeRegistry::Of(typeid(*c));
      if (!type) {
        Log::Error("cannot copy component " + std::string(typeid(*c).name()) + " of " + src->name + ": type not registered");
        continue;
      }
      // A fresh one of the type, given the template's fields through the same list that
      // loads them; the template is only read (a list may write a value back as it was).
      auto copy = type->create();
      Component* raw = copy.get();
      if (!copier.Copy(*const_cast<Component*>(c.get()), *raw))
        Log::Error("copying " + type->name + " of " + src->name + ": " + copier.fault());
      raw->enabled_ = c->enabled_;
      raw->object_ = o;
      o->components_.push_back(std::move(copy));
      detail::ComponentsChanged();
      Register(raw);
      components[c.get()] = raw;
      made.push_back(raw);
    }
    for (auto& ch : src->children_) copyTree(ch.get(), o);
    return o;
  };
  Object* root = copyTree(tmpl, nullptr);

  // 2. References into the template now point into the copy.
  RemapVisitor remap(objects, components);
  for (Component* c : made) c->Fields(remap);

  // 3. Place it, then switch it on as the template was.
  if (parent) root->transform.SetParent(parent, false);
  if (position) root->transform.SetPosition(*position);
  if (angle) root->transform.SetRotation(*angle);
  if (tmpl->active_) root->SetActive(true);
  return root;
}

void Scene::Destroy(Object* o, float delay) {
  if (!o) return;
  if (delay <= 0) o->destroying_ = true;
  pending_.push_back({Ref<Object>(o), Ref<Component>(), static_cast<double>(clock_.time()) + delay});
}

void Scene::Destroy(Component* c, float delay) {
  if (!c) return;
  pending_.push_back({Ref<Object>(), Ref<Component>(c), static_cast<double>(clock_.time()) + delay});
}

void Scene::DestroyImmediate(Object* o) {
  if (o) DestroyNow(o);
}

void Scene::DontDestroyOnLoad(Object* o) {
  Object* root = o->transform.root()->object();
  if (!IsPersistent(root)) persistent_.push_back(Ref<Object>(root));
}

Component* Scene::SingletonAt(size_t typeSlot) const {
  if (typeSlot >= singletons_.size()) return nullptr;
  Component* c = singletons_[typeSlot].get();
  // One moved into another scene by a change of parent belongs to that one now.
  return c && c->scene() == this ? c : nullptr;
}

void Scene::RegisterSingleton(size_t typeSlot, Component* c) {
  if (singletons_.size() <= typeSlot) singletons_.resize(typeSlot + 1);
  singletons_[typeSlot] = c;
}

bool Scene::IsPersistent(const Object* o) const {
  for (auto& r : persistent_)
    if (r.get() == o) return true;
  return false;
}

void Scene::AdoptPersistent(Scene& from) {
  for (auto& r : from.persistent_) {
    Object* o = r.get();
    if (!o || o->destroying_) continue;
    from.UnregisterTree(o);
    auto owned = from.Detach(o);
    Attach(std::move(owned), nullptr);  // joins this scene's order
    persistent_.push_back(Ref<Object>(o));
  }
  from.persistent_.clear();
  clock_ = from.clock_;
  // The singletons that came along stay registered, here now; one whose type this scene
  // already has an instance of is a second instance, and its object goes.
  for (size_t slot = 0; slot < from.singletons_.size(); ++slot) {
    Component* c = from.singletons_[slot].get();
    if (!c || c->scene() != this) continue;
    from.singletons_[slot] = nullptr;
    if (SingletonAt(slot)) Destroy(c->gameObject());
    else RegisterSingleton(slot, c);
  }
}

Object* Scene::Find(const std::string& pathOrName) const {
  size_t slash = pathOrName.find('/');
  std::string first = pathOrName.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name != first || r->destroying_) continue;
    if (slash == std::string::npos) return r.get();
    if (Transform* t = r->transform.Find(pathOrName.substr(slash + 1))) return t->object();
  }
  return nullptr;
}

Object* Scene::FindWithTag(const std::string& tag) const {
  std::function<Object*(Object*)> walk = [&](Object* o) -> Object* {
    if (!o->activeInHierarchy()) return nullptr;
    if (o->tag == tag && !o->destroying_) return o;
    for (auto& c : o->children_)
      if (Object* f = walk(c.get())) return f;
    return nullptr;
  };
  for (auto& r : roots_)
    if (Object* f = walk(r.get())) return f;
  return nullptr;
}

void Scene::RunStarts() {
  const uint64_t now[3] = {detail::HierarchyGeneration(), detail::ComponentGeneration(), detail::EnableGeneration()};
  if (std::equal(std::begin(now), std::end(now), std::begin(startsLookedAt_))) return;
  std::copy(std::begin(now), std::end(now), std::begin(startsLookedAt_));
  for (size_t i = 0; i < order_.size() && unstarted_ > 0; ++i) {
    if (flags_[i] & kStarted) continue;
    Component* c = order_[i];
    if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled() || c->object_->destroying_) continue;
    c->started_ = true;
    flags_[i] |= kStarted;
    --unstarted_;
    Safely(c, "Start", [&] { c->Start(); });
  }
}

void Scene::FixedStep() {
  RunStarts();
  // Components added meanwhile wait for the next step.
  const size_t n = fixedUpdaters_.size();
  for (size_t k = 0; k < n; ++k) {
    Component* c = order_[fixedUpdaters_[k]];
    if (c && c->started_ && c->isActiveAndEnabled()) Safely(c, "FixedUpdate", [&] { c->FixedUpdate(); });
  }
  ResumeBusy(Sequence::Point::FixedStep, false);
  // By index: a system may add another (made on first use) while it runs.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep();
}

void Scene::Frame(double realDt) {
  Scene* previous = gCurrent;
  gCurrent = this;
  clock_.BeginFrame(realDt);
  int steps = 0;
  while (clock_.OwesFixedStep() && steps < 20) {
    clock_.BeginFixedStep();
    FixedStep();
    clock_.EndFixedStep();
    steps++;
  }
  clock_.AdvanceGameTime();

  RunStarts();
  // In each pass, components added meanwhile wait for the next frame.
  size_t n = updaters_.size();
  for (size_t k = 0; k < n; ++k) {
    Component* c = order_[updaters_[k]];
    if (c && c->started_ && c->isActiveAndEnabled()) Safely(c, "Update", [&] { c->Update(); });
  }
  ResumeBusy(Sequence::Point::Frame, true);
  n = lateUpdaters_.size();
  for (size_t k = 0; k < n; ++k) {
    Component* c = order_[lateUpdaters_[k]];
    if (c && c->started_ && c->isActiveAndEnabled()) Safely(c, "LateUpdate", [&] { c->LateUpdate(); });
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateFrame();
  ResumeBusy(Sequence::Point::EndOfFrame, false);
  ProcessDestroys();
  if (previous && previous != this) gCurrent = previous;
}

void Scene::ProcessDestroys() {
  double now = clock_.time();
  // Destroying may schedule more (OnDestroy of one thing destroying another).
  for (int round = 0; round < 8 && !pending_.empty(); ++round) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pending_) (p.due <= now + 1e-6 ? due : later).push_back(p);
    pending_ = std::move(later);
    if (due.empty()) break;
    for (auto& p : due) {
      if (Object* o = p.object.get()) DestroyNow(o);
      else if (Component* c = p.component.get()) DestroyComponentNow(c);
    }
  }
  if (orderHasHoles_) {
    size_t kept = 0;
    for (auto* list : {&busy_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) list->clear();
    for (size_t i = 0; i < order_.size(); ++i) {
      if (!order_[i]) continue;
      order_[kept] = order_[i];
      flags_[kept] = flags_[i];
      order_[kept]->orderIndex_ = kept;
      AddToPassLists(kept);
      ++kept;
    }
    order_.resize(kept);
    flags_.resize(kept);
    orderHasHoles_ = false;
  }
}

void Scene::ReleaseTree(Object* o) {
  // Lifecycle ends children first; the memory goes with the owning pointer.
  for (size_t i = 0; i < o->children_.size(); ++i) ReleaseTree(o->children_[i].get());
  o->destroying_ = true;
  for (auto& cp : o->components_) EndLife(cp.get());
}

void Scene::EndLife(Component* c) {
  if (c->destroyed_) return;
  c->StopAllCoroutines();
  c->CancelInvoke();
  if (running_ && c->enabledCalled_) {
    c->enabledCalled_ = false;
    Safely(c, "OnDisable", [&] { c->OnDisable(); });
  }
  if (running_ && c->awoken_) Safely(c, "OnDestroy", [&] { c->OnDestroy(); });
  c->destroyed_ = true;
  detail::ComponentsChanged();
  c->token_->alive = false;
}

void Scene::DestroyNow(Object* o) {
  if (!o || o->scene_ != this) return;
  ReleaseTree(o);
  // Ask the systems to forget these components, then free the tree.
  std::function<void(Object*)> forget = [&](Object* x) {
    for (auto& c : x->components_) {
      for (auto& s : systems_) s->OnComponentGone(c.get());
      Unregister(c.get());
    }
    for (auto& ch : x->children_) forget(ch.get());
  };
  forget(o);
  o->token_->alive = false;
  std::erase_if(persistent_, [o](const Ref<Object>& r) { return r.get() == o || !r; });
  auto owned = Detach(o);
  owned.reset();
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  EndLife(c);
  for (auto& s : systems_) s->OnComponentGone(c);
  Unregister(c);
  auto& list = c->object_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);
      detail::ComponentsChanged();
      break;
    }
}

}  // namespace eng
