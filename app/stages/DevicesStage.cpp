// "devices": every arena device at work on one screen. A creature bounces on a jump pad;
// another walks into a portal's IN gate over and over, taking the buff items that drop
// in its way after their warning; two turrets burn down, one onto a slab that shields
// the floor, one onto an iron crate; acid rises and sinks in a pit into which crates
// fall (the wooden ones dissolve, the iron ones stay); a crate drops on a rocking
// platform that rights itself, creaking; now and then a gravity beacon switches gravity
// off for a few seconds. The five kinds of item are laid out at the top.
#include <cmath>
#include <string>
#include <vector>

#include "app/stages/StageKit.h"
#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Stages.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/arena/DeathZone.h"
#include "game/arena/InGameItem.h"
#include "game/arena/ItemSpawnController.h"
#include "game/arena/StaticPolygonGround.h"
#include "game/creature/SpiderController.h"
#include "game/screens/GameSettings.h"

namespace {

using namespace eng;

Object* Template(const std::string& path) {
  try {
    return Assets::LoadTemplate(path);
  } catch (const AssetError& e) {
    Log::Error(std::string("devices stage: ") + e.what());
    return nullptr;
  }
}

Object* Place(Scene& s, const std::string& device, Vec2 at, float angle = 0) {
  Object* t = Template("arena/devices/" + device);
  return t ? s.Instantiate(t, Vec3(at, 0), angle) : nullptr;
}

// Rock with a collider, walkable by the creatures.
void Ground(Scene& s, const char* name, std::vector<Vec2> outline) {
  Object* g = s.CreateObject(name);
  g->layer = Layers::NameToLayer("World");
  g->SetActive(false);  // the outline is in place before its way points are built
  auto* shape = g->AddComponent<SpriteShapeRenderer>();
  shape->points = outline;
  shape->fillTileSize = 10;
  shape->SetStyle("ground_rock", {0.45f, 0.75f, 0.95f, 1});
  shape->edgeWidth = 2;
  shape->sortingOrder = 5;
  g->AddComponent<PolygonCollider2D>()->points = std::move(outline);
  g->AddComponent<sb::StaticPolygonGround>();
  g->SetActive(true);
}

void Box(Scene& s, const char* name, Vec2 centre, Vec2 size) {
  float w = size.x / 2, h = size.y / 2;
  Ground(s, name,
         {{centre.x - w, centre.y - h}, {centre.x + w, centre.y - h}, {centre.x + w, centre.y + h},
          {centre.x - w, centre.y + h}});
}

void Label(Scene& s, const std::string& text, Vec2 at, float size = 9) {
  Object* o = s.CreateObject("Label " + text);
  o->transform.SetPosition(at);
  auto* t = o->AddComponent<TextRenderer>();
  t->text = text;
  t->fontSize = size;
  t->color = {1, 0.92f, 0.65f, 1};
  t->sortingOrder = 60;
}

sb::SpiderController* Creature(Scene& s, Vec2 at, const char* skin) {
  sb::SpiderController* c = sb::SpiderController::Spawn(s, sb::SpiderController::kTemplate, at);
  if (!c) return nullptr;
  c->SetSkin(skin);
  c->SetBrain(false);
  return c;
}

// Keeps the show going: the walker walks, the acid rises and sinks, crates fall, gravity
// goes and comes back, and whoever strayed while it was gone is put back.
class DeviceShow : public Behaviour {
 public:
  static constexpr float kGravityEvery = 14, kGravityFrom = 5.5f, kGravityFor = 2.5f;

  Ref<sb::SpiderController> bouncer, walker;
  Vec2 bouncerHome, walkerHome;
  Ref<sb::DeathZone> acid;
  Vec2 pitDrop, rockerDrop, beaconAt;
  Ref<Object> beacon;
  std::vector<Ref<Object>> fallen;
  float nextPitDrop = 1, nextRockerDrop = 2;
  int pitDrops = 0;

  void FixedUpdate() override {
    const float now = Time::time();
    if (auto* w = walker.get()) w->OnMove({1, 0});
    if (auto* a = acid.get()) a->upSpeed = std::fmod(now, 6.f) < 3 ? 0.35f : -0.35f;
    if (now >= nextPitDrop) {
      nextPitDrop += 2.5f;
      Drop(pitDrops++ % 2 == 0 ? "Crate" : "IronCrate", pitDrop, 9);
    }
    if (now >= nextRockerDrop) {
      nextRockerDrop += 4.5f;
      Drop("Crate", rockerDrop, 3.2f);
    }
    const float inCycle = std::fmod(now, kGravityEvery);
    const bool floating = inCycle >= kGravityFrom && inCycle < kGravityFrom + kGravityFor;
    if (floating && !beacon) beacon = Place(*scene(), "GravityBeacon", beaconAt);
    if (!floating && beacon) {
      scene()->Destroy(beacon.get());
      beacon = nullptr;
    }
    if (inCycle > kGravityFrom + kGravityFor + 1.5f && inCycle < kGravityFrom + kGravityFor + 1.52f) Home();
  }

 private:
  // A crate from above that goes again after `seconds` (an iron one stays in the acid).
  void Drop(const char* what, Vec2 at, float seconds) {
    std::erase_if(fallen, [](const Ref<Object>& o) { return !o; });
    if (Object* o = Place(*scene(), what, at)) {
      scene()->Destroy(o, seconds);
      fallen.emplace_back(o);
    }
  }
  void Home() {
    if (auto* b = bouncer.get(); b && b->GetDistanceTo(bouncerHome) > 60) b->SetPosition(Vec3(bouncerHome, 0));
    if (auto* w = walker.get(); w && (w->GetPosition().y > 60 || w->GetPosition().x > 10)) w->SetPosition(Vec3(walkerHome, 0));
  }
};

void Build(Scene& s) {
  stage::StageCamera(s, Vec3(0, 152, -492), Color{0.07f, 0.08f, 0.12f, 1});
  s.CreateObject("Settings")->AddComponent<sb::GameSettings>();

  // The room: a floor with a pit on the right, walls, a ceiling bar for the turrets.
  Box(s, "Floor", {-110, -20}, {620, 40});
  Box(s, "Floor right", {397, -20}, {26, 40});
  Box(s, "Pit wall left", {212, -55}, {24, 110});
  Box(s, "Pit wall right", {372, -55}, {24, 110});
  Box(s, "Pit floor", {292, -100}, {136, 20});
  Box(s, "Wall left", {-425, 200}, {10, 440});
  Box(s, "Wall right", {415, 200}, {10, 440});
  Box(s, "Ceiling", {-5, 425}, {850, 10});
  Box(s, "Turret bar", {90, 230}, {170, 8});
  Box(s, "Shelter", {45, 90}, {50, 8});

  auto* show = s.CreateObject("Show")->AddComponent<DeviceShow>();

  // Jump pad.
  Place(s, "JumpPad", {-340, 0});
  show->bouncerHome = {-340, 10};
  show->bouncer = Creature(s, show->bouncerHome, "green");
  Label(s, "jump pad", {-340, -14});
  Place(s, "JumpPad", {-260, 0});
  Place(s, "Crate", {-260, 12});

  // One-way portal: the walker goes in at IN and comes out of OUT behind itself.
  if (Object* pair = Place(s, "PortalPair", {0, 0})) {
    pair->FindChild("In")->transform.SetPosition(Vec2(-40, 11));
    pair->FindChild("Out")->transform.SetPosition(Vec2(-190, 40));
    pair->FindChild("Out")->transform.SetRotation(-30);
  }
  show->walkerHome = {-185, 12};
  show->walker = Creature(s, show->walkerHome, "robot");
  if (auto* w = show->walker.get()) w->canTakeItem = true;  // the one that takes items
  if (auto* b = show->bouncer.get()) b->canTakeItem = false;
  Label(s, "one-way portal: IN ->  OUT", {-115, -14});

  // Buff items drop in the walker's way, each after its warning.
  Object* dropper = s.CreateObject("ItemSpawner");
  for (int i = 0; i < 2; ++i)
    s.CreateObject("Point" + std::to_string(i), dropper)->transform.SetPosition(Vec2(-140.f + 50 * i, 60));
  auto* items = dropper->AddComponent<sb::ItemSpawnController>();
  if (Object* t = Template("arena/items/BuffItem")) items->itemPrefab = t->GetComponent<sb::InGameItem>();
  items->preSpawnFX = Template("arena/fx/ItemWarning");
  items->spawnDelay = 3;
  items->StartSpawn(true);

  // Turrets: one burns onto a slab and leaves the floor below it alone, one onto iron.
  Place(s, "LaserTurret", {45, 226});
  Place(s, "LaserTurret", {140, 226});
  Place(s, "IronCrate", {140, 12});
  Label(s, "laser turrets", {92, 245});

  // A kill zone in the pit, rising and sinking; crates fall into it.
  if (Object* acid = Place(s, "AcidPool", {292, -70})) {
    acid->GetComponent<BoxCollider2D>()->SetSize({136, 40});
    acid->GetComponent<SpriteRenderer>()->size = {136, 40};
    acid->FindChild("Surface")->GetComponent<SpriteRenderer>()->size = {136, 6};
    show->acid = acid->GetComponent<sb::DeathZone>();
  }
  show->pitDrop = {292, 150};
  Label(s, "rising kill zone", {292, 12});

  // A rocking platform on a post.
  Place(s, "RockingPlatform", {-250, 210});
  Box(s, "Post", {-250, 160}, {8, 90});
  show->rockerDrop = {-282, 330};
  Label(s, "self-righting platform", {-250, 180});

  // Zero gravity comes and goes with the beacon.
  show->beaconAt = {-20, 330};
  Label(s, "zero gravity (now and then)", {-20, 305});

  // The five kinds of item, as they show in the arena.
  if (Object* t = Template("arena/items/BuffItem")) {
    auto* item = t->GetComponent<sb::InGameItem>();
    const char* names[] = {"heal", "freeze", "ammo", "shield", "speed"};
    int i = 0;
    for (sb::ItemType kind : sb::kAllItemTypes) {
      Vec2 at{170.f + 50 * i, 370};
      Object* o = s.CreateObject(std::string("Item ") + names[i]);
      o->transform.SetPosition(at);
      auto* r = o->AddComponent<SpriteRenderer>();
      r->sprite = item ? item->SpriteOf(kind) : "";
      r->size = {22, 22};
      r->sortingOrder = 20;
      Label(s, names[i], at + Vec2(0, -22), 8);
      ++i;
    }
    Label(s, "buff items", {270, 400});
  }
}

}  // namespace

ENG_STAGE("devices", Build)
