// "weapon-fx": the loudest effects of the arsenal side by side, each fired on a loop by
// a small driver: a shotgun blast against a wall, a flame, a lit blade grinding on a
// wall, the laser cannon's beam and a grenade blast. Every shot lands shortly before
// each whole second, so screenshots at 60, 120 or 180 frames catch them all in flight.
#include "app/stages/StageKit.h"
#include <cmath>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Stages.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/match/GameData.h"
#include "game/weapons/FlameGun.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/LaserCannon.h"
#include "game/weapons/ParticleBlade.h"
#include "game/weapons/Shotgun.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace {

using namespace eng;

constexpr float kFloor = -40;

sb::Weapon* Template(Scene& s, sb::WeaponType type) {
  for (sb::Weapon* w : sb::GameData::Of(s).weaponPool)
    if (w->Type == type) return w;
  return nullptr;
}

// A weapon held still in the air, barrel along `angle` (0 = up, -90 = right).
sb::Weapon* Pose(Scene& s, sb::WeaponType type, Vec2 at, float angle) {
  sb::Weapon* tmpl = Template(s, type);
  if (!tmpl) return nullptr;
  sb::Weapon* w = s.Instantiate(tmpl, Vec3(at, 0), angle);
  w->SetParameter();
  if (w->rb2D) w->rb2D->SetBodyType(RigidbodyType2D::Kinematic);
  return w;
}

void AddText(Scene& s, const std::string& text, Vec2 at, float size, Color color) {
  Object* o = s.CreateObject("Label " + text);
  o->transform.SetPosition(at);
  auto* t = o->AddComponent<TextRenderer>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->sortingOrder = 60;
}

Object* Block(Scene& s, Vec2 centre, Vec2 size, const char* name = "Wall") {
  Object* o = s.CreateObject(name);
  o->layer = Layers::NameToLayer("World");
  o->transform.SetPosition(centre);
  o->AddComponent<BoxCollider2D>()->SetSize(size);
  auto* shape = o->AddComponent<SpriteShapeRenderer>();
  float w = size.x / 2, h = size.y / 2;
  shape->points = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
  shape->fillSprite = "ground_rock";
  shape->fillTileSize = 10;
  shape->SetStyle("ground_rock", {0.5f, 0.8f, 1, 1});
  shape->edgeWidth = 1.2f;
  shape->sortingOrder = 5;
  return o;
}

void Backdrop(Scene& s, float x, float width) {
  Object* o = s.CreateObject("Backdrop");
  o->transform.SetPosition(Vec2(x, 5));
  auto* panel = o->AddComponent<SpriteRenderer>();
  panel->sprite = "panel";
  panel->drawMode = SpriteDrawMode::Sliced;
  panel->size = {width, 120};
  panel->sliceBorder = {2.5f, 2.5f};
  panel->color = {0.2f, 0.23f, 0.34f, 1};
  panel->sortingLayer = "Background";
}

// Fires its weapons on the stage's beat.
class FxDriver : public Behaviour {
 public:
  Ref<sb::Weapon> shotgun, flame, cannon;
  Ref<sb::ParticleBlade> blade;
  Vec2 grenadeAt;
  float nextGrenade = 0.85f, nextShotgun = 0.83f;

  void Start() override {
    if (flame) flame->Use(true);
    if (blade) {
      blade->TurnOn();
      blade->particleField->ChangeColor({0.35f, 0.85f, 1, 1});
    }
    if (cannon) cannon->Use(true);
  }

  void Update() override {
    float now = Time::time();
    if (shotgun && now >= nextShotgun) {
      shotgun->RestoreAmmo();
      shotgun->Use(true);
      shotgun->Use(false);
      nextShotgun += 1.02f;
    }
    if (auto* c = static_cast<sb::LaserCannon*>(cannon.get())) {
      // No cooling on the stage: the beam is always there to look at.
      c->_beamCooldownTill = 0;
      if (now >= c->_beamActiveTill - 0.1f) {
        c->RestoreAmmo();
        c->Use(true);
        c->Use(false);
      }
    }
    if (flame && flame->CurrentAmmo() < 10) flame->RestoreAmmo();
    if (blade) {
      // The blade sways against the wall, so its grinding moves.
      float sway = std::sin(now * 1.7f) * 14;
      blade->rb2D->MoveRotation(-58 + sway);
    }
    if (now >= nextGrenade) {
      nextGrenade += 1;
      if (auto* g = static_cast<sb::Grenade*>(Pose(*scene(), sb::WeaponType::Grenade, grenadeAt, 0))) g->Explode();
    }
  }
};

void Build(Scene& s) {
  stage::StageCamera(s, Vec3(0, 8, -262), eng::Color{0.05f, 0.06f, 0.09f, 1});

  s.CreateObject("Weapon List")->AddComponent<sb::WeaponSpawnedManager>()->MaxWeapon = 100;
  sb::GameData::Of(s).LoadData();

  const float xs[] = {-212, -106, 0, 106, 212};
  const char* names[] = {"Shotgun blast", "Flame", "Blade on a wall", "Laser beam", "Grenade blast"};
  for (int i = 0; i < 5; ++i) {
    Backdrop(s, xs[i], 102);
    AddText(s, names[i], {xs[i], 58}, 6, {1, 0.9f, 0.6f, 1});
  }
  Block(s, {0, kFloor - 6}, {530, 12}, "Floor");

  auto* driver = s.CreateObject("Fx Driver")->AddComponent<FxDriver>();
  driver->shotgun = Pose(s, sb::WeaponType::Shotgun, {-250, -6}, -90);
  Block(s, {-172, 0}, {8, 70});
  driver->flame = Pose(s, sb::WeaponType::FlameGun, {-145, -12}, -84);
  driver->blade = static_cast<sb::ParticleBlade*>(Pose(s, sb::WeaponType::ParticleBlade, {-4, -14}, -58));
  Block(s, {14, 0}, {8, 70});
  driver->cannon = Pose(s, sb::WeaponType::LaserCannon, {72, -2}, -90);
  Block(s, {152, 0}, {8, 70});
  driver->grenadeAt = {220, kFloor + 5};
}

}  // namespace

ENG_STAGE("weapon-fx", Build)
