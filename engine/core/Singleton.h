#pragma once
// Base of scene-wide components. Each scene keeps its own instance of each type: the
// first instance in a scene registers there; a later one in the same scene destroys its
// own object. The registration reads empty once the instance is gone, and goes with its
// scene; DontDestroyOnLoad carries it into the scene loaded next.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {

template <class T>
class Singleton : public Component {
 public:
  bool DontDestroyOnLoad = false;

  // The live instance of the current scene (Scene::current()), or null.
  static T* gInstance() {
    const Scene* s = Scene::current();
    return s ? Of(*s) : nullptr;
  }
  // The live instance of the given scene, or null.
  static T* Of(const Scene& scene) { return static_cast<T*>(scene.SingletonAt(detail::TypeSlot<T>())); }
  // Overridable step run once when an instance registers.
  virtual void LoadOnceTime() {}

  void Fields(FieldVisitor& v) override { v("DontDestroyOnLoad", DontDestroyOnLoad); }

  // Registration happens before the derived Awake, so a duplicate never runs it.
  void Awake() override {}

 protected:
  Singleton() = default;

 private:
  bool OnBeforeAwake() override {
    Scene* s = scene();
    if (T* live = Of(*s); live && live != this) {
      s->Destroy(gameObject());
      return false;
    }
    s->RegisterSingleton(detail::TypeSlot<T>(), this);
    LoadOnceTime();
    if (DontDestroyOnLoad) s->DontDestroyOnLoad(gameObject());
    return true;
  }
};

}  // namespace eng
