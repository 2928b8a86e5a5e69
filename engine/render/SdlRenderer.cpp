#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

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

namespace {
const char* DriverAsked() { return SDL_GetHint(SDL_HINT_RENDER_DRIVER); }
bool SoftwareAsked() {
  const char* driver = DriverAsked();
  return driver && SDL_strcasecmp(driver, "software") == 0;
}

// Whether the renderer draws through a GL that rasterizes on the processor (Mesa's
// llvmpipe or softpipe: under Xvfb, or with no graphics driver). Asked of the GL context
// the renderer has just made current.
bool OnProcessorGl(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  return name && (SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe") || SDL_strstr(name, "Software Rasterizer"));
}
}  // namespace

SDL_Renderer* SdlRenderer::OpenForWindow(SDL_Window* window, bool vsync) {
  const Uint32 present = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // Read once, when the window's surface is first made: it must be set before then.
  auto softwareSurface = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
  if (SoftwareAsked()) softwareSurface();
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, present)) {
    // A GL that draws on the processor draws a match frame no quicker than the software
    // renderer and keeps its shader compiler resident (some 30 MB more at the peak of a
    // match): unless a driver was asked for by name, the software one draws.
    if (DriverAsked() || !OnProcessorGl(r)) return r;
    Log::Info("render: the GL driver draws on the processor; drawing with the software renderer");
    SDL_DestroyRenderer(r);
  }
  softwareSurface();
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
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

namespace {
// Whether every pixel of a surface is fully opaque (false for formats without alpha).
bool AllOpaque(SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (f->BytesPerPixel != 4 || f->Amask == 0) return false;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}
}  // namespace

unsigned SdlRenderer::TargetFormat() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return SDL_PIXELFORMAT_UNKNOWN;
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  if (offscreenSurface_) {
    format = offscreenSurface_->format->format;
  } else if (SDL_Window* w = SDL_RenderGetWindow(renderer_)) {
    // A software renderer draws into the window's own surface (made with the renderer);
    // the others into a back buffer of the window's format.
    SDL_Surface* surface = (info.flags & SDL_RENDERER_SOFTWARE) ? SDL_GetWindowSurface(w) : nullptr;
    format = surface ? surface->format->format : SDL_GetWindowPixelFormat(w);
  }
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (info.texture_formats[i] == format) return format;
  // The software renderer takes any format it can blit from.
  return (info.flags & SDL_RENDERER_SOFTWARE) ? format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}

Texture* SdlRenderer::Wrap(const std::string& key, SDL_Surface* surface) {
  auto t = std::make_unique<Texture>();
  t->key = key;
  t->width = surface->w;
  t->height = surface->h;
  // Opaque art is kept in the target's own format, so that drawing it is a plain copy.
  t->opaque = AllOpaque(surface);
  if (t->opaque) {
    Uint32 format = TargetFormat();
    if (format != SDL_PIXELFORMAT_UNKNOWN && format != surface->format->format)
      if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0)) {
        SDL_FreeSurface(surface);
        surface = converted;
      }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, t->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  t->native = tex;
  Texture* raw = t.get();
  textures_[key] = std::move(t);
  return raw;
}

Texture* SdlRenderer::SvgTexture(const std::string& path, int w, int h) {
  std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    Log::Warning("Cannot draw " + path + ": " + SDL_GetError());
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
  bool opaqueColours = true;
  for (int i = 0; i < vertexCount; ++i) {
    out[i].position = {v[i].position.x, v[i].position.y};
    out[i].color = {ToByte(v[i].color.r), ToByte(v[i].color.g), ToByte(v[i].color.b), ToByte(v[i].color.a)};
    out[i].tex_coord = {v[i].uv.x, v[i].uv.y};
    opaqueColours = opaqueColours && out[i].color.a == 255;
  }
  // Alpha blending of what is opaque throughout leaves just the source: copy it.
  SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                       : opaqueColours && (!texture || texture->opaque) ? SDL_BLENDMODE_NONE
                                                                         : SDL_BLENDMODE_BLEND;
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
