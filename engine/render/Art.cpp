#include "engine/render/Art.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace eng::Art {

namespace {
std::string& Root() {
  static std::string r = [] {
    const char* env = std::getenv("SILKBRAWL_CONTENT");
    return std::string(env && *env ? env : "content");
  }();
  return r;
}
std::map<std::string, Vec2>& Sizes() {
  static std::map<std::string, Vec2> m;
  return m;
}
std::vector<std::string>& Layers() {
  static std::vector<std::string> l{"Background", "Default", "Foreground", "Effects"};
  return l;
}

// Reads "12", "12px" or "12.5" and gives 0 for units we do not handle (%, em).
float Length(const std::string& s) {
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  std::string unit(end ? end : "");
  if (!unit.empty() && unit != "px") return 0;
  return v;
}
}  // namespace

void SetContentRoot(const std::string& dir) {
  Root() = dir;
  Sizes().clear();
}
const std::string& ContentRoot() { return Root(); }

std::string PathOf(const std::string& sprite) {
  if (sprite.empty()) return {};
  if (sprite.front() == '/' || (sprite.size() > 4 && sprite.compare(sprite.size() - 4, 4, ".svg") == 0))
    return sprite;
  return Root() + "/art/" + sprite + ".svg";
}

Vec2 NaturalSize(const std::string& sprite) {
  auto it = Sizes().find(sprite);
  if (it != Sizes().end()) return it->second;
  Vec2 size;
  std::ifstream in(PathOf(sprite));
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    std::smatch m;
    std::string head = text.substr(0, std::min<size_t>(text.size(), 4096));
    static const std::regex svgTag(R"(<svg[^>]*>)");
    if (std::regex_search(head, m, svgTag)) {
      std::string tag = m.str();
      static const std::regex w(R"re(\swidth\s*=\s*"([^"]+)")re"), h(R"re(\sheight\s*=\s*"([^"]+)")re"),
          vb(R"re(viewBox\s*=\s*"([^"]+)")re");
      std::smatch a;
      float fw = 0, fh = 0;
      if (std::regex_search(tag, a, w)) fw = Length(a[1]);
      if (std::regex_search(tag, a, h)) fh = Length(a[1]);
      if ((fw <= 0 || fh <= 0) && std::regex_search(tag, a, vb)) {
        std::istringstream v(a[1]);
        float x, y;
        v >> x >> y >> fw >> fh;
      }
      if (fw > 0 && fh > 0) size = {fw / kPixelsPerUnit, fh / kPixelsPerUnit};
    }
  }
  Sizes()[sprite] = size;
  return size;
}

void SetSortingLayers(const std::vector<std::string>& names) {
  Layers() = names;
  bool hasDefault = false;
  for (auto& n : names) hasDefault |= n == "Default";
  if (!hasDefault) Layers().insert(Layers().begin(), "Default");
}
const std::vector<std::string>& SortingLayers() { return Layers(); }
int SortingLayerIndex(const std::string& name) {
  const auto& l = Layers();
  int def = 0;
  for (int i = 0; i < static_cast<int>(l.size()); ++i) {
    if (l[static_cast<size_t>(i)] == name) return i;
    if (l[static_cast<size_t>(i)] == "Default") def = i;
  }
  return def;
}

int SizeBucket(float pixels) {
  if (!(pixels > 1)) return 1;
  if (pixels >= 2048) return 2048;
  // Steps of about 12 % above 16 px, whole pixels below.
  if (pixels <= 16) return static_cast<int>(std::ceil(pixels));
  float step = std::pow(2.f, 1.f / 6.f);
  float b = 16;
  while (b < pixels) b *= step;
  return static_cast<int>(std::ceil(b));
}

}  // namespace eng::Art
