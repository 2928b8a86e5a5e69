#pragma once
// A line at the top of the screen for what the player must know about the save: for a
// while after the start, that a damaged save was put aside and a new one goes on from
// what could be read; for as long as it lasts, that progress is not being saved. It
// reads the account the store under the scene's save data keeps of itself, and keeps
// the text it shows, so a scene without a canvas (headless, tests) can be asked too.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"

namespace eng {
class Storage;
}

namespace sb {

class SaveNoticeUI : public eng::Behaviour {
 public:
  static constexpr const char* kNotSaving = "progress is not being saved";
  static constexpr const char* kMovedAside = "Your save was damaged: it is kept aside, and play goes on from what could be read";
  // How long the moved-aside notice stays, in real seconds.
  static constexpr float kMovedAsideSeconds = 15;

  std::string shownText;  // on screen now; empty when nothing is
  eng::Ref<eng::ui::Label> label;
  eng::Ref<eng::ui::UISprite> backing;

  // The notice for a store, the moved-aside one included or not.
  static std::string Notice(const eng::Storage& store, bool movedAsideToo);

  void Start() override;
  void LateUpdate() override;
  // The line's widgets under `canvasRoot` (an object with a Canvas).
  void BuildView(eng::Object* canvasRoot);

 private:
  float startedAt_ = 0;
};

}  // namespace sb
