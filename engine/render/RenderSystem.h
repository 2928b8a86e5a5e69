#pragma once
// The scene's drawing room: every enabled drawable registers here; a frame is drawn by
// sorting them (sorting layer, order, then farther z first, then registration) and
// drawing each through the main camera; screen passes (the UI) draw last, in pixels.
#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Drawable.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

// Drawing in pixels (origin top-left, y down) after the world: for the UI room.
class ScreenDraw {
 public:
  explicit ScreenDraw(DrawContext& ctx) : ctx_(ctx) {}
  void FillRect(const Rect& px, Color c);
  // An art sprite stretched over the rectangle, turned by `degrees` about its centre.
  void Sprite(const std::string& sprite, const Rect& px, Color tint = Color::White(), float degrees = 0);
  // One line of text; `at` is the left, centre or right end of its baseline box's
  // vertical middle, as `align` says.
  void Text(const std::string& text, Vec2 at, float pixelHeight, Color c, TextAlign align = TextAlign::Left);
  Vec2 MeasureText(const std::string& text, float pixelHeight);
  void SetClip(std::optional<PixelRect> clip) { ctx_.SetClip(clip); }
  int width() const { return ctx_.view.pixelWidth; }
  int height() const { return ctx_.view.pixelHeight; }
  DrawContext& context() { return ctx_; }

 private:
  DrawContext& ctx_;
};

class RenderSystem : public SceneSystem {
 public:
  // The scene's render system, made on first use.
  static RenderSystem& Of(Scene& scene);
  explicit RenderSystem(Scene& scene) : scene_(scene) {}

  void Add(Drawable* d);
  void Remove(Drawable* d);
  void OnComponentGone(Component* c) override;

  // Draws one frame of the scene into the backend (clears it first). Does not present.
  void Draw(Renderer& renderer);

  using ScreenPass = std::function<void(ScreenDraw&)>;
  int AddScreenPass(ScreenPass pass);
  void RemoveScreenPass(int id);

  // What the last Draw drew, in order, and how many backend calls it made.
  const std::vector<Drawable*>& lastDrawn() const { return lastDrawn_; }
  int lastBackendCalls() const { return lastCalls_; }
  size_t registeredCount() const { return drawables_.size(); }

 private:
  Scene& scene_;
  std::vector<Drawable*> drawables_;
  std::vector<Drawable*> lastDrawn_;
  std::vector<std::pair<int, ScreenPass>> passes_;
  long nextRegistration_ = 1;
  int nextPass_ = 1;
  int lastCalls_ = 0;
};

// Draws the current scene (or a plain clear when there is none).
void DrawCurrentScene(Renderer& renderer);

}  // namespace eng
