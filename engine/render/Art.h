#pragma once
// Where the art lives and what it measures. A sprite is named by its file under the
// content's art folder without extension ("crate" is content/art/crate.svg). An SVG's
// own width and height (in its user units) at `kPixelsPerUnit` give its size in the
// world when a renderer leaves its size at zero.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::Art {

inline constexpr float kPixelsPerUnit = 10.f;

void SetContentRoot(const std::string& dir);  // the folder that holds art/ and sounds/
const std::string& ContentRoot();
// Full path of a sprite's SVG; an absolute path or one ending in .svg is taken as is.
std::string PathOf(const std::string& sprite);
// The SVG's natural size in world units ((0, 0) when it cannot be read); cached.
Vec2 NaturalSize(const std::string& sprite);
// The first fault of an SVG's text, or empty: it must be well-formed XML (every tag
// closed, in order; nothing cut off) under one <svg> root that gives its size.
std::string CheckSvg(std::string_view text);

// Sorting layers, back to front. "Default" is always there.
void SetSortingLayers(const std::vector<std::string>& names);
const std::vector<std::string>& SortingLayers();
// Index of a sorting layer by name; unknown names sort with "Default".
int SortingLayerIndex(const std::string& name);

// The size bucket a sprite is rasterized at for `pixels` on screen: a few fixed steps,
// so a sprite that zooms slowly is not rasterized again every frame.
int SizeBucket(float pixels);

}  // namespace eng::Art
