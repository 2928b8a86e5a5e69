#include "game/arena/DecalManager.h"

#include "engine/core/Scene.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(DecalManager)

void DecalManager::Awake() {
  if (_instance && _instance.get() != this) {
    scene()->Destroy(gameObject());
    return;
  }
  _instance = this;
  // Reparented under nothing so it can survive a scene load.
  if (!transform()->parent()) scene()->DontDestroyOnLoad(gameObject());
}

void DecalManager::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void DecalManager::ClearDecals() {
  auto& children = transform()->children();
  for (size_t i = children.size(); i-- > 0;) scene()->Destroy(children[i]->object());
  decalOrder = kFirstOrder;
}

}  // namespace sb
