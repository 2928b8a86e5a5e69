// "creature-test": the creature on its legs. The robot stands on the floor with its
// health bar over it; a red one hangs from its web line under a ledge.
#include "app/stages/StageKit.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Stages.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"

namespace {

using namespace eng;

// Rock with a collider: the floor and the ledge.
void Ground(Scene& s, const char* name, std::vector<Vec2> outline) {
  Object* g = s.CreateObject(name);
  g->layer = Layers::NameToLayer("World");
  auto* shape = g->AddComponent<SpriteShapeRenderer>();
  shape->points = outline;
  shape->fillTileSize = 10;
  shape->SetStyle("ground_rock", {0.45f, 0.8f, 0.5f, 1});
  shape->edgeWidth = 2;
  shape->sortingOrder = 20;
  g->AddComponent<PolygonCollider2D>()->SetPoints(std::move(outline));
}

// Plays the scene's little script once the creatures are in the world.
class CreatureStageDirector : public Behaviour {
 public:
  Ref<sb::SpiderController> robot, red;
  int steps = 0;
  void FixedUpdate() override {
    ++steps;
    sb::SpiderController* r = red.get();
    if (!r) return;
    // Up from the floor, then the web at the ledge above, held.
    if (steps == 40) r->OnJump(true);
    if (steps == 41) r->OnJump(false);
    if (steps == 54) r->OnMove({0.25f, 1});
    if (steps == 55) r->OnJump(true);
    if (steps == 56) r->OnMove({0, 0});
  }
};

void Build(Scene& s) {
  stage::StageCamera(s, Vec3(10, 76, -146), eng::Color{0.09f, 0.11f, 0.17f, 1});

  Ground(s, "Floor", {{-160, -60}, {160, -60}, {160, 0}, {-160, 0}});
  Ground(s, "Ledge", {{-10, 160}, {200, 160}, {200, 200}, {-10, 200}});

  auto* director = s.CreateObject("Director")->AddComponent<CreatureStageDirector>();
  director->robot = sb::SpiderController::Spawn(s, sb::SpiderController::kTemplate, {-38, 9});
  director->red = sb::SpiderController::Spawn(s, sb::SpiderController::kTemplate, {30, 9});
  if (auto* r = director->robot.get()) {
    r->SetSkin("robot");
    r->IsPlayer = true;
    r->EnableArrowDirection(true);
  }
  if (auto* r = director->red.get()) {
    r->SetSkin("red");
    r->SetHealBarColor({1, 0.25f, 0.2f, 1});
  }
}

// Walks the robot to and fro under a close camera, to watch its gait.
class WalkDirector : public Behaviour {
 public:
  Ref<sb::SpiderController> robot;
  Ref<Object> camera;
  int steps = 0;
  void FixedUpdate() override {
    ++steps;
    sb::SpiderController* r = robot.get();
    if (!r) return;
    if (steps == 30) r->OnMove({1, 0});
    if (steps == 330) r->OnMove({-1, 0});
    if (auto* cam = camera.get()) cam->transform.SetPosition(Vec3(r->GetPosition().x, 14, -55));
  }
};

void BuildWalk(Scene& s) {
  eng::Object* cam = stage::StageCamera(s, Vec3(0, 14, -55), eng::Color{0.09f, 0.11f, 0.17f, 1});
  Ground(s, "Floor", {{-400, -60}, {1400, -60}, {1400, 0}, {-400, 0}});
  auto* director = s.CreateObject("Director")->AddComponent<WalkDirector>();
  director->camera = cam;
  director->robot = sb::SpiderController::Spawn(s, sb::SpiderController::kTemplate, {0, 9});
  if (auto* r = director->robot.get()) r->SetSkin("robot");
}

// A hit with its damage number and trailing bar, then a kill: the creature breaks
// apart, bleeds and fades.
class DeathDirector : public Behaviour {
 public:
  Ref<sb::SpiderController> robot;
  int steps = 0;
  void FixedUpdate() override {
    ++steps;
    sb::SpiderController* r = robot.get();
    if (!r || !r->health) return;
    if (steps == 30) r->health->Damage(sb::Hit::Of(30).Pushing({40, 60, 0}).Critical().Tearing());
    if (steps == 60) r->health->Damage(sb::Hit::Of(300).Pushing({-30, 60, 0}).Tearing());
  }
};

void BuildDeath(Scene& s) {
  stage::StageCamera(s, Vec3(0, 14, -55), eng::Color{0.09f, 0.11f, 0.17f, 1});
  Ground(s, "Floor", {{-200, -60}, {200, -60}, {200, 0}, {-200, 0}});
  auto* director = s.CreateObject("Director")->AddComponent<DeathDirector>();
  director->robot = sb::SpiderController::Spawn(s, sb::SpiderController::kTemplate, {0, 9});
  if (auto* r = director->robot.get()) r->SetSkin("green");
}

}  // namespace

ENG_STAGE("creature-test", Build)
ENG_STAGE("creature-death", BuildDeath)
ENG_STAGE("creature-walk", BuildWalk)
