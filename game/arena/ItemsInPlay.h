#pragma once
// The buff items lying in a scene: each lists itself while it is on, so that the
// creatures and the autoplay bot that look for one every step read a short list instead
// of sweeping the whole scene (which, with shots and sparks made and gone all the time,
// could seldom keep its answer). One list per scene, made when first asked for; in the
// order the items came on.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace sb {

class InGameItem;

class ItemsInPlay : public eng::SceneSystem {
 public:
  static ItemsInPlay& Of(eng::Scene& scene);
  // Out of line, where the item's type is known.
  ItemsInPlay();
  ~ItemsInPlay() override;

  void Add(InGameItem* item);
  void Remove(InGameItem* item);
  // The items on now.
  std::vector<InGameItem*> Items() const;

 private:
  std::vector<eng::Ref<InGameItem>> items_;
};

}  // namespace sb
