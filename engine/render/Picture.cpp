#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>

namespace eng {

std::optional<Picture> LoadPicture(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return std::nullopt;
  Picture p;
  p.width = s->w;
  p.height = s->h;
  p.pixels.resize(static_cast<size_t>(s->w) * s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) std::copy_n(row + 4 * x, 4, p.pixels[static_cast<size_t>(y) * s->w + x].begin());
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return p;
}

PictureSummary Summarize(const Picture& p, std::optional<PixelRect> region) {
  PixelRect r = region.value_or(PixelRect{0, 0, p.width, p.height});
  int x0 = std::clamp(r.x, 0, p.width), x1 = std::clamp(r.x + r.w, 0, p.width);
  int y0 = std::clamp(r.y, 0, p.height), y1 = std::clamp(r.y + r.h, 0, p.height);
  std::map<Rgba, int> counts;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ++counts[p.at(x, y)];
  PictureSummary out;
  out.distinctColours = static_cast<int>(counts.size());
  int commonest = 0;
  for (auto& [c, n] : counts) {
    out.counts.emplace_back(c, n);
    if (n > commonest) {
      commonest = n;
      out.commonest = c;
    }
  }
  long total = static_cast<long>(x1 - x0) * (y1 - y0);
  out.commonestShare = total > 0 ? static_cast<float>(commonest) / total : 0;
  return out;
}

int PictureSummary::Count(Rgba colour) const {
  auto it = std::lower_bound(counts.begin(), counts.end(), colour,
                             [](const std::pair<Rgba, int>& e, const Rgba& c) { return e.first < c; });
  return it != counts.end() && it->first == colour ? it->second : 0;
}

}  // namespace eng
