#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace eng {

std::optional<PictureSummary> SummarizePicture(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return std::nullopt;
  PictureSummary out;
  out.width = s->w;
  out.height = s->h;
  std::unordered_map<Uint32, int> counts;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint32 px;
      std::memcpy(&px, row + 4 * x, 4);
      ++counts[px];
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  int commonest = 0;
  for (auto& [px, n] : counts) commonest = std::max(commonest, n);
  out.distinctColours = static_cast<int>(counts.size());
  long total = static_cast<long>(out.width) * out.height;
  out.commonestShare = total > 0 ? static_cast<float>(commonest) / total : 0;
  return out;
}

}  // namespace eng
