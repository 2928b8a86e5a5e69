/*
 * Finds sprite pictures on disk, measures them, checks their markup and orders the layers they are
 * drawn in. The content root, the size cache and the layer list are function-local statics shared
 * by the functions here. A measurement goes from sprite name through PathOf to the file's text and
 * on to SvgSize, which CheckSvg also uses on the root tag. The cache is keyed by sprite name, not
 * by path, so changing the root has to empty it.
 */
#include "engine/render/Art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/storage/Files.h"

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
  // strtof stops at the first character that is not part of the number, so whatever is left is the
  // unit. The finite check turns "inf" and "nan", which strtof accepts, into 0.
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  std::string unit(end ? end : "");
  if (!unit.empty() && unit != "px") return 0;
  return std::isfinite(v) ? v : 0;
}

// The size an SVG's root tag gives, in world units; (0, 0) when it gives none.
Vec2 SvgSize(std::string_view text) {
  // Only the first 4096 bytes are searched, so the whole root tag must lie within them to be
  // found.
  std::string head(text.substr(0, std::min<size_t>(text.size(), 4096)));
  std::smatch m;
  static const std::regex svgTag(R"(<svg[^>]*>)");
  if (!std::regex_search(head, m, svgTag)) return {};
  std::string tag = m.str();
  static const std::regex w(R"re(\swidth\s*=\s*"([^"]+)")re"), h(R"re(\sheight\s*=\s*"([^"]+)")re"),
      vb(R"re(viewBox\s*=\s*"([^"]+)")re");
  std::smatch a;
  float fw = 0, fh = 0;
  if (std::regex_search(tag, a, w)) fw = Length(a[1]);
  if (std::regex_search(tag, a, h)) fh = Length(a[1]);
  // The viewBox replaces both numbers even when just one is missing or unusable, so width="100%"
  // with height="80" takes its size from the viewBox alone.
  if ((fw <= 0 || fh <= 0) && std::regex_search(tag, a, vb)) {
    std::istringstream v(a[1]);
    float x, y;
    v >> x >> y >> fw >> fh;
  }
  // Written as a negated test so that NaN fails too. At 10 units each, width="120" height="80"
  // gives (12, 8).
  if (!(fw > 0 && fh > 0 && std::isfinite(fw) && std::isfinite(fh))) return {};
  return {fw / kPixelsPerUnit, fh / kPixelsPerUnit};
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

// Failures are cached as well: a sprite that could not be read stays at (0, 0), without another
// try at the file, until SetContentRoot clears the cache.
Vec2 NaturalSize(const std::string& sprite) {
  auto it = Sizes().find(sprite);
  if (it != Sizes().end()) return it->second;
  std::optional<std::string> text = ReadFile(PathOf(sprite));
  Vec2 size = text ? SvgSize(*text) : Vec2{};
  Sizes()[sprite] = size;
  return size;
}

// Walks the text once from '<' to '<', with `at` as the position reached and `open` as the stack
// of elements not yet closed. The stacked names are views into `text`. The first fault found ends
// the walk.
std::string CheckSvg(std::string_view text) {
  std::vector<std::string_view> open;
  bool rootSeen = false;
  size_t at = 0;
  // Moves `at` just past the next `end`, or leaves it alone and returns false when there is none.
  auto skipTo = [&](std::string_view end) {
    size_t found = text.find(end, at);
    if (found == std::string_view::npos) return false;
    at = found + end.size();
    return true;
  };
  while (at < text.size()) {
    size_t lt = text.find('<', at);
    std::string_view between = text.substr(at, lt == std::string_view::npos ? std::string_view::npos : lt - at);
    // Outside the root only blanks and the bytes of a UTF-8 byte order mark may stand. Text inside
    // an open element is passed over unchecked.
    if (open.empty() && between.find_first_not_of(" \t\r\n\xef\xbb\xbf") != std::string_view::npos)
      return rootSeen ? "text after the <svg> element" : "text before the <svg> element";
    if (lt == std::string_view::npos) break;
    at = lt;
    std::string_view rest = text.substr(at);
    // The order of these tests matters: comments and CDATA sections also begin with "<!", and the
    // plain declaration branch would end them at the first '>' inside.
    if (rest.starts_with("<?")) {
      if (!skipTo("?>")) return "cut off inside a <? ... ?> declaration";
    } else if (rest.starts_with("<!--")) {
      if (!skipTo("-->")) return "cut off inside a comment";
    } else if (rest.starts_with("<![CDATA[")) {
      if (!skipTo("]]>")) return "cut off inside a CDATA section";
    } else if (rest.starts_with("<!")) {
      if (!skipTo(">")) return "cut off inside a declaration";
    } else {
      // A tag: its name, then attributes up to the '>' that is outside quotes.
      bool closing = rest.starts_with("</");
      size_t nameStart = at + (closing ? 2 : 1);
      size_t nameEnd = text.find_first_of(" \t\r\n/>", nameStart);
      if (nameEnd == std::string_view::npos) return "cut off inside a tag";
      std::string_view name = text.substr(nameStart, nameEnd - nameStart);
      if (name.empty()) return "a tag without a name";
      char quote = 0;
      size_t i = nameEnd;
      // A '>' within quotes does not end the tag, as in <text id="a>b">, and a quote character of
      // the other kind is ordinary text there.
      for (; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      if (i >= text.size()) return "cut off inside <" + std::string(name) + ">";
      bool selfClosing = !closing && text[i - 1] == '/';
      at = i + 1;
      if (closing) {
        // Closing tags must come in reverse order of opening: in <g><a></g> the top of the stack
        // is "a", so </g> is refused.
        if (open.empty() || open.back() != name) return "</" + std::string(name) + "> closes nothing open";
        open.pop_back();
      } else {
        if (open.empty()) {
          if (rootSeen) return "a second element after the <svg> element";
          if (name != "svg") return "the root element is <" + std::string(name) + ">, not <svg>";
          rootSeen = true;
          // Only the root tag itself is handed over, so sizes on inner elements cannot stand in
          // for a missing one.
          if (!selfClosing && SvgSize(text.substr(lt, at - lt)).x <= 0)
            return "the <svg> element gives no size (width and height, or a viewBox)";
        }
        if (!selfClosing) open.push_back(name);
      }
    }
  }
  if (!rootSeen) return "no <svg> element";
  if (!open.empty()) return "cut off: <" + std::string(open.back()) + "> is never closed";
  return {};
}

void SetSortingLayers(const std::vector<std::string>& names) {
  Layers() = names;
  bool hasDefault = false;
  for (auto& n : names) hasDefault |= n == "Default";
  // Unknown names fall back to "Default", so a list without it gets it at the front, behind the
  // other layers.
  if (!hasDefault) Layers().insert(Layers().begin(), "Default");
}
const std::vector<std::string>& SortingLayers() { return Layers(); }
// With the built-in list "Effects" gives 3, and a name not in the list gives 1, the place of
// "Default".
int SortingLayerIndex(const std::string& name) {
  const auto& l = Layers();
  int def = 0;
  for (int i = 0; i < static_cast<int>(l.size()); ++i) {
    if (l[static_cast<size_t>(i)] == name) return i;
    if (l[static_cast<size_t>(i)] == "Default") def = i;
  }
  return def;
}

// Rounds up, so a picture is not made smaller than asked until the cap of 2048. The negated first
// test also sends NaN to 1.
int SizeBucket(float pixels) {
  if (!(pixels > 1)) return 1;
  if (pixels >= 2048) return 2048;
  // Steps of about 12 % above 16 px, whole pixels below; above 1024 px, where one picture
  // takes megabytes and only backdrops and full screens reach, steps of about 26 %.
  if (pixels <= 16) return static_cast<int>(std::ceil(pixels));
  // Six fine steps double the size. For 100 pixels b climbs from 16 through 32, 64 and 90.5 to
  // 101.6, and the bucket is 102.
  const float fine = std::pow(2.f, 1.f / 6.f), coarse = fine * fine;
  float b = 16;
  while (b < pixels) b *= b < 1024 ? fine : coarse;
  return static_cast<int>(std::ceil(b));
}

// --check-content reads every picture the game may draw.
ENG_CONTENT_CHECK("art", []() {
  namespace fs = std::filesystem;
  std::vector<AssetError> faults;
  fs::path root = fs::path(Assets::ContentDir()) / "art";
  std::error_code ec;
  std::vector<fs::path> files;
  // With the error code overloads a missing or unreadable folder ends the loop instead of
  // throwing.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".svg") files.push_back(it->path());
  // Directory order is unspecified; sorting lists the faults in the same order on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string shown = "content/" + fs::relative(file, Assets::ContentDir(), ec).string();
    std::string why;
    std::optional<std::string> text = ReadFile(file, &why);
    if (!text) why = "cannot read the file: " + why;
    else why = CheckSvg(*text);
    if (!why.empty()) faults.emplace_back(shown, "", why);
  }
  return faults;
})

}  // namespace eng::Art
