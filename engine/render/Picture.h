#pragma once
// A picture file read back for checks: screenshots must show a drawn frame, not a blank
// or broken one, and tests can look at the pixels without an image viewer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

using Rgba = std::array<uint8_t, 4>;

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;  // row by row from the top
  const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct PictureSummary {
  int distinctColours = 0;   // exact RGBA values
  float commonestShare = 0;  // of the pixels looked at, the share of the most frequent colour
  Rgba commonest{};
  int Count(Rgba colour) const;
  std::vector<std::pair<Rgba, int>> counts;  // every colour with its pixel count
};

// Nothing when the file cannot be read as an image.
std::optional<Picture> LoadPicture(const std::string& path);
// Over the whole picture, or the part of it inside `region`.
PictureSummary Summarize(const Picture& picture, std::optional<PixelRect> region = std::nullopt);

}  // namespace eng
