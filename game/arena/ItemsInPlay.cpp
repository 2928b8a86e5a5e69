/*
 * Holds references that read as empty once their item is gone. Add and Remove both clear such
 * entries out, and Items skips them.
 */
#include "game/arena/ItemsInPlay.h"

#include <algorithm>

#include "game/arena/InGameItem.h"

namespace sb {

ItemsInPlay::ItemsInPlay() = default;
ItemsInPlay::~ItemsInPlay() = default;

ItemsInPlay& ItemsInPlay::Of(eng::Scene& scene) {
  if (auto* list = scene.GetSystem<ItemsInPlay>()) return *list;
  return *scene.AddSystem<ItemsInPlay>();
}

void ItemsInPlay::Add(InGameItem* item) {
  std::erase_if(items_, [](const eng::Ref<InGameItem>& r) { return !r; });
  // An item already listed keeps its place and is not entered twice.
  if (std::none_of(items_.begin(), items_.end(), [item](const eng::Ref<InGameItem>& r) { return r.get() == item; }))
    items_.emplace_back(item);
}

void ItemsInPlay::Remove(InGameItem* item) {
  std::erase_if(items_, [item](const eng::Ref<InGameItem>& r) { return !r || r.get() == item; });
}

// Returns a copy, so items may come on or go off while the caller walks it; the plain pointers are
// for use at once, not for keeping.
std::vector<InGameItem*> ItemsInPlay::Items() const {
  std::vector<InGameItem*> out;
  out.reserve(items_.size());
  for (const eng::Ref<InGameItem>& r : items_)
    if (InGameItem* item = r.get()) out.push_back(item);
  return out;
}

}  // namespace sb
