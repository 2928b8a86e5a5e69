/*
 * Draws a scene's canvases through the renderer and feeds the window's pointer to UIInput.
 * UIScreen::Of sets up both hooks when it makes the scene's screen; from then on the screen pass
 * calls Draw, which has each active canvas build its command list and hands it to DrawUIList. A
 * sprite or plain rectangle becomes quads or a radial fan, and text becomes one texture per run
 * and line, all positioned unrotated first and then turned by Placer. Clipping is state on the
 * draw context, set again for each command drawn and removed at the end.
 */
#include "engine/ui/UIScreen.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/render/Art.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISprite.h"

namespace eng::ui {

namespace {

// A piece of a picture: where it lands (window pixels, before the command's turn) and
// which part of the picture it shows (0..1, v down).
struct Piece {
  Rect dest;
  Rect uv;
};

// Turns and mirrors points as the command says.
struct Placer {
  explicit Placer(const UIDrawCommand& c) : cmd(c) {
    pivot = {c.rect.x + c.rotationCenter.x, c.rect.y + c.rotationCenter.y};
    float a = c.angle * kDeg2Rad;  // y down: a growing angle turns clockwise on screen
    cs = std::cos(a);
    sn = std::sin(a);
  }
  Vec2 operator()(Vec2 p) const {
    if (cmd.angle == 0) return p;
    Vec2 d = p - pivot;
    // At 90 degrees a point right of the pivot, (1, 0), goes to (0, 1), below it.
    return pivot + Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
  }
  Vec2 UV(Vec2 uv) const { return {cmd.flipX ? 1 - uv.x : uv.x, cmd.flipY ? 1 - uv.y : uv.y}; }

  const UIDrawCommand& cmd;
  Vec2 pivot;
  float cs = 1, sn = 0;
};

PixelRect ToPixels(const Rect& r) {
  // Rounded outwards so partly covered pixels stay in: x 10.4 with width 5 covers 10 to 16, so w
  // is 6.
  PixelRect p{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), 0, 0};
  p.w = std::max(0, static_cast<int>(std::ceil(r.x + r.width)) - p.x);
  p.h = std::max(0, static_cast<int>(std::ceil(r.y + r.height)) - p.y);
  return p;
}

// Keeps only the part of the piece inside `region`, with the picture cut to match.
bool Cut(Piece& p, const Rect& region) {
  float x0 = std::max(p.dest.x, region.x), x1 = std::min(p.dest.x + p.dest.width, region.x + region.width);
  float y0 = std::max(p.dest.y, region.y), y1 = std::min(p.dest.y + p.dest.height, region.y + region.height);
  if (x1 <= x0 || y1 <= y0 || p.dest.width <= 0 || p.dest.height <= 0) return false;
  // A piece from 0 to 100 showing u 0..1, cut at 25, keeps u 0..0.25, so the picture is not
  // squeezed.
  float u0 = p.uv.x + p.uv.width * (x0 - p.dest.x) / p.dest.width;
  float u1 = p.uv.x + p.uv.width * (x1 - p.dest.x) / p.dest.width;
  float v0 = p.uv.y + p.uv.height * (y0 - p.dest.y) / p.dest.height;
  float v1 = p.uv.y + p.uv.height * (y1 - p.dest.y) / p.dest.height;
  p.dest = {x0, y0, x1 - x0, y1 - y0};
  p.uv = {u0, v0, u1 - u0, v1 - v0};
  return true;
}

Vec2 NaturalPixels(const std::string& sprite) { return Art::NaturalSize(sprite) * Art::kPixelsPerUnit; }

bool Sliced(const UIDrawCommand& c) { return c.slicePixels.x > 0 || c.slicePixels.y > 0; }

std::vector<Piece> Pieces(const UIDrawCommand& c, Vec2 natural) {
  const Rect& r = c.rect;
  if (!Sliced(c) || natural.x <= 0 || natural.y <= 0) return {{r, {0, 0, 1, 1}}};
  // Each border takes at most half the rectangle, so opposite borders meet instead of crossing: 20
  // pixel borders in a width of 30 become 15 each, and the empty middle column is left out below.
  float bx = std::min(c.slicePixels.x, r.width / 2), by = std::min(c.slicePixels.y, r.height / 2);
  float ux = Mathf::Clamp(c.sliceBorder.x / natural.x, 0, 0.5f), uy = Mathf::Clamp(c.sliceBorder.y / natural.y, 0, 0.5f);
  const float xs[4] = {r.x, r.x + bx, r.x + r.width - bx, r.x + r.width};
  const float ys[4] = {r.y, r.y + by, r.y + r.height - by, r.y + r.height};
  // Picture cuts need not match the drawn ones: a border of 15 in a picture 60 wide ends at u
  // 0.25, whatever width it is drawn at.
  const float us[4] = {0, ux, 1 - ux, 1};
  const float vs[4] = {0, uy, 1 - uy, 1};
  std::vector<Piece> out;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        out.push_back({{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}});
  return out;
}

Texture* PictureFor(const UIDrawCommand& c, Vec2 natural, DrawContext& ctx) {
  if (c.kind != UIDrawCommand::Kind::Sprite || c.sprite.empty()) return nullptr;
  int w, h;
  if (Sliced(c) && natural.x > 0 && natural.y > 0) {
    // The whole picture at the scale its border is drawn at, so corners stay crisp.
    float k = c.sliceBorder.y > 0 ? c.slicePixels.y / c.sliceBorder.y : c.slicePixels.x / c.sliceBorder.x;
    // A border 10 high drawn 20 high gives k = 2, so a picture 60 high asks for 120. The width
    // follows from the bucketed height to keep the picture's proportions.
    h = Art::SizeBucket(natural.y * k);
    w = std::max(1, static_cast<int>(std::lround(h * natural.x / natural.y)));
  } else {
    w = Art::SizeBucket(std::fabs(c.rect.width));
    h = Art::SizeBucket(std::fabs(c.rect.height));
  }
  return ctx.renderer.SvgTexture(Art::PathOf(c.sprite), w, h);
}

void DrawPicture(const UIDrawCommand& c, DrawContext& ctx) {
  Vec2 natural = c.kind == UIDrawCommand::Kind::Sprite && !c.sprite.empty() ? NaturalPixels(c.sprite) : Vec2{};
  Texture* tex = PictureFor(c, natural, ctx);
  // A null texture stops the drawing only for a named sprite; rectangles and nameless sprites go
  // on without one.
  if (c.kind == UIDrawCommand::Kind::Sprite && !c.sprite.empty() && !tex) return;  // unreadable art: logged once
  Placer place(c);

  if (c.fill == FillMethod::Radial360) {
    std::vector<UIVertex> fan = RadialFill(c.rect, c.fillAmount, c.fillOrigin, c.fillClockwise);
    if (fan.empty()) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(fan.size());
    for (const UIVertex& f : fan) {
      idx.push_back(static_cast<int>(v.size()));
      v.push_back({place(f.position), c.color, place.UV(f.uv)});
    }
    ctx.Triangles(tex, BlendMode::Alpha, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    return;
  }

  const bool filled = c.fill == FillMethod::Horizontal || c.fill == FillMethod::Vertical;
  // Only the filled area is taken from LinearFill; Cut works out the picture part for each piece,
  // since a sliced picture does not map evenly onto the rectangle.
  const Rect region = filled ? LinearFill(c.rect, c.fill, c.fillAmount, c.fillOrigin).dest : c.rect;
  for (Piece p : Pieces(c, natural)) {
    if (filled && !Cut(p, region)) continue;
    const Rect& d = p.dest;
    Vec2 px[4] = {place({d.x, d.y}), place({d.x + d.width, d.y}), place({d.x + d.width, d.y + d.height}),
                  place({d.x, d.y + d.height})};
    const Rect& u = p.uv;
    Vec2 uv[4] = {place.UV({u.x, u.y}), place.UV({u.x + u.width, u.y}), place.UV({u.x + u.width, u.y + u.height}),
                  place.UV({u.x, u.y + u.height})};
    ctx.Quad(tex, BlendMode::Alpha, px, uv, c.color);
  }
}

void DrawText(const UIDrawCommand& c, DrawContext& ctx) {
  if (c.fontSize <= 0) return;
  // Textures are asked for at whole sizes from 4 to 256 and k scales them to the wanted size: 300
  // uses 256 with k about 1.17.
  const int px = std::clamp(static_cast<int>(std::lround(c.fontSize)), 4, 256);
  const float k = c.fontSize / static_cast<float>(px);
  struct Segment {
    Texture* texture;
    Color color;
  };
  std::vector<std::vector<Segment>> lines(1);
  float lineHeight = 0;
  for (const TextRun& run : c.runs) {
    std::string_view rest = run.text;
    // The first piece of a run carries on the current line and each later one opens a new line. An
    // empty piece adds no segment, but its line stays and takes up height.
    for (bool first = true;; first = false) {
      if (!first) lines.emplace_back();
      size_t nl = rest.find('\n');
      std::string piece(rest.substr(0, nl));
      if (!piece.empty())
        if (Texture* t = ctx.renderer.TextTexture(piece, px)) {
          lines.back().push_back({t, run.color});
          lineHeight = std::max(lineHeight, t->height * k);
        }
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + 1);
    }
  }
  if (lineHeight <= 0) return;
  Placer place(c);
  // Every line gets the tallest segment's height and the block is centred: two lines of 20 in a
  // height of 100 start 30 down. Text too tall sticks out equally above and below.
  float y = c.rect.y + (c.rect.height - lineHeight * static_cast<float>(lines.size())) / 2;
  for (const auto& line : lines) {
    float width = 0;
    for (const Segment& s : line) width += s.texture->width * k;
    float x = c.align == TextAlign::Left     ? c.rect.x
              : c.align == TextAlign::Center ? c.rect.x + (c.rect.width - width) / 2
                                             : c.rect.x + c.rect.width - width;
    for (const Segment& s : line) {
      float w = s.texture->width * k, h = s.texture->height * k;
      Vec2 q[4] = {place({x, y}), place({x + w, y}), place({x + w, y + h}), place({x, y + h})};
      ctx.Quad(s.texture, BlendMode::Alpha, q, s.color);
      x += w;
    }
    y += lineHeight;
  }
}

}  // namespace

void DrawUIList(const UIDrawList& list, DrawContext& ctx) {
  for (const UIDrawCommand& c : list.commands) {
    // Text is exempt because its quads take their colours from the runs, not from c.color.
    if (c.color.a <= 0 && c.kind != UIDrawCommand::Kind::Text) continue;
    if (c.clipped) {
      PixelRect clip = ToPixels(c.clip);
      if (clip.w <= 0 || clip.h <= 0) continue;
      ctx.SetClip(clip);
    } else {
      ctx.SetClip(std::nullopt);
    }
    if (c.kind == UIDrawCommand::Kind::Text)
      DrawText(c, ctx);
    else
      DrawPicture(c, ctx);
  }
  ctx.SetClip(std::nullopt);
}

UIScreen& UIScreen::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<UIScreen>()) return *s;
  UIScreen* s = scene.AddSystem<UIScreen>();
  s->scene_ = &scene;
  // The pass may outlive this object, so it holds a weak pointer to a small shared cell instead of
  // the screen itself.
  s->self_ = std::make_shared<UIScreen*>(s);

  std::weak_ptr<UIScreen*> weak = s->self_;
  RenderSystem::Of(scene).AddScreenPass([weak](ScreenDraw& d) {
    if (auto self = weak.lock(); self && *self) (*self)->Draw(d.context());
  });

  // The window's pointer goes to the scene that is playing, in window pixels.
  Scene* owner = &scene;
  s->pointer_ = Input::onPointer().Subscribe([owner](const eng::PointerEvent& e) {
    // Each scene with a screen has its own subscription, so those of scenes not playing must stay
    // quiet.
    if (Scene::current() != owner) return;
    UIInput& in = UIInput::Of(*owner);
    switch (e.phase) {
      case PointerPhase::Press: in.PointerDown(e.position, e.pointerId); break;
      case PointerPhase::Drag: in.PointerMove(e.position, e.pointerId); break;
      case PointerPhase::Release: in.PointerUp(e.position, e.pointerId); break;
    }
  });

  // Set for the class rather than this scene, and it captures nothing, so it stays valid after
  // this screen is gone.
  UISprite::SetNaturalSizeQuery([](const std::string& sprite, Vec2& size) {
    Vec2 n = NaturalPixels(sprite);
    if (n.x <= 0 || n.y <= 0) return false;
    size = n;
    return true;
  });
  return *s;
}

UIScreen::~UIScreen() {
  // Empties the cell as well, for a pass that still holds it locked.
  if (self_) *self_ = nullptr;
}

void UIScreen::Draw(DrawContext& ctx) {
  Canvas::SetScreenSize(ctx.view.pixelWidth, ctx.view.pixelHeight);
  std::vector<Canvas*> canvases = scene_->FindObjectsOfType<Canvas>();
  // Ascending, so canvases with a higher sortOrder are drawn later and cover the lower ones.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* canvas : canvases) {
    if (!canvas->isActiveAndEnabled()) continue;
    list_.Clear();
    canvas->BuildDrawList(list_);
    DrawUIList(list_, ctx);
  }
}

}  // namespace eng::ui
