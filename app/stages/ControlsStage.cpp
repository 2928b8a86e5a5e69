// "controls": the player's controls on a small arena. The creature walks and jumps, and a
// stand-in hand shoots, through the same input controller the match uses, steered by the
// on-screen stick and buttons (mouse or touch) or by the keys and a gamepad; the camera
// follows it and leans towards the two targets nearby.
// Prints "controls: ready" once the controls are on screen, and "controls: ..." for every
// move, jump, shot and pick-up, so a scripted session can check what arrived.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Stages.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/control/CameraController.h"
#include "game/control/CameraEffects.h"
#include "game/control/ControlSeams.h"
#include "game/control/DesktopControls.h"
#include "game/control/InputController.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/match/MatchControls.h"
#include "game/screens/ControlsLayout.h"

namespace {

using namespace eng;

void Say(const std::string& line) {
  std::printf("controls: %s\n", line.c_str());
  std::fflush(stdout);
}

// Short-lived shots from the stand-in's hand.
class StandInShot : public Behaviour {
 public:
  Vec2 velocity;
  float life = 0.8f;
  void Update() override {
    transform()->SetPosition(transform()->position().xy() + velocity * Time::deltaTime());
    life -= Time::deltaTime();
    if (life <= 0) scene()->Destroy(gameObject());
  }
};

// The creature's hand, as far as the controls can tell: fires while held, and says when
// a pick-up is pressed.
class StandInHand : public Behaviour, public sb::IControlledWeapons, public sb::IControlledVacuum {
 public:
  Rigidbody2D* body = nullptr;
  void OnFire(bool isPress) override {
    if (isPress != firing_) Say(isPress ? "fire pressed" : "fire released");
    firing_ = isPress;
  }
  void OnEquip(bool isPress) override {
    if (isPress) Say("pick-up");
  }
  void ManualAimDirection(Vec2) override {}
  void AimPosition(Vec2) override {}
  void DisableAutoAim() override {}

  void Update() override {
    cooldown_ -= Time::deltaTime();
    if (!firing_ || cooldown_ > 0 || !body) return;
    cooldown_ = 0.12f;
    float facing = body->velocity().x < -1 ? -1.f : 1.f;
    Object* shot = scene()->CreateObject("Shot");
    shot->transform.SetPosition(body->transform()->position().xy() + Vec2{facing * 9, 2});
    auto* look = shot->AddComponent<SpriteRenderer>();
    look->sprite = "spark";
    look->size = {5, 5};
    look->color = {1, 0.85f, 0.3f, 1};
    look->sortingOrder = 30;
    shot->AddComponent<StandInShot>()->velocity = {facing * 420, 0};
    if (auto* fx = sb::CameraEffects::gInstance()) fx->DoScreenShake(0.6f, 12);
  }

 private:
  bool firing_ = false;
  float cooldown_ = 0;
};

// Switches the controls on once the level has been shown, as a match does.
class ControlsDirector : public Behaviour {
 public:
  sb::SpiderController* spider = nullptr;
  int frame = 0;
  void Update() override {
    ++frame;
    ReportMove();
    auto* camera = sb::CameraController::gInstance();
    auto* input = sb::InputController::gInstance();
    if (frame == 2 && camera && input) {
      camera->DisableOverviewCamera();
      camera->SetMainTarget(spider->health ? spider->health->gameObject() : spider->gameObject());
      input->EnableController(spider);
      settings_ = input->GetComponent<sb::DesktopControls>()->OnSettings.Subscribe([] { Say("settings"); });
      jumped_ = spider->onJump.Subscribe([] { Say("jump"); });
      webbed_ = spider->onWebMaker.Subscribe([] { Say("web"); });
      Say("ready");
    }
  }

 private:
  // What the creature was last told to do, as it reports it.
  void ReportMove() {
    if (!spider) return;
    Vec2 m = spider->GetMoveDirection();
    if (m == lastMove_) return;
    lastMove_ = m;
    char buf[48];
    std::snprintf(buf, sizeof buf, "move (%.2f, %.2f)", m.x, m.y);
    Say(m == Vec2{} ? std::string("stop") : std::string(buf));
  }

  Vec2 lastMove_;
  Subscription settings_, jumped_, webbed_;
};

Object* Ground(Scene& s, const char* name, Vec2 at, Vec2 size, Color edge) {
  Object* o = s.CreateObject(name);
  o->layer = Layers::NameToLayer("World");
  o->transform.SetPosition(at);
  o->AddComponent<BoxCollider2D>()->SetSize(size);
  auto* shape = o->AddComponent<SpriteShapeRenderer>();
  float hx = size.x / 2, hy = size.y / 2;
  shape->points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  shape->fillSprite = "ground_rock";
  shape->fillTileSize = 12;
  shape->SetStyle("ground_rock", edge);
  shape->edgeWidth = 2.5f;
  shape->sortingOrder = 5;
  return o;
}

Object* Target(Scene& s, const char* name, Vec2 at, Color tint) {
  Object* o = s.CreateObject(name);
  o->transform.SetPosition(at);
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->mass = 2;
  o->AddComponent<BoxCollider2D>()->SetSize({12, 12});
  auto* look = o->AddComponent<SpriteRenderer>();
  look->sprite = "crate";
  look->size = {12, 12};
  look->color = tint;
  look->sortingOrder = 10;
  return o;
}

void Build(Scene& s) {
  PhysicsWorld::Of(s).SetGravity({0, -250});
  const Color edge{0.35f, 0.85f, 0.45f, 1};
  Ground(s, "Floor", {0, -100}, {640, 160}, edge);
  Ground(s, "Left Wall", {-330, 40}, {20, 200}, edge);
  Ground(s, "Right Wall", {330, 40}, {20, 200}, edge);
  Ground(s, "Ledge", {-140, 10}, {90, 10}, edge);
  Ground(s, "Shelf", {150, 40}, {110, 10}, edge);

  Object* hint = s.CreateObject("Hint");
  hint->transform.SetPosition(Vec2{0, 95});
  auto* text = hint->AddComponent<TextRenderer>();
  text->text = "Arrows / WASD move   Space jump   J or click fire   K pick up   F11 full screen";
  text->fontSize = 6;
  text->color = {0.8f, 0.85f, 0.95f, 1};

  // The shipped creature. The controls steer a stand-in hand that shoots sparks: it sits
  // on the creature's root, so the controls find it before the template's own hand.
  std::string error;
  sb::SpiderController* spider = sb::SpiderController::Spawn(s, sb::SpiderController::kTemplate, {-60, 10}, &error);
  if (!spider) {
    Say("no creature: " + error);
    return;
  }
  spider->SetSkin("robot");
  spider->gameObject()->AddComponent<StandInHand>()->body = spider->body.get();

  Object* enemyA = Target(s, "Target A", {120, -14}, {1, 0.45f, 0.4f, 1});
  Object* enemyB = Target(s, "Target B", {260, -14}, {0.45f, 0.6f, 1, 1});

  // The match's own camera rig, then the targets.
  sb::CameraController* controller = sb::MatchControls::BuildCameraRig(s);
  controller->SetMainTarget(spider->health ? spider->health->gameObject() : spider->gameObject());
  controller->EnableOverviewCamera(sb::Bounds{{0, 30, 0}, {680, 200, 0}});
  controller->AddSubTarget(enemyA, 40);
  controller->AddSubTarget(enemyB, 40);

  Object* ui = s.CreateObject("UI");
  ui->AddComponent<ui::Canvas>()->referenceHeight = 720;
  sb::ControlsLayout::Build(ui);

  eng::Object* rig = controller->transform()->parent()->object();
  auto* director = rig->AddComponent<ControlsDirector>();
  director->spider = spider;
}

}  // namespace

ENG_STAGE("controls", Build)
