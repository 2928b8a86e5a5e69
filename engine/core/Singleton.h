#pragma once
// Base of scene-wide components. The first instance registers in a class-wide slot;
// a later one destroys its own object. The slot reads empty once the instance is gone.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {

template <class T>
class Singleton : public Component {
 public:
  bool DontDestroyOnLoad = false;

  static T* gInstance() { return instance_.get(); }
  // Overridable step run once when an instance registers.
  virtual void LoadOnceTime() {}

  void Fields(FieldVisitor& v) override { v("DontDestroyOnLoad", DontDestroyOnLoad); }

  // Registration happens before the derived Awake, so a duplicate never runs it.
  void Awake() override {}

  // Only for tests that build and drop scenes by hand.
  static void ResetInstance() { instance_ = nullptr; }

 protected:
  Singleton() = default;
  Singleton(const Singleton& o) : Component(o), DontDestroyOnLoad(o.DontDestroyOnLoad) {}

 private:
  friend class Scene;
  bool OnBeforeAwake() override {
    if (instance_ && instance_.get() != this) {
      scene()->Destroy(gameObject());
      return false;
    }
    instance_ = static_cast<T*>(this);
    LoadOnceTime();
    if (DontDestroyOnLoad) scene()->DontDestroyOnLoad(gameObject());
    return true;
  }
  static inline Ref<T> instance_;
};

}  // namespace eng
