/*
 * Holds a single message in a static State: Show replaces it, and each Draw paints it and takes
 * the elapsed time off, so its time runs only while Draw is called.
 */
#include "engine/platform/ScreenMessage.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"

namespace eng::ScreenMessage {
namespace {

struct State {
  std::string text;
  double left = 0;
};

State& S() {
  static State s;
  return s;
}

constexpr float kTextHeight = 22;
constexpr double kFade = 0.5;

}  // namespace

void Show(const std::string& text, double seconds) {
  S().text = text;
  S().left = seconds;
}

void Clear() { S() = {}; }

const std::string& Text() { return S().text; }

void Draw(Renderer& renderer, double realSeconds) {
  State& s = S();
  if (s.text.empty()) return;
  // Cleared here, so Text() turns empty as well once the time is up.
  if (s.left <= 0) {
    Clear();
    return;
  }
  // Full strength until kFade is left; at 0.25 s left alpha is 0.5.
  const float alpha = static_cast<float>(std::min(1.0, s.left / kFade));
  // After alpha, so a long frame dims the next picture, not this one.
  s.left -= realSeconds;

  Camera::View view;
  view.pixelWidth = renderer.width();
  view.pixelHeight = renderer.height();
  DrawContext ctx(renderer, view);
  ScreenDraw draw(ctx);
  const Vec2 size = draw.MeasureText(s.text, kTextHeight);
  const float pad = 10, cx = view.pixelWidth / 2.0f, cy = view.pixelHeight - 48.0f;
  draw.FillRect({cx - size.x / 2 - pad, cy - size.y / 2 - pad / 2, size.x + 2 * pad, size.y + pad},
                Color{0.05f, 0.05f, 0.07f, 0.75f * alpha});
  draw.Text(s.text, {cx, cy}, kTextHeight, Color{1, 1, 1, alpha}, TextAlign::Center);
  ctx.Flush();
}

}  // namespace eng::ScreenMessage
