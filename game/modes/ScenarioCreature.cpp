#include "game/modes/ScenarioCreature.h"

#include <array>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

namespace sb {

namespace {

constexpr std::array<const char*, 5> kSkins = {"robot", "yellow", "red", "blue", "green"};
constexpr const char* kStandIn = "stand-in";

// Until the legged creature is in the house, a round body that walks, jumps and hovers
// well enough to exercise the runner and the lab end to end.
class StandInCreature : public eng::Behaviour {
 public:
  static constexpr float kRadius = 6;
  static constexpr float kMaxSpeed = 80;
  eng::Vec2 move;
  bool jumpQueued = false;
  bool grounded = false;
  float height = 0;
  float health = 100;
  float moveUnit = 0;
  eng::Vec2 lastPosition;
  eng::Rigidbody2D* body = nullptr;

  void FixedUpdate() override {
    if (!body) return;
    eng::LayerMask ground = eng::LayerMask::GetMask({"World", "DynamicWorld", "DynamicWorldLegCollider"});
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(body->position(), {0, -1}, kRadius + 2, ground, false);
    grounded = static_cast<bool>(hit);
    height = hit ? hit.distance : 0;
    eng::Vec2 v = body->velocity();
    if (grounded) {
      float want = move.x * kMaxSpeed;
      body->AddForce({(want - v.x) * body->mass * 8, 0});
      if (jumpQueued) body->AddForce({0, 120 * body->mass}, eng::ForceMode2D::Impulse);
    } else {
      body->AddForce({move.x * 400 * body->mass / 30, 0});
    }
    jumpQueued = false;
    eng::Vec2 p = body->position();
    moveUnit += (p - lastPosition).Length();
    lastPosition = p;
  }
};

}  // namespace

const char* ScenarioCreature::DefaultTemplate() { return kStandIn; }

std::string ScenarioCreature::CheckSpec(const ScenarioCreatureSpec& spec, std::string* field) {
  const std::string& t = spec.templateName.empty() ? std::string(DefaultTemplate()) : spec.templateName;
  if (t != kStandIn) {
    *field = "template";
    return "no creature template named \"" + t + "\"";
  }
  for (const char* s : kSkins)
    if (spec.skin == s) return {};
  *field = "skin";
  return "unknown skin \"" + spec.skin + "\" (robot, yellow, red, blue or green)";
}

bool ScenarioCreature::HasBrain() { return false; }

std::unique_ptr<ScenarioCreature> ScenarioCreature::Spawn(eng::Scene& scene, const ScenarioCreatureSpec& spec,
                                                          std::string* error) {
  std::string field;
  std::string problem = CheckSpec(spec, &field);
  if (!problem.empty()) {
    if (error) *error = problem;
    return nullptr;
  }
  eng::Object* o = scene.CreateObject(spec.id.empty() ? "Creature" : spec.id);
  o->layer = eng::Layers::NameToLayer("Player");
  o->transform.SetPosition(spec.position);
  auto* rb = o->AddComponent<eng::Rigidbody2D>();
  rb->mass = 30;
  rb->freezeRotation = true;
  auto* col = o->AddComponent<eng::CircleCollider2D>();
  col->friction = 0;
  col->SetRadius(StandInCreature::kRadius);
  auto* look = o->AddComponent<eng::SpriteRenderer>();
  look->sprite = "creature_body";
  look->size = {14, 10};
  look->sortingOrder = 10;
  auto* c = o->AddComponent<StandInCreature>();
  c->body = rb;
  auto out = std::make_unique<ScenarioCreature>();
  out->root_ = o;
  out->controller_ = c;
  return out;
}

void ScenarioCreature::OnMove(eng::Vec2 value) {
  if (auto* c = static_cast<StandInCreature*>(controller_.get())) c->move = value;
}

void ScenarioCreature::OnJump(bool isPress) {
  if (auto* c = static_cast<StandInCreature*>(controller_.get()))
    if (isPress && c->grounded) c->jumpQueued = true;
}

CreatureReading ScenarioCreature::Read() const {
  CreatureReading r;
  auto* c = static_cast<StandInCreature*>(controller_.get());
  if (!c) {
    r.dead = true;
    return r;
  }
  r.position = c->body->position();
  r.velocity = c->body->velocity();
  r.grounded = c->grounded;
  r.heightFromGround = c->height;
  r.health = c->health;
  r.stat = {{"moveUnit", c->moveUnit}};
  return r;
}

eng::Vec2 ScenarioCreature::UpDirection() const { return {0, 1}; }

bool ScenarioCreature::Alive() const { return static_cast<bool>(root_); }

eng::Transform* ScenarioCreature::Body() const { return root_ ? &root_->transform : nullptr; }

}  // namespace sb
