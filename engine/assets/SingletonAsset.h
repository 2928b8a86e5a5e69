#pragma once
// Class-wide access to a single catalogue asset: the first loaded asset of type T.
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace eng {

template <class T>
class SingletonScriptableObject : public Asset {
 public:
  static T* gInstance() {
    if (instance_) return instance_;
    auto found = Assets::LoadedOfType<T>();
    if (found.empty()) {
      Log::Warning("Ko co instance nao");
      return nullptr;
    }
    if (found.size() > 1) Log::Warning("Nhieu hon 1 instance");
    instance_ = found.front();
    return instance_;
  }
  // Tests and content reloads start over.
  static void ResetInstance() { instance_ = nullptr; }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace eng
