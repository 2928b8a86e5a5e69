// "arsenal": every weapon of the catalogue lying loose on a shelf with its name and how
// it is obtained, for screenshots and a look at the art.
#include "app/stages/StageKit.h"
#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Stages.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/match/GameData.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace {

using namespace eng;

// The grid counts from its middle: five columns of 60 make a 300-wide row centred on x = 0, and
// each row is known by `top`, the y of its shelf's upper face. Backdrops, shelves, weapons and
// captions all take their place from that one value.
constexpr int kColumns = 5;
constexpr float kColumnWidth = 60;
constexpr float kRowHeight = 40;
constexpr float kShelfDepth = 10;

// The default order of 40 is above the shelf's 5, so captions written on the rock face stay in
// front of it.
void AddText(Scene& s, const std::string& text, Vec2 at, float size, Color color, int order = 40) {
  Object* o = s.CreateObject("Label " + text);
  o->transform.SetPosition(at);
  auto* t = o->AddComponent<TextRenderer>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->sortingOrder = order;
}

// The display case behind a shelf: a dim panel, a shade lighter at the top.
void AddBackdrop(Scene& s, float top, float width) {
  Object* o = s.CreateObject("Backdrop");
  // The panel's centre is 10 above the shelf top; at 36 high it runs from top - 8 to top + 28,
  // which leaves a gap of 4 before the next row's panel.
  o->transform.SetPosition(Vec2(0, top + kRowHeight / 2 - kShelfDepth));
  auto* panel = o->AddComponent<SpriteRenderer>();
  panel->sprite = "panel";
  panel->drawMode = SpriteDrawMode::Sliced;
  panel->size = {width, kRowHeight - 4};
  panel->sliceBorder = {2.5f, 2.5f};
  panel->color = {0.42f, 0.48f, 0.66f, 1};
  panel->sortingLayer = "Background";
}

// A rock ledge the weapons lie on: solid ground with a lit edge.
void AddShelf(Scene& s, float top, float width) {
  Object* shelf = s.CreateObject("Shelf");
  shelf->layer = Layers::NameToLayer("World");
  // The position is the centre of the box, so it drops by half the depth to put the upper face
  // exactly at `top`.
  shelf->transform.SetPosition(Vec2(0, top - kShelfDepth / 2));
  auto* box = shelf->AddComponent<BoxCollider2D>();
  box->SetSize({width, kShelfDepth});
  auto* shape = shelf->AddComponent<SpriteShapeRenderer>();
  float w = width / 2, h = kShelfDepth / 2;
  shape->points = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
  shape->fillSprite = "ground_rock";
  shape->fillTileSize = 10;
  shape->SetStyle("ground_rock", {0.45f, 0.75f, 0.95f, 1});
  shape->edgeWidth = 1.2f;
  shape->sortingOrder = 5;
}

std::string HowObtained(const sb::WeaponIdentifier& id) {
  switch (id.Origin) {
    case sb::ItemOrigin::Included: return "owned from the start";
    case sb::ItemOrigin::BattlePass: return "season pass";
    // Shop weapons leave the switch and get their price as text: a value of 250 in Coin gives "250
    // coins", and a currency other than Coin reads as gems.
    case sb::ItemOrigin::Shop: break;
  }
  return std::to_string(id.currencyWeapon.value) +
         (id.currencyWeapon.type == sb::CurrencyType::Coin ? " coins" : " gems");
}

void Build(Scene& s) {
  stage::StageCamera(s, Vec3(0, 2, -150), eng::Color{0.07f, 0.08f, 0.12f, 1});

  s.CreateObject("Weapon List")->AddComponent<sb::WeaponSpawnedManager>()->MaxWeapon = 100;
  sb::GameData& catalogue = sb::GameData::Of(s);
  // The catalogue is loaded before the pool is read, as the row count and the loop below both
  // depend on its size.
  catalogue.LoadData();

  AddText(s, "Arsenal", {0, 80.5f}, 7, {1, 0.9f, 0.55f, 1});
  const auto& pool = catalogue.weaponPool;
  // Rounds up, so a part-filled last row still gets a shelf: 11 weapons give (11 + 4) / 5 = 3
  // rows, and an empty pool gives none.
  int rows = (static_cast<int>(pool.size()) + kColumns - 1) / kColumns;
  float firstTop = 46;
  for (int r = 0; r < rows; ++r) {
    AddBackdrop(s, firstTop - r * kRowHeight, kColumns * kColumnWidth - 2);
    AddShelf(s, firstTop - r * kRowHeight, kColumns * kColumnWidth - 6);
  }

  for (size_t i = 0; i < pool.size(); ++i) {
    sb::Weapon* tmpl = pool[i];
    int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    // Columns 0 to 4 land at x = -120, -60, 0, 60 and 120.
    float x = (col - (kColumns - 1) / 2.f) * kColumnWidth;
    float top = firstTop - row * kRowHeight;
    // Lying on its side, barrel to the right, as a dropped weapon lies.
    auto* box = tmpl->GetComponent<BoxCollider2D>();
    // Turned by -90 degrees, the collider's x size becomes its height, so half of it plus 0.5
    // holds the weapon just clear of the rock. Without a box, 8 is assumed.
    float thickness = box ? box->size.x : 8;
    sb::Weapon* w = s.Instantiate(tmpl, Vec3(x, top + thickness / 2 + 0.5f, 0), -90.f);
    w->SetParameter();
    AddText(s, tmpl->WeaponIdentifier.weaponName, {x, top - 3.6f}, 3.6f, {1, 1, 1, 1});
    AddText(s, HowObtained(tmpl->WeaponIdentifier), {x, top - 7.6f}, 2.6f, {0.7f, 0.85f, 1, 0.9f});
  }

}

}  // namespace

ENG_STAGE("arsenal", Build)
