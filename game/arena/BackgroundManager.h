#pragma once
// The backdrops that go with the arena styles: the index is the style's id.
#include <vector>

#include "game/shared/Singleton.h"

namespace sb {

class BackgroundManager : public Singleton<BackgroundManager> {
 public:
  std::vector<eng::Ref<eng::Object>> bgs;

  void Fields(eng::FieldVisitor& v) override {
    Singleton<BackgroundManager>::Fields(v);
    v("bgs", bgs);
  }

  // Shows exactly background `id` (0 for an id past the end; none for a negative one).
  void LoadBackground(int id);
  void RemoveBackground();
  // The background shown now, or -1.
  int Current() const;
};

}  // namespace sb
