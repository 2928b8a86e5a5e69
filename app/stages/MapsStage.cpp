// "maps": every arena on one contact sheet, each in one of the styles, with its spawn
// points showing (player green, enemy red, weapon yellow, item blue).
// "arena": one arena at full size with its background and weather: the first match
// arena, or the one SILKBRAWL_ARENA names (its index in the sheet's order, or its file
// name: "Canyon"), in style SILKBRAWL_STYLE (both optional, for looking at one arena
// closely).
#include "app/stages/StageKit.h"
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Stages.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/ArenaDressing.h"
#include "game/arena/BackgroundManager.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/arena/Map.h"
#include "game/arena/MapChecks.h"
#include "game/arena/MapStyle.h"
#include "game/arena/WeatherController.h"

namespace {

using namespace eng;

// The spawn controllers hide their markers when they start; the sheet shows them again.
class ShowMarkers : public Behaviour {
 public:
  // Waits for the first Update, so the controllers have already hidden their markers in their own
  // start. `done_` makes it run once; without it the sizes would grow by 2.5 again on every frame.
  void Update() override {
    if (done_) return;
    done_ = true;
    for (const char* set : {"PlayerSpawnController", "EnemySpawnController", sb::Map::kWeaponSpawner,
                            sb::Map::kWeaponPrimary, sb::Map::kItemSpawner, sb::Map::kFixedWeapons})
      if (Object* o = gameObject()->FindChild(set))
        for (auto* r : o->GetComponentsInChildren<SpriteRenderer>(true)) {
          r->SetEnabled(true);
          r->size = r->size * 2.5f;  // readable at the sheet's scale
        }
  }

 private:
  bool done_ = false;
};

// Two independent lists: a path's position is the arena index, and a style is chosen by its own
// index or by cycling.
struct Sheet {
  std::vector<std::string> paths;
  std::vector<sb::MapStyle*> styles;
};

// One try block covers both lists, so the first asset that fails ends the loading, and whatever
// was read up to then is returned. Callers must cope with either list being empty.
Sheet LoadSheet() {
  Sheet s;
  try {
    for (const std::string& list : sb::MapChecks::MapLists())
      for (const std::string& p : Assets::List(list)) s.paths.push_back(p);
    for (const std::string& p : Assets::List("MapStyle")) s.styles.push_back(Assets::Load<sb::MapStyle>(p));
  } catch (const AssetError& e) {
    Log::Error(std::string("maps stage: ") + e.what());
  }
  return s;
}

Object* MakeCamera(Scene& s, Vec3 at) {
  eng::Object* cam = stage::StageCamera(s, at, eng::Color{0.07f, 0.08f, 0.10f, 1});
  return cam;
}

// Positions are local to `parent`. The art name doubles as the object's name, and the renderer is
// returned so the caller can still tint it.
SpriteRenderer* Backdrop(Scene& s, Object* parent, const std::string& art, Vec2 at, Vec2 size, int order) {
  Object* o = s.CreateObject(art, parent);
  o->transform.SetLocalPosition(Vec3(at, 0));
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = art;
  r->size = size;
  r->sortingLayer = "Background";
  r->sortingOrder = order;
  return r;
}

// Returns null after logging when the template can't be loaded, so one bad map costs its own cell
// and not the whole sheet.
Object* PlaceMap(Scene& s, const std::string& path, Vec3 at) {
  Object* tmpl = nullptr;
  try {
    tmpl = Assets::LoadTemplate(path);
  } catch (const AssetError& e) {
    Log::Error(std::string("maps stage: ") + e.what());
    return nullptr;
  }
  return s.Instantiate(tmpl, at);
}

void BuildSheet(Scene& s) {
  Sheet sheet = LoadSheet();
  const int cols = 5;
  const Vec2 cell{720, 520};
  // Rounds up so a part-filled last row counts: 11 arenas give (11 + 4) / 5 = 3 rows.
  int rows = (static_cast<int>(sheet.paths.size()) + cols - 1) / cols;
  float width = cols * cell.x, height = rows * cell.y;
  // Far enough that the whole grid fits the 16:9 view (60 degrees: 1.1547 d high).
  float fitHeight = std::max(height, width / (16.f / 9.f));
  // The view's height is 2 tan 30° = 1.1547 times the distance. Three rows are 1560 high, but the
  // 3600 width needs 2025, so the camera stands about 1771 back, including 1 % of margin.
  MakeCamera(s, {0, 0, -fitHeight / 1.1547f * 1.01f});

  struct Label {
    Vec3 at;
    std::string text;
    bool easy;
  };
  // Shared because the screen pass below runs long after this function has returned; its captured
  // copy keeps the list alive.
  auto labels = std::make_shared<std::vector<Label>>();
  for (size_t i = 0; i < sheet.paths.size(); ++i) {
    int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
    // Centres the grid on the origin with row 0 at the top. With three rows the first cell lands
    // at x = -2 * 720 = -1440 and y = 520 + 20 = 540; the extra 20 leaves room for the label
    // underneath.
    Vec3 centre{(c - (cols - 1) / 2.f) * cell.x, ((rows - 1) / 2.f - r) * cell.y + 20, 0};
    Object* map = PlaceMap(s, sheet.paths[i], centre);
    if (!map) continue;
    auto* m = map->GetComponent<sb::Map>();
    // Cycles through the styles, so with 3 of them arena 7 gets style 1. The empty test avoids a
    // modulo by zero.
    size_t styleIndex = sheet.styles.empty() ? 0 : i % sheet.styles.size();
    if (m && !sheet.styles.empty()) m->SetStyle(*sheet.styles[styleIndex]);
    map->AddComponent<ShowMarkers>();
    // A flat copy of the style's background behind each cell.
    Object* bg = s.CreateObject("Backdrop " + map->name);
    bg->transform.SetPosition(centre);
    std::string k = std::to_string(sheet.styles.empty() ? 0 : sheet.styles[styleIndex]->id);
    // 16 units narrower than the cell, which leaves a gap between neighbours. The orders -100, -90
    // and -80 stack sky, far and near from back to front.
    Backdrop(s, bg, "arena/bg_sky_" + k, {0, 0}, {cell.x - 16, cell.y - 60}, -100);
    Backdrop(s, bg, "arena/bg_far_" + k, {0, -60}, {cell.x - 16, 170}, -90)->color = {1, 1, 1, 0.9f};
    Backdrop(s, bg, "arena/bg_near_" + k, {0, -120}, {cell.x - 16, 150}, -80);
    std::string text = (m ? std::to_string(m->id) + "  " : std::string()) + map->name;
    labels->push_back({centre + Vec3(0, -cell.y / 2 + 14, 0), text, m && m->easyMap});
  }

  // Labels are projected anew on each pass and drawn in screen space, so their text stays the same
  // size however far back the camera stands.
  RenderSystem::Of(s).AddScreenPass([labels](ScreenDraw& d) {
    Camera* cam = Camera::main();
    if (!cam) return;
    for (auto& l : *labels) {
      Vec2 p = cam->WorldToScreenPoint(l.at);
      std::string text = l.text + (l.easy ? "  (easy)" : "");
      Vec2 size = d.MeasureText(text, 15);
      d.FillRect({p.x - size.x / 2 - 6, p.y - 10, size.x + 12, 20}, {0, 0, 0, 0.6f});
      d.Text(text, p, 15, l.easy ? Color{0.6f, 1, 0.65f, 1} : Color{1, 1, 1, 1}, TextAlign::Center);
    }
    d.Text("Silkbrawl arenas: green player, red enemy, yellow weapon, blue item spawn points", {14, 16}, 15,
           {0.85f, 0.9f, 1, 1});
  });
}

void BuildArena(Scene& s) {
  sb::ArenaDressing(s);
  s.CreateObject("Enemies")->AddComponent<sb::EnemySpawnManager>();
  Sheet sheet = LoadSheet();
  // Missing or non-numeric values become 0, negatives are raised to 0 and large ones cut to the
  // last entry: 99 with 12 entries gives 11. The n == 0 case must come first in effect, as n - 1
  // would wrap around.
  auto pick = [](const char* var, size_t n) {
    const char* v = std::getenv(var);
    size_t i = v ? static_cast<size_t>(std::max(0, std::atoi(v))) : 0;
    return n == 0 ? 0 : std::min(i, n - 1);
  };
  if (sheet.paths.empty()) return;
  size_t arena = pick("SILKBRAWL_ARENA", sheet.paths.size());
  // A value that doesn't start with a digit is matched as a file name. The added slash keeps
  // "Canyon" from matching a longer name that merely ends in it; with no match the index from
  // `pick` stands.
  if (const char* name = std::getenv("SILKBRAWL_ARENA"); name && *name && (*name < '0' || *name > '9'))
    for (size_t i = 0; i < sheet.paths.size(); ++i)
      if (sheet.paths[i].ends_with("/" + std::string(name))) arena = i;
  Object* map = PlaceMap(s, sheet.paths[arena], Vec3{});
  if (!map) return;
  auto* m = map->GetComponent<sb::Map>();
  if (m && !sheet.styles.empty()) m->SetStyle(*sheet.styles[pick("SILKBRAWL_STYLE", sheet.styles.size())]);
  sb::Bounds b = m ? m->GetLevelBound() : sb::Bounds{};
  // The camera comes last because its distance depends on the placed map's bounds. Bounds of 320 x
  // 150 need max(150, 180) + 60 = 240 units of height, so a distance of about 208.
  float fitHeight = std::max(b.size.y, b.size.x / (16.f / 9.f)) + 60;
  MakeCamera(s, {b.center.x, b.center.y, -fitHeight / 1.1547f});
}

}  // namespace

ENG_STAGE("maps", BuildSheet)
ENG_STAGE("arena", BuildArena)
