#pragma once
// The game's names for the engine's scene singleton and single catalogue asset.
#include "engine/assets/SingletonAsset.h"
#include "engine/core/Singleton.h"
#include "engine/core/TypeRegistry.h"

namespace sb {

template <class T>
using Singleton = eng::Singleton<T>;

template <class T>
using SingletonScriptableObject = eng::SingletonScriptableObject<T>;

}  // namespace sb

#define SB_COMPONENT(T) ENG_COMPONENT(T)
#define SB_ASSET(T) ENG_ASSET(T)
