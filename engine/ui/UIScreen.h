#pragma once
// The UI on the real window. Every canvas of a scene is drawn after the world, through
// the render system's screen pass, and the window's pointer (mouse and touch, from the
// input room) is fed to the scene's UIInput, so widgets are pressed at window pixels.
// The first canvas of a scene sets this up; nothing else has to.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIDrawList.h"

namespace eng {
class DrawContext;
}

namespace eng::ui {

class UIScreen : public SceneSystem {
 public:
  static UIScreen& Of(Scene& scene);
  ~UIScreen() override;

  // Sizes the canvases to the output and draws them, lowest sort order first.
  void Draw(DrawContext& ctx);

 private:
  Scene* scene_ = nullptr;
  std::shared_ptr<UIScreen*> self_;  // read by the screen pass, cleared when this goes
  Subscription pointer_;
  UIDrawList list_;
};

// Draws the commands in order onto the output (window pixels, origin top-left).
void DrawUIList(const UIDrawList& list, DrawContext& ctx);

}  // namespace eng::ui
