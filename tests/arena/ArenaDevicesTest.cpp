// The match arenas' devices do what they were placed there for: Stairs' pad throws a
// creature up over the pillar, Twin Towers' portal takes one across the left tower,
// Canyon's turret burns onto the middle island beside its weapon drop, and Junkyard's
// crates are loose obstacles.
#include <string>

#include "ArenaFixture.h"
#include "game/arena/JumpPad.h"
#include "game/arena/LaserTurret.h"
#include "game/arena/PhysicsObstacle.h"
#include "game/arena/Portal.h"
#include "game/creature/SpiderController.h"
#include "game/screens/GameSettings.h"

namespace arena_test {
namespace {

using eng::Vec2;

class ArenaDevices : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    scene->CreateObject("Settings")->AddComponent<sb::GameSettings>();
  }
  eng::Object* Arena(const std::string& name) {
    eng::Object* map = scene->Instantiate(eng::Assets::LoadTemplate("maps/" + name), eng::Vec3{});
    Frames(1);
    return map;
  }
  // The world box of one of the arena's grounds.
  static eng::Rect Ground(eng::Object* map, const std::string& name) {
    eng::Object* g = map->FindChild("Grounds/" + name);
    EXPECT_NE(g, nullptr) << name;
    auto* c = g ? g->GetComponent<eng::Collider2D>() : nullptr;
    return c ? c->bounds() : eng::Rect{};
  }
  template <class T>
  static T* Device(eng::Object* map, const std::string& name) {
    eng::Object* o = map->FindChild("Devices/" + name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponentInChildren<T>() : nullptr;
  }
  sb::SpiderController* Creature(Vec2 at) {
    std::string error;
    sb::SpiderController* c = sb::SpiderController::Spawn(*scene, sb::SpiderController::kTemplate, at, &error);
    EXPECT_NE(c, nullptr) << error;
    return c;
  }
  void Done(eng::Object* map) {
    for (sb::SpiderController* c : scene->FindObjectsOfType<sb::SpiderController>()) scene->Destroy(c->gameObject());
    scene->Destroy(map);
    Frames(1);
  }
};

// A launch takes the creature above the pillar's top and over it (onto the top, or up
// against the wall beyond it).
TEST_F(ArenaDevices, StairsPadThrowsACreatureUpOverThePillar) {
  eng::Object* map = Arena("Stairs");
  auto* pad = Device<sb::JumpPad>(map, "LedgePad");
  ASSERT_NE(pad, nullptr);
  const eng::Rect pillar = Ground(map, "Pillar10");
  sb::SpiderController* c = Creature(pad->transform()->position().xy() + Vec2(0, 14));
  ASSERT_NE(c, nullptr);
  GameSeconds(4);
  EXPECT_GT(pad->_readyAt, 0) << "launched";
  const Vec2 p = c->GetPosition();
  EXPECT_GT(p.x, pillar.x) << "over the pillar";
  EXPECT_GT(p.y, pillar.y + pillar.height) << "above its top";
  Done(map);
}

TEST_F(ArenaDevices, TwinTowersPortalTakesACreatureAcrossTheLeftTower) {
  eng::Object* map = Arena("TwinTowers");
  auto* pair = Device<sb::PortalController>(map, "TowerPortal");
  ASSERT_NE(pair, nullptr);
  const eng::Rect left = Ground(map, "Pillar05"), right = Ground(map, "Pillar06");
  const Vec2 in = pair->inGate->transform()->position().xy();
  EXPECT_LT(in.x, left.x) << "the IN gate is on the outer side";
  sb::SpiderController* c = Creature(in);
  ASSERT_NE(c, nullptr);
  GameSeconds(3);
  const Vec2 p = c->GetPosition();
  EXPECT_GT(p.x, left.x + left.width) << "past the tower";
  EXPECT_LT(p.x, right.x);
  Done(map);
}

TEST_F(ArenaDevices, CanyonTurretBurnsOntoTheMiddleIsland) {
  eng::Object* map = Arena("Canyon");
  auto* turret = Device<sb::LaserTurret>(map, "DropTurret");
  ASSERT_NE(turret, nullptr);
  Frames(2);
  const eng::Rect island = Ground(map, "Island12");
  Vec2 from, to;
  ASSERT_TRUE(turret->Beam(from, to));
  EXPECT_GT(to.x, island.x);
  EXPECT_LT(to.x, island.x + island.width);
  EXPECT_NEAR(to.y, island.y + island.height, 3) << "the beam ends on the island's top";
  Done(map);
}

TEST_F(ArenaDevices, JunkyardHasLooseCrates) {
  eng::Object* junkyard = Arena("Junkyard");
  int crates = 0;
  for (auto* o : junkyard->GetComponentsInChildren<sb::PhysicsObstacle>()) crates += !o->indestructible;
  EXPECT_GE(crates, 3);
  Done(junkyard);
}

}  // namespace
}  // namespace arena_test
