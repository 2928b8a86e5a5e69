#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace eng {

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_WasInit() == 0) {
    ttfStarted_ = TTF_Init() == 0;
  }
}

SdlRenderer::~SdlRenderer() {
  for (auto& [k, t] : textures_)
    if (t && t->native) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->native));
  for (auto& [k, e] : texts_)
    if (e.texture->native) SDL_DestroyTexture(static_cast<SDL_Texture*>(e.texture->native));
  for (auto& [px, f] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(f));
  if (ttfStarted_) TTF_Quit();
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
  if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  auto out = std::make_unique<SdlRenderer>(r);
  out->offscreenSurface_ = s;
  out->ownsRenderer_ = true;
  return out;
}

int SdlRenderer::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}
int SdlRenderer::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::Clear(Color c) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
  SDL_RenderClear(renderer_);
}

Texture* SdlRenderer::Wrap(const std::string& key, SDL_Surface* surface) {
  auto t = std::make_unique<Texture>();
  t->key = key;
  t->width = surface->w;
  t->height = surface->h;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  t->native = tex;
  Texture* raw = t.get();
  textures_[key] = std::move(t);
  return raw;
}

Texture* SdlRenderer::SvgTexture(const std::string& path, int w, int h) {
  std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  // Read as every other file of ours is: a FIFO or a directory in its place is refused.
  std::string why;
  std::optional<std::string> bytes = ReadFile(path, &why);
  SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    Log::Warning("Cannot draw " + path + ": " + (bytes ? std::string(SDL_GetError()) : why));
    textures_[key] = nullptr;  // do not try again every frame
    return nullptr;
  }
  return Wrap(key, s);
}

std::string SdlRenderer::DefaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

void* SdlRenderer::FontAt(int px) {
  if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
  TTF_Font* f = ttfStarted_ || TTF_WasInit() ? TTF_OpenFont(DefaultFontPath().c_str(), px) : nullptr;
  if (!f) Log::Warning("Cannot open the font " + DefaultFontPath() + ": " + SDL_GetError());
  fonts_[px] = f;
  return f;
}

Texture* SdlRenderer::TextTexture(const std::string& text, int pixelHeight) {
  if (text.empty() || pixelHeight <= 0) return nullptr;
  std::string key = std::to_string(pixelHeight) + ":" + text;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture.get();
  }
  auto* font = static_cast<TTF_Font*>(FontAt(pixelHeight));
  if (!font) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  auto t = std::make_unique<Texture>();
  t->key = "text:" + key;
  t->width = s->w;
  t->height = s->h;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  t->native = tex;
  Texture* raw = t.get();
  texts_[key] = {std::move(t), frame_};
  return raw;
}

Texture* SdlRenderer::GlowTexture() {
  if (auto it = textures_.find("glow"); it != textures_.end()) return it->second.get();
  const int n = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = Mathf::Clamp01(1 - d);
      a = a * a * (3 - 2 * a);  // smooth falloff, no hard rim
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, ToByte(a));
    }
  return Wrap("glow", s);
}

void SdlRenderer::Geometry(Texture* texture, BlendMode blend, const Vertex* v, int vertexCount, const int* indices,
                           int indexCount) {
  if (vertexCount <= 0) return;
  vertexScratch_.resize(sizeof(SDL_Vertex) * static_cast<size_t>(vertexCount));
  auto* out = reinterpret_cast<SDL_Vertex*>(vertexScratch_.data());
  for (int i = 0; i < vertexCount; ++i) {
    out[i].position = {v[i].position.x, v[i].position.y};
    out[i].color = {ToByte(v[i].color.r), ToByte(v[i].color.g), ToByte(v[i].color.b), ToByte(v[i].color.a)};
    out[i].tex_coord = {v[i].uv.x, v[i].uv.y};
  }
  SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_Texture* tex = texture ? static_cast<SDL_Texture*>(texture->native) : nullptr;
  if (tex) SDL_SetTextureBlendMode(tex, mode);
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  SDL_RenderGeometry(renderer_, tex, out, vertexCount, indices, indexCount);
}

void SdlRenderer::SetClip(const PixelRect* r) {
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect rect{r->x, r->y, r->w, r->h};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::EndFrame() {
  ++frame_;
  // Texts that change every frame (timers, damage numbers) must not pile up.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > 120) {
      SDL_DestroyTexture(static_cast<SDL_Texture*>(it->second.texture->native));
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

bool SdlRenderer::SavePng(const std::string& path) {
  int w = width(), h = height();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("Cannot write the screenshot " + path + ": " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
