// "lab": a course for trying the creature by hand (`silkbrawl --lab`): a floor with a gap,
// walls, a ceiling, a slope and a moving platform, arrows/WASD or a gamepad to steer,
// space to jump (again in the air to shoot the web), Esc to leave.
#include "app/stages/StageKit.h"
#include <cmath>
#include <memory>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Loop.h"
#include "engine/platform/Stages.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/modes/ScenarioCreature.h"
#include "game/modes/ScenarioTimeline.h"
#include "game/modes/ScenarioWorld.h"

namespace {

using eng::Vec2;

// Slides to and fro along `travel` and back, easing at the ends, so a creature can ride it.
class LabPlatform : public eng::Behaviour {
 public:
  Vec2 start, travel;
  float period = 6;
  eng::Rigidbody2D* body = nullptr;
  void FixedUpdate() override {
    float phase = 0.5f - 0.5f * std::cos(2 * eng::kPi * eng::Time::time() / period);
    body->MovePosition(start + travel * phase);
  }
};

// The person at the keys: the same two controls a player's joystick and jump button give.
class LabPilot : public eng::Behaviour {
 public:
  std::unique_ptr<sb::ScenarioCreature> creature;
  void Update() override {
    if (eng::Input::GetButtonDown("Pause")) eng::Loop::RequestQuit();
    if (!creature || !creature->Alive()) return;
    Vec2 move{eng::Input::GetAxis("MoveX"), eng::Input::GetAxis("MoveY")};
    creature->OnMove(Vec2::ClampMagnitude(move, 1));
    if (eng::Input::GetButtonDown("Jump")) creature->OnJump(true);
    if (eng::Input::GetButtonUp("Jump")) creature->OnJump(false);
  }
};

// Keeps the creature in view, a little behind it so quick turns do not jerk the picture.
class LabCamera : public eng::Behaviour {
 public:
  sb::ScenarioCreature* target = nullptr;  // owned by a component of this scene
  void LateUpdate() override {
    eng::Transform* body = target ? target->Body() : nullptr;
    if (!body) return;
    eng::Vec3 at = transform()->position();
    Vec2 target = body->position().xy() + Vec2(0, 30);
    float k = 1 - std::exp(-4 * eng::Time::unscaledDeltaTime());
    Vec2 next = Vec2::Lerp(at.xy(), target, k);
    transform()->SetPosition(eng::Vec3(next, at.z));
  }
};

void Ground(eng::Scene& s, const char* name, std::vector<Vec2> points) {
  sb::ScenarioGround g;
  g.name = name;
  g.points = std::move(points);
  sb::ScenarioWorld::AddGround(s, g);
}

std::vector<Vec2> Box(float left, float bottom, float right, float top) {
  return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

void BuildCourse(eng::Scene& s) {
  // The course, left to right: a wall, a floor, a gap with a pit whose far side ramps up
  // (a walker holding Right gets out of it; its near side is a wall to climb), a slope up
  // to a shelf, the far wall; a ceiling over all of it to walk on upside down, and a beam
  // hanging low enough for the web to reach it from a jump.
  Ground(s, "Floor", Box(-340, -160, 200, 0));
  Ground(s, "Pit", Box(200, -160, 270, -110));
  Ground(s, "Floor Right", {{270, -160}, {800, -160}, {800, 0}, {380, 0}, {270, -110}});
  Ground(s, "Slope", {{400, 0}, {530, 70}, {640, 70}, {640, 0}});
  Ground(s, "Wall Left", Box(-340, 0, -300, 300));
  Ground(s, "Wall Right", Box(760, 0, 800, 300));
  Ground(s, "Ceiling", Box(-340, 300, 800, 340));
  Ground(s, "Beam", Box(60, 170, 180, 185));

  eng::Object* platform = s.CreateObject("Moving Platform");
  platform->layer = eng::Layers::NameToLayer("DynamicWorld");
  platform->transform.SetPosition(Vec2(-220, 110));
  auto* rb = platform->AddComponent<eng::Rigidbody2D>();
  rb->bodyType = eng::RigidbodyType2D::Kinematic;
  platform->AddComponent<eng::BoxCollider2D>()->SetSize({70, 10});
  auto* look = platform->AddComponent<eng::SpriteShapeRenderer>();
  look->points = Box(-35, -5, 35, 5);
  look->fillTileSize = 10;
  look->SetStyle("ground_rock", {0.95f, 0.75f, 0.3f, 1});
  look->edgeWidth = 2;
  look->sortingOrder = 5;
  auto* mover = platform->AddComponent<LabPlatform>();
  mover->body = rb;
  mover->start = {-220, 110};
  mover->travel = {260, 0};

  eng::RenderSystem::Of(s).AddScreenPass([](eng::ScreenDraw& d) {
    const char* help = "Arrows/WASD move  -  Space jump, again in the air: web  -  Esc quit";
    eng::Vec2 size = d.MeasureText(help, 18);
    d.FillRect({12, 12, size.x + 20, 34}, {0, 0, 0, 0.5f});
    d.Text(help, {22, 29}, 18, {0.85f, 0.9f, 1, 1});
  });
}

sb::ScenarioCreatureSpec Creature(const char* id, const char* skin, Vec2 at) {
  sb::ScenarioCreatureSpec spec;
  spec.id = id;
  spec.skin = skin;
  spec.position = at;
  return spec;
}

LabPilot* AddPilot(eng::Scene& s, Vec2 at) {
  auto* pilot = s.CreateObject("Lab Pilot")->AddComponent<LabPilot>();
  pilot->creature = sb::ScenarioCreature::Spawn(s, Creature("Player", "robot", at), nullptr);
  return pilot;
}

void AddCamera(eng::Scene& s, sb::ScenarioCreature* target, Vec2 at) {
  eng::Object* cam = stage::StageCamera(s, eng::Vec3(at + Vec2(0, 30), -140), eng::Color{0.10f, 0.12f, 0.18f, 1});
  cam->AddComponent<LabCamera>()->target = target;
}

void Build(eng::Scene& s) {
  BuildCourse(s);
  LabPilot* pilot = AddPilot(s, {-150, 25});
  AddCamera(s, pilot->creature.get(), {-150, 25});
}

// The lab with a red creature that jumps and swings from the beam on its web line while
// the person's robot stands by: the web in action, on demand and the same every time.
void BuildSwing(eng::Scene& s) {
  auto* script = s.CreateObject("Swing Script")->AddComponent<sb::ScenarioTimeline>();
  BuildCourse(s);
  AddPilot(s, {-60, 25});
  auto input = [](float at, std::vector<std::string> given, Vec2 move, bool jump) {
    sb::ScenarioInput in;
    in.at = at;
    in.move = move;
    in.jump = jump;
    in.given = std::move(given);
    return in;
  };
  Vec2 start{20, 25};
  sb::ScenarioCreature* red = script->Add(sb::ScenarioCreature::Spawn(s, Creature("Red", "red", start), nullptr),
                                          {input(0.5f, {"jump"}, {}, true), input(0.6f, {"jump"}, {}, false),
                                           input(0.85f, {"move", "jump"}, {0.6f, 0.8f}, true)});
  AddCamera(s, red, start);
}

}  // namespace

ENG_STAGE("lab", Build)
ENG_STAGE("lab-swing", BuildSwing)
