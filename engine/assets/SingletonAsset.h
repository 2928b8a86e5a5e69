#pragma once
// Class-wide access to a single catalogue asset: the first loaded asset of type T.
#include <cstdint>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace eng {

template <class T>
class SingletonScriptableObject : public Asset {
 public:
  static T* gInstance() {
    // Kept with the count of forgettings it was found at: once the loaded assets are
    // forgotten (a reset, another content folder) it is looked for again.
    static T* found = nullptr;
    static uint64_t foundAt = 0;
    if (found && foundAt == Assets::Generation()) return found;
    found = nullptr;
    auto loaded = Assets::LoadedOfType<T>();
    if (loaded.empty()) {
      Log::Warning("Ko co instance nao");
      return nullptr;
    }
    if (loaded.size() > 1) Log::Warning("Nhieu hon 1 instance");
    found = loaded.front();
    foundAt = Assets::Generation();
    return found;
  }
};

}  // namespace eng
