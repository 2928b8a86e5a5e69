#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Art.h"

namespace eng {

void Drawable::OnEnable() {
  if (Scene* s = scene()) RenderSystem::Of(*s).Add(this);
}
void Drawable::OnDisable() {
  if (Scene* s = scene())
    if (auto* rs = s->GetSystem<RenderSystem>()) rs->Remove(this);
}
bool Drawable::isVisible() const {
  Camera* c = Camera::main();
  return c && c->IsVisible(*this);
}

Rect BoundsOf(const Transform& t, const Vec2* local, int n) {
  Vec2 p = t.TransformPoint(local[0]);
  float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
  for (int i = 1; i < n; ++i) {
    p = t.TransformPoint(local[i]);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

RenderSystem& RenderSystem::Of(Scene& scene) {
  if (auto* rs = scene.GetSystem<RenderSystem>()) return *rs;
  return *scene.AddSystem<RenderSystem>(scene);
}

void RenderSystem::Add(Drawable* d) {
  if (std::find(drawables_.begin(), drawables_.end(), d) != drawables_.end()) return;
  d->registration_ = nextRegistration_++;
  drawables_.push_back(d);
}
void RenderSystem::Remove(Drawable* d) {
  std::erase(drawables_, d);
  std::erase(lastDrawn_, d);
}
void RenderSystem::OnComponentGone(Component* c) {
  if (auto* d = dynamic_cast<Drawable*>(c)) Remove(d);
}

int RenderSystem::AddScreenPass(ScreenPass pass) {
  passes_.emplace_back(nextPass_, std::move(pass));
  return nextPass_++;
}
void RenderSystem::RemoveScreenPass(int id) {
  std::erase_if(passes_, [id](auto& p) { return p.first == id; });
}

void RenderSystem::Draw(Renderer& renderer) {
  Camera* cam = Camera::main();
  Camera::View view;
  if (cam) {
    cam->pixelWidth = renderer.width();
    cam->pixelHeight = renderer.height();
    view = cam->view();
  } else {
    view.pixelWidth = renderer.width();
    view.pixelHeight = renderer.height();
  }
  renderer.Clear(cam ? cam->backgroundColor : Color{0.09f, 0.10f, 0.13f, 1});

  struct Item {
    Drawable* d;
    int layer;
    float z;
  };
  std::vector<Item> items;
  items.reserve(drawables_.size());
  for (Drawable* d : drawables_)
    if (d->isActiveAndEnabled() && d->detail <= view.rendererIndex) items.push_back({d, Art::SortingLayerIndex(d->sortingLayer), d->transform()->position().z});
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.d->sortingOrder != b.d->sortingOrder) return a.d->sortingOrder < b.d->sortingOrder;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.d->registration_ < b.d->registration_;
  });

  lastDrawn_.clear();
  DrawContext ctx(renderer, view);
  ctx.poses = scene_.GetSystem<DrawnPoses>();
  for (auto& it : items) {
    it.d->Draw(ctx);
    lastDrawn_.push_back(it.d);
  }
  ctx.SetClip(std::nullopt);
  if (!passes_.empty()) {
    ScreenDraw sd(ctx);
    auto passes = passes_;  // a pass may remove itself
    for (auto& [id, p] : passes) p(sd);
    ctx.SetClip(std::nullopt);
  }
  ctx.Flush();
  lastCalls_ = ctx.backendCalls;
  renderer.EndFrame();
}

void DrawCurrentScene(Renderer& renderer) {
  if (Scene* s = Scene::current()) {
    RenderSystem::Of(*s).Draw(renderer);
  } else {
    renderer.Clear({0.09f, 0.10f, 0.13f, 1});
    renderer.EndFrame();
  }
}

// --- screen pass -------------------------------------------------------------------

void ScreenDraw::FillRect(const Rect& r, Color c) {
  Vec2 px[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  ctx_.Quad(nullptr, BlendMode::Alpha, px, c);
}

void ScreenDraw::Sprite(const std::string& sprite, const Rect& r, Color tint, float degrees) {
  int w = Art::SizeBucket(std::fabs(r.width)), h = Art::SizeBucket(std::fabs(r.height));
  Texture* tex = ctx_.renderer.SvgTexture(Art::PathOf(sprite), w, h);
  if (!tex) return;
  Vec2 c = r.Center();
  float a = -degrees * kDeg2Rad;  // counter-clockwise on screen, y down
  Vec2 ax{std::cos(a) * r.width / 2, std::sin(a) * r.width / 2};
  Vec2 ay{-std::sin(a) * r.height / 2, std::cos(a) * r.height / 2};
  Vec2 px[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
  ctx_.Quad(tex, BlendMode::Alpha, px, tint);
}

Vec2 ScreenDraw::MeasureText(const std::string& text, float pixelHeight) {
  int px = std::clamp(static_cast<int>(std::lround(pixelHeight)), 4, 256);
  Texture* t = ctx_.renderer.TextTexture(text, px);
  if (!t) return {};
  float k = pixelHeight / px;
  return {t->width * k, t->height * k};
}

void ScreenDraw::Text(const std::string& text, Vec2 at, float pixelHeight, Color c, TextAlign align) {
  int px = std::clamp(static_cast<int>(std::lround(pixelHeight)), 4, 256);
  Texture* t = ctx_.renderer.TextTexture(text, px);
  if (!t) return;
  float k = pixelHeight / px, w = t->width * k, h = t->height * k;
  float x = align == TextAlign::Left ? at.x : align == TextAlign::Center ? at.x - w / 2 : at.x - w;
  float y = at.y - h / 2;
  Vec2 q[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  ctx_.Quad(t, BlendMode::Alpha, q, c);
}

}  // namespace eng
