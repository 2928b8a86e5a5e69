// The authored arenas: every map passes the content checks, the styles and the scenery
// are complete, and a body dropped at each player spawn point of a match arena lands
// on ground within 2 s.
#include <algorithm>
#include <set>

#include "ArenaFixture.h"
#include "engine/render/Art.h"
#include "game/arena/BackgroundManager.h"
#include "game/arena/InGameItem.h"
#include "game/arena/Map.h"
#include "game/arena/MapChecks.h"
#include "game/arena/MapStyle.h"
#include "game/arena/PlayerSpawnController.h"
#include "game/arena/DynamicBoxGround.h"
#include "game/arena/DynamicPolygonGround.h"
#include "game/arena/EnemySpawnController.h"
#include "game/arena/StaticPolygonGround.h"
#include "game/arena/WeatherController.h"
#include "game/arena/WorldCollisionSound.h"

namespace arena_test {
namespace {

// The static checks read map templates straight from the assets, without placing them in the
// running scene. A deliberately faulty map built in memory shows that the checks do report, so a
// clean result on the real maps means something. The landing test alone instantiates maps, because
// it needs physics frames. ArenaTest's SetUp provides the content directory, layers and random
// seed they all rely on.
class Content : public ArenaTest {};

TEST_F(Content, EveryArenaPassesTheChecks) {
  int arenas = 0, easy = 0;
  for (const std::string& list : sb::MapChecks::MapLists()) {
    auto paths = eng::Assets::List(list);
    // An empty list would skip the inner loop and pass without checking anything.
    EXPECT_FALSE(paths.empty()) << list;
    for (const std::string& p : paths) {
      eng::Object* map = eng::Assets::LoadTemplate(p);
      // Each fault becomes its own non-fatal failure, so one run names every fault of every map.
      for (auto& f : sb::MapChecks::Check(*map)) ADD_FAILURE() << p << ": " << f;
      // Something to stand on, something that moves, something to look at.
      EXPECT_FALSE(map->GetComponentsInChildren<sb::StaticPolygonGround>().empty()) << p;
      EXPECT_FALSE(map->GetComponentsInChildren<sb::DynamicPolygonGround>().empty()) << p;
      EXPECT_FALSE(map->GetComponentsInChildren<sb::DynamicBoxGround>().empty()) << p;
      eng::Object* decoration = map->FindChild("Decoration");
      EXPECT_TRUE(decoration && decoration->transform.childCount() > 0) << p;
      EXPECT_GE(map->GetComponentInChildren<sb::EnemySpawnController>()->transform()->childCount(), 3) << p;
      // A map may do without a weapon spawner, but one that has it needs at least 4 points. The
      // item spawner below is required in every map.
      if (eng::Object* weapons = map->FindChild(sb::Map::kWeaponSpawner)) {
        EXPECT_GE(weapons->transform.childCount(), 4) << p;
      }
      EXPECT_GE(map->FindChild(sb::Map::kItemSpawner)->transform.childCount(), 4) << p;
      // Maps from the other lists stop here: the width limits of 400 to 600 and the counts of
      // arenas and easy maps cover the "Map" list only.
      if (list != "Map") continue;
      ++arenas;
      sb::Bounds b = map->GetComponent<sb::Map>()->GetLevelBound();
      EXPECT_GE(b.size.x, 400) << p;
      EXPECT_LE(b.size.x, 600) << p;
      if (map->GetComponent<sb::Map>()->easyMap) ++easy;
    }
  }
  EXPECT_GE(arenas, 8);
  EXPECT_GE(easy, 3);
}

TEST_F(Content, TheChecksFindABrokenMap) {
  eng::Scene tmpl{"broken", false};
  eng::Object* map = tmpl.CreateObject("Broken");
  map->AddComponent<sb::Map>();
  eng::Object* spawn = tmpl.CreateObject("PlayerSpawnController", map);
  spawn->AddComponent<sb::PlayerSpawnController>();
  // This single point serves two expected faults. It is one short of the 2 needed, and it lies
  // inside the Pebble triangle below: at x = 4 the slanted edge is at y = 4, so y = 1 is within
  // the ground.
  tmpl.CreateObject("Point", spawn)->transform.SetPosition(eng::Vec2(4, 1));
  eng::Object* ground = tmpl.CreateObject("Pebble", map);
  ground->layer = eng::Layers::NameToLayer("World");
  ground->AddComponent<eng::PolygonCollider2D>()->points = {{0, 0}, {6, 0}, {6, 6}};
  ground->AddComponent<sb::StaticPolygonGround>();
  // Left without children, it must yield two separate faults: no drop points, and no WeaponPrimary
  // point.
  tmpl.CreateObject("WeaponSpawner", map);
  // An item dropper without a component drops nothing; an item without a picture for a
  // kind, or with a picture that has no art, shows nothing.
  tmpl.CreateObject("ItemSpawner", map);
  // The item is not parented to the map; its pictures are examined by the separate ItemArtFaults
  // call further down.
  eng::Object* item = tmpl.CreateObject("Gem");
  auto* gem = item->AddComponent<sb::InGameItem>();
  gem->typeWithSpritesData = {{sb::ItemType::Heal, "arena/items/heal", ""},
                              {sb::ItemType::Freeze, "arena/items/no_such_art", ""}};

  auto faults = sb::MapChecks::Check(*map);
  // Matching is by substring, so a fault may carry more text around the expected words, and
  // further faults in the list do no harm.
  auto has = [&](const std::string& what) {
    for (auto& f : faults)
      if (f.find(what) != std::string::npos) return true;
    return false;
  };
  // The path "." stands for the map's root object itself.
  EXPECT_TRUE(has(".: no LevelBounds"));
  EXPECT_TRUE(has("PlayerSpawnController: PlayerSpawnController has 1 spawn point, needs 2"));
  EXPECT_TRUE(has("no EnemySpawnController"));
  EXPECT_TRUE(has("Pebble: the outline gives 0 way points"));
  EXPECT_TRUE(has("WeaponSpawner: no drop points"));
  EXPECT_TRUE(has("a WeaponSpawner needs a WeaponPrimary point"));
  EXPECT_TRUE(has("PlayerSpawnController/Point: the spawn point lies inside the ground Pebble"));
  EXPECT_TRUE(has("ItemSpawner: no item dropper component"));

  auto art = sb::MapChecks::ItemArtFaults(*gem);
  auto said = [&](const std::string& what) {
    return std::any_of(art.begin(), art.end(), [&](const std::string& f) { return f.find(what) != std::string::npos; });
  };
  // The exact count also catches surplus reports: 1 for Freeze, whose picture has no art, plus 3
  // for the kinds missing from the list, MoveSpeed among them. Heal has a picture with art and
  // must not appear. A new item kind would raise this number.
  EXPECT_EQ(art.size(), 4u) << "Freeze without art, and three kinds without a picture";
  EXPECT_TRUE(said("shows Freeze as \"arena/items/no_such_art\", which has no art"));
  EXPECT_TRUE(said("has no picture for MoveSpeed"));
  EXPECT_FALSE(said("Heal"));
}

TEST_F(Content, FiveStylesWithTheirArtAndScenery) {
  auto styles = eng::Assets::List("MapStyle");
  ASSERT_EQ(styles.size(), 5u);
  // A set drops duplicates, so two styles sharing an id would leave fewer than five entries and
  // fail the comparison with 0 to 4 below.
  std::set<int> ids;
  for (auto& p : styles) {
    auto* s = eng::Assets::Load<sb::MapStyle>(p);
    ASSERT_NE(s, nullptr) << p;
    ids.insert(s->id);
    // A natural width above 0 is taken as the sign that the named picture really exists.
    EXPECT_GT(eng::Art::NaturalSize(s->SpriteShapeProfile.fillSprite).x, 0) << p;
    EXPECT_GT(eng::Art::NaturalSize(s->SpriteShapeProfile.edgeSprite).x, 0) << p;
  }
  EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4}));
  auto* bgs = eng::Assets::LoadTemplate(eng::Assets::List("Background").at(0))->GetComponent<sb::BackgroundManager>();
  ASSERT_NE(bgs, nullptr);
  // As many backgrounds as there are styles; adding a style means changing both counts and the id
  // set.
  EXPECT_EQ(bgs->bgs.size(), 5u);
  auto* weather = eng::Assets::LoadTemplate(eng::Assets::List("Weather").at(0))->GetComponent<sb::WeatherController>();
  ASSERT_NE(weather, nullptr);
  EXPECT_GE(weather->weathers.size(), 3u);
}

TEST_F(Content, ABodyDroppedAtEveryPlayerSpawnPointLandsWithinTwoSeconds) {
  for (const std::string& p : eng::Assets::List("Map")) {
    eng::Object* map = scene->Instantiate(eng::Assets::LoadTemplate(p), eng::Vec3{});
    std::vector<eng::Collider2D*> bodies;
    // One body is dropped per spawn point, and all of them fall during the same 2 seconds. They
    // are on the Player layer, so they collide as that layer is set to in the physics settings.
    for (eng::Transform* point : map->GetComponentInChildren<sb::PlayerSpawnController>()->transform()->children()) {
      eng::Object* o = scene->CreateObject("lander");
      o->layer = eng::Layers::NameToLayer("Player");
      o->transform.SetPosition(point->position().xy());
      auto* rb = o->AddComponent<eng::Rigidbody2D>();
      rb->mass = 30;
      auto* c = o->AddComponent<eng::CircleCollider2D>();
      c->SetRadius(6);
      bodies.push_back(c);
    }
    GameSeconds(2);
    for (size_t i = 0; i < bodies.size(); ++i) {
      // Contact is asked for once, after the 2 seconds: a body must be touching ground at that
      // moment, so one that hit a ledge and fell on does not count as landed.
      EXPECT_TRUE(bodies[i]->IsTouchingLayers(sb::WorldCollisionSound::WorldLayers()))
          << p << ": player spawn point " << i << " body at " << bodies[i]->transform()->position().x << ", "
          << bodies[i]->transform()->position().y;
      EXPECT_TRUE(map->GetComponent<sb::Map>()->GetLevelBound().size.x > 0);
      scene->Destroy(bodies[i]->gameObject());
    }
    // Every map is placed at the origin, so the old one has to be gone before the next arrives.
    // Destroy takes effect at the end of a frame, hence the extra frame after it.
    scene->Destroy(map);
    Frames(1);
  }
}

}  // namespace
}  // namespace arena_test
