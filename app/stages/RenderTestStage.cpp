// "render-test": one of everything the renderer draws, for screenshots and eyeballing.
// Sprites with tint and draw order, tiled, sliced and partly filled sprites, a ground
// shape with its edge, a line, lights, particles that bounce off the ground's collider,
// world text and a screen-space label.
#include "app/stages/StageKit.h"
#include <string>

#include "engine/physics/Physics2D.h"
#include "engine/platform/Stages.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TextRenderer.h"

namespace {

using namespace eng;

SpriteRenderer* AddSprite(Scene& s, const char* name, const char* art, Vec2 at, Color tint, int order,
                          const char* layer = "Default") {
  Object* o = s.CreateObject(name);
  o->transform.SetPosition(at);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = art;
  r->color = tint;
  r->sortingOrder = order;
  r->sortingLayer = layer;
  return r;
}

void Build(Scene& s) {
  stage::StageCamera(s, Vec3(0, 0, -90), eng::Color{0.10f, 0.12f, 0.18f, 1});

  // Backdrop: a nine-sliced panel stretched wide keeps its rounded corners.
  auto* panel = AddSprite(s, "Panel", "panel", {0, 10}, {0.55f, 0.6f, 0.75f, 1}, 0, "Background");
  panel->drawMode = SpriteDrawMode::Sliced;
  panel->size = {170, 70};
  panel->sliceBorder = {2.5f, 2.5f};

  // The ground: a hilly outline filled with rock, its edge in the arena style's colour.
  Object* ground = s.CreateObject("Ground");
  auto* shape = ground->AddComponent<SpriteShapeRenderer>();
  shape->points = {{-100, -60}, {100, -60}, {100, -30}, {70, -24}, {45, -34}, {20, -30},
                   {-10, -22}, {-40, -32}, {-70, -26}, {-100, -30}};
  shape->fillSprite = "ground_rock";
  shape->fillTileSize = 10;
  shape->SetStyle("ground_rock", {0.35f, 0.85f, 0.45f, 1});
  shape->edgeWidth = 2.5f;
  shape->sortingOrder = 5;
  // The same outline as a collider: the sparks below land on it.
  PhysicsWorld::Of(s);
  ground->AddComponent<PolygonCollider2D>()->SetPoints(shape->points);

  // Draw order: three crates overlapping; the order, not creation, decides who is on top.
  AddSprite(s, "Crate Blue", "crate", {-60, -8}, {0.45f, 0.6f, 1, 1}, 12);
  AddSprite(s, "Crate Red", "crate", {-54, -4}, {1, 0.45f, 0.4f, 1}, 10);
  auto* ghost = AddSprite(s, "Crate Ghost", "crate", {-48, 0}, {1, 1, 1, 0.45f}, 11);
  ghost->transform()->SetRotation(20);

  // A creature body facing left (flipped) and one facing right, tinted.
  auto* body = AddSprite(s, "Body", "creature_body", {-15, -8}, {0.95f, 0.8f, 0.25f, 1}, 10);
  body->flipX = true;
  AddSprite(s, "Body 2", "creature_body", {5, -8}, {0.85f, 0.3f, 0.35f, 1}, 10);

  // A row of crates as one tiled sprite.
  auto* row = AddSprite(s, "Crate Row", "crate", {-58, 24}, {0.9f, 0.85f, 0.7f, 1}, 10);
  row->drawMode = SpriteDrawMode::Tiled;
  row->size = {42, 12};

  // A health bar: gray trail and a red fill cut at 60 %.
  auto* back = AddSprite(s, "Bar Back", "bar", {-5, 6}, {0.5f, 0.5f, 0.5f, 1}, 20);
  back->size = {14, 2};
  auto* fill = AddSprite(s, "Bar Fill", "bar", {-5, 6}, {1, 0.1f, 0.1f, 1}, 21);
  fill->size = {14, 2};
  fill->fillMethod = SpriteFillMethod::Horizontal;
  fill->fillAmount = 0.6f;

  // An aiming laser.
  Object* laser = s.CreateObject("Laser");
  auto* line = laser->AddComponent<LineRenderer>();
  line->positions = {{-85, 20, 0}, {-60, 14, 0}, {-35, 22, 0}, {-10, 16, 0}, {15, 26, 0}};
  line->startWidth = 1.6f;
  line->endWidth = 0.4f;
  line->startColor = {1, 0.95f, 0.2f, 1};
  line->endColor = {1, 0.2f, 0.1f, 0.8f};
  line->sortingOrder = 30;

  // Lights: a warm lamp glow and a cold freeform glow over the right hill.
  Object* lamp = s.CreateObject("Lamp");
  lamp->transform.SetPosition(Vec2(30, 5));
  auto* glow = lamp->AddComponent<Light2D>();
  glow->color = {1, 0.6f, 0.2f, 1};
  glow->intensity = 0.9f;
  glow->pointLightOuterRadius = 18;
  Object* aura = s.CreateObject("Aura");
  aura->transform.SetPosition(Vec2(70, -20));
  auto* shapeLight = aura->AddComponent<Light2D>();
  shapeLight->lightType = Light2DType::Freeform;
  shapeLight->shapePath = {{-12, -4}, {12, -4}, {8, 10}, {-8, 10}};
  shapeLight->color = {0.3f, 0.6f, 1, 1};
  shapeLight->intensity = 0.6f;
  shapeLight->falloffSize = 5;

  // A fountain of sparks: cone emission, gravity, colour and size over life.
  Object* fountain = s.CreateObject("Fountain");
  fountain->transform.SetPosition(Vec2(60, -22));
  auto* ps = fountain->AddComponent<ParticleSystem>();
  ps->main.startLifetime = {1.6f, 2.4f};
  ps->main.startSpeed = {40, 55};
  ps->main.startSize = {1.5f, 3};
  ps->main.startColor = {1, 0.85f, 0.3f, 1};
  ps->main.gravityModifier = 0.9f;
  ps->main.simulationSpace = ParticleSpace::World;
  ps->emission.rateOverTime = 220;
  ps->emission.bursts = {{0, 80, 1, 0.1f}};
  ps->shape.shapeType = ParticleShapeType::Cone;
  ps->shape.angle = 24;
  ps->shape.radius = 1.5f;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {0.6f, {1, 0.4f, 0.2f, 0.9f}}, {1, {0.6f, 0.1f, 0.1f, 0}}};
  ps->sizeOverLifetimeEnabled = true;
  ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.3f);
  ps->collision.enabled = true;
  ps->collision.bounce = 0.35f;
  ps->renderer.sprite = "spark";
  ps->renderer.blend = BlendMode::Additive;
  ps->sortingLayer = "Effects";

  // World text.
  Object* title = s.CreateObject("Title");
  title->transform.SetPosition(Vec2(0, 38));
  auto* text = title->AddComponent<TextRenderer>();
  text->text = "Silkbrawl render test";
  text->fontSize = 7;
  text->color = {1, 1, 1, 1};
  text->sortingOrder = 40;

  // The screen pass, where the UI will draw: a label in pixels.
  RenderSystem::Of(s).AddScreenPass([](ScreenDraw& d) {
    d.FillRect({16, 16, 220, 40}, {0, 0, 0, 0.55f});
    d.Text("screen pass", {126, 36}, 24, {0.6f, 1, 0.7f, 1}, TextAlign::Center);
  });
}

}  // namespace

ENG_STAGE("render-test", Build)
