#pragma once
// A picture file in brief: enough to tell a drawn frame from a blank or broken one
// (screenshot checks) without an image viewer.
#include <optional>
#include <string>

namespace eng {

struct PictureSummary {
  int width = 0, height = 0;
  int distinctColours = 0;  // exact RGBA values
  float commonestShare = 0;  // of all pixels, the share of the most frequent colour
};

// Nothing when the file cannot be read as an image.
std::optional<PictureSummary> SummarizePicture(const std::string& path);

}  // namespace eng
