// The aiming laser: its reach is worked out when the line is drawn, against the world as
// it stands, and a copy of the line does not call back into the laser it was copied from.
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/weapons/LaserPointer.h"
#include "tests/weapons/WeaponsKit.h"

namespace weapons_test {
namespace {

class Laser : public WeaponsKit {
 protected:
  eng::Object* Wall(Vec2 centre) {
    eng::Object* o = scene->CreateObject("wall");
    o->layer = Layer("World");
    o->transform.SetPosition(centre);
    o->AddComponent<eng::BoxCollider2D>()->SetSize({10, 40});
    return o;
  }
  // Pointing along +x from the origin, 100 long.
  eng::Object* Pointer() {
    eng::Object* o = scene->CreateObject("laser");
    o->transform.SetRotation(-90);
    o->AddComponent<eng::LineRenderer>();
    auto* lp = o->AddComponent<sb::LaserPointer>();
    lp->layerMask = Mask({"World"});
    lp->maxDistance = 100;
    return o;
  }
  Vec2 End(eng::Object* laser) {
    eng::NullRenderer out;
    eng::RenderSystem::Of(*scene).Draw(out);
    auto* line = laser->GetComponent<eng::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    return line->positionCount() == 2 ? line->GetPosition(1).xy() : Vec2{};
  }
};

TEST_F(Laser, DrawnReachStopsAtTheWorldAsItStands) {
  eng::Object* wall = Wall({50, 0});
  eng::Object* laser = Pointer();
  Step();
  Vec2 end = End(laser);
  EXPECT_NEAR(end.x, 45, 1e-3);
  EXPECT_NEAR(end.y, 0, 1e-3);

  wall->SetActive(false);
  Step();
  end = End(laser);
  EXPECT_NEAR(end.x, 100, 1e-3);
  EXPECT_NEAR(end.y, 0, 1e-3);

  // Turned in a frame without a physics step: the new aim, not the last ray.
  wall->SetActive(true);
  Step();
  laser->transform.SetRotation(0);  // now along +y, past the wall
  scene->Frame(eng::Time::kFixedDeltaTime / 4);
  end = End(laser);
  EXPECT_NEAR(end.x, 0, 1e-3);
  EXPECT_NEAR(end.y, 100, 1e-3);
}

TEST_F(Laser, ACopiedLineStartsWithoutTheOriginalsHook) {
  eng::Object* laser = Pointer();
  Step();
  ASSERT_TRUE(laser->GetComponent<eng::LineRenderer>()->beforeDraw.fn);
  eng::LineRenderer& copy = *scene->Instantiate(laser)->GetComponent<eng::LineRenderer>();
  EXPECT_FALSE(copy.beforeDraw.fn);
}

}  // namespace
}  // namespace weapons_test
