#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/render/Art.h"
#include "engine/storage/Files.h"

namespace eng {

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (TTF_WasInit() == 0) {
    ttfStarted_ = TTF_Init() == 0;
  }
}

SdlRenderer::~SdlRenderer() {
  ForgetKept();
  for (auto& [k, e] : textures_)
    if (e.texture && e.texture->native) SDL_DestroyTexture(static_cast<SDL_Texture*>(e.texture->native));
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

// What the child found: unknown, or whether the default renderer is a GL on the processor.
std::optional<bool>& ProbedProcessorGl() {
  static std::optional<bool> found;
  return found;
}

// The child's answers, as its exit status.
constexpr int kProbeOnProcessor = 10, kProbeElsewhere = 11;

[[noreturn]] void ProbeInChild() {
  int answer = 0;  // unknown
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    if (SDL_Window* w = SDL_CreateWindow("silkbrawl", 0, 0, 16, 16, SDL_WINDOW_HIDDEN))
      if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0)) answer = OnProcessorGl(r) ? kProbeOnProcessor : kProbeElsewhere;
  }
  // Nothing of the parent's (its saves, its log) is flushed or closed from here.
  _exit(answer);
}
}  // namespace

void SdlRenderer::ProbeWindowGl() {
  ProbedProcessorGl().reset();
  if (DriverAsked()) return;  // no probe: the driver named is the one made
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) ProbeInChild();
  // A display that does not answer must not hold the game: after five seconds it is
  // asked in the process itself.
  int status = 0;
  for (int waited = 0; waited < 500; ++waited) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == kProbeOnProcessor) ProbedProcessorGl() = true;
      if (WIFEXITED(status) && WEXITSTATUS(status) == kProbeElsewhere) ProbedProcessorGl() = false;
      return;
    }
    if (done < 0 && errno != EINTR) return;
    SDL_Delay(10);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
}

SDL_Renderer* SdlRenderer::OpenForWindow(SDL_Window* window, bool vsync) {
  const Uint32 present = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // Read once, when the window's surface is first made: it must be set before then.
  auto softwareSurface = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
  if (SoftwareAsked()) softwareSurface();
  // A GL that draws on the processor draws a match frame no quicker than the software
  // renderer and keeps its shader compiler resident: unless a driver was asked for by
  // name, the software one draws. The probe's answer spares making the GL one to ask it.
  bool processorGl = !DriverAsked() && ProbedProcessorGl() == true;
  if (!processorGl)
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, present)) {
      if (DriverAsked() || !OnProcessorGl(r)) return r;
      processorGl = true;
      SDL_DestroyRenderer(r);
    }
  if (processorGl) Log::Info("render: the GL driver draws on the processor; drawing with the software renderer");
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
  clip_.reset();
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
  pictureBytes_ += static_cast<size_t>(raw->width) * static_cast<size_t>(raw->height) * 4;
  textures_[key] = {std::move(t), frame_};
  return raw;
}

Texture* SdlRenderer::SvgTexture(const std::string& path, int w, int h) {
  // An SVG is made as large as fits w x h in its own proportions: asked for at sizes that
  // come to the same picture (a wide backdrop whose height changes while its width stays
  // at the largest size), it is made once.
  const Vec2 natural = Art::NaturalSize(path) * Art::kPixelsPerUnit;
  int madeW = w, madeH = h;
  if (natural.x > 0 && natural.y > 0 && w > 0 && h > 0) {
    const float scale = std::min(static_cast<float>(w) / natural.x, static_cast<float>(h) / natural.y);
    madeW = static_cast<int>(std::ceil(natural.x * scale));
    madeH = static_cast<int>(std::ceil(natural.y * scale));
  }
  std::string key = path + "@" + std::to_string(madeW) + "x" + std::to_string(madeH);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture.get();
  }
  // Read as every other file of ours is: a FIFO or a directory in its place is refused.
  std::string why;
  std::optional<std::string> bytes = ReadFile(path, &why);
  SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    Log::Warning("Cannot draw " + path + ": " + (bytes ? std::string(SDL_GetError()) : why));
    textures_[key] = {};  // do not try again every frame
    return nullptr;
  }
  return Wrap(key, s);
}

void SdlRenderer::ForgetOldPictures() {
  if (pictureBytes_ <= kPictureBudget) return;
  std::vector<std::pair<long, std::string>> old;
  for (const auto& [key, e] : textures_)
    if (e.texture && frame_ - e.lastUsed > kPictureFrames) old.emplace_back(e.lastUsed, key);
  std::sort(old.begin(), old.end());
  for (const auto& [used, key] : old) {
    if (pictureBytes_ <= kPictureBudget) break;
    auto it = textures_.find(key);
    const Texture* t = it->second.texture.get();
    pictureBytes_ -= static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
    SDL_DestroyTexture(static_cast<SDL_Texture*>(t->native));
    textures_.erase(it);
  }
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
  if (auto it = textures_.find("glow"); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture.get();
  }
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

struct SdlRenderer::UprightQuad {
  float x0, y0, x1, y1;  // pixels, x0 < x1, y0 < y1
  float u0, v0, u1, v1;  // at (x0, y0) and (x1, y1)
  SDL_Color color;
};
using UprightQuad = SdlRenderer::UprightQuad;

namespace {

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

std::optional<UprightQuad> AsUprightQuad(const SDL_Vertex* v, const int* tri) {
  float x0 = v[tri[0]].position.x, x1 = x0, y0 = v[tri[0]].position.y, y1 = y0;
  for (int k = 1; k < 6; ++k) {
    const SDL_FPoint& p = v[tri[k]].position;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!(x1 > x0 && y1 > y0) || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
    return std::nullopt;
  // Each corner, as the vertices that stand on it give it; every vertex on a corner.
  const SDL_Vertex* corner[4] = {};  // (x0,y0) (x1,y0) (x0,y1) (x1,y1)
  int missing[2] = {0, 0};           // the corner each triangle leaves out
  for (int t = 0; t < 2; ++t) {
    int seen = 0;
    for (int k = 0; k < 3; ++k) {
      const SDL_Vertex& q = v[tri[3 * t + k]];
      const bool left = q.position.x == x0, top = q.position.y == y0;
      if (!left && q.position.x != x1) return std::nullopt;
      if (!top && q.position.y != y1) return std::nullopt;
      const int c = (left ? 0 : 1) + (top ? 0 : 2);
      if (seen & (1 << c)) return std::nullopt;
      seen |= 1 << c;
      const SDL_Vertex*& at = corner[c];
      if (at && (!SameColor(at->color, q.color) || at->tex_coord.x != q.tex_coord.x || at->tex_coord.y != q.tex_coord.y))
        return std::nullopt;
      at = &q;
    }
    missing[t] = 15 & ~seen;
  }
  // The triangles leave out opposite corners: they meet along a diagonal and cover it all.
  if (!((missing[0] | missing[1]) == (1 | 8) || (missing[0] | missing[1]) == (2 | 4))) return std::nullopt;
  for (int c = 1; c < 4; ++c)
    if (!SameColor(corner[c]->color, corner[0]->color)) return std::nullopt;
  const SDL_FPoint a = corner[0]->tex_coord, b = corner[1]->tex_coord, c = corner[2]->tex_coord, d = corner[3]->tex_coord;
  // u follows x alone and v follows y alone, both growing.
  if (a.x != c.x || b.x != d.x || a.y != b.y || c.y != d.y || !(b.x > a.x) || !(c.y > a.y)) return std::nullopt;
  return UprightQuad{x0, y0, x1, y1, a.x, a.y, d.x, d.y, corner[0]->color};
}

// The pixels a triangle edge at `a` starts or ends its span at: SDL fills the pixels whose
// centres lie in [a, b), with corners put on a grid of half pixels.
// Far past any output the exact place does not matter (and must fit an int).
int FirstPixel(float a) {
  return static_cast<int>(std::ceil(std::round(std::clamp(a, -1e8f, 1e8f) * 2) / 2 - 0.5f));
}

// Draws an upright rectangle of `texture` (nullptr: plain colour) as a copy, in the
// renderer's blend mode for it, inside `clip` (none: the whole w x h output).
void CopyUpright(SDL_Renderer* renderer, Texture* texture, const UprightQuad& q, const std::optional<PixelRect>& clip,
                 int w, int h) {
  // What can be seen: the clip, or the whole output.
  int viewX0 = 0, viewY0 = 0, viewX1 = w, viewY1 = h;
  if (clip) {
    viewX0 = std::max(viewX0, clip->x);
    viewY0 = std::max(viewY0, clip->y);
    viewX1 = std::min(viewX1, clip->x + clip->w);
    viewY1 = std::min(viewY1, clip->y + clip->h);
  }
  const int px0 = std::max(FirstPixel(q.x0), viewX0), px1 = std::min(FirstPixel(q.x1), viewX1);
  const int py0 = std::max(FirstPixel(q.y0), viewY0), py1 = std::min(FirstPixel(q.y1), viewY1);
  if (px0 >= px1 || py0 >= py1) return;
  if (!texture) {
    SDL_SetRenderDrawColor(renderer, q.color.r, q.color.g, q.color.b, q.color.a);
    const SDL_Rect r{px0, py0, px1 - px0, py1 - py0};
    SDL_RenderFillRect(renderer, &r);
    return;
  }
  // The texels under the pixels seen, whole, and the pixels they cover on screen; the clip
  // trims the part of an edge texel that lies outside.
  auto* tex = static_cast<SDL_Texture*>(texture->native);
  const float texelsPerPixelX = (q.u1 - q.u0) * texture->width / (q.x1 - q.x0);
  const float texelsPerPixelY = (q.v1 - q.v0) * texture->height / (q.y1 - q.y0);
  auto texelX = [&](float px) { return q.u0 * texture->width + (px - q.x0) * texelsPerPixelX; };
  auto texelY = [&](float py) { return q.v0 * texture->height + (py - q.y0) * texelsPerPixelY; };
  const int sx0 = std::clamp(static_cast<int>(std::floor(texelX(static_cast<float>(px0)))), 0, texture->width);
  const int sx1 = std::clamp(static_cast<int>(std::ceil(texelX(static_cast<float>(px1)))), sx0, texture->width);
  const int sy0 = std::clamp(static_cast<int>(std::floor(texelY(static_cast<float>(py0)))), 0, texture->height);
  const int sy1 = std::clamp(static_cast<int>(std::ceil(texelY(static_cast<float>(py1)))), sy0, texture->height);
  if (sx0 >= sx1 || sy0 >= sy1) return;
  auto pixelX = [&](int tx) { return q.x0 + (tx - q.u0 * texture->width) / texelsPerPixelX; };
  auto pixelY = [&](int ty) { return q.y0 + (ty - q.v0 * texture->height) / texelsPerPixelY; };
  const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  const int dx0 = FirstPixel(pixelX(sx0)), dx1 = FirstPixel(pixelX(sx1));
  const int dy0 = FirstPixel(pixelY(sy0)), dy1 = FirstPixel(pixelY(sy1));
  if (dx0 >= dx1 || dy0 >= dy1) return;
  const SDL_Rect dst{dx0, dy0, dx1 - dx0, dy1 - dy0};
  const SDL_Rect seen{px0, py0, px1 - px0, py1 - py0};
  SDL_RenderSetClipRect(renderer, &seen);
  SDL_SetTextureColorMod(tex, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(tex, q.color.a);
  SDL_RenderCopy(renderer, tex, &src, &dst);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  if (clip) {
    const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer, &r);
  } else {
    SDL_RenderSetClipRect(renderer, nullptr);
  }
}

}  // namespace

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
  if (!software_) {
    SDL_RenderGeometry(renderer_, tex, out, vertexCount, indices, indexCount);
    return;
  }
  // The software renderer fills triangles pixel by pixel, and a triangle reaching far
  // past the screen costs its whole size: upright rectangles (most art, the backdrops
  // among them) are copied instead, cut to what can be seen. The rest stay triangles,
  // drawn in the same order.
  int run = 0;  // the first index of the triangles not drawn yet
  for (int k = 0; k + 6 <= indexCount;) {
    std::optional<UprightQuad> q = AsUprightQuad(out, indices + k);
    if (!q) {
      k += 3;
      continue;
    }
    if (k > run) SDL_RenderGeometry(renderer_, tex, out, vertexCount, indices + run, k - run);
    if (!texture || !CopyKept(texture, *q, mode)) CopyUpright(renderer_, texture, *q, clip_, width(), height());
    k += 6;
    run = k;
  }
  if (indexCount > run) SDL_RenderGeometry(renderer_, tex, out, vertexCount, indices + run, indexCount - run);
}


// --- pictures kept at the size they are drawn at ----------------------------------

namespace {
// Below this many pixels on screen a scaled copy is cheap enough as it is.
constexpr int kKeptMinPixels = 48 * 48;
// What the kept pictures may take at most, counted as four bytes a pixel.
constexpr long kKeptBytes = 24L << 20;
}  // namespace

SdlRenderer::KeptKey SdlRenderer::KeyOf(Texture* texture, const UprightQuad& q) {
  return {texture, q.u0, q.v0, q.u1, q.v1, static_cast<int>(std::lround(q.x1 - q.x0)),
          static_cast<int>(std::lround(q.y1 - q.y0)), q.color.r, q.color.g, q.color.b, q.color.a};
}

bool SdlRenderer::CopyKept(Texture* texture, const UprightQuad& q, int mode) {
  if (mode == SDL_BLENDMODE_ADD || q.x1 - q.x0 > 1e6f || q.y1 - q.y0 > 1e6f) return false;
  const KeptKey key = KeyOf(texture, q);
  // Drawn at the texture's own size, a copy is a plain blit already.
  if (key.width == std::lround((q.u1 - q.u0) * texture->width) && key.height == std::lround((q.v1 - q.v0) * texture->height))
    return false;
  SDL_Surface* target = TargetSurface();
  if (!target || key.width <= 0 || key.height <= 0) return false;
  // The part seen, in pixels of the whole picture at its drawn size (its corner at `origin`).
  int viewX0 = 0, viewY0 = 0, viewX1 = width(), viewY1 = height();
  if (clip_) {
    viewX0 = std::max(viewX0, clip_->x);
    viewY0 = std::max(viewY0, clip_->y);
    viewX1 = std::min(viewX1, clip_->x + clip_->w);
    viewY1 = std::min(viewY1, clip_->y + clip_->h);
  }
  const int originX = FirstPixel(q.x0), originY = FirstPixel(q.y0);
  SDL_Rect seen{std::max(viewX0 - originX, 0), std::max(viewY0 - originY, 0), 0, 0};
  seen.w = std::min(viewX1 - originX, key.width) - seen.x;
  seen.h = std::min(viewY1 - originY, key.height) - seen.y;
  if (seen.w <= 0 || seen.h <= 0) return true;  // nothing of it shows
  if (seen.w * seen.h < kKeptMinPixels) return false;
  auto inside = [](const SDL_Rect& in, const PixelRect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
  };
  Kept* kept = nullptr;
  for (Kept& k : kept_)
    if (k.key == key && inside(seen, k.region)) kept = &k;
  if (!kept) {
    // Made only for what was drawn at this very size in the frame before too: while the
    // camera zooms the size changes every frame, and the copy is cheaper made directly.
    auto asked = std::find_if(wanted_.begin(), wanted_.end(), [&](const Wanted& w) { return w.key == key; });
    const bool steady = asked != wanted_.end() && asked->frame < frame_;
    if (asked == wanted_.end()) wanted_.push_back({key, frame_});
    else asked->frame = frame_;
    if (!steady) return false;
    // A margin around the part seen, so that the camera may move a little before it is made again.
    const int mx = width() / 8, my = height() / 8;
    PixelRect region{std::max(seen.x - mx, 0), std::max(seen.y - my, 0), 0, 0};
    region.w = std::min(seen.x + seen.w + mx, key.width) - region.x;
    region.h = std::min(seen.y + seen.h + my, key.height) - region.y;
    // One size of a picture is kept at a time, and all of them together within a budget.
    auto samePicture = [&](const KeptKey& k) {
      return k.texture == key.texture && k.u0 == key.u0 && k.v0 == key.v0 && k.u1 == key.u1 && k.v1 == key.v1 &&
             k.r == key.r && k.g == key.g && k.b == key.b && k.a == key.a;
    };
    std::erase_if(kept_, [&](Kept& k) {
      if (!samePicture(k.key)) return false;
      SDL_FreeSurface(k.picture);
      return true;
    });
    long bytes = 4L * region.w * region.h;
    for (const Kept& k : kept_) bytes += 4L * k.region.w * k.region.h;
    if (bytes > kKeptBytes) return false;
    SDL_Surface* picture = Rescale(texture, q, key, region, mode);
    if (!picture) return false;
    kept_.push_back({key, region, picture, frame_});
    kept = &kept_.back();
  }
  kept->used = frame_;
  SDL_RenderFlush(renderer_);
  SDL_Rect from{seen.x - kept->region.x, seen.y - kept->region.y, seen.w, seen.h};
  SDL_Rect to{originX + seen.x, originY + seen.y, seen.w, seen.h};
  // The renderer sets the surface's clip before each of its own draws; it is put back.
  SDL_Rect clip;
  SDL_GetClipRect(target, &clip);
  SDL_SetClipRect(target, nullptr);
  SDL_BlitSurface(kept->picture, &from, target, &to);
  SDL_SetClipRect(target, &clip);
  return true;
}

SDL_Surface* SdlRenderer::Rescale(Texture* texture, const UprightQuad& q, const KeptKey& key, const PixelRect& region,
                                  int mode) {
  SDL_Texture* canvas =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, region.w, region.h);
  if (!canvas) return nullptr;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, region.w, region.h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = picture && SDL_SetRenderTarget(renderer_, canvas) == 0;
  if (ok) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The texture's pixels, tint and transparency included, copied as they fall.
    auto* tex = static_cast<SDL_Texture*>(texture->native);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    UprightQuad at = q;
    at.x0 = static_cast<float>(-region.x);
    at.y0 = static_cast<float>(-region.y);
    at.x1 = static_cast<float>(key.width - region.x);
    at.y1 = static_cast<float>(key.height - region.y);
    CopyUpright(renderer_, texture, at, std::nullopt, region.w, region.h);
    SDL_SetTextureBlendMode(tex, static_cast<SDL_BlendMode>(mode));
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
  }
  SDL_DestroyTexture(canvas);
  if (!ok) {
    if (picture) SDL_FreeSurface(picture);
    return nullptr;
  }
  if (mode == SDL_BLENDMODE_NONE) {
    // Opaque: in the target's format, a blit is a row-by-row copy.
    const Uint32 format = TargetFormat();
    if (format != SDL_PIXELFORMAT_UNKNOWN && format != picture->format->format)
      if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, format, 0)) {
        SDL_FreeSurface(picture);
        picture = converted;
      }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  } else {
    // Run-length coded: clear runs are skipped and opaque ones copied; only the edges blend.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(picture, 1);
  }
  return picture;
}

SDL_Surface* SdlRenderer::TargetSurface() const {
  if (offscreenSurface_) return offscreenSurface_;
  SDL_Window* w = SDL_RenderGetWindow(renderer_);
  return w ? SDL_GetWindowSurface(w) : nullptr;
}

void SdlRenderer::ForgetKept() {
  for (Kept& k : kept_) SDL_FreeSurface(k.picture);
  kept_.clear();
}

void SdlRenderer::SetClip(const PixelRect* r) {
  clip_ = r ? std::optional<PixelRect>(*r) : std::nullopt;
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect rect{r->x, r->y, r->w, r->h};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::EndFrame() {
  // Kept pictures not drawn for a while are let go: the scene has moved on from them. A
  // size asked for is steady if it is asked for again in one of the next frames.
  std::erase_if(kept_, [&](Kept& k) {
    if (frame_ - k.used < kKeptFrames) return false;
    SDL_FreeSurface(k.picture);
    return true;
  });
  std::erase_if(wanted_, [&](const Wanted& w) { return frame_ - w.frame >= 2; });
  ForgetOldPictures();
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
