#pragma once
// The SDL2 backend: SVGs through SDL2_image, text through SDL2_ttf, triangles through
// SDL_RenderGeometry. Works on a window's renderer or on an offscreen software one.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace eng {

class SdlRenderer : public Renderer {
 public:
  // Borrows `renderer`; the caller destroys it after this object.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // An offscreen software renderer drawing into its own surface (benchmarks, checks).
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int w, int h);
  // The SDL renderer for a window, as the game opens it: the default one, unless
  // SDL_RENDER_DRIVER=software asks for the software one, the default cannot be made, or
  // it is a GL that rasterizes on the processor and no driver was asked for by name.
  // The software one draws straight into the window's own surface: SDL would otherwise
  // copy every frame into a texture of another renderer to show it. The caller destroys
  // it; nullptr when neither can be made.
  static SDL_Renderer* OpenForWindow(SDL_Window* window, bool vsync);
  // Finds out, in a child process, whether the default renderer would be a GL that
  // rasterizes on the processor, so that OpenForWindow need not make one to ask: once
  // loaded, such a GL's shader compiler stays in the process (some 60 MB). To be called
  // before SDL's video starts in this process; without it (or when the child cannot
  // tell) OpenForWindow asks the renderer it makes, as before.
  static void ProbeWindowGl();

  int width() const override;
  int height() const override;
  void Clear(Color c) override;
  Texture* SvgTexture(const std::string& path, int w, int h) override;
  Texture* TextTexture(const std::string& text, int pixelHeight) override;
  Texture* GlowTexture() override;
  void Geometry(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount, const int* indices,
                int indexCount) override;
  void SetClip(const PixelRect* rect) override;
  void EndFrame() override;
  void Present() override;
  bool SavePng(const std::string& path) override;

  SDL_Renderer* native() const { return renderer_; }
  // How many large scaled pictures are kept at their drawn size (see CopyKept).
  size_t keptPictures() const { return kept_.size(); }
  // What the pictures made from SVGs hold together, in bytes.
  size_t pictureBytes() const { return pictureBytes_; }
  // Two triangles that together make an upright rectangle, of one colour, with the
  // texture laid on it unturned and unmirrored: what a copy of a texture's part draws.
  struct UprightQuad;
  // The font file text is drawn with (DejaVu Sans from the Debian font package).
  static std::string DefaultFontPath();

 private:
  // A texture the backend made, and the frame it was last asked for.
  struct Entry {
    std::unique_ptr<Texture> texture;
    long lastUsed = 0;
  };
  Texture* Wrap(const std::string& key, SDL_Surface* surface);
  // The pixel format of what this renderer draws into, when it can take textures of it.
  unsigned TargetFormat() const;
  void* FontAt(int pixelHeight);

  // A large picture drawn scaled, kept at the size it is drawn at (the part of it around
  // what is seen), so that drawing it again is a plain blit. Software renderer only.
  struct KeptKey {
    Texture* texture;
    float u0, v0, u1, v1;
    int width, height;  // the whole picture's drawn size
    unsigned char r, g, b, a;
    bool operator==(const KeptKey&) const = default;
  };
  struct Kept {
    KeptKey key;
    PixelRect region;  // the part kept, in pixels of the whole picture at its drawn size
    SDL_Surface* picture;
    long used;
  };
  static KeptKey KeyOf(Texture* texture, const UprightQuad& q);
  // False when the piece is to be copied as it is (small, unscaled, or not drawn at
  // this size in the frame before).
  bool CopyKept(Texture* texture, const UprightQuad& q, int mode);
  SDL_Surface* Rescale(Texture* texture, const UprightQuad& q, const KeptKey& key, const PixelRect& region, int mode);
  SDL_Surface* TargetSurface() const;
  void ForgetKept();

  SDL_Renderer* renderer_;
  SDL_Surface* offscreenSurface_ = nullptr;  // owned when offscreen
  bool ownsRenderer_ = false;
  bool software_ = false;
  std::optional<PixelRect> clip_;
  bool ttfStarted_ = false;
  long frame_ = 0;
  // Pictures (an SVG at one size, the glow; none where a file would not draw) and texts.
  std::map<std::string, Entry> textures_;
  std::map<std::string, Entry> texts_;
  // What the pictures hold together: a camera that zooms asks for new sizes as it goes,
  // and the old ones must not pile up.
  size_t pictureBytes_ = 0;
  void ForgetOldPictures();
  std::map<int, void*> fonts_;
  std::vector<char> vertexScratch_;
  std::vector<Kept> kept_;
  struct Wanted {
    KeptKey key;
    long frame;
  };
  std::vector<Wanted> wanted_;
  // How many frames a kept picture outlives its last use (half a second at 60 a second).
  static constexpr long kKeptFrames = 30;
  // Pictures are let go, oldest first, only while they hold more than this together and
  // only those not drawn for two seconds (at 60 a second): drawing one again makes it anew.
  static constexpr size_t kPictureBudget = 48u << 20;
  static constexpr long kPictureFrames = 32;
  // A picture let go is never one a kept copy or a wanted size still points at.
  static_assert(kPictureFrames > kKeptFrames);
};

}  // namespace eng
