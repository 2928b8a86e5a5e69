/*
 * Draws each line of a text as one textured quad, with the block centred vertically on the
 * object's origin and aligned horizontally per line. Draw picks a pixel height from the zoom, then
 * scales each line's texture back to local units; WorldBounds only estimates the box from
 * character counts.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>
#include <sstream>

#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_COMPONENT(TextRenderer)

void TextRenderer::Fields(FieldVisitor& v) {
  v("text", text);
  v("fontSize", fontSize);
  v("color", color);
  v("alignment", alignment);
  Drawable::Fields(v);
}

Rect TextRenderer::WorldBounds() const {
  // A generous guess: text is rarely wider than 0.7 em per character.
  size_t longest = 0, lines = 1, cur = 0;
  for (char ch : text) {
    if (ch == '\n') {
      ++lines;
      cur = 0;
    } else {
      longest = std::max(longest, ++cur);
    }
  }
  float w = longest * fontSize * 0.7f, h = lines * fontSize * 1.2f;
  Vec2 lo{alignment == TextAlign::Left ? 0 : alignment == TextAlign::Center ? -w / 2 : -w, -h / 2};
  Vec2 pts[4] = {lo, lo + Vec2(w, 0), lo + Vec2(w, h), lo + Vec2(0, h)};
  return BoundsOf(*transform(), pts, 4);
}

void TextRenderer::Draw(DrawContext& ctx) {
  if (text.empty() || color.a <= 0 || fontSize <= 0) return;
  ScreenMap m = ctx.MapOf(*transform());
  float pxPerLocal = m.pixelsPerLocalY();
  float pixelHeight = fontSize * pxPerLocal;
  if (pixelHeight < 2) return;
  // Beyond these limits the texture is stretched rather than the text resized: at 600 pixels px
  // stays 256, and k still makes 256 texture pixels span one fontSize.
  int px = std::clamp(static_cast<int>(std::lround(pixelHeight)), 4, 256);
  float k = fontSize / px;  // local units per texture pixel
  ctx.SetClip(std::nullopt);
  std::vector<std::string> lines;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);) lines.push_back(line);
  float lineH = fontSize * 1.17f;
  float top = lineH * lines.size() / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    Texture* t = ctx.renderer.TextTexture(lines[i], px);
    // A line without a texture still keeps its place, because y comes from the line's index.
    if (!t) continue;
    float w = t->width * k, h = t->height * k;
    float x = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Center ? -w / 2 : -w;
    float y = top - i * lineH;  // top of this line
    Vec2 q[4] = {m({x, y}), m({x + w, y}), m({x + w, y - h}), m({x, y - h})};
    if (!ctx.OnScreen(q, 4)) continue;
    ctx.Quad(t, BlendMode::Alpha, q, color);
  }
}

}  // namespace eng
