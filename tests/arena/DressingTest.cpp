// The scene around a match: backgrounds by style id, weathers, decals, followers, and
// what the map hands out (bounds, spawn position, style).
#include "ArenaFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/arena/BackgroundManager.h"
#include "game/arena/DecalManager.h"
#include "game/arena/FollowTransform.h"
#include "game/arena/GroundShapeCustomize.h"
#include "game/arena/LevelBounds.h"
#include "game/arena/Map.h"
#include "game/arena/MatchBoxCollider.h"
#include "game/arena/MatchPolyCollider.h"
#include "game/arena/SpriteMasker.h"
#include "game/arena/MapStyle.h"
#include "game/arena/PlayerSpawnController.h"
#include "game/arena/RandomChildRotation.h"
#include "game/arena/StaticPolygonGround.h"
#include "game/arena/WeatherController.h"

namespace arena_test {
namespace {

// Builds small scenes around a match, drives their components directly or by letting frames run,
// and reads back which objects are active and where they stand. WithChildren makes a manager whose
// list is already filled, and Shown turns such a list into flags that compare in one go. MapOps,
// further down, puts a whole arena on top of the same helpers.
class Dressing : public ArenaTest {
 protected:
  // The object stays inactive until the list is filled, so whatever the component does on
  // activation already finds all n children. The list comes in as a member pointer because each
  // manager names its own differently. Children are called name0, name1 and so on.
  template <class T>
  T* WithChildren(const char* name, int n, std::vector<eng::Ref<eng::Object>> T::*list) {
    eng::Object* o = scene->CreateObject(name);
    o->SetActive(false);
    auto* c = o->AddComponent<T>();
    for (int i = 0; i < n; ++i) (c->*list).push_back(scene->CreateObject(name + std::to_string(i), o));
    o->SetActive(true);
    return c;
  }
  // Entry i answers for objects[i]. It reads activeSelf, the object's own switch, so an inactive
  // parent does not change the result.
  static std::vector<bool> Shown(const std::vector<eng::Ref<eng::Object>>& objects) {
    std::vector<bool> out;
    for (auto& o : objects) out.push_back(o->activeSelf());
    return out;
  }
};

// With five backgrounds the valid ids are 0 to 4. Both 5 and 7 lie past the end and fall back to
// index 0, while a negative id shows nothing at all.
TEST_F(Dressing, ExactlyOneBackgroundShowsAndIdsPastTheEndShowTheFirst) {
  auto* bg = WithChildren<sb::BackgroundManager>("Background", 5, &sb::BackgroundManager::bgs);
  struct Case {
    int id;
    std::vector<bool> shown;
  } cases[] = {
      {3, {false, false, false, true, false}},
      {7, {true, false, false, false, false}},
      {5, {true, false, false, false, false}},
      {4, {false, false, false, false, true}},
      {-1, {false, false, false, false, false}},
  };
  // The cases share one manager, so each also checks that the previous background was switched
  // off: loading 7 after 3 must leave index 0 as the sole one showing.
  for (auto& c : cases) {
    bg->LoadBackground(c.id);
    EXPECT_EQ(Shown(bg->bgs), c.shown) << "LoadBackground(" << c.id << ")";
  }
  // The last case above left nothing showing, so a real background is loaded first to give
  // RemoveBackground something to switch off.
  bg->LoadBackground(2);
  bg->RemoveBackground();
  EXPECT_EQ(bg->Current(), -1);
}

TEST_F(Dressing, OneWeatherAtATimeAndNoneUntilAMapStarts) {
  auto* w = WithChildren<sb::WeatherController>("Weather", 3, &sb::WeatherController::weathers);
  EXPECT_EQ(w->Current(), -1) << "switched off when the controller is made";
  std::set<int> seen;
  // If the draws are even and independent, 40 of them miss a given weather with a chance of
  // (2/3)^40, about one in ten million, so the check for all three does not fail by luck in
  // practice.
  for (int i = 0; i < 40; ++i) {
    w->RandomWeather();
    auto shown = Shown(w->weathers);
    // Counted after every draw, so a weather left on from the draw before would show up as 2.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 1);
    seen.insert(w->Current());
  }
  EXPECT_EQ(seen.size(), 3u);

  eng::Object* map = scene->CreateObject("Map");
  map->AddComponent<sb::Map>();
  Frames(1);
  EXPECT_NE(w->Current(), -1) << "a running map picks a weather";
  scene->Destroy(map);
  // Destroy takes effect as the frame runs, so the map's clean-up can be seen after this and not
  // before.
  Frames(1);
  EXPECT_EQ(w->Current(), -1) << "and switches it off when it goes";
}

TEST_F(Dressing, ClearingDecalsTwiceIsHarmless) {
  auto* decals = scene->CreateObject("Decals")->AddComponent<sb::DecalManager>();
  for (int i = 0; i < 4; ++i) scene->CreateObject("decal", decals->gameObject());
  decals->NextDecalOrder();
  // The reset value is -1000, as checked below, so a second result of -998 fits a counter that is
  // raised by one before it is handed out: -999, then -998.
  EXPECT_EQ(decals->NextDecalOrder(), -998);
  decals->ClearDecals();
  // No frame runs between the two calls, so the second one comes before the engine has finished
  // with the decals that the first one cleared.
  decals->ClearDecals();
  Frames(1);
  EXPECT_EQ(decals->transform()->childCount(), 0);
  // Clearing also starts the draw order again, undoing the two steps taken above.
  EXPECT_EQ(decals->decalOrder, -1000);
  EXPECT_EQ(sb::DecalManager::gInstance(), decals);
  // A second manager gives way to the first.
  eng::Object* second = scene->CreateObject("Decals 2");
  second->AddComponent<sb::DecalManager>();
  // The newcomer needs a frame to go. Looking it up by name afterwards shows that its whole object
  // went, not just the component.
  Frames(1);
  EXPECT_EQ(sb::DecalManager::gInstance(), decals);
  EXPECT_EQ(scene->Find("Decals 2"), nullptr);
}

TEST_F(Dressing, FollowTransformKeepsToItsTargetWhileUpdating) {
  eng::Object* target = scene->CreateObject("target");
  target->transform.SetPosition(eng::Vec3(5, 6, 7));
  eng::Object* o = scene->CreateObject("follower");
  auto* f = o->AddComponent<sb::FollowTransform>();
  f->transformToFollow = target;
  Frames(1);
  // Compared in all three axes, so the depth of 7 has to be followed too. The later checks move
  // the target with a Vec2 and compare x and y alone.
  EXPECT_EQ(o->transform.position(), eng::Vec3(5, 6, 7));
  target->transform.SetPosition(eng::Vec2(-3, 1));
  Frames(1);
  EXPECT_EQ(o->transform.position().xy(), eng::Vec2(-3, 1));
  f->update = false;
  target->transform.SetPosition(eng::Vec2(50, 50));
  Frames(1);
  EXPECT_EQ(o->transform.position().xy(), eng::Vec2(-3, 1));
  // The old target now stands at (50, 50). With updating back on, a follower that still held it
  // would jump there, so staying at (-3, 1) shows that a null target leaves the pose alone.
  f->transformToFollow = nullptr;
  f->update = true;
  Frames(1);
  EXPECT_EQ(o->transform.position().xy(), eng::Vec2(-3, 1)) << "nothing to follow: stays";
}

TEST_F(Dressing, RandomChildRotationTurnsEachChildWithinHalfATurn) {
  eng::Object* o = scene->CreateObject("rocks");
  o->SetActive(false);
  for (int i = 0; i < 20; ++i) scene->CreateObject("rock", o);
  o->AddComponent<sb::RandomChildRotation>();
  // No frame runs before the angles are read, so the turning has to happen during this activation,
  // with all 20 children already in place.
  o->SetActive(true);
  std::set<float> angles;
  for (auto* c : o->transform.children()) {
    EXPECT_GE(c->localRotation(), 0);
    EXPECT_LE(c->localRotation(), 180);
    angles.insert(c->localRotation());
  }
  // One draw shared by all the children would give a single angle. Asking for more than 15 out of
  // 20 leaves room for a few equal draws.
  EXPECT_GT(angles.size(), 15u) << "a new draw per child";
}

TEST_F(Dressing, MatchedCollidersFollowTheirOriginal) {
  eng::Object* crate = scene->CreateObject("crate");
  crate->transform.SetPosition(eng::Vec2(40, 10));
  // A rotation and an uneven scale are set besides the position, so a copy that took over the
  // position alone would fail.
  crate->transform.SetRotation(30);
  crate->transform.SetLocalScale({2, 1, 1});
  auto* box = crate->AddComponent<eng::BoxCollider2D>();
  box->size = {12, 8};
  box->offset = {1, 2};
  auto* poly = crate->AddComponent<eng::PolygonCollider2D>();
  poly->points = {{0, 0}, {10, 0}, {0, 10}};
  eng::Object* glued = scene->CreateObject("glued");
  auto* boxCopy = glued->AddComponent<eng::BoxCollider2D>();
  auto* polyCopy = glued->AddComponent<eng::PolygonCollider2D>();
  auto* mb = glued->AddComponent<sb::MatchBoxCollider>();
  mb->original = box;
  mb->target = boxCopy;
  auto* mp = glued->AddComponent<sb::MatchPolyCollider>();
  mp->original = poly;
  mp->target = polyCopy;
  Frames(1);
  EXPECT_EQ(boxCopy->size, eng::Vec2(12, 8));
  EXPECT_EQ(boxCopy->offset, eng::Vec2(1, 2));
  EXPECT_EQ(polyCopy->points, poly->points);
  EXPECT_EQ(glued->transform.position().xy(), eng::Vec2(40, 10));
  EXPECT_FLOAT_EQ(glued->transform.rotation(), 30);
  EXPECT_EQ(glued->transform.localScale(), (eng::Vec3{2, 1, 1}));
  crate->transform.SetPosition(eng::Vec2(-5, 3));
  crate->transform.SetRotation(-45);
  // Changed after the copies have started. The pose set just above must reach the glued object,
  // but this size must not: its box keeps {12, 8}.
  box->size = {1, 1};
  Frames(2);
  EXPECT_EQ(glued->transform.position().xy(), eng::Vec2(-5, 3)) << "the pose every step";
  EXPECT_FLOAT_EQ(glued->transform.rotation(), -45);
  EXPECT_EQ(boxCopy->size, eng::Vec2(12, 8)) << "the shape only at start";
}

TEST_F(Dressing, ASpriteMasksWithItsOwnPicture) {
  eng::Object* window = scene->CreateObject("window");
  window->SetActive(false);
  auto* sprite = window->AddComponent<eng::SpriteRenderer>();
  sprite->size = {40, 20};
  // A pivot of {0, 0} puts the object at the sprite's corner, so the centre lies half a size away:
  // (40 / 2, 20 / 2) = (20, 10), the mask offset expected below.
  sprite->pivot = {0, 0};
  window->AddComponent<sb::SpriteMasker>();
  window->SetActive(true);
  Frames(1);
  auto* mask = window->GetComponent<eng::SpriteMask>();
  ASSERT_NE(mask, nullptr) << "added when missing";
  EXPECT_EQ(mask->size, eng::Vec2(40, 20));
  EXPECT_EQ(mask->offset, eng::Vec2(20, 10)) << "over the sprite, wherever its pivot";
}

// Arena with two bounds markers and one rectangular ground. It is put together under an inactive
// root, so the map and the ground wake up when the markers, the outline and the other components
// are all there.
class MapOps : public Dressing {
 protected:
  sb::Map* map = nullptr;
  void SetUp() override {
    Dressing::SetUp();
    eng::Object* root = scene->CreateObject("Arena");
    root->SetActive(false);
    map = root->AddComponent<sb::Map>();
    eng::Object* bounds = scene->CreateObject("LevelBounds", root);
    auto* lb = bounds->AddComponent<sb::LevelBounds>();
    lb->min = scene->CreateObject("Min", bounds);
    lb->max = scene->CreateObject("Max", bounds);
    lb->min->transform.SetPosition(eng::Vec3(-50, -20, 0));
    lb->max->transform.SetPosition(eng::Vec3(150, 80, 0));
    eng::Object* ground = scene->CreateObject("Ground", root);
    // Four corners, counter-clockwise from the origin, 100 wide and 20 high. The style test counts
    // these four points again in the drawn shape, and the edge at y = 20 is the one that gets the
    // cap.
    ground->AddComponent<eng::PolygonCollider2D>()->points = {{0, 0}, {100, 0}, {100, 20}, {0, 20}};
    ground->AddComponent<sb::StaticPolygonGround>();
    ground->AddComponent<eng::SpriteShapeRenderer>();
    ground->AddComponent<sb::GroundShapeCustomize>();
    root->SetActive(true);
  }
};

TEST_F(MapOps, LevelBoundsSpanTheMarkers) {
  sb::Bounds b = map->GetLevelBound();
  // Halfway between the markers: (-50 + 150) / 2 = 50 and (-20 + 80) / 2 = 30. The size is their
  // difference: 150 - (-50) = 200 and 80 - (-20) = 100.
  EXPECT_EQ(b.center, eng::Vec3(50, 30, 0));
  EXPECT_EQ(b.size, eng::Vec3(200, 100, 0));
}

TEST_F(MapOps, SetStyleDressesEveryGroundAndShowsItsBackground) {
  // This manager stands outside the arena and is not handed to the map, so SetStyle has to find it
  // by itself to pass on the style's id.
  auto* bg = WithChildren<sb::BackgroundManager>("Background", 5, &sb::BackgroundManager::bgs);
  sb::MapStyle style;
  style.id = 3;
  style.groundEdgeColor = {1, 0, 0, 1};
  style.SpriteShapeProfile.fillSprite = "arena/fill_factory";
  style.SpriteShapeProfile.edgeSprite = "arena/edge_hazard";
  Frames(1);
  map->SetStyle(style);
  auto* shape = scene->Find("Arena/Ground")->GetComponent<eng::SpriteShapeRenderer>();
  EXPECT_EQ(shape->points.size(), 4u) << "the picture takes the collider's outline";
  EXPECT_EQ(shape->fillSprite, "arena/fill_factory");
  EXPECT_EQ(shape->edgeColor, (eng::Color{1, 0, 0, 1}));
  EXPECT_TRUE(shape->enabled());
  auto* custom = shape->GetComponent<sb::GroundShapeCustomize>();
  EXPECT_EQ(custom->CapCount(), 1) << "one cap, on the top edge";
  EXPECT_EQ(bg->Current(), 3);
  // Applying the same style again keeps the expected count at 1. Caps added on top of the old ones
  // would make it 2.
  map->SetStyle(style);
  EXPECT_EQ(custom->CapCount(), 1) << "a second style replaces the caps";
}

TEST_F(MapOps, WithoutSpawnersTheForwardsDoNothing) {
  // The arena holds no spawners and no decal manager, so each of these calls has nothing to
  // forward to and passes by returning normally.
  map->SpawnWeaponFirst();
  map->StartSpawnItem(true);
  map->StartSpawnWeapon(false);
  map->StartAutoSpawnWeapon();
  map->ClearDecals();
  // The arena root was left at the origin, which is why the map's own position is (0, 0).
  EXPECT_EQ(map->GetPlayerSpawnPosition(), eng::Vec2(0, 0)) << "no spawn controller: the map's own position";
  SUCCEED();
}

}  // namespace
}  // namespace arena_test
